#include "BalloonHint.h"

#include <QApplication>
#include <QEvent>
#include <QBoxLayout>
#include <QLabel>
#include <QStyle>

namespace ferolt::ui {

BalloonHint::BalloonHint(QWidget *owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_iconLabel(new QLabel(this))
    , m_header(new QLabel(this))
    , m_text(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    // Header over text beside the icon: a hidden header leaves no line of its own.
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_iconLabel, 0, Qt::AlignTop);
    auto *texte = new QVBoxLayout;
    texte->addWidget(m_header);
    texte->addWidget(m_text);
    texte->addStretch(1);
    layout->addLayout(texte, 1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BalloonHint::hideBalloon);
    setIcon(Icon::Information);
    // Every window with a balloon lets any key take it away, as each of its forms does on a key.
    hideBalloonsOnAnyKey(owner);
}

void BalloonHint::setIcon(Icon icon)
{
    m_icon = icon;
    const auto pixmap = icon == Icon::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
    m_iconLabel->setPixmap(style()->standardIcon(pixmap).pixmap(24, 24));
}

void BalloonHint::showAt(QWidget *control, const QString &text, int durationMs, const QString &header)
{
    m_control = control;
    m_duration = durationMs;
    m_header->setText(header.isEmpty() ? m_defaultHeader : header);
    // Without a header the text starts at the top beside the icon, not below an empty line.
    m_header->setVisible(!m_header->text().isEmpty());
    m_rawText = text;
    // Messages break their lines with "\n\r" or "\r\n" as well: a label drew the "\r" as a
    // blank at the start of the next line.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text->setText(shown);
    adjustSize();
    if (control)
        move(control->mapToGlobal(QPoint(control->width() / 2, control->height())));
    if (m_playSound)
        QApplication::beep();
    show();
    raise();
    m_timer.start(qMax(0, durationMs));
}

void BalloonHint::hideBalloon()
{
    m_timer.stop();
    const bool wasVisible = isVisible();
    hide();
    if (wasVisible)
        emit hidden();
}

QString BalloonHint::text() const { return m_rawText; }
QString BalloonHint::header() const { return m_header->text(); }

void BalloonHint::mousePressEvent(QMouseEvent *) { hideBalloon(); }

namespace {

// Sees the keys before the field does, as a form with key preview.
class BalloonKeyCloser : public QObject
{
public:
    explicit BalloonKeyCloser(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto *w = qobject_cast<QWidget *>(watched); w && (w == m_window || m_window->isAncestorOf(w)))
                for (BalloonHint *b : m_window->findChildren<BalloonHint *>())
                    if (b->isShowing())
                        b->hideBalloon();
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void hideBalloonsOnAnyKey(QWidget *window)
{
    // One closer per window, however many balloons it has.
    if (window && !window->property("ferolt_balloonKeyCloser").toBool()) {
        window->setProperty("ferolt_balloonKeyCloser", true);
        new BalloonKeyCloser(window);
    }
}

} // namespace ferolt::ui
