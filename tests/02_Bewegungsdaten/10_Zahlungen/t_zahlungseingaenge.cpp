/*
 * Runs the payment functions against a test database and compares their return codes, output
 * records and stored rows with worked figures. Each test builds its own documents, payments and
 * payment lines through the fixture, then calls the functions with the fixture's transaction or,
 * where a function takes none, after a commit. States run 10 for open, 20 for partly and 30 for
 * fully covered. Money is expected to be rounded to whole cents. Output variables are often
 * preloaded with odd values, so a result that was never written shows up.
 */
#include "ZahlungsFixture.h"
#include "TestServer.h"

#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"

using namespace ferolt::payments;

namespace {

// One payment line of a case: art is the kind of amount (6, 7, 1 and so on), betrag the amount
// before rounding.
struct Zeile
{
    int art;
    double betrag;
};

} // namespace

// Every case runs once as an invoice (3) and once as a credit note (4), so both state functions
// must agree. A total of 0.00 counts as paid without any line, while a negative total stays at 10
// even with 100.00 paid. Kind 1 counts towards the document here: 98.00 + 2.00 settles 100.00.
TEST_F(ZahlungsTest, PaymentStateOfInvoicesAndCreditNotesFollowsRoundedTotalAndPaidSum)
{
    struct Fall
    {
        double gesamt;
        QList<Zeile> zeilen;
        int status;
    };
    // 10.10 + 20.20 + 30.30 is not exactly 60.60 in binary floating point, so that case reaches 30
    // only if the sums are rounded before they are compared.
    const QList<Fall> faelle = {
        {0.00, {}, 30},
        {-50.00, {{7, 100.00}}, 10},
        {100.00, {}, 10},
        {100.00, {{6, 60.00}}, 20},
        {100.00, {{7, 98.00}, {1, 2.00}}, 30},
        {100.00, {{7, 120.00}}, 30},
        {60.60, {{6, 10.10}, {6, 20.20}, {7, 30.30}}, 30},
        {100.00, {{6, 50.0004}, {7, 50.0004}}, 30}, // 100.0008 before rounding
        {100.00, {{6, 99.994}}, 20},                  // 99.99 after rounding
        {100.00, {{6, 99.995}}, 30},                  // rounds half up to 100.00
    };
    // The counter runs on across both kinds, giving 101 to 110 for invoices and 111 to 120 for
    // credit notes. Document and payment share the number, so a failing case can be found by its
    // id.
    int id = 100;
    for (int art : {3, 4}) {
        for (const Fall &f : faelle) {
            ++id;
            vorgang(art, id, f.gesamt);
            // The payment of 500 is far above most totals on purpose: the document's state must
            // come from the lines assigned to it, not from the payment's own amount.
            const int z = zahlung(id, 500);
            for (const Zeile &l : f.zeilen)
                position(z, l.art, l.betrag, art == 3 ? id : 0, art == 4 ? id : 0);
            const std::uint8_t s = art == 3 ? ErmittleZahlungsStatusRechnung(trans.get(), id)
                                            : ErmittleZahlungsStatusGutschrift(trans.get(), id);
            EXPECT_EQ(s, f.status) << "kind " << art << " total " << f.gesamt << " case " << id;
        }
    }
}

