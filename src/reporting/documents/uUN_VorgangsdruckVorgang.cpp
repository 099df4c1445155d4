/*
 * Ties together the print data, the letterhead data and an optional preview for one business
 * document. The constructor builds the first two on the same transaction and dictionary and hands
 * the document's kind and ID to the print data. A preview exists from VorschauVorbereiten until
 * VorschauFreigeben or the end of the run. The letterhead choice takes its fallback ID from the
 * print data.
 */
#include "uUN_VorgangsdruckVorgang.h"

#include "uUN_Briefpapier.h"
#include "uUN_Vorgangsdruck.h"

#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"

namespace ferolt::reporting {

TVorgangsdruckVorgang::TVorgangsdruckVorgang(db::FbTransaction *Transaktion, std::uint8_t VorgangsArt, std::int32_t VorgangsID,
                                             const report::DataDictionary *DataDictionary)
    : vdvAktuelleVorgangsArt(VorgangsArt),
      vdvAktuelleVorgangsID(VorgangsID),
      vdvBriefpapier(std::make_unique<TBriefpapier>(Transaktion, DataDictionary)),
      vdvVorgangsdruck(std::make_unique<TVorgangsdruck>(Transaktion, DataDictionary))
{
    // Kind and ID are now held twice, here and in the run's own fields; a later change must reach
    // both copies.
    vdvVorgangsdruck->vdAktuelleVorgangsArt = documents::TVorgangsArt(VorgangsArt);
    vdvVorgangsdruck->vdAktuelleVorgangsID = VorgangsID;
}

// Defaulted here because the unique_ptr members need complete types, which the header only
// declares.
TVorgangsdruckVorgang::~TVorgangsdruckVorgang() = default;

void TVorgangsdruckVorgang::VorschauVorbereiten(TDruckvorschauArt VorschauArt)
{
    // The new preview is built before the assignment destroys an earlier one, so both exist for a
    // moment.
    vdvVorschau = std::make_unique<TVorschauvorgang>(VorschauArt);
}

void TVorgangsdruckVorgang::VorschauFreigeben() { vdvVorschau.reset(); }

void TVorgangsdruckVorgang::ZuVerwendendeBriefpapierDruckvorlageErmitteln(std::int32_t ID, TSprache Sprache)
{
    // With 12 as last used ID, 0 becomes 12, while -1 stays -1. The last used ID starts at 0, so
    // until it is set a 0 is passed on.
    const std::int32_t id = ID == 0 ? vdvVorgangsdruck->vdIDDerZuletztVerwendetenBriefpapierDruckvorlage : ID;
    vdvBriefpapier->bfpBriefpapierVorlagen->ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(id, vdvAktuelleVorgangsArt,
                                                                                                   Sprache);
}

QString TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen()
{
    return QStringLiteral("Für diesen Vorgang konnten keine Druckvorlagen gefunden werden!");
}

QString TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenBenutzerrechten()
{
    return QStringLiteral("Sie verfügen nicht über das benötigte Benutzerrecht, um die Vorschau der Vorgänge der aktuellen "
                          "Vorgangsart anzusehen!");
}

QString TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenVorgangsKopfdaten() const
{
    return QStringLiteral("Für diesen Vorgang (ID: %1) konnten keine Daten gefunden werden!").arg(vdvAktuelleVorgangsID);
}

QString TVorgangsdruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage()
{
    return QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!\r\n\r\nDie ausgewählte Vorlage ist ungültig.");
}

} // namespace ferolt::reporting
