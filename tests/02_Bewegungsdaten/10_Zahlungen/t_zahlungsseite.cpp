/*
 * Drives the payments page of an invoice or credit note against a test database: the fixture opens
 * the page, a click brings up the options dialog, prepared steps fill it in, and the test compares
 * labels, grid, status events and the rows of MOV_PAYMENTS and MOV_PAYMENT_POSITIONS. The page
 * tests start from invoice 50 over 100,00 € on a fixed day, so the discount and due dates come out
 * the same on every run. Dialog steps and message answers have to be queued before the click,
 * because the click returns after the dialog has closed. One test checks the currency arithmetic
 * of a payment without a page.
 */
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_ZahlungenZuVorgangVerwalten01.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace ferolt::payments;

// Holds one page at a time. The page's module and frame are created and released by free functions
// that take both pointers, so a test reads them afresh after each oeffnen() and must not keep a
// widget of the page across that call.
class ZahlungsSeite : public ZahlungsTest
{
protected:
    // The base class comes first, because vorgang() and sql() write to the database it prepares.
    // What a test changes later, such as the clock or the refused rights, builds on the values set
    // here.
    void SetUp() override
    {
        ZahlungsTest::SetUp();
        // The hook looks into verboten at the moment of the question, so a test can withdraw or
        // give back a right at any time by changing the list, without installing the hook again.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verboten.contains(r); };
        // The clock stands at 5 March 2016, inside the discount period that ends on 11 March. A
        // test that needs the full amount proposed moves it past that day.
        setzeZahlungsUhr([] { return QDateTime(QDate(2016, 3, 5), QTime(10, 0)); });
        vorgang(3, 50, 100.00, QStringLiteral("RE-50"));
        // Discount of 2 percent on 100,00 is 2,00, so 98,00 is what a payment within ten days has
        // to bring. The amounts are written out beside the percentage, so they have to be changed
        // together.
        sql("update MOV_INVOICES set TOTALGROSS_TRADE_REDUCED_LC = 98, TRADE_DISCOUNT_PERCENTAGE = 2, TRADE_DISCOUNT_DAYS = 10, "
            "TRADE_DISCOUNT_AMOUNT_LC = 2, PAYDAYS = 30 where ID = 50");
    }
    // The page goes first, while its transaction and its parent widget still exist. The clock and
    // the rights hook are global and would outlive the test; the hook holds this fixture's
    // address, so it has to be emptied before the fixture is gone.
    void TearDown() override
    {
        ZahlungenZuVorgangFrameFreigeben(modul, frame, 3);
        setzeZahlungsUhr({});
        gridAktionsDienste().rechtErteilt = {};
        ZahlungsTest::TearDown();
    }
    // Opens the page for one document; art 3 is an invoice and 4 a credit note. For a kind without
    // a page, or an ID that is not found, frame is null afterwards, which the tests check before
    // they use it.
    void oeffnen(int id, int art = 3, bool schreibschutz = false)
    {
        // A test may open several pages one after the other, so the previous one is released
        // before the pointers are filled again.
        ZahlungenZuVorgangFrameFreigeben(modul, frame, 3);
        ZahlungenZuVorgangFrameErzeugen(modul, frame, trans.get(), &eltern, id, art, true, schreibschutz, false);
        // The module can be missing when no page was made. The event is connected after the page
        // has been built, so ereignisse lists the status changes a test causes and nothing from
        // the opening itself.
        if (modul)
            modul->pub_VorgangsdruckAktualisierungsEvent = [this](QObject *, std::uint8_t s) { ereignisse << s; };
    }
    int anzahl(const QString &select) { return wert(select).toInt(); }
    // The captions of the status group as the page shows them, top to bottom.
    QStringList statusZeilen() const
    {
        // The group's form layout is reached through the parent of LabelOffen. Hidden captions are
        // left out by isHidden() and not by isVisible(): the parent widget is never shown here, so
        // isVisible() would be false for every label.
        QStringList zeilen;
        auto *form = qobject_cast<QFormLayout *>(frame->LabelOffen->parentWidget()->layout());
        for (int i = 0; i < form->rowCount(); ++i)
            if (QLayoutItem *l = form->itemAt(i, QFormLayout::LabelRole); l && l->widget() && !l->widget()->isHidden())
                zeilen << static_cast<QLabel *>(l->widget())->text();
        return zeilen;
    }
    // The row of the status group a control stands in.
    int zeileVon(QWidget *w) const
    {
        // The number counts hidden rows too, so it can be compared between two controls but not
        // with a position in statusZeilen(). It stays -1 when the control does not stand in this
        // layout.
        int zeile = -1;
        QFormLayout::ItemRole rolle;
        qobject_cast<QFormLayout *>(frame->LabelOffen->parentWidget()->layout())->getWidgetPosition(w, &zeile, &rolle);
        return zeile;
    }
    // The amount the options dialog proposes after a click on the button; the dialog is cancelled.
    double vorschlag(QPushButton *knopf)
    {
        // The -1 is returned when no dialog came up, which no expected amount equals. The step
        // reads the amount before it cancels, since the dialog's widgets are not to be used once
        // it has closed.
        double betrag = -1;
        testsupport::ModalSteps schritte;
        schritte.add([&betrag](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            betrag = f->EditZahlungsbetrag->wert();
            f->ButtonAbbrechen->click();
        });
        knopf->click();
        return betrag;
    }

