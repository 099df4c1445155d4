#pragma once

#include <QObject>
#include <QList>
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
    // Controls inside the container keep their own Enter (an editable grid).
    void exclude(QWidget *container) { m_excluded.append(container); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterAsTab(QWidget *window);
    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_excluded;
};

} // namespace ferolt::ui
