/*
 * Tests the payment services through their two ways in: the registered DocumentPayments service
 * and the free functions for invoices, credit notes and credit offsets. The fixture tests create
 * documents, make one booking or offset call, then compare its return code with the rows read back
 * by SQL. A modal dialog is answered by a step queued before the call that opens it, and message
 * requests are collected in dialoge. The last test builds a demo company and checks its payment
 * figures against fixed amounts.
 */
#include "DemoCompany.h"
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/TaskDialog.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTextDocument>

using namespace ferolt::payments;

namespace {

// Builds a booking for an invoice (kind 3) whose label follows from its id, so id 1 gives "RE-1".
// A test for another kind overwrites VorgangsArt afterwards, and the label keeps its RE prefix.
ferolt::documents::TVorgangsZahlungsBuchung buchung(int id, double betrag, int herkunft)
{
    return zahlungsBuchung(3, id, betrag, herkunft, QStringLiteral("RE-%1").arg(id));
}

} // namespace

TEST_F(ZahlungsTest, PaidDocumentIsBookedOnItsOriginOrThroughTheDialog)
{
    // Registration comes first because documentPayments() hands out the registered service; after
    // ZahlungsDiensteEntfernen() it returns null, as the end of this test checks.
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    ASSERT_NE(dienste, nullptr);
    vorgang(3, 1, 119.00);
    vorgang(3, 2, 50.00);
    vorgang(3, 3, 40.00);

    // With the origin K supplied, the booking goes through with no dialog step queued.
    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(1, 119.00, K)), 0);
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 1").toInt(), 30);
    EXPECT_DOUBLE_EQ(dienste->paidAmount(trans.get(), 3, 1).Eigenwaehrung, 119.00);
    EXPECT_EQ(dienste->paymentState(trans.get(), 3, 1), 30);
    // Neither this query nor the next has a where clause, so both depend on this being the only
    // payment booked so far. Later checks have to select their row.
    EXPECT_EQ(wert("select BANKING_ACCOUNTID from MOV_PAYMENTS").toInt(), int(K));
    EXPECT_EQ(wert("select DELETE_FROM_INSTANCE from MOV_PAYMENTS").toInt(), -1);

    // The editors write the state themselves.
    auto ohneStatus = buchung(2, 50.00, C);
    // With the flag off the payment is still booked, but the PAYMENT_STATE column stays at 10.
    // paymentState() nevertheless reports 30, so it does not simply return that column.
    ohneStatus.StatusSchreiben = false;
    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), ohneStatus), 0);
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 2").toInt(), 10);
    EXPECT_EQ(dienste->paymentState(trans.get(), 3, 2), 30);

    // Without origin the dialog asks it and settles in full.
    {
        // The step has to be queued before bookPaidDocument(), which returns only once the dialog
        // is closed. The block limits the queue to this one dialog.
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            EXPECT_FALSE(f->ZeileHerkunft->isHidden());
            EXPECT_DOUBLE_EQ(f->EditZahlungsbetrag->wert(), 40.00);
            f->ButtonSpeichern->click(); // no account chosen: refused
            EXPECT_TRUE(f->isVisible());
            f->ComboHerkunft->setValue(int(C));
            f->ButtonSpeichern->click();
        });
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(3, 40.00, 0)), 0);
    }
    // Payments for invoices 1 and 2 already exist, so the highest ID picks out the one the dialog
    // has just created.
    EXPECT_EQ(wert("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = (select max(ID) from MOV_PAYMENTS)").toInt(), int(C));
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 3").toInt(), 30);
    vorgang(3, 4, 10.00);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click(); });
        // An origin of -1 leads to the dialog just as 0 does. Cancelling it yields 253, and no
        // position may remain for invoice 4.
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(4, 10.00, -1)), 253);
    }
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 4").toInt(), 0);
    ZahlungsDiensteEntfernen();
    EXPECT_EQ(ferolt::documents::documentPayments(), nullptr);
}

// What a person reads in a dialog: its rich text rendered as the dialog's label shows it.
QString gezeigt(const ferolt::ui::DialogRequest &r)
{
    // Without links the text is compared unchanged; sending it through the HTML parser could
    // swallow characters such as < or &.
    if (!r.linksEnabled)
        return r.text;
    ferolt::ui::TaskDialog d(r);
    QTextDocument doc;
    doc.setHtml(d.contentText());
    // Any U+2028 line separator becomes a newline, so expected texts can be written with \n alone.
    return doc.toPlainText().replace(QChar(0x2028), QLatin1Char('\n'));
}

