#include "uFR_AuftragNeuBearbeitenFrameDM.h"

#include "documents/editors/DocumentRichTextHints.h"

TFR_AuftragNeuBearbeitenFrameDM::TFR_AuftragNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(1, parent)
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
}

void AuftragsBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        1, [] { return std::make_unique<TFR_AuftragNeuBearbeitenFrameDM>(); });
}
