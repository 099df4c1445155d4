/*
 * Gathers what a background task needs from the main data module, the global settings and the
 * registered caches, leaving the defaults where a source does not exist yet.
 */
#include "uUN_ThreadAufgaben.h"

#include "GlobalParts.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_Global.h"
#include "uUN_WindowsFunktionen.h"

TThreadAufgabenUmgebung AktiveFirmaUmgebung()
{
    TThreadAufgabenUmgebung u;
    if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance()) {
        u.Verbindung = dm->IB_ConnectionMain.params();
        u.HauptverbindungVerbunden = dm->IB_ConnectionMain.isConnected();
    }
    if (TGlobal *g = Global(); g && g->glInstallation)
        u.OnlineDiensteNutzen = g->glInstallation->isOnlineDiensteNutzen;
    // The connection test runs when the task calls this function, whereas the status lists below
    // are fetched right now.
    u.InternetPruefen = [] { return InternetVerbindungPruefen(); };
    const TThreadAufgabenCaches &c = ThreadAufgabenCaches();
    if (c.StatusListen)
        u.StatusListen = c.StatusListen();
    u.GeaenderteWechselkurseInitialisieren = c.GeaenderteWechselkurseInitialisieren;
    u.GeaendertenWechselkursHinzufuegen = c.GeaendertenWechselkursHinzufuegen;
    return u;
}
