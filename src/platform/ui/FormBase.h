#pragma once

#include <QDialog>
#include <QWidget>

namespace ferolt::ui {

// What every window needs when it is created, shown and closed (scaling, layout, form state,
// focus). The program installs one implementation; without one the windows do nothing extra.
class WindowHooks
{
public:
    virtual ~WindowHooks() = default;
    // Before the form is shown for the first time: scaling, layout, form-state registration.
    virtual void formCreated(QWidget *form) = 0;
    // Each time the form becomes visible after formCreated: restore state, focus registration.
    virtual void formShown(QWidget *form) = 0;
    // When the form closes (or is destroyed while registered): store state, deregister.
    virtual void formClosed(QWidget *form) = 0;
    // A frame before it is shown for the first time: scaling and layout.
    virtual void frameCreated(QWidget *frame) = 0;
};

void setWindowHooks(WindowHooks *hooks);
WindowHooks *windowHooks();

// Base of the program's windows. A subclass sets its objectName (the form's name, which names
// its stored state) and builds its controls in its constructor; the registration happens once,
// when the window is first shown, and is undone when it closes.
class FeroltForm : public QDialog
{
    Q_OBJECT
public:
    explicit FeroltForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FeroltForm() override;

    void setVisible(bool visible) override;
    void done(int result) override;
    bool isRegistered() const { return m_registered; }
    // A dialog without a maximise button and with nothing that could use more height (no list,
    // grid, text area or page that grows) has a fixed border, whatever least size it set itself,
    // decided when it is first shown: the window manager offers no resizing (and draws no grips),
    // the window keeps the size that shows its contents and grows only when they need more room,
    // and a stored placement gives it its place, not its size. Resizing such a window only left
    // an empty strip below its buttons.
    bool hasFixedBorder() const { return m_fixedBorder; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Ends the registration (stores the state); safe to call more than once.
    void unregister();

private:
    void keepSize(QSize size);

    bool m_created = false;
    bool m_registered = false;
    bool m_shownRegistered = false;
    bool m_borderDecided = false;
    bool m_fixedBorder = false;
    bool m_sizeKept = false;
};

// Base of the program's frames (parts of windows built in their own class).
class FeroltFrame : public QWidget
{
    Q_OBJECT
public:
    explicit FeroltFrame(QWidget *parent = nullptr);
    void setVisible(bool visible) override;

private:
    bool m_created = false;
};

} // namespace ferolt::ui