// One payment carries lines for two documents, so each reader has to pick by document. Invoice 1
// gets 40.004 + 2.00 = 42.004, read as 42.00, and the 20.00 belongs to credit note 2 alone.
TEST_F(ZahlungsTest, ReadersOfTotalPaidOpenAndFirstLine)
{
    vorgang(3, 1, 119.004);
    vorgang(4, 2, 50.00);
    const int z = zahlung(1, 100);
    position(z, 6, 40.004, 1);
    position(z, 1, 2.00, 1);
    position(z, 7, 20.00, 0, 2);
    TPreis p;
    EXPECT_EQ(HoleGesamtbetragZuRechnung(trans.get(), 1, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 119.00);
    EXPECT_DOUBLE_EQ(p.Fremdwaehrung, 119.00);
    EXPECT_EQ(HoleBereitsGezahltenBetragZuRechnung(trans.get(), 1, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 42.00);
    EXPECT_DOUBLE_EQ(p.Fremdwaehrung, 42.00);
    EXPECT_EQ(HoleBereitsGezahltenBetragZuGutschrift(trans.get(), 2, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 20.00);
    EXPECT_EQ(HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(trans.get(), 1, 6, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 40.00);
    // A kind without lines is a valid answer: return code 0 and a sum of 0.00. The missing credit
    // note 999 below is treated the same way, so callers cannot detect a missing document by the
    // return code.
    EXPECT_EQ(HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(trans.get(), 1, 8, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 0.00);
    EXPECT_EQ(HoleGesamtbetragZuGutschrift(trans.get(), 999, p), 0);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 0.00);

    // The three lines got the ids 10000 to 10002 in the order they were added, so invoice 1 yields
    // its first line and credit note 2 the third. The number 2 asked for as an invoice gives -1,
    // because id and kind must both match.
    EXPECT_EQ(HoleZahlungsPositionsIDZuVorgang(trans.get(), 1, 3), 10000);
    EXPECT_EQ(HoleZahlungsPositionsIDZuVorgang(trans.get(), 2, 4), 10002);
    EXPECT_EQ(HoleZahlungsPositionsIDZuVorgang(trans.get(), 2, 3), -1);
    EXPECT_TRUE(ZahlungsPositionenZuVorgangVorhanden(trans.get(), 2, 4));
    EXPECT_FALSE(ZahlungsPositionenZuVorgangVorhanden(trans.get(), 1, 4));
}

// Kinds 1, 3 and 4 do not use up the payment, whereas kind 5 does. Thus 80.00 + 5.00 of kind 1
// leaves 20.00 of 100.00 open, but 100.00 + 30.00 of kind 5 uses up 130.00.
TEST_F(ZahlungsTest, AssignmentStateLeavesDiscountFeeAndCommissionOut)
{
    struct Fall
    {
        double betrag;
        QList<Zeile> zeilen;
        int status;
        double rest;
    };
    // Amounts of zero or less give state 0 with no rest. Overassignment does not turn negative:
    // 120.00 on 100.00 gives rest 0.00. A line of 99.994 counts as 99.99 and leaves 0.01, which is
    // enough to keep the state at 20.
    const QList<Fall> faelle = {
        {0.00, {}, 0, 0.00},
        {-10.00, {}, 0, 0.00},
        {100.00, {}, 10, 100.00},
        {98.00, {{7, 98.00}, {1, 2.00}}, 30, 0.00},
        {100.00, {{7, 80.00}, {1, 5.00}}, 20, 20.00},
        {100.00, {{7, 80.00}, {3, 5.00}, {4, 5.00}}, 20, 20.00},
        {130.00, {{7, 100.00}, {5, 30.00}}, 30, 0.00},
        {60.60, {{6, 10.10}, {6, 20.20}, {7, 30.30}}, 30, 0.00},
        {100.00, {{7, 99.994}}, 20, 0.01},
        {100.00, {{7, 120.00}}, 30, 0.00},
        {100.004, {{1, 100.00}}, 10, 100.00},
    };
    int id = 0;
    for (const Fall &f : faelle) {
        const int z = zahlung(++id, f.betrag);
        for (const Zeile &l : f.zeilen)
            position(z, l.art, l.betrag, 1);
        // -1 is no expected rest in any case, so a call that fails to set the value is noticed.
        double rest = -1;
        EXPECT_EQ(ErmittleZuordnungsStatusZahlung(trans.get(), z, rest), f.status) << "case " << id;
        EXPECT_DOUBLE_EQ(rest, f.rest) << "case " << id;
        // The assigned sum is an own-currency figure; its foreign half stays 0.
        TPreis zugeordnet;
        zugeordnet.Fremdwaehrung = -1;
        EXPECT_EQ(HoleZugeordnetenBetragZuZahlung(trans.get(), z, zugeordnet), 0);
        EXPECT_EQ(zugeordnet.Fremdwaehrung, 0.0) << "case " << id;
        // The updating function must store the same state and rest in the payment's row that the
        // calculating function has just returned.
        EXPECT_EQ(ZuordnungsStatusZahlungAktualisieren(trans.get(), z), 0);
        EXPECT_EQ(wert(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(z)).toInt(), f.status);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = %1").arg(z)).toDouble(), f.rest);
    }
    double rest = 7;
    // State 0 is also the answer for an amount of zero, so only the untouched rest tells a missing
    // payment apart from an empty one.
    EXPECT_EQ(ErmittleZuordnungsStatusZahlung(trans.get(), 999, rest), 0);
    EXPECT_DOUBLE_EQ(rest, 7); // a missing payment leaves the rest alone
}

// Going back to state 10 clears text, document number and payer, but only where the payment's flag
// says it was created from a document. A payment entered by hand keeps what the user typed.
TEST_F(ZahlungsTest, StateTenForgetsTheTextsOnlyOfAPaymentMadeFromADocument)
{
    // The last argument is that flag: -1 for a payment made from a document, 0 for one that was
    // not.
    zahlung(1, 100, 1, K, QDateTime(), -1);
    zahlung(2, 100, 1, K, QDateTime(), 0);
    for (int id : {1, 2})
        EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), id, 10, 100), 0);
    EXPECT_TRUE(wert("select PAYMENT_TEXT from MOV_PAYMENTS where ID = 1").isNull());
    EXPECT_TRUE(wert("select DOCUMENTNO from MOV_PAYMENTS where ID = 1").isNull());
    EXPECT_TRUE(wert("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS where ID = 1").isNull());
    EXPECT_EQ(wert("select PAYMENT_TEXT from MOV_PAYMENTS where ID = 2").toString(), "Text");
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS where ID = 2").toString(), "Beleg");
    EXPECT_EQ(wert("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS where ID = 2").toString(), "Zahler");
    // 20 and 30 keep them on either kind.
    zahlung(3, 100, 1, K, QDateTime(), -1);
    EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), 3, 20, 50), 0);
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS where ID = 3").toString(), "Beleg");
}

