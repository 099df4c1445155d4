#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QSize>

#include <functional>

class QWidget;

namespace ferolt::ui {

// The size that shows a window's pages whole: its layout's size hint, never smaller than the
// window is now, within the free area of its screen.
QSize contentsSize(const QWidget *window);
// Grows the window to that size (a window the screen cannot hold keeps its title bar on it).
void growToShowContents(QWidget *window);
// The frame the window manager put around the window (none before it was shown).
QMargins frameMargins(const QWidget *window);
// A stored placement kept on the window's screen: no larger than its free area, and inside it
// (the screen may have become smaller since it was stored).
QRect keptOnScreen(QRect placement, const QWidget *window);
// Calls fit once the window has its frame. Under X11 the window manager adds it only after the
// window was mapped, later than its show event, so a size fitted there leaves the title bar of a
// window as high as the screen above the screen's top.
void onceFrameKnown(QWidget *window, std::function<void()> fit);

// A scroll area around one page whose size hint is the page's whole size: Qt's own caps its hint
// at a few dozen lines, so a window sized from it cut the page and scrolled. It still shrinks
// as far as a person makes it, and then scrolls.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
    // While the area holds no page yet, its hint is that of the page placed in it later (one
    // placed when first shown), else the hint given (a page made when first shown): the window
    // is laid out as with the page.
    void setPageToCome(QWidget *page) { m_kommend = page; }
    QWidget *pageToCome() const { return m_kommend; }
    void setHintWithoutPage(QSize hint) { m_ohneSeite = hint; }

private:
    QPointer<QWidget> m_kommend;
    QSize m_ohneSeite;
};

} // namespace ferolt::ui
