/*
 * Drives the payment terms dialog through its category page, details page, texts and dunning
 * levels, and checks the saved rows. As in a real session, a chain of windows and questions is
 * possible: the steps for each window and the answers to each question are queued first, then the
 * function that opens the dialog is called and uses them up. It returns the row's ID after a save,
 * -2 after a cancel and 0 if a held row is not opened. Bank accounts and dunning levels come from
 * settings in memory, so a test that changes them does so before it opens the window.
 */
#include "ZahlTippen.h"
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/dialogs/ConditionTexts.h"
#include "03_Kleinstammdaten/dialogs/uFO_ZahlungsBedingungenNeuBearbeiten01.h"
#include "OwnTransactionRead.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbConnection.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "reporting/richtext/uFO_TextbausteinNeuBearbeiten01.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <climits>

using namespace ferolt::lookupdialogs;
using W = TFO_ZahlungsBedingungenNeuBearbeiten01;

namespace {

// Goes into the insert between single quotes, so it must not contain one. The uniqueness test
// repeats this text in other case, so the two have to be changed together.
const QString Rechnungsstandard = QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto");

// The invoice default (1, also the offer and order default) and the dunning levels all active.
class PaymentTermsDialog : public ProductEditorTest
{
protected:
    // The row and the generators are written before the session is loaded. The dunning levels come
    // last, because they are set in the settings in memory and not in the database.
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CATEGORY, PAYDAYS, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, "
                           "DEFAULT_FOR_INVOICES, DEFAULT_FOR_OFFERS, DEFAULT_FOR_ORDERS) values (1, '%1', 0, 30, 14, 2, -1, -1, -1)")
                .arg(Rechnungsstandard));
        // The first term a test saves gets 11, which the credit card test expects literally.
        sql("set generator SUP_PAYM_COND_PRIMARYKEY to 10");
        sql("set generator SUP_TXT_TEMPL_PRIMARYKEY to 20");
        sitzungLaden();
        stufen(true, true, true, true);
    }
    // Switches the four dunning levels in the basic settings on or off and names them "Mahnung 1"
    // to "Mahnung 4". Call it before the window opens.
    void stufen(bool a, bool b, bool c, bool d)
    {
        TMahnstufen &s = Global()->glKonfiguration->GrundEinstellungen()->MahnStufen;
        const bool an[4] = {a, b, c, d};
        // Pairs the four separate members with the flags by position, so one loop can set them
        // all.
        TMahnstufe *st[4] = {&s.Stufe1, &s.Stufe2, &s.Stufe3, &s.Stufe4};
        for (int i = 0; i < 4; ++i) {
            st[i]->Aktiv = an[i];
            st[i]->Name = QStringLiteral("Mahnung %1").arg(i + 1);
        }
    }
    // Reads a column of one term in a transaction of its own, so only saved values show. An empty
    // column converts to 0 just as a stored 0 does; where the difference matters, the tests ask
    // isNull as well.
    QVariant spalte(const char *spalte, int id)
    {
        return wertInEigenerTransaktion(&datenbank.connection(),
                                        QStringLiteral("select %1 from SUP_PAYMENT_CONDITIONS where ID = %2").arg(QLatin1String(spalte)).arg(id));
    }
    // Types as a person does, umlauts included (which QTest's key table lacks).
    static void tippen(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        // Everything is selected so that the first character replaces the old content. An empty
        // text sends no key and therefore does not clear the field.
        e->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void zahl(QAbstractSpinBox *s, const QString &text) { zahlTippen(s, text); }
    // Chooses the entry of that value as a user does.
    static void waehlen(ferolt::ui::ImageComboBox *box, int wert)
    {
        // A value missing from the list ends the method here, before a negative index could clear
        // the choice.
        const int i = box->items().indexOfValue(wert);
        ASSERT_GE(i, 0) << wert;
        box->setCurrentIndex(i);
        // Setting the index in code does not emit activated, which Qt keeps for choices made by
        // the user. Without this line, whatever the dialog hangs on that signal would not run,
        // such as picking an account or creating a dunning block.
        emit box->activated(i);
    }
    static QPoint mitte(QWidget *w) { return w->geometry().center(); }
    void kontoAnlegen(int id, int typ, const char *name)
    {
        // Inserts an account without a contact and not deleted, which is what the tests mean by an
        // own account. The dialog does not see it until kontenLaden has run.
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, DELETED) values (%1, '%2', %3, 1, 0, 0)")
                .arg(id).arg(QLatin1String(name)).arg(typ));
    }
    // Reads the accounts from the database again into the configuration. Needed after each insert
    // or delete made by plain SQL, which the list in memory does not notice.
    static void kontenLaden() { Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(nullptr); }
};

