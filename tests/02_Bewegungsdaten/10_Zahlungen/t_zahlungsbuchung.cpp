/*
 * Drives payments of invoices and credit notes from the prefilled record through the assignment
 * dialog to the stored rows, and checks both what the dialog shows and what the tables hold. The
 * usual path is prefill the payment, set its date, prefill the options, operate the modal dialog
 * from a queued step, then hand payment and options to the saving routine and read the lines back.
 * Other tests skip the dialog and fill the options by hand, or call the whole-payment,
 * credit-offset and single-line routines directly. The tests share the two documents, the
 * transaction and the queue of message answers that the fixture provides, so a loop over cases has
 * to restore the invoice itself.
 */
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/uFO_HerkunftZahlungsEingangAnzeigen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "platform/ui/BalloonHint.h"
#include "03_Kleinstammdaten/LookupLists.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ferolt::payments;

namespace {

using Form = TFO_ZahlungsZuordnungsOptionen01;

} // namespace

// Adds one invoice and one credit note to what ZahlungsTest provides, together with short readers
// for the stored result. Everything here works on the same transaction, so a test sees what the
// payment routines have just written without a commit.
class ZahlungsBuchung : public ZahlungsTest
{
protected:
    // The IDs of the invoice and the credit note. Several SQL texts and expected lines spell them
    // out as 50 and 60, so a new value here has to be carried into those strings.
    enum : int { R = 50, G = 60 };

    void SetUp() override
    {
        ZahlungsTest::SetUp();
        // 100.00 gross, 2 % Skonto 2.00 within 10 days of 01.03.2016.
        vorgang(3, R, 100.00, QStringLiteral("RE-50"));
        // The discount columns must agree with each other and with the gross total: 100 - 2 = 98.
        // The dialog is expected to propose 98.00 within the period and to book the missing 2.00
        // as a line of its own.
        sql("update MOV_INVOICES set TOTALGROSS_TRADE_REDUCED_LC = 98, TRADE_DISCOUNT_PERCENTAGE = 2, TRADE_DISCOUNT_DAYS = 10, "
            "TRADE_DISCOUNT_AMOUNT_LC = 2 where ID = 50");
        vorgang(4, G, 80.00, QStringLiteral("GU-60"));
    }

    // Turns the stored lines of a payment into texts of kind, amount, invoice and credit note, for
    // example "7:98.00:50:0". Ordering by ID makes the order of writing part of each comparison,
    // and a payment without lines gives an empty list.
    QStringList zeilen(int zahlungsID)
    {
        QStringList l;
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID from MOV_PAYMENT_POSITIONS where PAYMENTID = %1 order by ID")
                       .arg(zahlungsID);
        q.open();
        for (; !q.eof(); q.next())
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(q.fieldByIndex(0).asInteger())
                     .arg(q.fieldByIndex(1).asDouble(), 0, 'f', 2)
                     .arg(q.fieldByIndex(2).asInteger())
                     .arg(q.fieldByIndex(3).asInteger());
        return l;
    }
    // An art of 3 reads the invoice table, and any other value reads the credit notes. The
    // expectations use 20 for a partly paid document and 30 for a settled one.
    int zustand(int art, int id)
    {
        return wert(QStringLiteral("select PAYMENT_STATE from %1 where ID = %2").arg(art == 3 ? "MOV_INVOICES" : "MOV_CREDITS").arg(id)).toInt();
    }
    // Counts the whole table without a filter, so the expected number has to include the rows the
    // test inserted itself.
    int anzahl(const QString &tabelle) { return wert(QStringLiteral("select count(*) from ") + tabelle).toInt(); }

    // A new payment of the document on account K dated as given, through the dialog.
    std::uint8_t dialog(int art, int id, const QDate &datum, bool vollstaendig, const std::function<void(Form &)> &schritt,
                        TZahlung &z, TZahlungsZuordnungsOptionen &o)
    {
        if (art == 3)
            ZahlungZuRechnungVorbelegen(trans.get(), id, z);
        else
            ZahlungZuGutschriftVorbelegen(trans.get(), id, z);
        // Set after the prefill, which would otherwise decide the ID. The value also serves as a
        // marker: after a cancelled dialog it must still be there.
        z.ID = -1000;
        z.Datum = QDateTime(datum, QTime(12, 0));
        z.BankKontoID = K;
        z.AngelegtAusVorgangHeraus = true;
        // The payment date has to be set before this call, because the options derive from it
        // whether the cash discount period still applies and which amount is proposed.
        ZahlungsZuordnungsOptionenVorbelegen(trans.get(), o, id, art, false, z.Datum);
        // The call that shows the dialog returns only once the dialog is closed, so the step has
        // to be queued first. It runs while the form is open and must end by saving or cancelling.
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) { schritt(*static_cast<Form *>(d)); });
        // The result is 0 when the split was saved and 255 when the dialog was cancelled. A
        // document that offers no payment gives 254.
        return ZahlungsZuordnungsOptionenAnzeigen(o, z, vollstaendig);
    }
    // Sets the amount in code and then calls the confirmation that otherwise follows when the user
    // leaves the field; that is what recomputes the split. It is static so that step lambdas
    // without a capture can call it.
    static void betrag(Form &f, double wert)
    {
        f.EditZahlungsbetrag->setWert(wert);
        f.ZahlungsbetragBestaetigt();
    }
};

