// The dunning editor on the demo company: a letter opened with its invoice, edited and saved,
// the lock choice for several letters, the save refusals, the amounts of interest and fees, the
// output marks that outlive a cancelled window, the other levels of an invoice and the tabs.
#include "EditorTabs.h"
#include "KopfSeiten.h"
#include "AnschriftWaehlen.h"
#include "DemoCompany.h"
#include "NumberRules.h"
#include "OwnTransactionRead.h"
#include "RowsAsText.h"

#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungBearbeiten01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_MahnungBearbeitenFrame01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_MahnungBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/model/DocumentTextVariables.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/DocumentRemarks.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QTest>
#include <QComboBox>
#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "ModalSteps.h"
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferolt::dunning;

namespace {

// An entry of the panel's master-data action list chosen by keys, as a person does.
void aktionWaehlen(ferolt::documenteditors::PartnerPanel &p, const QString &text)
{
    // Home puts the selection on the first entry, so the walk down starts from a known place
    // whatever was chosen before.
    QComboBox *liste = p.cxImageComboBoxStammdatenAktionen;
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Home);
    // Each Down moves one entry further. The count bounds the walk, so a text the list doesn't
    // hold ends the loop on a wrong entry instead of pressing keys for ever.
    for (int i = 0; i < liste->count() && liste->currentText() != text; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    // A fatal assertion leaves only this helper: after a failure here the calling test runs on
    // with the wrong action chosen.
    ASSERT_EQ(liste->currentText(), text);
}

// Fixture for the dunning editor. One demo company serves the whole suite, so every test must
// leave the database as it found it. Rows a test makes take IDs from 7000 (numbering rules from
// 7700), and TearDown removes by those ranges. Rows outside them, such as contact notes, addresses
// or text templates, have to be put back by the test that changed them.
class MahnungsBearbeitungTest : public ::testing::Test
{
protected:
    // Runs once before the first test. Session data and the dunning registration are loaded after
    // the company was created, because loading needs its database; when creation failed both are
    // left out and SetUp reports the failure for each test.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created()) {
            ferolt::lookups::loadSessionData(*Global());
            MahnwesenRegistrieren();
        }
    }
    // Undoes the registration while the demo company still exists and deletes the company last.
    // The pointer is set back to null, since a static member outlives the suite.
    static void TearDownTestSuite()
    {
        MahnwesenEntfernen();
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so the tests themselves can use
        // firma without checking it again.
        ASSERT_TRUE(firma && firma->created());
        // Every right is granted except those a test puts into verweigert, and a right added in
        // the middle of a test counts from the next question on. The lambda holds this fixture's
        // address, which is why TearDown has to replace the services before the fixture object
        // goes.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        firma->dialoge.clear();
        // The demo letter is found by its number, so no test depends on the ID the demo data gave
        // it. An unreadable value would become 0.
        demo = wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt();
    }
    // Clears what the test left behind, from the dependent objects to the ones they rest on: first
    // the lock holder and the second connection, then the rows, last the global hooks.
    void TearDown() override
    {
        // The lock object was built on the raw pointer of the second connection, so it has to go
        // before that connection is detached and freed.
        fremd.reset();
        if (zweite) {
            zweite->detach();
            zweite.reset();
        }
        // Number records go before the letters and the rules they name. The second condition
        // catches a record the demo letter got from a test's rule: its letter ID lies below 7000,
        // its rule ID does not.
        sql("delete from MOV_DUNNINGS_NUMERATIONS where (DUNNINGID >= 7000) or (NUMERATION_RULEID >= 7700)");
        // A letter made by conversion takes its ID from elsewhere and may lie below 7000, so
        // letters are also found by the test invoice they belong to.
        sql("delete from MOV_DUNNINGS where (ID >= 7000) or (INVOICEID >= 7000)");
        // Payments and positions are found by their invoice, because their own IDs come from a
        // generator and follow no test range. The invoices themselves go after them.
        sql("delete from MOV_PAYMENT_POSITIONS where INVOICEID >= 7000");
        sql("delete from MOV_INVOICES_POSITIONS where INVOICEID >= 7000");
        sql("delete from MOV_INVOICES where ID >= 7000");
        sql("delete from SUP_NUMERATION_RULES where ID >= 7700");
        sql("delete from SUP_NUMERATION_TEMPLATES where ID >= 7700");
        // The demo letter as shipped.
        sql(QStringLiteral("update MOV_DUNNINGS set DUNNING_FEE_LC = 5, DUNNING_FEE_FC = 5, NAME1 = 'Alpenblick Hotel GmbH', NAME2 = null, "
                           "NAME3 = null, CONTACT_KIND = 2, LOCKED = -1, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0, "
                           "DEFAULT_INTEREST_ACTIVE = 0, DEFAULT_INTEREST_PERCENT = 0, DEFAULT_INTEREST_AMOUNT_LC = 0, "
                           "DEFAULT_INTEREST_AMOUNT_FC = 0, TOTALGROSS_LC = 405, TOTALGROSS_FC = 405, TOTALGROSS_REDUCED_LC = 405, "
                           "TOTALGROSS_REDUCED_FC = 405, TOTALGROSS_DEPOSIT_REDUCED_LC = 405, TOTALGROSS_DEPOSIT_REDUCED_FC = 405, "
                           "TOTALNET_LC = 405, TOTALNET_FC = 405, DUNNING_NAME_L06 = null where ID = %1")
                .arg(demo));
        // Default services take the place of the rights lambda, which would otherwise point to a
        // destroyed fixture and carry this test's refusals into the next one.
        gridAktionsDienste() = GridAktionsDienste();
        // An empty function takes the test clock away. Several tests install a lambda that refers
        // to a local variable of the test body, and that variable no longer exists here.
        setzeMahnungsUhr({});
    }

    // Runs a statement outside any transaction of the test, and its effect is there for other
    // transactions and connections at once. Test data is therefore stored before a window opens on
    // it.
    void sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }
    // Reads one value in a transaction of its own. It sees committed work, not what an open window
    // has posted in its transaction, so after a rollback or a cancel it tells what really stayed
    // in the database.
    QVariant wert(const QString &select)
    {
        return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, select);
    }
    QVariant demoWert(const char *spalte) { return wert(QStringLiteral("select %1 from MOV_DUNNINGS where ID = %2").arg(QLatin1String(spalte)).arg(demo)); }
    // Stores a letter to the business contact 3 with a gross of 100. Columns not named in the
    // insert get no value here, which the test about discarded letters relies on. An invoice ID of
    // -1 stands for no invoice, and letters given the same ID count as levels of one invoice even
    // if no such invoice is stored.
    void mahnung(int id, int stufe = 1, int rechnung = -1, double gebuehr = 5)
    {
        // The ID fills several places of the text: 7101 at level 1 becomes number 'MA-T7101', name
        // 'Kunde 7101' and subject 'Stufe 1'. Tests look for these texts later, so a changed
        // pattern breaks them.
        sql(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, CONTACT_KIND, NAME1, DUNNING_LEVEL, "
                           "DUNNING_NAME_L01, DUNNING_FEE_LC, TOTALGROSS_LC, TOTALGROSS_REDUCED_LC, MAIN_COLLECTIONID, LOCKED, INVOICEID) "
                           "values (%1, 'MA-T%1', current_timestamp, 3, 2, 'Kunde %1', %2, 'Stufe %2', %3, 100, 100, 0, 0, %4)")
                .arg(id)
                .arg(stufe)
                .arg(gebuehr)
                .arg(rechnung));
    }
    // A value as a second workstation reads it.
    QVariant vonZweiterGelesen(const QString &select)
    {
        // The second connection is made on first use and kept until TearDown, so tests that need
        // no other workstation don't pay for one.
        if (!zweite) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma->dm->IB_ConnectionMain.params());
        }
        return wertInEigenerTransaktion(zweite.get(), select);
    }
    // Marks a letter as being edited at the second workstation. Opening it in the window under
    // test then brings up the question about the held record.
    void anderswoBearbeitet(int id)
    {
        if (!zweite) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma->dm->IB_ConnectionMain.params());
        }
        // One lock object serves all letters of a test and lives in the fixture, so a lock taken
        // for a first letter is still held when the second is added.
        if (!fremd)
            fremd = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        // The answer 0 means that nobody else held the record and the lock now belongs to the
        // second workstation. Any other value would leave the test without its precondition.
        ASSERT_EQ(fremd->IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_DUNNINGS"), false, false), 0);
    }
    // Counts the recorded dialogs whose text or instruction contains the given piece. A dialog
    // with the piece in both places counts once. The record grows until somebody clears it, so a
    // test that counts a single step clears the dialogs right before that step.
    int gemeldet(const QString &text) const
    {
        int n = 0;
        for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
            if (r.text.contains(text) || r.instruction.contains(text))
                ++n;
        return n;
    }
    // The frame and module of the n-th letter's tab.
    static TFR_MahnungBearbeitenFrame01 *frame(TFO_MahnungBearbeiten01 &w, int n)
    {
        return w.tabs()->widget(w.dokumentTab(n))->findChild<TFR_MahnungBearbeitenFrame01 *>();
    }
    // Gives null when the tab has no module or one of another document kind. The callers use the
    // result unchecked after they have asserted that the letter opened.
    static TFR_MahnungBearbeitenFrameDM *modul(TFO_MahnungBearbeiten01 &w, int n)
    {
        return qobject_cast<TFR_MahnungBearbeitenFrameDM *>(w.modulVonTab(w.dokumentTab(n)));
    }

    // A window on a transaction of its own with one letter open in its first tab.
    struct Offen
    {
        // The comma expression starts the transaction before its address reaches the window, so
        // the window is built on a running transaction. It works because t is declared, and
        // therefore constructed, ahead of w.
        explicit Offen(TAusgabeMarken &marken) : t(&firma->dm->IB_ConnectionMain), w((t.start(), &t), marken) {}
        // The same with chosen transaction options, for instance one that doesn't wait for a held
        // row.
        Offen(TAusgabeMarken &marken, const db::TransactionOptions &o) : t(&firma->dm->IB_ConnectionMain, o), w((t.start(), &t), marken) {}
        // Opens a letter under document kind 5, the dunning letters, and fills the shortcuts to
        // its frame, module and head row. False means that the letter didn't open or that its tab
        // lacks frame or module, and f, m and k must then not be used.
        bool oeffnen(int id)
        {
            if (!w.VorgangBearbeitenOeffnen(5, id))
                return false;
            f = frame(w, 0);
            m = modul(w, 0);
            k = m ? m->KopfDaten() : nullptr;
            return f && m;
        }
        // The order of the members matters twice: the transaction is built before the window that
        // works in it, and destroyed after it. Tests that take the struct apart by a structured
        // binding also depend on the order t, w, f, m, k.
        db::FbTransaction t;
        TFO_MahnungBearbeiten01 w;
        TFR_MahnungBearbeitenFrame01 *f = nullptr;
        TFR_MahnungBearbeitenFrameDM *m = nullptr;
        db::DataSet *k = nullptr;
    };

    // Shared by all tests of the suite and created by SetUpTestSuite. It has to be static because
    // the suite functions have no fixture object.
    static testsupport::DemoCompany *firma;
    // Names of the rights the services refuse; an empty list grants everything.
    QStringList verweigert;
    int demo = 0;
    // Handed by reference to each window a test builds itself, so it has to outlive those windows.
    // As a fixture member it does.
    TAusgabeMarken marken;
    std::unique_ptr<db::FbConnection> zweite;
    // Declared after the connection it works on, so that it is also destroyed first if the members
    // go without TearDown.
    std::unique_ptr<TBenutzerDatensatzSperrung> fremd;
};

testsupport::DemoCompany *MahnungsBearbeitungTest::firma = nullptr;

