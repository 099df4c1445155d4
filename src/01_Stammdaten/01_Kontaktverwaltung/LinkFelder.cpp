/*
 * Puts an event filter on a line edit that turns its key and mouse events into cursor changes, a
 * link start or a select-all. Events that start the link or select the text end in the filter; the
 * others go on to the edit, so typing and placing the caret work as usual.
 */
#include "LinkFelder.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>

namespace ferolt::contacts {

namespace {

class LinkFilter : public QObject
{
public:
    // The edit is the filter's QObject parent, so the filter is deleted with the edit and needs no
    // other owner.
    LinkFilter(QLineEdit *feld, const QKeySequence &taste, std::function<void(const QString &)> starten)
        : QObject(feld), m_feld(feld), m_taste(taste), m_starten(std::move(starten))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(event);
            if (QKeySequence(k->keyCombination()) == m_taste) {
                starten();
                return true;
            }
            // For a modifier key Qt reports the state after the event, so pressing Ctrl alone
            // already shows the hand.
            zeiger(k->modifiers() & Qt::ControlModifier);
            break;
        }
        case QEvent::KeyRelease:
            zeiger(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier);
            break;
        case QEvent::MouseMove:
            zeiger(static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier) {
                starten();
                return true;
            }
            zeiger(false);
            break;
        case QEvent::MouseButtonDblClick:
            m_feld->selectAll();
            return true;
        case QEvent::Leave:
            zeiger(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void zeiger(bool hand) { m_feld->setCursor(hand ? Qt::PointingHandCursor : Qt::IBeamCursor); }
    void starten()
    {
        const QString t = m_feld->text().trimmed();
        // Blanks alone count as empty; the key or click is still consumed by the caller.
        if (!t.isEmpty() && m_starten)
            m_starten(t);
    }

    QLineEdit *m_feld;
    QKeySequence m_taste;
    std::function<void(const QString &)> m_starten;
};

} // namespace

void linkFeldEinrichten(QLineEdit *Feld, const QKeySequence &Taste, std::function<void(const QString &)> Starten)
{
    auto *f = new LinkFilter(Feld, Taste, std::move(Starten));
    Feld->installEventFilter(f);
}

} // namespace ferolt::contacts
