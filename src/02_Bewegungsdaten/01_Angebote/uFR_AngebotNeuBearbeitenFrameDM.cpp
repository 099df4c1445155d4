/*
 * Provides the editing module for a quote of kind 0, which builds its own frame on request, and
 * registers the factory that makes such modules.
 */
#include "uFR_AngebotNeuBearbeitenFrameDM.h"

#include "uFR_AngebotNeuBearbeitenFrame01.h"

#include "documents/editors/DocumentRichTextHints.h"
#include "documents/editors/PositionsBereich.h"

TFR_AngebotNeuBearbeitenFrameDM::TFR_AngebotNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(0, parent)
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
}

QWidget *TFR_AngebotNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    // Without a host the module works with no frame, so callers must expect null.
    if (!host)
        return nullptr;
    auto *frame = new TFR_AngebotNeuBearbeitenFrame01(host, *this);
    ferolt::editors::PositionsBereichInFrameEinsetzen(*frame);
    // Comes last, so that the first update already finds the positions area in the frame.
    frame->AktualisierenNachCreate();
    return frame;
}

void AngebotsBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        0, [] { return std::make_unique<TFR_AngebotNeuBearbeitenFrameDM>(); });
}
