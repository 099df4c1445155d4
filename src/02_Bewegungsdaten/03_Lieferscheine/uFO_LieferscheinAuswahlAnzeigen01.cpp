/*
 * Lets the user pick one delivery note by giving the shared documentSelection one factory for the
 * data module, bound to document kind 2, and one for the form built on it.
 */
#include "uFO_LieferscheinAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::deliverynotes {

TFO_LieferscheinAuswahlAnzeigenDM::TFO_LieferscheinAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(2)) {}

TFO_LieferscheinAuswahlAnzeigen01::TFO_LieferscheinAuswahlAnzeigen01(TFO_LieferscheinAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int LieferscheinAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_LieferscheinAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The downcast holds because the first factory makes exactly this data class; change
            // both together.
            return std::make_unique<TFO_LieferscheinAuswahlAnzeigen01>(static_cast<TFO_LieferscheinAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::deliverynotes
