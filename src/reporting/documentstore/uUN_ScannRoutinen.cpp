#include "uUN_ScannRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// How often and how long the page's file is looked for while scanimage still runs (5 s).
constexpr int ScanNachlaufTakt = 250;
constexpr int ScanNachlaufTakte = 20;

const QString kKeinScanner = QStringLiteral("Auf Ihrem Computer wurde kein installierter Scanner gefunden!");
const QString kKeineVerbindung = QStringLiteral("Es konnte keine Verbindung zum Scanner aufgebaut werden!\n\r"
                                                "Stellen Sie bitte sicher, dass der Scanner eingeschaltet und richtig angeschlossen ist.");

QString scanimagePfad() { return QStandardPaths::findExecutable(QStringLiteral("scanimage")); }

// The device ScannerVorhanden found last.
QString &gefundenesGeraet()
{
    static QString geraet;
    return geraet;
}

// A short run of scanimage (listing devices or options): its output, empty on failure.
QString kurzAufrufen(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000)) {
        // A run that printed its list and then does not end (its library can hang unloading the
        // driver) has answered; one that printed nothing has not.
        p.kill();
        p.waitForFinished();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()) : QString();
}

// What the device's option list ("scanimage -A") says of its modes and resolutions.
struct Geraeteoptionen
{
    QStringList modi;            // "--mode Gray|Color [Gray]"; empty when it names none
    bool getrennteAufloesung = false; // "--x-resolution" and "--y-resolution"
    int standardAufloesung = 0;  // the default of "--resolution" (or "--x-resolution") in whole dpi, 0 unknown
};

Geraeteoptionen optionenLesen(const QString &programm, const QString &geraet)
{
    const QString optionen = kurzAufrufen(programm, {QStringLiteral("-d"), geraet, QStringLiteral("-A")});
    Geraeteoptionen o;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("--mode\\s+([^\\s\\[]+)")).match(optionen);
    if (m.hasMatch())
        o.modi = m.captured(1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    o.getrennteAufloesung = optionen.contains(QStringLiteral("--x-resolution")) && optionen.contains(QStringLiteral("--y-resolution"));
    const QRegularExpressionMatch d =
        QRegularExpression(QStringLiteral("--(?:x-)?resolution\\s[^\\n\\[]*\\[([0-9.]+)")).match(optionen);
    if (d.hasMatch())
        o.standardAufloesung = qRound(d.captured(1).toDouble());
    return o;
}

QList<QRgb> sechzehnFarben()
{
    static const QRgb farben[16] = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                                    0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                    0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    return QList<QRgb>(std::begin(farben), std::end(farben));
}

} // namespace

QString FarbtiefeZuScannModus(int IndexFarbtiefe)
{
    switch (IndexFarbtiefe) {
    case 1:
    case 2: return QStringLiteral("Gray");
    case 3:
    case 4:
    case 5: return QStringLiteral("Color");
    default: return QStringLiteral("Lineart");
    }
}

QImage FarbtiefeZuBildformat(const QImage &Bild, int IndexFarbtiefe)
{
    if (Bild.isNull())
        return Bild;
    switch (IndexFarbtiefe) {
    case 1: {
        QList<QRgb> grau;
        for (int i = 0; i < 16; ++i)
            grau << qRgb(i * 17, i * 17, i * 17);
        return Bild.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Indexed8, grau);
    }
    case 2: return Bild.convertToFormat(QImage::Format_Grayscale8);
    case 3: return Bild.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, sechzehnFarben());
    case 4: return Bild.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    case 5: return Bild.convertToFormat(QImage::Format_RGB32);
    default: return Bild.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }
}

