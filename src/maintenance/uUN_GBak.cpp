#include "uUN_GBak.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramUserGrants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/core/Sha256.h"
#include "platform/db/FbConnection.h"
#include "platform/os/PrivateFiles.h"
#include "platform/os/Trash.h"
#include "platform/ui/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <vector>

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

// The size of a local database, for the time limit of a tool run on it; a remote one's is not known here.
qint64 datenbankGroesse(bool Local, const QString &pfad)
{
    return Local ? TGBak::GetFileSize(pfad) : 0;
}

QByteArray readAll(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file-level safety copy: of a local database only (1 for a remote one), and no exception
// gets out of it (252).
std::uint8_t aufDateiebene(bool Local, const std::function<std::uint8_t()> &schritt)
{
    if (!Local)
        return 1;
    try {
        return schritt();
    } catch (const std::exception &) {
        return 252;
    }
}

// The side database of a server restore: "_PRUEFUNG" before the extension of the live one's file.
QString seitenDatenbankPfad(const QString &pfad, qsizetype trenner)
{
    QString seite = pfad;
    const qsizetype punkt = seite.lastIndexOf(QLatin1Char('.'));
    seite.insert(punkt > trenner ? punkt : seite.size(), QStringLiteral("_PRUEFUNG"));
    return seite;
}

// The side database as the program's user, who owns it.
db::ConnectionParams seitenVerbindung(const QString &server, int port, const QString &seitenPfad, const DatabaseAccounts &zugang)
{
    db::ConnectionParams p;
    p.host = server;
    p.port = port;
    p.database = seitenPfad;
    p.user = zugang.programUser;
    p.password = zugang.programPassword;
    return p;
}

} // namespace

QString PruefsummenDatei(const QString &sicherung)
{
    return sicherung + QStringLiteral(".sha256");
}

QByteArray Sha256Pruefsumme(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    Sha256 h;
    std::vector<char> puffer(1024 * 1024);
    for (;;) {
        const qint64 n = f.read(puffer.data(), qint64(puffer.size()));
        if (n < 0)
            return {};
        if (n == 0)
            return h.hexResult();
        h.addData(puffer.data(), n);
    }
}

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
    gbWartungsVermerk = zugang.WartungsVermerk;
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
    else if (e.zeitUeberschritten)
        Datenbankfehler = true; // the runner has logged the limit and the last lines
    else if (e.exitCode != 0 && !e.fehlerZeile)
        fehler(QStringLiteral("%1: ERROR: Das Programm wurde mit dem Code %2 beendet.").arg(name).arg(e.exitCode));
    else if (e.Datenbankfehler())
        Datenbankfehler = true;
}

bool TGBak::gbak(const QStringList &argumente, const QString &benutzer, const QString &kennwort,
                 qint64 bytes, const std::function<bool()> &abbrechen)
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
    lauf.ZeitlimitMs = WerkzeugZeitlimitMs(bytes);
    const GfixErgebnis e = FirebirdWerkzeugAusfuehren(lauf);
    werkzeugPruefen(e, QStringLiteral("gbak"), gbGBakExePfad);
    return !e.Datenbankfehler();
}

void TGBak::gfix(const QStringList &aktion, bool Local)
{
    gfixAuf(aktion, DatenbankAdresse(Local), datenbankGroesse(Local, gbDatenbankPfad));
}

void TGBak::gfixAuf(const QStringList &aktion, const QString &ziel, qint64 bytes)
{
    FirebirdWerkzeugLauf lauf;
    lauf.Programm = GfixProgramm();
    lauf.Argumente = QStringList(aktion) << ziel;
    lauf.ZeitlimitMs = WerkzeugZeitlimitMs(bytes);
    lauf.Benutzer = gbZugang.sysdbaUser;
    lauf.Kennwort = gbZugang.sysdbaPassword;
    lauf.FehlerPraefix = QStringLiteral("gfix: ERROR");
    lauf.Zeile = [this](const QString &z) { Log << z; };
    const bool online = aktion.value(0) == QLatin1String("-online");
    if (aktion.value(0) == QLatin1String("-shut"))
        WartungsAbschaltungVermerken(gbWartungsVermerk, ziel);
    const GfixErgebnis e = FirebirdWerkzeugAusfuehren(lauf);
    if (online && GfixBereitsOnline(e)) {
        WartungsAbschaltungAufheben(gbWartungsVermerk);
        return;
    }
    const bool vorher = Datenbankfehler;
    Datenbankfehler = false;
    werkzeugPruefen(e, QStringLiteral("gfix"), lauf.Programm);
    const bool ok = !Datenbankfehler;
    Datenbankfehler = Datenbankfehler || vorher;
    if (online && ok)
        WartungsAbschaltungAufheben(gbWartungsVermerk);
}

