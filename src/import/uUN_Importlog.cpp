/*
 * Collects the lines of an import run in ilLogDatei and writes them as one file when
 * LogDateiSpeichern is called; until then nothing reaches the disk. The folder comes from ilPfad,
 * set by EinstellungenSetzen or worked out by Pfad. The path of the last successful save stays in
 * ilGespeichertUnter, so that a later save can rewrite that file instead of starting another.
 */
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "platform/core/FeroltException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One value for the whole process, shared by all logs; empty means that no other folder was set.
QString &programmOrdnerUeberschrieben()
{
    static QString ordner;
    return ordner;
}

// An empty path stays empty, since a lone "/" would name the root folder.
QString mitTrenner(QString pfad)
{
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad;
}

bool ordnerVorhanden(const QString &pfad) { return !pfad.trimmed().isEmpty() && QFileInfo(pfad).isDir(); }

[[noreturn]] void speicherFehler(const QString &pfad, const QString &grund)
{
    throw FeroltException(QStringLiteral("Das Importprotokoll konnte nicht gespeichert werden: %1 (%2)").arg(pfad, grund));
}

} // namespace

TImportLog::TImportLog() : Uhr([] { return QDateTime::currentDateTime(); }) {}

QString TImportLog::ProgrammOrdner()
{
    if (!programmOrdnerUeberschrieben().isEmpty())
        return programmOrdnerUeberschrieben();
    // applicationDirPath needs an application object; without one the current folder serves.
    return mitTrenner(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

void TImportLog::ProgrammOrdnerSetzen(const QString &ordner) { programmOrdnerUeberschrieben() = mitTrenner(ordner); }

QString TImportLog::trennlinie() const { return QString(51, QLatin1Char('=')); }

void TImportLog::LogDateiLeeren() { ilLogDatei.clear(); }

void TImportLog::SchreibeImportEckdaten(const QString &art, const QString &format, const QString &datei,
                                        const QString &blatt)
{
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime jetzt = Uhr();
    ilLogDatei << trennlinie() << QStringLiteral("Import-Eckdaten") << trennlinie()
               << QStringLiteral("Datum: ") + jetzt.date().toString(QStringLiteral("dd.MM.yyyy"))
               << QStringLiteral("Uhrzeit: ") + jetzt.time().toString(QStringLiteral("HH:mm:ss"))
               << QStringLiteral("Import-Datenart: ") + art << QStringLiteral("Import-Dateiformat: ") + format
               << QStringLiteral("Import-Datei: ") + datei;
    // The default tab caption tells nothing about the source, so it gets no line; "Blatt 2" would.
    if (!blatt.isEmpty() && blatt.compare(QLatin1String("Blatt 1"), Qt::CaseInsensitive) != 0)
        ilLogDatei << QStringLiteral("Arbeitsblatt: ") + blatt;
    ilLogDatei << QString();
}

void TImportLog::SchreibeLogAbschnitt(const QString &name)
{
    if (name.isEmpty())
        return;
    ilLogDatei << QString() << trennlinie() << name << trennlinie();
}

void TImportLog::SchreibeLogEintrag(int nummer, const QString &inhalt, const QString &fehler)
{
    // A number below 1 means an entry without a source row, whose text is logged as it is. With 3,
    // "a;b" and "x" the log gets: Fehler in Zeile Nr. 3: "a;b", then: Fehlermeldung: x.
    if (nummer < 1) {
        if (!inhalt.isEmpty())
            ilLogDatei << inhalt;
    } else {
        QString zeile = QStringLiteral("Fehler in Zeile Nr. %1").arg(nummer);
        if (!inhalt.isEmpty())
            zeile += QStringLiteral(": \"") + inhalt + QLatin1Char('"');
        ilLogDatei << zeile;
    }
    if (!fehler.isEmpty())
        ilLogDatei << QStringLiteral("Fehlermeldung: ") + fehler;
}

bool TImportLog::LogDateiIstLeer() const { return ilLogDatei.join(QString()).trimmed().isEmpty(); }

// Compares whole lines, so an error text is found only together with its "Fehlermeldung: " prefix.
bool TImportLog::LogEintragNochNichtVorhanden(const QString &eintrag) const
{
    for (const QString &zeile : ilLogDatei)
        if (zeile.compare(eintrag, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

qint8 TImportLog::EinstellungenSetzen(const QString &logPfad, const QString &version)
{
    QDir().mkpath(logPfad);
    ilPfad = mitTrenner(logPfad);
    ilVersion = version;
    return 0;
}

QString TImportLog::Pfad()
{
    if (ordnerVorhanden(ilPfad))
        return ilPfad;
    const QString programm = ProgrammOrdner();
    int nummer = FirmenNummer;
    // A FirmenNummer of 0 or more wins over the active database. If the number is still negative
    // afterwards, the company folder is "0/".
    if (nummer < 0 && Global() && Global()->glDatenbanken)
        nummer = Global()->glDatenbanken->dbNummerAktiveDatenbank;
    const QString firma = QString::number(qMax(nummer, 0)) + QLatin1Char('/');
    const QString fip = programm + QStringLiteral("Ferolt.fip");
    if (QFileInfo::exists(fip)) {
        const QString root = mitTrenner(IniWertLesen(fip, QStringLiteral("InstallPaths"), QStringLiteral("Root")));
        // The installation root counts only if the company's import folder already exists there;
        // otherwise the program folder is used, which LogDateiSpeichern creates if needed.
        if (!root.isEmpty() && ordnerVorhanden(root + QStringLiteral("Import/") + firma))
            ilPfad = root + QStringLiteral("Import/") + firma;
    }
    if (!ordnerVorhanden(ilPfad))
        ilPfad = programm + QStringLiteral("Import/") + firma;
    return ilPfad;
}

QString TImportLog::LogDateiSpeichern(bool Fortschreiben)
{
    if (LogDateiIstLeer())
        return QString();
    if (ilPfad.trimmed().isEmpty())
        Pfad();
    if (!QDir().mkpath(ilPfad))
        speicherFehler(ilPfad, QStringLiteral("der Ordner kann nicht angelegt werden"));
    const QDateTime jetzt = Uhr();
    const QString basis = ilPfad + QStringLiteral("Datenimport_") + jetzt.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // A second save in the same second keeps the earlier log instead of replacing it.
    QString name = basis + QStringLiteral(".log");
    // The first save of a run makes a new file even with Fortschreiben, as there is none to
    // continue.
    const bool erneut = Fortschreiben && !ilGespeichertUnter.isEmpty();
    for (int n = 2; !erneut && QFileInfo::exists(name); ++n)
        name = basis + QStringLiteral("_%1.log").arg(n);
    if (erneut)
        name = ilGespeichertUnter;
    // NewOnly makes the opening fail if the name has been taken since the check above, so no other
    // log is overwritten. Truncate applies to the run's own file, which is written again from the
    // complete list.
    QFile datei(name);
    // UTF-8 instead of the 8-bit code page, which would lose the texts of the foreign language slots.
    if (!datei.open(erneut ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::NewOnly))
        speicherFehler(name, datei.errorString());
    datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray inhalt;
    // A copy, because the breaks are changed for the file only.
    for (QString zeile : ilLogDatei) {
        // A text with line breaks inside is several lines of the file, each ended as the others.
        zeile.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // By now each break is a single "\n", so none is doubled: "a\rb" ends up as "a\r\nb\r\n".
        inhalt += zeile.toUtf8().replace('\n', "\r\n") + "\r\n";
    }
    // The flush brings out errors of buffered writing, such as a full disk, while they can still
    // be reported.
    if (datei.write(inhalt) != inhalt.size() || !datei.flush()) {
        // Fetched before close, which resets the error text.
        const QString grund = datei.errorString();
        datei.close();
        // A half-written new file goes; the run's earlier file keeps what was written.
        if (!erneut)
            datei.remove();
        speicherFehler(name, grund);
    }
    datei.close();
    // Set only after success, so a failed save never becomes the file to continue.
    ilGespeichertUnter = name;
    return name;
}