// Each case goes through the dialog, the saving routine and the tables. The order of the expected
// lines matters: the payment itself (7) comes first, before the discount (1) or the credit (5).
TEST_F(ZahlungsBuchung, DialogSplitsAndTheBookingWritesLinesInKindOrder)
{
    struct Fall
    {
        const char *name;
        QDate datum;
        bool vollstaendig;
        std::function<void(Form &)> schritt;
        QStringList zeilen;
        // The last two numbers are different states: zuordnung tells how far the payment is
        // assigned, rechnung how far the invoice is paid. Case C has 30 and 20, because all of the
        // 60.00 is assigned while 40.00 of the invoice stays open.
        int zuordnung;
        int rechnung;
    };
    auto speichern = [](Form &f) { f.ButtonSpeichern->click(); };
    // The dates sit on both sides of the discount limit. 1 March plus 10 days is 11 March, so case
    // A pays on the last valid day with 98.00 + 2.00, and case B, one day later, needs the full
    // 100.00.
    const QList<Fall> faelle = {
        {"A within Skonto", QDate(2016, 3, 11), true, speichern, {"7:98.00:50:0", "1:2.00:50:0"}, 30, 30},
        {"B after Skonto", QDate(2016, 3, 12), true,
         [](Form &f) {
             // After the period the discount row still explains itself, with a red note, but it is
             // not ticked. The full 100.00 therefore lands on a single line.
             EXPECT_TRUE(f.teile[Form::tSkonto].notiz->text().contains("nicht mehr innerhalb"));
             EXPECT_TRUE(f.teile[Form::tSkonto].notiz->styleSheet().contains("red"));
             EXPECT_FALSE(f.teile[Form::tSkonto].haken->isChecked());
             f.ButtonSpeichern->click();
         },
         {"7:100.00:50:0"}, 30, 30},
        {"C down payment", QDate(2016, 3, 20), false,
         [](Form &f) {
             EXPECT_FALSE(f.teile[Form::tRegulaer].betrag->isEnabled()); // no amount yet
             // 60 is below the open 100, so there is no surplus that could become a credit and
             // that row stays hidden. The line is written with kind 6, a part payment, where a
             // settling payment gets 7.
             betrag(f, 60);
             EXPECT_TRUE(f.teile[Form::tGuthaben].zeile->isHidden());
             EXPECT_EQ(f.NeuerStatus(), 20);
             f.ButtonSpeichern->click();
         },
         {"6:60.00:50:0"}, 30, 20},
        {"D overpayment as credit", QDate(2016, 3, 20), false,
         [](Form &f) {
             // Of 130, only the open 100 goes to the invoice and 30 remain. Ticking the credit
             // takes over exactly this remainder, and its line names neither the invoice nor a
             // credit note, hence "5:30.00:0:0".
             betrag(f, 130);
             EXPECT_DOUBLE_EQ(f.teile[Form::tRegulaer].betrag->wert(), 100);
             EXPECT_DOUBLE_EQ(f.VerbleibenderBetrag(), 30);
             f.teile[Form::tGuthaben].haken->setChecked(true);
             EXPECT_DOUBLE_EQ(f.teile[Form::tGuthaben].betrag->wert(), 30);
             EXPECT_DOUBLE_EQ(f.VerbleibenderBetrag(), 0);
             f.ButtonSpeichern->click();
         },
         {"7:100.00:50:0", "5:30.00:0:0"}, 30, 30},
    };
    for (const Fall &fall : faelle) {
        // Each case must find the invoice unpaid. A payment or a state left over from the case
        // before would change the open amount and with it the dialog's proposal.
        sql("delete from MOV_PAYMENTS");
        sql("update MOV_INVOICES set PAYMENT_STATE = 10 where ID = 50");
        TZahlung z;
        TZahlungsZuordnungsOptionen o;
        // An ASSERT ends the whole loop, while the EXPECT checks below let the remaining cases
        // run. It is used here because saving makes no sense after a dialog that was not
        // confirmed.
        ASSERT_EQ(dialog(3, R, fall.datum, fall.vollstaendig, fall.schritt, z, o), 0) << fall.name;
        const int id = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true);
        ASSERT_GT(id, 0) << fall.name;
        EXPECT_EQ(zeilen(id), fall.zeilen) << fall.name;
        EXPECT_EQ(wert(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), fall.zuordnung)
            << fall.name;
        // The assignment state is checked twice, once as the stored column and once as the routine
        // reports it for the same payment, so the two cannot drift apart unnoticed. The remaining
        // amount it hands back is not checked.
        double rest = -1;
        EXPECT_EQ(ErmittleZuordnungsStatusZahlung(trans.get(), id, rest), fall.zuordnung) << fall.name;
        EXPECT_EQ(zustand(3, R), fall.rechnung) << fall.name;
        EXPECT_EQ(wert(QStringLiteral("select DELETE_FROM_INSTANCE from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), -1);
        EXPECT_EQ(wert(QStringLiteral("select PAYMENT_TYPE from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), 1);
        EXPECT_EQ(wert(QStringLiteral("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), int(K));
    }
}

// The amount the user types decides the cash discount: only the discounted total within the
// period earns it, and the dialog's own proposal never leaves part of the payment unassigned.
TEST_F(ZahlungsBuchung, SkontoOnlyForTheDiscountedTotalWithinThePeriod)
{
    struct Fall
    {
        const char *name;
        QDate datum;
        double betrag;
        // States whether the discount box is expected to be usable. The same value is compared
        // with its tick, since a discount that is available is also proposed.
        bool skontoFrei;
        QStringList zeilen;
        int rechnung;
        // Defaults to the 2.00 of the fixture, so only the last two cases name a discount. The
        // reduced total is always computed from it as 100 - skonto.
        double skonto = 2;
    };
    // The same 98 has two outcomes. On 11 March it settles the invoice together with the 2.00
    // discount; on 12 March it is a part payment of kind 6 that leaves 2.00 open and the invoice
    // at 20. Paying 50 within the period earns no discount either.
    const QList<Fall> faelle = {
        {"full amount within the period", QDate(2016, 3, 5), 100, false, {"7:100.00:50:0"}, 30},
        {"discounted total within the period", QDate(2016, 3, 11), 98, true, {"7:98.00:50:0", "1:2.00:50:0"}, 30},
        {"part payment within the period", QDate(2016, 3, 5), 50, false, {"6:50.00:50:0"}, 20},
        {"discounted total after the period", QDate(2016, 3, 12), 98, false, {"6:98.00:50:0"}, 20},
        // A discount below one euro counts as well; an invoice without one offers none.
        {"small discount", QDate(2016, 3, 5), 99.5, true, {"7:99.50:50:0", "1:0.50:50:0"}, 30, 0.5},
        {"no discount", QDate(2016, 3, 5), 100, false, {"7:100.00:50:0"}, 30, 0},
    };
    for (const Fall &fall : faelle) {
        sql("delete from MOV_PAYMENTS");
        // QString::arg writes a double with a decimal point whatever the locale, so 0.5 and 99.5
        // go into the statement as valid SQL numbers.
        sql(QStringLiteral("update MOV_INVOICES set PAYMENT_STATE = 10, TRADE_DISCOUNT_AMOUNT_LC = %1, "
                           "TOTALGROSS_TRADE_REDUCED_LC = %2 where ID = 50")
                .arg(fall.skonto)
                .arg(100 - fall.skonto));
        TZahlung z;
        TZahlungsZuordnungsOptionen o;
        // Drops the messages of earlier cases, so that the later check for an empty list speaks of
        // this case alone.
        dialoge->clear();
        const std::uint8_t r = dialog(3, R, fall.datum, false,
                                      [&](Form &f) {
                                          // Before an amount is typed no amount to split is named.
                                          EXPECT_FALSE(f.LabelInfo->text().contains("98,00")) << fall.name;
                                          EXPECT_FALSE(f.LabelInfo->text().contains("Noch nicht zugeordneter")) << fall.name;
                                          // Types the amount as a user would, with a decimal
                                          // comma: 99.5 becomes "99,5". Leaving the field with Tab
                                          // confirms it, so this case covers the real signal path
                                          // that the betrag helper shortcuts.
                                          QTest::keyClicks(f.EditZahlungsbetrag, QString::number(fall.betrag).replace('.', ','));
                                          QTest::keyClick(f.EditZahlungsbetrag, Qt::Key_Tab);
                                          const Form::Teil &s = f.teile[Form::tSkonto];
                                          EXPECT_EQ(s.haken->isEnabled(), fall.skontoFrei) << fall.name;
                                          EXPECT_EQ(s.haken->isChecked(), fall.skontoFrei) << fall.name;
                                          // Whatever amount was typed, the proposal alone has to
                                          // assign all of it. Nothing is ticked by hand before
                                          // saving.
                                          EXPECT_DOUBLE_EQ(f.VerbleibenderBetrag(), 0) << fall.name;
                                          f.ButtonSpeichern->click();
                                      },
                                      z, o);
        ASSERT_EQ(r, 0) << fall.name;
        // The text after the check is evaluated only when the check fails. In that case there is
        // at least one request, so asking for the last one is valid.
        EXPECT_TRUE(dialoge->requests().isEmpty()) << fall.name << ": " << dialoge->last().text.toStdString();
        EXPECT_EQ(o.NeuerNichtZugeordneterBetragDerZahlung, 0) << fall.name;
        const int id = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true);
        ASSERT_GT(id, 0) << fall.name;
        EXPECT_EQ(zeilen(id), fall.zeilen) << fall.name;
        EXPECT_EQ(wert(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), 30) << fall.name;
        EXPECT_EQ(zustand(3, R), fall.rechnung) << fall.name;
    }
}

// A payment of 90 with a bank fee of 5 explains only 95 of the open 100. Saving has to stop with a
// message, and after cancelling neither the records nor the tables may have changed.
TEST_F(ZahlungsBuchung, MismatchOfReductionsIsRefusedAndNothingIsWritten)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    const std::uint8_t r = dialog(3, R, QDate(2016, 3, 20), false,
                                  [this](Form &f) {
                                      betrag(f, 90);
                                      f.teile[Form::tBankgebuehr].haken->setChecked(true);
                                      f.teile[Form::tBankgebuehr].betrag->setWert(5);
                                      // Setting the value in code does not count as finished
                                      // editing, so the signal is emitted by hand to make the form
                                      // take the fee into the split.
                                      emit f.teile[Form::tBankgebuehr].betrag->editingFinished();
                                      EXPECT_EQ(f.NeuerStatus(), 20);
                                      // Cleared right before saving, so the message read below can
                                      // only be the one this click caused.
                                      dialoge->clear();
                                      f.ButtonSpeichern->click();
                                      EXPECT_TRUE(f.isVisible());
                                      ASSERT_FALSE(dialoge->requests().isEmpty());
                                      const QString text = dialoge->last().text;
                                      // The message has to name all three numbers: the sum 95,00,
                                      // the open amount 100,00 and the gap of 5,00.
                                      EXPECT_TRUE(text.startsWith("Die Summe der Minderbeträge")) << text.toStdString();
                                      EXPECT_TRUE(text.contains("95,00") && text.contains("100,00") && text.contains("um ") && text.contains(" 5,00"))
                                          << text.toStdString();
                                      // The refused save leaves the form open, so it has to be
                                      // cancelled here for the modal call to return.
                                      f.ButtonAbbrechen->click();
                                  },
                                  z, o);
    EXPECT_EQ(r, 255);
    // The dialog hands its values back only on saving. The marker ID and the unticked fee show
    // that the 90 and the 5 entered above did not reach the caller's records.
    EXPECT_EQ(z.ID, -1000); // both records as they were
    EXPECT_FALSE(o.Bankgebuehr_Eintragen);
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 0);
}

// A bank fee below one euro on a payment of the whole open amount: the final payment gives way by
// the fee and the split saves, the invoice settled; a ticked fee of 0 is refused.
TEST_F(ZahlungsBuchung, ABankFeeOfCentsReducesTheFinalPaymentAndSaves)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    const std::uint8_t r = dialog(3, R, QDate(2016, 3, 20), false,
                                  [](Form &f) {
                                      betrag(f, 100);
                                      QCheckBox *haken = f.teile[Form::tBankgebuehr].haken;
                                      // A real mouse click is used because setChecked would not
                                      // emit clicked. The point lies near the left edge, since a
                                      // QCheckBox reacts only on its box and label and the middle
                                      // of a wide one may miss both.
                                      QTest::mouseClick(haken, Qt::LeftButton, {}, QPoint(4, haken->height() / 2));
                                      ASSERT_TRUE(haken->isChecked());
                                      BetragsEdit *fee = f.teile[Form::tBankgebuehr].betrag;
                                      // A ticked fee of nothing is no fee: refused at the field.
                                      QTest::keyClicks(fee, QStringLiteral("0"));
                                      emit fee->editingFinished();
                                      f.ButtonSpeichern->click();
                                      EXPECT_TRUE(f.isVisible()) << "a ticked fee of 0";
                                      // Selects the refused 0 so that the new digits replace it
                                      // instead of being added to it.
                                      fee->selectAll();
                                      QTest::keyClicks(fee, QStringLiteral("0,50"));
                                      emit fee->editingFinished();
                                      // The fee is taken out of the payment: 100.00 - 0.50 =
                                      // 99.50. Both parts together still cover the open 100.00,
                                      // which is why the new state is 30.
                                      EXPECT_DOUBLE_EQ(f.teile[Form::tRegulaer].betrag->wert(), 99.50);
                                      EXPECT_EQ(f.NeuerStatus(), 30);
                                      f.ButtonSpeichern->click();
                                      EXPECT_FALSE(f.isVisible());
                                  },
                                  z, o);
    EXPECT_EQ(r, 0);
    // Both parts must arrive in the options with their own amounts, because the saving routine
    // builds its lines from these fields and not from the form.
    EXPECT_TRUE(o.Schlusszahlung_Eintragen);
    EXPECT_DOUBLE_EQ(o.Schlusszahlung_Betrag, 99.50);
    EXPECT_TRUE(o.Bankgebuehr_Eintragen);
    EXPECT_DOUBLE_EQ(o.Bankgebuehr_Betrag, 0.50);
    EXPECT_EQ(o.NeuerZahlungsStatusDesVorgangs, 30);
}

// The cash discount unticked and ticked again by the person: it comes back with the document's
// discount and the split settles the invoice again; a fee typed twice is taken at its last value.
TEST_F(ZahlungsBuchung, TheCashDiscountTickedAgainAndAFeeTypedAgainRecomputeTheSplit)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    // Within the period the proposal is 98.00 plus 2.00. Without the discount only 98.00 of 100.00
    // is covered and the state falls to 20; ticking it again must fetch the 2.00 anew and return
    // to 30.
    dialog(3, R, QDate(2016, 3, 5), true,
           [](Form &f) {
               QCheckBox *skonto = f.teile[Form::tSkonto].haken;
               ASSERT_TRUE(skonto->isChecked());
               EXPECT_DOUBLE_EQ(f.teile[Form::tSkonto].betrag->wert(), 2.00);
               EXPECT_EQ(f.NeuerStatus(), 30);
               QTest::mouseClick(skonto, Qt::LeftButton, {}, QPoint(4, skonto->height() / 2));
               ASSERT_FALSE(skonto->isChecked());
               EXPECT_EQ(f.NeuerStatus(), 20);
               QTest::mouseClick(skonto, Qt::LeftButton, {}, QPoint(4, skonto->height() / 2));
               ASSERT_TRUE(skonto->isChecked());
               EXPECT_DOUBLE_EQ(f.teile[Form::tSkonto].betrag->wert(), 2.00);
               EXPECT_EQ(f.NeuerStatus(), 30);
               f.ButtonAbbrechen->click();
           },
           z, o);
    // The helper prefills both records again, so the second dialog starts afresh although it
    // reuses the same variables.
    dialog(3, R, QDate(2016, 3, 20), false,
           [](Form &f) {
               betrag(f, 100);
               QCheckBox *haken = f.teile[Form::tBankgebuehr].haken;
               QTest::mouseClick(haken, Qt::LeftButton, {}, QPoint(4, haken->height() / 2));
               BetragsEdit *fee = f.teile[Form::tBankgebuehr].betrag;
               QTest::keyClicks(fee, QStringLiteral("5"));
               emit fee->editingFinished();
               EXPECT_DOUBLE_EQ(f.teile[Form::tRegulaer].betrag->wert(), 95.00);
               fee->selectAll();
               QTest::keyClicks(fee, QStringLiteral("3"));
               emit fee->editingFinished();
               // The final payment is computed from the amount paid each time, 100 - 3 = 97. Had
               // the new fee been taken off the previous result, it would be 95 - 3 = 92.
               EXPECT_DOUBLE_EQ(f.teile[Form::tRegulaer].betrag->wert(), 97.00);
               f.ButtonAbbrechen->click();
           },
           z, o);
}

// The origin asked for and left at "(Konto auswählen)": saving is refused at the origin; the
// account chosen by keys, it saves with that account.
TEST_F(ZahlungsBuchung, AnOriginLeftUnchosenIsRefusedAndAChosenOneIsTaken)
{
    TZahlung z;
    // The dialog helper is not used here, because it sets an account on the payment and switches
    // the question for the origin off. This test needs the account to be still open.
    ZahlungZuRechnungVorbelegen(trans.get(), R, z);
    z.ID = -1000;
    z.Datum = QDateTime(QDate(2016, 3, 20), QTime(12, 0));
    TZahlungsZuordnungsOptionen o;
    ZahlungsZuordnungsOptionenVorbelegen(trans.get(), o, R, 3, true, z.Datum);
    testsupport::ModalSteps schritte;
    schritte.add([](QDialog *d) {
        auto &f = *static_cast<Form *>(d);
        betrag(f, 100);
        ASSERT_TRUE(f.ComboHerkunft->isEnabled());
        // A value of 0 stands for the entry that asks for a choice. Saving with it must leave the
        // form open.
        EXPECT_EQ(f.ComboHerkunft->value().toInt(), 0);
        f.ButtonSpeichern->click();
        EXPECT_TRUE(f.isVisible()) << "no account chosen";
        f.ComboHerkunft->setFocus();
        // Steps down through the list until the wanted account is reached. The number of entries
        // limits the loop, so an account missing from the list ends in the failed check below and
        // not in an endless loop.
        for (int i = 0; i < f.ComboHerkunft->count() && f.ComboHerkunft->value().toInt() != int(C); ++i)
            QTest::keyClick(f.ComboHerkunft, Qt::Key_Down);
        ASSERT_EQ(f.ComboHerkunft->value().toInt(), int(C));
        f.ButtonSpeichern->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ZahlungsZuordnungsOptionenAnzeigen(o, z, false), 0);
    // Shows that the queued step really ran. Without this the checks inside it could be skipped
    // unnoticed.
    EXPECT_EQ(schritte.pending(), 0);
    // The chosen account has to reach both the options and the payment record.
    EXPECT_EQ(o.ZahlungsHerkunft_KontenID, int(C));
    EXPECT_EQ(z.BankKontoID, int(C));
}

// A credit note has no discount, commission, credit or surcharge to split off, so only two rows
// may be visible. Its line carries the ID in the last place, "7:80.00:0:60", and the payment gets
// type 2, where an invoice payment gets 1.
TEST_F(ZahlungsBuchung, CreditNoteOffersFinalPaymentAndBankFeeOnly)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    ASSERT_EQ(dialog(4, G, QDate(2016, 3, 20), true,
                     [](Form &f) {
                         // Walks through all parts and compares each row with the rule, so a part
                         // added to the form later must be hidden for credit notes too or be
                         // entered here. The index in the message names the part that failed.
                         for (int i = 0; i < Form::AnzahlTeile; ++i)
                             EXPECT_EQ(f.teile[i].zeile->isHidden(), i != Form::tRegulaer && i != Form::tBankgebuehr) << i;
                         f.ButtonSpeichern->click();
                     },
                     z, o),
              0);
    const int id = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true);
    EXPECT_EQ(zeilen(id), QStringList({"7:80.00:0:60"}));
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_TYPE from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select CATEGORY from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(zustand(4, G), 30);
}

TEST_F(ZahlungsBuchung, NegativeAmountEmptiesTheFieldWithItsHint)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    EXPECT_EQ(dialog(3, R, QDate(2016, 3, 20), false,
                     [](Form &f) {
                         // A valid amount comes first so that the parts are enabled. Only then
                         // does the check after -10 show that they are disabled again.
                         betrag(f, 50);
                         EXPECT_TRUE(f.teile[Form::tRegulaer].betrag->isEnabled());
                         f.EditZahlungsbetrag->setText("-10");
                         f.ZahlungsbetragBestaetigt();
                         EXPECT_TRUE(f.EditZahlungsbetrag->text().isEmpty());
                         EXPECT_TRUE(f.Balloon->isShowing());
                         EXPECT_TRUE(f.Balloon->text().startsWith("Geben Sie hier den Betrag der Zahlung ein."));
                         EXPECT_FALSE(f.teile[Form::tRegulaer].betrag->isEnabled());
                         f.ButtonAbbrechen->click();
                     },
                     z, o),
              255);
}

TEST_F(ZahlungsBuchung, ClosingWithChangesAsksAndUnlistedInvoicesAreRefused)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    EXPECT_EQ(dialog(3, R, QDate(2016, 3, 20), false,
                     [this](Form &f) {
                         f.EditBelegnummer->setText("X");
                         // QLineEdit emits textEdited only for input by the user, not for setText.
                         // The signal is sent by hand so that the form registers a change and asks
                         // before closing.
                         emit f.EditBelegnummer->textEdited("X");
                         // The answer has to be queued before reject, because the question is
                         // raised and answered within that call. Cancel keeps the form open, and
                         // No discards the change and closes it.
                         dialoge->queue(ferolt::ui::ButtonCancel);
                         f.reject();
                         EXPECT_TRUE(f.isVisible()); // "Abbrechen" of the question stays
                         dialoge->queue(ferolt::ui::ButtonNo);
                         f.reject();
                     },
                     z, o),
              255);
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 0);

    // A settled invoice offers no regular payment. The dialog call then reports 254 with a message
    // and does not open the form, so no modal step is queued for it.
    sql("update MOV_INVOICES set PAYMENT_STATE = 30 where ID = 50");
    ZahlungsZuordnungsOptionenVorbelegen(trans.get(), o, R, 3, false, QDateTime());
    EXPECT_FALSE(o.RegulaereZahlung_OptionVerfuegbar);
    dialoge->clear();
    EXPECT_EQ(ZahlungsZuordnungsOptionenAnzeigen(o, z, true), 254);
    EXPECT_EQ(dialoge->last().text, "Wegen des unbekannten Betrags kann keine Zahlung erfasst werden!");
}

