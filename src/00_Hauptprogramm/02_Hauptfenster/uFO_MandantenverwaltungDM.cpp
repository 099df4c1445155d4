/*
 * Keeps the error state of the company management and turns a flagged input error into an entry of
 * the field map.
 */
#include "uFO_MandantenverwaltungDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"

TFO_MandantenverwaltungDM::TFO_MandantenverwaltungDM()
    : SteuerElementZuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>()),
      ServerPort(dbServerPortStandard.toInt())
{
}

// Defined here because unique_ptr needs the complete map type to delete it.
TFO_MandantenverwaltungDM::~TFO_MandantenverwaltungDM() = default;

QString TFO_MandantenverwaltungDM::DatensatzPruefung()
{
    SteuerElementZuordnung->FehlerEintraegeLoeschen();
    if (EingabeFehler != 1)
        return QString();
    SteuerElementZuordnung->AddFehler(MandantEingabeFeld);
    return MandantEingabeFeld;
}
