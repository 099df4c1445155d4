/*
 * Plugs the invoices, document kind 3, into the shared registries: category entries, selection
 * dialog and editor entries.
 */
#include "InvoiceParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_RechnungAuswahlAnzeigen01.h"
#include "uFO_RechnungNeuBearbeiten01.h"
#include "uFO_RechnungsKategorienNeuBearbeiten01.h"

namespace ferolt::invoices {

void registerInvoiceParts()
{
    using documenteditors::registerDocumentLookupRowEntry;
    // The lambda drops the bool because RechnungsKategorienNeu takes only the transaction; the
    // edit entry fits the signature as it is.
    registerDocumentLookupRowEntry({QStringLiteral("SUP_INVOICE_CATEGORIES"),
                                    [](db::FbTransaction *t, bool) { return RechnungsKategorienNeu(t); },
                                    RechnungsKategorienBearbeiten});
    documents::documentEditorEntries().Auswahl[3] = RechnungAuswahlAnzeigen;
    RechnungEintraegeInstallieren();
}

} // namespace ferolt::invoices
