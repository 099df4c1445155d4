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

// Sized now and again at each change of page, the stack's own signal followed once.
template <class Pages>
void follow(Pages *pages)
{
    size(pages);
    static const char *const followed = "ferolt_shownPageRoom";
    if (pages->property(followed).toBool())
        return;
    pages->setProperty(followed, true);
    QObject::connect(pages, &Pages::currentChanged, pages, [pages] { size(pages); });
}

} // namespace

void onlyShownPageTakesRoom(QStackedWidget *pages) { follow(pages); }

void onlyShownPageTakesRoom(QTabWidget *pages) { follow(pages); }

} // namespace ferolt::ui
