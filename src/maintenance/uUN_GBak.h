#pragma once

// The Firebird tools gbak (backup, restore) and gfix (shutdown, online) on one company database,
// and the file-level safety copy of a local one. One object serves one caller's run: set the
// database (SetzeDatenbank), call the operations in the caller's order, read Datenbankfehler and
// Log. The accounts come from the installation settings and reach the tools only through the
// child's environment.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "platform/core/FileIdentity.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TDatenbank;
struct GfixErgebnis;
namespace db {
struct ConnectionParams;
}

// The checksum file beside a backup ("<backup>.sha256", as sha256sum writes it) and the hex SHA-256
// of a file (empty when it cannot be read).
QString PruefsummenDatei(const QString &sicherung);
QByteArray Sha256Pruefsumme(const QString &datei);

class TGBak
{
public:
    TGBak();

    QString gbGBakExePfad;
    // A caller may preset another gfix; blank: the installation's.
    QString gbGfixExePfad;
    QString gbDatenbankPfad;  // local: the file; remote: the path the server knows
    QString gbServerName;     // remote only
    int gbServerPort = 6514;  // remote only: the port of the company's server entry
    // The user-data folder (backup files) and the installation's tool folders, each with "/".
    QString gbBenutzerDaten;
    QString gbGBakOrdner;
    QString gbGFixOrdner;
    DatabaseAccounts gbZugang;
    // The note that marks a shutdown of ours until the database is online again (SetzeDatenbank).
    QString gbWartungsVermerk;
    bool Datenbankfehler = false;
    QStringList Log;
    // The backup to restore was proved in a scratch database when it was written (the backup
    // archive's writer does that): when its checksum matches, the restored copy is that proved
    // database again and is not validated a second time.
    bool gbSicherungBewiesen = false;
    // The backup as its caller checked it: its SHA-256 (hex) and the file's identity then. While
    // the file is that same file, unchanged, its sum is not read again; else it is read and
    // compared with this one.
    QByteArray gbGepruefteSumme;
    FileIdentity gbGepruefteDatei;
    // A backup taken into an archive gets its sum in the archive's manifest, read as it is
    // compressed: the side file's sum would read the whole file once more.
    bool gbPruefsummeSchreiben = true;
    // Asked of the restored side database before it replaces the live one: a text (German) refuses
    // it and the live database stays.
    std::function<QString(const db::ConnectionParams &)> gbSeitePruefen;
    // A restore onto a server's live database failed after its side database had proved the
    // backup: the live one may be left damaged, and the side database ("host/port:path") stays
    // as the sound copy of the data.
    bool gbLiveWiederherstellungFehlgeschlagen = false;
    QString gbBewahrteKopie;
    // The last FahreDatenbankRunterOhneAbwurf was refused because another attachment holds the database.
    bool gbAndereAngemeldet = false;
    // The tool's lines of the last FahreDatenbankRunterOhneAbwurf when it was refused.
    QStringList gbAbschaltungsAusgabe;

    // Database, server and port of a registered company.
    void SetzeDatenbank(const TDatenbank &datenbank);
    // "host/port:path" for a remote database, the file for a local one.
    QString DatenbankAdresse(bool Local) const;
    QString SicherungsDatei(int MandantenNummer) const;
    QString UpdateSicherungsDatei(int MandantenNummer) const;

