#pragma once

// The alert window of the user messages: a small tool window that shows one message at a time
// with its position ("2 von 3"), buttons to page, delete, expand and close, and hides itself
// after a while. A position the user dragged it to is kept for the next time.

#include <QStringList>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QTimer;
class QToolButton;
class QUrl;

class TAlertWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AutoHideDelayMs = 5000;
    static constexpr int DesignedWidth = 463;
    static constexpr int DesignedHeight = 120;

    explicit TAlertWindow(QWidget *parent = nullptr);

    // Replaces the messages (HTML); the first one is shown next.
    void setMessages(const QStringList &messages);
    QStringList messages() const { return m_messages; }
    int currentIndex() const { return m_current; }
    // "%d von %d" of the message shown; empty without messages.
    QString positionText() const;
    QString currentHtml() const;

    // Where the window shows up when no position of the user's is stored: the bottom right
    // corner of the first screen.
    void placeAtDefaultPosition();
    // The stored position when there is one; false otherwise (nothing moved).
    bool placeAtStoredPosition();
    bool expanded() const { return m_expanded; }

    // The buttons, by their hints.
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *deleteButton() const { return m_delete; }
    QToolButton *expandButton() const { return m_expand; }
    QToolButton *closeButton() const { return m_close; }
    QTimer *autoHideTimer() const { return m_timer; }

    void showNext();
    void showPrevious();
    void deleteCurrent();
    void setExpanded(bool expanded);
    // Hides the window as the close button does (closed() follows).
    void closeAlert();

signals:
    void anchorClicked(const QUrl &link);
    void messageShown();
    void autoHidden();
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showCurrent();
    void hideAs(void (TAlertWindow::*signal)());
    void keepUserPosition();

    QStringList m_messages;
    int m_current = 0;
    bool m_expanded = false;
    // Where the program placed the window; a different position at hiding is the user's.
    QPoint m_placedAt;
    QTextBrowser *m_text;
    QLabel *m_position;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_delete;
    QToolButton *m_expand;
    QToolButton *m_close;
    QTimer *m_timer;
};
