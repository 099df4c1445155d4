/*
 * Small accessors through which the configuration reads and writes TGlobal's folder set and reads
 * its installation kind and active database number. They look TGlobal up anew on each call and
 * keep no state of their own. While the object they need is missing, reads give an empty string,
 * false or -1, and folder writes are dropped.
 */
#include "GlobalAccess.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

namespace ferolt::configuration {

namespace {

TPfade *pfade()
{
    TGlobal *g = Global();
    return g ? g->glPfade.get() : nullptr;
}

// Maps a folder kind to the address of its member in p, so setGlobalFolder and globalFolder share
// one mapping. A new GlobalFolder value needs its case here, because both callers dereference the
// result.
QString *slot(TPfade &p, GlobalFolder which)
{
    switch (which) {
    case GlobalFolder::FileIcons: return &p.pfDateiIcons;
    case GlobalFolder::Reports: return &p.pfReports;
    case GlobalFolder::Newsletter: return &p.pfNewsletterVorlagen;
    case GlobalFolder::MailMerge: return &p.pfSerienDruckVorlagen;
    case GlobalFolder::Labels: return &p.pfEtikettenDruckVorlagen;
    case GlobalFolder::Archive: return &p.pfArchiv;
    case GlobalFolder::NetworkData: return &p.pfNetzwerkDatenverzeichnis;
    }
    return nullptr;
}

// Without TGlobal or installation data the answer is false for any kind, so both public tests can
// be false at once.
bool installationIs(int kind)
{
    TGlobal *g = Global();
    return g && g->glInstallation && int(g->glInstallation->isInstallationsart) == kind;
}

} // namespace

QString programFolder()
{
    TPfade *p = pfade();
    return p ? p->pfFrontend : QString();
}

QString settingsFolder()
{
    TPfade *p = pfade();
    return p ? p->pfSettings : QString();
}

QString iniFolder()
{
    TPfade *p = pfade();
    return p ? p->pfINIDatei : QString();
}

void setGlobalFolder(GlobalFolder which, const QString &folder)
{
    if (TPfade *p = pfade())
        *slot(*p, which) = folder;
}

QString globalFolder(GlobalFolder which)
{
    TPfade *p = pfade();
    return p ? *slot(*p, which) : QString();
}

bool isWorkstationInstallation() { return installationIs(int(isaArbeitsplatz)); }
bool isServerInstallation() { return installationIs(int(isaServer)); }

int activeDatabaseNumber()
{
    TGlobal *g = Global();
    // Each link of the chain is tested before the next one is followed.
    if (!g || !g->glDatenbanken || !g->glDatenbanken->dbAktiveDatenbank)
        return -1;
    return g->glDatenbanken->dbAktiveDatenbank->dbDatenbankNummer;
}

} // namespace ferolt::configuration
