/*
 * Plugs the order dialogs and the order editor into the shared tables of the editor family, keyed
 * by lookup table name or by document kind 1.
 */
#include "OrderParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_AuftragAuswahlAnzeigen01.h"
#include "uFO_AuftragNeuBearbeiten01.h"
#include "uFO_AuftragsKategorienNeuBearbeiten01.h"
#include "uFO_AuftragsStatusNeuBearbeiten01.h"

namespace ferolt::orders {

void registerOrderParts()
{
    using documenteditors::registerDocumentLookupRowEntry;
    registerDocumentLookupRowEntry({QStringLiteral("SUP_ORDER_STATES"), AuftragsStatusNeu, AuftragsStatusBearbeiten});
    // The category entry takes no flag, so the lambda drops the bool to fit the same slot as the
    // state entry.
    registerDocumentLookupRowEntry({QStringLiteral("SUP_ORDER_CATEGORIES"),
                                    [](db::FbTransaction *t, bool) { return AuftragsKategorienNeu(t); },
                                    AuftragsKategorienBearbeiten});
    documents::documentEditorEntries().Auswahl[1] = AuftragAuswahlAnzeigen;
    AuftragEintraegeInstallieren();
}

} // namespace ferolt::orders