    QWidget eltern;
    TFR_ZahlungenZuVorgangVerwaltenDM *modul = nullptr;
    TFR_ZahlungenZuVorgangVerwalten01 *frame = nullptr;
    // The status codes the page reported, in order: 10 is open, 20 partly paid and 30 fully paid,
    // as the status label beside them reads in the tests.
    QList<int> ereignisse;
    // Names of the rights refused at the moment; an empty list grants them all.
    QStringList verboten;
};

TEST_F(ZahlungsSeite, FinalPaymentWithinSkontoThenRefusalAndGroupDelete)
{
    // Follows one invoice through its whole course: opened unpaid, closed by a payment less the
    // discount, refused a further payment, and opened again by deleting that payment.
    oeffnen(50);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->LabelStatus->text(), "offen");
    EXPECT_TRUE(frame->LabelBrutto->text().contains("100,00"));
    // The due date is the invoice date plus PAYDAYS: 1 March and 30 days make 31 March. The
    // discount date further down is reckoned the same way, 1 March and 10 days make 11 March.
    EXPECT_EQ(frame->LabelFaellig->text(), "31.03.2016");
    EXPECT_EQ(frame->LabelDatum->text(), "01.03.2016");
    EXPECT_TRUE(frame->LabelDatum->isHidden()) << "the invoice editor's page names no date";
    // The captions are collected from hidden labels as well: the "Datum:" row exists on this page
    // and is merely not shown.
    QStringList beschriftungen;
    for (QLabel *l : frame->findChildren<QLabel *>())
        beschriftungen << l->text();
    EXPECT_TRUE(beschriftungen.contains("Datum:")) << beschriftungen.join('|').toStdString();
    EXPECT_EQ(frame->LabelSkontoBis->text(), "11.03.2016");
    EXPECT_EQ(frame->Grid->rowCount(), 0);
    // With an empty grid there is no group to delete, so the action starts out disabled.
    EXPECT_FALSE(frame->ActionGruppeLoeschen->isEnabled());
    EXPECT_TRUE(frame->ButtonZahlungBearbeiten->isHidden());
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            EXPECT_DOUBLE_EQ(f->EditZahlungsbetrag->wert(), 98.00); // open less Skonto
            f->ComboHerkunft->setValue(int(K));
            f->ButtonSpeichern->click();
        });
        frame->ButtonSchlusszahlung->click();
    }
    // One event for the whole booking, although two lines were written for it.
    EXPECT_EQ(ereignisse, QList<int>({30}));
    EXPECT_EQ(frame->LabelStatus->text(), "vollständig bezahlt");
    // The payment of 98,00 and the 2,00 of discount stand on a line each; together they cover the
    // 100,00 and the status becomes 30, fully paid.
    ASSERT_EQ(frame->Grid->rowCount(), 2);
    EXPECT_EQ(frame->Grid->item(0, 0)->text(), "Schlusszahlung");
    EXPECT_EQ(frame->Grid->item(1, 0)->text(), "Skonto");
    EXPECT_EQ(frame->Grid->item(0, 3)->text(), "Konto K");
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 30);

    // The requests are emptied first so that last() can only be the refusal this click causes. It
    // appears in place of the options dialog, for which no step is prepared here.
    dialoge->clear();
    frame->ButtonAnzahlung->click();
    EXPECT_TRUE(dialoge->last().text.startsWith("Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\"."));
    EXPECT_TRUE(dialoge->last().text.endsWith("Aus diesem Grund können keine Zahlungen zu diesem Vorgang erfasst werden."));

    // The group: both lines of that payment for this invoice, and the document-made header with them.
    frame->Grid->selectRow(0);
    // The answer has to be waiting before the action runs, as the question is asked inside
    // trigger().
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->ActionGruppeLoeschen->trigger();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 0);
    EXPECT_EQ(frame->LabelStatus->text(), "offen");
    // The earlier 30 stays in the list, and the deletion adds the 10 that tells the listener the
    // invoice is open again.
    EXPECT_EQ(ereignisse, QList<int>({30, 10}));
}

