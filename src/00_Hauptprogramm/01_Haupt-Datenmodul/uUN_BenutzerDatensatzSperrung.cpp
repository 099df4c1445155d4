/*
 * Locks single records for editing across workstations by keeping a database transaction open. A
 * row in SYS_USER_LOCKINGS says who edits a record, and an uncommitted update of that row is the
 * lock; others notice it because their own update fails at once. IstDatensatzInBearbeitung commits
 * the row and then takes the lock, LoescheSperrDatensatz deletes the row and lets go. The lists of
 * transactions and of their descriptions run in parallel and must change together. A release can
 * be finished later, so taking, querying through IstDatensatzGesperrt and deleting a lock begin
 * with FreigabeAbschliessen.
 */
#include "uUN_BenutzerDatensatzSperrung.h"

#include "CurrentUser.h"
#include "GlobalParts.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_DatenbankRoutinen.h"
#include "uUN_Datenbanken.h"
#include "uUN_Fehlerprotokoll.h"
#include "uUN_Global.h"
#include "uUN_Standardmeldungen.h"
#include "uUN_WindowsFunktionen.h"

#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QRegularExpression>

namespace {

const QString Unbekannt = QStringLiteral("(konnte nicht ermittelt werden)");
const QString KeineBenutzerdaten = QStringLiteral("(Benutzerdaten konnten nicht ermittelt werden)");
const QString SperrTabelle = QStringLiteral("SYS_USER_LOCKINGS");

datensatzsperre::BenutzerDatenQuelle benutzerQuelle;
datensatzsperre::RechnerDatenQuelle rechnerQuelle;

TFO_HauptdatenModulDM *dm() { return TFO_HauptdatenModulDM::instance(); }

db::TransactionOptions leseOptionen()
{
    db::TransactionOptions o;
    o.readOnly = true;
    o.wait = false;
    return o;
}

// A table name that may be pasted into a statement: a plain identifier.
bool istBezeichner(const QString &name)
{
    // Table names cannot be bound as parameters, so this check stands before the concatenation in
    // IstZeileGesperrt. It takes one capital letter and up to 62 further characters: BAS_USERS
    // passes, bas_users or a name with a blank does not, which is why tabellenName has to run
    // first.
    static const QRegularExpression muster(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return muster.match(name).hasMatch();
}

// 0 and -1 both mean a record without a key; other negative numbers pass.
bool gueltigerSchluessel(const QString &tabelle, int id) { return !tabelle.isEmpty() && id != 0 && id != -1; }

// Read-write snapshot, no waiting for locks held by others: a conflict fails at once.
db::TransactionOptions sperrOptionen()
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.wait = false;
    return o;
}

// Database errors are judged by their codes, other exceptions by their message text.
bool istSperrKonflikt(const FeroltException &e)
{
    if (const auto *fb = dynamic_cast<const db::FbError *>(&e))
        return fb->hasCode(db::FbError::LockConflict) || fb->hasCode(db::FbError::Deadlock)
               || fb->hasCode(db::FbError::UpdateConflict);
    return IstSperrKonfliktFehler(e.message());
}

// The logged-on user's row of BAS_USERS, when no user model is installed.
bool benutzerAusDatenbank(db::FbConnection &verbindung, int id, TSperrBenutzerDaten &d)
{
    try {
        // Declared before the cursor, so that the cursor is destroyed first, while its transaction
        // still exists.
        db::FbTransaction t(&verbindung, leseOptionen());
        auto c = std::make_unique<db::FbCursor>(&verbindung, &t);
        c->sql() << QStringLiteral("select NAME1, NAME2, PHONE, MOBILE, EMAIL, DEPARTMENT, FIRM_POSITION")
                 << QStringLiteral("from BAS_USERS where ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(id);
        c->open();
        if (c->eof())
            return false;
        d.Nachname = c->fieldByIndex(0).asString();
        d.Vorname = c->fieldByIndex(1).asString();
        d.Telefon = c->fieldByIndex(2).asString();
        d.Handy = c->fieldByIndex(3).asString();
        d.Email = c->fieldByIndex(4).asString();
        d.Abteilung = c->fieldByIndex(5).asString();
        d.Position = c->fieldByIndex(6).asString();
        return true;
    } catch (const FeroltException &) {
        return false;
    }
}

} // namespace

namespace datensatzsperre {
void setBenutzerDatenQuelle(BenutzerDatenQuelle quelle) { benutzerQuelle = std::move(quelle); }
void setRechnerDatenQuelle(RechnerDatenQuelle quelle) { rechnerQuelle = std::move(quelle); }
QString tabellenName(const QString &tabelle) { return tabelle.trimmed().toUpper(); }
} // namespace datensatzsperre

TBenutzerDatensatzSperrung::TBenutzerDatensatzSperrung(db::FbConnection *Verbindung) : m_verbindung(Verbindung) {}

// Without a connection from the constructor, the one of the main data module is looked up at each
// call. With neither there is nothing to work on, and AssertionFailed is thrown.
db::FbConnection &TBenutzerDatensatzSperrung::verbindung() const
{
    if (m_verbindung)
        return *m_verbindung;
    if (!dm())
        throw AssertionFailed();
    return dm()->IB_ConnectionMain;
}

bool TBenutzerDatensatzSperrung::verbunden() const
{
    if (m_verbindung)
        return m_verbindung->isConnected();
    TGlobal *global = Global();
    return global && dm() && global->glDatenbanken->dbAktiveDatenbank->IstVerbunden();
}

TBenutzerDatensatzSperrung::~TBenutzerDatensatzSperrung()
{
    AlleSperrTransaktionenZuruecksetzen();
    bdsArrayDerSperrTransaktionen.clear();
    bdsListeDerSperrTransaktionen.clear();
}

// Rolling back lets go of the row locks but leaves the entries in both lists; the destructor
// clears them afterwards. A failed rollback does not stop the loop, so the remaining locks still
// get their turn.
void TBenutzerDatensatzSperrung::AlleSperrTransaktionenZuruecksetzen()
{
    for (auto &t : bdsListeDerSperrTransaktionen) {
        if (t && t->isActive()) {
            try {
                t->rollback();
            } catch (const FeroltException &) {
                // A lost connection has ended the transaction already.
            }
        }
    }
}

// Returns the position in the list of transactions, or -1 for an invalid key or no match. Callers
// index that list with the result without a further check, so the range and null tests have to
// stay here.
int TBenutzerDatensatzSperrung::SperrTransaktionSuchen(const QString &Tabelle, int DatensatzID) const
{
    const QString name = datensatzsperre::tabellenName(Tabelle);
    if (!gueltigerSchluessel(name, DatensatzID))
        return -1;
    for (const TSperrTransaktion &e : bdsArrayDerSperrTransaktionen)
        if (e.TabellenName == name && e.DatensatzID == DatensatzID && e.Index >= 0
            && e.Index < int(bdsListeDerSperrTransaktionen.size()) && bdsListeDerSperrTransaktionen[size_t(e.Index)])
            return e.Index;
    return -1;
}

// Only prepares the transaction that will hold the lock; the lock itself comes with the update in
// IstDatensatzInBearbeitung. A second entry for the same record is refused with -1, so each record
// has at most one holder in this object.
int TBenutzerDatensatzSperrung::SperrTransaktionAnlegen(const QString &Tabelle, int DatensatzID)
{
    const QString name = datensatzsperre::tabellenName(Tabelle);
    if (!gueltigerSchluessel(name, DatensatzID) || SperrTransaktionSuchen(name, DatensatzID) >= 0)
        return -1;
    auto t = std::make_unique<db::FbTransaction>(&verbindung(), sperrOptionen());
    TSperrTransaktion e;
    e.Index = int(bdsListeDerSperrTransaktionen.size());
    e.Handle = QString::asprintf("%p", static_cast<void *>(t.get()));
    e.StartZeitpunkt = QDateTime::currentDateTime();
    e.LetztesUpdate = e.StartZeitpunkt;
    e.DatensatzID = DatensatzID;
    e.TabellenName = name;
    bdsListeDerSperrTransaktionen.push_back(std::move(t));
    bdsArrayDerSperrTransaktionen.push_back(e);
    return e.Index;
}

// Ends the lock by rollback and drops both list entries. The row in SYS_USER_LOCKINGS was
// committed separately and stays. True means that a lock was held here, even if the rollback
// failed.
bool TBenutzerDatensatzSperrung::SperrTransaktionFreigeben(const QString &Tabelle, int DatensatzID)
{
    const int index = SperrTransaktionSuchen(Tabelle, DatensatzID);
    if (index < 0)
        return false;
    db::FbTransaction *t = bdsListeDerSperrTransaktionen[size_t(index)].get();
    if (t->isActive()) {
        try {
            t->rollback();
        } catch (const FeroltException &) {
            // The connection is gone and the lock with it.
        }
    }
    bdsListeDerSperrTransaktionen.erase(bdsListeDerSperrTransaktionen.begin() + index);
    bdsListeDerSperrTransaktionen.shrink_to_fit();
    SperrEintragEntfernen(Tabelle, DatensatzID);
    return true;
}

// Expects the transaction to be erased from the other list already, so every later description has
// to move down by one. With locks at 0, 1 and 2, releasing 1 leaves the entries 0 and 2, and the
// loop turns the 2 into 1. Without it, later searches would return the wrong transaction.
bool TBenutzerDatensatzSperrung::SperrEintragEntfernen(const QString &Tabelle, int DatensatzID)
{
    const QString name = datensatzsperre::tabellenName(Tabelle);
    for (auto it = bdsArrayDerSperrTransaktionen.rbegin(); it != bdsArrayDerSperrTransaktionen.rend(); ++it) {
        if (it->TabellenName == name && it->DatensatzID == DatensatzID) {
            // base() of a reverse iterator points one element behind it. For the entry at position
            // 1, it.base() is position 2, and base() of the next reverse step is position 1, the
            // entry to erase.
            auto pos = std::next(it).base();
            pos = bdsArrayDerSperrTransaktionen.erase(pos);
            for (; pos != bdsArrayDerSperrTransaktionen.end(); ++pos)
                --pos->Index;
            return true;
        }
    }
    return false;
}

void TBenutzerDatensatzSperrung::SperrFehlerBehandeln(const FeroltException &fehler)
{
    if (istSperrKonflikt(fehler))
        bdsFehlerWegenSperrung = true;
}

// Finds the record's lock row whether or not anybody holds it; -1 means there is none. Tabelle is
// compared as given and has to be normalised by the caller.
int TBenutzerDatensatzSperrung::SperrDatensatzIDHolen(int DatensatzID, const QString &Tabelle)
{
    db::FbTransaction t(&verbindung(), leseOptionen());
    auto c = std::make_unique<db::FbCursor>(&verbindung(), &t);
    c->sql() << QStringLiteral("select ID") << QStringLiteral("from SYS_USER_LOCKINGS")
             << QStringLiteral("where (RECORDID = :RECORDID) and (TABLENAME = :TABLENAME)");
    c->param(QStringLiteral("RECORDID")).setInteger(DatensatzID);
    c->param(QStringLiteral("TABLENAME")).setString(Tabelle);
    c->open();
    return c->eof() ? -1 : c->fieldByIndex(0).asInteger();
}

// Probes the row with an update that changes nothing: Firebird refuses it if another transaction
// has an uncommitted change there. Locks belong to transactions, not to connections, so a lock
// held by this very object is reported as well. The result also stays in bdsFehlerWegenSperrung
// and overwrites its former value.
bool TBenutzerDatensatzSperrung::IstZeileGesperrt(int ID, const QString &Tabelle)
{
    const QString name = datensatzsperre::tabellenName(Tabelle);
    bdsFehlerWegenSperrung = false;
    // A name that is no plain identifier names no table we could probe: the row counts as free.
    if (!istBezeichner(name))
        return false;
    ExceptionLogPause pause;
    db::FbTransaction t(&verbindung(), sperrOptionen());
    db::FbQuery q(&verbindung(), &t);
    q.sql() << QStringLiteral("update ") + name << QStringLiteral("set ID = ID") << QStringLiteral("where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(ID);
    try {
        q.execute();
    } catch (const FeroltException &e) {
        // Any other error (a missing table) leaves the row free.
        bdsFehlerWegenSperrung = istSperrKonflikt(e);
    }
    // The probe has to end here, as its own update would otherwise block the row for others.
    try {
        if (t.isActive())
            t.rollback();
    } catch (const FeroltException &) {
    }
    return bdsFehlerWegenSperrung;
}

void TBenutzerDatensatzSperrung::BenutzerDatenErmitteln(TSperrBenutzerDaten &daten, QString &ComputerName,
                                                        QString &ComputerAdresse)
{
    // -1000 stands for the logged-on user; IstDatensatzInBearbeitung writes its lock rows with it.
    if (daten.BenutzerID == -1000)
        daten.BenutzerID = currentuser::id();
    const int id = daten.BenutzerID;
    TSperrBenutzerDaten gelesen;
    gelesen.BenutzerID = id;
    // The database is asked when no source is installed or the source returns false. gelesen
    // starts fresh, so whatever else the caller had put into daten is replaced, even if nothing
    // could be read.
    if (!(benutzerQuelle && benutzerQuelle(id, gelesen)))
        benutzerAusDatenbank(verbindung(), id, gelesen);
    gelesen.BenutzerID = id;
    daten = gelesen;
    // Values handed in take precedence: only a blank one is replaced, first by what is determined
    // here and, if that is blank too, by the placeholder text.
    if (ComputerName.trimmed().isEmpty() || ComputerAdresse.trimmed().isEmpty()) {
        QString name;
        QString adresse;
        if (rechnerQuelle) {
            rechnerQuelle(name, adresse);
        } else {
            name = ComputerNameErmitteln();
            QStringList adressen;
            if (LokaleIPAdressenErmitteln(adressen) && !adressen.isEmpty())
                adresse = adressen.first();
        }
        if (ComputerName.trimmed().isEmpty())
            ComputerName = name.trimmed();
        if (ComputerAdresse.trimmed().isEmpty())
            ComputerAdresse = adresse.trimmed();
    }
    if (ComputerName.trimmed().isEmpty())
        ComputerName = Unbekannt;
    if (ComputerAdresse.trimmed().isEmpty())
        ComputerAdresse = Unbekannt;
}

// Writes the lock row (and what Mit adds) in a short transaction of its own, committed at once,
// so every workstation sees the row before the lock is taken. Returns the row's ID, -2 when the
// record's own row is held by another transaction; errors pass on.
int TBenutzerDatensatzSperrung::SperrDatensatzSchreiben(const QString &Tabelle, int DatensatzID, int zeile,
                                                        const QString &ComputerName, const QString &ComputerAdresse,
                                                        int BenutzerID, const MitDerSperrZeile &Mit)
{
    const QString name = datensatzsperre::tabellenName(Tabelle);
    if (zeile >= 0 && IstZeileGesperrt(DatensatzID, name))
        return -2;

    TSperrBenutzerDaten d;
    d.BenutzerID = BenutzerID;
    QString rechner = ComputerName;
    QString adresse = ComputerAdresse;
    BenutzerDatenErmitteln(d, rechner, adresse);
    const QString voll = (d.Vorname.trimmed() + QLatin1Char(' ') + d.Nachname.trimmed()).trimmed();

    db::TransactionOptions o;
    o.wait = false;
    db::FbTransaction t(&verbindung(), o);
    db::FbQuery q(&verbindung(), &t);
    try {
        if (zeile < 0) {
            q.sql() << QStringLiteral("insert into SYS_USER_LOCKINGS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, "
                                      "EDITDATE, TABLENAME, RECORDID, USERID, USERNAME, COMPUTER_NAME, COMPUTER_ADDRESS, "
                                      "NAME1, NAME2, PHONE, MOBILE, EMAIL, DEPARTMENT, FIRM_POSITION)")
                    << QStringLiteral("values (gen_id(SYS_USER_LOCKINGS_PRIMARYKEY, 1), :LOCATION, :USERID, "
                                      ":JETZT, :USERID, :JETZT, :TABLENAME, :RECORDID, :USERID, "
                                      ":USERNAME, :COMPUTER_NAME, :COMPUTER_ADDRESS, :NAME1, :NAME2, :PHONE, :MOBILE, "
                                      ":EMAIL, :DEPARTMENT, :FIRM_POSITION) returning ID");
            q.param(QStringLiteral("LOCATION")).setInteger(Global()->glInstallation->isID);
            q.param(QStringLiteral("TABLENAME")).setString(name);
            q.param(QStringLiteral("RECORDID")).setInteger(DatensatzID);
        } else {
            q.sql() << QStringLiteral("update SYS_USER_LOCKINGS set INSERTUSER = :USERID, INSERTDATE = :JETZT, "
                                      "EDITUSER = :USERID, EDITDATE = :JETZT, USERNAME = :USERNAME, "
                                      "USERID = :USERID, COMPUTER_NAME = :COMPUTER_NAME, COMPUTER_ADDRESS = "
                                      ":COMPUTER_ADDRESS, NAME1 = :NAME1, NAME2 = :NAME2, PHONE = :PHONE, MOBILE = :MOBILE, "
                                      "EMAIL = :EMAIL, DEPARTMENT = :DEPARTMENT, FIRM_POSITION = :FIRM_POSITION")
                    << QStringLiteral("where ID = :ID");
            q.param(QStringLiteral("ID")).setInteger(zeile);
        }
        q.param(QStringLiteral("USERID")).setInteger(d.BenutzerID);
        // The workstation's clock; the server's runs in its own zone.
        q.param(QStringLiteral("JETZT")).setDateTime(QDateTime::currentDateTime());
        // The texts are trimmed and cut before they are bound: a full name of 120 characters keeps
        // its first 100.
        q.param(QStringLiteral("USERNAME")).setString(voll.left(100));
        q.param(QStringLiteral("COMPUTER_NAME")).setString(rechner.trimmed().left(100));
        q.param(QStringLiteral("COMPUTER_ADDRESS")).setString(adresse.trimmed().left(39));
        q.param(QStringLiteral("NAME1")).setString(d.Nachname.trimmed().left(150));
        q.param(QStringLiteral("NAME2")).setString(d.Vorname.trimmed().left(150));
        q.param(QStringLiteral("PHONE")).setString(d.Telefon.trimmed().left(50));
        q.param(QStringLiteral("MOBILE")).setString(d.Handy.trimmed().left(50));
        q.param(QStringLiteral("EMAIL")).setString(d.Email.trimmed().left(100));
        q.param(QStringLiteral("DEPARTMENT")).setString(d.Abteilung.trimmed().left(50));
        q.param(QStringLiteral("FIRM_POSITION")).setString(d.Position.trimmed().left(50));
        q.execute();
        // The row can have been deleted since it was read. Throwing rolls everything back, and
        // IstDatensatzInBearbeitung then treats the record as locked.
        if (zeile >= 0 && q.rowsAffected() == 0)
            throw FeroltException(QStringLiteral("Sperrdatensatz nicht gefunden"));
        // The new row's key comes back with the insert: no read of its own after the commit.
        if (zeile < 0)
            zeile = q.fieldByIndex(0).asInteger();
        // Runs inside this transaction, so what it writes appears together with the lock row or,
        // if it throws, not at all. The lock itself is not taken yet at this point.
        if (Mit)
            Mit(t);
        t.commit();
    } catch (...) {
        // A failing rollback is swallowed so that the caller gets the first error.
        try {
            if (t.isActive())
                t.rollback();
        } catch (const FeroltException &) {
        }
        throw;
    }
    return zeile;
}

// Tries to take the lock. 0 means that this object now holds it or that the record has no key; 1
// that the record is locked or there is no connection; 2 stands for answer 101 while
// SchreibschutzAnzeigen is set; -1 for other answers to the message. After a 0 for a record with a
// key, the lock lasts until LoescheSperrDatensatz or another release ends it.
std::int8_t TBenutzerDatensatzSperrung::IstDatensatzInBearbeitung(db::FbTransaction *, int DatensatzID,
                                                                  const QString &Tabelle, bool MeldungenZeigen,
                                                                  bool SchreibschutzAnzeigen, const MitDerSperrZeile &Mit)
{
    FreigabeAbschliessen();
    const QString name = datensatzsperre::tabellenName(Tabelle);
    // A record without a key (a new one) is seen by nobody else: there is nothing to lock.
    if (!gueltigerSchluessel(name, DatensatzID))
        return 0;
    if (!verbunden())
        return 1;

    std::int8_t ergebnis = -1;
    bdsFehlerWegenSperrung = false;
    bdsDatenSatzInBearbeitung_Pruefung = true;
    // Resets the flag on every way out, exceptions included; it is still set while the message is
    // shown.
    struct PruefungBeenden
    {
        bool &flag;
        ~PruefungBeenden() { flag = false; }
    } beenden{bdsDatenSatzInBearbeitung_Pruefung};

    // Another editor of this program holds the record: it keeps its lock, this one does not get it.
    const bool eigeneSperre = SperrTransaktionSuchen(name, DatensatzID) >= 0;
    // Starting as locked skips the whole attempt, including the release after a failure, which
    // would otherwise drop the other editor's lock.
    bool gesperrt = eigeneSperre;
    if (!gesperrt) {
        const int index = SperrTransaktionAnlegen(name, DatensatzID);
        db::FbTransaction *sperre = bdsListeDerSperrTransaktionen[size_t(index)].get();
        int zeile = -1;
        {
            ExceptionLogPause pause;
            try {
                zeile = SperrDatensatzIDHolen(DatensatzID, name);
                // Tested before writing: a held row names the present editor and ends the attempt,
                // while a row nobody holds is a leftover and is taken over with new data.
                if (zeile >= 0 && IstZeileGesperrt(zeile, SperrTabelle)) {
                    bdsFehlerWegenSperrung = true;
                } else {
                    bdsFehlerWegenSperrung = false;
                    // The row just read: it is written (or made) without asking for it again.
                    zeile = SperrDatensatzSchreiben(name, DatensatzID, zeile, QString(), QString(), -1000, Mit);
                }
            } catch (const FeroltException &) {
                // A lock row that could not be written (another workstation won the race, or the
                // table refused it) means the record cannot be locked.
                bdsFehlerWegenSperrung = true;
            }
            // The -2 from SperrDatensatzSchreiben fails this test too: the lock row was free, but
            // the record's own row is in use.
            if (!bdsFehlerWegenSperrung && zeile >= 0) {
                db::FbQuery q(&verbindung(), sperre);
                // This update stays uncommitted, and that is the lock: it lasts until the
                // transaction behind sperre ends. It has to follow the commit in
                // SperrDatensatzSchreiben, because two open transactions cannot both change the
                // row.
                q.sql() << QStringLiteral("UPDATE SYS_USER_LOCKINGS SET ID=ID WHERE ID=:ID");
                q.param(QStringLiteral("ID")).setInteger(zeile);
                try {
                    q.execute();
                    // Zero rows would mean that the row vanished after its commit, and then
                    // nothing would be held.
                    if (q.rowsAffected() != 1)
                        bdsFehlerWegenSperrung = true;
                } catch (const FeroltException &e) {
                    SperrFehlerBehandeln(e);
                    bdsFehlerWegenSperrung = true;
                }
            } else {
                bdsFehlerWegenSperrung = true;
            }
        }
        gesperrt = bdsFehlerWegenSperrung;
        // Without this, the useless entry would make the next attempt look like a lock held by
        // another editor of this program.
        if (gesperrt)
            SperrTransaktionFreigeben(name, DatensatzID);
    }

    if (gesperrt) {
        bdsFehlerWegenSperrung = true;
        if (MeldungenZeigen) {
            const int antwort = MeldungDatensatzInBearbeitung(SperrInformationenHolen(DatensatzID, name), SchreibschutzAnzeigen);
            if (antwort == 100)
                ergebnis = 1;
            else if (antwort == 101 && SchreibschutzAnzeigen)
                ergebnis = 2;
        } else {
            ergebnis = 1;
        }
    } else {
        ergebnis = 0;
    }
    return ergebnis;
}

// Returns false if this object holds no such lock, even when the table has a row for the record.
// Inside a FreigabeNebenher scope, true can mean only that the commit was started.
bool TBenutzerDatensatzSperrung::LoescheSperrDatensatz(int DatensatzID, const QString &Tabelle)
{
    FreigabeAbschliessen();
    const QString name = datensatzsperre::tabellenName(Tabelle);
    const int index = SperrTransaktionSuchen(name, DatensatzID);
    if (index < 0)
        return false;
    // The transaction that holds the row deletes it and commits: one commit lets go of the lock
    // and its row together, and nobody can take the row between the two.
    db::FbTransaction *halter = bdsListeDerSperrTransaktionen[size_t(index)].get();
    if (halter->isActive()) {
        try {
            ExceptionLogPause pause;
            sperrZeileLoeschen(*halter, DatensatzID, name);
            if (m_nebenher > 0) {
                halter->startCommit();
                // Both list entries stay for now, as FreigabeAbschliessen finds the transaction
                // through them.
                m_offen = OffeneFreigabe{DatensatzID, name};
                return true;
            }
            halter->commit();
            halterFreigegeben(index, name, DatensatzID);
            return true;
        } catch (const FeroltException &) {
            // Let go as before and delete the row on its own.
        }
    }
    return sperrZeileOhneHalterLoeschen(DatensatzID, name);
}

// Finishes the one release that LoescheSperrDatensatz may have left running and drops its entries;
// with none pending it returns at once. If the commit fails, the holder is rolled back and the row
// deleted in a transaction of its own.
void TBenutzerDatensatzSperrung::FreigabeAbschliessen()
{
    if (!m_offen)
        return;
    const OffeneFreigabe offen = *m_offen;
    m_offen.reset();
    const int index = SperrTransaktionSuchen(offen.Tabelle, offen.DatensatzID);
    if (index < 0)
        return;
    try {
        ExceptionLogPause pause;
        bdsListeDerSperrTransaktionen[size_t(index)]->finishCommit();
        halterFreigegeben(index, offen.Tabelle, offen.DatensatzID);
        return;
    } catch (const FeroltException &) {
    }
    sperrZeileOhneHalterLoeschen(offen.DatensatzID, offen.Tabelle);
}

void TBenutzerDatensatzSperrung::halterFreigegeben(int index, const QString &Tabelle, int DatensatzID)
{
    bdsListeDerSperrTransaktionen.erase(bdsListeDerSperrTransaktionen.begin() + index);
    SperrEintragEntfernen(Tabelle, DatensatzID);
}

// The holder has to go first, because its open change to the row would make the delete from a
// second transaction fail. If another workstation takes the row in between, the delete fails
// without waiting and the result is false.
bool TBenutzerDatensatzSperrung::sperrZeileOhneHalterLoeschen(int DatensatzID, const QString &Tabelle)
{
    SperrTransaktionFreigeben(Tabelle, DatensatzID);
    db::TransactionOptions o;
    o.wait = false;
    db::FbTransaction t(&verbindung(), o);
    try {
        ExceptionLogPause pause;
        sperrZeileLoeschen(t, DatensatzID, Tabelle);
        t.commit();
        return true;
    } catch (const FeroltException &) {
        try {
            if (t.isActive())
                t.rollback();
        } catch (const FeroltException &) {
        }
        return false;
    }
}

// While such an object lives, LoescheSperrDatensatz starts its commits and returns. A counter
// instead of a flag lets these scopes nest.
TBenutzerDatensatzSperrung::FreigabeNebenher::FreigabeNebenher(TBenutzerDatensatzSperrung &Sperrung) : m_sperrung(Sperrung)
{
    ++m_sperrung.m_nebenher;
}

TBenutzerDatensatzSperrung::FreigabeNebenher::~FreigabeNebenher()
{
    --m_sperrung.m_nebenher;
    m_sperrung.FreigabeAbschliessen();
}

void TBenutzerDatensatzSperrung::sperrZeileLoeschen(db::FbTransaction &t, int DatensatzID, const QString &Tabelle)
{
    db::FbQuery q(&verbindung(), &t);
    q.sql() << QStringLiteral("delete from SYS_USER_LOCKINGS") << QStringLiteral("where (RECORDID = :RECORDID) and (TABLENAME = :TABLENAME)");
    q.param(QStringLiteral("RECORDID")).setInteger(DatensatzID);
    q.param(QStringLiteral("TABLENAME")).setString(Tabelle);
    q.execute();
}

QString TBenutzerDatensatzSperrung::BenutzerInformationenZuSperreHolen(int DatensatzID, const QString &TabellenName)
{
    if (!verbunden())
        return KeineBenutzerdaten;
    try {
        db::FbTransaction t(&verbindung(), leseOptionen());
        auto c = std::make_unique<db::FbCursor>(&verbindung(), &t);
        c->sql() << QStringLiteral("select USERNAME, COMPUTER_NAME, COMPUTER_ADDRESS") << QStringLiteral("from SYS_USER_LOCKINGS")
                 << QStringLiteral("where (RECORDID = :RECORDID) and (TABLENAME = :TABLENAME)");
        c->param(QStringLiteral("RECORDID")).setInteger(DatensatzID);
        c->param(QStringLiteral("TABLENAME")).setString(datensatzsperre::tabellenName(TabellenName));
        c->open();
        if (c->eof())
            return KeineBenutzerdaten;
        // One arg() call with three texts fills the places in a single pass; chained calls would
        // also replace a %2 that happens to stand in the user name.
        return QStringLiteral("Benutzer: %1\r\nRechner: %2\r\nIP-Adresse: %3")
            .arg(c->fieldByIndex(0).asString(), c->fieldByIndex(1).asString(), c->fieldByIndex(2).asString());
    } catch (const FeroltException &) {
        return KeineBenutzerdaten;
    }
}

// Asks without taking the lock. A lock row alone is not enough: a transaction must also hold it or
// the record's own row, so a leftover row counts as free. A failed read counts as free too.
bool TBenutzerDatensatzSperrung::IstDatensatzGesperrt(int DatensatzID, const QString &Tabelle)
{
    FreigabeAbschliessen();
    const QString name = datensatzsperre::tabellenName(Tabelle);
    if (!gueltigerSchluessel(name, DatensatzID) || !verbunden())
        return false;
    if (SperrTransaktionSuchen(name, DatensatzID) >= 0)
        return true;
    // IstZeileGesperrt overwrites this flag; restoring it keeps the result of an earlier lock
    // attempt through a mere query.
    const bool merker = bdsFehlerWegenSperrung;
    bool gesperrt = false;
    {
        ExceptionLogPause pause;
        try {
            const int zeile = SperrDatensatzIDHolen(DatensatzID, name);
            gesperrt = zeile >= 0 && (IstZeileGesperrt(zeile, SperrTabelle) || IstZeileGesperrt(DatensatzID, name));
        } catch (const FeroltException &) {
            gesperrt = false;
        }
    }
    bdsFehlerWegenSperrung = merker;
    return gesperrt;
}

bool TBenutzerDatensatzSperrung::HaeltSperre(int DatensatzID, const QString &Tabelle) const
{
    return SperrTransaktionSuchen(Tabelle, DatensatzID) >= 0;
}

// Removes the lock rows of all records and users. It works in Transaktion and does not commit, so
// the end of that transaction decides whether the deletion lasts. Returns 0 on success and 254
// without a data module or after an error.
std::uint8_t AlleSperrDatensaetzeLoeschen(db::FbTransaction *Transaktion)
{
    if (!dm())
        return 254;
    try {
        TempQuery q = dm()->HoleFreieTEMPQuery(Transaktion);
        q->setReadOnly(false);
        q->sql() << QStringLiteral("delete from SYS_USER_LOCKINGS");
        q->execute();
        q->setReadOnly(true);
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}
