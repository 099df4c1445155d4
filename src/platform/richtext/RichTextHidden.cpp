// Hidden runs stand for text variables without a value: they stay in the stored text so the
// variable survives, but nothing shows them.

#include "RichTextFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>
#include <vector>

namespace ferolt::richtext {

void removeHiddenRuns(QTextDocument &document)
{
    std::vector<std::pair<int, int>> runs;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().boolProperty(HiddenRun))
                runs.emplace_back(it.fragment().position(), it.fragment().length());
    if (runs.empty())
        return;
    QTextCursor c(&document);
    c.beginEditBlock();
    for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
        c.setPosition(r->first);
        c.setPosition(r->first + r->second, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
}

} // namespace ferolt::richtext
