#include "WindowSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace ferolt::ui {

namespace {
QRect freeArea(const QWidget *window)
{
    const QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}
} // namespace

QMargins frameMargins(const QWidget *window)
{
    // The widget's own frame geometry is brought up to date only when the window moves: a frame
    // added after the window was mapped (X11) stays unknown to it while its place is unchanged.
    if (const QWindow *w = window->windowHandle(); w && window->isVisible())
        return w->frameMargins();
    const QRect rahmen = window->frameGeometry(), innen = window->geometry();
    return QMargins(innen.left() - rahmen.left(), innen.top() - rahmen.top(), rahmen.right() - innen.right(),
                    rahmen.bottom() - innen.bottom());
}

QSize contentsSize(const QWidget *window)
{
    QSize size = window->size();
    if (const QSize hint = window->sizeHint(); hint.isValid())
        size = size.expandedTo(hint);
    if (const QRect frei = freeArea(window); frei.isValid()) {
        // The frame the window manager adds stays on the screen as well.
        const QMargins m = frameMargins(window);
        size = size.boundedTo(frei.size() - QSize(m.left() + m.right(), m.top() + m.bottom()));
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
    frei = frei.marginsRemoved(frameMargins(window));
    g.setSize(g.size().boundedTo(frei.size()));
    g.moveLeft(std::clamp(g.left(), frei.left(), frei.right() - g.width() + 1));
    g.moveTop(std::clamp(g.top(), frei.top(), frei.bottom() - g.height() + 1));
    return g;
}

namespace {
// Watches the window's events (and, for a manager that moves nothing, a short timer) until the
// frame is there; gives up unasked after a few seconds (a window manager that draws no frame).
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget *window, std::function<void()> fit) : QObject(window), m_window(window), m_fit(std::move(fit))
    {
        window->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (++m_checks > 100)
                deleteLater();
            else
                check();
        });
        m_timer.start(30);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && m_fit
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::WindowActivate))
            QTimer::singleShot(0, this, &FrameWatch::check);
        return false;
    }

private:
    void check()
    {
        if (!m_fit || !m_window->isVisible() || frameMargins(m_window).isNull())
            return;
        m_timer.stop();
        m_window->removeEventFilter(this);
        const std::function<void()> fit = std::move(m_fit);
        m_fit = nullptr;
        deleteLater();
        fit();
    }

    QWidget *m_window;
    std::function<void()> m_fit;
    QTimer m_timer;
    int m_checks = 0;
};
} // namespace

void onceFrameKnown(QWidget *window, std::function<void()> fit)
{
    if (window && fit)
        new FrameWatch(window, std::move(fit));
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
