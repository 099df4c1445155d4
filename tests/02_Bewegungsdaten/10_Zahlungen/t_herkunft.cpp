/*
 * Checks how the account for a payment is asked for and how a payment is prefilled from an
 * invoice. Some tests fill the picker form directly and read its combo box; where the modal call
 * itself is tested, a ModalSteps step is queued first, since the call returns only after the
 * dialog has been closed. A cancelled picker yields -1, and a booking that needed it passes this
 * on and stores nothing. Changed accounts are committed before the form reads them.
 */
#include "DemoCompany.h"
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/uFO_HerkunftZahlungsEingangAnzeigen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "platform/ui/PickListWidgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace ferolt::payments;

namespace {

// The labels come in the order shown, so a comparison checks the sorting as well.
QStringList eintraege(const TFO_HerkunftZahlungsEingangAnzeigen01 &f)
{
    return f.cxImageComboBoxZahlungsHerkunft->items().descriptions();
}

} // namespace

TEST_F(ZahlungsTest, PickerListsOwnAccountsByLabelAndPreselectsAccountOneOrTheStandard)
{
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (3, 'Bank', 1, 1, 0)");
    // Neither this account of contact 5 (KIND 2) nor the one with ID -1 below may appear in the
    // list.
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (20, 'Kundenkonto', 1, 2, 5)");
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (-1, 'Minus eins', 1, 1, 0)");
    trans->commit();
    {
        TFO_HerkunftZahlungsEingangAnzeigen01 f;
        f.ZahlungsHerkunftComboboxFuellen(C);
        EXPECT_EQ(eintraege(f), QStringList({"Bank", "Kasse C", "Konto K"}));
        EXPECT_EQ(f.cxImageComboBoxZahlungsHerkunft->value().toInt(), int(C)); // no account 1: the standard
        f.ZahlungsHerkunftComboboxFuellen(77);
        EXPECT_EQ(f.cxImageComboBoxZahlungsHerkunft->value().toInt(), 3); // standard not listed: the first
        EXPECT_TRUE(f.ButtonSpeichern->isEnabled());
        EXPECT_TRUE(f.LabelKeinKonto->isHidden());
    }
    trans->start();
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (1, 'Kasse', 3, 1, 0)");
    trans->commit();
    TFO_HerkunftZahlungsEingangAnzeigen01 f;
    // Account 1 now exists and wins over the passed standard 11, although it is only second in the
    // list.
    f.ZahlungsHerkunftComboboxFuellen(C);
    EXPECT_EQ(eintraege(f), QStringList({"Bank", "Kasse", "Kasse C", "Konto K"}));
    EXPECT_EQ(f.cxImageComboBoxZahlungsHerkunft->value().toInt(), 1);
    // Leaves trans running, as SetUp handed it over.
    trans->start();
}

namespace {

const QString KeinKontoText = QStringLiteral(
    "Für die Firma ist noch kein eigenes Konto eingerichtet, auf dem die Zahlung eingegangen sein kann.\n\nBitte richten Sie es "
    "unter \"Einstellungen - Konfiguration... - Firmendaten - Bankverbindungen\" ein.");

} // namespace

// With K and C deleted the list is empty, so saving is disabled and the hint is shown.
TEST_F(ZahlungsTest, PickerWithoutOwnAccountCannotBeConfirmed)
{
    sql("delete from BAS_BANKINGACCOUNTS where KIND = 1");
    trans->commit();
    {
        TFO_HerkunftZahlungsEingangAnzeigen01 f;
        f.ZahlungsHerkunftComboboxFuellen(0);
        EXPECT_EQ(f.cxImageComboBoxZahlungsHerkunft->count(), 0);
        EXPECT_FALSE(f.ButtonSpeichern->isEnabled());
        EXPECT_FALSE(f.LabelKeinKonto->isHidden());
        EXPECT_EQ(f.LabelKeinKonto->text(), KeinKontoText);
    }
    testsupport::ModalSteps schritte;
    schritte.add([](QDialog *d) {
        d->done(QDialog::Accepted); // even forced, there is nothing to confirm
        EXPECT_TRUE(d->isVisible());
        // Cancelling ends the modal loop; otherwise the call below would not return.
        static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click();
    });
    EXPECT_EQ(ZahlungsHerkunftAbfragen(), -1);
    trans->start();
}