// Walks one letter through the whole path: open, compare with its invoice, change the fee, save,
// commit, and read the result back from a second connection.
TEST_F(MahnungsBearbeitungTest, TheDemoLetterShowsItsInvoiceAndSavesAChangedFeeWithItsTotals)
{
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    {
        // The inner scope destroys the window before the transaction is finished below, so no data
        // set of the window is still open on it.
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, demo));
        EXPECT_EQ(w.tabs()->tabText(w.dokumentTab(0)), QStringLiteral("MA (Alpenblick Hotel GmbH)"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Mahnung bearbeiten"));
        // No tab makes a new letter: only the letter, "Vorschau" and "Dokumente" are shown.
        int sichtbar = 0;
        for (int i = 0; i < w.tabs()->count(); ++i)
            sichtbar += w.tabs()->isTabVisible(i) ? 1 : 0;
        EXPECT_EQ(sichtbar, 3);
        TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
        ASSERT_NE(f, nullptr);
        // The demo invoice is dated 45 days back and due 15 days back, so its term is 30 days. The
        // expected dates are counted from today because the demo data moves with the calendar.
        const QString faellig = QDate::currentDate().addDays(-15).toString(QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(f->Rechnungsnummer->text(), QStringLiteral("RE-40004"));
        EXPECT_EQ(f->Rechnungsdatum->text(), QDate::currentDate().addDays(-45).toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(f->Rechnungsbetrag->text(), QStringLiteral("400,00 €"));
        EXPECT_EQ(f->NochZuZahlen->text(), QStringLiteral("400,00 €")) << "the invoice's own open amount, without the letter's fee";
        EXPECT_EQ(f->FaelligAm->text(), faellig);
        EXPECT_EQ(f->cxDBLabelMahnstufe->text(), QStringLiteral("1"));
        EXPECT_EQ(f->cxDBTextEditBetreff->text(), QStringLiteral("Zahlungserinnerung"));
        EXPECT_DOUBLE_EQ(f->cxDBCurrencyEditMahngebuehr->value(), 5.0);
        EXPECT_FALSE(f->cxCheckBoxSammelmahnung->isChecked());
        // The pick lists are filled: the letter's country and its clerk show by name.
        bool kundeIst = false;
        for (const QLabel *l : f->Partner()->findChildren<QLabel *>())
            kundeIst = kundeIst || l->text() == QStringLiteral("Der zu dieser Mahnung hinterlegte Kunde ist ein...");
        EXPECT_TRUE(kundeIst);
        EXPECT_EQ(f->Partner()->cxDBImageComboBoxLand->value().toString(), QStringLiteral("AT"));
        EXPECT_GT(f->Partner()->cxDBImageComboBoxLand->count(), 1);
        EXPECT_FALSE(f->Partner()->cxDBImageComboBoxLand->currentText().isEmpty());
        EXPECT_GT(f->Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter->count(), 0);
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("MA-60001"));

        f->cxDBCurrencyEditMahngebuehr->setValue(7.5);
        // Setting the value by code doesn't raise editingFinished, which Qt sends when a person
        // leaves the field. The test emits it, so the editor takes the new fee and recomputes.
        emit f->cxDBCurrencyEditMahngebuehr->editingFinished();
        EXPECT_TRUE(modul(w, 0)->DatenWurdenGeaendert);
        // The module posts its own letter and gives 0 for success. The window's two calls that
        // follow save all tabs and then commit, and nothing is visible to another connection
        // before that.
        EXPECT_EQ(modul(w, 0)->Speichern(false), 0);
        EXPECT_TRUE(w.AlleSpeichern());
        w.AlleCommitten();
    }
    // The window may already have ended the transaction by its commit, and committing is possible
    // only while one is active.
    if (t.isActive())
        t.commit();
    // Another workstation reads the saved letter.
    EXPECT_DOUBLE_EQ(vonZweiterGelesen(QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = %1").arg(demo)).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(demoWert("DUNNING_FEE_LC").toDouble(), 7.5);
    // Invoice 400.00 (without VAT) + fee 7.50, nothing paid, no interest.
    EXPECT_DOUBLE_EQ(demoWert("TOTALGROSS_LC").toDouble(), 407.5);
    EXPECT_DOUBLE_EQ(demoWert("TOTALGROSS_DEPOSIT_REDUCED_LC").toDouble(), 407.5);
    EXPECT_DOUBLE_EQ(demoWert("TOTALNET_LC").toDouble(), 407.5);
    // The demo's currency 1 at rate 1: the foreign halves follow.
    EXPECT_DOUBLE_EQ(demoWert("DUNNING_FEE_FC").toDouble(), 7.5);
    // At rate 1 the foreign amount equals the local one, so 407.50 is expected in both. A foreign
    // column left behind would still show the old 405.00.
    EXPECT_DOUBLE_EQ(demoWert("TOTALGROSS_FC").toDouble(), 407.5);
    EXPECT_DOUBLE_EQ(demoWert("TOTALGROSS_DEPOSIT_REDUCED_FC").toDouble(), 407.5);
    EXPECT_EQ(demoWert("DUNNINGNO").toString(), QStringLiteral("MA-60001"));
}

// Two letters are held elsewhere, but one question has to be enough: the answer is queued as valid
// for all and must be remembered from 7102 to 7103.
TEST_F(MahnungsBearbeitungTest, TheLockAnswerForAllOpensOrSkipsTheHeldLettersUnasked)
{
    mahnung(7101);
    mahnung(7102);
    mahnung(7103);
    anderswoBearbeitet(7102);
    anderswoBearbeitet(7103);
    struct Fall
    {
        // 100 opens held letters read-only, so three tabs appear; 101 leaves them out, so just the
        // free 7101 remains.
        int antwort;
        int tabs;
    };
    for (const Fall fall : {Fall{100, 3}, Fall{101, 1}}) {
        firma->dialoge.clear();
        firma->dialoge.queue(fall.antwort, true);
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        TFO_MahnungBearbeiten01 w(&t, marken);
        // The last argument is the same as the number of letters opened in this loop. The result
        // of each call is ignored on purpose, since with answer 101 two of them open nothing and
        // the tab count below tells the outcome.
        for (int id : {7101, 7102, 7103})
            w.VorgangBearbeitenOeffnen(5, id, 3);
        EXPECT_EQ(w.dokumentTabs(), fall.tabs) << fall.antwort;
        // The dialogs were cleared at the start of the round, so a count of 1 proves that the
        // second held letter raised no question of its own.
        EXPECT_EQ(gemeldet(QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.")), 1) << fall.antwort;
        if (fall.antwort == 100) {
            EXPECT_FALSE(modul(w, 0)->SchreibschutzAktiv);
            EXPECT_TRUE(modul(w, 1)->SchreibschutzAktiv);
            EXPECT_TRUE(modul(w, 2)->SchreibschutzAktiv);
            EXPECT_TRUE(firma->dialoge.requests().first().text.contains(QStringLiteral("MA-T7102")));
            // A read-only letter saves nothing.
            EXPECT_EQ(modul(w, 1)->Speichern(false), 0);
            // Recomputing a write-protected letter must not put its row into edit mode. The stored
            // total of 100 stays as it is, although a fee of 5 is stored beside it.
            modul(w, 1)->GesamtBetragDerMahnungNeuBerechnen();
            EXPECT_FALSE(modul(w, 1)->KopfDaten()->isEditing());
            EXPECT_DOUBLE_EQ(modul(w, 1)->KopfDaten()->field(QStringLiteral("TOTALGROSS_LC")).asDouble(), 100.0);
            EXPECT_FALSE(frame(w, 1)->cxGroupBoxMahnungseinstellungen->isEnabled());
        }
        w.AlleAbbrechen();
    }
}

// The faulty letter sits in the second tab while the first is showing, so the window has to find
// it, bring it forward and stay open.
TEST_F(MahnungsBearbeitungTest, ABlankRecipientStopsTheSaveWithItsMessageAndTheTabShown)
{
    mahnung(7121);
    mahnung(7122);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7121, 2));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7122, 2));
    TFR_MahnungBearbeitenFrameDM *m = modul(w, 1);
    m->KopfDaten()->edit();
    // Blanks alone have to count as no name, so a plain test for an empty string wouldn't be
    // enough in the save.
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("   "));
    // -3 is the module's answer for a missing recipient. The row stays in edit mode with the blank
    // name, so the click on the window's button meets the same refusal.
    EXPECT_EQ(m->Speichern(false), -3);
    // Showing the first tab makes the later check meaningful: the window itself must switch to the
    // second one. The dialogs are cleared too, so that the message counted is the one of the
    // button.
    w.tabs()->setCurrentIndex(w.dokumentTab(0));
    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    EXPECT_EQ(w.tabs()->currentIndex(), w.dokumentTab(1));
    EXPECT_EQ(gemeldet(QStringLiteral("Für diese Mahnung wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des "
                                      "Empfängers ein.")),
              1);
    EXPECT_NE(w.result(), int(QDialog::Accepted));
    w.AlleAbbrechen();
}

// Checks the calculation by itself, without window or database. The total is invoice, this fee,
// earlier fees and interest; what is open is the total less the payments. For the second row that
// is 1000 + 10 + 5 + 7 = 1022, less 300 = 722.
TEST_F(MahnungsBearbeitungTest, TheAmountsChargeInterestOnWhatIsOpenAndKeepTheEarlierFees)
{
    // 2015 has 365 days and the case dates stay within a year of this day, so the expected amounts
    // can be worked out by hand without a leap year.
    const QDateTime faellig(QDate(2015, 1, 1), QTime(0, 0));
    struct Fall
    {
        // Invoice, payments, this letter's fee and the fees of the lower levels, in this order.
        // Fees earn no interest: the base is the invoice less the payments.
        double rechnung, bezahlt, gebuehr, frueher;
        bool zins;
        float satz;
        QDateTime jetzt;
        double erwZins, erwGesamt, erwOffen;
    };
    const Fall faelle[] = {
        // 700.00 open at 5 % for 73 of 365 days: 7.00.
        {1000, 300, 5, 0, true, 5.0f, faellig.addDays(73), 7.00, 1012.00, 712.00},
        // The fees of the lower levels stay owed.
        {1000, 300, 10, 5, true, 5.0f, faellig.addDays(73), 7.00, 1022.00, 722.00},
        // Interest off or not yet due: none.
        {1000, 300, 5, 0, false, 5.0f, faellig.addDays(73), 0.00, 1005.00, 705.00},
        {1000, 300, 5, 0, true, 5.0f, faellig.addDays(-3), 0.00, 1005.00, 705.00},
        // 1000.00 open at 1.25 % for the 365 days of 2015: 12.50 on the open amount.
        {1300, 300, 5, 0, true, 1.25f, faellig.addDays(365), 12.50, 1317.50, 1017.50},
        // Paid in full: nothing earns interest, only the fee is open.
        {500, 500, 5, 0, true, 5.0f, faellig.addDays(73), 0.00, 505.00, 5.00},
    };
    for (const Fall &f : faelle) {
        // All inputs are passed in, including the moment of calculation, so the test clock plays
        // no part here.
        const TMahnungsBetraege b = MahnungsBetraegeBerechnen(f.rechnung, f.bezahlt, f.gebuehr, f.frueher, f.zins, f.satz, faellig, f.jetzt);
        EXPECT_DOUBLE_EQ(b.Zins, f.erwZins) << f.rechnung << " " << f.gebuehr;
        EXPECT_DOUBLE_EQ(b.Gesamt, f.erwGesamt) << f.rechnung << " " << f.gebuehr;
        EXPECT_DOUBLE_EQ(b.NochZuZahlen, f.erwOffen) << f.rechnung << " " << f.gebuehr;
    }
}

// Follows the interest through the check box: switching on fills rate and amount, a new rate
// recomputes, switching off asks first.
TEST_F(MahnungsBearbeitungTest, TheInterestBoxAsksBeforeTheInterestGoesAndTheRateRecomputes)
{
    // Due 15 days ago at midnight (30 days after the invoice); now at noon: 15 whole days.
    const QDateTime jetzt(QDate::currentDate(), QTime(12, 0));
    // The lambda keeps its own copy of the moment, so the clock stands still for the whole test
    // and a run across an hour or minute change gives the same interest.
    setzeMahnungsUhr([jetzt] { return jetzt; });
    // A second-level letter on the demo invoice, so the demo letter's 5.00 counts as an earlier
    // fee. If the demo letter is absent, -1 leaves the letter without an invoice.
    mahnung(7131, 2, demo > 0 ? wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40004'")).toInt() : -1, 10);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7131));
    TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
    db::DataSet *k = modul(w, 0)->KopfDaten();
    // click() toggles the box and raises its signals as a mouse click would. The queued answers
    // aren't needed yet, because switching the interest on asks nothing.
    f->cxDBCheckBoxVerzugszinsen->click();
    // A business customer takes the business rate of the settings (9 %).
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).asDouble(), 9.0);
    // 400.00 at 9 % for 15 days is 36.00 × 15 / 365, about 1.48. The expected value comes from the
    // same function the editor's amount is compared with, so this test is about which inputs reach
    // it; the figures themselves are checked elsewhere.
    const double zins = VerzugszinsBerechnen(400.0, 9.0f, QDateTime(QDate::currentDate().addDays(-15), QTime(0, 0)), jetzt);
    EXPECT_GT(zins, 0.0);
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), zins);
    // Invoice 400.00, this fee 10.00 and the demo reminder's 5.00 of the lower level, interest.
    EXPECT_NEAR(k->field(QStringLiteral("TOTALGROSS_LC")).asDouble(), 400.0 + 10.0 + 5.0 + zins, 1e-9);
    f->cxDBCurrencyEditZinssatz->setValue(5.0);
    // Only the end of the edit makes the editor recompute. At 5 % the interest falls to about
    // 0.82.
    emit f->cxDBCurrencyEditZinssatz->editingFinished();
    const double zins5 = VerzugszinsBerechnen(400.0, 5.0f, QDateTime(QDate::currentDate().addDays(-15), QTime(0, 0)), jetzt);
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), zins5);
    EXPECT_EQ(f->cxDBLabelVerzugszinsen->text(), QLocale(QLocale::German).toString(zins5, 'f', 2) + QStringLiteral(" €"));

    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    firma->dialoge.queue(ferolt::ui::ButtonNo);
    f->cxDBCheckBoxVerzugszinsen->click();
    // The click has already switched the box off when the question appears. On "Nein" it must be
    // switched on again, with the amount untouched.
    EXPECT_TRUE(f->cxDBCheckBoxVerzugszinsen->isChecked());
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), zins5);
    EXPECT_EQ(gemeldet(QStringLiteral("Soll der Betrag für die Verzugszinsen wirklich gelöscht werden?")), 1);
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    f->cxDBCheckBoxVerzugszinsen->click();
    EXPECT_FALSE(f->cxDBCheckBoxVerzugszinsen->isChecked());
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), 0.0);
    // Without interest the total is 400 + 10 + 5 = 415. Amount, total and interest date have to be
    // cleared together, or the letter would name a day for interest it no longer charges.
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("TOTALGROSS_LC")).asDouble(), 415.0);
    EXPECT_TRUE(k->field(QStringLiteral("DEFAULT_INTEREST_DATE")).isNull());
    w.AlleAbbrechen();
}

