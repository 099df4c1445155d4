#include "DemoCompany.h"
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/uFO_HerkunftZahlungsEingangAnzeigen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "platform/ui/PickListWidgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace ferolt::payments;

namespace {

QStringList eintraege(const TFO_HerkunftZahlungsEingangAnzeigen01 &f)
{
    return f.cxImageComboBoxZahlungsHerkunft->items().descriptions();
}

} // namespace

TEST_F(ZahlungsTest, PickerListsOwnAccountsByLabelAndPreselectsAccountOneOrTheStandard)
{
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (3, 'Bank', 1, 1, 0)");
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
    f.ZahlungsHerkunftComboboxFuellen(C);
    EXPECT_EQ(eintraege(f), QStringList({"Bank", "Kasse", "Kasse C", "Konto K"}));
    EXPECT_EQ(f.cxImageComboBoxZahlungsHerkunft->value().toInt(), 1);
    trans->start();
}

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
        EXPECT_EQ(f.LabelKeinKonto->text(), "Es ist kein eigenes Konto angelegt.");
    }
    testsupport::ModalSteps schritte;
    schritte.add([](QDialog *d) {
        d->done(QDialog::Accepted); // even forced, there is nothing to confirm
        EXPECT_TRUE(d->isVisible());
        static_cast<TFO_HerkunftZahlungsEingangAnzeigen01 *>(d)->ButtonAbbrechen->click();
    });
    EXPECT_EQ(ZahlungsHerkunftAbfragen(), -1);
    trans->start();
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
            f->cxImageComboBoxZahlungsHerkunft->setCurrentIndex(1);
            f->ButtonSpeichern->click();
        });
        const int konto = ZahlungsHerkunftAbfragen();
        EXPECT_EQ(gezeigt, QStringList({"Geschäftskonto", "Kasse", "Zwischenkonto"}));
        EXPECT_EQ(gewaehlt, "Geschäftskonto");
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
            if (d->isVisible())
                d->reject();
        });
        EXPECT_EQ(ZahlungsHerkunftAbfragen(), -1);
    }

    TZahlung z;
    ASSERT_EQ(ZahlungZuRechnungVorbelegen(nullptr, 2, z), 0);
    EXPECT_EQ(z.Text, "Zahlung zu Rechnung RE-40002");
    EXPECT_EQ(z.BelegNummer, "RE-40002");
    EXPECT_EQ(z.EmpfaengerAuftraggeber, "Nordlicht Medien KG");
    EXPECT_EQ(z.VorgangsArt, 3);
    EXPECT_EQ(z.BankKontoID, -1);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Eigenwaehrung, 386.16);
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Fremdwaehrung, 386.16);
    EXPECT_EQ(ZahlungZuRechnungVorbelegen(nullptr, 0, z), 255);
    EXPECT_EQ(ZahlungZuRechnungVorbelegen(nullptr, 987654, z), 254);
    EXPECT_TRUE(z.Text.isEmpty());
}
