/*
 * Widens visible, non-stretched header sections to their size hint, at once and whenever the
 * section count changes.
 */
#include "HeaderCaptions.h"

#include <QHeaderView>

namespace ferolt::ui {

void keepCaptionsWhole(QHeaderView *header)
{
    if (!header)
        return;
    auto fit = [header] {
        for (int s = 0; s < header->count(); ++s)
            if (!header->isSectionHidden(s) && header->sectionResizeMode(s) != QHeaderView::Stretch)
                header->resizeSection(s, std::max(header->sectionSize(s), header->sectionSizeHint(s)));
    };
    // With the header as context the connection ends with it, so fit never runs on a destroyed
    // header.
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, fit);
    fit();
}

} // namespace ferolt::ui