// The stored letter says which day its interest covers: every recomputation of the interest
// stamps its day; a typed fee changes the totals and leaves interest and day alone.
TEST_F(MahnungsBearbeitungTest, TheInterestDateIsTheDayItsAmountIsComputedForAndAFeeChangesTheTotalsOnly)
{
    const QDate heute = QDate::currentDate();
    const QDateTime faellig(heute.addDays(-15), QTime(0, 0));
    // Changed in each step below. The clock's lambda refers to this variable, so an assignment
    // moves the editor's time at once.
    QDateTime jetzt(heute, QTime(12, 0));
    setzeMahnungsUhr([&jetzt] { return jetzt; });
    mahnung(7132, 2, demo > 0 ? wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40004'")).toInt() : -1, 10);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7132));
    // Real keys and clicks go to the active window, so the window must be shown and active before
    // any field can take the focus.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
    db::DataSet *k = modul(w, 0)->KopfDaten();
    // Types as a person does: Ctrl+A marks the old value so that the new text replaces it, and Tab
    // leaves the field, which ends the edit and starts the recomputation.
    const auto tippen = [](QWidget *feld, const QString &text) {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
    };
    const auto zinsDatum = [&] { return k->field(QStringLiteral("DEFAULT_INTEREST_DATE")).asDateTime(); };
    const auto zins = [&] { return k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(); };

    // The click is aimed at the left edge, where the box itself is drawn. In a field wider than
    // its text the middle may lie beyond the area that reacts.
    QTest::mouseClick(f->cxDBCheckBoxVerzugszinsen, Qt::LeftButton, {}, QPoint(5, f->cxDBCheckBoxVerzugszinsen->height() / 2));
    ASSERT_TRUE(f->cxDBCheckBoxVerzugszinsen->isChecked());
    // The stamp is the clock's full date and time, not just the day.
    EXPECT_EQ(zinsDatum(), jetzt);
    EXPECT_DOUBLE_EQ(zins(), VerzugszinsBerechnen(400.0, 9.0f, faellig, jetzt));

    // One typed change with the state expected after it. The steps build on one another, so rate
    // and fee carry over from the step before.
    struct Schritt
    {
        int tage;         // the clock moves on to today + tage
        bool satz;        // the rate typed, else the fee
        const char *text; // what is typed
        double satzDanach, gebuehrDanach;
        int zinsTag;      // the day the interest then covers
    };
    // In the second step the clock stands at day 20 and the fee becomes 12, yet the interest still
    // covers day 10, which is 25 days after the due date: 400.00 at 5 % gives about 1.37, and the
    // total is 400 + 12 + 5 + 1.37 = 418.37.
    for (const Schritt &s : {Schritt{10, true, "5", 5.0, 10.0, 10}, Schritt{20, false, "12", 5.0, 12.0, 10},
                             Schritt{25, true, "6", 6.0, 12.0, 25}, Schritt{30, false, "7", 6.0, 7.0, 25}}) {
        // Read before the typing, because for a fee step this old amount is the expected one.
        const double zinsVorher = zins();
        jetzt = QDateTime(heute.addDays(s.tage), QTime(12, 0));
        // The cast gives both branches of the choice one common pointer type.
        tippen(s.satz ? static_cast<QWidget *>(f->cxDBCurrencyEditZinssatz) : f->cxDBCurrencyEditMahngebuehr, QString::fromLatin1(s.text));
        const QDateTime tag(heute.addDays(s.zinsTag), QTime(12, 0));
        EXPECT_EQ(zinsDatum(), tag) << s.tage;
        const double erwartet = s.satz ? VerzugszinsBerechnen(400.0, float(s.satzDanach), faellig, tag) : zinsVorher;
        EXPECT_DOUBLE_EQ(zins(), erwartet) << s.tage;
        // Invoice 400.00, this fee and the demo reminder's 5.00 of the lower level, the interest.
        EXPECT_NEAR(k->field(QStringLiteral("TOTALGROSS_LC")).asDouble(), 400.0 + s.gebuehrDanach + 5.0 + erwartet, 1e-9) << s.tage;
        EXPECT_EQ(f->cxDBLabelVerzugszinsen->text(), QLocale(QLocale::German).toString(erwartet, 'f', 2) + QStringLiteral(" €")) << s.tage;
    }

    // The stored letter: amount and day agree.
    ASSERT_EQ(modul(w, 0)->Speichern(false), 0);
    // The save has posted but not committed, so the query runs in the window's own transaction; a
    // separate one would still find the letter as inserted.
    db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
    q.sql() << QStringLiteral("select DEFAULT_INTEREST_DATE, DEFAULT_INTEREST_AMOUNT_LC, DUNNING_FEE_LC from MOV_DUNNINGS where ID = 7132");
    q.open();
    // Day 25 is the last step with a rate. The fee typed on day 30 left the date alone, so date,
    // amount and rate of the stored letter belong together.
    EXPECT_EQ(q.fieldByIndex(0).asDateTime().date(), heute.addDays(25));
    EXPECT_DOUBLE_EQ(q.fieldByIndex(1).asDouble(), VerzugszinsBerechnen(400.0, 6.0f, faellig, QDateTime(heute.addDays(25), QTime(12, 0))));
    EXPECT_DOUBLE_EQ(q.fieldByIndex(2).asDouble(), 7.0);
    // The query is closed before the transaction it reads in is rolled back.
    q.close();
    w.AlleAbbrechen();
    t.rollback();
}

// Covers three ways the frame writes to columns: the kind of recipient clears the name column that
// doesn't fit it, the language slot decides which numbered column a text goes to, and the typed
// name reaches the tab title.
TEST_F(MahnungsBearbeitungTest, RecipientKindAndLanguageSlotsEditTheirColumns)
{
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, demo));
    TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
    db::DataSet *k = modul(w, 0)->KopfDaten();
    // The kind is chosen for a free recipient; a master-data customer's is his own.
    f->Partner()->cxRadioButtonFreierKunde->click();
    k->edit();
    // A value to be lost: switching to kind 1, the private person, has to empty NAME3. Kind 2, the
    // business, empties NAME2 in the same way further down.
    k->field(QStringLiteral("NAME3")).setString(QStringLiteral("Zusatz"));
    f->Partner()->cxDBRadioGroupKontaktart->button(1)->click();
    EXPECT_TRUE(k->field(QStringLiteral("NAME3")).isNull());
    EXPECT_EQ(k->field(QStringLiteral("CONTACT_KIND")).asInteger(), 1);
    k->field(QStringLiteral("NAME2")).setString(QStringLiteral("Vorname"));
    f->Partner()->cxDBRadioGroupKontaktart->button(2)->click();
    EXPECT_TRUE(k->field(QStringLiteral("NAME2")).isNull());

    // From here the subject field stands for DUNNING_NAME_L06. The column of slot 1 must keep its
    // text, which the check below and the return to slot 1 both show.
    f->SpracheWaehlen(6);
    f->cxDBTextEditBetreff->setText(QStringLiteral("Sollecito"));
    // setText doesn't raise textEdited, the signal Qt keeps for typing, so it is emitted by hand.
    emit f->cxDBTextEditBetreff->textEdited(f->cxDBTextEditBetreff->text());
    EXPECT_EQ(k->field(QStringLiteral("DUNNING_NAME_L06")).asString(), QStringLiteral("Sollecito"));
    EXPECT_EQ(k->field(QStringLiteral("DUNNING_NAME_L01")).asString(), QStringLiteral("Zahlungserinnerung"));
    // The lead-in and closing texts of slot 6 are the ones edited (the page made after the
    // slot was chosen).
    kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
    EXPECT_FALSE(f->Texte()->RzPageControlTextbausteine->isTabVisible(2));
    EXPECT_FALSE(f->Texte()->RzPageControlTextbausteine->isTabVisible(3));
    f->Texte()->Editoren[0]->setPlainText(QStringLiteral("Einleitung sechs"));
    f->Texte()->Editoren[1]->setPlainText(QStringLiteral("Schluss sechs"));
    f->EditValueChangedEventsEntfernen();
    f->EditValueChangedEventsSetzen();
    EXPECT_FALSE(k->field(QStringLiteral("LEADIN_TEXT_L06")).isNull());
    EXPECT_FALSE(k->field(QStringLiteral("LEADOUT_TEXT_L06")).isNull());
    // The demo letter has no texts in slot 1. A value here would mean that the new page wrote to
    // the default slot and not to the chosen one.
    EXPECT_TRUE(k->field(QStringLiteral("LEADIN_TEXT_L01")).isNull());
    EXPECT_TRUE(k->field(QStringLiteral("LEADOUT_TEXT_L01")).isNull());
    f->SpracheWaehlen(1);
    EXPECT_EQ(f->cxDBTextEditBetreff->text(), QStringLiteral("Zahlungserinnerung"));

    // The tab follows the recipient's name.
    f->Partner()->cxDBTextEditKontaktname->setText(QStringLiteral("Hotel Post"));
    emit f->Partner()->cxDBTextEditKontaktname->textEdited(QStringLiteral("Hotel Post"));
    EXPECT_EQ(w.tabs()->tabText(w.dokumentTab(0)), QStringLiteral("MA (Hotel Post)"));
    w.AlleAbbrechen();
}

// The remark comes from the customer, not from the letter: contact 3 is the demo letter's
// recipient. It must show as a count in the tab title and in the tab's colour.
TEST_F(MahnungsBearbeitungTest, AContactNoteShowsOnTheRemarksPageInRed)
{
    // Stored before the window opens, because the letter's remarks are checked right after
    // opening.
    sql("update BAS_CONTACTS set NOTES = 'Zahlt immer spät' where ID = 3");
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, demo));
        TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
        EXPECT_EQ(f->AdvOfficePager1()->tabText(4), QStringLiteral("Anmerkungen (1)"));
        EXPECT_EQ(f->AdvOfficePager1()->tabBar()->tabTextColor(4), QColor(Qt::red));
        w.AlleAbbrechen();
    }
    t.rollback();
    // TearDown doesn't restore contacts, so the note is removed here. Left in place it would add a
    // remark to the demo letter in later tests.
    sql("update BAS_CONTACTS set NOTES = null where ID = 3");
}