TEST_F(PaymentTermsDialog, CreditCardTermsChosenOnTheFirstPageStoreNoPeriodAndDiscount)
{
    imFenster<W>([&](W *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Zahlungsbedingungen"));
        EXPECT_EQ(w->cxPageControlHaupt->currentWidget(), w->cxTabSheetKategorieauswahl);
        EXPECT_EQ(w->height(), 475);
        EXPECT_EQ(w->width(), 460);
        EXPECT_FALSE(w->speichernButton()->isVisible());
        EXPECT_FALSE(w->cxTabSheetAngaben->isEnabled());
        EXPECT_EQ(w->cxRadioGroupKategorie->checkedId(), 0);
        // The centre is taken before the page change, since the window grows at that point from
        // 460 by 475 to 1024 by 740.
        const QPoint vorher = mitte(w);
        w->cxRadioGroupKategorie->button(zbkKreditkarten)->click();
        w->ButtonWeiter->click();
        EXPECT_EQ(w->cxPageControlHaupt->currentWidget(), w->cxTabSheetAngaben);
        EXPECT_FALSE(w->cxTabSheetKategorieauswahl->isEnabled());
        EXPECT_EQ(w->height(), 740);
        EXPECT_EQ(w->width(), 1024);
        // The window grows around its centre. The height increases by 265, an odd number that
        // cannot be split evenly, so one pixel of drift is allowed.
        EXPECT_LE((mitte(w) - vorher).manhattanLength(), 1);
        EXPECT_EQ(w->cxPageControlKategorien->currentIndex(), int(zbkKreditkarten));
        // Not every category page has a period field. Code that goes through Kategorien must
        // expect a null pointer here.
        EXPECT_EQ(w->Kategorien[zbkKreditkarten].zahlungsziel, nullptr) << "the name only";
        EXPECT_EQ(w->cxDBImageComboBoxKontoart->currentText(), QStringLiteral("Bankkonten"));
        tippen(w->nameEdit(), QStringLiteral("Visa"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    // 255 presets no category, so the dialog starts on the category page. With 0, 1 or 4 the other
    // tests land on the details page at once.
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 255, QString());
    ASSERT_EQ(id, 11);
    EXPECT_EQ(spalte("CATEGORY", id).toInt(), 3);
    // These columns must be empty and not 0: a period of 0 days would be a statement, while a
    // credit card term makes none.
    for (const char *leer : {"PAYDAYS", "CASHDISCOUNT_DAYS", "CASHDISCOUNT_PERC"})
        EXPECT_TRUE(spalte(leer, id).isNull()) << leer;
    EXPECT_EQ(spalte("DUNNING_INACTIVE", id).toInt(), 0);
    EXPECT_EQ(spalte("BANKING_ACCOUNT_TYPE", id).toInt(), 1);
    // -1 is the entry that asks for the account at payment; no accounts were set up for this test.
    EXPECT_EQ(spalte("PAYMENT_SOURCEID", id).toInt(), -1);
    EXPECT_EQ(spalte("LABEL_L01", id).toString(), QStringLiteral("Visa"));
    EXPECT_EQ(spalte("TEXTID_DUNNING3", id).toInt(), 0);
}

TEST_F(PaymentTermsDialog, APresetNameIsTakenAndEmptyColumnsOfAnOldRowAreSavedAsZero)
{
    imFenster<W>([&](W *w) {
        // The preset name keeps its blanks in the edit and in the saved row.
        EXPECT_EQ(w->nameEdit()->text(), QStringLiteral(" Vorkasse "));
        w->speichernAction()->trigger();
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 4, QStringLiteral(" Vorkasse "));
    ASSERT_GT(id, 0);
    EXPECT_EQ(spalte("LABEL_L01", id).toString(), QStringLiteral(" Vorkasse "));
    EXPECT_EQ(spalte("CATEGORY", id).toInt(), 4);

    // Makes row 1 look like one whose columns were never filled. The name is then changed so that
    // there is something to save, and the save must fill the gaps.
    sql("update SUP_PAYMENT_CONDITIONS set SET_AS_PAYED = 0, TEXTID_DUNNING1 = null, TEXTID_DUNNING4 = null, CATEGORY = null where ID = 1");
    imFenster<W>([&](W *w) {
        tippen(w->nameEdit(), QStringLiteral("Alt"));
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ZahlungsBedingungBearbeiten(nullptr, 1, 0), 1);
    EXPECT_EQ(spalte("TEXTID_DUNNING1", 1).toInt(), 0);
    EXPECT_EQ(spalte("TEXTID_DUNNING4", 1).toInt(), 0);
    // Needed beside the line above, because an empty column would pass there as 0 too.
    EXPECT_FALSE(spalte("TEXTID_DUNNING4", 1).isNull());
    EXPECT_EQ(spalte("CATEGORY", 1).toInt(), 0);
    EXPECT_FALSE(spalte("CATEGORY", 1).isNull());
}

TEST_F(PaymentTermsDialog, StartValuesAndDunningControlsFollowTheCategoryAndTheBasicSettings)
{
    // Direct settlement: dunning off, the cash books.
    imFenster<W>([&](W *w) {
        EXPECT_EQ(w->cxPageControlHaupt->currentWidget(), w->cxTabSheetAngaben);
        EXPECT_EQ(w->cxPageControlKategorien->currentIndex(), int(zbkDirekterAusgleich));
        EXPECT_TRUE(w->cxDBCheckBoxMahnwesenDeaktivieren->isChecked());
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(w->MahnstufeTage[k]->isEnabled()) << k;
            EXPECT_FALSE(w->MahnstufeTextbausteine[k]->isEnabled()) << k;
        }
        // 3 is the account kind of the cash books, preset for direct settlement. The credit card
        // terms above start with kind 1, the bank accounts.
        EXPECT_EQ(w->cxDBImageComboBoxKontoart->value().toInt(), 3);
        EXPECT_EQ(w->cxDBImageComboBoxKontoart->currentText(), QStringLiteral("Kassenbücher"));
        EXPECT_EQ(w->cxDBRadioGroupGiltAlsBezahlt->checkedId(), 0) << "nein";
    });
    EXPECT_EQ(ZahlungsBedingungNeuAnlegen(nullptr, 1, QString()), -2);

    // Debtor terms: 7 days, 2 % within 7 days; level 3 off in the basic settings stays off.
    stufen(true, true, false, true);
    imFenster<W>([&](W *w) {
        // Refers into the window, so it is valid only within this step.
        const W::KategorieSeite &s = w->Kategorien[zbkDebitorisch];
        EXPECT_EQ(s.zahlungsziel->value(), 7);
        EXPECT_DOUBLE_EQ(s.skonto->value(), 2.0);
        EXPECT_EQ(s.skontoTage->value(), 7);
        EXPECT_EQ(s.skonto->text(), QStringLiteral("2,00"));
        EXPECT_FALSE(w->cxDBCheckBoxMahnwesenDeaktivieren->isChecked());
        EXPECT_TRUE(w->MahnstufeTage[0]->isEnabled());
        EXPECT_TRUE(w->MahnstufeTage[1]->isEnabled());
        EXPECT_FALSE(w->MahnstufeTage[2]->isEnabled());
        EXPECT_FALSE(w->MahnstufeTextbausteine[2]->isEnabled());
        EXPECT_FALSE(w->MahnstufeLabels[2]->isEnabled());
        EXPECT_TRUE(w->MahnstufeTage[3]->isEnabled());
        // Dunning switched off and on again: level 3 still follows the basic settings.
        w->cxDBCheckBoxMahnwesenDeaktivieren->click();
        EXPECT_FALSE(w->MahnstufeTage[0]->isEnabled());
        // Switching dunning on again must not simply enable all four levels. Level 3 is off in the
        // basic settings and has to stay disabled, while level 1 comes back.
        w->cxDBCheckBoxMahnwesenDeaktivieren->click();
        EXPECT_TRUE(w->MahnstufeTage[0]->isEnabled());
        EXPECT_FALSE(w->MahnstufeTage[2]->isEnabled());
        // No negative period or discount can be entered.
        zahl(s.zahlungsziel, QStringLiteral("-5"));
        EXPECT_GE(s.zahlungsziel->value(), 0);
        zahl(s.skonto, QStringLiteral("150"));
        EXPECT_LE(s.skonto->value(), 100.0);
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ZahlungsBedingungNeuAnlegen(nullptr, 0, QString()), -2);
}

TEST_F(PaymentTermsDialog, TheAccountKindChoosesTheLowestOwnAccountOrAskAtPayment)
{
    // The higher ID goes in first, so taking the first account found would give 5 where 3 is
    // expected.
    kontoAnlegen(5, 3, "Kasse Laden");
    kontoAnlegen(3, 3, "Kasse Büro");
    kontoAnlegen(1200, 1, "Girokonto");
    kontenLaden();
    imFenster<W>([&](W *w) {
        waehlen(w->cxDBImageComboBoxKontoart, 3);
        // This 3 is the account's ID and not its kind, which happens to have the same number.
        EXPECT_EQ(w->cxDBImageComboBoxKonto->value().toInt(), 3);
        EXPECT_EQ(w->module().row().field(QStringLiteral("PAYMENT_SOURCEID")).asInteger(), 3);
        // An own account numbered above 1000 is an own account all the same.
        waehlen(w->cxDBImageComboBoxKontoart, 1);
        // Two entries: the giro account and the one that asks at payment. Kind 0 below leaves only
        // the latter.
        EXPECT_EQ(w->cxDBImageComboBoxKonto->count(), 2);
        EXPECT_EQ(w->cxDBImageComboBoxKonto->value().toInt(), 1200);
        waehlen(w->cxDBImageComboBoxKontoart, 0);
        EXPECT_EQ(w->cxDBImageComboBoxKonto->count(), 1);
        EXPECT_EQ(w->cxDBImageComboBoxKonto->currentText(), QStringLiteral("Bei Zahlung abfragen"));
        EXPECT_EQ(w->module().row().field(QStringLiteral("PAYMENT_SOURCEID")).asInteger(), -1);
        // Choosing kind 0 has set the account to -1, so kind 1 is chosen once more. The saved 1200
        // shows that the account is picked anew on each change of kind.
        waehlen(w->cxDBImageComboBoxKontoart, 1);
        tippen(w->nameEdit(), QStringLiteral("Überweisung"));
        w->speichernAction()->trigger();
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 0, QString());
    EXPECT_EQ(spalte("BANKING_ACCOUNT_TYPE", id).toInt(), 1);
    EXPECT_EQ(spalte("PAYMENT_SOURCEID", id).toInt(), 1200);

    // Without a cash book the account is asked at payment.
    sql("delete from BAS_BANKINGACCOUNTS where ACCOUNT_TYPE = 3");
    // Without this the deleted cash books would still be offered from memory.
    kontenLaden();
    imFenster<W>([&](W *w) {
        waehlen(w->cxDBImageComboBoxKontoart, 3);
        EXPECT_EQ(w->cxDBImageComboBoxKonto->count(), 1);
        EXPECT_EQ(w->cxDBImageComboBoxKonto->value().toInt(), -1);
    });
    EXPECT_EQ(ZahlungsBedingungNeuAnlegen(nullptr, 0, QString()), -2);

    ferolt::ui::PickItemList liste;
    liste.add(QStringLiteral("Bei Zahlung abfragen"), -1);
    EXPECT_EQ(ErstesZahlungsKonto(liste), -1);
    // The lowest of 1 or more, wherever it stands in the list.
    for (const QList<int> &ids : {QList<int>{-1, 1500, 1}, QList<int>{-1, 1, 1500}, QList<int>{5, 3, -1}}) {
        ferolt::ui::PickItemList l;
        for (int id : ids)
            l.add(QString::number(id), id);
        // A plain minimum would give -1, the entry that asks at payment. The comparison therefore
        // counts everything below 1 as the largest integer: the lists give 1, 1 and 3, and the
        // last one shows that the place of the -1 does not matter.
        EXPECT_EQ(ErstesZahlungsKonto(l), *std::min_element(ids.begin(), ids.end(), [](int a, int b) {
                      return (a >= 1 ? a : INT_MAX) < (b >= 1 ? b : INT_MAX);
                  })) << ids.first();
    }
}

TEST_F(PaymentTermsDialog, TypedPeriodDiscountAndDunningDaysReachTheTermsListTheDocumentsRead)
{
    imFenster<W>([&](W *w) {
        const W::KategorieSeite &s = w->Kategorien[zbkDebitorisch];
        tippen(w->nameEdit(), QStringLiteral("30 Tage, 2,5 % in 10 Tagen"));
        zahl(s.zahlungsziel, QStringLiteral("30"));
        // With a decimal comma, as the box shows it; the column holds 2.5.
        zahl(s.skonto, QStringLiteral("2,5"));
        zahl(s.skontoTage, QStringLiteral("10"));
        zahl(w->MahnstufeTage[0], QStringLiteral("14"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 0, QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(spalte("PAYDAYS", id).toInt(), 30);
    EXPECT_DOUBLE_EQ(spalte("CASHDISCOUNT_PERC", id).toDouble(), 2.5);
    EXPECT_EQ(spalte("CASHDISCOUNT_DAYS", id).toInt(), 10);
    EXPECT_EQ(spalte("DAYS_DUNNING1", id).toInt(), 14);
    // The saved terms are in the list the documents take their terms from, without a new logon.
    const auto &tabelle = ferolt::lookups::LookupLists::current()->ksdZahlungskonditionen.ZahlungskonditionenTabelle();
    // The table is searched by ID, since the place of a new term in it is not fixed.
    const auto eintrag = std::find_if(tabelle.begin(), tabelle.end(), [&](const auto &l) { return l[1].zknID == id; });
    ASSERT_NE(eintrag, tabelle.end());
    EXPECT_EQ((*eintrag)[1].zknZahlungsZiel, 30);
    EXPECT_DOUBLE_EQ((*eintrag)[1].zknSkontoInProzent, 2.5);
    EXPECT_EQ((*eintrag)[1].zknSkontoAnzahlTage, 10);
    EXPECT_EQ((*eintrag)[1].zknTageBisZahlungsErinnerung, 14);
    // The list counts categories from one: the dialog was opened with 0 for debtor terms, and the
    // entry holds 1.
    EXPECT_EQ((*eintrag)[1].zknKategorie, 1) << "debtor terms";
}

TEST_F(PaymentTermsDialog, ADiscountTypedWithADecimalPointIsReadAsEveryNumberOfTheProgram)
{
    struct Fall
    {
        const char *getippt;
        double gespeichert;
    };
    // Row 1 starts with 2 percent and every case differs from the one before, so a save that did
    // nothing would show in each turn.
    const Fall faelle[] = {{"2.5", 2.5}, {"3.75", 3.75}, {"1,25", 1.25}};
    for (const Fall &f : faelle) {
        imFenster<W>([&](W *w) {
            zahl(w->Kategorien[zbkDebitorisch].skonto, QString::fromLatin1(f.getippt));
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible()) << f.getippt;
        });
        EXPECT_EQ(ZahlungsBedingungBearbeiten(nullptr, 1, 0), 1) << f.getippt;
        EXPECT_DOUBLE_EQ(spalte("CASHDISCOUNT_PERC", 1).toDouble(), f.gespeichert) << f.getippt;
    }
}

TEST_F(PaymentTermsDialog, AnInvoiceDefaultAsksOnceAndYesClearsOnlyThatKindOfTheOtherRow)
{
    const QString frage = QStringLiteral("Es gibt bereits eine andere Standardzahlungsbedingung für diese Vorgangsart.\r\n\r\nMöchten Sie "
                                         "diese Zahlungsbedingung wirklich als neuen Standard setzen?");
    // No: the switch goes off again.
    imFenster<W>([&](W *w) {
        EXPECT_EQ(w->Standards[0]->text(), QStringLiteral("...Rechnungen"));
        tippen(w->nameEdit(), QStringLiteral("Sofort"));
        // Has to stand before the click, which asks its question at once and takes the answer from
        // the queue.
        dialoge->queue(ferolt::ui::ButtonNo);
        w->Standards[0]->click();
        EXPECT_EQ(dialoge->last().text, frage);
        EXPECT_FALSE(w->Standards[0]->isChecked());
        EXPECT_EQ(w->nameEdit()->text(), QStringLiteral("Sofort")) << "what was typed stays";
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ZahlungsBedingungNeuAnlegen(nullptr, 0, QString()), -2);
    EXPECT_EQ(spalte("DEFAULT_FOR_INVOICES", 1).toInt(), -1);

    imFenster<W>([&](W *w) {
        tippen(w->nameEdit(), QStringLiteral("Sofort"));
        // Counted as a difference, because earlier questions of the same test are still in the
        // list.
        const qsizetype vorher = dialoge->requests().size();
        dialoge->queue(ferolt::ui::ButtonYes);
        w->Standards[0]->click();
        EXPECT_EQ(dialoge->requests().size(), vorher + 1);
        EXPECT_TRUE(w->Standards[0]->isChecked());
        // A kind without another default asks nothing.
        w->Standards[5]->click();
        EXPECT_EQ(dialoge->requests().size(), vorher + 1);
        w->speichernAction()->trigger();
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 0, QString());
    ASSERT_GT(id, 0);
    // Row 1 was the default for invoices, offers and orders. Only the kind that was confirmed is
    // taken from it, and the other two stay at -1.
    EXPECT_EQ(spalte("DEFAULT_FOR_INVOICES", 1).toInt(), 0);
    EXPECT_EQ(spalte("DEFAULT_FOR_OFFERS", 1).toInt(), -1);
    EXPECT_EQ(spalte("DEFAULT_FOR_ORDERS", 1).toInt(), -1);
    EXPECT_EQ(spalte("DEFAULT_FOR_INVOICES", id).toInt(), -1);
    EXPECT_EQ(spalte("DEFAULT_FOR_CREDITS", id).toInt(), -1);
}

TEST_F(PaymentTermsDialog, EnglishBindsTheShownNameAndTheTextsToSlotTwoAndTheGermanNameIsUnique)
{
    imFenster<W>([&](W *w) {
        tippen(w->nameEdit(), QStringLiteral("30 Tage netto"));
        // From here on the name edit writes to LABEL_L02. The German name typed before stays in
        // LABEL_L01, and both are saved together.
        w->SprachauswahlToolBar->Button(2)->click();
        EXPECT_EQ(w->binding().fieldOf(w->nameEdit()), QStringLiteral("LABEL_L02"));
        EXPECT_TRUE(w->nameEdit()->selectedText().isEmpty()) << "its text is not selected";
        for (int i = 0; i < w->Texte->count(); ++i)
            EXPECT_TRUE(w->Texte->columnOf(i).endsWith(QLatin1String("_L02"))) << i;
        // The tab captions stay German; only the columns behind the editors change with the
        // language.
        EXPECT_EQ(w->Texte->pages()->tabText(3), QStringLiteral("...Rechnungen"));
        EXPECT_EQ(w->Texte->columnOf(3), QStringLiteral("TEXT_INVOICES_L02"));
        tippen(w->nameEdit(), QStringLiteral("30 days net"));
        w->Texte->pages()->setCurrentIndex(3);
        QTest::keyClicks(w->Texte->editor(3), QStringLiteral("Payable within 30 days net."));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 0, QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(spalte("LABEL_L01", id).toString(), QStringLiteral("30 Tage netto"));
    EXPECT_EQ(spalte("LABEL_L02", id).toString(), QStringLiteral("30 days net"));
    // The column holds formatted text, so it is reduced to plain text and trimmed before
    // comparing.
    EXPECT_EQ(ferolt::richtext::toPlainText(spalte("TEXT_INVOICES_L02", id).toByteArray()).trimmed(),
              QStringLiteral("Payable within 30 days net."));
    // Texts nobody typed stay empty columns, in the shown language as well as in German. Merely
    // binding an editor to a column must not write a blank document into it.
    for (const char *leer : {"TEXT_INVOICES_L01", "TEXT_OFFERS_L02", "TEXT_CREDITS_L02", "TEXT_ORDERS_L01"})
        EXPECT_TRUE(spalte(leer, id).isNull()) << leer;

    // The German name of another row, in other case and blanks: refused with the debtor hint.
    QString ballon;
    imFenster<W>([&](W *w) {
        // Equals the fixture's term once outer blanks and case are ignored, so the save is refused
        // and the window stays open. The hint is copied out because the window is gone after the
        // call.
        tippen(w->nameEdit(), QStringLiteral("  14 TAGE 2 % skonto, 30 tage NETTO "));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        ballon = w->balloon().text();
    });
    EXPECT_EQ(ZahlungsBedingungNeuAnlegen(nullptr, 0, QString()), -2);
    EXPECT_EQ(ballon, QStringLiteral("Bitte geben Sie hier die Bezeichnung der Zahlungsart ein. \nJede Bezeichnung darf nur einmal vergeben werden."));
}

// A new term typed in German only: its discount and its invoice text are stored with its first save.
TEST_F(PaymentTermsDialog, ANewTermKeepsItsInvoiceTextAndDiscountFromTheFirstSave)
{
    imFenster<W>([&](W *w) {
        tippen(w->nameEdit(), QStringLiteral("10 Tage 3 % Skonto, 45 Tage netto"));
        w->Texte->pages()->setCurrentIndex(3);
        QTest::keyClicks(w->Texte->editor(3), QStringLiteral("Zahlbar in 10 Tagen mit 3 % Skonto."));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 0, QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(ferolt::richtext::toPlainText(spalte("TEXT_INVOICES_L01", id).toByteArray()).trimmed(),
              QStringLiteral("Zahlbar in 10 Tagen mit 3 % Skonto."));
}

TEST_F(PaymentTermsDialog, ANewDunningBlockOfTheListsLevelIsTakenOneOfAnotherLevelIsNot)
{
    // Makes a dunning block of that level in the text-block dialog.
    const auto bausteinAnlegen = [&](int stufe, const QString &name) {
        // The level and the name are captured by value: the step runs only when the text-block
        // window opens, after this function has returned.
        fenster.add([=](QDialog *d) {
            auto *t = qobject_cast<ferolt::reporting::TFO_TextbausteinNeuBearbeiten01 *>(d);
            ASSERT_NE(t, nullptr);
            const auto &s = t->AktuelleSeite();
            // A text block page may have no level box, so the pointer is checked before it is
            // used.
            ASSERT_NE(s.mahnstufe, nullptr);
            waehlen(s.mahnstufe, stufe);
            tippen(s.bezeichnung, name);
            QTest::keyClicks(s.einleitung, QStringLiteral("Bitte zahlen Sie."));
            t->done(QDialog::Accepted);
        });
    };
    int zweite = 0;
    imFenster<W>([&](W *w) {
        ferolt::ui::ImageComboBox *liste = w->MahnstufeTextbausteine[1];
        ASSERT_GE(liste->items().indexOfValue(-1), 0) << "the entry for a new block";
        // Queued before the choice below, because choosing -1 opens the text-block window right
        // inside that call. The other order would leave the window without a step.
        bausteinAnlegen(2, QStringLiteral("Zweite Mahnung"));
        waehlen(liste, -1);
        zweite = liste->value().toInt();
        EXPECT_GT(zweite, 0);
        EXPECT_EQ(liste->currentText(), QStringLiteral("Zweite Mahnung"));
        // A block made for level 3 is no entry of level 2's list.
        bausteinAnlegen(3, QStringLiteral("Dritte Mahnung"));
        waehlen(liste, -1);
        // The new block belongs to another level, so the list falls back to its earlier choice and
        // does not stay on the entry for a new block.
        EXPECT_EQ(liste->value().toInt(), zweite);
        EXPECT_LT(w->MahnstufeTextbausteine[2]->items().indexOfValue(zweite), 0);
        tippen(w->nameEdit(), QStringLiteral("Mit Mahnung"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = ZahlungsBedingungNeuAnlegen(nullptr, 0, QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(spalte("TEXTID_DUNNING2", id).toInt(), zweite);
    // The level 3 block was created but never chosen for level 3, so that column holds 0.
    EXPECT_EQ(spalte("TEXTID_DUNNING3", id).toInt(), 0);
    EXPECT_EQ(fenster.pending(), 0);
}

TEST_F(PaymentTermsDialog, TheCloseBoxAsksOnlyOnTheDetailsPageAndAHeldRowOpensReadOnly)
{
    // The category page closes without a question.
    imFenster<W>([&](W *w) {
        const qsizetype vorher = dialoge->requests().size();
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(dialoge->requests().size(), vorher);
    });
    // -1 opens the category page, as 255 does.
    EXPECT_EQ(ZahlungsBedingungNeuAnlegen(nullptr, -1, QString()), -2);

    // The details page after a change: Cancel keeps it open, No closes.
    imFenster<W>([&](W *w) {
        w->close();
        EXPECT_FALSE(w->isVisible()) << "nothing changed";
    });
    EXPECT_EQ(ZahlungsBedingungBearbeiten(nullptr, 1, 0), -2);
    imFenster<W>([&](W *w) {
        tippen(w->nameEdit(), QStringLiteral("Geändert"));
        // One answer per attempt to close: Cancel leaves the window and the typed name in place,
        // and the No queued later closes it without saving.
        dialoge->queue(ferolt::ui::ButtonCancel);
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.")));
        dialoge->queue(ferolt::ui::ButtonNo);
        w->close();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(ZahlungsBedingungBearbeiten(nullptr, 1, 0), -2);
    EXPECT_EQ(spalte("LABEL_L01", 1).toString(), Rechnungsstandard);

    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The second connection takes the lock on row 1; the 0 means nobody had it. It is held to the
    // end of the test, so both openings below meet it.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_PAYMENT_CONDITIONS"), false, false), 0);
    dialoge->queue(100); // "Schreibgeschützt öffnen"
    imFenster<W>([&](W *w) {
        EXPECT_TRUE(w->module().SchreibschutzAktiv);
        EXPECT_EQ(w->cxPageControlKategorien->currentIndex(), int(zbkDebitorisch)) << "the row's category";
        EXPECT_TRUE(w->cxPageControlHaupt->isEnabled());
        // The container stays enabled so that its tabs can still be turned; the editors inside are
        // read-only instead. Disabling the whole part would also lock the tabs.
        EXPECT_TRUE(w->Texte->isEnabled());
        w->Texte->pages()->setCurrentIndex(4);
        EXPECT_EQ(w->Texte->pages()->currentIndex(), 4) << "the tabs can be looked at";
        EXPECT_TRUE(w->Texte->editor(4)->isReadOnly());
        EXPECT_FALSE(w->nameEdit()->isEnabled());
        EXPECT_FALSE(w->Standards[0]->isEnabled());
        EXPECT_FALSE(w->cxDBImageComboBoxKontoart->isEnabled());
        EXPECT_FALSE(w->speichernAction()->isEnabled());
        EXPECT_TRUE(w->abbrechenAction()->isEnabled());
        // Taken inside the window, after the question about the held row, so only a question
        // raised by closing would count.
        const qsizetype vorher = dialoge->requests().size();
        w->close();
        EXPECT_EQ(dialoge->requests().size(), vorher) << "read-only asks nothing";
    });
    EXPECT_EQ(ZahlungsBedingungBearbeiten(nullptr, 1, -1), -2);
    dialoge->queue(101); // "Nicht öffnen"
    // No window step is queued for this call: the answer ends it before the dialog opens, and the
    // result is 0, not the -2 of a cancel.
    EXPECT_EQ(ZahlungsBedingungBearbeiten(nullptr, 1, 0), 0);
    EXPECT_EQ(fenster.pending(), 0);
}

} // namespace
