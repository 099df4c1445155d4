/*
 * Connects the letters, document kind 6, to the shared editor registries: editing module, window
 * entries, the lookup dialogs by table name and the selection dialog.
 */
#include "LetterParts.h"

#include "documents/model/DocumentEditorEntries.h"

#include "uFO_BriefAuswahlAnzeigen01.h"
#include "uFO_BriefKategorienNeuBearbeiten01.h"
#include "uFO_BriefNeuBearbeiten01.h"
#include "uFR_BriefNeuBearbeitenFrameDM.h"
#include "uFO_BriefStatusNeuBearbeiten01.h"

namespace ferolt::letters {

void registerLetterParts()
{
    BriefsBearbeitungRegistrieren();
    BriefEintraegeInstallieren();
    using documenteditors::registerDocumentLookupRowEntry;
    registerDocumentLookupRowEntry({QStringLiteral("SUP_LETTER_STATES"), BriefStatusNeu, BriefStatusBearbeiten});
    // The category dialog has no use for the registry's flag, so a lambda drops it.
    registerDocumentLookupRowEntry({QStringLiteral("SUP_LETTER_CATEGORIES"),
                                    [](db::FbTransaction *t, bool) { return BriefKategorienNeu(t); }, BriefKategorienBearbeiten});
    documents::documentEditorEntries().Auswahl[6] = BriefAuswahlAnzeigen;
}

} // namespace ferolt::letters
