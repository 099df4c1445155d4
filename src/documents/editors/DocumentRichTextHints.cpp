#include "DocumentRichTextHints.h"

#include "reporting/richtext/uFO_RichViewControllerDM.h"

namespace ferolt::editors {

DocumentRichTextHints::DocumentRichTextHints() : m_controller(std::make_unique<reporting::TFO_RichViewControllerDM>()) {}

DocumentRichTextHints::~DocumentRichTextHints() = default;

void DocumentRichTextHints::HinweistextZuruecksetzen() { m_controller->HinweistextZuruecksetzen(); }

void DocumentRichTextHints::HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &VorgangsNummer)
{
    m_controller->HinweisZuVariablenOhneWerteAnzeigen(VorgangsArt, VorgangsNummer);
}

} // namespace ferolt::editors