// A firm in Germany whose Firebird server runs in UTC: the payment's "last edited" is the
// workstation's time, not the server's an hour or two early.
TEST_F(ZahlungsTest, TheAssignmentStateIsStampedByTheWorkstationsClockOnAServerInUtc)
{
    // Without a server the time zones cannot be set apart, so the test is skipped and not counted
    // as failed.
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    zahlung(1, 100, 1, K);
    // The payment has to be committed before both connections let go of the database, or the
    // second server would not find the row.
    trans->commit();
    dm->IB_ConnectionMain.detach();
    datenbank.connection().detach();
    testsupport::ZonedServer server(datenbank.path(), "Etc/UTC", "Europe/Berlin");
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    dm->IB_ConnectionMain.attach(server.workstationParams());
    trans->start();
    // The window reaches 60 seconds to either side. That forgives rounding and slow runs, yet a
    // stamp in UTC would be one or two hours off and fall outside.
    const QDateTime von = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), 1, 20, 50), 0);
    const QDateTime geschrieben = wert("select EDITDATE from MOV_PAYMENTS where ID = 1").toDateTime();
    EXPECT_TRUE(geschrieben >= von && geschrieben <= QDateTime::currentDateTime().addSecs(60))
        << geschrieben.toString(Qt::ISODate).toStdString() << " on a workstation at " << von.addSecs(60).toString(Qt::ISODate).toStdString();
    // The transaction and the connection end here because the server object is local and goes away
    // when the test body ends.
    trans->rollback();
    dm->IB_ConnectionMain.detach();
}

// The write tells its refusals apart: 254 for a row locked by someone else, 253 for a payment that
// does not exist, 255 for an id of zero or less. None of them may change the stored row.
TEST_F(ZahlungsTest, AssignmentStateWriteRefusesLockedMissingAndInvalidPayments)
{
    zahlung(1, 100);
    // The lock is taken from outside this transaction, which can only see and lock the payment
    // once it is committed.
    trans->commit();
    trans->start();
    {
        FremdeSperre sperre(datenbank, QStringLiteral("update MOV_PAYMENTS set ID = ID where ID = 1"));
        EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), 1, 30, 0), 254);
    }
    // The locked attempt left state 10 and the rest of 100 as they were. The lock ended with the
    // block above, so the write to the same payment further down goes through, with 12.345 stored
    // as 12.35.
    EXPECT_EQ(wert("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = 1").toInt(), 10);
    EXPECT_DOUBLE_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 1").toDouble(), 100);
    EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), 77, 30, 0), 253);
    EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), 0, 30, 0), 255);
    EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), -5, 30, 0), 255);
    EXPECT_EQ(ZuordnungsStatusZahlungSchreiben(trans.get(), 1, 20, 12.345), 0);
    EXPECT_DOUBLE_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 1").toDouble(), 12.35);
}

