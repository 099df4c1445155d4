#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace ferolt::ui {

// A balloon beside a control with an icon, a header and a text, closed after a given time or on
// a click.
class BalloonHint : public QFrame
{
    Q_OBJECT
public:
    enum class Icon { Information, Error };

    explicit BalloonHint(QWidget *owner = nullptr);

    void setIcon(Icon icon);
    Icon icon() const { return m_icon; }
    void setDefaultHeader(const QString &header) { m_defaultHeader = header; }
    QString defaultHeader() const { return m_defaultHeader; }
    void setPlaySound(bool on) { m_playSound = on; }
    bool playSound() const { return m_playSound; }

    // Shows the balloon at the control for durationMs milliseconds; an empty header takes the default.
    void showAt(QWidget *control, const QString &text, int durationMs, const QString &header = QString());
    void hideBalloon();

    bool isShowing() const { return isVisible(); }
    // The text as given, its line breaks as the message writes them.
    QString text() const;
    QString header() const;
    int durationMs() const { return m_duration; }
    QWidget *control() const { return m_control; }

signals:
    void hidden();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Icon m_icon = Icon::Information;
    QString m_defaultHeader;
    bool m_playSound = false;
    int m_duration = 0;
    QLabel *m_iconLabel;
    QLabel *m_header;
    QLabel *m_text;
    QString m_rawText;
    QTimer m_timer;
    QPointer<QWidget> m_control;
};

// Any key pressed in the window, in whichever of its fields, takes away the balloons shown in it
// (the field keeps the key).
void hideBalloonsOnAnyKey(QWidget *window);

} // namespace ferolt::ui