bool ScannerVorhanden()
{
    gefundenesGeraet().clear();
    const QString programm = scanimagePfad();
    if (programm.isEmpty()) {
        MeldungAnwendungsfehlerMitDetails(kKeinScanner, QStringLiteral("scanimage (Paket sane-utils) ist nicht installiert"));
        return false;
    }
    const QStringList geraete = kurzAufrufen(programm, {QStringLiteral("-f"), QStringLiteral("%d%n")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (geraete.isEmpty()) {
        MeldungFehler(kKeinScanner);
        return false;
    }
    gefundenesGeraet() = geraete.first().trimmed();
    return true;
}

std::uint8_t DokumentEinscannen(QImage &Bild)
{
    if (!ScannerVorhanden())
        return 255;
    ferolt::configuration::TScannerEinstellungen standard;
    const ferolt::configuration::TScannerEinstellungen *s = &standard;
    if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->ScannerEinstellungen())
        s = g->glKonfiguration->ScannerEinstellungen();
    const QString programm = scanimagePfad(), geraet = gefundenesGeraet();
    const Geraeteoptionen optionen = optionenLesen(programm, geraet);
    QString modus = FarbtiefeZuScannModus(s->IndexFarbtiefe());
    // A device without line art scans grey; the picture is made one bit here.
    if (!optionen.modi.isEmpty() && !optionen.modi.contains(modus))
        modus = optionen.modi.contains(QStringLiteral("Gray")) ? QStringLiteral("Gray") : optionen.modi.first();
    // The resolutions go to the device as set; one it is not given (0) is its own default. A device
    // with one resolution for both directions scans both at the horizontal one, and the picture
    // is labelled with what was scanned, so its printed size stays right.
    const int breite = s->StandardAufloesungBreite(), hoehe = s->StandardAufloesungHoehe();
    QStringList aufloesung;
    int dpiX = 0, dpiY = 0;
    if (optionen.getrennteAufloesung) {
        if (breite > 0)
            aufloesung << QStringLiteral("--x-resolution") << QString::number(breite);
        if (hoehe > 0)
            aufloesung << QStringLiteral("--y-resolution") << QString::number(hoehe);
        dpiX = breite > 0 ? breite : optionen.standardAufloesung;
        dpiY = hoehe > 0 ? hoehe : optionen.standardAufloesung;
    } else {
        const int eine = breite > 0 ? breite : hoehe;
        if (eine > 0)
            aufloesung << QStringLiteral("--resolution") << QString::number(eine);
        dpiX = dpiY = eine > 0 ? eine : optionen.standardAufloesung;
    }

    QTemporaryDir ordner;
    if (!ordner.isValid()) {
        MeldungAnwendungsfehlerMitDetails(kKeineVerbindung, ordner.errorString());
        return 253;
    }
    const QString ziel = ordner.filePath(QStringLiteral("scan.pnm"));
    // One page: a feeder keeps the rest for the next scan.
    QProcess p;
    p.start(programm, QStringList{QStringLiteral("-d"), geraet, QStringLiteral("--format=pnm")} + aufloesung
                          + QStringList{QStringLiteral("--mode"), modus, QStringLiteral("-o"), ziel});
    bool abgebrochen = false, seiteFertig = false;
    {
        QProgressDialog fortschritt(QStringLiteral("Das Dokument wird eingescannt..."), QStringLiteral("Abbrechen"), 0, 0);
        fortschritt.setObjectName(QStringLiteral("ScannFortschritt"));
        fortschritt.setWindowModality(Qt::ApplicationModal);
        fortschritt.setMinimumDuration(0);
        QEventLoop warten;
        QObject::connect(&p, &QProcess::finished, &warten, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::errorOccurred, &warten, &QEventLoop::quit);
        QObject::connect(&fortschritt, &QProgressDialog::canceled, &warten, [&] {
            abgebrochen = true;
            p.kill();
            warten.quit();
        });
        // scanimage writes the page under a name of its own and gives it the asked-for name when it
        // is whole. One that then does not end (its library can hang unloading the driver) has
        // delivered the page: it is ended and the page taken, rather than waiting for ever.
        QTimer nachschauen;
        int wartenSeitFertig = 0;
        QObject::connect(&nachschauen, &QTimer::timeout, &warten, [&] {
            if (!QFile::exists(ziel) || ++wartenSeitFertig < ScanNachlaufTakte)
                return;
            seiteFertig = true;
            p.kill();
            warten.quit();
        });
        nachschauen.start(ScanNachlaufTakt);
        fortschritt.show();
        if (p.state() != QProcess::NotRunning)
            warten.exec();
    }
    if (abgebrochen) {
        p.waitForFinished();
        Bild = QImage();
        return 1;
    }
    p.waitForFinished();
    const bool beendet = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if ((!beendet && !seiteFertig) || !QFile::exists(ziel)) {
        const QString fehler = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        MeldungAnwendungsfehlerMitDetails(kKeineVerbindung, fehler.isEmpty() ? p.errorString() : fehler);
        return 253;
    }
    QImage seite(ziel);
    seite = FarbtiefeZuBildformat(seite, s->IndexFarbtiefe());
    if (!seite.isNull()) {
        if (dpiX > 0)
            seite.setDotsPerMeterX(qRound(dpiX / 0.0254));
        if (dpiY > 0)
            seite.setDotsPerMeterY(qRound(dpiY / 0.0254));
        if (s->DokumentInvertieren())
            seite.invertPixels();
    }
    Bild = seite;
    return 1;
}
