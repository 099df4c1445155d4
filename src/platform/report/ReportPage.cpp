/*
 * Gathers a page's plain Text lines; RichText is left out, its content being bytes.
 */
#include "ReportPage.h"

namespace report {

QStringList ReportPage::texts() const
{
    QStringList list;
    for (const DrawCommand &c : commands)
        if (c.kind == DrawCommand::Text)
            list << c.text;
    return list;
}

} // namespace report