// An invoice whose condition says "paid at once": deleting its payment asks first; "Nein" keeps
// it, "Ja" deletes it without the second question and the invoice then follows its payments.
TEST_F(ZahlungsSeite, AConfirmedPaidAtOnceQuestionLetsTheInvoiceFollowItsPayments)
{
    // SET_AS_PAYED is a yes/no column in which -1 means yes. The condition is written to the
    // database here, so the list kept in memory has to be read again before the page can find it.
    sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, SET_AS_PAYED) values (9, 'Bar', -1)");
    ferolt::lookups::LookupLists::current()->ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(trans.get());
    // The invoice counts as paid by its condition, and IGNORE_SET_AS_PAYED at 0 means that this
    // mark still outweighs what its payments add up to.
    sql("update MOV_INVOICES set PAYMENT_CONDITIONID = 9, PAYMENT_STATE = 30, IGNORE_SET_AS_PAYED = 0 where ID = 50");
    const int p = zahlung(1, 100, 1, K, QDateTime(), -1);
    position(p, 7, 100, 50);
    sql("update MOV_PAYMENT_POSITIONS set PAYCONDITION = 9");
    oeffnen(50);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Grid->rowCount(), 1);
    // "Nein" comes first on purpose: it has to leave the line in place, otherwise the second round
    // would find no row to select and no question would be asked.
    for (int antwort : {int(ferolt::ui::ButtonNo), int(ferolt::ui::ButtonYes)}) {
        frame->Grid->selectRow(0);
        dialoge->clear();
        dialoge->queue(antwort);
        frame->ActionGruppeLoeschen->trigger();
        // Exactly one request in each round. With "Ja" this also proves that the ordinary question
        // about deleting does not follow the special one.
        ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->last().text.toStdString();
        EXPECT_TRUE(dialoge->last().text.startsWith("Bei der Rechnung, zu der die zu löschende Zahlung gehört"));
    }
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 10);
    // The flag turned to -1 is what lets the status fall to 10: the condition's mark is ignored
    // from now on, and without a payment nothing of the invoice is paid.
    EXPECT_EQ(anzahl("select IGNORE_SET_AS_PAYED from MOV_INVOICES where ID = 50"), -1);
    EXPECT_EQ(frame->LabelStatus->text(), "offen");
}

// A payment typed in the payment editor gives up its line of this invoice and stays, unassigned
// again; the invoice is open for its whole amount at once, also for the next final payment.
TEST_F(ZahlungsSeite, AnEditorPaymentKeepsItsHeaderUnassignedAfterTheGroupDelete)
{
    // A payment of 150,00 of which 100,00 go to invoice 50. The header is then brought to the
    // matching state by hand: partly assigned, with 50,00 left over.
    const int p = zahlung(1, 150);
    position(p, 6, 100, 50);
    sql("update MOV_PAYMENTS set ASSIGNEMENT_STATE = 20, UNASSIGNED_AMOUNT = 50 where ID = 1");
    // On 20 March the discount period is over, so the proposal at the end has to be 100,00. On the
    // fixture's day it would be 98,00.
    setzeZahlungsUhr([] { return QDateTime(QDate(2016, 3, 20), QTime(10, 0)); }); // after the Skonto period
    oeffnen(50);
    ASSERT_NE(frame, nullptr);
    QLabel *datum = nullptr;
    for (QLabel *l : frame->findChildren<QLabel *>())
        if (l->text() == "Datum:")
            datum = l;
    ASSERT_NE(datum, nullptr);
    EXPECT_TRUE(datum->isHidden()) << "the invoice editor's page names no date";
    frame->Grid->selectRow(0);
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->ActionGruppeLoeschen->trigger();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
    // The header survives because the payment was entered on its own and not from the document.
    // Its free amount grows from 50,00 by the released 100,00 to 150,00, and the state falls back
    // to 10, unassigned.
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 1"), 1);
    EXPECT_EQ(anzahl("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = 1"), 10);
    EXPECT_DOUBLE_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 1").toDouble(), 150.00);
    EXPECT_EQ(wert("select PAYMENT_TEXT from MOV_PAYMENTS where ID = 1").toString(), "Text") << "its own text stays";
    // Asked on the same page without opening it again, so the proposal shows that the page itself
    // has taken in the deletion.
    EXPECT_DOUBLE_EQ(vorschlag(frame->ButtonSchlusszahlung), 100.00);
}