// A condition that counts as paid but names no account says why the assignment dialog follows,
// for invoices and credit notes, before the dialog opens; that message and the credit-offset
// questions show their amounts in the firm's own format and their texts from data as typed.
TEST_F(ZahlungsTest, PaymentOriginAndCreditOffsetMessagesInTheFirmsFormatAndAsTyped)
{
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    const int guthaben = zahlung(800, 30);
    position(guthaben, 5, 30);
    // The update has no where clause and so touches every position. It stands here while the
    // credit's position is the only one this test has made.
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
    vorgang(3, 5, 119.00);
    vorgang(4, 6, 1234.50);
    vorgang(3, 7, 8.93);
    vorgang(3, 201, 70);
    // The commit makes the rows visible outside this transaction, since the currency updates below
    // go through the connection and not through trans. The restart is needed because the later
    // calls use trans again.
    trans->commit();
    trans->start();
    struct Fall
    {
        const char *waehrung;  // the firm's own currency: symbol and where it stands (0 before, 3 after)
        int format;
        int art, id;
        double betrag;
        const char *kondition;
        const char *betragText; // the amount as the firm reads it
    };
    // The cases cover a symbol after the amount, a credit note with the symbol in front, and a
    // condition containing characters that HTML treats specially.
    const Fall faelle[] = {
        {"€", 3, 3, 5, 119.00, "Bar", "119,00 €"},
        {"CHF", 0, 4, 6, 1234.50, "Bar", "CHF 1234,50"},
        {"€", 3, 3, 7, 8.93, "Netto <14 Tage> & \"Skonto\"", "8,93 €"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.id);
        datenbank.connection().executeImmediate(
            QStringLiteral("update SUP_CURRENCIES set CURRENCY = '%1', CURRENCY_FORMAT = %2 where ID = 1").arg(QString::fromUtf8(f.waehrung)).arg(f.format));
        // The session data is released and loaded again after the currency row changes, so that
        // each pass works with its own symbol and position.
        ferolt::lookups::releaseSessionData(*Global());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        // ID 1 is the currency row updated above.
        Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID = 1;
        const QString betrag = QString::fromUtf8(f.betragText);
        const QString kondition = QString::fromUtf8(f.kondition);

        // Stays -1 if the dialog never opens. A value of 0 would mean the dialog came without a
        // message before it; the expected 1 means exactly one message preceded it.
        int hinweiseVorDemDialog = -1;
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            hinweiseVorDemDialog = int(dialoge->requests().size());
            static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click();
        });
        dialoge->clear();
        auto b = buchung(f.id, f.betrag, 0);
        b.VorgangsArt = f.art;
        b.KonditionsBezeichnung = kondition;
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), b), 253);
        ASSERT_EQ(hinweiseVorDemDialog, 1);
        const ferolt::ui::DialogRequest herkunft = dialoge->requests().first();
        EXPECT_EQ(herkunft.caption, "Neue Zahlung anlegen");
        EXPECT_EQ(herkunft.instruction, "Auswahl der Zahlungsherkunft");
        // The two-argument arg() fills %3 and %4 in one pass, so a percent sign inside the amount
        // or the condition cannot be taken for a placeholder. The second case reads Gutschrift
        // "RE-6" with "CHF 1234,50".
        EXPECT_EQ(gezeigt(herkunft),
                  QStringLiteral("Zu der %1 \"RE-%2\" mit dem Betrag \"%3\" soll die Zahlungskondition \"%4\" verwendet werden.\n\n"
                                 "Bei dieser Zahlungsart ist keine Herkunft hinterlegt.\nDeswegen müssen Sie die Zahlungsherkunft jetzt angeben.")
                      .arg(f.art == 3 ? QStringLiteral("Rechnung") : QStringLiteral("Gutschrift"))
                      .arg(f.id)
                      .arg(betrag, kondition));

        // The credit offset of the invoice: the customer's 30,00 in the same format.
        dialoge->clear();
        // The answer must be queued before the question is asked. Declining returns 252 and leaves
        // the credit at 30.00, which the next pass expects to find again.
        dialoge->queue(ferolt::ui::ButtonNo);
        EXPECT_EQ(GuthabenMitRechnungVerrechnen(trans.get(), 201, Kontakt, true, true), 252);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(gezeigt(dialoge->last()),
                  QStringLiteral("Dieser Kunde hat ein Guthaben in Höhe von %1.\n\nMöchten Sie dieses Guthaben mit dieser Rechnung verrechnen?")
                      .arg(f.format == 3 ? QStringLiteral("30,00 %1").arg(QString::fromUtf8(f.waehrung))
                                         : QStringLiteral("%1 30,00").arg(QString::fromUtf8(f.waehrung))));
        // The editor's question with its own text, which holds data: as typed, then the link to
        // the customer's account.
        const QString text = QStringLiteral("Guthaben von %1 zu \"%2\" verrechnen?").arg(standardmeldungen::BetragText(30.0), kondition);
        dialoge->clear();
        FrageKundenguthabenVerrechnen(trans.get(), text, Kontakt, true);
        ASSERT_EQ(dialoge->requests().size(), 1);
        // Rendering drops the link's markup, so only its label follows the text.
        EXPECT_EQ(gezeigt(dialoge->last()), text + QStringLiteral("\n\nKontostand des Kunden anzeigen"));
    }
    ZahlungsDiensteEntfernen();
}