TEST_F(ZahlungsBuchung, SavingWithoutPartsWithoutAccountAndInForeignCurrency)
{
    TZahlung z;
    ZahlungZuRechnungVorbelegen(trans.get(), R, z);
    TZahlungsZuordnungsOptionen o;
    // The options are filled by hand here, with nothing ticked and the whole 100 left unassigned.
    // Saving them still writes the payment head, only without lines.
    o.Initialisieren();
    o.NichtZugeordneterBetragDerZahlung = 100;
    o.NeuerZahlungsZuordnungsStatus = 10;
    o.NeuerNichtZugeordneterBetragDerZahlung = 100;
    z.BankKontoID = K;
    const int kopf = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, false, true);
    ASSERT_GT(kopf, 0);
    EXPECT_TRUE(zeilen(kopf).isEmpty());
    // No header wanted and no payment: nothing at all.
    TZahlung ohne = z;
    // With an ID of 0 there is no payment that lines could be attached to, and the call below does
    // not ask for a new one. Even the ticked final payment of 10 must then write no line.
    ohne.ID = 0;
    o.Schlusszahlung_Eintragen = true;
    o.Schlusszahlung_Betrag = 10;
    EXPECT_EQ(ZahlungNachZuordnungsOptionenSpeichern(trans.get(), ohne, o, false, true, false, true), 0);
    EXPECT_EQ(anzahl("MOV_PAYMENT_POSITIONS"), 0);

    // Neither the record nor the options name an account now, so the routine has to ask.
    // Cancelling that picker gives -1, and the one payment counted afterwards is the head written
    // above.
    z.BankKontoID = -1;
    o.ZahlungsHerkunft_KontenID = 0;
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true), -1);
    }
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 1);

    sql("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.2 where ID = 50");
    // The payment is prefilled again because the record still holds the values from before the
    // currency change. The foreign amount follows from the rate: 100.00 * 1.2 = 120.00.
    ZahlungZuRechnungVorbelegen(trans.get(), R, z);
    z.BankKontoID = K;
    const int fremd = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, false, false, true);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(fremd)).toDouble(), 100.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(fremd)).toDouble(), 120.00);
    // The whole of a foreign invoice booked at once keeps the invoice's own foreign total, which
    // its rate need not give to the cent.
    sql("update MOV_INVOICES set TOTALGROSS_REDUCED_FC = 120.05 where ID = 50");
    // Prefilled once more so that the record picks up the new foreign total. The rate alone would
    // give 120.00; the expected 120.05 can only come from the invoice.
    ZahlungZuRechnungVorbelegen(trans.get(), R, z);
    z.BankKontoID = K;
    const int ganz = ZahlungZuVorgangAnlegen(trans.get(), z, false);
    ASSERT_GT(ganz, 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(ganz)).toDouble(), 100.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(ganz)).toDouble(), 120.05);
}

