#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ferolt::ui {

// "Enter moves on like Tab" for one window: Return and Enter in one of its controls move the
// focus to the next control, except on buttons (they are pressed) and in multi-line editors.
// Owned by the window; it ends with it.
class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    static EnterAsTab *install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterAsTab(QWidget *window);
    QPointer<QWidget> m_window;
};

} // namespace ferolt::ui
