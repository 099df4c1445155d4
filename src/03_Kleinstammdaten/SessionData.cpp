#include "SessionData.h"

#include "LookupLists.h"

#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

namespace ferolt::lookups {

std::uint8_t loadSessionData(TGlobal &global, db::FbTransaction *Transaktion, std::function<QStringList()> printers)
{
    // The old configuration still points at the old currency list; it goes with it.
    if (global.glKonfiguration)
        global.glKonfiguration->setWaehrungen(nullptr);
    LookupLists &listen = installLookupLists(global);
    configuration::installConfiguration(global, &listen.ksdWaehrungen, std::move(printers));
    const std::uint8_t ergebnis = global.glKleinstammdaten->AlleKleinstammdatenHolen(Transaktion);
    global.glKonfiguration->HoleAlleEinstellungenAusDatenbank(Transaktion, 0);
    global.glKonfiguration->AktualisiereBenutzerBezogenePfade(Transaktion);
    return ergebnis;
}

void releaseSessionData(TGlobal &global)
{
    if (global.glKonfiguration)
        global.glKonfiguration->setWaehrungen(nullptr);
    releaseLookupLists();
}

} // namespace ferolt::lookups