void TGBak::sichern(const QString &datei, bool Local, const std::function<bool()> &abbrechen)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    // gbak writes beside the old backup; that one is replaced only by a finished, checked file,
    // so a full disk or a killed run keeps the last good backup and no partial file under its name.
    const QString temp = datei + QStringLiteral(".tmp");
    const QString pruefTemp = PruefsummenDatei(datei) + QStringLiteral(".tmp");
    QFile::remove(temp);
    const auto aufraeumen = qScopeGuard([&] {
        QFile::remove(temp);
        QFile::remove(pruefTemp);
    });
    const bool ok = gbak({QStringLiteral("-b"), QStringLiteral("-v"), DatenbankAdresse(Local), temp}, gbZugang.sysdbaUser,
                         gbZugang.sysdbaPassword, datenbankGroesse(Local, gbDatenbankPfad), abbrechen);
    if (!ok)
        return;
    if (GetFileSize(temp) <= 0) {
        fehler(QStringLiteral("gbak: ERROR: Die Sicherungsdatei \"%1\" fehlt oder ist leer.").arg(temp));
        return;
    }
    if (gbPruefsummeSchreiben) {
        const QByteArray summe = Sha256Pruefsumme(temp);
        if (summe.isEmpty() || !DateiInhaltErsetzen(pruefTemp, summe + "  " + QFile::encodeName(QFileInfo(datei).fileName()) + '\n')) {
            fehler(QStringLiteral("gbak: ERROR: Die Prüfsumme der Sicherungsdatei \"%1\" konnte nicht geschrieben werden.").arg(datei));
            return;
        }
    } else {
        QFile::remove(PruefsummenDatei(datei)); // an older one would not match
    }
    if (!ersetzenDurch(temp, datei) || (gbPruefsummeSchreiben && !ersetzenDurch(pruefTemp, PruefsummenDatei(datei))))
        fehler(QStringLiteral("gbak: ERROR: Die Sicherungsdatei \"%1\" konnte nicht ersetzt werden.").arg(datei));
}

void TGBak::wiederherstellen(const QString &datei, bool Local, const std::function<bool()> &abbrechen)
{
    if (GetFileSize(datei) <= 0) {
        fehler(QStringLiteral("gbak: ERROR: Die Sicherungsdatei \"%1\" fehlt oder ist leer.").arg(datei));
        return;
    }
    // A backup damaged after it was written may still parse: its checksum tells before anything
    // is replaced. A file without one (made elsewhere) goes on to the validation of the restore.
    const bool unveraendert = !gbGepruefteSumme.isEmpty() && gbGepruefteDatei.valid() && FileIdentity::of(datei) == gbGepruefteDatei;
    const bool mitSumme = !gbGepruefteSumme.isEmpty() || QFileInfo::exists(PruefsummenDatei(datei));
    if (mitSumme && !unveraendert) {
        const QByteArray erwartet = !gbGepruefteSumme.isEmpty() ? gbGepruefteSumme : readAll(PruefsummenDatei(datei)).left(64);
        if (erwartet.size() != 64 || Sha256Pruefsumme(datei) != erwartet) {
            fehler(QStringLiteral("gbak: ERROR: Die Sicherungsdatei \"%1\" ist beschädigt: ihre Prüfsumme stimmt nicht. "
                                  "Die Datenbank wurde nicht ersetzt.")
                       .arg(datei));
            return;
        }
    }
    const bool pruefen = !(gbSicherungBewiesen && mitSumme);
    if (Local)
        lokalWiederherstellen(datei, abbrechen, pruefen);
    else
        entferntWiederherstellen(datei, abbrechen, pruefen);
}

