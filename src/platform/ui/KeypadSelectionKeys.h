#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace ferolt::ui {

// The numpad "+" and "-" of a selection list for one window: they trigger the window's "tick the
// marked rows" and "untick the marked rows" actions. Watched, not bound as shortcuts: X11 hands a
// keypad "+" to the shortcut map as the plain "+", so a keypad shortcut never fires there.
// Owned by the window; it ends with it.
class KeypadSelectionKeys : public QObject
{
    Q_OBJECT
public:
    static KeypadSelectionKeys *install(QWidget *window, QAction *plus, QAction *minus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeypadSelectionKeys(QWidget *window, QAction *plus, QAction *minus);
    QPointer<QWidget> m_window;
    QPointer<QAction> m_plus;
    QPointer<QAction> m_minus;
};

} // namespace ferolt::ui
