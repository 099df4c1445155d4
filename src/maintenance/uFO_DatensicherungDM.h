#pragma once

// The one entry of every backup and restore (DatensicherungAufrufen) with the data module that
// lives for one call, the safety-copy wrappers of the database update and the reorganisation,
// and the one-line log of a refused scheduled backup.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}
namespace memtable { class MemTable; }
struct TSicherungsFolge;

class TFO_DatensicherungDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_DatensicherungDM(QObject *parent = nullptr);
    ~TFO_DatensicherungDM() override;

    // 0 none, 1 backup, 2 restore.
    std::uint8_t StartParameterDatensicherung = 0;
    // Set by the restore wizard when it brought back a database of an older program version.
    bool AeltereDatenbankVersion = false;

    std::unique_ptr<db::FbTransaction> IB_TransactionNeuesFormular;  // snapshot
    std::unique_ptr<db::FbQuery> IBOQuerySYS_SETTINGS_LOCAL;         // in IB_TransactionNeuesFormular
    std::unique_ptr<db::FbQuery> IBOQuerySUP_BACKUP_TEMPLATES;       // in the main transaction
    std::unique_ptr<memtable::MemTable> SQLMemTableBackupDateien;
    std::unique_ptr<memtable::MemTable> SQLMemTableRestorePfadAuswahl;
    std::unique_ptr<memtable::MemTable> SQLMemTableRestoreBenutzer;
};

// The data module of the running call; null outside one.
TFO_DatensicherungDM *FO_DatensicherungDM();

// The windows the entry opens; the wizards and the unattended run register their factories. A wizard
// returns its modal result (1 OK).
struct DatensicherungsFenster
{
    std::function<int(TFO_DatensicherungDM &)> Sicherung;
    std::function<int(TFO_DatensicherungDM &)> Wiederherstellung;
    // The unattended run: its exit code (0 sound, 1 archive with errors, 2 no usable archive).
    std::function<int(TFO_DatensicherungDM &)> AutoBackup;
};
DatensicherungsFenster &datensicherungsFenster();

// The exit code of the unattended run of this process (2 while none ran).
int &AutoBackupExitCode();

// 1 when a wizard closed with OK, else 2. The call type of the start parameters decides first;
// without one the requested action (1 backup, 2 restore). The flag comes back on every path.
std::uint8_t DatensicherungAufrufen(std::uint8_t Aktion, bool &AeltereVersion);

// The safety copy of company n (Pfad receives the backup file): DatenbankSichern's status.
// Folge, where given, receives what a failed run left behind.
std::uint8_t UpdateSicherungErstellen(QString &Pfad, int MandantenNummer, TSicherungsFolge *Folge = nullptr);
// Puts the copy back when asked and removes the safety folder; true on success.
bool UpdateSicherungBeenden(const QString &Datei, int MandantenNummer, bool Wiederherstellen, TSicherungsFolge *Folge = nullptr);
// The two in a row: 0, 250 (the restore from the copy failed) or the copy's own status.
std::uint8_t DatenbankSichernUndZuruecksichern(int MandantenNummer, TSicherungsFolge *Folge = nullptr);

// Reasons: 0 the main program runs, 1 another backup, 2 the online update. False without a log
// folder or when the file could not be written; the folder is not created.
bool AutoBackupNichtGestartetProtokollieren(std::uint8_t Grund);
// The same with the folder and the clock given (the scheduled run passes its parameters).
bool AutoBackupNichtGestartetProtokollieren(std::uint8_t Grund, const QString &ProtokollPfad, const QDateTime &Jetzt);
