// Steps 2.0.0.2 to 2.0.0.6: purchase currencies and report aliases, debitor numbers and text variables,
// the contact-persons view and rounded calculated prices, SEPA data.

#include "uFR_UpdatesVersion2DM.h"
#include "uUN_ReportUpdates.h"

#include "platform/db/FbTransaction.h"

void UpdatesVersion2Ab2002Registrieren()
{
    auto &koerper = updateSchrittKoerper();
    koerper[QStringLiteral("2.0.0.2")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("IB_Script_2002_1"));
        k.Commit();
        k.Skript(QStringLiteral("IB_Script_2002_2"));
        k.Commit();
        k.Fortschritt(2);
        EinkaufsWaehrungenVorbelegen(k.Transaktion());
        k.Fortschritt(3);
        ReferenzBezeichnungenNachtragen(k.Transaktion());
        AbweichendeKonditionenKennzeichnen(k.Transaktion());
        // The user templates follow the renamed aliases; one cancelled in its window keeps the
        // system templates' stamp where it was.
        const auto vorlagen = static_cast<std::int8_t>(DruckvorlagenAnpassenVersion2(&k.Transaktion(), 0));
        return EinheitenAbschliessen(k, 5, vorlagen >= 0);
    };
    koerper[QStringLiteral("2.0.0.3")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("IB_Script_2003_1"));
        k.Fortschritt(2);
        k.Skript(QStringLiteral("SUP_TEXT_VARIABLES_2003"));
        k.Commit();
        k.Fortschritt(3);
        // The lock marks are -1 or 0 now: the column can take the flag's domain.
        k.Skript(QStringLiteral("IB_Script_2003_2"));
        k.Commit();
        k.Fortschritt(4);
        DebitorenUndKreditorenNummernNachtragen(k.Transaktion());
        return EinheitenAbschliessen(k, 6);
    };
    koerper[QStringLiteral("2.0.0.4")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("VIE_CONTACT_PERSONS"));
        k.Commit();
        k.Fortschritt(2);
        KalkulationsPreiseRunden(k.Transaktion());
        k.Fortschritt(3);
        return EinheitenAbschliessen(k, 5);
    };
    koerper[QStringLiteral("2.0.0.5")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        k.Fortschritt(2);
        return EinheitenAbschliessen(k, 4);
    };
    koerper[QStringLiteral("2.0.0.6")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        k.Skript(QStringLiteral("IB_Script_2006_1"));
        k.Skript(QStringLiteral("SUP_TEXT_VARIABLES_2006"));
        k.Commit();
        k.Skript(QStringLiteral("IB_Script_2006_2"));
        k.Commit();
        k.Fortschritt(2);
        BankverbindungenUmstellen(k.Transaktion());
        return EinheitenAbschliessen(k, 4);
    };
}
