/*
 * Shows and drives the single notice window of an automatic backup. The pointer hinweis is the
 * shared state: AutoBackupHinweisAnzeigen sets it, AutoBackupHinweisAktualisieren works through
 * it, and closing the window, by the helper or by the user, clears it. The window deletes itself
 * on close, so no other pointer to it may be kept past that. The helpers process events
 * themselves, which lets the window paint and the picture timer tick while the caller is busy
 * between two reports.
 */
#include "uFO_AutoBackupHinweis01.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TFO_AutoBackupHinweis01 *hinweis = nullptr;

// Draws a disc or a rounded square on a transparent ground and leaves an eighth of the size free
// at each edge: size 100 gives a margin of 12 and a shape 76 wide, size 48 gives 6 and 36.
QPixmap bild(int groesse, const QColor &farbe, bool kreis)
{
    QPixmap p(groesse, groesse);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(farbe);
    const int rand = groesse / 8;
    if (kreis)
        m.drawEllipse(rand, rand, groesse - 2 * rand, groesse - 2 * rand);
    else
        m.drawRoundedRect(rand, rand, groesse - 2 * rand, groesse - 2 * rand, rand, rand);
    return p;
}

QLabel *bildLabel(QWidget *eltern, int groesse, const QColor &farbe, bool kreis)
{
    auto *l = new QLabel(eltern);
    l->setFixedSize(groesse, groesse);
    l->setPixmap(bild(groesse, farbe, kreis));
    return l;
}

} // namespace

TFO_AutoBackupHinweis01::TFO_AutoBackupHinweis01() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window)
{
    setObjectName(QStringLiteral("FO_AutoBackupHinweis01"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(499, 335);
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(13);
    setFont(schrift);
    setAutoFillBackground(true);
    QPalette hintergrund = palette();
    hintergrund.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
    setPalette(hintergrund);

    auto *haupt = new QVBoxLayout(this);
    auto *kopf = new QLabel(QStringLiteral("Ferolt Warenwirtschaft"), this);
    QFont kopfSchrift = schrift;
    kopfSchrift.setPixelSize(20);
    kopfSchrift.setBold(true);
    kopf->setFont(kopfSchrift);
    kopf->setStyleSheet(QStringLiteral("color: white;"));
    haupt->addWidget(kopf);
    auto *trenner = new QFrame(this);
    trenner->setFixedHeight(4);
    trenner->setStyleSheet(QStringLiteral("background: #f0a020;"));
    haupt->addWidget(trenner);

    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("HTMLabelHinweis"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setStyleSheet(QStringLiteral("color: red; background: white; border: 2px solid red; padding: 6px;"));
    text->setText(QStringLiteral("<B>Achtung:</B> Die automatische Datensicherung von Ferolt Warenwirtschaft wird gerade ausgeführt.<BR><BR>"
                                 "Das Herunterfahren des Computers oder das Schließen dieses Fensters während dieses Vorgangs kann "
                                 "zur Beschädigung der Datenbank und somit zum Datenverlust führen!"));
    haupt->addWidget(text);

    auto *bilder = new QHBoxLayout;
    bilder->addWidget(bildLabel(this, 100, QColor(0x3a, 0x7b, 0xd5), false));
    bilder->addStretch();
    Image5 = bildLabel(this, 48, QColor(0xf0, 0xa0, 0x20), true);
    Image6 = bildLabel(this, 48, QColor(0xf0, 0xa0, 0x20), true);
    Image7 = bildLabel(this, 48, QColor(0xf0, 0xa0, 0x20), true);
    for (QLabel *i : {Image5, Image6, Image7}) {
        i->setVisible(false);
        // The row keeps its place while a picture is hidden.
        QSizePolicy p = i->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        i->setSizePolicy(p);
        bilder->addWidget(i);
    }
    bilder->addStretch();
    bilder->addWidget(bildLabel(this, 100, QColor(0x2e, 0x9e, 0x5b), false));
    haupt->addLayout(bilder);

    auto *unten = new QHBoxLayout;
    RzLabelAktuellerVorgang = new QLabel(QStringLiteral("Automatische Sicherung durchführen..."), this);
    RzLabelAktuellerVorgang->setFixedWidth(241);
    QFont fett = schrift;
    fett.setBold(true);
    RzLabelAktuellerVorgang->setFont(fett);
    RzLabelAktuellerVorgang->setStyleSheet(QStringLiteral("color: white;"));
    unten->addWidget(RzLabelAktuellerVorgang);
    AdvProgressBarFortschritt = new QProgressBar(this);
    AdvProgressBarFortschritt->setTextVisible(false);
    unten->addWidget(AdvProgressBarFortschritt);
    haupt->addLayout(unten);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFO_AutoBackupHinweis01::Timer1Timer);

    // Centres the window on the primary screen by taking its own middle, (249, 167), from the
    // screen's. Without a screen the window system chooses the place.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

// m_tag is the number of pictures now visible, 0 to 3. The tick at 3 hides them all and starts
// again, so one round takes four ticks, about four seconds.
void TFO_AutoBackupHinweis01::Timer1Timer()
{
    switch (m_tag) {
    case 0:
        Image5->setVisible(true);
        m_tag = 1;
        break;
    case 1:
        Image6->setVisible(true);
        m_tag = 2;
        break;
    case 2:
        Image7->setVisible(true);
        m_tag = 3;
        break;
    default:
        for (QLabel *i : {Image5, Image6, Image7})
            i->setVisible(false);
        m_tag = 0;
        break;
    }
}

void TFO_AutoBackupHinweis01::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Timer1->start();
}

// Runs also when the user closes the window. The pointer has to go before the widget is deleted,
// or the next AutoBackupHinweisAktualisieren would use a dead window.
void TFO_AutoBackupHinweis01::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    if (hinweis == this)
        hinweis = nullptr;
    QWidget::closeEvent(event);
}

TFO_AutoBackupHinweis01 *FO_AutoBackupHinweis01() { return hinweis; }

// A second call while the window is up changes neither text nor range. A blank Text keeps the
// constructor's wording.
void AutoBackupHinweisAnzeigen(const QString &Text, int Schritte)
{
    if (hinweis)
        return;
    hinweis = new TFO_AutoBackupHinweis01;
    if (!Text.trimmed().isEmpty())
        hinweis->RzLabelAktuellerVorgang->setText(Text);
    // Schritte of 0 makes the range 0 to 0, which Qt draws as a busy bar without a position.
    hinweis->AdvProgressBarFortschritt->setRange(0, Schritte);
    hinweis->AdvProgressBarFortschritt->setValue(0);
    hinweis->GesamtSchritte = Schritte;
    hinweis->show();
    hinweis->repaint();
    QApplication::processEvents();
}

// Does nothing without a window, so a run may report its steps whether or not the notice is up.
// Events are processed after the last use of hinweis, because the user may close the window in
// there. The bar ignores a Position outside its range.
void AutoBackupHinweisAktualisieren(const QString &Text, int Position)
{
    if (!hinweis)
        return;
    hinweis->RzLabelAktuellerVorgang->setText(Text);
    hinweis->AdvProgressBarFortschritt->setValue(Position);
    hinweis->AdvProgressBarFortschritt->repaint();
    QApplication::processEvents();
    QThread::yieldCurrentThread();
}

void AutoBackupHinweisSchliessen()
{
    if (!hinweis)
        return;
    // Cleared before close(), so a call arriving during the closing already finds no window.
    TFO_AutoBackupHinweis01 *w = hinweis;
    hinweis = nullptr;
    w->close();
}
