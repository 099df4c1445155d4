#include "uUN_GBak.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/os/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

const QString GBakFehler = QStringLiteral("gbak: ERROR");

QString mitTrenner(const QString &ordner)
{
    return ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

QString werkzeug(const QString &ordner, const QString &name)
{
    if (!ordner.trimmed().isEmpty()) {
        const QFileInfo datei(mitTrenner(ordner) + name);
        if (datei.isFile() && datei.isExecutable())
            return datei.filePath();
    }
    const QString gefunden = QStandardPaths::findExecutable(name);
    return gefunden.isEmpty() ? QStringLiteral("/usr/bin/") + name : gefunden;
}

// Renames over an existing file in one step, so the target is never missing in between.
bool ersetzenDurch(const QString &neu, const QString &ziel)
{
    return std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) == 0;
}

// gfix refuses to bring a database online that already is: that is the state asked for.
bool bereitsOnline(const GfixErgebnis &e)
{
    return e.gestartet && e.exitCode != 0 && !e.fehlerZeile && !e.abgebrochen
           && e.ausgabe.contains(QLatin1String("shutdown mode is invalid"));
}

} // namespace

TGBak::TGBak()
{
    if (TGlobal *g = Global()) {
        if (g->glPfade) {
            gbBenutzerDaten = mitTrenner(g->glPfade->pfBenutzerDaten);
            gbGBakOrdner = g->glPfade->pfGBakDatei;
            gbGFixOrdner = g->glPfade->pfGFixDatei;
        }
        if (g->glDatenbanken)
            gbZugang = g->glDatenbanken->dbZugang;
    }
}

void TGBak::SetzeDatenbank(const TDatenbank &datenbank)
{
    const TDatenbanken *liste = Global() ? Global()->glDatenbanken.get() : nullptr;
    if (!liste) {
        gbServerName.clear();
        gbDatenbankPfad = datenbank.dbDatenbankPfad;
        return;
    }
    const TDatenbankZugang zugang = DatenbankZugang(*liste, datenbank);
    gbServerName = zugang.Host;
    if (!zugang.Lokal())
        gbServerPort = zugang.Port;
    gbDatenbankPfad = zugang.Datenbank;
}

QString TGBak::DatenbankAdresse(bool Local) const
{
    if (Local)
        return gbDatenbankPfad;
    return QStringLiteral("%1/%2:%3").arg(gbServerName).arg(gbServerPort).arg(gbDatenbankPfad);
}

QString TGBak::SicherungsDatei(int n) const
{
    return gbBenutzerDaten + QStringLiteral("Backup%1.fbk").arg(n);
}

QString TGBak::UpdateSicherungsDatei(int n) const
{
    return gbBenutzerDaten + QStringLiteral("UpdateDatensicherung/Backup%1.fbk").arg(n);
}

QString TGBak::GBakProgramm() const
{
    return werkzeug(gbGBakOrdner, QStringLiteral("gbak"));
}

QString TGBak::GfixProgramm()
{
    if (gbGfixExePfad.trimmed().isEmpty())
        gbGfixExePfad = werkzeug(gbGFixOrdner, QStringLiteral("gfix"));
    return gbGfixExePfad;
}

void TGBak::fehler(const QString &text)
{
    Log << text;
    Datenbankfehler = true;
}

void TGBak::werkzeugPruefen(const GfixErgebnis &e, const QString &name, const QString &programm)
{
    if (!e.gestartet)
        fehler(QStringLiteral("%1: ERROR: Das Programm \"%2\" konnte nicht gestartet werden.").arg(name, programm));
    else if (e.abgebrochen)
        fehler(QStringLiteral("%1: ERROR: Der Vorgang wurde abgebrochen.").arg(name));
    else if (e.exitCode != 0 && !e.fehlerZeile)
        fehler(QStringLiteral("%1: ERROR: Das Programm wurde mit dem Code %2 beendet.").arg(name).arg(e.exitCode));
    else if (e.Datenbankfehler())
        Datenbankfehler = true;
}

bool TGBak::gbak(const QStringList &argumente, const QString &benutzer, const QString &kennwort,
                 const std::function<bool()> &abbrechen)
{
    gbGBakExePfad = GBakProgramm();
    FirebirdWerkzeugLauf lauf;
    lauf.Programm = gbGBakExePfad;
    lauf.Argumente = argumente;
    lauf.Benutzer = benutzer;
    lauf.Kennwort = kennwort;
    lauf.FehlerPraefix = GBakFehler;
    lauf.Zeile = [this](const QString &z) { Log << z; };
    lauf.Abbrechen = abbrechen;
    const GfixErgebnis e = FirebirdWerkzeugAusfuehren(lauf);
    werkzeugPruefen(e, QStringLiteral("gbak"), gbGBakExePfad);
    return !e.Datenbankfehler();
}