// Follows the payment that belongs to a document through repeated saving. It stays one head with
// one line that is rewritten in place, while payments entered elsewhere keep their amounts and
// lines.
TEST_F(ZahlungsBuchung, WholePaymentKeepsOnePairAndNeverTouchesEditorPayments)
{
    TZahlung z;
    ZahlungZuRechnungVorbelegen(trans.get(), R, z);
    z.BankKontoID = K;
    // A fixed clock makes the insert and edit times comparable to the second. It is released
    // straight after the call so that the later steps run on the normal time again.
    setzeZahlungsUhr([] { return QDateTime(QDate(2016, 4, 2), QTime(8, 0)); });
    const int id = ZahlungZuVorgangAnlegen(trans.get(), z, true);
    setzeZahlungsUhr({});
    ASSERT_GT(id, 0);
    // The head carries where, by whom and when it was written.
    const QString kopf = QStringLiteral(" from MOV_PAYMENTS where ID = %1").arg(id);
    // The installation of this workstation, the same as on the head's line.
    EXPECT_FALSE(wert("select LOCATION" + kopf).isNull());
    // Compares head and line with each other, because the number itself depends on the
    // installation. The check before it rules out a null that would read as 0 here.
    EXPECT_EQ(wert("select LOCATION" + kopf).toInt(),
              wert(QStringLiteral("select LOCATION from MOV_PAYMENT_POSITIONS where PAYMENTID = %1").arg(id)).toInt());
    EXPECT_EQ(wert("select INSERTUSER" + kopf).toInt(), 7);
    EXPECT_EQ(wert("select USERID" + kopf).toInt(), 7);
    EXPECT_EQ(wert("select INSERTDATE" + kopf).toDateTime(), QDateTime(QDate(2016, 4, 2), QTime(8, 0)));
    EXPECT_EQ(wert("select EDITDATE" + kopf).toDateTime(), QDateTime(QDate(2016, 4, 2), QTime(8, 0)));
    EXPECT_EQ(zeilen(id), QStringList({"7:100.00:50:0"}));
    EXPECT_EQ(wert(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), 30);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 0);
    EXPECT_EQ(zustand(3, R), 30);
    // Saved again unchanged: still one pair.
    EXPECT_EQ(ZahlungZuVorgangAnlegen(trans.get(), z, true), id);
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 1);
    EXPECT_EQ(anzahl("MOV_PAYMENT_POSITIONS"), 1);
    // Raised to 238.00: the pair follows, with the document's new texts and account.
    z.ZahlungsBetrag = {238.00, 238.00};
    z.BelegNummer = QStringLiteral("RE-50a");
    z.EmpfaengerAuftraggeber = QStringLiteral("Neuer Name");
    z.Text = QStringLiteral("Zahlung zu Rechnung RE-50a");
    z.FiBuKonto = 8400;
    z.Anmerkungen = QStringLiteral("neu");
    z.BankKontoID = C;
    // The same ID comes back, so the head was updated and not replaced. The line takes the 238.00
    // of the record, although the invoice itself was created with 100.00.
    EXPECT_EQ(ZahlungZuVorgangAnlegen(trans.get(), z, true), id);
    EXPECT_EQ(zeilen(id), QStringList({"7:238.00:50:0"}));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 238.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 238.00);
    EXPECT_EQ(wert(QStringLiteral("select DOCUMENTNO from MOV_PAYMENTS where ID = %1").arg(id)).toString(), "RE-50a");
    EXPECT_EQ(wert(QStringLiteral("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS where ID = %1").arg(id)).toString(), "Neuer Name");
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_TEXT from MOV_PAYMENTS where ID = %1").arg(id)).toString(), "Zahlung zu Rechnung RE-50a");
    EXPECT_EQ(wert(QStringLiteral("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = %1").arg(id)).toInt(), int(C));
    EXPECT_EQ(wert("select ACCOUNTNO from MOV_PAYMENT_POSITIONS where INVOICEID = 50").toInt(), 8400);
    EXPECT_EQ(wert("select NOTES from MOV_PAYMENT_POSITIONS where INVOICEID = 50").toString(), "neu");
    // Rewritten through the update routine to 60.00: the invoice is partly paid and its state is
    // written with the ignore flag cleared, whatever the flag was.
    sql(QStringLiteral("update MOV_INVOICES set IGNORE_SET_AS_PAYED = -1 where ID = %1").arg(int(R)));
    z.ZahlungsBetrag = {60.00, 60.00};
    // The update routine has to find the existing pair through the invoice and return its ID. With
    // 60.00 of 100.00 the invoice drops from 30 back to 20.
    EXPECT_EQ(ZahlungZuVorgangAktualisieren(trans.get(), z), id);
    EXPECT_EQ(zeilen(id), QStringList({"7:60.00:50:0"}));
    EXPECT_EQ(zustand(3, R), 20);
    EXPECT_EQ(wert(QStringLiteral("select IGNORE_SET_AS_PAYED from MOV_INVOICES where ID = %1").arg(int(R))).toInt(), 0);

    // An editor payment on another invoice's only line: a new pair beside it, the editor payment stays.
    vorgang(3, 51, 119.00);
    // A payment of 50.00 with its own line on invoice 51, inserted directly and not through the
    // routine under test.
    const int editor = zahlung(900, 50.00);
    position(editor, 6, 50.00, 51);
    TZahlung w;
    // The prefill proposes only what is still open: 119.00 - 50.00 = 69.00. This amount goes into
    // the new payment, and both payments together settle the invoice.
    ZahlungZuRechnungVorbelegen(trans.get(), 51, w);
    w.BankKontoID = K;
    const int neu = ZahlungZuVorgangAnlegen(trans.get(), w, true);
    ASSERT_GT(neu, 0);
    EXPECT_NE(neu, editor);
    EXPECT_EQ(zeilen(neu), QStringList({"7:69.00:51:0"}));
    EXPECT_EQ(zeilen(editor), QStringList({"6:50.00:51:0"}));
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_LC from MOV_PAYMENTS where ID = 900").toDouble(), 50.00);
    EXPECT_EQ(zustand(3, 51), 30);
    // Paid beyond the total by other lines: nothing booked.
    position(editor, 7, 200.00, 51);
    // The other payment's lines now add up to 50 + 200 = 250, more than the total of 119. Asking
    // for the full 119.00 must leave the existing line at 69.00, neither raised nor removed.
    w.ZahlungsBetrag = {119.00, 119.00};
    ZahlungZuVorgangAnlegen(trans.get(), w, true);
    EXPECT_EQ(zeilen(neu), QStringList({"7:69.00:51:0"}));

    // A total of 0 books nothing and is fully paid.
    vorgang(3, 52, 0.00);
    TZahlung n;
    ZahlungZuRechnungVorbelegen(trans.get(), 52, n);
    n.BankKontoID = K;
    // An ID of 0 means that no payment was written, yet the invoice is still set to 30. The update
    // routine answers -2 for the same invoice, which has no payment.
    EXPECT_EQ(ZahlungZuVorgangAnlegen(trans.get(), n, true), 0);
    EXPECT_EQ(zustand(3, 52), 30);
    EXPECT_EQ(ZahlungZuVorgangAktualisieren(trans.get(), n), -2);
}

