#pragma once

// The rich-text controller of one open document, as the registry sees it: the hints about
// text variables without values. The kind's module class makes it and hands it to its base.

#include "documents/processing/DocumentEditingModule.h"

#include <memory>

namespace ferolt::reporting { class TFO_RichViewControllerDM; }

namespace ferolt::editors {

class DocumentRichTextHints : public processing::TextVariableHints
{
public:
    DocumentRichTextHints();
    ~DocumentRichTextHints() override;

    void HinweistextZuruecksetzen() override;
    void HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &VorgangsNummer) override;
    reporting::TFO_RichViewControllerDM &Controller() const { return *m_controller; }

private:
    std::unique_ptr<reporting::TFO_RichViewControllerDM> m_controller;
};

} // namespace ferolt::editors
