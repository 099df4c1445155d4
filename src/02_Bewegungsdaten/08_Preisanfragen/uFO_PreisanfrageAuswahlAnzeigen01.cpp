/*
 * Lets the user pick one price request by handing the shared selection routine two factories, one
 * for the data module and one for the dialog on it. The chosen record comes back through the
 * reference parameter.
 */
#include "uFO_PreisanfrageAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::pricerequests {

TFO_PreisanfrageAuswahlAnzeigenDM::TFO_PreisanfrageAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(8)) {}

TFO_PreisanfrageAuswahlAnzeigen01::TFO_PreisanfrageAuswahlAnzeigen01(TFO_PreisanfrageAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int PreisanfrageAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_PreisanfrageAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The downcast holds because the first factory creates exactly this type.
            return std::make_unique<TFO_PreisanfrageAuswahlAnzeigen01>(static_cast<TFO_PreisanfrageAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::pricerequests
