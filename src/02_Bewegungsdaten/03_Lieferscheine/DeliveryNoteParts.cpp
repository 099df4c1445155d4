/*
 * Plugs the delivery note dialogs and editor into the shared tables of the editor family, keyed by
 * lookup table name or by document kind 2.
 */
#include "DeliveryNoteParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_LieferscheinAuswahlAnzeigen01.h"
#include "uFO_LieferscheinKategorienNeuBearbeiten01.h"
#include "uFO_LieferscheinNeuBearbeiten01.h"
#include "uFO_LieferscheinStatusNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

void registerDeliveryNoteParts()
{
    using documenteditors::registerDocumentLookupRowEntry;
    registerDocumentLookupRowEntry({QStringLiteral("SUP_DELIVERY_STATES"), LieferscheinStatusNeu, LieferscheinStatusBearbeiten});
    // The category entry takes no flag, so the lambda drops the bool to fit the same slot as the
    // state entry.
    registerDocumentLookupRowEntry({QStringLiteral("SUP_DELIVERY_CATEGORIES"),
                                    [](db::FbTransaction *t, bool) { return LieferscheinKategorienNeu(t); },
                                    LieferscheinKategorienBearbeiten});
    // Index 2 is the same kind number that the order window tests for after a conversion.
    documents::documentEditorEntries().Auswahl[2] = LieferscheinAuswahlAnzeigen;
    LieferscheinEintraegeInstallieren();
}

} // namespace ferolt::deliverynotes