// Cancelling drops the edits but not the fact that the letter was put out: template, layout and
// lock must stay. Both ways of calling are tried, without a transaction and inside one of the
// caller.
TEST_F(MahnungsBearbeitungTest, OutputMarksOutliveACancelledWindowWhileTheEditsGo)
{
    sql(QStringLiteral("update MOV_DUNNINGS set LOCKED = 0 where ID = %1").arg(demo));
    for (bool eigene : {true, false}) {
        // The first round leaves the marks set, so they are reset here, otherwise the second round
        // would pass without writing anything.
        sql(QStringLiteral("update MOV_DUNNINGS set LOCKED = 0, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0 where ID = %1").arg(demo));
        bool gezeigt = false;
        // Registered before the call, because MahnungBearbeiten doesn't return until its modal
        // window is closed. The steps run while that window is waiting.
        testsupport::whenModal<TFO_MahnungBearbeiten01>([&] {
            auto *w = qobject_cast<TFO_MahnungBearbeiten01 *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // Set from inside the window and checked afterwards, so a call that returns without
            // showing a window can't pass unnoticed.
            gezeigt = true;
            TFR_MahnungBearbeitenFrame01 *f = w->tabs()->widget(w->dokumentTab(0))->findChild<TFR_MahnungBearbeitenFrame01 *>();
            f->cxDBCurrencyEditMahngebuehr->setValue(9.0);
            emit f->cxDBCurrencyEditMahngebuehr->editingFinished();
            // Reports an output of this letter with template 3 and layout 4, the two numbers
            // looked for in the row afterwards.
            w->VorgangGedruckt(w->modulVonTab(w->dokumentTab(0))->DatensatzID, 3, 4);
            w->ButtonAbbrechen->click();
        });
        std::unique_ptr<db::FbTransaction> rufer;
        if (!eigene) {
            rufer = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
            rufer->start();
        }
        // A null pointer lets the function work without a caller's transaction. -2 is its answer
        // for a cancelled window.
        EXPECT_EQ(MahnungBearbeiten(rufer.get(), {MahnungsItem{demo, false, 0, {}}}), -2);
        EXPECT_TRUE(gezeigt);
        // The values are read in a separate transaction, so the caller's one has to be committed
        // first.
        if (rufer)
            rufer->commit();
        EXPECT_EQ(demoWert("LOCKED").toInt(), -1) << eigene;
        EXPECT_EQ(demoWert("LASTPRINTTEMPLATEID").toInt(), 3) << eigene;
        EXPECT_EQ(demoWert("LASTPRINTLAYOUTID").toInt(), 4) << eigene;
        // The fee of 9 typed in the window is gone, although the marks were stored for the same
        // row.
        EXPECT_DOUBLE_EQ(demoWert("DUNNING_FEE_LC").toDouble(), 5.0) << eigene;
    }
}

// The return value is a letter's ID or -2. One and the same -2 stands for nothing opened, an empty
// list and a refused right, so a caller can't tell these apart by the number.
TEST_F(MahnungsBearbeitungTest, OKReturnsTheHighestLetterAndRightsAndEmptyListsGiveMinusTwo)
{
    mahnung(7141);
    testsupport::whenModal<TFO_MahnungBearbeiten01>([] {
        auto *w = qobject_cast<TFO_MahnungBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // Both letters of the list have to be open before the save, or the highest ID would say
        // nothing about the other one.
        EXPECT_EQ(w->dokumentTabs(), 2);
        w->ButtonSpeichern->click();
        // A save that fails keeps the window open: fail here instead of waiting in its loop.
        if (w->isVisible()) {
            ADD_FAILURE() << "Speichern liess das Fenster offen";
            w->ButtonAbbrechen->click();
        }
    });
    EXPECT_EQ(MahnungBearbeiten(nullptr, {MahnungsItem{demo, false, 0, {}}, MahnungsItem{7141, false, 0, {}}}), 7141);
    // All held and not opened: no window.
    anderswoBearbeitet(7141);
    // 101 skips the held letter. It is the single entry of the list, so no tab is left to show and
    // the function has to return without a window that would wait for a person.
    firma->dialoge.queue(101);
    EXPECT_EQ(MahnungBearbeiten(nullptr, {MahnungsItem{7141, false, 0, {}}}), -2);
    EXPECT_EQ(MahnungBearbeiten(nullptr, {}), -2);
    verweigert = QStringList{QStringLiteral("xMahnungen_Bearbeiten")};
    firma->dialoge.clear();
    EXPECT_EQ(MahnungBearbeiten(nullptr, {MahnungsItem{demo, false, 0, {}}}), -2);
    // The refusal is reported in one dialog. The list was cleared just before, so the question
    // about the lock isn't counted.
    EXPECT_EQ(firma->dialoge.requests().size(), 1);
}

// Three letters belong to invoice 7150, for which no invoice row is stored: the levels are found
// through the common INVOICEID alone.
TEST_F(MahnungsBearbeitungTest, AllLevelsOpenTheOtherLettersOfTheInvoiceAndTabsCloseSoundly)
{
    mahnung(7151, 1, 7150);
    mahnung(7152, 2, 7150);
    mahnung(7153, 3, 7150);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7153));
    // The button refers to the letter of the current tab, so that tab is selected before its state
    // is read.
    w.tabs()->setCurrentIndex(w.dokumentTab(0));
    EXPECT_TRUE(w.ButtonAlleMahnstufen->isEnabled());
    EXPECT_TRUE(w.ButtonUmwandeln->isHidden() && w.ButtonSammelvorgang->isHidden() && w.ButtonVerknuepfte->isHidden());
    // The only letter's tab stays.
    EXPECT_FALSE(w.TabSchliessen(w.dokumentTab(0)));
    // The result counts the letters newly opened, 7151 and 7152, not the one already there.
    EXPECT_EQ(w.AlleMahnstufenOeffnen(), 2);
    EXPECT_EQ(w.dokumentTabs(), 3);
    EXPECT_FALSE(w.ButtonAlleMahnstufen->isEnabled());
    EXPECT_FALSE(w.WeitereMahnstufenVorhanden());
    // Closing the first leaves the others addressing their own letters.
    EXPECT_TRUE(w.TabSchliessen(w.dokumentTab(0)));
    QList<int> ids;
    // The first tab held 7153. The remaining tabs move to lower positions when it closes, and each
    // must still lead to its own module. The IDs are sorted because the order of the tabs isn't
    // what is tested.
    for (int i = 0; i < w.dokumentTabs(); ++i)
        ids << w.modulVonTab(w.dokumentTab(i))->DatensatzID;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{7151, 7152}));
    w.AlleAbbrechen();
}

} // namespace

namespace {

// Closing a tab with unsaved changes asks whether to save. "Ja" leads through the same checks as a
// normal save, so a cleared name must keep the tab open and give the reason.
TEST_F(MahnungsBearbeitungTest, ClosingATabWhoseRecipientWasClearedSaysWhyItStays)
{
    mahnung(7171);
    mahnung(7172);
    // A free customer's letter: its name is typed.
    sql("update MOV_DUNNINGS set CONTACTID = 0 where ID = 7172");
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7171, 2));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7172, 2));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A real click on the tab instead of a call, so the letter becomes current the way it does for
    // a person.
    QTest::mouseClick(w.tabs()->tabBar(), Qt::LeftButton, {}, w.tabs()->tabBar()->tabRect(w.dokumentTab(1)).center());
    ASSERT_EQ(w.tabs()->currentIndex(), w.dokumentTab(1));
    auto *name = w.tabs()->widget(w.dokumentTab(1))->findChild<QLineEdit *>(QStringLiteral("cxDBTextEditKontaktname"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(name, Qt::Key_Tab);
    // The precondition of the test: without the change flag there would be nothing to ask about
    // when the tab closes.
    ASSERT_TRUE(modul(w, 1)->DatenWurdenGeaendert);
    QWidget *schliessen = w.tabs()->tabBar()->tabButton(w.dokumentTab(1), QTabBar::RightSide);
    ASSERT_NE(schliessen, nullptr);
    // "Ja": the save is refused, the tab stays and says why.
    firma->dialoge.clear();
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    // The question opens and is answered from the queue during this click. When it returns, the
    // refused save has already been reported.
    QTest::mouseClick(schliessen, Qt::LeftButton);
    EXPECT_EQ(gemeldet(QStringLiteral("Für diese Mahnung wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des "
                                      "Empfängers ein.")),
              1);
    EXPECT_EQ(w.dokumentTabs(), 2);
    // "Nein": the change goes with the tab.
    firma->dialoge.queue(ferolt::ui::ButtonNo);
    // The close button is taken from the tab bar anew rather than from the pointer used before the
    // first attempt.
    QTest::mouseClick(w.tabs()->tabBar()->tabButton(w.dokumentTab(1), QTabBar::RightSide), Qt::LeftButton);
    EXPECT_EQ(w.dokumentTabs(), 1);
    // The letter left must be the first one, so the tab removed was really the one clicked.
    EXPECT_EQ(modul(w, 0)->DatensatzID, 7171);
    w.AlleAbbrechen();
}

// Here the levels are opened by a click on the button itself. The outcome includes which letter is
// in front afterwards and that the preview page offers no such button.
TEST_F(MahnungsBearbeitungTest, AllLevelsFromTheLettersTabShowTheLastOpenedAndNotFromThePreview)
{
    mahnung(7181, 1, 7180);
    mahnung(7182, 2, 7180);
    mahnung(7183, 3, 7180);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7183));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTabBar *leiste = w.tabs()->tabBar();
    // On the preview the button stands for no letter.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w.tabs()->indexOf(w.vorschauSeite())).center());
    EXPECT_FALSE(w.ButtonAlleMahnstufen->isEnabled());
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w.dokumentTab(0)).center());
    ASSERT_TRUE(w.ButtonAlleMahnstufen->isEnabled());
    QTest::mouseClick(w.ButtonAlleMahnstufen, Qt::LeftButton);
    EXPECT_EQ(w.dokumentTabs(), 3);
    // The current tab could be one without a letter, such as the preview, so the module is checked
    // before its ID is read.
    ASSERT_NE(w.modulVonTab(w.tabs()->currentIndex()), nullptr);
    // Starting from 7183 the two lower levels are added, and 7182 is the last of them.
    EXPECT_EQ(w.modulVonTab(w.tabs()->currentIndex())->DatensatzID, 7182);
    EXPECT_FALSE(w.ButtonAlleMahnstufen->isEnabled());
    w.AlleAbbrechen();
}

// Looks at the texts a person reads. Several editors share the panels, so the dunning letter's own
// wording has to replace the shared one, not stand beside it.
TEST_F(MahnungsBearbeitungTest, ThePagesNameTheirGroupsFieldsAndRemarksAsTheLetterDoes)
{
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(demo));
    o.w.show();
    // Visibility is what counts in the checks below, and a child widget is visible only once its
    // window is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o.w));
    QStringList gruppen;
    // Groups on hidden pages are passed over, since their titles aren't what the person sees.
    for (const QGroupBox *g : o.f->findChildren<QGroupBox *>())
        if (g->isVisible())
            gruppen << g->title();
    EXPECT_TRUE(gruppen.contains(QStringLiteral("Adresse"))) << gruppen.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(gruppen.contains(QStringLiteral("Anschrift")));
    // Finds a field's label through the form layout of its parent. It gives an empty text when the
    // parent has another layout or the field has no label, so a moved field shows up as a failed
    // comparison, not as a crash.
    const auto beschriftung = [](QWidget *feld) {
        auto *form = qobject_cast<QFormLayout *>(feld->parentWidget()->layout());
        auto *l = form ? qobject_cast<QLabel *>(form->labelForField(feld)) : nullptr;
        return l ? l->text() : QString();
    };
    auto *name = o.f->findChild<QLineEdit *>(QStringLiteral("cxDBTextEditKontaktname"));
    auto *bearbeiter = o.f->findChild<QWidget *>(QStringLiteral("cxDBExtLookupComboBoxSachbearbeiter"));
    ASSERT_TRUE(name && bearbeiter);
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(beschriftung(name), QStringLiteral("Name:"));
    EXPECT_EQ(beschriftung(bearbeiter), QStringLiteral("Sachbearbeiter / -in:"));
    // The remarks page, chosen by its tab, heads the customer's remarks.
    QTabBar *seiten = o.f->AdvOfficePager1()->tabBar();
    // The page is chosen by a click, because its labels are looked up on the current page and must
    // be visible there.
    QTest::mouseClick(seiten, Qt::LeftButton, {}, seiten->tabRect(4).center());
    ASSERT_EQ(seiten->currentIndex(), 4);
    QStringList texte;
    for (const QLabel *l : o.f->AdvOfficePager1()->currentWidget()->findChildren<QLabel *>())
        if (l->isVisible())
            texte << l->text();
    EXPECT_TRUE(texte.contains(QStringLiteral("Kunde:"))) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Kunde und Produkte:")));
    o.w.AlleAbbrechen();
}

