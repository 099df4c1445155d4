// Steps 2.0.1.1 to 2.0.1.4: document dates and the cancelled order state, calendar messages as
// text, signed payment amounts with the stock and balance procedures, cancelled purchase orders.

#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

namespace {

// The name the file-and-folder dialog stores its window state and grid layout under.
const char *const DateiUndOrdnerDialog = "FO_DateiUndOrdnerAuswahlDialog01";

// Scripts, commit, more scripts, then the end of a three-unit step.
std::uint8_t DreiMarken(TUpdateSchrittKontext &k, const QStringList &vorDemCommit, const QStringList &danach)
{
    for (const QString &s : vorDemCommit)
        k.Skript(s);
    k.Commit();
    for (const QString &s : danach)
        k.Skript(s);
    return DreiEinheitenAbschliessen(k);
}

} // namespace

void DateiUndOrdnerDialogZustaendeLoeschen()
{
    TGlobal *g = Global();
    if (!g || !g->glPfade || g->glPfade->pfSettingsFormStorage.isEmpty())
        return;
    // Every user's and screen size's files; one that cannot go is left, the step goes on.
    OrdnerInhaltLoeschen(g->glPfade->pfSettingsFormStorage, QLatin1String(DateiUndOrdnerDialog) + QLatin1Char('*'), false, false,
                         false);
}

void UpdatesVersion2Ab2010Registrieren()
{
    auto &koerper = updateSchrittKoerper();
    koerper[QStringLiteral("2.0.1.1")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2011_1"), QStringLiteral("VIE_REVENUE_PREVIEW")}, {});
    };
    koerper[QStringLiteral("2.0.1.2")] = [](TUpdateSchrittKontext &k) {
        DateiUndOrdnerDialogZustaendeLoeschen();
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2012_1")}, {QStringLiteral("IB_Script_2012_2")});
    };
    koerper[QStringLiteral("2.0.1.3")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2013_1")},
                          {QStringLiteral("IB_Script_2013_2"), QStringLiteral("SP_ESTIMATED_AMOUNT_IN_STOCK"),
                           QStringLiteral("SP_PRODUCTS_STOCKINFO_OVERALL")});
    };
    koerper[QStringLiteral("2.0.1.4")] = [](TUpdateSchrittKontext &k) {
        k.Fortschritt(1);
        return DreiMarken(k, {QStringLiteral("IB_Script_2014_1")}, {});
    };
}