TEST_F(ZahlungsTest, PaymentRecordedFromTheInvoiceList)
{
    vorgang(3, 1, 100.00);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            EXPECT_FALSE(f->GruppeDetails->isHidden());
            f->ComboHerkunft->setValue(int(K));
            f->ButtonSpeichern->click();
        });
        // Only the invoice id is passed; the 100.00 checked below comes from the invoice itself,
        // as the step enters no amount.
        EXPECT_EQ(ZahlungZuRechnungErfassen(trans.get(), 1, true), 0);
    }
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 1").toInt(), 30);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_PAYMENT_POSITIONS where INVOICEID = 1").toDouble(), 100.00);
    vorgang(4, 2, 30.00);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click(); });
        // Cancelling gives 255 here, whereas bookPaidDocument() gives 253 for a cancelled dialog.
        EXPECT_EQ(ZahlungZuGutschriftErfassen(trans.get(), 2, true), 255);
    }
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENT_POSITIONS where CREDITID = 2").toInt(), 0);
    // No invoice 999 was created. The 253 returned here therefore has a different cause than in
    // bookPaidDocument(), so return codes must be read per function.
    EXPECT_EQ(ZahlungZuRechnungErfassen(trans.get(), 999, true), 253);
}

TEST(ZahlungsDemo, DemoPaymentsAgreeWithTheirDocuments)
{
    testsupport::DemoCompany demo;
    // Every figure below depends on the demo data, so the test stops if it could not be created.
    // The queries pass nullptr in place of a transaction.
    ASSERT_TRUE(demo.created());
    EXPECT_EQ(ErmittleZahlungsStatusRechnung(nullptr, 1), 30);
    EXPECT_EQ(ErmittleZahlungsStatusRechnung(nullptr, 2), 10);
    TPreis guthaben;
    EXPECT_EQ(HoleKundenGuthaben(nullptr, 1, guthaben), 1);
    // The advance payment of 80.00, 50.00 of it offset against RE-40003.
    EXPECT_DOUBLE_EQ(guthaben.Eigenwaehrung, 30.00);
    TZahlungsbestandSummen s;
    const int konto = FeldwertLesenAlsInteger(nullptr, "ID", "BAS_BANKINGACCOUNTS", "LABEL = 'Geschäftskonto'");
    // The range from 2000 to 2500 is wide enough that the payments' exact dates do not matter. Of
    // the expected receipts, the three amounts named below make 614.63, which leaves 200.00 for
    // the part payment. The sum of doubles is compared to within half a cent.
    HoleZahlungsbestandSummen(nullptr, konto, s, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2500, 1, 1), QTime(0, 0)));
    // RE-40001 (117.69), the part payment of RE-40003 and the paid RE-40006 (189.92) and RE-40007 (307.02).
    EXPECT_NEAR(s.SummeEinnahmen, 814.63, 0.005);
    EXPECT_DOUBLE_EQ(s.SummeAusgaben, 12.50);
    double rest = -1;
    const int fremd = FeldwertLesenAlsInteger(nullptr, "max(ID)", "MOV_PAYMENTS", "PAYMENT_TYPE = 1");
    EXPECT_EQ(ErmittleZuordnungsStatusZahlung(nullptr, fremd, rest), 30);
}