// The button has work only while a letter of the invoice isn't open. The test sees it idle with
// both letters open, then closes one tab and expects it to be enabled again at once.
TEST_F(MahnungsBearbeitungTest, AllLevelsStandsIdleWhileEveryLetterOfTheInvoiceIsOpenAndWakesWhenOneCloses)
{
    mahnung(7191, 1, 7190);
    mahnung(7192, 2, 7190);
    bool gezeigt = false;
    testsupport::whenModal<TFO_MahnungBearbeiten01>([&] {
        auto *w = qobject_cast<TFO_MahnungBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        gezeigt = true;
        ASSERT_EQ(w->dokumentTabs(), 2);
        EXPECT_FALSE(w->ButtonAlleMahnstufen->isEnabled());
        // The other tab closes by its button: its letter may be opened again.
        const int andere = w->tabs()->currentIndex() == w->dokumentTab(0) ? w->dokumentTab(1) : w->dokumentTab(0);
        QWidget *schliessen = w->tabs()->tabBar()->tabButton(andere, QTabBar::RightSide);
        ASSERT_NE(schliessen, nullptr);
        // Nothing was changed in that letter, so no answer is queued for the closing.
        QTest::mouseClick(schliessen, Qt::LeftButton);
        EXPECT_EQ(w->dokumentTabs(), 1);
        EXPECT_TRUE(w->ButtonAlleMahnstufen->isEnabled());
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(MahnungBearbeiten(nullptr, {MahnungsItem{7191, false, 0, {}}, MahnungsItem{7192, false, 0, {}}}), -2);
    EXPECT_TRUE(gezeigt);
}

// A save that can't succeed must come back as a result code. The window stays open with the
// letter, and nothing of it reaches the database.
TEST_F(MahnungsBearbeitungTest, APostThatFailsIsAResultAndTheWindowKeepsTheLetter)
{
    mahnung(7161);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7161));
    db::DataSet *k = modul(w, 0)->KopfDaten();
    k->edit();
    // Longer than its column: the save is refused before the post reaches the engine, the field named.
    k->field(QStringLiteral("NAME2")).setString(QString(151, QLatin1Char('x')));
    // The same refusal has to arrive at each level: as the module's code, as false from the
    // window's save, and as a window that isn't accepted after the button.
    EXPECT_EQ(modul(w, 0)->Speichern(false), ferolt::processing::DocumentEditingModule::SpeichernTextZuLang);
    EXPECT_FALSE(w.AlleSpeichern());
    w.ButtonSpeichern->click();
    EXPECT_NE(w.result(), int(QDialog::Accepted));
    w.AlleAbbrechen();
    t.rollback();
    EXPECT_TRUE(wert(QStringLiteral("select NAME2 from MOV_DUNNINGS where ID = 7161")).isNull());
}

// Text variables stand-in: every text gets its language appended; the head's kind and number
// are recorded.
class ZeichnendeVariablen : public ferolt::documents::DocumentTextVariables
{
public:
    // Counts the calls; the other overrides record or mark what they get, so a test can see what
    // the save asked for.
    void resetMissing() override { ++zurueckgesetzt; }
    // Keeps the document kind it is asked for. The parameter hides the member of the same name,
    // hence this->.
    bool headValues(db::DataSet &, ferolt::documents::TVorgangsArt art) override
    {
        this->art = art;
        return true;
    }
    bool positionValues(db::DataSet &, ferolt::documents::TVorgangsArt) override { return false; }
    // Appends '#' and the language number, so 'ein' in language 1 becomes 'ein#1'. The result
    // shows both that a text was replaced and in which language.
    std::optional<QByteArray> replace(const QByteArray &text, int sprache) override { return text + '#' + QByteArray::number(sprache); }
    void showMissing(ferolt::documents::TVorgangsArt, const QString &nummer) override { gezeigt << nummer; }
    int zurueckgesetzt = 0;
    // -1 until the head's values are asked for, so a save that never asks is told apart from one
    // with a real kind.
    int art = -1;
    QStringList gezeigt;
};

// The replacement happens while saving, so the texts are read after the commit. Filled and empty
// slots are mixed to show which ones are touched.
TEST_F(MahnungsBearbeitungTest, SavingReplacesTheTextVariablesOfTheLanguagesInTheLeadInAndClosingTexts)
{
    mahnung(7301);
    sql("update MOV_DUNNINGS set LEADIN_TEXT_L01 = 'ein', LEADIN_TEXT_L08 = 'acht', LEADIN_TEXT_L09 = 'neun', "
        "LEADOUT_TEXT_L02 = 'aus' where ID = 7301");
    auto variablen = std::make_shared<ZeichnendeVariablen>();
    // The setter gives back the variables in force until now. They are shared by the whole program
    // and have to be put back, or later tests would find marked texts in their letters.
    const auto alt = ferolt::documents::setDocumentTextVariables(variablen);
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7301));
        EXPECT_TRUE(w.AlleSpeichern());
        w.AlleCommitten();
    }
    ferolt::documents::setDocumentTextVariables(alt);
    const auto text = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_DUNNINGS where ID = 7301").arg(QLatin1String(spalte))).toString();
    };
    EXPECT_EQ(text("LEADIN_TEXT_L01"), QStringLiteral("ein#1"));
    EXPECT_EQ(text("LEADIN_TEXT_L08"), QStringLiteral("acht#8"));
    EXPECT_EQ(text("LEADOUT_TEXT_L02"), QStringLiteral("aus#2"));
    // Slot 9 carries no language, empty texts stay empty.
    EXPECT_EQ(text("LEADIN_TEXT_L09"), QStringLiteral("neun"));
    EXPECT_TRUE(wert("select LEADOUT_TEXT_L01 from MOV_DUNNINGS where ID = 7301").isNull());
    EXPECT_EQ(variablen->art, 5);
    // The list has one entry, so the save reported once and under the number of this letter.
    EXPECT_EQ(variablen->gezeigt, QStringList{QStringLiteral("MA-T7301")});
}

// Taking over a text block needs an answer when a German text would be lost. The result tells the
// cases apart: 0 taken, 1 declined, -1 no such block.
TEST_F(MahnungsBearbeitungTest, ATextBlockReplacesTheTickedLanguagesAfterAskingWhenGermanIsFilled)
{
    sql("insert into SUP_TEXT_TEMPLATES (ID, KIND, LABEL_L01, LEADIN_TEXT_L01, LEADOUT_TEXT_L01, LEADIN_TEXT_L02, LEADIN_TEXT_L03) "
        "values (7901, 5, 'Test', 'Block ein', 'Block aus', 'Block in', 'Block fr')");
    mahnung(7302);
    sql("update MOV_DUNNINGS set LEADIN_TEXT_L01 = 'alt', LEADIN_TEXT_L03 = 'vieux' where ID = 7302");
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, 7302));
        // The head row is passed to the function directly, and the changes stay in the window's
        // data set until they are thrown away.
        db::DataSet &k = *modul(w, 0)->KopfDaten();
        TTextbausteinSprachAuswahl sprachen;
        // The remaining languages stay unticked, French among them, although the block has a
        // French text.
        sprachen.Deutsch = sprachen.Englisch = true;
        struct Fall
        {
            int antwort;
            std::int8_t ergebnis;
            const char *deutsch;
        };
        // "Nein" comes first on purpose: it leaves 'alt' in place, so the second round has to ask
        // again before 'Block ein' takes over.
        for (const Fall &fall : {Fall{ferolt::ui::ButtonNo, 1, "alt"}, Fall{ferolt::ui::ButtonYes, 0, "Block ein"}}) {
            firma->dialoge.clear();
            firma->dialoge.queue(fall.antwort);
            EXPECT_EQ(ferolt::processing::TextbausteinInKopfUebernehmen(&t, k, 7901, sprachen), fall.ergebnis);
            EXPECT_EQ(gemeldet(QStringLiteral("wird der aktuelle Text überschrieben")), 1);
            EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L01")).asString(), QLatin1String(fall.deutsch));
        }
        EXPECT_EQ(k.field(QStringLiteral("LEADOUT_TEXT_L01")).asString(), QStringLiteral("Block aus"));
        EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L02")).asString(), QStringLiteral("Block in"));
        // French was not ticked.
        EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L03")).asString(), QStringLiteral("vieux"));
        // No block of that ID: nothing asked with empty German texts, nothing taken.
        k.field(QStringLiteral("LEADIN_TEXT_L01")).clear();
        k.field(QStringLiteral("LEADOUT_TEXT_L01")).clear();
        firma->dialoge.clear();
        EXPECT_EQ(ferolt::processing::TextbausteinInKopfUebernehmen(&t, k, 7999, sprachen), -1);
        EXPECT_TRUE(firma->dialoge.requests().isEmpty());
        w.AlleAbbrechen();
    }
    // The letter's transaction ends before the template is deleted. The deletion is done by hand
    // because TearDown knows nothing of text templates.
    t.rollback();
    sql("delete from SUP_TEXT_TEMPLATES where ID = 7901");
}

// Takes one letter through the sources of a recipient in turn: number search, another address, a
// private customer and free entry. Each step starts from the state the one before it left.
TEST_F(MahnungsBearbeitungTest, TheRecipientComesFromTheCustomerMasterDataUnderItsRights)
{
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, demo));
        TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
        db::DataSet *k = modul(w, 0)->KopfDaten();
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        EXPECT_TRUE(p.cxRadioButtonStammdatenKunde->isChecked());
        EXPECT_TRUE(p.ButtonKundeBearbeiten->isEnabled());

        // Without the rights the contact editor never opens.
        verweigert << QStringLiteral("xKunden_Neu") << QStringLiteral("xKunden_Bearbeiten");
        p.ButtonKundeNeu->click();
        p.ButtonKundeBearbeiten->click();
        // One refusal for each button. The letter keeps contact 3, so a refused action has no side
        // effect on the recipient.
        EXPECT_EQ(gemeldet(QStringLiteral("nötigen Rechte")), 2);
        EXPECT_EQ(k->field(QStringLiteral("CONTACTID")).asInteger(), 3);

        // The typed number finds the customer without the chooser; its name, address and
        // person replace the letter's.
        QStringList kundennotiz;
        // Puts a collector in place of the window that shows a customer's note, which would
        // otherwise wait for a person.
        ferolt::processing::DocumentRemarks::textfensterSeam() = [&](const QString &text) { kundennotiz << text; };
        p.cxTextEditSucheKundennummer->setText(QStringLiteral("K-10005"));
        emit p.cxTextEditSucheKundennummer->returnPressed();
        // The collector refers to a local list, so the hook is emptied as soon as it has done its
        // work.
        ferolt::processing::DocumentRemarks::textfensterSeam() = {};
        EXPECT_EQ(kundennotiz.size(), 1) << "the customer's note pops up once";
        EXPECT_EQ(k->field(QStringLiteral("CONTACTID")).asInteger(), 5);
        EXPECT_EQ(k->field(QStringLiteral("NAME1")).asString(), QStringLiteral("Nordlicht Medien KG"));
        EXPECT_EQ(p.cxDBTextEditKontaktname->text(), QStringLiteral("Nordlicht Medien KG"));
        EXPECT_EQ(w.tabs()->tabText(w.dokumentTab(0)), QStringLiteral("MA (Nordlicht Medien KG)"));
        TKunde kunde;
        // The customer is loaded from the master data once more, so the expected city comes from
        // there and isn't fixed in the test.
        ASSERT_TRUE(ferolt::contacts::HoleKundendatenZuKontaktID(&t, 5, kunde, false));
        EXPECT_EQ(k->field(QStringLiteral("CITY")).asString(), kunde.GemeinsameKontaktdaten.Hauptanschrift.Ort);

        // Another address of the customer, with its company name after the question.
        sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY, COMPANYNAME1) "
            "values (9211, 5, 2, 'Lagerweg 1', '20000', 'Hamburg', 'DE', 'Filiale GmbH')");
        // Chosen in the action list and run by its button.
        aktionWaehlen(p, QStringLiteral("Adresse auswählen"));
        EXPECT_TRUE(p.cxImageComboBoxStammdatenAktionen->isVisibleTo(f) && p.ButtonStammdatenAktionAusfuehren->isEnabled());
        // The steps for the address chooser are prepared before the button is clicked, because the
        // click doesn't return until the chooser is closed.
        testsupport::ModalSteps schritte;
        weitereAnschriftWaehlen(schritte, QStringLiteral("Lagerweg 1"));
        firma->dialoge.clear();
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        QTest::mouseClick(p.ButtonStammdatenAktionAusfuehren, Qt::LeftButton);
        // TearDown doesn't delete addresses. By now the letter has copied what it needs: street
        // and company name are still checked after the deletion.
        sql("delete from BAS_CONTACT_ADDRESSES where ID = 9211");
        EXPECT_EQ(gemeldet(QStringLiteral("für die Mahnung übernehmen?")), 1);
        // The letter keeps the link to the address as well as its text. The company name of the
        // address replaces NAME1 because the question was answered with "Ja".
        EXPECT_EQ(k->field(QStringLiteral("ADDRESSID")).asInteger(), 9211);
        EXPECT_EQ(p.cxDBTextEditStrasse->text(), QStringLiteral("Lagerweg 1"));
        EXPECT_EQ(k->field(QStringLiteral("NAME1")).asString(), QStringLiteral("Filiale GmbH"));

        // A private customer's note is shown once and stays on the remarks page, the kind's page
        // follows.
        QStringList notizen;
        ferolt::processing::DocumentRemarks::textfensterSeam() = [&](const QString &text) { notizen << text; };
        sql("update BAS_CONTACTS set NOTES = 'Nur per Post' where ID = 2");
        ASSERT_TRUE(ferolt::contacts::HoleKundendatenZuKontaktID(&t, 2, kunde, false));
        // Called directly with the loaded customer, without the chooser. The kind changes from
        // business to private, so the page for personal data has to change along with it.
        f->KundenDatenUebernehmen(2, kunde, true);
        sql("update BAS_CONTACTS set NOTES = null where ID = 2");
        ferolt::processing::DocumentRemarks::textfensterSeam() = {};
        ASSERT_EQ(notizen.size(), 1);
        EXPECT_TRUE(notizen.first().contains(QStringLiteral("Nur per Post")));
        EXPECT_EQ(k->field(QStringLiteral("CONTACT_KIND")).asInteger(), 1);
        EXPECT_EQ(p.cxPageControlPersoenlicheDaten->currentWidget(), p.cxTabSheetPrivatperson);
        EXPECT_EQ(f->AdvOfficePager1()->tabText(4), QStringLiteral("Anmerkungen (1)"));

        // A free recipient keeps the texts and loses the links and the note.
        p.cxRadioButtonFreierKunde->click();
        // 0 stands for no customer. The name stays as free text, while the buttons that need a
        // master-data record are switched off.
        EXPECT_EQ(k->field(QStringLiteral("CONTACTID")).asInteger(), 0);
        EXPECT_EQ(k->field(QStringLiteral("PERSONID")).asInteger(), 0);
        EXPECT_FALSE(k->field(QStringLiteral("NAME1")).asString().isEmpty());
        EXPECT_FALSE(p.ButtonKundeBearbeiten->isEnabled());
        EXPECT_FALSE(p.ButtonKundeAuswaehlen->isEnabled());
        EXPECT_EQ(f->AdvOfficePager1()->tabText(4), QStringLiteral("Anmerkungen"));
        w.AlleAbbrechen();
    }
    t.rollback();
}

