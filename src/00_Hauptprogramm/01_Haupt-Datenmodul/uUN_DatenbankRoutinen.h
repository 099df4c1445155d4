#pragma once

// Generic SQL routines over a borrowed pooled query or cursor of the main data module, and
// posting a live dataset with retries while another transaction holds its row. Table names,
// column lists, set clauses and conditions are program fragments, pasted as given; values a user
// typed go in as parameters of the caller's own statements, never through these fragments.
// A transaction of none means IB_TransactionMain; none of the routines commits or rolls back.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

namespace db {
class DataSet;
class FbTransaction;
}

// First column of the first row as text; "" for no row, a null, no connection or an error.
QString FeldwertLesen(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle, const QString &Bedingung);
// The same as date-time (invalid in those cases) and as integer (0).
QDateTime FeldwertLesenAlsDatum(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle,
                                const QString &Bedingung);
int FeldwertLesenAlsInteger(db::FbTransaction *Transaktion, const QString &Feld, const QString &Tabelle,
                            const QString &Bedingung);

// The number a lock message names a record by: its column (PRODUCTNO) and the text around it
// ("Produkt Nr. %1"). Without a column the message names only the holders.
struct TDatensatzNummer
{
    QString Feld;
    QString Bezeichnung;
};

// How a lock message names a document of the kind (0 quote to 8 price request): "Rechnung Nr. %1"
// with the kind's number column; holders only for a kind without numbers (letters) or none.
TDatensatzNummer VorgangsNummerInSperrMeldung(int VorgangsArt);

// A record another user holds open in an editor, with the description of its holder.
struct TFremdGehaltenerDatensatz
{
    int ID = 0;
    QString Halter;
};
// The rows of Tabelle matching Bedingung (all for none) whose record another user holds open in
// an editor: a lock row of the table that this program's own locks do not hold. An editor's later
// save would write its old values over a change made meanwhile, so such records are left out.
QList<TFremdGehaltenerDatensatz> DatensaetzeInFremdemEditor(db::FbTransaction *Transaktion, const QString &Tabelle,
                                                           const QString &Bedingung);
// One lock message for all of them, only "OK": each holder once, led by the numbers of the
// records it holds when the caller names the number column; nothing for none.
void MeldungDatensaetzeInFremdemEditor(db::FbTransaction *Transaktion, const QString &Tabelle,
                                       const QList<TFremdGehaltenerDatensatz> &Datensaetze, const TDatensatzNummer &Nummer = {});

// "update Tabelle set SetKlausel where (Bedingung)" after the lock test of those rows; false when
// not connected, a row is held by another user, table or set clause is empty, or the update
// fails. An error of the lock test itself passes to the caller. A record another user has open in
// an editor (its lock row of Tabelle) is left out, the rest is updated, the holders are shown in
// the lock message (with their numbers when Nummer names the column) and the result is false;
// this program's own editors refuse nothing.
bool DatensaetzeAktualisieren(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &SetKlausel,
                              const QString &Bedingung, const TDatensatzNummer &Nummer = {});
// As above; the message of a failed update goes into Fehlertext.
bool DatensaetzeAktualisierenMitFehlertext(db::FbTransaction *Transaktion, const QString &Tabelle,
                                           const QString &SetKlausel, const QString &Bedingung, QString &Fehlertext);
// "insert into Tabelle (Felder) values(Werte);"; false when not connected or table or values are
// blank. Database errors pass to the caller.
bool DatensatzEinfuegen(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Felder, const QString &Werte);

// The workstation's current local time as a quoted timestamp for a set clause. The database's
// own 'NOW' is the server's clock, which on a server running in UTC dates a document of a firm in
// Germany an hour or two early, after midnight a day early.
QString JetztAlsSqlText();

// Catalogue tests; names are compared exactly as given.
bool GeneratorVorhanden(const QString &GeneratorName);
bool FeldInTabelleVorhanden(const QString &TabellenName, const QString &FeldName);
bool ConstraintVorhanden(const QString &ConstraintName);
bool TabelleVorhanden(const QString &TabellenName);
// Whether the dataset has a field of that name (any case); false for none.
bool FeldInQueryVorhanden(const db::DataSet *Query, const QString &FeldName);

// Next value of a generator; 0 for a blank or unknown name, -1 on a database error.
qint64 NaechstenGeneratorWertHolen(db::FbTransaction *Transaktion, const QString &GeneratorName);
// Next values of generators for a run that needs many: each generator is asked for a block at a
// time (1, 2, 4, ... up to 1,024 values, so a short run leaves almost no gap), and its name is
// tested once. Generators are outside transactions, so a block stays valid after a rollback.
// The same results as NaechstenGeneratorWertHolen: 0 for a blank or unknown name, -1 on an error.
class TGeneratorVorrat
{
public:
    explicit TGeneratorVorrat(db::FbTransaction *Transaktion) : m_transaktion(Transaktion) {}
    qint64 Naechster(const QString &GeneratorName);

private:
    struct Block
    {
        qint64 naechster = 0, letzter = -1, groesse = 1;
        bool vorhanden = false;
    };
    db::FbTransaction *m_transaktion;
    QHash<QString, Block> m_bloecke;
};

// Sets the generator to max(Feld) of Tabelle (at least 0; the report generators have floors); 0.
int GeneratorAufMaxIDSetzen(db::FbTransaction *Transaktion, const QString &GeneratorName, const QString &Tabelle,
                            const QString &Feld);

// Posts a dataset in insert or edit state, retrying up to 10 times 100 ms apart while its row is
// locked: 0 posted (or nothing to post), 252 still locked, 253 another failure, 254 no dataset.
// With MeldungAnzeigen the failure is shown as the hint MeldungsFormat with its "%s" filled,
// under the caption Titel when one is given.
std::uint8_t DatensatzPostenMitWiederholung(db::DataSet *DataSet, const QString &MeldungsFormat, bool MeldungAnzeigen,
                                            const QString &Titel = QString());
// The database's message of the last post on this thread that failed for another reason than a
// lock, for callers that report a failure the post itself showed no message for; and its reset.
QString LetzterPostenFehler();
void LetztenPostenFehlerVergessen();
// True when the error text names a lock conflict (335544345) or a deadlock (335544336).
bool IstSperrKonfliktFehler(const QString &Fehlermeldung);
