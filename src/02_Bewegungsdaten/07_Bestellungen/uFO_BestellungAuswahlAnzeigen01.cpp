/*
 * Supplies the shared document selection with a data module and a form for kind 7, both created
 * through factories passed to documentSelection.
 */
#include "uFO_BestellungAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::purchaseorders {

// Kind 7 must have a traits entry, since the pointer is dereferenced at once.
TFO_BestellungAuswahlAnzeigenDM::TFO_BestellungAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(7)) {}

TFO_BestellungAuswahlAnzeigen01::TFO_BestellungAuswahlAnzeigen01(TFO_BestellungAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int BestellungAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_BestellungAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The cast holds because the factory above creates just this data type.
            return std::make_unique<TFO_BestellungAuswahlAnzeigen01>(static_cast<TFO_BestellungAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::purchaseorders