// "Felder leeren" is allowed to touch the recipient alone. Number and fee are noted beforehand and
// compared afterwards.
TEST_F(MahnungsBearbeitungTest, ClearingTheFieldsEmptiesCustomerAddressAndPersonAndKeepsTheRest)
{
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, demo));
        TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
        db::DataSet *k = modul(w, 0)->KopfDaten();
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        // The customer's note goes to the seam, not into a window waiting for a person.
        ferolt::processing::DocumentRemarks::textfensterSeam() = [](const QString &) {};
        p.cxTextEditSucheKundennummer->setText(QStringLiteral("K-10005"));
        emit p.cxTextEditSucheKundennummer->returnPressed();
        ferolt::processing::DocumentRemarks::textfensterSeam() = {};
        // The fields must be filled before they are cleared, otherwise the checks for empty fields
        // would pass without any effect of the action.
        ASSERT_EQ(k->field(QStringLiteral("CONTACTID")).asInteger(), 5);
        ASSERT_FALSE(k->field(QStringLiteral("CITY")).asString().isEmpty());
        const QString nummer = k->field(QStringLiteral("DUNNINGNO")).asString();
        const double gebuehr = k->field(QStringLiteral("DUNNING_FEE_LC")).asDouble();
        // "Felder leeren" of the action list, run by its button.
        aktionWaehlen(p, QStringLiteral("Felder leeren"));
        ASSERT_TRUE(p.cxImageComboBoxStammdatenAktionen->isVisibleTo(f));
        // Enabled without a customer as well, like "Neuen Kunden anlegen".
        EXPECT_TRUE(p.ButtonStammdatenAktionAusfuehren->isEnabled());
        QTest::mouseClick(p.ButtonStammdatenAktionAusfuehren, Qt::LeftButton);
        for (const char *spalte : {"CONTACTID", "ADDRESSID", "PERSONID"})
            EXPECT_EQ(k->field(QLatin1String(spalte)).asInteger(), 0) << spalte;
        // Text columns may be null or blank afterwards; both read as empty here.
        for (const char *spalte : {"NAME1", "NAME2", "NAME3", "SALUTATION", "TITLE", "STREET", "ZIPCODE", "CITY", "COUNTRY",
                                   "PERSON_NAME1", "PERSON_NAME2", "PERSON_SALUTATION", "PERSON_TITLE"})
            EXPECT_TRUE(k->field(QLatin1String(spalte)).asString().trimmed().isEmpty()) << spalte;
        // The search field isn't bound to a column of the letter, so it is checked apart from the
        // row.
        EXPECT_TRUE(p.cxTextEditSucheKundennummer->text().isEmpty());
        EXPECT_TRUE(p.cxDBTextEditKontaktname->text().isEmpty());
        EXPECT_TRUE(p.cxDBTextEditOrt->text().isEmpty());
        EXPECT_TRUE(p.cxRadioButtonStammdatenKunde->isChecked()) << "the origin stays the master data";
        EXPECT_FALSE(p.ButtonKundeBearbeiten->isEnabled());
        // The letter itself is untouched.
        EXPECT_EQ(k->field(QStringLiteral("DUNNINGNO")).asString(), nummer);
        EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DUNNING_FEE_LC")).asDouble(), gebuehr);
        w.AlleAbbrechen();
    }
    t.rollback();
}

} // namespace

namespace {

// The number of a letter: the dunning rules on "Einstellungen", a switch of rule, clerk or date,
// a typed number, and numbers another workstation takes meanwhile.
class MahnungsNummernTest : public MahnungsBearbeitungTest
{
protected:
    // A dunning rule: Teil "" the plain running number, "<JAHR>" the year before it, any other
    // text a prefix; bound to a clerk when Benutzer is not 0.
    int regel(const QString &label, const QString &teil, int benutzer = 0)
    {
        // Counting up before use makes 7701 the first rule. The counter belongs to the fixture and
        // starts anew with each test, which works because TearDown deletes all rules from 7700 on.
        const int id = ++naechsteRegel;
        // A rule needs more than one row, so the helper returns a list of statements to be run in
        // their order.
        for (const QString &s : testsupport::NummernRegelAnlegen({id, int(nkaMahnungen), label, teil, 0, benutzer, false}))
            sql(s);
        return id;
    }
    // A statement of the second workstation, committed there.
    void vonZweiter(const QString &s)
    {
        // The connection is opened on demand and shared with the other helpers, so all of them act
        // as one and the same second workstation.
        if (!zweite) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma->dm->IB_ConnectionMain.params());
        }
        zweite->executeImmediate(s);
    }
    // Sets the list and calls the handler itself, in the order of a person's choice: the handler
    // reads the value already set.
    static void waehlen(TFR_MahnungBearbeitenFrame01 *f, int regel)
    {
        f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl->setValue(regel);
        f->NummernKreisGewaehlt();
    }
    // Changes the letter's date and tells the frame. The row is put into edit mode only if it
    // isn't yet, because several steps may follow one another without a save.
    static void datum(TFR_MahnungBearbeitenFrame01 *f, db::DataSet &k, const QDate &d)
    {
        if (!k.isEditing())
            k.edit();
        k.field(QStringLiteral("DUNNING_DATE")).setDateTime(QDateTime(d, QTime(0, 0)));
        f->VorgangsDatumGeaendert();
    }
    // The rule shipped with the demo data, found by its label since its ID isn't fixed in the
    // tests.
    int demoRegel() { return wert(QStringLiteral("select ID from SUP_NUMERATION_RULES where RULE_LABEL = 'Mahnungsnummern'")).toInt(); }
    int naechsteRegel = 7700;
};

// Switches rule and date several times in one unsaved letter. A change of rule draws a number at
// once; a change of date does so only when the number contains a part of the date that has
// changed.
TEST_F(MahnungsNummernTest, TheRuleListRenumbersByRuleAndDateAndTheSeparatorChangesNothing)
{
    const int jahr = regel(QStringLiteral("Jahr"), QStringLiteral("<JAHR>"));
    const int fort = regel(QStringLiteral("Fortlaufend"), QString());
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(demo));
    // Names the struct's members by reference, in the order of their declaration. The window and
    // the transaction stay in o, so o has to live as long as these names are used.
    auto &[t, w, f, m, kz] = o;
    db::DataSet &k = *kz;
    ferolt::ui::ImageComboBox *box = f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl;
    // The letter's own rule is chosen; every dunning rule and the new-rule item are offered,
    // the number can be typed and the rule changed.
    EXPECT_EQ(m->ZuVerwendendeNummernKreisID(), demoRegel());
    EXPECT_EQ(box->value().toInt(), demoRegel());
    for (int wert : {demoRegel(), jahr, fort, -1})
        EXPECT_GE(box->items().indexOfValue(wert), 0) << wert;
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(f->Kopffelder()->DIRegExMaskEditNummer->isReadOnly());

    // The separator and a new rule given up set the list back and keep the number.
    for (int wert : {-2, -1}) {
        // -2 is the separator and -1 the entry for a new rule. Neither is a rule to number by, so
        // the list must jump back to the rule in force.
        waehlen(f, wert);
        EXPECT_EQ(box->value().toInt(), demoRegel()) << wert;
        EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("MA-60001")) << wert;
    }
    // Choices that lead nowhere don't mark the letter as changed, or closing it would ask about
    // nothing.
    EXPECT_FALSE(m->DatenWurdenGeaendert);

    const int heuer = QDate::currentDate().year();
    // The demo letter lies days back: in the first days of a year its date is of the last one.
    const int briefJahr = k.field(QStringLiteral("DUNNING_DATE")).asDateTime().date().year();
    // A step is either a change of rule or, with rule 0, a change of date.
    struct Fall
    {
        const char *schritt;
        int regel; // 0: a date change
        QDate datum;
        QString erwartet;
    };
    // The order is part of the test. For a letter of 2020 the year rule gives 2020-1, a date three
    // years back gives that year with 1, and the plain running rule gives 1, which no later date
    // alters.
    const std::vector<Fall> faelle = {
        {"another rule renumbers at once", jahr, {}, QStringLiteral("%1-1").arg(briefJahr)},
        {"a day of the same year keeps the number", 0, QDate(heuer, 1, 2), QStringLiteral("%1-1").arg(heuer)},
        {"another year renumbers", 0, QDate(heuer - 3, 6, 1), QStringLiteral("%1-1").arg(heuer - 3)},
        {"a rule without a date", fort, {}, QStringLiteral("1")},
        {"never renumbers by date", 0, QDate(heuer - 5, 6, 1), QStringLiteral("1")},
        // The rule that numbered the letter gives its own number back (a rule without a date).
        {"back to the letter's rule", demoRegel(), {}, QStringLiteral("MA-60001")},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.schritt);
        if (c.regel)
            waehlen(f, c.regel);
        else
            datum(f, k, c.datum);
        // Column, input field and module each hold the number, and all three have to agree after
        // every step.
        EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), c.erwartet);
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), c.erwartet);
        EXPECT_EQ(m->ZuVerwendendeNummer(), c.erwartet);
        EXPECT_EQ(m->ZuVerwendendeNummernKreisID(), c.regel ? c.regel : m->ZuVerwendendeNummernKreisID());
    }
    EXPECT_TRUE(m->DatenWurdenGeaendert);
    w.AlleAbbrechen();
    t.rollback();
    // The numbers drawn on the way were never saved; the stored letter keeps its own.
    EXPECT_EQ(demoWert("DUNNINGNO").toString(), QStringLiteral("MA-60001"));
}

TEST_F(MahnungsNummernTest, ATypedNumberGoesThroughTheRangeAndARefusedOneBringsTheStoredBack)
{
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(demo));
    auto &[t, w, f, m, kz] = o;
    db::DataSet &k = *kz;
    QLineEdit *e = f->Kopffelder()->DIRegExMaskEditNummer;
    // Neither text can be read by the rule: the first has no number in the expected form, the
    // second is blank. The umlaut needs the conversion from UTF-8.
    for (const char *falsch : {"kein Zähler", "  "}) {
        e->setText(QString::fromUtf8(falsch));
        // False means refused. Field and column then show the stored number again, and the letter
        // doesn't count as changed.
        EXPECT_FALSE(f->NummerUebernehmen()) << falsch;
        EXPECT_EQ(e->text(), QStringLiteral("MA-60001")) << falsch;
        EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("MA-60001")) << falsch;
    }
    EXPECT_FALSE(m->DatenWurdenGeaendert);
    e->setText(QStringLiteral("MA-60009"));
    // An accepted number goes to the column and the module at once, though it isn't stored before
    // the save.
    EXPECT_TRUE(f->NummerUebernehmen());
    EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("MA-60009"));
    EXPECT_EQ(m->ZuVerwendendeNummer(), QStringLiteral("MA-60009"));
    EXPECT_TRUE(m->DatenWurdenGeaendert);
    w.AlleAbbrechen();
}