TEST_F(ZahlungsBuchung, CreditOffsetsDrawOnlyWhatIsLeftOfEachCreditLine)
{
    // The expected head amount is the smaller of the total credit and the invoice. Each entry in
    // geschlossen belongs to the credit line at the same index: -1 for a line used up, 0 for one
    // with something left.
    struct Fall
    {
        const char *name;
        QList<double> guthaben;
        double rechnung;
        double kopf;
        QStringList zeilen;
        QList<int> geschlossen;
        int status;
    };
    // Kind 8 marks a credit line drawn completely and kind 9 one drawn in part. In O3 the first
    // line gives its 30 as 8, the second gives 40 of its 50 as 9, and the invoice of 70 is settled
    // with 10 left over.
    const QList<Fall> faelle = {
        {"O1 credit below open", {30}, 70, 30, {"8:30.00"}, {-1}, 20},
        {"O2 credit above open", {100}, 70, 70, {"9:70.00"}, {0}, 30},
        {"O3 two credits", {30, 50}, 70, 70, {"8:30.00", "9:40.00"}, {-1, 0}, 30},
    };
    // Counted up for each case, since only the payments are deleted between cases and the invoices
    // stay.
    int rechnung = 200;
    for (const Fall &f : faelle) {
        sql("delete from MOV_PAYMENTS");
        QList<int> gIDs;
        const int g = zahlung(800, 500);
        for (double b : f.guthaben) {
            // The ID has to be noted before the line is inserted, because the counter names the
            // next line to be written.
            gIDs << naechstePosition;
            position(g, 5, b);
        }
        // The credits are looked up by contact, so the lines need one. The update has no filter
        // and must therefore run before the offset adds lines of its own.
        sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
        vorgang(3, ++rechnung, f.rechnung);
        ASSERT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), rechnung, Kontakt, false, true), 0) << f.name;
        // The offset is booked as a payment of its own with type 0. The highest ID picks the one
        // just written.
        const int kopf = wert("select max(ID) from MOV_PAYMENTS where PAYMENT_TYPE = 0").toInt();
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(kopf)).toDouble(), f.kopf) << f.name;
        EXPECT_EQ(wert(QStringLiteral("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = %1").arg(kopf)).toInt(), -100);
        QStringList z;
        // Keeps kind and amount only, "8:30.00:201:0" becoming "8:30.00", because the invoice
        // number differs from case to case.
        for (const QString &l : zeilen(kopf))
            z << l.section(':', 0, 1);
        EXPECT_EQ(z, f.zeilen) << f.name;
        for (int i = 0; i < gIDs.size(); ++i)
            EXPECT_EQ(wert(QStringLiteral("select BALANCE_CLEARED from MOV_PAYMENT_POSITIONS where ID = %1").arg(gIDs[i])).toInt(),
                      f.geschlossen[i])
                << f.name << " credit " << i;
        EXPECT_EQ(zustand(3, rechnung), f.status) << f.name;
    }
    // O4: the rest of the open 100-line (30 left after O2's offset) closes at 0 on the next invoice.
    sql("delete from MOV_PAYMENTS");
    const int g = zahlung(800, 100);
    const int gID = naechstePosition;
    position(g, 5, 100);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    vorgang(3, 210, 70);
    vorgang(3, 211, 50);
    ASSERT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 210, Kontakt, false, true), 0);
    TPreis rest;
    // The result counts the open credit lines, and the amount is what is left of them: 100 - 70 =
    // 30.
    EXPECT_EQ(HoleKundenGuthaben(trans.get(), Kontakt, rest), 1);
    EXPECT_DOUBLE_EQ(rest.Eigenwaehrung, 30);
    // The invoice of 50 gets the remaining 30 and stays partly paid with 20 open. The credit line
    // is now used up, 70 + 30 = 100, and must be closed.
    ASSERT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 211, Kontakt, false, true), 0);
    const int kopf = wert("select max(ID) from MOV_PAYMENTS where PAYMENT_TYPE = 0").toInt();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(kopf)).toDouble(), 30);
    EXPECT_EQ(wert(QStringLiteral("select BALANCE_CLEARED from MOV_PAYMENT_POSITIONS where ID = %1").arg(gID)).toInt(), -1);
    EXPECT_EQ(zustand(3, 211), 20);
    // All credit used: 253 and nothing new.
    const int vorher = anzahl("MOV_PAYMENTS");
    vorgang(3, 212, 10);
    // 253 tells that the contact has no credit left, while 254 below is the answer to a missing
    // contact. In neither case may a payment be written.
    EXPECT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 212, Kontakt, false, true), 253);
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), vorher);
    EXPECT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 212, 0, false, true), 254);
}

