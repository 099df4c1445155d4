#pragma once

// Record locks between workstations. A record counts as being edited while one of this
// manager's lock transactions holds an uncommitted "UPDATE SYS_USER_LOCKINGS SET ID=ID" on the
// record's lock row; the lock ends with that transaction, so a workstation that dies or loses
// its connection leaves no lock behind. The lock rows name the holder (user, computer, address).
// Table names are kept trimmed and in capitals; values go into the statements as parameters.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class FbConnection;
class FbTransaction;
}

struct TSperrTransaktion
{
    int Index = -1;
    QString Handle;
    QDateTime StartZeitpunkt;
    QDateTime LetztesUpdate;
    int DatensatzID = 0;
    QString TabellenName;
};
using TListeSperrTransaktionen = std::vector<TSperrTransaktion>;

// The holder data written into a lock row.
struct TSperrBenutzerDaten
{
    int BenutzerID = -1000;
    QString Vorname;
    QString Nachname;
    QString Telefon;
    QString Handy;
    QString Email;
    QString Abteilung;
    QString Position;
};

namespace datensatzsperre {
// Gives the data of a user (-1000: the logged-on one, whose real ID goes into BenutzerID).
// Installed by the user model; without it the user's row in BAS_USERS is read.
using BenutzerDatenQuelle = std::function<bool(int benutzerID, TSperrBenutzerDaten &daten)>;
void setBenutzerDatenQuelle(BenutzerDatenQuelle quelle);
// The computer name and IPv4 address written into a lock row; tests replace them. Empty texts
// are written as "(konnte nicht ermittelt werden)".
using RechnerDatenQuelle = std::function<void(QString &name, QString &adresse)>;
void setRechnerDatenQuelle(RechnerDatenQuelle quelle);

// The table name as every lock row and lock entry keeps it: trimmed, in capitals.
QString tabellenName(const QString &tabelle);
} // namespace datensatzsperre

class TBenutzerDatensatzSperrung
{
public:
    // Verbindung: the attachment the locks live on; none means the main data module's.
    explicit TBenutzerDatensatzSperrung(db::FbConnection *Verbindung = nullptr);
    ~TBenutzerDatensatzSperrung();
    TBenutzerDatensatzSperrung(const TBenutzerDatensatzSperrung &) = delete;
    TBenutzerDatensatzSperrung &operator=(const TBenutzerDatensatzSperrung &) = delete;

    // 0: nobody else edits the record and this program now holds its lock (also for a record
    // without a key, ID 0 or -1 or no table, which nobody else can see: nothing is locked);
    // 1: it cannot be locked (held elsewhere, held by another editor of this program, or the
    // lock row could not be written), without a dialog or after "Schreibgeschützt öffnen"/"OK";
    // 2: "Nicht öffnen"; -1: the dialog was left without a button. Transaktion is not used.
    // MitDerSperrZeile writes what belongs to the taking of the lock (an opening's history entry)
    // into the lock row's transaction before it commits, so both cost one commit; it runs only
    // when the lock row is written for this lock.
    using MitDerSperrZeile = std::function<void(db::FbTransaction &)>;
    std::int8_t IstDatensatzInBearbeitung(db::FbTransaction *Transaktion, int DatensatzID, const QString &Tabelle,
                                          bool MeldungenZeigen, bool SchreibschutzAnzeigen,
                                          const MitDerSperrZeile &Mit = {});
    // Releases this program's lock on the record and deletes its lock row; false when it held
    // none (nothing is done) or the row could not be deleted.
    bool LoescheSperrDatensatz(int DatensatzID, const QString &Tabelle);

    // While one lives, a release lets its commit wait for the disk beside the caller's next work
    // (a window's teardown) and gives true; it ends as a release ends without it, failures
    // handled alike, before this manager takes, tests or releases a lock again, and at the
    // scope's end at the latest. The scope must end before the manager does.
    class FreigabeNebenher
    {
    public:
        explicit FreigabeNebenher(TBenutzerDatensatzSperrung &Sperrung);
        ~FreigabeNebenher();
        FreigabeNebenher(const FreigabeNebenher &) = delete;
        FreigabeNebenher &operator=(const FreigabeNebenher &) = delete;

    private:
        TBenutzerDatensatzSperrung &m_sperrung;
    };
    // "Benutzer: ...\r\nRechner: ...\r\nIP-Adresse: ..." of the record's lock row.
    QString BenutzerInformationenZuSperreHolen(int DatensatzID, const QString &TabellenName);

    // Whether the record is held (by another workstation or another lock of this program),
    // without taking or leaving a lock.
    bool IstDatensatzGesperrt(int DatensatzID, const QString &Tabelle);
    // Whether this program holds the record's lock.
    bool HaeltSperre(int DatensatzID, const QString &Tabelle) const;

    const TListeSperrTransaktionen &SperrTransaktionen() const { return bdsArrayDerSperrTransaktionen; }

    bool bdsFehlerWegenSperrung = false;
    bool bdsDatenSatzInBearbeitung_Pruefung = false;

private:
    int SperrTransaktionSuchen(const QString &Tabelle, int DatensatzID) const;
    int SperrTransaktionAnlegen(const QString &Tabelle, int DatensatzID);
    bool SperrTransaktionFreigeben(const QString &Tabelle, int DatensatzID);
    bool SperrEintragEntfernen(const QString &Tabelle, int DatensatzID);
    // The holder's commit of a release done: its transaction and entry go.
    void halterFreigegeben(int index, const QString &Tabelle, int DatensatzID);
    // A release whose holder could not commit: the lock is let go and the row deleted on its own.
    bool sperrZeileOhneHalterLoeschen(int DatensatzID, const QString &Tabelle);
    // Ends the release whose commit is still running, when there is one.
    void FreigabeAbschliessen();
    // The record's lock row deleted in the transaction; errors pass on.
    void sperrZeileLoeschen(db::FbTransaction &t, int DatensatzID, const QString &Tabelle);
    void AlleSperrTransaktionenZuruecksetzen();
    void SperrFehlerBehandeln(const class FeroltException &fehler);
    int SperrDatensatzIDHolen(int DatensatzID, const QString &Tabelle);
    // Zeile: the record's lock row as just read (-1: none yet, one is inserted).
    int SperrDatensatzSchreiben(const QString &Tabelle, int DatensatzID, int Zeile, const QString &ComputerName,
                                const QString &ComputerAdresse, int BenutzerID, const MitDerSperrZeile &Mit);
    bool IstZeileGesperrt(int ID, const QString &Tabelle);
    void BenutzerDatenErmitteln(TSperrBenutzerDaten &daten, QString &ComputerName, QString &ComputerAdresse);
    QString SperrInformationenHolen(int DatensatzID, const QString &Tabelle) { return BenutzerInformationenZuSperreHolen(DatensatzID, Tabelle); }

    db::FbConnection &verbindung() const;
    bool verbunden() const;

    db::FbConnection *m_verbindung;
    std::vector<std::unique_ptr<db::FbTransaction>> bdsListeDerSperrTransaktionen;
    TListeSperrTransaktionen bdsArrayDerSperrTransaktionen;
    int m_nebenher = 0; // FreigabeNebenher scopes alive
    struct OffeneFreigabe
    {
        int DatensatzID = 0;
        QString Tabelle;
    };
    std::optional<OffeneFreigabe> m_offen; // the release whose holder still commits
};

// "delete from SYS_USER_LOCKINGS" (for the reorganisation and upgrade of a database): 0, or 254
// when the statement failed.
std::uint8_t AlleSperrDatensaetzeLoeschen(db::FbTransaction *Transaktion = nullptr);