// A rule may belong to a clerk. When the clerk changes, a rule bound to another clerk has to be
// replaced by the new clerk's, while a rule without a clerk stays in force.
TEST_F(MahnungsNummernTest, ARuleBoundToTheNewClerkNumbersTheLetterAtOnce)
{
    const int verwaltung = regel(QStringLiteral("Verwaltung"), QStringLiteral("VW"), -102);
    const int lager = regel(QStringLiteral("Lager"), QStringLiteral("LG"), 1);
    const int frei = regel(QStringLiteral("Frei"), QStringLiteral("FR"));
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(demo));
    auto &[t, w, f, m, kz] = o;
    db::DataSet &k = *kz;
    ferolt::ui::ImageComboBox *clerk = f->Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter;
    // f is a structured binding and is captured under its own name by an initialiser, since C++17
    // doesn't let a lambda capture such a name directly. The assertion makes sure that the list
    // really offers the clerk.
    const auto clerkWaehlen = [&, &f = f](int id) {
        ASSERT_TRUE(clerk->setValue(id));
        f->SachbearbeiterGewaehlt();
    };
    struct Fall
    {
        const char *schritt;
        int regelVorher; // chosen before the clerk changes
        int sachbearbeiter;
        int regelNachher;
        QString nummer;
    };
    // In the second case clerk 1 is already set from the first, so the handler has to compare the
    // rule's clerk with the chosen one and can't rely on the clerk having changed.
    const std::vector<Fall> faelle = {
        {"a rule bound to no clerk stays", frei, 1, frei, QStringLiteral("FR-1")},
        {"a clerk's rule gives way to the new clerk's", verwaltung, 1, lager, QStringLiteral("LG-1")},
        // A number drawn and left unsaved is free again.
        {"and back", lager, -102, verwaltung, QStringLiteral("VW-1")},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.schritt);
        waehlen(f, c.regelVorher);
        // Choosing the rule has already marked the letter as changed. Taking the mark off lets the
        // last check show that the clerk's change sets it by itself.
        m->DatenWurdenGeaendert = false;
        clerkWaehlen(c.sachbearbeiter);
        EXPECT_EQ(k.field(QStringLiteral("USERID")).asInteger(), c.sachbearbeiter);
        EXPECT_EQ(m->ZuVerwendendeNummernKreisID(), c.regelNachher);
        EXPECT_EQ(f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl->value().toInt(), c.regelNachher);
        EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), c.nummer);
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), c.nummer);
        EXPECT_TRUE(m->DatenWurdenGeaendert);
    }
    w.AlleAbbrechen();
}

// Numbers taken by others are met at three moments: while drawing, between typing and saving, and
// when no number is left. The first two lead to the next free number, the last one to a message.
TEST_F(MahnungsNummernTest, NumbersTakenByAnotherWorkstationMakeTheNextOneAndAFullRuleGivesUp)
{
    const int fort = regel(QStringLiteral("Fortlaufend"), QStringLiteral("F"));
    mahnung(7201);
    // Stored meanwhile by the second workstation, without their numbers rows.
    vonZweiter(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, NAME1) values (7301, 'F-1', 'Fremd')"));
    {
        Offen o(marken);
        // The rule is drawn after F-1 was stored elsewhere, so the first number can't be used
        // although the rule itself has recorded nothing yet.
        ASSERT_TRUE(o.oeffnen(7201));
        auto &[t, w, f, m, kz] = o;
        db::DataSet &k = *kz;
        // The rule switch steps over the taken number.
        waehlen(f, fort);
        EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("F-2"));
        EXPECT_EQ(m->ZuVerwendendeNummernKreisID(), fort);
        // A typed number free when typed, taken before the save: the save takes the next.
        QLineEdit *e = f->Kopffelder()->DIRegExMaskEditNummer;
        e->setText(QStringLiteral("F-5"));
        ASSERT_TRUE(f->NummerUebernehmen());
        // Stored after the typed number was accepted, so the clash can show up no earlier than in
        // the save.
        vonZweiter(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, NAME1) values (7305, 'F-5', 'Fremd')"));
        // The save reports success although the number had to change; F-6 follows the typed F-5,
        // not the F-2 drawn before.
        EXPECT_EQ(m->Speichern(false), 0);
        EXPECT_EQ(k.field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("F-6"));
        EXPECT_EQ(m->ZuVerwendendeNummer(), QStringLiteral("F-6"));
        EXPECT_TRUE(w.AlleSpeichern());
        w.AlleCommitten();
        if (t.isActive())
            t.commit();
    }
    EXPECT_EQ(wert(QStringLiteral("select DUNNINGNO from MOV_DUNNINGS where ID = 7201")).toString(), QStringLiteral("F-6"));
    // The number record has to match the number finally stored: rule F with value 6. An entry of 5
    // or 2 would make the rule continue from a wrong place.
    EXPECT_EQ(wert(QStringLiteral("select NUMERATION_RULEID from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 7201")).toInt(), fort);
    EXPECT_EQ(wert(QStringLiteral("select PART1_VALUE from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = 7201")).toInt(), 6);

    // Every number the rule could try is taken: the family's message, the rule and number stay.
    const int voll = regel(QStringLiteral("Voll"), QStringLiteral("V"));
    // Fills V-1 to V-150 with letters 7401 to 7550, more than the rule tries. The IDs lie in the
    // range TearDown deletes.
    vonZweiter(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 150) do begin "
                              "insert into MOV_DUNNINGS (ID, DUNNINGNO, NAME1) values (7400 + :i, 'V-' || :i, 'Fremd'); "
                              "i = i + 1; end end"));
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(7201));
    auto &[t, w, f, m, k] = o;
    firma->dialoge.clear();
    waehlen(f, voll);
    // After all attempts there is one message, not one for each number tried.
    ASSERT_EQ(firma->dialoge.requests().size(), 1);
    EXPECT_TRUE(firma->dialoge.requests().first().text.startsWith(QStringLiteral("Fehler beim Speichern der Mahnungdaten aufgetreten. [")))
        << firma->dialoge.requests().first().text.toStdString();
    // Giving up must put everything back: rule, list, column and field show the state before the
    // choice, and the letter counts as unchanged.
    EXPECT_EQ(m->ZuVerwendendeNummernKreisID(), fort);
    EXPECT_EQ(f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl->value().toInt(), fort);
    EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("F-6"));
    EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("F-6"));
    EXPECT_FALSE(m->DatenWurdenGeaendert);
    w.AlleAbbrechen();
}

} // namespace

namespace {

// The editor has to arrive at the wizard's amounts when it recomputes a letter the wizard made. A
// moment before the due date has to give no interest instead of a negative one.
TEST_F(MahnungsBearbeitungTest, AReopenedSecondLetterAgreesWithTheWizardAndAFutureDueDateEarnsNothing)
{
    // Invoice 1000.00 due on 01.12.2015 with 300.00 paid; the reminder on 01.02.2016, the
    // second letter on 01.03.2016 12:00, both by the wizard's conversion.
    QDateTime jetzt(QDate(2016, 2, 1), QTime(12, 0));
    setzeMahnungsUhr([&jetzt] { return jetzt; });
    // The invoice is stored before: the editor reads its details in a snapshot of its own.
    const auto imLauf = [&](const QString &s) { sql(s); };
    // Dated 17.11.2015 with 14 days to pay, the invoice is due on 01.12.2015.
    imLauf(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, PRICEKIND, CURRENCY, "
                          "EXCHANGERATE, PAYDAYS, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                          "TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED) values (7501, '17.11.2015', 'RE-T7501', 3, 2, "
                          "'Alpenblick Hotel GmbH', 1, 1, 1, 14, 1000, 1000, 1000, 1000, 1000, 1000, 10, 0, -1)"));
    imLauf(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, CANCELLED) "
                          "values (gen_id(MOV_INVOICES_POS_PRIMARYKEY, 1), 7501, 1, '1', 0, 1, 1, 0)"));
    imLauf(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT) values (gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), 7501, 300)"));
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TMahnOptionen o;
    o.MahnStufe = -1;
    o.VerzugszinsenBerechnen = true;
    // The two rates differ so that a wrong choice shows: the customer is of kind 2, a business,
    // and must get 5 and not 9.
    o.ZinssatzPrivat = 9;
    o.ZinssatzGeschaeftlich = 5;
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    // The local zweite is the second letter's ID and hides the fixture's connection of the same
    // name, which therefore can't be used under this name in the test.
    std::int32_t erste = 0, zweite = 0;
    ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(&t, 7501, erste, o), 0);
    // Moving the clock between the two conversions gives each letter its own day of calculation.
    jetzt = QDateTime(QDate(2016, 3, 1), QTime(12, 0));
    ASSERT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(&t, erste, zweite, o), 0);
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        // The window works in the transaction of the conversions, because the new letters aren't
        // committed and no other transaction could find them.
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, zweite));
        TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
        db::DataSet &k = *modul(w, 0)->KopfDaten();
        ASSERT_TRUE(f->cxDBCheckBoxVerzugszinsen->isChecked());
        struct Fall
        {
            const char *schritt;
            QDateTime jetzt;
            double zins, gesamt, offen;
        };
        // Invoice, this letter's 10.00 and the reminder's 5.00, and the interest on 700.00.
        const Fall faelle[] = {
            {"the wizard's moment", QDateTime(QDate(2016, 3, 1), QTime(12, 0)), 8.71, 1023.71, 723.71},
            {"before the due date", QDateTime(QDate(2015, 11, 20), QTime(12, 0)), 0.00, 1015.00, 715.00},
        };
        // The rate is set to the 5 it already has. Ending the edit still makes the editor compute
        // anew, now with the moved clock.
        for (const Fall &c : faelle) {
            SCOPED_TRACE(c.schritt);
            jetzt = c.jetzt;
            f->cxDBCurrencyEditZinssatz->setValue(5.0);
            emit f->cxDBCurrencyEditZinssatz->editingFinished();
            // For the wizard's moment the 91 days fall into two years: 35.00 a year × (31/365 +
            // 60/366) is 8.71, where 365 days throughout would give 8.73. The total is 1000 + 10 +
            // 5 + 8.71 = 1023.71, and less the 300 paid 723.71.
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), c.zins);
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALGROSS_LC")).asDouble(), c.gesamt);
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_LC")).asDouble(), c.offen);
        }
        w.AlleAbbrechen();
    }
    t.rollback();
}

// Keeps two open amounts apart: that of the invoice, shown in its details, and that of the letter,
// which also holds fee and interest. Typing a fee may move the second alone.
TEST_F(MahnungsBearbeitungTest, TheInvoiceDetailsTellWhatIsOpenOfThePartlyPaidInvoiceWhateverFeeIsTyped)
{
    // Invoice 1190.00 due on 01.12.2026 with 400.00 paid; its reminder made by the wizard's
    // conversion on 05.01.2027.
    QDateTime jetzt(QDate(2027, 1, 5), QTime(1, 0));
    setzeMahnungsUhr([&jetzt] { return jetzt; });
    // Dated 01.11.2026 with 30 days to pay, which makes it due on 01.12.2026. Net 1000 and gross
    // 1190 differ, so a calculation based on the wrong one would be noticed.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, PRICEKIND, CURRENCY, "
                       "EXCHANGERATE, PAYDAYS, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                       "TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED) values (7511, '01.11.2026', 'RE-T7511', 3, 2, "
                       "'Alpenblick Hotel GmbH', 1, 1, 1, 30, 1000, 1000, 1190, 1190, 1190, 1190, 20, 0, -1)"));
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, CANCELLED) "
                       "values (gen_id(MOV_INVOICES_POS_PRIMARYKEY, 1), 7511, 1, '1', 0, 1, 1, 0)"));
    sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) "
                       "values (gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), 7511, 400, 6)"));
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TMahnOptionen o;
    o.MahnStufe = 1;
    // A fee other than the one typed later, so the recomputation has something to change.
    o.MahnGebuehr = 2.5;
    o.VerzugszinsenBerechnen = true;
    o.ZinssatzPrivat = 5;
    o.ZinssatzGeschaeftlich = 8;
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    std::int32_t id = 0;
    ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(&t, 7511, id, o), 0);
    TFO_MahnungBearbeiten01 w(&t, marken);
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, id));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    TFR_MahnungBearbeitenFrame01 *f = frame(w, 0);
    db::DataSet *k = modul(w, 0)->KopfDaten();
    // 35 days of 365 at 8 % on the open 790.00.
    ASSERT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), 6.06);
    EXPECT_EQ(f->Rechnungsbetrag->text(), QStringLiteral("1.190,00 €"));
    EXPECT_EQ(f->NochZuZahlen->text(), QStringLiteral("790,00 €"));
    QWidget *gebuehr = f->cxDBCurrencyEditMahngebuehr;
    gebuehr->setFocus();
    QTest::keyClick(gebuehr, Qt::Key_A, Qt::ControlModifier);
    // Typed with a decimal comma, as the German display of the amounts expects it.
    QTest::keyClicks(gebuehr, QStringLiteral("5,00"));
    QTest::keyClick(gebuehr, Qt::Key_Tab);
    // The letter asks for more; the invoice owes what it owed.
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DUNNING_FEE_LC")).asDouble(), 5.0);
    // 1190 + 5 + 6.06 = 1201.06, less the 400 paid = 801.06. The interest stays at 6.06 because a
    // fee doesn't touch it.
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_LC")).asDouble(), 801.06);
    // The gross the list shows follows the fee.
    EXPECT_DOUBLE_EQ(k->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), 1201.06);
    EXPECT_EQ(f->NochZuZahlen->text(), QStringLiteral("790,00 €"));
    w.AlleAbbrechen();
    t.rollback();
}