TEST_F(ZahlungsBuchung, CreditQuestionAnsweredNoWritesNothing)
{
    const int g = zahlung(800, 30);
    position(g, 5, 30);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    vorgang(3, 201, 70);
    // The fourth argument switches the question on; the other offset tests pass false. The answer
    // is queued beforehand, and No must give 252 and leave the inserted payment as the only one.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 201, Kontakt, true, true), 252);
    EXPECT_TRUE(dialoge->last().text.startsWith("Dieser Kunde hat ein Guthaben in Höhe von "));
    EXPECT_TRUE(dialoge->last().text.contains("30,00")) << dialoge->last().text.toStdString();
    EXPECT_TRUE(dialoge->last().text.endsWith(".\n\nMöchten Sie dieses Guthaben mit dieser Rechnung verrechnen?"));
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 1);
    // Starts at 5 so that an untouched value can be told from a zero. Contact 0 returns before the
    // amount is set, whereas an unknown contact sets it to 0.
    TPreis p{5, 5};
    EXPECT_EQ(HoleKundenGuthaben(trans.get(), 0, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 5);
    EXPECT_EQ(HoleKundenGuthaben(trans.get(), 99, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 0);
}

TEST_F(ZahlungsBuchung, SingleLineIsWrittenOrRewritten)
{
    setzeZahlungsUhr([] { return QDateTime(QDate(2016, 4, 2), QTime(8, 0)); });
    const int z = zahlung(1, 100);
    TZahlungsPosition p;
    ZahlungsPositionInitialisieren(p);
    // A freshly initialised line belongs to no payment yet and is refused with 255. The later
    // reads without a filter rely on this attempt having written nothing.
    EXPECT_EQ(ZahlungsPositionSpeichern(trans.get(), p), 255);
    p.ZahlungsID = z;
    p.RechnungsID = R;
    // Invoice and credit note are both set on purpose. A line belongs to one document, and the
    // invoice wins: the stored line reads 50:0.
    p.GutschriftsID = G;
    p.Betrag.Eigenwaehrung = 12.345;
    p.BetragArt = 6;
    p.FiBuKonto = 1200;
    p.MwStCode = 2;
    p.MwStSatz = 7;
    p.Anmerkungen = QStringLiteral("Notiz");
    p.KontaktID = 5;
    p.ZahlungsArtID = 3;
    EXPECT_EQ(ZahlungsPositionSpeichern(trans.get(), p), 0);
    // The reads have no condition because the table holds just this one line.
    EXPECT_EQ(wert("select ACCOUNTNO from MOV_PAYMENT_POSITIONS").toInt(), 1200);
    EXPECT_EQ(wert("select VATCODE from MOV_PAYMENT_POSITIONS").toInt(), 2);
    EXPECT_DOUBLE_EQ(wert("select VATPERC from MOV_PAYMENT_POSITIONS").toDouble(), 7);
    EXPECT_EQ(wert("select NOTES from MOV_PAYMENT_POSITIONS").toString(), "Notiz");
    EXPECT_EQ(wert("select CONTACTID from MOV_PAYMENT_POSITIONS").toInt(), 5);
    EXPECT_EQ(wert("select PAYCONDITION from MOV_PAYMENT_POSITIONS").toInt(), 3);
    p.MwStCode = -1;
    EXPECT_EQ(zeilen(z), QStringList({"6:12.35:50:0"}));
    // With the ID set, the second save rewrites the line. The list below still has one entry, and
    // with the invoice cleared the credit note 60 now takes effect.
    p.ID = wert("select max(ID) from MOV_PAYMENT_POSITIONS").toInt();
    p.RechnungsID = 0;
    p.Betrag.Eigenwaehrung = 20;
    EXPECT_EQ(ZahlungsPositionSpeichern(trans.get(), p), 0);
    EXPECT_EQ(zeilen(z), QStringList({"6:20.00:0:60"}));
    EXPECT_EQ(wert("select USERID from MOV_PAYMENT_POSITIONS").toInt(), 7);
    EXPECT_EQ(wert("select EDITUSER from MOV_PAYMENT_POSITIONS").toInt(), 7);
    EXPECT_EQ(wert("select LOCATION from MOV_PAYMENT_POSITIONS").toInt(), 1000);
    EXPECT_EQ(wert("select PAYMENT_DATE from MOV_PAYMENT_POSITIONS").toDateTime(), QDateTime(QDate(2016, 4, 2), QTime(8, 0)));
    EXPECT_EQ(wert("select VATCODE from MOV_PAYMENT_POSITIONS").toInt(), -1);
    setzeZahlungsUhr({});
}

TEST_F(ZahlungsBuchung, AccountComesFromTheRecordTheOptionsOrThePicker)
{
    sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, PAYMENT_SOURCEID) values (1, 'Überweisung', 11)");
    // The lookup lists hold their own copy of the payment conditions. Without this refresh the
    // condition just inserted would not be found when the options are prefilled.
    ferolt::lookups::LookupLists::current()->ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(trans.get());
    sql("update MOV_INVOICES set PAYMENT_CONDITIONID = 1 where ID = 50");
    TZahlungsZuordnungsOptionen o;
    // On 20 March the discount period is over, so the full 100.00 is proposed. The account comes
    // from the invoice's payment condition.
    ZahlungsZuordnungsOptionenVorbelegen(trans.get(), o, R, 3, true, QDateTime(QDate(2016, 3, 20), QTime(9, 0)));
    EXPECT_EQ(o.ZahlungsHerkunft_KontenID, int(C)); // the condition's origin
    EXPECT_TRUE(o.ZahlungsHerkunft_Abfragen);
    EXPECT_DOUBLE_EQ(o.OffenerBetragDesVorgangs, 100.00);
    EXPECT_DOUBLE_EQ(o.NichtZugeordneterBetragDerZahlung, 100.00);
    EXPECT_FALSE(o.SkontoZeitraumGueltig);
    // The time of day must not matter: at 23:00 on 11 March the discount still applies, and 100.00
    // - 2.00 = 98.00 is proposed.
    ZahlungsZuordnungsOptionenVorbelegen(trans.get(), o, R, 3, false, QDateTime(QDate(2016, 3, 11), QTime(23, 0)));
    EXPECT_TRUE(o.SkontoZeitraumGueltig); // the last day still counts
    EXPECT_DOUBLE_EQ(o.NichtZugeordneterBetragDerZahlung, 98.00);

    TZahlung z;
    ZahlungZuRechnungVorbelegen(trans.get(), R, z);
    // The record has no account but the options have one. The options' account is used, and since
    // no modal step is queued, no picker is expected.
    z.BankKontoID = 0;
    o.ZahlungsHerkunft_KontenID = C;
    const int mitOption = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, false, false, true);
    EXPECT_EQ(wert(QStringLiteral("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = %1").arg(mitOption)).toInt(), int(C));
    // A record still to be asked (-1) takes the options' account as well, without the picker.
    z.BankKontoID = -1;
    {
        const int zuFragen = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, false, false, true);
        ASSERT_GT(zuFragen, 0);
        EXPECT_EQ(wert(QStringLiteral("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = %1").arg(zuFragen)).toInt(), int(C));
        // Removed again so that the count further down refers to one payment only.
        sql(QStringLiteral("delete from MOV_PAYMENTS where ID = %1").arg(zuFragen));
    }
    z.BankKontoID = 0;
    // For the options' account, -1 and 0 both mean that none is known. Each has to bring up the
    // picker, and cancelling it ends the save with -1.
    for (int option : {-1, 0}) {
        o.ZahlungsHerkunft_KontenID = option;
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, false, false, true), -1) << option;
    }
    // Gives the payment a line on the invoice, so that the update routine finds an existing
    // payment to work on.
    position(mitOption, 6, 10, R);
    for (int konto : {-1, 0}) {
        z.BankKontoID = konto;
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungZuVorgangAktualisieren(trans.get(), z), -1) << konto;
        // The step must have been used up, which shows that the -1 comes from the cancelled picker
        // and not from an earlier exit.
        EXPECT_EQ(schritte.pending(), 0);
    }
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 1);
    // The whole payment of another invoice, the picker cancelled: nothing is booked.
    vorgang(3, 51, 119.00);
    TZahlung ganz;
    ZahlungZuRechnungVorbelegen(trans.get(), 51, ganz);
    for (int konto : {-1, 0}) {
        ganz.BankKontoID = konto;
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungZuVorgangAnlegen(trans.get(), ganz, true), -1) << konto;
        EXPECT_EQ(schritte.pending(), 0);
    }
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 1);
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 51").toInt(), 0);
}