// The flag (-1 is set) survives states 10 and 20 and is dropped to 0 only by state 30. The state
// itself is written in all cases, whether or not the flag is set.
TEST_F(ZahlungsTest, StateWriteAfterBookingKeepsTheIgnoreFlagUnlessFullyPaid)
{
    struct Fall
    {
        int flag;
        int status;
        int neuerStatus;
        int neuesFlag;
    };
    const QList<Fall> faelle = {{0, 20, 20, 0}, {0, 30, 30, 0}, {-1, 30, 30, 0}, {-1, 20, 20, -1}, {-1, 10, 10, -1}};
    int id = 0;
    for (int art : {3, 4}) {
        const QString tabelle = art == 3 ? "MOV_INVOICES" : "MOV_CREDITS";
        for (const Fall &f : faelle) {
            vorgang(art, ++id, 100);
            sql(QStringLiteral("update %1 set IGNORE_SET_AS_PAYED = %2 where ID = %3").arg(tabelle).arg(f.flag).arg(id));
            EXPECT_EQ(ZahlungsStatusNachBuchungSchreiben(trans.get(), art, id, f.status), 0);
            EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from %1 where ID = %2").arg(tabelle).arg(id)).toInt(), f.neuerStatus);
            EXPECT_EQ(wert(QStringLiteral("select IGNORE_SET_AS_PAYED from %1 where ID = %2").arg(tabelle).arg(id)).toInt(),
                      f.neuesFlag)
                << "kind " << art << " case " << id;
        }
    }
    // For documents 254 covers both a missing row and, as checked below, a locked one, unlike the
    // payment write with its separate 253.
    EXPECT_EQ(ZahlungsStatusRechnungSchreiben(trans.get(), 999, 30, false), 254);
    trans->commit();
    trans->start();
    {
        FremdeSperre sperre(datenbank, QStringLiteral("update MOV_INVOICES set ID = ID where ID = 1"));
        EXPECT_EQ(ZahlungsStatusNachBuchungSchreiben(trans.get(), 3, 1, 30), 254);
        EXPECT_EQ(ZahlungsStatusRechnungSchreiben(trans.get(), 1, 30, false), 254);
    }
    // Invoice 1 came from the first case, which wrote 20. Had one of the two locked writes got
    // through, it would now be 30.
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 1").toInt(), 20);
}

TEST_F(ZahlungsTest, PrefillFromInvoiceAndCreditNote)
{
    setzeZahlungsUhr([] { return QDateTime(QDate(2016, 3, 5), QTime(10, 30)); });
    vorgang(3, 4, 238.004, "RE-4");
    vorgang(4, 6, 50.00, "GU-6");
    sql("update MOV_INVOICES set EXCHANGERATE = 1.2, TOTALGROSS_REDUCED_FC = 285.605, PAYMENT_CONDITIONID = 3 where ID = 4");
    TZahlung z;
    // An old remark is put in first to show that prefilling clears the record and does not just
    // overwrite the fields it knows.
    z.Anmerkungen = QStringLiteral("alt");
    ASSERT_EQ(ZahlungZuRechnungVorbelegen(trans.get(), 4, z), 0);
    EXPECT_EQ(z.VorgangsID, 4);
    EXPECT_EQ(z.VorgangsArt, 3);
    EXPECT_EQ(z.VorgangsDatum.date(), QDate(2016, 3, 1));
    EXPECT_EQ(z.BankKontoID, -1);
    EXPECT_EQ(z.BenutzerID, 7);
    EXPECT_EQ(z.BenutzerName, "Hans Huber");
    EXPECT_EQ(z.KontaktID, int(Kontakt));
    EXPECT_EQ(z.FremdWaehrungsID, 1);
    EXPECT_DOUBLE_EQ(z.WechselKurs, 1.2);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Eigenwaehrung, 238.00);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Fremdwaehrung, 285.61);
    EXPECT_EQ(z.ZahlungsArtID, 3);
    EXPECT_EQ(z.Datum, QDateTime(QDate(2016, 3, 5), QTime(10, 30)));
    EXPECT_EQ(z.Text, "Zahlung zu Rechnung RE-4");
    EXPECT_EQ(z.BelegNummer, "RE-4");
    EXPECT_EQ(z.EmpfaengerAuftraggeber, "Kunde KG");
    EXPECT_TRUE(z.Anmerkungen.isEmpty());
    EXPECT_EQ(z.ZahlungsBetragArt, 0);
    EXPECT_EQ(z.FiBuKonto, 0);
    EXPECT_FALSE(z.AngelegtAusVorgangHeraus);

    ASSERT_EQ(ZahlungZuGutschriftVorbelegen(trans.get(), 6, z), 0);
    EXPECT_EQ(z.VorgangsArt, 4);
    EXPECT_EQ(z.Text, "Zahlung zu Gutschrift GU-6");
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Eigenwaehrung, 50.00);

    // The record still holds credit note 6 on the first pass. An invalid id must therefore empty
    // it as well as return 255, so no caller can save the previous document's data by mistake.
    for (int id : {0, -3}) {
        EXPECT_EQ(ZahlungZuRechnungVorbelegen(trans.get(), id, z), 255);
        EXPECT_EQ(z.VorgangsID, 0);
        EXPECT_EQ(z.VorgangsArt, -1);
        EXPECT_TRUE(z.Text.isEmpty());
    }
    // Filled again so that the failing call has something to clear. Number 4 exists only as an
    // invoice, hence 254 when it is asked for as a credit note.
    ASSERT_EQ(ZahlungZuGutschriftVorbelegen(trans.get(), 6, z), 0);
    EXPECT_EQ(ZahlungZuGutschriftVorbelegen(trans.get(), 4, z), 254);
    EXPECT_EQ(z.VorgangsID, 0);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Eigenwaehrung, 0);
    setzeZahlungsUhr({});
}