TEST_F(ZahlungsSeite, DownPaymentProposesNothingAndAfterTheSkontoPeriodTheFullAmount)
{
    oeffnen(50);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            // Empty is not the same as 0,00 here: a down payment can be of any size, so the user
            // has to type it.
            EXPECT_TRUE(f->EditZahlungsbetrag->leer());
            f->ButtonAbbrechen->click();
        });
        frame->ButtonAnzahlung->click();
    }
    // One day after the discount period has ended. The page stays open meanwhile, which shows that
    // the proposal is worked out from the clock at the click and not when the page was built.
    setzeZahlungsUhr([] { return QDateTime(QDate(2016, 3, 12), QTime(10, 0)); });
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            EXPECT_DOUBLE_EQ(f->EditZahlungsbetrag->wert(), 100.00);
            f->ButtonAbbrechen->click();
        });
        frame->ButtonSchlusszahlung->click();
    }
    // Both dialogs were cancelled, so no status was reported and no payment written.
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 0);
}

// Open credit notes are what the firm owes, not credit on account: only booked credit lines count.
TEST_F(ZahlungsSeite, OpenCreditNotesOfTheCustomerAreNoCustomerCredit)
{
    vorgang(4, 60, 125.29, QStringLiteral("GU-1"));
    vorgang(4, 61, 143.32, QStringLiteral("GU-2"));
    oeffnen(50);
    EXPECT_EQ(frame->LabelGuthaben->text(), "0,00 €");
    EXPECT_TRUE(frame->ButtonGuthabenVerrechnen->isHidden());
    // A credit on account is a payment line of type 5 that belongs to no document. The update
    // below has no condition because this line is the only one in the table.
    const int g = zahlung(800, 30);
    position(g, 5, 30);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    // The page is opened again to read the credit booked in the meantime; the 30,00 are counted
    // and the two credit notes of 125,29 and 143,32 still are not.
    oeffnen(50);
    EXPECT_EQ(frame->LabelGuthaben->text(), "30,00 €");
    EXPECT_FALSE(frame->ButtonGuthabenVerrechnen->isHidden());
}

TEST_F(ZahlungsSeite, CustomerCreditIsOffsetOnceAndTheButtonHides)
{
    const int g = zahlung(800, 30);
    position(g, 5, 30);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    oeffnen(50);
    EXPECT_FALSE(frame->ButtonGuthabenVerrechnen->isHidden());
    EXPECT_TRUE(frame->LabelGuthaben->text().contains("30,00"));
    frame->ButtonGuthabenVerrechnen->click();
    // The 30,00 of credit cover part of the 100,00, so the status reported is 20, partly paid.
    EXPECT_EQ(ereignisse, QList<int>({20}));
    // The whole credit has been used up, so the button goes away and the same 30,00 cannot be
    // offset a second time.
    EXPECT_TRUE(frame->ButtonGuthabenVerrechnen->isHidden());
    EXPECT_TRUE(frame->LabelBezahlt->text().contains("30,00"));
    ASSERT_EQ(frame->Grid->rowCount(), 1);
    EXPECT_EQ(frame->Grid->item(0, 3)->text(), "Guthabenverrechnung");
    EXPECT_EQ(frame->LabelStatus->text(), "teilweise bezahlt");
}