void TGBak::lokalWiederherstellen(const QString &datei, const std::function<bool()> &abbrechen, bool pruefen)
{
    // Into a side file first: the live database is replaced only by a finished, validated restore.
    const QString seite = gbDatenbankPfad + QStringLiteral(".restore");
    QFile::remove(seite);
    const auto aufraeumen = qScopeGuard([&] { QFile::remove(seite); });
    if (!gbak({QStringLiteral("-c"), QStringLiteral("-rep"), QStringLiteral("-v"), datei, seite}, gbZugang.programUser,
              gbZugang.programPassword, wiederherstellZeit(datei), abbrechen))
        return;
    const qint64 groesse = GetFileSize(seite);
    if (groesse <= 0) {
        fehler(QStringLiteral("gbak: ERROR: Die wiederhergestellte Datenbank \"%1\" fehlt oder ist leer.").arg(seite));
        return;
    }
    if (pruefen && !gueltig(seite, groesse))
        return;
    db::ConnectionParams p;
    p.database = seite;
    p.user = gbZugang.programUser;
    p.password = gbZugang.programPassword;
    if (!seiteAnnehmen(p))
        return;
    // gbak makes a new database 0660 whatever the umask: a company new here is its owner's alone.
    if (QFileInfo::exists(gbDatenbankPfad))
        QFile::setPermissions(seite, QFile::permissions(gbDatenbankPfad));
    else
        ferolt::os::makePrivateFile(seite);
    if (!ersetzenDurch(seite, gbDatenbankPfad))
        fehler(QStringLiteral("gbak: ERROR: Die Datenbank \"%1\" konnte nicht ersetzt werden.").arg(gbDatenbankPfad));
}

void TGBak::entferntWiederherstellen(const QString &datei, const std::function<bool()> &abbrechen, bool pruefen)
{
    // The backup proves itself in a side database beside the live one before -rep replaces it.
    const qsizetype trenner = gbDatenbankPfad.lastIndexOf(QLatin1Char('/'));
    if (trenner < 0) {
        fehler(QStringLiteral("gbak: ERROR: Der Pfad der Datenbank \"%1\" auf dem Server ist nicht bekannt.").arg(gbDatenbankPfad));
        return;
    }
    const QString seitenPfad = seitenDatenbankPfad(gbDatenbankPfad, trenner);
    const QString seite = QStringLiteral("%1/%2:%3").arg(gbServerName).arg(gbServerPort).arg(seitenPfad);
    const db::ConnectionParams p = seitenVerbindung(gbServerName, gbServerPort, seitenPfad, gbZugang);
    if (!FruehereKopieFreigeben())
        return;
    // gbak -c makes the side and the live database anew as the program's user, which owns them;
    // a user made with "create user" only is given that right for the run by the administrator.
    std::optional<ProgramUserMayCreateDatabases> recht;
    if (!gbZugang.sysdbaPassword.isEmpty()) {
        // At the side database's place: the live one may be shut down.
        db::ConnectionParams platz;
        platz.host = gbServerName;
        platz.port = gbServerPort;
        platz.database = seitenPfad;
        platz.user = gbZugang.programUser;
        try {
            recht.emplace(platz, gbZugang.sysdbaUser, gbZugang.sysdbaPassword);
        } catch (const std::exception &e) {
            // The right may be there for good; gbak's own run says whether it is.
            Log << QStringLiteral("Der Datenbankbenutzer \"%1\" erhielt kein Recht, Datenbanken anzulegen: %2")
                       .arg(gbZugang.programUser, QString::fromUtf8(e.what()));
        }
    }
    bool geprueft = gbak({QStringLiteral("-c"), QStringLiteral("-rep"), QStringLiteral("-v"), datei, seite},
                         gbZugang.programUser, gbZugang.programPassword, wiederherstellZeit(datei), abbrechen);
    if (geprueft && pruefen)
        geprueft = gueltig(seite, wiederherstellZeit(datei));
    if (geprueft)
        geprueft = seiteAnnehmen(p);
    const auto seiteEntfernen = [&] {
        try {
            db::FbConnection c;
            c.attach(p);
            c.dropDatabase();
        } catch (const std::exception &) {
            // Nothing was made (the restore failed early), or it stays for the administrator.
            if (geprueft)
                Log << QStringLiteral("Die Prüfdatenbank \"%1\" konnte nicht entfernt werden.").arg(seitenPfad);
        }
    };
    if (!geprueft) {
        seiteEntfernen();
        return;
    }
    // -rep drops the live database before it writes the new one: until that has succeeded the
    // side database is the only sound copy on the server.
    if (gbak({QStringLiteral("-c"), QStringLiteral("-rep"), QStringLiteral("-v"), datei, DatenbankAdresse(false)},
             gbZugang.programUser, gbZugang.programPassword, wiederherstellZeit(datei), abbrechen)) {
        seiteEntfernen();
        return;
    }
    gbLiveWiederherstellungFehlgeschlagen = true;
    gbBewahrteKopie = seite;
    Log << QStringLiteral("Die geprüfte Kopie der Datenbank bleibt erhalten: %1").arg(seite);
}