// The two records use different marks for "none": a fresh payment has id 0 with account and
// document kind -1, a fresh payment line has -1000 for its own id and its payment's. Code that
// tests for new records must not mix them up.
TEST_F(ZahlungsTest, RecordResets)
{
    TZahlung z;
    z.ID = 5;
    z.BankKontoID = 3;
    z.AngelegtAusVorgangHeraus = true;
    z.Text = "x";
    ZahlungInitialisieren(z);
    EXPECT_EQ(z.ID, 0);
    EXPECT_EQ(z.BankKontoID, -1);
    EXPECT_EQ(z.VorgangsArt, -1);
    EXPECT_FALSE(z.AngelegtAusVorgangHeraus);
    EXPECT_TRUE(z.Text.isEmpty());
    TZahlungsPosition p;
    p.ID = 3;
    p.MwStCode = 2;
    p.Betrag.Eigenwaehrung = 4;
    ZahlungsPositionInitialisieren(p);
    EXPECT_EQ(p.ID, -1000);
    EXPECT_EQ(p.ZahlungsID, -1000);
    EXPECT_EQ(p.MwStCode, -1);
    EXPECT_DOUBLE_EQ(p.Betrag.Eigenwaehrung, 0);
}

TEST_F(ZahlungsTest, OpenAmountComesFromTheUnpaidList)
{
    vorgang(3, 1, 100.00);
    // The fifth argument sets the payment state. At 30 the invoice drops out of the unpaid list,
    // so asking for its open amount gives 254 and leaves the caller's price at 1.
    vorgang(3, 2, 50.00, QString(), 30);
    position(zahlung(1, 100), 6, 30.004, 1);
    TPreis p{1, 1};
    const std::uint8_t r = HoleOffenenBetragZuRechnung(trans.get(), 1, p);
    if (r == 0) {
        EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 70.00);
        EXPECT_DOUBLE_EQ(p.Fremdwaehrung, 70.00);
    } else {
        ADD_FAILURE() << "invoice 1 not listed as unpaid";
    }
    p = {1, 1};
    EXPECT_EQ(HoleOffenenBetragZuRechnung(trans.get(), 2, p), 254);
    EXPECT_DOUBLE_EQ(p.Eigenwaehrung, 1);
}

