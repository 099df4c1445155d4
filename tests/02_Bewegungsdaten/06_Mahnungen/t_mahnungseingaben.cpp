// The dunning letter's own settings typed as a person types them: the fee and the interest rate
// in German and English notation, a letter refused, and the interest controls that follow the box.
#include "DemoCompany.h"
#include "OwnTransactionRead.h"

#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungBearbeiten01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_MahnungBearbeitenFrame01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_MahnungBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ferolt::dunning;

namespace {

// The tests share one demo company, built once for the suite, and all work on the same dunning
// letter. Because a test may commit changes to that letter, TearDown writes its starting values
// back, so the tests don't depend on the order they run in.
class MahnungsEingabenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created()) {
            ferolt::lookups::loadSessionData(*Global());
            MahnwesenRegistrieren();
        }
    }
    static void TearDownTestSuite()
    {
        MahnwesenEntfernen();
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        // A failed assertion here skips the test body, so no test runs against a company that was
        // not created.
        ASSERT_TRUE(firma && firma->created());
        // Dialog answers left queued by an earlier test would otherwise be given to this test's
        // dialogs.
        firma->dialoge.clear();
        // A missing letter gives an empty value, which toInt turns into 0; the check below then
        // stops the test.
        demo = wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt();
        ASSERT_GT(demo, 0);
    }
    void TearDown() override
    {
        // The totals belong together: 400 open on the invoice plus the fee of 5 makes 405, with
        // interest off. Change the fee here and every total has to change with it. The tests'
        // windows and transactions are locals, so they are already gone when this runs.
        sql(QStringLiteral("update MOV_DUNNINGS set DUNNING_FEE_LC = 5, DUNNING_FEE_FC = 5, DEFAULT_INTEREST_ACTIVE = 0, "
                           "DEFAULT_INTEREST_PERCENT = 0, DEFAULT_INTEREST_AMOUNT_LC = 0, DEFAULT_INTEREST_AMOUNT_FC = 0, "
                           "DEFAULT_INTEREST_DATE = null, TOTALGROSS_LC = 405, TOTALGROSS_FC = 405, TOTALGROSS_REDUCED_LC = 405, "
                           "TOTALGROSS_REDUCED_FC = 405, TOTALGROSS_DEPOSIT_REDUCED_LC = 405, TOTALGROSS_DEPOSIT_REDUCED_FC = 405, "
                           "TOTALNET_LC = 405, TOTALNET_FC = 405 where ID = %1")
                .arg(demo));
    }
    void sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }
    QVariant wert(const QString &select) { return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, select); }

    // Selects what the box shows, types the text and leaves the box with Tab.
    static void eintippen(QDoubleSpinBox *box, const QString &text)
    {
        // Real key events are sent instead of calling setValue, so the text passes through the
        // box's own input checking, character by character.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        // Leaving the box ends the edit, so the callers can read the data set straight afterwards.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static QLabel *beschriftung(QWidget *feld)
    {
        // Works only for a field whose direct parent is laid out by a QFormLayout; otherwise the
        // result is null, which the caller has to check.
        auto *form = qobject_cast<QFormLayout *>(feld->parentWidget()->layout());
        return form ? qobject_cast<QLabel *>(form->labelForField(feld)) : nullptr;
    }

    // The demo letter shown in its window; its frame (none when it did not open).
    TFR_MahnungBearbeitenFrame01 *demoZeigen(TFO_MahnungBearbeiten01 &w)
    {
        w.show();
        if (!w.VorgangBearbeitenOeffnen(5, demo))
            return nullptr;
        // Mouse and key events are sent to this window next, so it has to be on screen first.
        QTest::qWaitForWindowExposed(&w);
        return w.tabs()->widget(w.dokumentTab(0))->findChild<TFR_MahnungBearbeitenFrame01 *>();
    }

    static testsupport::DemoCompany *firma;
    int demo = 0;
    // Handed to each window; as a fixture member it outlives the windows, which are locals of the
    // test bodies.
    TAusgabeMarken marken;
};

testsupport::DemoCompany *MahnungsEingabenTest::firma = nullptr;