TEST_F(ZahlungsSeite, RightsReadOnlyAndKindsWithoutAFrame)
{
    // Both rights are withdrawn before the page opens, since the masked amounts are read right
    // after that. The same page then serves the attempts to pay and to delete.
    verboten << "xZahlungen_Zuordnen" << "xRechnungen_BetraegeEinsehen";
    position(zahlung(1, 40), 6, 40, 50);
    oeffnen(50);
    EXPECT_EQ(frame->LabelBrutto->text(), "---");
    EXPECT_EQ(frame->Grid->item(0, 1)->text(), "---");
    // The two buttons are cast to their common base so that one list can hold both. The requests
    // are cleared in each round, otherwise the second check could pass on the first button's
    // message.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(frame->ButtonAnzahlung),
                               static_cast<QAbstractButton *>(frame->ButtonSchlusszahlung)}) {
        dialoge->clear();
        b->click();
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
    }
    frame->Grid->selectRow(0);
    dialoge->clear();
    frame->ActionGruppeLoeschen->trigger();
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);

    verboten.clear();
    // Opened with the write protection set and all rights given back, so what is disabled now
    // comes from the protection alone.
    oeffnen(50, 3, true);
    EXPECT_FALSE(frame->ButtonAnzahlung->isEnabled());
    EXPECT_FALSE(frame->ButtonSchlusszahlung->isEnabled());
    EXPECT_FALSE(frame->ActionGruppeLoeschen->isEnabled());
    // A refresh works out the enabled states anew; the protection has to survive it.
    ZahlungenZuVorgangFrameAktualisieren(modul, frame);
    EXPECT_FALSE(frame->ButtonAnzahlung->isEnabled());

    vorgang(4, 60, 80.00);
    // The credit note is given a discount amount so that the hidden discount label proves a rule
    // for credit notes and not merely a missing value.
    sql("update MOV_CREDITS set TRADE_DISCOUNT_AMOUNT_LC = 2 where ID = 60");
    oeffnen(60, 4);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ButtonGuthabenVerrechnen->isHidden());
    EXPECT_TRUE(frame->LabelSkonto->isHidden());
    EXPECT_TRUE(frame->LabelFaellig->isHidden()) << "a credit note falls due on no day";
    EXPECT_EQ(frame->LabelDatum->text(), "01.03.2016");
    EXPECT_FALSE(frame->LabelDatum->isHidden()) << "a credit note names its date";

    dialoge->clear();
    // A kind without a page ends quietly, with no frame and no message. An invoice ID that does
    // not exist also gives no frame but tells the user why.
    oeffnen(50, 5);
    EXPECT_EQ(frame, nullptr);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    oeffnen(4711, 3);
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(dialoge->last().text, "Es wurde keine Rechnung mit der ID 4711 gefunden.\n\nDer Vorgang wird abgebrochen.");

    // A negative gross amount leaves nothing to be paid in, so the click on the down payment is
    // answered with a message.
    vorgang(3, 51, -10.00);
    oeffnen(51);
    dialoge->clear();
    frame->ButtonAnzahlung->click();
    EXPECT_TRUE(dialoge->last().text.startsWith("Der Bruttobetrag des Vorgangs beträgt "));
}

// A currency that stands below one euro: a rate under 1 is a rate like any other and the payment
// is booked at it.
TEST_F(ZahlungsSeite, ARateBelowOneIsTakenForAPaymentInTheDocumentsCurrency)
{
    vorgang(3, 71, 119.00, QStringLiteral("RE-71"));
    // The rate counts foreign units for one euro: 119,00 € at 0,9 are 107,10 in the document's
    // currency.
    sql("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 0.9, TOTALGROSS_REDUCED_FC = 107.10 where ID = 71");
    oeffnen(71);
    ASSERT_NE(frame, nullptr);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            // An ASSERT inside a step leaves only this lambda and not the test, and it would leave
            // the dialog open as well.
            ASSERT_FALSE(f->ComboWaehrung->isHidden());
            f->EditZahlungsbetrag->setFocus();
            QTest::keyClicks(f->EditZahlungsbetrag, "50,00");
            QTest::keyClick(f->EditZahlungsbetrag, Qt::Key_Tab);
            f->EditWechselkurs->setFocus();
            // Selecting all first replaces the proposed rate, as plain typing would add to it.
            // Leaving the field with Tab finishes the input before the next field is used.
            QTest::keyClick(f->EditWechselkurs, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->EditWechselkurs, "0,85");
            QTest::keyClick(f->EditWechselkurs, Qt::Key_Tab);
            f->ComboHerkunft->setValue(int(K));
            f->ButtonSpeichern->click();
            // A refused save keeps the dialog visible. It is then cancelled, because the click
            // that opened it would otherwise never return.
            EXPECT_FALSE(f->isVisible()) << "the rate 0,85 refused";
            if (f->isVisible())
                f->ButtonAbbrechen->click();
        });
        frame->ButtonAnzahlung->click();
        // No step left over means that the dialog really opened; without this check the
        // expectations inside the step could be skipped unnoticed.
        EXPECT_EQ(schritte.pending(), 0);
    }
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from MOV_PAYMENTS").toDouble(), 0.85);
}

