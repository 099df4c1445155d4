/*
 * Checks how payments and their lines are removed, either from the payment with ZahlungLoeschen or
 * from the document with ZahlungenZuVorgangLoeschen, and how the document's state follows. State
 * 10 stands for unpaid, 20 for partly paid and 30 for fully paid; the tests write the starting
 * state themselves. A removal returns 0 on success and another code on refusal, so the tests
 * compare the code and then the rows that are left. Where a second attachment takes part, the rows
 * are committed first, because it can't see or lock them otherwise.
 */
#include "ZahlungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "03_Kleinstammdaten/LookupLists.h"

using namespace ferolt::payments;

// Adds short reads and one preparation to the fixture, all run in trans. Kind 3 means the invoice
// table, any other kind the credit notes.
class ZahlungenLoeschen : public ZahlungsTest
{
protected:
    int anzahl(const QString &select) { return wert(select).toInt(); }
    int zustand(int art, int id)
    {
        return wert(QStringLiteral("select PAYMENT_STATE from %1 where ID = %2").arg(art == 3 ? "MOV_INVOICES" : "MOV_CREDITS").arg(id)).toInt();
    }
    int flag(int art, int id)
    {
        return wert(QStringLiteral("select IGNORE_SET_AS_PAYED from %1 where ID = %2").arg(art == 3 ? "MOV_INVOICES" : "MOV_CREDITS").arg(id))
            .toInt();
    }
    void sofortBezahlt(int art, int id)
    {
        sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, SET_AS_PAYED) values (9, 'Bar', -1)");
        // The lookup list was loaded in SetUp, before condition 9 existed, so it is read again
        // through trans, where the new row is still uncommitted.
        ferolt::lookups::LookupLists::current()->ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(trans.get());
        sql(QStringLiteral("update %1 set PAYMENT_CONDITIONID = 9 where ID = %2").arg(art == 3 ? "MOV_INVOICES" : "MOV_CREDITS").arg(id));
    }
};

// Two payments of 50 cover the 100: a with a line of type 6, b with the final payment, type 7.
// While b stands, a is refused with 252; once b is gone 50 remain paid (state 20), and after a
// nothing (state 10).
TEST_F(ZahlungenLoeschen, AFullyPaidInvoiceGivesUpItsLinesFromTheFinalPaymentOn)
{
    vorgang(3, 1, 100.00, QString(), 30);
    const int a = zahlung(1, 50), b = zahlung(2, 50);
    position(a, 6, 50, 1);
    position(b, 7, 50, 1);
    dialoge->clear();
    EXPECT_EQ(ZahlungLoeschen(trans.get(), a, 1), 252);
    EXPECT_EQ(dialoge->requests().size(), 1) << "the hint once";
    EXPECT_TRUE(dialoge->last().text.startsWith("Die ausgewählte Zahlung kann nicht gelöscht werden"));
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 2);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 2);
    EXPECT_EQ(ZahlungLoeschen(trans.get(), b, 1), 0);
    EXPECT_EQ(zustand(3, 1), 20);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 1);
    EXPECT_EQ(ZahlungLoeschen(trans.get(), a, 1), 0);
    EXPECT_EQ(zustand(3, 1), 10);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 0);
    // No lock of ours is left on the invoice.
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_INVOICES", 1));
}

TEST_F(ZahlungenLoeschen, WhichLinesMayLeaveAFullyPaidDocument)
{
    // The stored state stays 10 in this test, so full payment is judged from the amounts: invoice
    // 1 has its 100 covered, invoice 2 only 200 of 300.
    vorgang(3, 1, 100.00);
    const int a = zahlung(1, 100);
    position(a, 6, 100, 1);
    EXPECT_TRUE(ZahlungsPositionLoeschbar(trans.get(), 1, 3, true, 6)); // the only line may go
    // With a second line, the line of type 6 is no longer the only one and has to wait.
    position(a, 2, 5, 1);
    // Of a fully paid invoice with several lines, types 1, 3, 4, 7 and 9 may go; 0, 2, 5, 6 and 8
    // may not.
    for (int art = 0; art <= 9; ++art) {
        const bool erwartet = art == 1 || art == 3 || art == 4 || art == 7 || art == 9;
        EXPECT_EQ(ZahlungsPositionLoeschbar(trans.get(), 1, 3, false, art), erwartet) << art;
    }
    dialoge->clear();
    EXPECT_FALSE(ZahlungsPositionLoeschbar(trans.get(), 1, 3, true, 6));
    EXPECT_TRUE(dialoge->last().text.startsWith("Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\"."));
    // Kind 5 is neither invoice nor credit note, and the line may go.
    EXPECT_TRUE(ZahlungsPositionLoeschbar(trans.get(), 1, 5, true, 6));
    vorgang(3, 2, 300.00);
    position(a, 6, 100, 2);
    position(a, 6, 100, 2);
    EXPECT_TRUE(ZahlungsPositionLoeschbar(trans.get(), 2, 3, true, 6)); // partly paid
}