// A row locked in the database differs from a number already taken: the save has to report the
// failure and must not go looking for another number.
TEST_F(MahnungsBearbeitungTest, ARowAnotherWorkstationHoldsDuringThePostGivesTheFamilysFailure)
{
    mahnung(7171);
    db::TransactionOptions nichtWarten;
    // Both transactions run in this one thread. If the save waited for the row, the holder's
    // rollback further down would never be reached and the test would hang.
    nichtWarten.wait = false;
    Offen o(marken, nichtWarten);
    ASSERT_TRUE(o.oeffnen(7171));
    auto &[t, w, f, m, k] = o;
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME2")).setString(QStringLiteral("neu"));

    // Reads from Firebird's one-row system table just to get the second connection opened; the
    // value is of no interest.
    vonZweiterGelesen(QStringLiteral("select 1 from RDB$DATABASE"));
    db::FbTransaction halter(zweite.get(), nichtWarten);
    halter.start();
    // The update stays uncommitted in halter, and that is what holds the row.
    zweite->executeImmediate(QStringLiteral("update MOV_DUNNINGS set NAME3 = 'gehalten' where ID = 7171"), &halter);
    firma->dialoge.clear();
    EXPECT_EQ(m->Speichern(false), -4);
    // last() needs at least one entry, so the list is checked first.
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    EXPECT_TRUE(firma->dialoge.last().text.startsWith(QStringLiteral("Fehler beim Speichern der Mahnungdaten aufgetreten. [")))
        << firma->dialoge.last().text.toStdString();
    // A held row is no taken number: the letter keeps its own.
    EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("MA-T7171"));
    EXPECT_FALSE(w.AlleSpeichern());
    // The holder lets go of the row before the window is cancelled and the final read takes place.
    halter.rollback();
    w.AlleAbbrechen();
    t.rollback();
    // Null proves that the refused post left nothing behind.
    EXPECT_TRUE(wert(QStringLiteral("select NAME2 from MOV_DUNNINGS where ID = 7171")).isNull());
}

} // namespace

namespace {

// The module is used without the dunning window here, embedded in a plain page and given no
// transaction. It then works in one of its own, and the save has to commit it.
TEST_F(MahnungsBearbeitungTest, ALetterOpenedOnItsOwnTransactionSavesWhatIsStillTypedAndCommits)
{
    mahnung(7181);
    // Contact 0 makes the recipient a free one, whose name fields are typed.
    sql("update MOV_DUNNINGS set CONTACTID = 0 where ID = 7181");
    QWidget seite;
    // The page gets a layout, which takes itself to the page as its parent and is deleted with it.
    new QVBoxLayout(&seite);
    std::unique_ptr<ferolt::processing::DocumentEditingModule> basis = ferolt::processing::createDocumentEditingModule(5);
    // The factory returns the general type for kind 5; the cast shows that the dunning module was
    // registered for it.
    auto *m = qobject_cast<TFR_MahnungBearbeitenFrameDM *>(basis.get());
    ASSERT_NE(m, nullptr);
    ferolt::processing::BearbeitenOptionen o;
    o.BearbeitungsID = 7181;
    o.EingebettetIn = &seite;
    ASSERT_EQ(m->Bearbeiten(o), 0);
    auto *f = seite.findChild<TFR_MahnungBearbeitenFrame01 *>();
    ASSERT_NE(f, nullptr);
    // Typed and the edit not left yet: the save takes it and commits the module's own work.
    QLineEdit *zusatz = f->Partner()->cxDBTextEditNamenszusatz;
    zusatz->setText(QStringLiteral("Empfang"));
    emit zusatz->textEdited(zusatz->text());
    EXPECT_EQ(m->Speichern(false), 0);
    // Read over the other connection, which can see the text only if the save really committed.
    EXPECT_EQ(vonZweiterGelesen(QStringLiteral("select NAME3 from MOV_DUNNINGS where ID = 7181")).toString(), QStringLiteral("Empfang"));
    // The module goes before the page that holds its frame, and its record of the edited letter is
    // cleared afterwards.
    basis.reset();
    firma->dm->LoescheSperrDatensatz(QStringLiteral("MOV_DUNNINGS"), 7181);
}

// A number can be taken in two places. Here the other letter is numbered X-1, so no letter bears
// F-1, but the value 1 is already recorded for the rule, and the save has to notice that as well.
TEST_F(MahnungsNummernTest, ANumberRecordedElsewhereBeforeTheSaveIsDrawnAnew)
{
    const int fort = regel(QStringLiteral("Fortlaufend"), QStringLiteral("F"));
    mahnung(7211);
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(7211));
    auto &[t, w, f, m, k] = o;
    waehlen(f, fort);
    ASSERT_EQ(k->field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("F-1"));
    // Another workstation records the 1 for a letter of its own meanwhile.
    vonZweiter(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, NAME1) values (7311, 'X-1', 'Fremd')"));
    // The record names the same rule and the value 1, exactly what the open letter is about to
    // record for its F-1.
    vonZweiter(QStringLiteral("insert into MOV_DUNNINGS_NUMERATIONS (ID, LOCATION, USED_AT, DUNNINGID, NUMERATION_RULEID, PART1_VALUE) "
                              "values (gen_id(MOV_DUNNINGS_NUM_PRIMARYKEY, 1), 1000, current_timestamp, 7311, %1, 1)")
                   .arg(fort));
    firma->dialoge.clear();
    // Still a success: the person is told once that the number is gone, and the letter is stored
    // under the next one.
    EXPECT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(gemeldet(QStringLiteral("Die ermittelte Nummer ist nicht mehr frei.")), 1);
    EXPECT_EQ(k->field(QStringLiteral("DUNNINGNO")).asString(), QStringLiteral("F-2"));
    // The row has left edit mode, so the second attempt was posted and F-2 isn't just shown.
    EXPECT_FALSE(k->isEditing());
    EXPECT_EQ(m->ZuVerwendendeNummer(), QStringLiteral("F-2"));
    w.AlleAbbrechen();
}

} // namespace

namespace {

// Saves twice within the window's transaction and checks the date rule each time. The rollback at
// the end shows that neither save was committed.
TEST_F(MahnungsBearbeitungTest, TheSaveKeepsTheCallersTransactionOpenAndTheDateRuleHolds)
{
    mahnung(7191);
    // A creation time well before today, so the date taken from it can't be mistaken for the time
    // of the save.
    sql("update MOV_DUNNINGS set INSERTDATE = '01.02.2020 08:30' where ID = 7191");
    Offen o(marken);
    ASSERT_TRUE(o.oeffnen(7191));
    auto &[t, w, f, m, k] = o;
    // Another day: the day chosen with the time of the save.
    k->edit();
    k->field(QStringLiteral("DUNNING_DATE")).setDateTime(QDateTime(QDate(2021, 3, 4), QTime(0, 0)));
    k->field(QStringLiteral("DUNNING_FEE_LC")).setDouble(12);
    EXPECT_TRUE(m->DatenWurdenGeaendert);
    EXPECT_EQ(m->Speichern(false), 0);
    // The save takes the mark off, so a further close wouldn't ask again.
    EXPECT_FALSE(m->DatenWurdenGeaendert);
    const QDateTime gespeichert = k->field(QStringLiteral("DUNNING_DATE")).asDateTime();
    EXPECT_EQ(gespeichert.date(), QDate(2021, 3, 4));
    EXPECT_NE(gespeichert.time(), QTime(0, 0));
    // No date: the creation time.
    k->edit();
    k->field(QStringLiteral("DUNNING_DATE")).clear();
    EXPECT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(k->field(QStringLiteral("DUNNING_DATE")).asDateTime(), QDateTime(QDate(2020, 2, 1), QTime(8, 30)));
    // The window's transaction is the window's: a save inside it commits nothing.
    EXPECT_TRUE(t.isActive());
    w.AlleAbbrechen();
    t.rollback();
    // The fee of 12 was posted and then rolled back, so the other connection finds the 5 the
    // letter was inserted with.
    EXPECT_DOUBLE_EQ(vonZweiterGelesen(QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = 7191")).toDouble(), 5.0);
}

} // namespace

// A stored letter whose row has NULL columns, its fee typed anew and saved for an output, then its
// tab closed with "Nein" and the window saved, so the caller's transaction goes on: the row is
// the stored one again, every column, NULLs staying NULL.
TEST_F(MahnungsBearbeitungTest, ALetterDiscardedWhereTheCallersTransactionGoesOnIsAsStored)
{
    // Two letters are needed, because the tab of a window's last letter doesn't close.
    mahnung(7001);
    mahnung(7002);
    // Gives the whole row as text, read in a new transaction each time. Before the call and after
    // the commit it therefore shows what is stored, with no need to list the columns.
    const auto zeile = [&] {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        const QStringList z = zeilenAlsText(firma->dm->IB_ConnectionMain, t, QStringLiteral("select * from MOV_DUNNINGS where ID = 7001"));
        t.commit();
        return z;
    };
    const QStringList gespeichert = zeile();
    ASSERT_EQ(gespeichert.size(), 1);
    // Makes sure the row has a null column. Without one the test couldn't show that nulls aren't
    // turned into 0 or an empty text when the row is put back.
    ASSERT_TRUE(wert(QStringLiteral("select PAYMENT_CONDITIONID from MOV_DUNNINGS where ID = 7001")).isNull());
    // Declared before the steps that refer to it and started just before the call, so the steps
    // can query within the same transaction the window works in.
    db::FbTransaction rufer(&firma->dm->IB_ConnectionMain);
    bool gezeigt = false;
    testsupport::whenModal<TFO_MahnungBearbeiten01>([&] {
        auto *w = qobject_cast<TFO_MahnungBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        gezeigt = true;
        // Brings the letter's tab to the front, since keys reach a field only on the page that is
        // showing.
        const int tab = reiterDesVorgangsWaehlen(*w, 7001);
        ASSERT_GE(tab, 0);
        auto *brief = qobject_cast<TFR_MahnungBearbeitenFrameDM *>(w->modulVonTab(tab));
        ASSERT_NE(brief, nullptr);
        QWidget *gebuehr = w->tabs()->widget(tab)->findChild<TFR_MahnungBearbeitenFrame01 *>()->cxDBCurrencyEditMahngebuehr;
        gebuehr->setFocus();
        QTest::keyClick(gebuehr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gebuehr, QStringLiteral("9"));
        QTest::keyClick(gebuehr, Qt::Key_Tab);
        // What an output does first: the letter saved in the window's transaction.
        ASSERT_EQ(brief->Speichern(true), 0);
        // The post isn't committed yet, so it can be seen only from inside the caller's
        // transaction.
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &rufer);
        q.sql() << QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = 7001");
        q.open();
        EXPECT_DOUBLE_EQ(q.fieldByIndex(0).asDouble(), 9.0) << "the typed fee is posted";
        q.close();
        // "Nein" has to undo a change that is already posted. Dropping the edits in the data set
        // isn't enough, because the caller will commit the transaction.
        reiterMitNeinSchliessen(*w, tab, firma->dialoge);
        EXPECT_FALSE(w->IstVorgangGeoeffnet(5, 7001)) << "the tab is closed";
        // The save of the remaining letter ends the window normally, so nothing is rolled back on
        // the way out and the discarded letter has to be right by itself.
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    rufer.start();
    MahnungBearbeiten(&rufer, {MahnungsItem{7001, false, 0, {}}, MahnungsItem{7002, false, 0, {}}});
    EXPECT_TRUE(gezeigt);
    // Makes everything permanent that was posted in the transaction. A fee of 9 left in the row
    // would now show in the comparison.
    rufer.commit();
    EXPECT_EQ(zeile(), gespeichert);
}
