/*
 * Lets the user choose one invoice through the shared documentSelection, which gets a factory for
 * the data module with the traits of document kind 3 and another for the form.
 */
#include "uFO_RechnungAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::invoices {

TFO_RechnungAuswahlAnzeigenDM::TFO_RechnungAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(3)) {}

TFO_RechnungAuswahlAnzeigen01::TFO_RechnungAuswahlAnzeigen01(TFO_RechnungAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int RechnungAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_RechnungAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The static_cast relies on the first factory making this very data class.
            return std::make_unique<TFO_RechnungAuswahlAnzeigen01>(static_cast<TFO_RechnungAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::invoices