TEST_F(ZahlungenLoeschen, DeletingAPaymentThatGaveCreditTakesItsOffsetsAlong)
{
    vorgang(3, 1, 50.00);
    const int p = zahlung(1, 30);
    // The ID that the next position call will use, kept so that the offset line can point to it.
    const int guthaben = naechstePosition;
    position(p, 5, 30);
    // Needs no where clause, as the credit line is still the only one.
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    // Payment 2 spends 20 of the 30 credit on invoice 1, and its line of type 8 points to the
    // credit line through CLEARED_BALANCE_ID. Deleting payment 1 therefore has to take payment 2
    // along, and the invoice falls from 20 back to 10.
    const int v = zahlung(2, 20, 0, GuthabenverrechnungsKontoID, QDateTime(), -1);
    position(v, 8, 20, 1);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CLEARED_BALANCE_ID = %1 where PAYMENTID = %2").arg(guthaben).arg(v));
    sql("update MOV_INVOICES set PAYMENT_STATE = 20 where ID = 1");
    EXPECT_EQ(ZahlungLoeschen(trans.get(), p, 1), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 0);
    EXPECT_EQ(zustand(3, 1), 10);
}

TEST_F(ZahlungenLoeschen, PaidAtOnceConditionAsksBeforeTheDocumentTurnsUnpaid)
{
    for (int antwort : {ferolt::ui::ButtonYes, ferolt::ui::ButtonNo}) {
        // Both rounds use the same IDs, so rows of the round before are cleared first.
        sql("delete from MOV_PAYMENTS");
        sql("delete from MOV_INVOICES");
        sql("delete from SUP_PAYMENT_CONDITIONS where ID = 9");
        vorgang(3, 1, 100.00, QString(), 30);
        sofortBezahlt(3, 1);
        position(zahlung(1, 100), 7, 100, 1);
        dialoge->clear();
        dialoge->queue(antwort);
        const std::uint8_t r = ZahlungLoeschen(trans.get(), 1, 1);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->last().text.startsWith("Bei der Rechnung, zu der die zu löschende Zahlung gehört"));
        // Yes deletes the line, sets the invoice to 10 and its flag to -1; No gives 248 and keeps
        // the line.
        if (antwort == ferolt::ui::ButtonYes) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(zustand(3, 1), 10);
            EXPECT_EQ(flag(3, 1), -1);
        } else {
            EXPECT_EQ(r, 248);
            EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
        }
    }
    // The document's lines: "Nein" gives 253 for the caller's rollback; a flag already set asks nobody.
    dialoge->queue(ferolt::ui::ButtonNo);
    std::int32_t gesperrt = 0;
    EXPECT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 3, true, gesperrt, true), 253);
    sql("update MOV_INVOICES set IGNORE_SET_AS_PAYED = -1 where ID = 1");
    // The refusal above was not rolled back here, so a new line makes sure that there is something
    // to delete.
    position(zahlung(2, 100), 7, 100, 1);
    dialoge->clear();
    EXPECT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 3, true, gesperrt, true), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(flag(3, 1), -1);
    // Condition 0 gives 0, and condition 8, which does not count as paid at once, gives 1. The
    // lookup list is read again in between because 8 is new.
    EXPECT_EQ(ZahlungsbedingungBeimLoeschenPruefen(trans.get(), 1, 0, 3), 0);
    sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, SET_AS_PAYED) values (8, 'Normal', 0)");
    ferolt::lookups::LookupLists::current()->ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(trans.get());
    EXPECT_EQ(ZahlungsbedingungBeimLoeschenPruefen(trans.get(), 1, 8, 3), 1);
}

