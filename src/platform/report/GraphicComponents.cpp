/*
 * Converts the stored bytes to plain text afresh on each call.
 */
#include "GraphicComponents.h"

#include "platform/richtext/RichTextFormat.h"

namespace report {

QString RichText::plainText() const
{
    return ferolt::richtext::toPlainText(m_richText);
}

} // namespace report