// A firm made without an account of its own books a payment of an invoice and the payout of a
// credit note: the picker says where the account is made, and leaving it writes nothing.
TEST_F(ZahlungsTest, BookingWithoutOwnAccountTellsWhereToMakeOneAndWritesNothing)
{
    vorgang(3, 50, 100.00, QStringLiteral("RE-50"));
    vorgang(4, 60, 80.00, QStringLiteral("GU-60"));
    sql("delete from BAS_BANKINGACCOUNTS where KIND = 1");
    // The picker reads the accounts in a transaction of its own.
    trans->commit();
    trans->start();
    for (const int art : {3, 4}) {
        SCOPED_TRACE(art);
        const int id = art == 3 ? 50 : 60;
        TZahlung z;
        if (art == 3)
            ZahlungZuRechnungVorbelegen(trans.get(), id, z);
        else
            ZahlungZuGutschriftVorbelegen(trans.get(), id, z);
        z.ID = -1000;
        z.BankKontoID = -1;
        TZahlungsZuordnungsOptionen o;
        ZahlungsZuordnungsOptionenVorbelegen(trans.get(), o, id, art, false, z.Datum);
        // Neither the payment (-1) nor the options (0) name an account, so saving has to ask for
        // one.
        o.ZahlungsHerkunft_KontenID = 0;
        o.NichtZugeordneterBetragDerZahlung = z.ZahlungsBetrag.Eigenwaehrung;
        o.Schlusszahlung_Eintragen = true;
        // The full amount, 100 for the invoice and 80 for the credit note, is to be booked as the
        // final payment.
        o.Schlusszahlung_Betrag = z.ZahlungsBetrag.Eigenwaehrung;
        // Both start with values that fail the checks below, so a dialog that never opened can't
        // pass for a correct one.
        QString gezeigt;
        bool speichernMoeglich = true;
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *f = static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d);
            gezeigt = f->LabelKeinKonto->isVisible() ? f->LabelKeinKonto->text() : QString();
            speichernMoeglich = f->ButtonSpeichern->isEnabled();
            // F12 cancels the picker, and its -1 comes back as the result of the save.
            QTest::keyClick(d, Qt::Key_F12);
        });
        EXPECT_EQ(ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true), -1);
        EXPECT_EQ(schritte.pending(), 0);
        EXPECT_EQ(gezeigt, KeinKontoText);
        EXPECT_FALSE(speichernMoeglich);
        EXPECT_EQ(wert("select count(*) from MOV_PAYMENTS").toInt(), 0);
        EXPECT_EQ(wert("select count(*) from MOV_PAYMENT_POSITIONS").toInt(), 0);
        // 10 is the state vorgang wrote, so the document still counts as unpaid.
        EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from %1 where ID = %2").arg(art == 3 ? "MOV_INVOICES" : "MOV_CREDITS").arg(id)).toInt(),
                  10);
    }
}

TEST(ZahlungsDemo, PickerOnTheDemoCompanyAndPrefillOfAnInvoice)
{
    testsupport::DemoCompany demo;
    ASSERT_TRUE(demo.created());
    {
        testsupport::ModalSteps schritte;
        QStringList gezeigt;
        QString gewaehlt;
        schritte.add([&](QDialog *d) {
            auto *f = static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d);
            EXPECT_EQ(d->windowTitle(), "Zahlungseingang");
            EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowContextHelpButtonHint)); // a dialog border with help button
            gezeigt = eintraege(*f);
            gewaehlt = f->cxImageComboBoxZahlungsHerkunft->currentText();
            // Takes the second entry, Kasse, instead of the preselected one, which shows that the
            // result follows the choice.
            f->cxImageComboBoxZahlungsHerkunft->setCurrentIndex(1);
            f->ButtonSpeichern->click();
        });
        const int konto = ZahlungsHerkunftAbfragen();
        EXPECT_EQ(gezeigt, QStringList({"Geschäftskonto", "Kasse", "Zwischenkonto"}));
        EXPECT_EQ(gewaehlt, "Geschäftskonto");
        // A second form, filled from the same accounts, tells which ID stands at index 1, so the
        // test needs no fixed account number.
        TFO_HerkunftZahlungsEingangAnzeigen01 f;
        f.ZahlungsHerkunftComboboxFuellen(0);
        EXPECT_EQ(konto, f.cxImageComboBoxZahlungsHerkunft->items().at(1).value.toInt());
    }
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungsHerkunftAbfragen(), -1);
    }
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { d->close(); }); // the close box
        EXPECT_EQ(ZahlungsHerkunftAbfragen(), -1);
    }
    {
        // F12 is "Abbrechen"'s key, as in the other small dialogs that ask before a booking.
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d);
            f->cxImageComboBoxZahlungsHerkunft->setFocus();
            QTest::keyClick(f->cxImageComboBoxZahlungsHerkunft, Qt::Key_Down);
            QTest::keyClick(f->cxImageComboBoxZahlungsHerkunft, Qt::Key_F12);
            EXPECT_FALSE(d->isVisible());
            // If F12 did not close the dialog, it is closed here, so that the test reports the
            // failure instead of hanging in the modal call.
            if (d->isVisible())
                d->reject();
        });
        EXPECT_EQ(ZahlungsHerkunftAbfragen(), -1);
    }

    TZahlung z;
    // Works without a transaction handed in; 0 means the invoice was found and z filled.
    ASSERT_EQ(ZahlungZuRechnungVorbelegen(nullptr, 2, z), 0);
    EXPECT_EQ(z.Text, "Zahlung zu Rechnung RE-40002");
    EXPECT_EQ(z.BelegNummer, "RE-40002");
    EXPECT_EQ(z.EmpfaengerAuftraggeber, "Nordlicht Medien KG");
    EXPECT_EQ(z.VorgangsArt, 3);
    // The prefill chooses no account, which -1 expresses.
    EXPECT_EQ(z.BankKontoID, -1);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Eigenwaehrung, 386.16);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Fremdwaehrung, 386.16);
    // ID 0 gives 255 and an ID without an invoice 254. z still holds invoice 2's text from above,
    // so the empty text at the end shows that a failed prefill clears it.
    EXPECT_EQ(ZahlungZuRechnungVorbelegen(nullptr, 0, z), 255);
    EXPECT_EQ(ZahlungZuRechnungVorbelegen(nullptr, 987654, z), 254);
    EXPECT_TRUE(z.Text.isEmpty());
}
