#include "WindowSize.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

namespace ferolt::ui {

namespace {
QRect freeArea(const QWidget *window)
{
    const QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}
} // namespace

QSize contentsSize(const QWidget *window)
{
    QSize size = window->size();
    if (const QSize hint = window->sizeHint(); hint.isValid())
        size = size.expandedTo(hint);
    if (const QRect frei = freeArea(window); frei.isValid()) {
        // The frame the window manager adds stays on the screen as well.
        const QSize rahmen = window->frameGeometry().size() - window->geometry().size();
        size = size.boundedTo(frei.size() - rahmen);
    }
    return size.expandedTo(window->minimumSize());
}

void growToShowContents(QWidget *window)
{
    if (!window)
        return;
    if (QLayout *l = window->layout())
        l->activate();
    const QSize size = contentsSize(window);
    if (size == window->size())
        return;
    window->resize(size);
    const QRect frei = freeArea(window);
    if (!frei.isValid() || !window->isVisible())
        return;
    QRect g = window->frameGeometry();
    g.moveLeft(std::clamp(g.left(), frei.left(), std::max(frei.left(), frei.right() - g.width() + 1)));
    g.moveTop(std::clamp(g.top(), frei.top(), std::max(frei.top(), frei.bottom() - g.height() + 1)));
    window->move(g.topLeft());
}

QRect keptOnScreen(QRect g, const QWidget *window)
{
    QRect frei = freeArea(window);
    if (!frei.isValid())
        return g;
    // The frame too, once the window manager has given it one.
    const QRect rahmen = window->frameGeometry(), innen = window->geometry();
    frei.adjust(innen.left() - rahmen.left(), innen.top() - rahmen.top(), innen.right() - rahmen.right(),
                innen.bottom() - rahmen.bottom());
    g.setSize(g.size().boundedTo(frei.size()));
    g.moveLeft(std::clamp(g.left(), frei.left(), frei.right() - g.width() + 1));
    g.moveTop(std::clamp(g.top(), frei.top(), frei.bottom() - g.height() + 1));
    return g;
}

QSize PageScrollArea::sizeHint() const
{
    const QWidget *page = widget() ? widget() : m_kommend.data();
    if (!page)
        return m_ohneSeite.isValid() ? m_ohneSeite : QScrollArea::sizeHint();
    const int rahmen = 2 * frameWidth();
    return page->sizeHint().expandedTo(page->minimumSizeHint()) + QSize(rahmen, rahmen);
}

} // namespace ferolt::ui