bool TGBak::FruehereKopieFreigeben()
{
    const qsizetype trenner = gbDatenbankPfad.lastIndexOf(QLatin1Char('/'));
    if (gbServerName.isEmpty() || trenner < 0)
        return true;
    const QString seitenPfad = seitenDatenbankPfad(gbDatenbankPfad, trenner);
    const QString seite = QStringLiteral("%1/%2:%3").arg(gbServerName).arg(gbServerPort).arg(seitenPfad);
    const db::ConnectionParams p = seitenVerbindung(gbServerName, gbServerPort, seitenPfad, gbZugang);
    // An earlier run that failed on the live database kept its side database as the only sound
    // copy: -rep would overwrite it before this run knows whether it succeeds, so only the user
    // lets it go (a copy on the server is not a file the user can reach).
    try {
        db::FbConnection c;
        c.attach(p);
        if (FrageJaNein(QStringLiteral("Eine geprüfte Kopie der Datenbank aus einem früheren Lauf liegt unter %1. Sie blieb erhalten, weil "
                                       "jener Lauf die Datenbank nicht wiederherstellen konnte, und enthält die Daten von damals.\r\n\r\n"
                                       "Soll diese Kopie jetzt entfernt und der Vorgang fortgesetzt werden? Wählen Sie \"Nein\", wenn "
                                       "Sie die Kopie zuerst sichern möchten; dann wird nichts geändert.")
                            .arg(seite),
                        QStringLiteral("Geprüfte Kopie vorhanden")) != ferolt::ui::ButtonYes) {
            c.detach();
            fehler(QStringLiteral("gbak: ERROR: Eine geprüfte Kopie der Datenbank aus einem früheren Lauf liegt unter %1. Sie wird nicht "
                                  "überschrieben; bitte sichern oder entfernen Sie sie, bevor Sie den Vorgang wiederholen.")
                       .arg(seite));
            return false;
        }
        try {
            c.dropDatabase();
        } catch (const std::exception &e) {
            fehler(QStringLiteral("gbak: ERROR: Die geprüfte Kopie der Datenbank unter %1 konnte nicht entfernt werden: %2")
                       .arg(seite, QString::fromUtf8(e.what())));
            return false;
        }
    } catch (const std::exception &) {
        // None there: the usual case.
    }
    return true;
}

bool TGBak::seiteAnnehmen(const db::ConnectionParams &seite)
{
    if (!gbSeitePruefen)
        return true;
    const QString grund = gbSeitePruefen(seite);
    if (grund.isEmpty())
        return true;
    fehler(QStringLiteral("gbak: ERROR: ") + grund);
    return false;
}

qint64 TGBak::wiederherstellZeit(const QString &datei)
{
    // Building the indices takes a multiple of reading the backup (only ever asked of an existing one).
    return 3 * GetFileSize(datei);
}

bool TGBak::gueltig(const QString &ziel, qint64 bytes)
{
    // gbak restores a damaged backup as far as it parses: the full validation finds what is broken.
    bool fehlerGefunden = false;
    FirebirdWerkzeugLauf lauf;
    lauf.Programm = GfixProgramm();
    lauf.Argumente = {QStringLiteral("-v"), QStringLiteral("-full"), ziel};
    lauf.Benutzer = gbZugang.sysdbaUser;
    lauf.Kennwort = gbZugang.sysdbaPassword;
    lauf.FehlerPraefix = QStringLiteral("gfix: ERROR");
    lauf.ZeitlimitMs = WerkzeugZeitlimitMs(bytes);
    lauf.Zeile = [&](const QString &z) {
        Log << z;
        if (z.contains(QLatin1String("Summary of validation errors")))
            fehlerGefunden = true;
    };
    const GfixErgebnis e = FirebirdWerkzeugAusfuehren(lauf);
    const bool vorher = Datenbankfehler;
    Datenbankfehler = false;
    werkzeugPruefen(e, QStringLiteral("gfix"), lauf.Programm);
    if (!Datenbankfehler && fehlerGefunden)
        fehler(QStringLiteral("gfix: ERROR: Die wiederhergestellte Datenbank enthält Fehler; die bisherige Datenbank bleibt erhalten."));
    const bool ok = !Datenbankfehler;
    Datenbankfehler = Datenbankfehler || vorher;
    return ok;
}

