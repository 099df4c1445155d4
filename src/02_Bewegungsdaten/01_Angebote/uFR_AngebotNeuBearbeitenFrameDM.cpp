#include "uFR_AngebotNeuBearbeitenFrameDM.h"

#include "documents/editors/DocumentRichTextHints.h"
#include "documents/editors/PositionsBereich.h"

TFR_AngebotNeuBearbeitenFrameDM::TFR_AngebotNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(0, parent)
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
}

// MOVE TO THE EDITING FRAME: until it exists, the tab shows the positions area alone.
QWidget *TFR_AngebotNeuBearbeitenFrameDM::createFrame(QWidget *host) { return ferolt::editors::PositionsBereichEinsetzen(*this, host); }

void AngebotsBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        0, [] { return std::make_unique<TFR_AngebotNeuBearbeitenFrameDM>(); });
}