// Type 1 adds to an account and type 2 takes away. Type 0, the credit offset, moves no money, so
// its account has a balance of 0.00 despite the 40.00 booked there.
TEST_F(ZahlungsTest, AccountSumsAndBalanceLeaveCreditOffsetsAndOtherAccountsOut)
{
    auto at = [](int tag, int stunde) { return QDateTime(QDate(2016, 3, tag), QTime(stunde, 0)); };
    zahlung(1, 100.00, 1, K, at(1, 9));
    zahlung(2, 30.00, 2, K, at(5, 10));
    zahlung(3, 50.00, 1, K, at(10, 11));
    zahlung(4, 40.00, 0, GuthabenverrechnungsKontoID, at(6, 8));
    zahlung(5, 999.00, 1, C, at(6, 8));
    zahlung(6, 0.004, 1, K, at(4, 8)); // below a cent
    const QDateTime von = QDateTime(QDate(2016, 3, 5), QTime(0, 0));
    const QDateTime bis = QDateTime(QDate(2016, 3, 31), QTime(23, 59, 59, 999));
    EXPECT_DOUBLE_EQ(HoleKontoSaldoVorDatum(trans.get(), K, von), 100.00);
    // Up to noon on the 10th: 100.00 + 0.004 - 30.00 + 50.00 = 120.004, rounded to 120.00.
    EXPECT_DOUBLE_EQ(HoleKontoSaldoVorDatum(trans.get(), K, at(10, 12)), 120.00);
    EXPECT_DOUBLE_EQ(HoleKontoSaldoVorDatum(trans.get(), K, at(5, 10)), 100.00); // strictly before
    EXPECT_DOUBLE_EQ(HoleKontoSaldoVorDatum(trans.get(), GuthabenverrechnungsKontoID, bis), 0.00);
    TZahlungsbestandSummen s;
    // The leftover 5 must be replaced, not added to: the expected sum is 30.00, not 35.00.
    s.SummeAusgaben = 5;
    EXPECT_EQ(HoleZahlungsbestandSummen(trans.get(), K, s, von, bis), 0);
    EXPECT_DOUBLE_EQ(s.SummeEinnahmen, 50.00);
    EXPECT_DOUBLE_EQ(s.SummeEinnahmenNichtZugeordnet, 50.00);
    EXPECT_DOUBLE_EQ(s.SummeAusgaben, 30.00);
    EXPECT_DOUBLE_EQ(s.SummeAusgabenNichtZugeordnet, 30.00);
    // The range shrinks to the very moment of payment 2. It is counted here, whereas the balance
    // before that same moment leaves it out, so a balance and the sums from the same start fit
    // together without counting a payment twice.
    EXPECT_EQ(HoleZahlungsbestandSummen(trans.get(), K, s, at(5, 10), at(5, 10)), 0); // both ends count
    EXPECT_DOUBLE_EQ(s.SummeEinnahmen, 0.00);
    EXPECT_DOUBLE_EQ(s.SummeAusgaben, 30.00);
    EXPECT_EQ(HoleZahlungsbestandSummen(trans.get(), 77, s, von, bis), 0);
    EXPECT_DOUBLE_EQ(s.SummeEinnahmen + s.SummeEinnahmenNichtZugeordnet + s.SummeAusgaben + s.SummeAusgabenNichtZugeordnet, 0);
}

