/*
 * Creates the configuration service, puts it into TGlobal and registers callbacks for the basic
 * settings, the reload of changed data and the amount formats. No callback captures the service:
 * each asks Global() when it runs and does nothing, or gives null, while TGlobal or the service is
 * missing.
 */
#include "ConfigurationService.h"

#include "Konfiguration.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

namespace ferolt::configuration {

void installConfiguration(TGlobal &global, CurrencySource *currencies, std::function<QStringList()> printers)
{
    global.glKonfiguration = asService(new TKonfiguration(currencies, std::move(printers)));
    setGrundEinstellungenQuelle([]() -> const TGrundEinstellungen * {
        TGlobal *g = Global();
        return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    });
    // Reached through TGlobal each time, so a later replacement of the service is followed.
    if (global.glKleinstammdaten)
        global.glKleinstammdaten->setKonfigurationAktualisieren([](db::FbTransaction *t) {
            TGlobal *g = Global();
            if (g && g->glKonfiguration)
                g->glKonfiguration->GeaenderteKonfigurationsDatenAktualisieren(t);
        });
    // The callback goes to whatever service TGlobal holds when the list reloads, not necessarily
    // the one built with this list.
    if (currencies)
        currencies->setNachAktualisierung([] {
            TGlobal *g = Global();
            if (g && g->glKonfiguration)
                g->glKonfiguration->GrundEinstellungen()->FormateAktualisieren();
        });
}

} // namespace ferolt::configuration
