#include "uFO_StartBildschirm01.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace {
QPointer<TFO_StartBildschirm01> splash;
}

TFO_StartBildschirm01::TFO_StartBildschirm01() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FO_StartBildschirm01"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(499, 335);
    auto *layout = new QVBoxLayout(this);
    auto *titel = new QLabel(QStringLiteral("Ferolt Warenwirtschaft"), this);
    QFont f = titel->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    titel->setFont(f);
    titel->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(titel);
    layout->addStretch();
    RzLabelAktuellerVorgang = new QLabel(QStringLiteral("Programm wird gestartet..."), this);
    RzLabelAktuellerVorgang->setObjectName(QStringLiteral("RzLabelAktuellerVorgang"));
    layout->addWidget(RzLabelAktuellerVorgang);
    AdvProgressBarFortschritt = new QProgressBar(this);
    AdvProgressBarFortschritt->setObjectName(QStringLiteral("AdvProgressBarFortschritt"));
    AdvProgressBarFortschritt->setTextVisible(false);
    layout->addWidget(AdvProgressBarFortschritt);
    RzLabelRechtlicherHinweis = new QLabel(QStringLiteral("© %s Ferolt Software. Alle Rechte vorbehalten."), this);
    layout->addWidget(RzLabelRechtlicherHinweis);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void StartBildschirmAnzeigen(const QString &Text, int Schritte)
{
    if (splash)
        return;
    splash = new TFO_StartBildschirm01;
    if (!Text.trimmed().isEmpty())
        splash->RzLabelAktuellerVorgang->setText(Text);
    QString hinweis = splash->RzLabelRechtlicherHinweis->text();
    hinweis.replace(QStringLiteral("%s"), QString::number(QDate::currentDate().year()));
    splash->RzLabelRechtlicherHinweis->setText(hinweis);
    splash->AdvProgressBarFortschritt->setRange(0, Schritte);
    splash->AdvProgressBarFortschritt->setValue(0);
    splash->GesamtSchritte = Schritte;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
}

void StartBildschirmFortschrittSetzen(const QString &Text, int Schritt)
{
    if (!splash)
        return;
    splash->RzLabelAktuellerVorgang->setText(Text);
    splash->AdvProgressBarFortschritt->setValue(Schritt);
    splash->AdvProgressBarFortschritt->repaint();
    QCoreApplication::processEvents();
    QThread::yieldCurrentThread();
}

void StartBildschirmSchliessen()
{
    if (!splash)
        return;
    TFO_StartBildschirm01 *s = splash;
    splash = nullptr;
    s->close();
}

TFO_StartBildschirm01 *StartBildschirm() { return splash; }
