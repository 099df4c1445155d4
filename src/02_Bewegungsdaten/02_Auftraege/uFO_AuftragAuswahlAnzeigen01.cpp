/*
 * Lets the user pick one order by handing the family's selection routine two factories, first for
 * the data module and then for the dialog on it.
 */
#include "uFO_AuftragAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::orders {

// Traits for kind 1 must exist by now, as the pointer is dereferenced here.
TFO_AuftragAuswahlAnzeigenDM::TFO_AuftragAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(1)) {}

TFO_AuftragAuswahlAnzeigen01::TFO_AuftragAuswahlAnzeigen01(TFO_AuftragAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int AuftragAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_AuftragAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The downcast holds because the factory above makes exactly this type.
            return std::make_unique<TFO_AuftragAuswahlAnzeigen01>(static_cast<TFO_AuftragAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::orders
