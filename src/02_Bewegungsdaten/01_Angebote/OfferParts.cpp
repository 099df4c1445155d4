/*
 * Plugs the quote dialogs and the quote editor into the shared tables of the editor family, keyed
 * by lookup table name or by document kind 0.
 */
#include "OfferParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_AngebotAuswahlAnzeigen01.h"
#include "uFO_AngebotNeuBearbeiten01.h"
#include "uFO_AngebotsKategorienNeuBearbeiten01.h"
#include "uFO_AngebotsStatusNeuBearbeiten01.h"

namespace ferolt::offers {

void registerOfferParts()
{
    using documenteditors::registerDocumentLookupRowEntry;
    registerDocumentLookupRowEntry({QStringLiteral("SUP_OFFER_STATES"), AngebotsStatusNeu, AngebotsStatusBearbeiten});
    // The category entry takes no flag, so the lambda drops the bool to fit the same slot as the
    // state entry.
    registerDocumentLookupRowEntry({QStringLiteral("SUP_OFFER_CATEGORIES"),
                                    [](db::FbTransaction *t, bool) { return AngebotsKategorienNeu(t); },
                                    AngebotsKategorienBearbeiten});
    documents::documentEditorEntries().Auswahl[0] = AngebotAuswahlAnzeigen;
    AngebotEintraegeInstallieren();
}

} // namespace ferolt::offers
