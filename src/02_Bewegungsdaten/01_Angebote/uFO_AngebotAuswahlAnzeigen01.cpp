/*
 * Lets the user pick one quote by handing the family's selection routine two factories, first for
 * the data module and then for the dialog on it.
 */
#include "uFO_AngebotAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::offers {

// Traits for kind 0 must exist by now, as the pointer is dereferenced here.
TFO_AngebotAuswahlAnzeigenDM::TFO_AngebotAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(0)) {}

TFO_AngebotAuswahlAnzeigen01::TFO_AngebotAuswahlAnzeigen01(TFO_AngebotAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int AngebotAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_AngebotAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The downcast holds because the factory above makes exactly this type.
            return std::make_unique<TFO_AngebotAuswahlAnzeigen01>(static_cast<TFO_AngebotAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::offers
