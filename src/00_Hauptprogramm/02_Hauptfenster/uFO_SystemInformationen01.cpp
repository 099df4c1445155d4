#include "uFO_SystemInformationen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "uFO_Servicefunktionen01.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr int OrdnerBreite = 470;

QString anzeigeOrdner(const QString &ordner)
{
    return ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// The tool that shows the computer's system information, empty when there is none.
QString systemInformationsProgramm()
{
    for (const char *name : {"msinfo32.exe", "hardinfo", "gnome-system-monitor"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!pfad.isEmpty())
            return pfad;
    }
    return QString();
}

} // namespace

bool ServicefunktionenErlaubt()
{
    const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
    return b && b->bnRechte && b->bnRechte->xMitarbeiterverwaltung_GruppenUndRechteVerwalten.RechtErteilt;
}

TFO_SystemInformationen01::TFO_SystemInformationen01(QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FO_SystemInformationen01"));
    setWindowTitle(QStringLiteral("Programminformationen"));
    setStyleSheet(QStringLiteral("#FO_SystemInformationen01 { border: 3px solid silver; }"));
    auto *layout = new QVBoxLayout(this);
    auto *raster = new QGridLayout;
    auto neueZeile = [&](const QString &text, QLabel *&wert, const char *name) {
        const int zeile = raster->rowCount();
        auto *titel = new QLabel(text, this);
        wert = new QLabel(this);
        wert->setObjectName(QString::fromLatin1(name));
        raster->addWidget(titel, zeile, 0);
        raster->addWidget(wert, zeile, 1);
        return titel;
    };
    neueZeile(QStringLiteral("Version:"), RzLabelProgrammversion, "RzLabelProgrammversion");
    neueZeile(QStringLiteral("Datenbankversion:"), RzLabelDatenbankversion, "RzLabelDatenbankversion");
    neueZeile(QStringLiteral("Programmverzeichnis:"), RzURLLabelProgrammVerzeichnis, "RzURLLabelProgrammVerzeichnis");
    neueZeile(QStringLiteral("Datenverzeichnis:"), RzURLLabelDatenVerzeichnis, "RzURLLabelDatenVerzeichnis");
    RzLabel7 = neueZeile(QStringLiteral("Netzwerk-Datenverzeichnis:"), RzURLLabelNetzwerkDatenverzeichnis,
                         "RzURLLabelNetzwerkDatenverzeichnis");
    RzLabel7->setObjectName(QStringLiteral("RzLabel7"));
    layout->addLayout(raster);

    RzURLLabelService = new QLabel(QStringLiteral("<a href=\"service\">Servicefunktionen</a>"), this);
    RzURLLabelService->setObjectName(QStringLiteral("RzURLLabelService"));
    connect(RzURLLabelService, &QLabel::linkActivated, this, [] { ServicefunktionenAnzeigen(); });
    layout->addWidget(RzURLLabelService);

    auto *unten = new QHBoxLayout;
    ButtonSysteminformationen = new QPushButton(QStringLiteral("Systeminformationen"), this);
    ButtonSysteminformationen->setObjectName(QStringLiteral("ButtonSysteminformationen"));
    const QString programm = systemInformationsProgramm();
    ButtonSysteminformationen->setEnabled(!programm.isEmpty());
    connect(ButtonSysteminformationen, &QPushButton::clicked, this, [programm] { QProcess::startDetached(programm, {}); });
    // Enter closes the window: it must not start another program because that button has the focus.
    ButtonSysteminformationen->setAutoDefault(false);
    unten->addWidget(ButtonSysteminformationen);
    unten->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    unten->addWidget(ok);
    layout->addLayout(unten);

    TGlobal *global = Global();
    const QString version = global ? global->glFrontend->ftVersion : QString();
    RzLabelProgrammversion->setText(QStringLiteral("Ferolt Warenwirtschaft (Build: %1) ").arg(version));
    const QString dbVersion = global ? global->glDatenbanken->dbAktiveDatenbank->dbVersion : QString();
    RzLabelDatenbankversion->setText(dbVersion);
    if (global) {
        ordnerZeigen(RzURLLabelProgrammVerzeichnis, global->glPfade->pfFrontend);
        ordnerZeigen(RzURLLabelDatenVerzeichnis, global->glPfade->pfBenutzerDaten);
    }
    const QString netz = global ? global->glPfade->pfNetzwerkDatenverzeichnis : QString();
    if (netz.isEmpty()) {
        RzLabel7->hide();
        RzURLLabelNetzwerkDatenverzeichnis->hide();
    } else {
        ordnerZeigen(RzURLLabelNetzwerkDatenverzeichnis, netz);
    }
    adjustSize();
}

TFO_SystemInformationen01::~TFO_SystemInformationen01() = default;

void TFO_SystemInformationen01::ordnerZeigen(QLabel *label, const QString &ordner)
{
    const QString voll = anzeigeOrdner(ordner);
    label->setText(PfadAufBreiteKuerzen(voll, label->fontMetrics(), OrdnerBreite));
    label->setToolTip(voll);
}

void TFO_SystemInformationen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (Global())
        Global()->LayoutSetzen(this, false);
    const bool erlaubt = ServicefunktionenErlaubt();
    RzURLLabelService->setEnabled(erlaubt);
    RzURLLabelService->setVisible(erlaubt);
}

void TFO_SystemInformationen01::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10) {
        accept();
        return;
    }
    FeroltForm::keyPressEvent(event);
}

int ProgramminformationenAnzeigen()
{
    std::unique_ptr<TFO_SystemInformationen01> fenster;
    {
        HourglassCursor sanduhr;
        fenster = std::make_unique<TFO_SystemInformationen01>(QApplication::activeWindow());
    }
    fenster->exec();
    return 1;
}