// The credit line of 30 is still marked open although an offset of 30 already points to it. The
// amount left has to be computed from the offsets and not read from the mark.
TEST_F(ZahlungsBuchung, CreditOffsetExactlyUsedUpOffersNothing)
{
    const int g = zahlung(800, 30);
    const int gID = naechstePosition;
    position(g, 5, 30);
    const int v = zahlung(801, 30, 0, GuthabenverrechnungsKontoID);
    position(v, 8, 30, 999);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    // Ties the offset line to the credit it draws on. This link is what reduces the credit to 30 -
    // 30 = 0.
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CLEARED_BALANCE_ID = %1 where AMOUNT_TYPE = 8").arg(gID));
    TPreis p;
    // The line still counts as open, so the result is 1 although the amount is 0. The offset must
    // go by the amount and report 253.
    EXPECT_EQ(HoleKundenGuthaben(trans.get(), Kontakt, p), 1); // an open line, offset exactly
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 0);
    vorgang(3, 201, 70);
    EXPECT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 201, Kontakt, false, true), 253);
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 2);
}

// The kind of an assignment and the parts on offer, at the boundary where the open amount equals
// the payment (after rounding to cents): a whole settlement, with credit and surcharge offered.
TEST(ZahlungsZuordnungsArt, TheBoundaryOfOpenAmountAndPaymentIsAOneToOneSettlement)
{
    // The last four flags are the parts expected on offer. Regular payment and bank fee have no
    // flag because they are expected for every case in the table.
    struct Fall
    {
        TVorgangsArt art;
        double offen, betrag;
        TZahlungsZuordnungsArt erwartet;
        bool skonto, provision, guthaben, zuschlag;
    };
    // The comparison works on whole cents: 476.004 rounds to 476.00 and is still a full
    // settlement, while one cent less or more changes the kind. Only the short payment takes
    // credit and surcharge off the invoice's list; a credit note offers none of the four parts at
    // all.
    const Fall faelle[] = {
        {VorgangsArtRechnung, 476.00, 476.00, zza1zu1Zuordnung, true, true, true, true},
        {VorgangsArtRechnung, 476.00, 476.004, zza1zu1Zuordnung, true, true, true, true}, // the same cent
        {VorgangsArtRechnung, 476.00, 475.99, zzaMinderbetragZuordnung, true, true, false, false},
        {VorgangsArtRechnung, 476.00, 476.01, zzaMehrbetragZuordnung, true, true, true, true},
        {VorgangsArtGutschrift, 120.00, 120.00, zza1zu1Zuordnung, false, false, false, false},
        {VorgangsArtGutschrift, 120.00, 100.00, zzaMinderbetragZuordnung, false, false, false, false},
    };
    for (const Fall &f : faelle) {
        // The cases have no names, so kind, open amount and payment are added to each failure
        // message.
        SCOPED_TRACE(std::to_string(f.art) + " " + std::to_string(f.offen) + " " + std::to_string(f.betrag));
        TZahlungsZuordnungsOptionen o;
        ZahlungsZuordnungsArtErmitteln(o, f.art, f.offen, f.betrag);
        EXPECT_EQ(o.ZahlungsZuordnungsArt, f.erwartet);
        EXPECT_TRUE(o.RegulaereZahlung_OptionVerfuegbar);
        EXPECT_TRUE(o.Bankgebuehr_OptionVerfuegbar);
        EXPECT_EQ(o.Skonto_OptionVerfuegbar, f.skonto);
        EXPECT_EQ(o.Provision_OptionVerfuegbar, f.provision);
        EXPECT_EQ(o.Guthaben_OptionVerfuegbar, f.guthaben);
        EXPECT_EQ(o.Zuschlag_OptionVerfuegbar, f.zuschlag);
    }
}

