/*
 * Forwards the hint calls of one open document to a rich-text controller it owns, and lets editor
 * code get back to that controller from the abstract hints interface.
 */
#include "DocumentRichTextHints.h"
#include "FrameParts.h"

#include "reporting/richtext/uFO_RichViewControllerDM.h"

namespace ferolt::editors {

DocumentRichTextHints::DocumentRichTextHints() : m_controller(std::make_unique<reporting::TFO_RichViewControllerDM>()) {}

// Defined here because unique_ptr needs the complete controller type to delete it, and the header
// only declares it.
DocumentRichTextHints::~DocumentRichTextHints() = default;

void DocumentRichTextHints::HinweistextZuruecksetzen() { m_controller->HinweistextZuruecksetzen(); }

void DocumentRichTextHints::HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &VorgangsNummer)
{
    m_controller->HinweisZuVariablenOhneWerteAnzeigen(VorgangsArt, VorgangsNummer);
}

} // namespace ferolt::editors

namespace ferolt::documenteditors {

reporting::TFO_RichViewControllerDM *richTextController(processing::TextVariableHints *Hinweise)
{
    // A null pointer or another implementation of the interface gives null, so callers test the
    // result.
    auto *h = dynamic_cast<editors::DocumentRichTextHints *>(Hinweise);
    return h ? &h->Controller() : nullptr;
}

} // namespace ferolt::documenteditors