std::int8_t TGBak::ErstelleSicherungsDatei(int n, bool Local, const std::function<bool()> &Abbrechen)
{
    sichern(SicherungsDatei(n), Local, Abbrechen);
    return 0;
}

bool TGBak::inProbedatenbank(const QString &sicherung, const std::function<bool()> &abbrechen,
                             const std::function<bool(const QString &probe, qint64 groesse)> &danach)
{
    // The scratch database lies in a folder only this user reads; the live one is never touched.
    QTemporaryDir ordner(gbBenutzerDaten + QStringLiteral("Sicherungspruefung-XXXXXX"));
    if (!ordner.isValid()) {
        fehler(QStringLiteral("gbak: ERROR: Für die Prüfung der Sicherung \"%1\" fehlt ein Arbeitsordner.").arg(sicherung));
        return false;
    }
    const QString probe = ordner.filePath(QStringLiteral("Pruefung.fdb"));
    if (!gbak({QStringLiteral("-c"), QStringLiteral("-v"), sicherung, probe}, gbZugang.programUser, gbZugang.programPassword,
              wiederherstellZeit(sicherung), abbrechen))
        return false;
    const qint64 groesse = GetFileSize(probe);
    if (groesse <= 0) {
        fehler(QStringLiteral("gbak: ERROR: Die Sicherung \"%1\" ließ sich nicht wiederherstellen.").arg(sicherung));
        return false;
    }
    return danach(probe, groesse);
}

bool TGBak::SicherungPruefen(const QString &Sicherung, const std::function<bool()> &Abbrechen)
{
    return inProbedatenbank(Sicherung, Abbrechen, [this](const QString &probe, qint64 groesse) { return gueltig(probe, groesse); });
}

bool TGBak::SicherungLesen(const QString &Sicherung, const std::function<void(const db::ConnectionParams &)> &Lesen)
{
    return inProbedatenbank(Sicherung, {}, [&](const QString &probe, qint64) {
        db::ConnectionParams p;
        p.database = probe;
        p.user = gbZugang.programUser;
        p.password = gbZugang.programPassword;
        Lesen(p);
        return true;
    });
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

std::int8_t TGBak::FahreDatenbankRunterOhneAbwurf(bool Full, bool Local)
{
    gbAndereAngemeldet = false;
    const bool vorher = Datenbankfehler;
    Datenbankfehler = false;
    const qsizetype ab = Log.size();
    gfix(AbschaltungOhneAbwurf(Full ? QStringLiteral("full") : QStringLiteral("single")), Local);
    gbAbschaltungsAusgabe = Datenbankfehler ? Log.mid(ab) : QStringList();
    // A local database is this process's alone: attaching to ask would only rewrite its header.
    if (Datenbankfehler && !Local) {
        TDatenbankZugang zugang;
        zugang.Host = gbServerName;
        zugang.Port = gbServerPort;
        zugang.Datenbank = gbDatenbankPfad;
        zugang.SysdbaKennwort = gbZugang.sysdbaPassword;
        gbAndereAngemeldet = AndereAngemeldet(zugang);
    }
    Datenbankfehler = Datenbankfehler || vorher;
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
    return aufDateiebene(Local, [&]() -> std::uint8_t {
        const QString p = lokaleDatei(n);
        const QString s = p + QStringLiteral("Save");
        if (!QFileInfo(p).isFile())
            return 254;
        if (QFileInfo::exists(s))
            Trash::moveToTrash(s);
        // The forced shutdown before keeps every other attachment off the file. The copy is
        // written under a temporary name and renamed, so "Save" is either whole or absent.
        return DateiDurchKopieErsetzen(p, s) ? 0 : 253;
    });
}

std::uint8_t TGBak::StelleDatenAufDateiebeneWiederher(bool Local, int n)
{
    return aufDateiebene(Local, [&]() -> std::uint8_t {
        const QString p = lokaleDatei(n);
        const QString s = p + QStringLiteral("Save");
        // Without the copy the database stays where it is: removing it first would leave nothing.
        if (!QFileInfo(s).isFile())
            return 253;
        if (QFileInfo::exists(p) && !Trash::moveToTrash(p))
            return 254;
        return ersetzenDurch(s, p) ? 0 : 253;
    });
}

qint64 TGBak::GetFileSize(const QString &AFileName)
{
    const QFileInfo f(AFileName);
    return f.isFile() ? f.size() : -1;
}
