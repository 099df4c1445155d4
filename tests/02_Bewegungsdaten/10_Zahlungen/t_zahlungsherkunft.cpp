// A payment booked for a firm that has no account of its own yet, as a company made by the quick
// set-up is: the payment dialog says where the account is made instead of asking for a choice
// its list does not offer.
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_ZahlungenZuVorgangVerwalten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QPushButton>
#include <QTest>

using namespace ferolt::payments;

using ZahlungsHerkunft = ZahlungsTest;

TEST_F(ZahlungsHerkunft, AFirmWithoutAnAccountOfItsOwnIsToldWhereToMakeOne)
{
    // The rights check is a hook shared by the whole process. It has to grant the right here, and
    // the last line empties it again for the tests that follow.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    vorgang(3, 50, 100.00, QStringLiteral("RE-50"));
    struct Fall
    {
        const char *name;
        bool konten;
    };
    // The order of the cases matters: the delete in the second pass is not undone, so the pass
    // with accounts has to come first.
    for (const Fall &c : {Fall{"two accounts", true}, Fall{"no account", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.konten)
            sql("delete from BAS_BANKINGACCOUNTS where KIND = 1");
        // The configuration holds a loaded list of accounts, so it is read again after the delete
        // and before the frame is built.
        Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(trans.get());
        QWidget eltern;
        TFR_ZahlungenZuVorgangVerwaltenDM *modul = nullptr;
        TFR_ZahlungenZuVorgangVerwalten01 *frame = nullptr;
        ZahlungenZuVorgangFrameErzeugen(modul, frame, trans.get(), &eltern, 50, 3, true, false, false);
        ASSERT_NE(frame, nullptr);
        dialoge->clear();
        bool offen = false;
        int eintraege = -1;
        {
            testsupport::ModalSteps schritte;
            // Queued before the click on ButtonSchlusszahlung, because the dialog runs inside that
            // click and the results are read after it.
            schritte.add([&](QDialog *d) {
                auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
                eintraege = f->ComboHerkunft->count();
                // Saved as it opened, without choosing an account.
                f->ButtonSpeichern->click();
                // A refused save leaves the dialog visible; the cancel that follows then closes
                // it, so the click that opened it can return.
                offen = d->isVisible();
                f->ButtonAbbrechen->click();
            });
            frame->ButtonSchlusszahlung->click();
        }
        EXPECT_TRUE(offen) << "nothing is booked";
        QStringList texte;
        for (const auto &r : dialoge->requests())
            texte << r.text;
        const bool gesagt = texte.contains(QStringLiteral(
            "Für die Firma ist noch kein eigenes Konto eingerichtet, auf dem die Zahlung eingegangen sein kann.\n\nBitte richten Sie es "
            "unter \"Einstellungen - Konfiguration... - Firmendaten - Bankverbindungen\" ein."));
        EXPECT_EQ(gesagt, !c.konten) << texte.join(QLatin1Char('|')).toStdString();
        // Two accounts give 3 entries and none gives 1, so one entry of the list does not depend
        // on the firm's accounts.
        EXPECT_EQ(eintraege, c.konten ? 3 : 1);
        EXPECT_EQ(wert("select count(*) from MOV_PAYMENTS").toInt(), 0);
        ZahlungenZuVorgangFrameFreigeben(modul, frame, 3);
    }
    gridAktionsDienste().rechtErteilt = {};
}