// A dollar invoice of 330,00 $ net at 1,1 (300,00 €, 353,10 $ gross): 200,00 € received when the
// dollar stands at 1,08 settle 216,00 $; the rest is open in dollars, the difference against the
// invoice's rate is booked, and a final payment at yet another rate leaves nothing open.
TEST_F(ZahlungsSeite, APaymentInEurosOnADollarInvoiceTakesItsOwnRateAndBooksTheDifference)
{
    vorgang(3, 70, 321.00, QStringLiteral("RE-70"));
    // The figures belong together: 353,10 $ divided by 1,1 are 321,00 €.
    sql("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.1, TOTALGROSS_REDUCED_FC = 353.10 where ID = 70");
    oeffnen(70);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->LabelBrutto->text(), "321,00 € / 353,10 $");
    EXPECT_EQ(frame->LabelOffen->text(), "321,00 € / 353,10 $");
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            ASSERT_FALSE(f->ComboWaehrung->isHidden());
            EXPECT_EQ(f->ComboWaehrung->currentText(), "$");
            EXPECT_EQ(f->EditWechselkurs->text(), "1,1");
            // Switched before any amount is typed, the amount stays empty, not "0,00".
            QTest::keyClick(f->ComboWaehrung, Qt::Key_Down);
            EXPECT_TRUE(f->EditZahlungsbetrag->text().isEmpty()) << f->EditZahlungsbetrag->text().toStdString();
            QTest::keyClick(f->ComboWaehrung, Qt::Key_Up);
            ASSERT_EQ(f->ComboWaehrung->currentText(), "$");
            EXPECT_TRUE(f->EditZahlungsbetrag->text().isEmpty()) << f->EditZahlungsbetrag->text().toStdString();
            f->EditZahlungsbetrag->setFocus();
            QTest::keyClicks(f->EditZahlungsbetrag, "200,00");
            QTest::keyClick(f->EditZahlungsbetrag, Qt::Key_Tab);
            EXPECT_EQ(f->EditZahlungsbetrag->text(), "200,00 $") << "in the currency chosen beside it";
            // Changing the currency keeps the typed number and changes its sign only: 200,00 $
            // become 200,00 €, with no conversion.
            QTest::keyClick(f->ComboWaehrung, Qt::Key_Down); // "€"
            EXPECT_EQ(f->ComboWaehrung->currentText(), "€");
            EXPECT_EQ(f->EditZahlungsbetrag->text(), "200,00 €");
            QTest::keyClick(f->ComboWaehrung, Qt::Key_Tab);
            QTest::keyClick(f->EditWechselkurs, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->EditWechselkurs, "1,08");
            QTest::keyClick(f->EditWechselkurs, Qt::Key_Tab);
            // 200,00 € at 1,08 are 216,00 $, and these at the invoice's 1,1 settle 196,36 € of it.
            // The 3,64 € between received and settled are the exchange difference.
            EXPECT_TRUE(f->LabelInfo->text().contains("196,36 € / 216,00 $")) << f->LabelInfo->text().toStdString();
            EXPECT_EQ(f->LabelKursdifferenz->text(), "Kursdifferenz gegenüber dem Kurs des Vorgangs (1,1): +3,64 €");
            EXPECT_DOUBLE_EQ(f->teile[TFO_ZahlungsZuordnungsOptionen01::tRegulaer].betrag->wert(), 196.36);
            f->ComboHerkunft->setValue(int(K));
            f->ButtonSpeichern->click();
        });
        frame->ButtonAnzahlung->click();
    }
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_LC from MOV_PAYMENTS").toDouble(), 200.00);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_FC from MOV_PAYMENTS").toDouble(), 216.00);
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from MOV_PAYMENTS").toDouble(), 1.08);
    // The payment keeps the invoice's currency although euros were received. State 30 says that it
    // is assigned completely, with the difference line taking the 3,64 € the invoice line does
    // not.
    EXPECT_EQ(anzahl("select CURRENCY from MOV_PAYMENTS"), 2);
    EXPECT_EQ(anzahl("select ASSIGNEMENT_STATE from MOV_PAYMENTS"), 30);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_PAYMENT_POSITIONS where INVOICEID = 70").toDouble(), 196.36);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 10 and INVOICEID = 0").toDouble(), 3.64);
    EXPECT_EQ(wert("select NOTES from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 10").toString(), "Kursdifferenz zu Rechnung RE-70");
    EXPECT_EQ(anzahl(QStringLiteral("select CONTACTID from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 10")), int(Kontakt));
    // The difference line has no invoice ID of its own. Its CLEARED_BALANCE_ID leads to the
    // invoice's payment line, and through that link it can be shown and deleted with it.
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS K join MOV_PAYMENT_POSITIONS L on L.ID = K.CLEARED_BALANCE_ID "
                     "where K.AMOUNT_TYPE = 10 and L.INVOICEID = 70"),
              1);
    // 321,00 less 196,36 leave 124,64 €, which at 1,1 are 137,10 $.
    EXPECT_EQ(frame->LabelOffen->text(), "124,64 € / 137,10 $");
    EXPECT_EQ(frame->LabelKursdifferenz->text(), "+3,64 €");
    EXPECT_EQ(frame->LabelStatus->text(), "teilweise bezahlt");
    EXPECT_EQ(frame->Grid->item(0, 1)->text(), "196,36 € / 216,00 $");

    // The final payment at 1,2: the open 137,10 $ settle the open euros exactly.
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            EXPECT_EQ(f->ComboHerkunft->value().toInt(), int(K)) << "the first payment's account";
            EXPECT_DOUBLE_EQ(f->EditZahlungsbetrag->wert(), 137.10);
            f->EditWechselkurs->setFocus();
            QTest::keyClick(f->EditWechselkurs, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->EditWechselkurs, "1,2");
            QTest::keyClick(f->EditWechselkurs, Qt::Key_Tab);
            // 137,10 $ at 1,2 are 114,25 €, and they settle 124,64 €: the difference is -10,39 €.
            EXPECT_TRUE(f->LabelKursdifferenz->text().endsWith("-10,39 €")) << f->LabelKursdifferenz->text().toStdString();
            f->ButtonSpeichern->click();
        });
        frame->ButtonSchlusszahlung->click();
    }
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_LC from MOV_PAYMENTS where EXCHANGERATE = 1.2").toDouble(), 114.25);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_FC from MOV_PAYMENTS where EXCHANGERATE = 1.2").toDouble(), 137.10);
    EXPECT_EQ(frame->LabelOffen->text(), "0,00 € / 0,00 $");
    EXPECT_EQ(frame->LabelStatus->text(), "vollständig bezahlt");
    // Both payments add up here: +3,64 and -10,39 make -6,75 €.
    EXPECT_EQ(frame->LabelKursdifferenz->text(), "-6,75 €");

    // Deleting the final payment's group takes its difference with it.
    frame->Grid->selectRow(1);
    // Two difference lines existed. After the deletion the one of the first payment is left, and
    // the label goes back to its +3,64 €.
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->ActionGruppeLoeschen->trigger();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 10"), 1);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 1);
    EXPECT_EQ(frame->LabelKursdifferenz->text(), "+3,64 €");
}