void TGBak::gfix(const QStringList &aktion, bool Local)
{
    FirebirdWerkzeugLauf lauf;
    lauf.Programm = GfixProgramm();
    lauf.Argumente = QStringList(aktion) << DatenbankAdresse(Local);
    lauf.Benutzer = gbZugang.sysdbaUser;
    lauf.Kennwort = gbZugang.sysdbaPassword;
    lauf.FehlerPraefix = QStringLiteral("gfix: ERROR");
    lauf.Zeile = [this](const QString &z) { Log << z; };
    const GfixErgebnis e = FirebirdWerkzeugAusfuehren(lauf);
    if (aktion.value(0) == QLatin1String("-online") && bereitsOnline(e))
        return;
    werkzeugPruefen(e, QStringLiteral("gfix"), lauf.Programm);
}

void TGBak::sichern(const QString &datei, bool Local)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    // An old file would pass the size test below for a backup that wrote nothing.
    if (QFileInfo::exists(datei) && !QFile::remove(datei)) {
        fehler(QStringLiteral("gbak: ERROR: Die alte Sicherungsdatei \"%1\" konnte nicht entfernt werden.").arg(datei));
        return;
    }
    const bool ok = gbak({QStringLiteral("-b"), QStringLiteral("-v"), DatenbankAdresse(Local), datei}, gbZugang.sysdbaUser,
                         gbZugang.sysdbaPassword);
    if (ok && GetFileSize(datei) <= 0)
        fehler(QStringLiteral("gbak: ERROR: Die Sicherungsdatei \"%1\" fehlt oder ist leer.").arg(datei));
}

void TGBak::wiederherstellen(const QString &datei, bool Local, const std::function<bool()> &abbrechen)
{
    if (GetFileSize(datei) <= 0) {
        fehler(QStringLiteral("gbak: ERROR: Die Sicherungsdatei \"%1\" fehlt oder ist leer.").arg(datei));
        return;
    }
    if (Local)
        lokalWiederherstellen(datei, abbrechen);
    else
        entferntWiederherstellen(datei, abbrechen);
}

void TGBak::lokalWiederherstellen(const QString &datei, const std::function<bool()> &abbrechen)
{
    // Into a side file first: the live database is replaced only by a finished restore.
    const QString seite = gbDatenbankPfad + QStringLiteral(".restore");
    QFile::remove(seite);
    const bool ok = gbak({QStringLiteral("-c"), QStringLiteral("-rep"), QStringLiteral("-v"), datei, seite},
                         gbZugang.programUser, gbZugang.programPassword, abbrechen);
    if (ok && GetFileSize(seite) > 0) {
        if (QFileInfo::exists(gbDatenbankPfad))
            QFile::setPermissions(seite, QFile::permissions(gbDatenbankPfad));
        if (ersetzenDurch(seite, gbDatenbankPfad))
            return;
        fehler(QStringLiteral("gbak: ERROR: Die Datenbank \"%1\" konnte nicht ersetzt werden.").arg(gbDatenbankPfad));
    } else if (ok) {
        fehler(QStringLiteral("gbak: ERROR: Die wiederhergestellte Datenbank \"%1\" fehlt oder ist leer.").arg(seite));
    }
    QFile::remove(seite);
}

