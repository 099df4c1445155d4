#include "DemoCompany.h"
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/ui/PickListWidgets.h"

#include <QGroupBox>
#include <QPushButton>

using namespace ferolt::payments;

namespace {

ferolt::documents::TVorgangsZahlungsBuchung buchung(int id, double betrag, int herkunft)
{
    ferolt::documents::TVorgangsZahlungsBuchung b;
    b.VorgangsArt = 3;
    b.VorgangsID = id;
    b.VorgangsNummer = QStringLiteral("RE-%1").arg(id);
    b.BenutzerID = 7;
    b.KontaktID = 5;
    b.FremdWaehrungsID = 1;
    b.WechselKurs = 1;
    b.ZahlungsBetrag = {betrag, betrag};
    b.Herkunft = herkunft;
    b.Text = QStringLiteral("Zahlung zu Rechnung RE-%1").arg(id);
    return b;
}

} // namespace

TEST_F(ZahlungsTest, PaidDocumentIsBookedOnItsOriginOrThroughTheDialog)
{
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    ASSERT_NE(dienste, nullptr);
    vorgang(3, 1, 119.00);
    vorgang(3, 2, 50.00);
    vorgang(3, 3, 40.00);

    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(1, 119.00, K)), 0);
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 1").toInt(), 30);
    EXPECT_DOUBLE_EQ(dienste->paidAmount(trans.get(), 3, 1).Eigenwaehrung, 119.00);
    EXPECT_EQ(dienste->paymentState(trans.get(), 3, 1), 30);
    EXPECT_EQ(wert("select BANKING_ACCOUNTID from MOV_PAYMENTS").toInt(), int(K));
    EXPECT_EQ(wert("select DELETE_FROM_INSTANCE from MOV_PAYMENTS").toInt(), -1);

    // The editors write the state themselves.
    auto ohneStatus = buchung(2, 50.00, C);
    ohneStatus.StatusSchreiben = false;
    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), ohneStatus), 0);
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 2").toInt(), 10);
    EXPECT_EQ(dienste->paymentState(trans.get(), 3, 2), 30);

    // Without origin the dialog asks it and settles in full.
    {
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
    EXPECT_EQ(wert("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = (select max(ID) from MOV_PAYMENTS)").toInt(), int(C));
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 3").toInt(), 30);
    vorgang(3, 4, 10.00);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(4, 10.00, -1)), 253);
    }
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 4").toInt(), 0);
    ZahlungsDiensteEntfernen();
    EXPECT_EQ(ferolt::documents::documentPayments(), nullptr);
}

// A condition that counts as paid but names no account says why the assignment dialog follows,
// for invoices and credit notes, before the dialog opens.
TEST_F(ZahlungsTest, APaidConditionWithoutAccountExplainsTheDialogFirst)
{
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    vorgang(3, 5, 119.00);
    vorgang(4, 6, 59.50);
    struct Fall
    {
        int art, id;
        double betrag;
        const char *text;
    };
    const Fall faelle[] = {
        {3, 5, 119.00, "Zu der Rechnung \"RE-5\" mit dem Betrag \"119,00 EUR\" soll die Zahlungskondition \"Bar\" verwendet werden.\r\n\r\n"
                       "Bei dieser Zahlungsart ist keine Herkunft hinterlegt.\r\nDeswegen müssen Sie die Zahlungsherkunft jetzt angeben."},
        {4, 6, 59.50, "Zu der Gutschrift \"RE-6\" mit dem Betrag \"59,50 EUR\" soll die Zahlungskondition \"Bar\" verwendet werden.\r\n\r\n"
                      "Bei dieser Zahlungsart ist keine Herkunft hinterlegt.\r\nDeswegen müssen Sie die Zahlungsherkunft jetzt angeben."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        int hinweiseVorDemDialog = -1;
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            hinweiseVorDemDialog = int(dialoge->requests().size());
            static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click();
        });
        dialoge->clear();
        auto b = buchung(f.id, f.betrag, 0);
        b.VorgangsArt = f.art;
        b.KonditionsBezeichnung = QStringLiteral("Bar");
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), b), 253);
        ASSERT_EQ(hinweiseVorDemDialog, 1);
        EXPECT_EQ(dialoge->requests().first().text, QString::fromUtf8(f.text)) << dialoge->requests().first().text.toStdString();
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
        EXPECT_EQ(ZahlungZuRechnungErfassen(trans.get(), 1, true), 0);
    }
    EXPECT_EQ(wert("select PAYMENT_STATE from MOV_INVOICES where ID = 1").toInt(), 30);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_PAYMENT_POSITIONS where INVOICEID = 1").toDouble(), 100.00);
    vorgang(4, 2, 30.00);
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungZuGutschriftErfassen(trans.get(), 2, true), 255);
    }
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENT_POSITIONS where CREDITID = 2").toInt(), 0);
    EXPECT_EQ(ZahlungZuRechnungErfassen(trans.get(), 999, true), 253);
}

TEST(ZahlungsDemo, DemoPaymentsAgreeWithTheirDocuments)
{
    testsupport::DemoCompany demo;
    ASSERT_TRUE(demo.created());
    EXPECT_EQ(ErmittleZahlungsStatusRechnung(nullptr, 1), 30);
    EXPECT_EQ(ErmittleZahlungsStatusRechnung(nullptr, 2), 10);
    TPreis guthaben;
    EXPECT_EQ(HoleKundenGuthaben(nullptr, 1, guthaben), 1);
    // The advance payment of 80.00, 50.00 of it offset against RE-40003.
    EXPECT_DOUBLE_EQ(guthaben.Eigenwaehrung, 30.00);
    TZahlungsbestandSummen s;
    const int konto = FeldwertLesenAlsInteger(nullptr, "ID", "BAS_BANKINGACCOUNTS", "LABEL = 'Geschäftskonto'");
    HoleZahlungsbestandSummen(nullptr, konto, s, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2500, 1, 1), QTime(0, 0)));
    // RE-40001, the part payment of RE-40003 and the paid RE-40006 (142.32) and RE-40007 (307.02).
    EXPECT_NEAR(s.SummeEinnahmen, 756.44, 0.005);
    EXPECT_DOUBLE_EQ(s.SummeAusgaben, 12.50);
    double rest = -1;
    const int fremd = FeldwertLesenAlsInteger(nullptr, "max(ID)", "MOV_PAYMENTS", "PAYMENT_TYPE = 1");
    EXPECT_EQ(ErmittleZuordnungsStatusZahlung(nullptr, fremd, rest), 30);
}