    // The gbak and gfix operations return 0; the outcome is in Datenbankfehler and Log.
    // A true from Abbrechen ends the gbak run (the backup file is then not replaced).
    std::int8_t ErstelleSicherungsDatei(int MandantenNummer, bool Local, const std::function<bool()> &Abbrechen = {});
    // Proves a backup file restores: gbak -c into a scratch database in a private temporary
    // folder, then gfix -v -full; the scratch files go on every path. True when sound; the
    // failure is in Log and Datenbankfehler.
    bool SicherungPruefen(const QString &Sicherung, const std::function<bool()> &Abbrechen = {});
    // Reads a backup file without touching a company: gbak -c into a scratch database in a
    // private temporary folder, Lesen on it, the scratch files gone on every path. False (and
    // logged) when it does not restore.
    bool SicherungLesen(const QString &Sicherung, const std::function<void(const db::ConnectionParams &)> &Lesen);
    std::int8_t ErstelleUpdateSicherungsDatei(int MandantenNummer, bool Local);
    std::int8_t StelleSicherungWiederherBackup(int MandantenNummer, bool Local);
    std::int8_t StelleSicherungWiederherUpdate(int MandantenNummer, bool Local);
    // The only wait that can be cancelled: a true from Abbrechen kills our gbak.
    std::int8_t StelleSicherungWiederher(int MandantenNummer, bool Local, const std::function<bool()> &Abbrechen = {});
    std::int8_t StelleUpdateSicherungWiederher(int MandantenNummer, bool Local);
    // A server's side database an earlier failed restore kept is the only sound copy: only the
    // user lets it go. Asked before the shutdown, so no workstation waits for the answer. True when
    // none is there (or the database is local) or it was removed; else refused (Datenbankfehler).
    bool FruehereKopieFreigeben();
    std::int8_t FahreDatenbankRunter(int ForceTimer, bool Local);
    std::int8_t FahreDatenbankRunterFull(int ForceTimer, bool Local);
    // The shutdown after the users were counted (single or full): gfix refuses it while anyone is
    // attached (Datenbankfehler), so nobody who logged on since the count is thrown off mid-work.
    std::int8_t FahreDatenbankRunterOhneAbwurf(bool Full, bool Local);
    std::int8_t FahreDatenbankHoch(bool Local);

    // 0 done, 1 not local (nothing done), 252 exception, 253 copy failed, 254 database file missing.
    std::uint8_t SichereDatenbankAufDateiebene(bool Local, int MandantenNummer);
    // 0 done, 1 not local, 252 exception, 253 no copy or the move back failed, 254 the database
    // file could not be put into the trash.
    std::uint8_t StelleDatenAufDateiebeneWiederher(bool Local, int MandantenNummer);
    static qint64 GetFileSize(const QString &AFileName);

    // The tool paths as they are used: a preset gfix, else the installation's file when it is
    // executable, else the tool on the search path.
    QString GBakProgramm() const;
    QString GfixProgramm();

private:
    // bytes: the size of the file the run reads, for its time limit.
    // gbak -c of a backup into a scratch database in a private temporary folder, then danach on it.
    bool inProbedatenbank(const QString &sicherung, const std::function<bool()> &abbrechen,
                          const std::function<bool(const QString &probe, qint64 groesse)> &danach);
    bool gbak(const QStringList &argumente, const QString &benutzer, const QString &kennwort, qint64 bytes,
              const std::function<bool()> &abbrechen = {});
    void gfix(const QStringList &aktion, bool Local);
    void gfixAuf(const QStringList &aktion, const QString &ziel, qint64 bytes);
    // gfix -v -full on a restored database; false (and logged) when it reports errors.
    bool gueltig(const QString &ziel, qint64 bytes);
    static qint64 wiederherstellZeit(const QString &datei);
    void fehler(const QString &text);
    void werkzeugPruefen(const GfixErgebnis &e, const QString &name, const QString &programm);
    void sichern(const QString &datei, bool Local, const std::function<bool()> &abbrechen = {});
    void wiederherstellen(const QString &datei, bool Local, const std::function<bool()> &abbrechen = {});
    void lokalWiederherstellen(const QString &datei, const std::function<bool()> &abbrechen, bool pruefen);
    void entferntWiederherstellen(const QString &datei, const std::function<bool()> &abbrechen, bool pruefen);
    bool seiteAnnehmen(const db::ConnectionParams &seite);
    QString lokaleDatei(int MandantenNummer) const;
};