TEST(ZahlungInVorgangswaehrung, TheAmountInEitherCurrencyAndItsDifference)
{
    // One case: the amount, whether it is given in the foreign currency, the payment's and the
    // document's rate and the open euros, followed by the four results expected.
    struct Fall
    {
        double betrag;
        bool fremd;
        double kurs, vorgangsKurs, offen;
        double eigen, fc, zuzuordnen, differenz;
    } faelle[] = {
        {200.00, false, 1.08, 1.1, 321.00, 200.00, 216.00, 196.36, 3.64},
        {216.00, true, 1.08, 1.1, 321.00, 200.00, 216.00, 196.36, 3.64},
        {137.10, true, 1.2, 1.1, 124.64, 114.25, 137.10, 124.64, -10.39}, // the whole open rest
        {100.00, true, 1.1, 1.1, 321.00, 90.91, 100.00, 90.91, 0.00},
        {100.00, false, 0.9, 1.0, 321.00, 100.00, 90.00, 90.00, 10.00},     // rates of 1 and below are rates
        {90.00, true, 1.0, 0.9, 321.00, 90.00, 90.00, 100.00, -10.00},
        {50.00, true, 0, 1.1, 321.00, 0, 0, 0, 0},                           // no rate: nothing
        {50.00, true, 1.1, 0, 321.00, 0, 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        // The foreign amount is divided by the document's rate to get the euros settled: 100,00 at
        // 1,1 are 90,91. The results are compared as exact doubles, so the function has to round
        // them to cents.
        const TZahlungInVorgangswaehrung r = ZahlungInVorgangswaehrung(f.betrag, f.fremd, f.kurs, f.vorgangsKurs, f.offen);
        EXPECT_DOUBLE_EQ(r.Eigenwaehrung, f.eigen) << f.betrag;
        EXPECT_DOUBLE_EQ(r.Fremdwaehrung, f.fc) << f.betrag;
        EXPECT_DOUBLE_EQ(r.Zuzuordnen, f.zuzuordnen) << f.betrag;
        EXPECT_DOUBLE_EQ(r.Kursdifferenz, f.differenz) << f.betrag;
    }
    // 124,64 times 1,1 is 137,104 and is rounded to 137,10. A rate of 0 leaves the amount as it
    // is.
    EXPECT_DOUBLE_EQ(BetragInVorgangswaehrung(124.64, 1.1), 137.10);
    EXPECT_DOUBLE_EQ(BetragInVorgangswaehrung(124.64, 0), 124.64);
}

// A firm with one account of its own is not asked where the money came in, and the account of a
// line stands on one line of the grid.
TEST_F(ZahlungsSeite, TheOnlyAccountIsTheOriginAndTheGridKeepsItsNameOnOneLine)
{
    // One account is left after this. The list of accounts held in memory was read earlier, so it
    // is read again once both changes are in the database.
    sql("delete from BAS_BANKINGACCOUNTS where ID = 11");
    sql("update BAS_BANKINGACCOUNTS set LABEL = 'Bankkonto Nr. / 1' where ID = 10");
    Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(trans.get());
    oeffnen(50);
    ASSERT_NE(frame, nullptr);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            // The origin is already filled in, and the step saves without touching it.
            EXPECT_EQ(f->ComboHerkunft->value().toInt(), int(K));
            f->EditZahlungsbetrag->setFocus();
            QTest::keyClicks(f->EditZahlungsbetrag, "40");
            QTest::keyClick(f->EditZahlungsbetrag, Qt::Key_Tab);
            f->ButtonSpeichern->click();
        });
        frame->ButtonAnzahlung->click();
    }
    ASSERT_EQ(frame->Grid->rowCount(), 1);
    EXPECT_EQ(frame->Grid->item(0, 3)->text(), "Bankkonto Nr. / 1");
    EXPECT_FALSE(frame->Grid->wordWrap());
    // The label holds blanks at which a cell could wrap. Wrapping is off, so the column has to be
    // at least as wide as the text.
    EXPECT_GE(frame->Grid->columnWidth(3), frame->Grid->fontMetrics().horizontalAdvance("Bankkonto Nr. / 1"));
    EXPECT_EQ(anzahl("select BANKING_ACCOUNTID from MOV_PAYMENTS"), int(K));
}

