#include "AlertWindow.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *button(QWidget *parent, const char *name, const QString &hint, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TAlertWindow::TAlertWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_text(new QTextBrowser(this)), m_position(new QLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("AdvAlertWindowOnlineUpdate"));
    resize(DesignedWidth, DesignedHeight);
    m_text->setOpenLinks(false);
    m_text->setFrameShape(QFrame::NoFrame);
    m_position->setObjectName(QStringLiteral("AlertPosition"));
    m_previous = button(this, "AlertZurueck", QStringLiteral("Zurück"), QStringLiteral("<"));
    m_next = button(this, "AlertWeiter", QStringLiteral("Weiter"), QStringLiteral(">"));
    m_delete = button(this, "AlertLoeschen", QStringLiteral("Löschen"), QStringLiteral("x"));
    m_expand = button(this, "AlertAufklappen", QStringLiteral("Aufklappen"), QStringLiteral("+"));
    m_close = button(this, "AlertSchliessen", QStringLiteral("Schließen"), QStringLiteral("X"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_text, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(m_previous);
    row->addWidget(m_position);
    row->addWidget(m_next);
    row->addStretch(1);
    row->addWidget(m_delete);
    row->addWidget(m_expand);
    row->addWidget(m_close);
    layout->addLayout(row);

    m_timer->setSingleShot(true);
    m_timer->setInterval(AutoHideDelayMs);
    connect(m_timer, &QTimer::timeout, this, [this] { hideAs(&TAlertWindow::autoHidden); });
    connect(m_text, &QTextBrowser::anchorClicked, this, &TAlertWindow::anchorClicked);
    connect(m_previous, &QToolButton::clicked, this, &TAlertWindow::showPrevious);
    connect(m_next, &QToolButton::clicked, this, &TAlertWindow::showNext);
    connect(m_delete, &QToolButton::clicked, this, &TAlertWindow::deleteCurrent);
    connect(m_expand, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    connect(m_close, &QToolButton::clicked, this, &TAlertWindow::closeAlert);
    showCurrent();
}

void TAlertWindow::setMessages(const QStringList &messages)
{
    m_messages = messages;
    m_current = 0;
    showCurrent();
}

QString TAlertWindow::positionText() const
{
    return m_messages.isEmpty() ? QString() : QString::asprintf("%d von %d", m_current + 1, int(m_messages.size()));
}

QString TAlertWindow::currentHtml() const { return m_messages.value(m_current); }

void TAlertWindow::showCurrent()
{
    m_text->setHtml(currentHtml());
    m_position->setText(positionText());
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < m_messages.size());
    m_delete->setEnabled(!m_messages.isEmpty());
    if (isVisible()) {
        m_timer->start();
        emit messageShown();
    }
}

void TAlertWindow::showNext()
{
    if (m_current + 1 < m_messages.size()) {
        ++m_current;
        showCurrent();
    }
}

void TAlertWindow::showPrevious()
{
    if (m_current > 0) {
        --m_current;
        showCurrent();
    }
}

void TAlertWindow::deleteCurrent()
{
    if (m_messages.isEmpty())
        return;
    m_messages.removeAt(m_current);
    if (m_current >= m_messages.size())
        m_current = std::max(0, int(m_messages.size()) - 1);
    if (m_messages.isEmpty()) {
        showCurrent();
        closeAlert();
        return;
    }
    showCurrent();
}

void TAlertWindow::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // Expanded, the whole message fits: the window grows upwards from its bottom edge.
    const int height = expanded ? DesignedHeight * 3 : DesignedHeight;
    const int bottom = geometry().bottom();
    resize(width(), height);
    if (isVisible())
        move(x(), bottom - height + 1);
}

void TAlertWindow::placeAtDefaultPosition()
{
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect r = s->geometry();
    move(r.width() - width(), r.height() - height());
    m_placedAt = pos();
}

bool TAlertWindow::placeAtStoredPosition()
{
    QPoint p;
    if (!AlertFensterPositionGespeichert() || !readAlertWindowPosition(p))
        return false;
    move(p);
    m_placedAt = p;
    return true;
}

void TAlertWindow::closeAlert() { hideAs(&TAlertWindow::closed); }

void TAlertWindow::hideAs(void (TAlertWindow::*signal)())
{
    if (!isVisible())
        return;
    hide();
    emit(this->*signal)();
}

void TAlertWindow::keepUserPosition()
{
    if (pos() != m_placedAt && storeAlertWindowPosition(pos()))
        m_placedAt = pos();
}

void TAlertWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
    emit messageShown();
}

void TAlertWindow::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    keepUserPosition();
    QWidget::hideEvent(event);
}

// While the pointer rests on the window it stays, so a message is not taken away mid-read.
void TAlertWindow::enterEvent(QEnterEvent *event)
{
    m_timer->stop();
    QWidget::enterEvent(event);
}

void TAlertWindow::leaveEvent(QEvent *event)
{
    if (isVisible())
        m_timer->start();
    QWidget::leaveEvent(event);
}
