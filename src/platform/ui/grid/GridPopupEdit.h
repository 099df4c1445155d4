#pragma once

// A popup editor: a text field with a drop-down button whose window hosts one control (a pick
// list, for instance). The hosted control ends the drop-down by setting the window's modal
// result; the editor reports that result when the window closes. A grid cell whose column has
// the popup editor kind opens one as its in-place editor.

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace grid {

class PopupEdit;

// Modal results as the hosted controls set them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;

class PopupWindow : public QFrame
{
    Q_OBJECT
public:
    explicit PopupWindow(PopupEdit *editor);
    ~PopupWindow() override;

    PopupEdit *editor() const { return m_editor; }
    // The hosted control is borrowed: closing or destroying the window hands it back unparented.
    void setControl(QWidget *control);
    QWidget *control() const { return m_control; }
    int modalResult() const { return m_modalResult; }
    // Sizes the window so that the hosted control gets that size.
    void fitControl(const QSize &controlSize);
    // Any result but mrNone closes the drop-down.
    void setModalResult(int result);

signals:
    void closed(int modalResult);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void release();

    PopupEdit *m_editor;
    QPointer<QWidget> m_control;
    int m_modalResult = mrNone;
};

class PopupEdit : public QWidget
{
    Q_OBJECT
public:
    explicit PopupEdit(QWidget *parent = nullptr);
    ~PopupEdit() override;

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *button() const { return m_button; }
    PopupWindow *popupWindow() const { return m_popup; }
    void setPopupControl(QWidget *control);
    QWidget *popupControl() const { return m_control; }

    // Free for the hosted control (a pick marks here that it sized the drop-down once).
    int tag() const { return m_tag; }
    void setTag(int tag);
    bool clientEdge() const { return m_clientEdge; }
    void setClientEdge(bool on);

    bool droppedDown() const;
    // Hands the control to the drop-down window and shows it under the field.
    void dropDown();
    // Closes the drop-down with the given result (what a click elsewhere does with its result).
    void closeUp(int modalResult = mrNone);

signals:
    void initPopup();
    void closedUp(int modalResult);
    void tagChanged(int tag);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    PopupWindow *m_popup;
    QPointer<QWidget> m_control;
    int m_tag = 0;
    bool m_clientEdge = false;
};

} // namespace grid
