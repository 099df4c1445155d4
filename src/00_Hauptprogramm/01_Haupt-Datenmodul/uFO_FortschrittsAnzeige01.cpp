#include "uFO_FortschrittsAnzeige01.h"

#include "AdvGlassButtonFerolt.h"
#include "WindowRegistration.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

bool FortschrittAbgebrochen = false;

namespace {
TFO_FortschrittsAnzeige01 *fenster = nullptr;
} // namespace

TFO_FortschrittsAnzeige01::TFO_FortschrittsAnzeige01(QWidget *parent)
    : FeroltForm(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FO_FortschrittsAnzeige01"));
    // Always centred: no stored position, no focus overlay.
    setProperty("formStatusVariante", WindowRegistration::OnlyScaling);
    setModal(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    RzLabelThema = new QLabel(QStringLiteral("Thema der aktuellen Aufgabe"), this);
    QFont bold = RzLabelThema->font();
    bold.setBold(true);
    RzLabelThema->setFont(bold);
    AdvSmoothProgressBarFortschritt = new QProgressBar(this);
    cxLabelAktuellerVorgang = new QLabel(QStringLiteral("Aktueller Vorgang"), this);
    cxLabelAktuellerVorgang->setAttribute(Qt::WA_OpaquePaintEvent, false);

    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(QKeySequence(Qt::Key_F11));
    ActionAbbrechen->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionAbbrechen);
    connect(ActionAbbrechen, &QAction::triggered, this, &TFO_FortschrittsAnzeige01::cancel);
    AdvGlassButtonFerolt1 = new TAdvGlassButtonFerolt(ActionAbbrechen->text(), this);
    AdvGlassButtonFerolt1->setObjectName(QStringLiteral("AdvGlassButtonFerolt1"));
    AdvGlassButtonFerolt1->setFixedHeight(25);
    connect(AdvGlassButtonFerolt1, &QPushButton::clicked, ActionAbbrechen, &QAction::trigger);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(RzLabelThema);
    layout->addWidget(AdvSmoothProgressBarFortschritt);
    layout->addWidget(cxLabelAktuellerVorgang);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AdvGlassButtonFerolt1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The size the window is designed for, with the cancel button shown.
    setFixedSize(438, 121);
}

void TFO_FortschrittsAnzeige01::setCancelVisible(bool visible)
{
    if (visible == m_cancelVisible)
        return;
    m_cancelVisible = visible;
    AdvGlassButtonFerolt1->setVisible(visible);
    const int delta = AdvGlassButtonFerolt1->height();
    setFixedHeight(height() + (visible ? delta : -delta));
}

void TFO_FortschrittsAnzeige01::cancel()
{
    FortschrittAbgebrochen = true;
    QApplication::processEvents();
    done(ResultAbort);
}

void TFO_FortschrittsAnzeige01::mousePressEvent(QMouseEvent *event)
{
    // The whole window acts as its caption.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    FeroltForm::mousePressEvent(event);
}

void TFO_FortschrittsAnzeige01::paintEvent(QPaintEvent *event)
{
    FeroltForm::paintEvent(event);
    QPainter painter(this);
    QPen pen(QColor(0x80, 0x80, 0x80));
    pen.setWidth(3);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

TFO_FortschrittsAnzeige01 *FortschrittsAnzeigeFenster() { return fenster; }

void FortschrittsAnzeigeStarten(const QString &thema, const QString &aktuellerVorgang, bool animation, double maximum,
                                bool abbrechenButton)
{
    if (!fenster) {
        fenster = new TFO_FortschrittsAnzeige01;
        // Centred on the screen.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            fenster->move(screen->availableGeometry().center() - fenster->rect().center());
    }
    FortschrittAbgebrochen = false;
    fenster->RzLabelThema->setText(thema);
    fenster->cxLabelAktuellerVorgang->setText(aktuellerVorgang);
    fenster->setCancelVisible(abbrechenButton);
    fenster->setAnimation(animation);
    QProgressBar *bar = fenster->AdvSmoothProgressBarFortschritt;
    if (maximum <= 0) {
        bar->setRange(0, 0);
        bar->setTextVisible(false);
    } else {
        bar->setRange(0, int(std::ceil(maximum)));
        bar->setTextVisible(true);
    }
    bar->setValue(0);
    fenster->show();
    fenster->repaint();
    QApplication::processEvents();
}

void FortschrittsAnzeigeAktualisieren(const QString &aktuellerVorgang, bool meldungenVerarbeiten, double position)
{
    if (!fenster)
        return;
    FortschrittAbgebrochen = false;
    fenster->cxLabelAktuellerVorgang->setText(aktuellerVorgang);
    QProgressBar *bar = fenster->AdvSmoothProgressBarFortschritt;
    if (bar->maximum() > 0)
        bar->setValue(qBound(0, int(std::lround(position)), bar->maximum()));
    if (meldungenVerarbeiten)
        QApplication::processEvents();
}

void FortschrittsAnzeigeVerbergen()
{
    FortschrittAbgebrochen = false;
    if (fenster)
        fenster->hide();
    QApplication::processEvents();
}

void FortschrittsAnzeigeEinblenden()
{
    FortschrittAbgebrochen = false;
    if (fenster)
        fenster->show();
    QApplication::processEvents();
}

void FortschrittsAnzeigeBeenden()
{
    FortschrittAbgebrochen = false;
    if (!fenster)
        return;
    fenster->hide();
    delete fenster;
    fenster = nullptr;
}

void FortschrittsAnzeigeFormStyleSetzen(TFormStyle formStyle)
{
    if (!fenster)
        return;
    const bool wasVisible = fenster->isVisible();
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint, formStyle == TFormStyle::fsStayOnTop);
    if (wasVisible)
        fenster->show();
}
