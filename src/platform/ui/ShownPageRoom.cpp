#include "ShownPageRoom.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace ferolt::ui {

namespace {

template <class Pages>
void size(Pages *pages)
{
    for (int i = 0; i < pages->count(); ++i) {
        const QSizePolicy::Policy p = pages->widget(i) == pages->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pages->widget(i)->setSizePolicy(p, p);
    }
    pages->updateGeometry();
}

} // namespace

void onlyShownPageTakesRoom(QStackedWidget *pages) { size(pages); }

void onlyShownPageTakesRoom(QTabWidget *pages) { size(pages); }

} // namespace ferolt::ui