// The function takes no transaction, so the test commits before each reading. Without payments
// both years become 0 and both dates invalid, and the call still returns 0.
TEST_F(ZahlungsTest, YearRangeInWholeDaysAndWithoutPayments)
{
    std::int16_t a = 5, b = 5;
    QDateTime von = QDateTime::currentDateTime(), bis = von;
    trans->commit();
    EXPECT_EQ(HoleJahresBereichZahlungen(a, b, von, bis, QString(), true), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(von.isValid());
    EXPECT_FALSE(bis.isValid());
    trans->start();
    zahlung(1, 10, 1, K, QDateTime(QDate(2016, 3, 14), QTime(10, 30)));
    zahlung(2, 10, 1, K, QDateTime(QDate(2018, 7, 2), QTime(8, 15)));
    zahlung(3, 10, 2, C, QDateTime(QDate(2017, 1, 1), QTime(8, 15)));
    trans->commit();
    EXPECT_EQ(HoleJahresBereichZahlungen(a, b, von, bis, QString(), true), 0);
    EXPECT_EQ(a, 2016);
    EXPECT_EQ(b, 2018);
    EXPECT_EQ(von, QDateTime(QDate(2016, 3, 14), QTime(0, 0)));
    EXPECT_EQ(bis, QDateTime(QDate(2018, 7, 2), QTime(23, 59, 59, 999)));
    // The filter leaves payment 3 alone, so start and end are the same. With the last argument
    // false the times stay exact at 08:15 and are not widened to the whole day.
    EXPECT_EQ(HoleJahresBereichZahlungen(a, b, von, bis, QStringLiteral("PAYMENT_TYPE = 2"), false), 0);
    EXPECT_EQ(a, 2017);
    EXPECT_EQ(von, QDateTime(QDate(2017, 1, 1), QTime(8, 15)));
    EXPECT_EQ(bis, von);
    trans->start();
}

// The list is emptied before it is filled: the old entry is gone and 11 entries remain. Position
// and code are equal from 0 to 10, and codes outside that range read like code 0.
TEST_F(ZahlungsTest, AmountKindsInCodeOrder)
{
    ferolt::ui::PickItemList l;
    l.add("alt", 99);
    EXPECT_EQ(BetragsArtenComboboxFuellen(&l), 0);
    ASSERT_EQ(l.count(), 11);
    EXPECT_EQ(l.at(0).description, "(keine Angabe)");
    EXPECT_EQ(l.at(3).description, "Bankgebühr");
    EXPECT_EQ(l.at(9).description, "Schlusszahlung - Guthabenverrechnung");
    EXPECT_EQ(l.at(10).description, "Kursdifferenz");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(l.at(i).value.toInt(), i);
    EXPECT_EQ(BetragsArtenComboboxFuellen(nullptr), -1);
    EXPECT_EQ(BetragsArtZuText(5), "Guthaben des Kunden");
    EXPECT_EQ(BetragsArtZuText(12), "(keine Angabe)");
    EXPECT_EQ(BetragsArtZuText(-1), "(keine Angabe)");
}

TEST_F(ZahlungsTest, AccountMovementsOfTheStandardAccountOrElseOfTheCreditOffsets)
{
    // The fixed clock makes 2016 the current year, which is the range used when no dates are
    // given.
    setzeZahlungsUhr([] { return QDateTime(QDate(2016, 6, 1), QTime(12, 0)); });
    zahlung(1, 10, 1, K, QDateTime(QDate(2016, 3, 2), QTime(9, 0)));
    // Payments 2 and 3 sit on the year's edges: midnight on 1 January 2016 belongs to the range,
    // midnight on 1 January 2017 does not.
    zahlung(2, 20, 2, K, QDateTime(QDate(2016, 1, 1), QTime(0, 0)));
    zahlung(3, 30, 1, K, QDateTime(QDate(2017, 1, 1), QTime(0, 0)));
    zahlung(4, 40, 0, GuthabenverrechnungsKontoID, QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59)));
    zahlung(5, 50, 1, C, QDateTime(QDate(2016, 5, 1), QTime(9, 0)));
    trans->commit();
    auto ids = [this](const QDateTime &von, const QDateTime &bis) {
        db::FbCursor c(&dm->IB_ConnectionMain, nullptr);
        EXPECT_EQ(KontoBewegungenImZeitraumOeffnen(c, von, bis), 0);
        QList<int> l;
        for (; !c.eof(); c.next()) {
            l << c.field("ID").asInteger();
            EXPECT_DOUBLE_EQ(c.field("CURRENTBALANCE").asDouble(), 0);
        }
        return l;
    };
    ferolt::configuration::TBankKonten &konten = *Global()->glKonfiguration->BankKonten();
    konten.BankKontenAusDatenbankHolen(nullptr);
    EXPECT_EQ(ids({}, {}), QList<int>({4})); // no standard account: the credit offsets of this year
    datenbank.connection().executeImmediate("update BAS_BANKINGACCOUNTS set DEFAULT_ACCOUNT = -1 where ID = 10");
    // The accounts are held in memory, so the new standard account takes effect only after they
    // are read again.
    konten.BankKontenAusDatenbankHolen(nullptr);
    // Payment 2 comes before payment 1 because the rows are ordered by date, not by id.
    EXPECT_EQ(ids({}, {}), QList<int>({2, 1}));
    // Given dates replace the current year, and both ends count: payment 1 lies exactly on the
    // start and payment 3 exactly on the end.
    EXPECT_EQ(ids(QDateTime(QDate(2016, 3, 2), QTime(9, 0)), QDateTime(QDate(2017, 1, 1), QTime(0, 0))), QList<int>({1, 3}));
    setzeZahlungsUhr({});
    trans->start();
}