TEST_F(MahnungsEingabenTest, TheFeeAndTheRateTakeGermanAndEnglishNumbersAndRefuseALetter)
{
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    // The inner block destroys the window before the transaction it was given is committed below.
    t.start();
    {
        TFO_MahnungBearbeiten01 w(&t, marken);
        TFR_MahnungBearbeitenFrame01 *f = demoZeigen(w);
        ASSERT_NE(f, nullptr);
        auto *m = qobject_cast<TFR_MahnungBearbeitenFrameDM *>(w.modulVonTab(w.dokumentTab(0)));
        ASSERT_NE(m, nullptr);
        db::DataSet *k = m->KopfDaten();

        struct Fall
        {
            const char *getippt;
            // Holds the expected number; the second loop uses it for the interest rate, not a fee.
            double gebuehr;
        };
        // The demo invoice's 400,00 stays open; the fee adds to it.
        for (const Fall &c : {Fall{"7,50", 7.5}, Fall{"12.50", 12.5}, Fall{"1.234,50", 1234.5}, Fall{"1234.5", 1234.5},
                              Fall{"9,x5", 9.5}, Fall{"8", 8.0}}) {
            // With "1.234,50" the dot groups thousands and the comma is the decimal sign, so the
            // fee is 1234.5 and the gross total 1634.5. In "1234.5" the dot is the decimal sign.
            // The x in "9,x5" is dropped and 9.5 remains.
            eintippen(f->cxDBCurrencyEditMahngebuehr, QString::fromLatin1(c.getippt));
            EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DUNNING_FEE_LC")).asDouble(), c.gebuehr) << c.getippt;
            EXPECT_DOUBLE_EQ(k->field(QStringLiteral("TOTALGROSS_LC")).asDouble(), 400.0 + c.gebuehr) << c.getippt;
        }

        // The rate box is disabled until this is ticked, so the click has to come before any rate
        // is typed.
        QTest::mouseClick(f->cxDBCheckBoxVerzugszinsen, Qt::LeftButton);
        ASSERT_TRUE(f->cxDBCheckBoxVerzugszinsen->isChecked());
        for (const Fall &c : {Fall{"5.25", 5.25}, Fall{"4,75", 4.75}}) {
            eintippen(f->cxDBCurrencyEditZinssatz, QString::fromLatin1(c.getippt));
            EXPECT_DOUBLE_EQ(k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).asDouble(), c.gebuehr) << c.getippt;
        }
        EXPECT_GT(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble(), 0.0);
        EXPECT_EQ(m->Speichern(false), 0);
        EXPECT_TRUE(w.AlleSpeichern());
        w.AlleCommitten();
    }
    // The transaction may already have ended with the window's commit, so it is committed only if
    // still active.
    if (t.isActive())
        t.commit();
    // The last entry of each list is what gets stored: fee 8 and rate 4.75. Reordering the cases
    // changes these two expectations.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = %1").arg(demo)).toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DEFAULT_INTEREST_PERCENT from MOV_DUNNINGS where ID = %1").arg(demo)).toDouble(), 4.75);
}

// The rate and the interest amount, each with its caption, are usable only while the box is ticked.
TEST_F(MahnungsEingabenTest, TheInterestControlsAndTheirCaptionsFollowTheBox)
{
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    t.start();
    TFO_MahnungBearbeiten01 w(&t, marken);
    TFR_MahnungBearbeitenFrame01 *f = demoZeigen(w);
    ASSERT_NE(f, nullptr);
    // An ASSERT inside the lambda leaves only the lambda, so the test itself carries on after a
    // missing caption.
    const auto zustand = [&](bool ein) {
        for (QWidget *feld : {static_cast<QWidget *>(f->cxDBCurrencyEditZinssatz), static_cast<QWidget *>(f->cxDBLabelVerzugszinsen)}) {
            EXPECT_EQ(feld->isEnabled(), ein) << feld->objectName().toStdString();
            QLabel *l = beschriftung(feld);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->isEnabled(), ein) << l->text().toStdString();
        }
    };
    ASSERT_FALSE(f->cxDBCheckBoxVerzugszinsen->isChecked());
    zustand(false);
    QTest::mouseClick(f->cxDBCheckBoxVerzugszinsen, Qt::LeftButton);
    ASSERT_TRUE(f->cxDBCheckBoxVerzugszinsen->isChecked());
    zustand(true);
    // The click below returns only after unticking has been handled, so the Yes has to be waiting
    // beforehand. Ticking the box above needed no answer.
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    QTest::mouseClick(f->cxDBCheckBoxVerzugszinsen, Qt::LeftButton);
    ASSERT_FALSE(f->cxDBCheckBoxVerzugszinsen->isChecked());
    zustand(false);
    w.AlleAbbrechen();
}

// A letter another workstation holds, opened read-only: both lower groups are greyed out.
TEST_F(MahnungsEingabenTest, AReadOnlyLetterGreysOutTheInvoiceDetailsAndItsSettings)
{
    // A second connection with the same parameters plays the other workstation.
    db::FbConnection zweite;
    zweite.attach(firma->dm->IB_ConnectionMain.params());
    {
        TBenutzerDatensatzSperrung fremd(&zweite);
        // The record is claimed before the window opens, so the window meets a letter that is
        // already held.
        ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, demo, QStringLiteral("MOV_DUNNINGS"), false, false), 0);
        firma->dialoge.queue(100, true);
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        TFO_MahnungBearbeiten01 w(&t, marken);
        TFR_MahnungBearbeitenFrame01 *f = demoZeigen(w);
        ASSERT_NE(f, nullptr);
        // Checked first, so that the disabled groups below are tied to write protection being
        // active.
        ASSERT_TRUE(qobject_cast<TFR_MahnungBearbeitenFrameDM *>(w.modulVonTab(w.dokumentTab(0)))->SchreibschutzAktiv);
        EXPECT_FALSE(f->cxGroupBoxMahnungseinstellungen->isEnabled());
        EXPECT_FALSE(f->cxGroupBoxRechnungsdetails->isEnabled());
        // isEnabled is also false when a parent is disabled, so this field follows its
        // surroundings without being switched off itself.
        EXPECT_FALSE(f->Rechnungsbetrag->isEnabled());
        w.AlleAbbrechen();
    }
    // The lock object uses this connection, so it goes out of scope before the connection is
    // detached.
    zweite.detach();
}

} // namespace
