#include "uFR_AngebotNeuBearbeitenFrameDM.h"

#include "documents/editors/DocumentRichTextHints.h"

TFR_AngebotNeuBearbeitenFrameDM::TFR_AngebotNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(0, parent)
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
}

void AngebotsBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        0, [] { return std::make_unique<TFR_AngebotNeuBearbeitenFrameDM>(); });
}
