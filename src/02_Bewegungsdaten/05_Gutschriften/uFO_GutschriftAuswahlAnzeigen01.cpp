/*
 * Lets the user pick one credit note by giving the shared selection routine two factories, one for
 * the data and one for the dialog.
 */
#include "uFO_GutschriftAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::creditnotes {

TFO_GutschriftAuswahlAnzeigenDM::TFO_GutschriftAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(4)) {}

TFO_GutschriftAuswahlAnzeigen01::TFO_GutschriftAuswahlAnzeigen01(TFO_GutschriftAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int GutschriftAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    // Tested before anything is created; a missing right looks to the caller like a cancelled
    // pick.
    if (!documenteditors::selectionListRightGranted(4))
        return -2;
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_GutschriftAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The cast holds because the first factory makes exactly this type.
            return std::make_unique<TFO_GutschriftAuswahlAnzeigen01>(static_cast<TFO_GutschriftAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::creditnotes
