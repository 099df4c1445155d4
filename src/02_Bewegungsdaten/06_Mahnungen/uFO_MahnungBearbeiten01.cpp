#include "uFO_MahnungBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

namespace ferolt::dunning {

int MahnungBearbeiten(db::FbTransaction *, const TMahnungsListe &Mahnungen)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    if (!d.rechtErteilt || !d.rechtErteilt(documents::VorgangsArtTraits(5)->Recht("Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -2;
    }
    if (Mahnungen.isEmpty())
        return -2;
    // The editor window of the letters is not there yet: say so instead of doing nothing.
    MeldungHinweis(QStringLiteral("Mahnungen können in dieser Version noch nicht bearbeitet werden."));
    return -2;
}

} // namespace ferolt::dunning