TEST_F(ZahlungenLoeschen, DocumentLinesGoAndOnlyDocumentMadeHeadersWithThem)
{
    vorgang(4, 1, 80.00, QString(), 30);
    vorgang(4, 2, 20.00);
    // Three payments touch credit note 1: eigen is document-made (-1) and has no other line,
    // editor is not (0), and geteilt is document-made but also pays credit note 2. Only eigen's
    // header may go.
    const int eigen = zahlung(1, 60, 2, K, QDateTime(), -1);
    const int editor = zahlung(2, 20, 2, K, QDateTime(), 0);
    const int geteilt = zahlung(3, 40, 2, K, QDateTime(), -1);
    position(eigen, 7, 60, 0, 1);
    position(editor, 6, 10, 0, 1);
    position(geteilt, 6, 10, 0, 1);
    position(geteilt, 6, 20, 0, 2);
    std::int32_t gesperrt = 0;
    EXPECT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 4, true, gesperrt, false), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where CREDITID = 1"), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 1"), 0);
    EXPECT_EQ(anzahl("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = 2"), 10);
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS where ID = 2").toString(), "Beleg");
    EXPECT_EQ(anzahl("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = 3"), 20);
    // 40 less the 20 still assigned to credit note 2. zahlung had stored 40, so the removal worked
    // the remainder out anew.
    EXPECT_DOUBLE_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 3").toDouble(), 20.00);
    EXPECT_EQ(zustand(4, 1), 10);
    EXPECT_EQ(flag(4, 1), 0);

    // geteilt still has a line and is refused with 254. editor has none, but its header is not
    // document-made and stays (1). Payment 4 meets neither obstacle and is deleted (0).
    EXPECT_EQ(ZahlungskopfOhnePositionenLoeschen(trans.get(), geteilt), 254);
    EXPECT_EQ(ZahlungskopfOhnePositionenLoeschen(trans.get(), editor), 1);
    zahlung(4, 5, 1, K, QDateTime(), -1);
    EXPECT_EQ(ZahlungskopfOhnePositionenLoeschen(trans.get(), 4), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 4"), 0);
}

TEST_F(ZahlungenLoeschen, LocksOfOtherUsersStopTheRemovalBeforeAnythingGoes)
{
    vorgang(3, 1, 100.00);
    position(zahlung(1, 60), 6, 60, 1);
    position(zahlung(2, 40), 7, 40, 1);
    trans->commit();
    trans->start();
    auto andere = datenbank.attachAnother();
    {
        TBenutzerDatensatzSperrung fremd(andere.get());
        // The other user holds payment 2 only. The removal gives up with 254, names payment 2 in
        // gesperrt and keeps payment 1's line too, although that payment was free.
        ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_PAYMENTS"), false, false), 0);
        std::int32_t gesperrt = 0;
        EXPECT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 3, true, gesperrt, false), 254);
        EXPECT_EQ(gesperrt, 2);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 2);
        EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_PAYMENTS", 1)); // the lock of the free one was given back
        fremd.LoescheSperrDatensatz(2, QStringLiteral("MOV_PAYMENTS"));
    }
    {
        TBenutzerDatensatzSperrung fremd(andere.get());
        // Here the invoice is held instead of a payment, which ZahlungLoeschen answers with 249
        // and one message.
        ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("MOV_INVOICES"), false, false), 0);
        dialoge->clear();
        EXPECT_EQ(ZahlungLoeschen(trans.get(), 2, 1), 249);
        EXPECT_EQ(dialoge->requests().size(), 1) << "the lock message once";
        EXPECT_TRUE(dialoge->last().text.startsWith("Einer oder mehrere Vorgänge, die durch diese Zahlung bezahlt wurden"));
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 2);
        fremd.LoescheSperrDatensatz(1, QStringLiteral("MOV_INVOICES"));
    }
    {
        // A line another workstation is writing: nothing counts as done, its payment is named.
        FremdeSperre zeile(datenbank, QStringLiteral("update MOV_PAYMENT_POSITIONS set ID = ID where PAYMENTID = 2"));
        std::int32_t gesperrt = 0;
        // The update ID = ID changes no value but holds the row. trans does not wait, so the
        // removal meets the conflict at once instead of hanging, and payment 1's line has to
        // survive as well.
        EXPECT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 3, true, gesperrt, false), 254);
        EXPECT_EQ(gesperrt, 2);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 2);
    }
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_INVOICES", 1)); // none of ours left behind
    EXPECT_EQ(ZahlungLoeschen(trans.get(), 2, 0), 0); // mode 0 keeps the header
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 2"), 1);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 2"), 0);
    // Payment 1 with its 60 of 100 is left, so the invoice is partly paid.
    EXPECT_EQ(zustand(3, 1), 20);
}

