/*
 * Provides the editing module for an order of kind 1, which builds its own frame on request, and
 * registers the factory that makes such modules.
 */
#include "uFR_AuftragNeuBearbeitenFrameDM.h"

#include "uFR_AuftragNeuBearbeitenFrame01.h"

#include "documents/editors/DocumentRichTextHints.h"
#include "documents/editors/PositionsBereich.h"

TFR_AuftragNeuBearbeitenFrameDM::TFR_AuftragNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(1, parent)
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
}

QWidget *TFR_AuftragNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    // Without a host the module works with no frame, so callers must expect null.
    if (!host)
        return nullptr;
    auto *frame = new TFR_AuftragNeuBearbeitenFrame01(host, *this);
    ferolt::editors::PositionsBereichInFrameEinsetzen(*frame);
    // Comes last, so that the first update already finds the positions area in the frame.
    frame->AktualisierenNachCreate();
    return frame;
}

void AuftragsBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        1, [] { return std::make_unique<TFR_AuftragNeuBearbeitenFrameDM>(); });
}