// A part ticked with nothing in it writes no line; one of a single euro does.
TEST_F(ZahlungsBuchung, APartOfNothingWritesNoLineAndOneOfAnEuroDoes)
{
    TZahlung z;
    ASSERT_EQ(ZahlungZuRechnungVorbelegen(trans.get(), R, z), 0);
    z.ID = -1000;
    z.BankKontoID = K;
    TZahlungsZuordnungsOptionen o;
    o.Initialisieren();
    o.NichtZugeordneterBetragDerZahlung = 1;
    o.Anzahlung_Eintragen = true;
    o.Anzahlung_Betrag = 1;
    // The dialog refuses a ticked fee of 0, but these options never passed through it. The saving
    // routine has to leave out the empty part by itself.
    o.Bankgebuehr_Eintragen = true;
    o.Bankgebuehr_Betrag = 0;
    o.NeuerZahlungsZuordnungsStatus = 30;
    const int id = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, false, true);
    ASSERT_GT(id, 0);
    // Has to stop the test when it fails, because the next check takes the first entry of this
    // list.
    ASSERT_EQ(zeilen(id).size(), 1);
    EXPECT_TRUE(zeilen(id).first().startsWith(QStringLiteral("6:1.00:"))) << zeilen(id).first().toStdString();
}

TEST_F(ZahlungsBuchung, F12CancelsTheDialogWithoutAQuestionAndLeavesTheRecordsAsTheyWere)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    // Starts as true so that the test also fails if the step never runs.
    bool offenNachF12 = true;
    EXPECT_EQ(dialog(3, R, QDate(2016, 3, 11), false,
                     [&](Form &f) {
                         // A person types an amount and a voucher number, then presses F12.
                         f.EditZahlungsbetrag->setFocus();
                         QTest::keyClicks(f.EditZahlungsbetrag, "60");
                         QTest::keyClick(f.EditZahlungsbetrag, Qt::Key_Tab);
                         f.EditBelegnummer->setFocus();
                         QTest::keyClicks(f.EditBelegnummer, "B-7");
                         dialoge->clear();
                         // F12 is sent to the field that has the focus, as for a user in the
                         // middle of typing. Unlike reject in the test on closing with changes, it
                         // must close the form without asking.
                         QTest::keyClick(f.EditBelegnummer, Qt::Key_F12);
                         // The form's state is noted here for the check after the dialog call. If
                         // F12 had no effect, the form is closed below so that the call returns
                         // and the test fails instead of hanging.
                         offenNachF12 = f.isVisible();
                         if (f.isVisible())
                             f.done(QDialog::Rejected);
                     },
                     z, o),
              255);
    EXPECT_FALSE(offenNachF12);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "Abbrechen asks nothing";
    // Typed values reach the payment only through saving, so the voucher number must not appear in
    // the caller's record.
    EXPECT_NE(z.BelegNummer, "B-7") << "what was typed is not taken over";
    EXPECT_EQ(anzahl("MOV_PAYMENTS"), 0);
}

// The amounts read as the totals do ("98,00 €") while no one types in them; the payment amount
// typed into turns bare for typing and back once left, and what it shows is what is booked.
TEST_F(ZahlungsBuchung, TheAmountsReadAsTotalsAndTheTypedOneTurnsBareWhileTyped)
{
    TZahlung z;
    TZahlungsZuordnungsOptionen o;
    ASSERT_EQ(dialog(3, R, QDate(2016, 3, 11), true,
                     [](Form &f) {
                         EXPECT_EQ(f.teile[Form::tRegulaer].betrag->text(), QStringLiteral("98,00 €"));
                         EXPECT_EQ(f.teile[Form::tSkonto].betrag->text(), QStringLiteral("2,00 €"));
                         QLineEdit *e = f.EditZahlungsbetrag;
                         // Clicking gives the field the focus, and that is when the currency sign
                         // goes. Entering and leaving it happens twice to show that the change can
                         // be repeated without altering the amount.
                         QTest::mouseClick(e, Qt::LeftButton);
                         ASSERT_TRUE(e->hasFocus());
                         EXPECT_EQ(e->text(), QStringLiteral("98,00"));
                         QTest::keyClick(e, Qt::Key_Tab);
                         EXPECT_FALSE(e->hasFocus());
                         EXPECT_EQ(e->text(), QStringLiteral("98,00 €"));
                         QTest::mouseClick(e, Qt::LeftButton);
                         EXPECT_EQ(e->text(), QStringLiteral("98,00"));
                         QTest::keyClick(e, Qt::Key_Tab);
                         f.ButtonSpeichern->click();
                     },
                     z, o),
              0);
    const int id = ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true);
    ASSERT_GT(id, 0);
    // Switching between "98,00 €" and "98,00" must not count as a new amount. The split is still
    // the proposed one, 98.00 plus the 2.00 discount.
    EXPECT_EQ(zeilen(id), QStringList({"7:98.00:50:0", "1:2.00:50:0"}));
}