// A payment at a rate of its own carries its exchange difference as a line of no document, linked
// to the document line it belongs to: it goes when that document's lines go, and only then.
TEST_F(ZahlungenLoeschen, ExchangeDifferencesGoWithTheirDocumentsLines)
{
    vorgang(3, 1, 100.00, QString(), 30);
    vorgang(3, 2, 80.00, QString(), 30);
    // Payment 1 is 100 plus a difference of 3; payment 2 is 100 + 2 for invoice 1 and 80 + 2 for
    // invoice 2, together 184.
    const int ausVorgang = zahlung(1, 103, 1, K, QDateTime(), -1);
    const int editor = zahlung(2, 184, 1, K, QDateTime(), 0);
    schlusszahlungMitDifferenz(ausVorgang, 100, 1, 3);
    schlusszahlungMitDifferenz(editor, 100, 1, 2); // the editor's payment for both invoices
    schlusszahlungMitDifferenz(editor, 80, 2, 2);
    std::int32_t gesperrt = 0;
    trans->commit();
    trans->start();
    {
        // While another workstation writes a line of the invoice, its difference stays too.
        FremdeSperre zeile(datenbank, QStringLiteral("update MOV_PAYMENT_POSITIONS set ID = ID where PAYMENTID = 1 and AMOUNT_TYPE = 7"));
        EXPECT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 3, true, gesperrt, false), 254);
        EXPECT_EQ(gesperrt, 1);
        // No difference has gone, not even the one in payment 2, whose lines nobody held.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 10"), 3);
    }
    ASSERT_EQ(ZahlungenZuVorgangLoeschen(trans.get(), 1, 3, true, gesperrt, false), 0);
    // The payment made from the invoice is gone whole; the editor's keeps invoice 2's pair.
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 1"), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 1"), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 2 and INVOICEID = 2"), 1);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 2 and AMOUNT_TYPE = 10"), 1);
    // No difference may be left whose CLEARED_BALANCE_ID points to a deleted line.
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 10 and CLEARED_BALANCE_ID not in "
                     "(select ID from MOV_PAYMENT_POSITIONS)"),
              0);
    EXPECT_EQ(zustand(3, 1), 10);
    EXPECT_EQ(zustand(3, 2), 30);
    // 184 less the 80 and 2 kept for invoice 2 leaves 102, so the pair removed with invoice 1 is
    // unassigned again.
    EXPECT_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 2").toDouble(), 102.00);
}

// A fully paid invoice gives up its final payment first; the exchange difference beside that
// final payment does not count as a line that has to wait.
TEST_F(ZahlungenLoeschen, AFinalPaymentWithItsExchangeDifferenceMayLeaveAFullyPaidInvoice)
{
    vorgang(3, 1, 100.00, QString(), 30);
    // 53 is the final 50 plus a difference of 3. Once it is gone, the first 50 of 100 remain,
    // which gives state 20.
    const int anzahlung = zahlung(1, 50), schluss = zahlung(2, 53);
    position(anzahlung, 6, 50, 1);
    schlusszahlungMitDifferenz(schluss, 50, 1, 3);
    dialoge->clear();
    EXPECT_EQ(ZahlungLoeschen(trans.get(), schluss, 1), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 2"), 0);
    EXPECT_EQ(zustand(3, 1), 20);
}
