/*
 * Enters the credit-note functions into the registries of the document editors, through which
 * shared code reaches them.
 */
#include "CreditNoteParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_GutschriftAuswahlAnzeigen01.h"
#include "uFO_GutschriftNeuBearbeiten01.h"
#include "uFO_GutschriftsKategorienNeuBearbeiten01.h"
#include "uFR_GutschriftNeuBearbeitenFrameDM.h"

namespace ferolt::creditnotes {

void registerCreditNoteParts()
{
    GutschriftsBearbeitungRegistrieren();
    GutschriftEintraegeInstallieren();
    documenteditors::registerDocumentLookupRowEntry({QStringLiteral("SUP_CREDIT_CATEGORIES"),
                                                     [](db::FbTransaction *t, bool) { return GutschriftsKategorienNeu(t); },
                                                     GutschriftsKategorienBearbeiten});
    // The index is the kind number, 4 for credit notes, the same that the selection and the editor
    // pass to their base classes.
    documents::documentEditorEntries().Auswahl[4] = GutschriftAuswahlAnzeigen;
}

} // namespace ferolt::creditnotes