// The credit note's page lists its date after the open amount; the window heads its figures with it.
TEST_F(ZahlungsSeite, TheCreditNotesDateStandsAfterItsOpenAmountAndHeadsTheWindow)
{
    vorgang(4, 60, 80.00);
    oeffnen(60, 4);
    ASSERT_NE(frame, nullptr);
    // The expected list leaves out the due date and the discount, which a credit note does not
    // show.
    EXPECT_EQ(statusZeilen(), QStringList({"Bruttobetrag:", "bereits bezahlt:", "offener Betrag:", "Datum:", "Zahlungsstatus:",
                                           "Zahlungsart:"}));
    EXPECT_EQ(zeileVon(frame->LabelDatum), zeileVon(frame->LabelOffen) + 1);
    ZahlungenZuVorgangFrameAktualisieren(modul, frame);
    EXPECT_EQ(zeileVon(frame->LabelDatum), zeileVon(frame->LabelOffen) + 1) << "a refresh keeps the row where it is";
    frame->FensterModusSetzen();
    EXPECT_EQ(statusZeilen().first(), "Datum:");
    // The introduction has no caption in statusZeilen(), so its place above the date is checked by
    // the row numbers.
    EXPECT_EQ(zeileVon(frame->LabelDatum), zeileVon(frame->LabelEinleitung) + 1) << "the introduction stays on top";

    // An invoice opened in the editor hides the date. Switching to window mode shows it, and above
    // the amounts, as with the credit note.
    oeffnen(50);
    EXPECT_FALSE(statusZeilen().contains("Datum:")) << "the invoice editor shows the date itself";
    frame->FensterModusSetzen();
    EXPECT_EQ(statusZeilen().mid(0, 4), QStringList({"Datum:", "Bruttobetrag:", "bereits bezahlt:", "offener Betrag:"}));
}