void TGBak::entferntWiederherstellen(const QString &datei, const std::function<bool()> &abbrechen)
{
    // The backup proves itself in a side database beside the live one before -rep replaces it.
    const qsizetype trenner = gbDatenbankPfad.lastIndexOf(QLatin1Char('/'));
    if (trenner < 0) {
        fehler(QStringLiteral("gbak: ERROR: Der Pfad der Datenbank \"%1\" auf dem Server ist nicht bekannt.").arg(gbDatenbankPfad));
        return;
    }
    QString seitenPfad = gbDatenbankPfad;
    const qsizetype punkt = seitenPfad.lastIndexOf(QLatin1Char('.'));
    seitenPfad.insert(punkt > trenner ? punkt : seitenPfad.size(), QStringLiteral("_PRUEFUNG"));
    const QString seite = QStringLiteral("%1/%2:%3").arg(gbServerName).arg(gbServerPort).arg(seitenPfad);
    const bool geprueft = gbak({QStringLiteral("-c"), QStringLiteral("-rep"), QStringLiteral("-v"), datei, seite},
                               gbZugang.programUser, gbZugang.programPassword, abbrechen);
    try {
        db::FbConnection c;
        db::ConnectionParams p;
        p.host = gbServerName;
        p.port = gbServerPort;
        p.database = seitenPfad;
        p.user = gbZugang.programUser;
        p.password = gbZugang.programPassword;
        c.attach(p);
        c.dropDatabase();
    } catch (const std::exception &) {
        // Nothing was made (the restore failed early), or it stays for the administrator.
        if (geprueft)
            Log << QStringLiteral("Die Prüfdatenbank \"%1\" konnte nicht entfernt werden.").arg(seitenPfad);
    }
    if (!geprueft)
        return;
    gbak({QStringLiteral("-c"), QStringLiteral("-rep"), QStringLiteral("-v"), datei, DatenbankAdresse(false)},
         gbZugang.programUser, gbZugang.programPassword, abbrechen);
}

std::int8_t TGBak::ErstelleSicherungsDatei(int n, bool Local)
{
    sichern(SicherungsDatei(n), Local);
    return 0;
}

std::int8_t TGBak::ErstelleUpdateSicherungsDatei(int n, bool Local)
{
    sichern(UpdateSicherungsDatei(n), Local);
    return 0;
}

std::int8_t TGBak::StelleSicherungWiederherBackup(int n, bool Local)
{
    wiederherstellen(SicherungsDatei(n), Local);
    return 0;
}

std::int8_t TGBak::StelleSicherungWiederherUpdate(int n, bool Local)
{
    return StelleSicherungWiederherBackup(n, Local);
}

std::int8_t TGBak::StelleSicherungWiederher(int n, bool Local, const std::function<bool()> &Abbrechen)
{
    wiederherstellen(gbBenutzerDaten + QStringLiteral("Database %1").arg(n), Local, Abbrechen);
    return 0;
}

std::int8_t TGBak::StelleUpdateSicherungWiederher(int n, bool Local)
{
    wiederherstellen(UpdateSicherungsDatei(n), Local);
    return 0;
}

std::int8_t TGBak::FahreDatenbankRunter(int ForceTimer, bool Local)
{
    gfix({QStringLiteral("-shut"), QStringLiteral("single"), QStringLiteral("-force"), QString::number(ForceTimer)}, Local);
    return 0;
}

std::int8_t TGBak::FahreDatenbankRunterFull(int ForceTimer, bool Local)
{
    gfix({QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"), QString::number(ForceTimer)}, Local);
    return 0;
}

std::int8_t TGBak::FahreDatenbankHoch(bool Local)
{
    gfix({QStringLiteral("-online")}, Local);
    return 0;
}

QString TGBak::lokaleDatei(int n) const
{
    const TDatenbanken *liste = Global() ? Global()->glDatenbanken.get() : nullptr;
    const TDatenbank *e = liste ? liste->dbHoleDatenbank(n) : nullptr;
    return e ? liste->LokaleDatenbankDatei(*e) : gbDatenbankPfad;
}

std::uint8_t TGBak::SichereDatenbankAufDateiebene(bool Local, int n)
{
    if (!Local)
        return 1;
    try {
        const QString p = lokaleDatei(n);
        const QString s = p + QStringLiteral("Save");
        if (!QFileInfo(p).isFile())
            return 254;
        if (QFileInfo::exists(s))
            Trash::moveToTrash(s);
        // The forced shutdown before keeps every other attachment off the file. The copy is
        // written under a temporary name and renamed, so "Save" is either whole or absent.
        return DateiDurchKopieErsetzen(p, s) ? 0 : 253;
    } catch (const std::exception &) {
        return 252;
    }
}

std::uint8_t TGBak::StelleDatenAufDateiebeneWiederher(bool Local, int n)
{
    if (!Local)
        return 1;
    try {
        const QString p = lokaleDatei(n);
        const QString s = p + QStringLiteral("Save");
        // Without the copy the database stays where it is: removing it first would leave nothing.
        if (!QFileInfo(s).isFile())
            return 253;
        if (QFileInfo::exists(p) && !Trash::moveToTrash(p))
            return 254;
        return ersetzenDurch(s, p) ? 0 : 253;
    } catch (const std::exception &) {
        return 252;
    }
}

qint64 TGBak::GetFileSize(const QString &AFileName)
{
    const QFileInfo f(AFileName);
    return f.isFile() ? f.size() : -1;
}
