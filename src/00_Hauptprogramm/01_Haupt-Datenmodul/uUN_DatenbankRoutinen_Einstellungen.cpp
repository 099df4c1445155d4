/*
 * Reads and writes one SETTING_VALUE per call, with the same two helpers behind both kinds of
 * access. The plain functions run them on the active company database's shared connection and turn
 * exceptions into an empty value or false. The variants with a connection of their own build one
 * for the single call, let exceptions through and commit a write themselves. Both kinds first
 * require the shared connection to be attached.
 */
#include "uUN_DatenbankRoutinen_Einstellungen.h"

#include "CurrentUser.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>

namespace {

QString fromZeile(bool global)
{
    return global ? QStringLiteral("from SYS_SETTINGS_GLOBAL") : QStringLiteral("from SYS_SETTINGS_LOCAL");
}

// The active company database when its shared connection is attached.
const TDatenbank *verbundeneDatenbank()
{
    TGlobal *g = Global();
    if (!g || !g->glDatenbanken)
        return nullptr;
    const TDatenbank *a = g->glDatenbanken->dbAktiveDatenbank.get();
    return a && a->IstVerbunden() ? a : nullptr;
}

// Leaves wert untouched when no row matches, so both callers clear it first; otherwise an old
// value would pass for the setting.
void lesen(db::FbConnection *c, db::FbTransaction *t, int id, bool global, QString &wert)
{
    db::FbQuery q(c, t);
    q.sql() << QStringLiteral("select SETTING_VALUE") << fromZeile(global) << QStringLiteral("where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (!q.eof())
        wert = q.field(QStringLiteral("SETTING_VALUE")).asString();
}

// Edits the row through a live query and never inserts: an unknown ID ends at the eof test with
// false. It does not commit, which is left to whoever owns the transaction.
bool schreiben(db::FbConnection *c, db::FbTransaction *t, int id, bool global, const QString &wert)
{
    db::FbQuery q(c, t);
    // The key column is selected so that the live query can write the row back.
    q.sql() << QStringLiteral("select ID, EDITUSER, EDITDATE, SETTING_VALUE") << fromZeile(global)
            << QStringLiteral("where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.setLive(true);
    q.open();
    if (q.eof())
        return false;
    q.edit();
    q.field(QStringLiteral("SETTING_VALUE")).setString(wert);
    q.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
    q.field(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
    q.post();
    return true;
}

// A connection, a snapshot transaction and nothing else, freed in reverse order on every path.
struct EigeneVerbindung
{
    // Declared before the transaction, which holds a pointer to it. If start() throws in the
    // constructor, the destructor body does not run, but the members are still destroyed in
    // reverse order, transaction first.
    db::FbConnection verbindung;
    std::unique_ptr<db::FbTransaction> transaktion;

    explicit EigeneVerbindung(const db::ConnectionParams &p)
    {
        verbindung.attach(p);
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        transaktion = std::make_unique<db::FbTransaction>(&verbindung, o);
        transaktion->start();
    }
    ~EigeneVerbindung()
    {
        // The transaction must go before the detach below; left to member destruction, it would
        // end only after its connection was closed.
        transaktion.reset();
        if (verbindung.isConnected())
            verbindung.detach();
    }
};

// Dereferences Global(), glDatenbanken and the active database untested, so call it only after
// verbundeneDatenbank() returned non-null.
db::ConnectionParams eigeneParameter()
{
    const TDatenbanken &d = *Global()->glDatenbanken;
    return d.VerbindungsParameter(*d.dbAktiveDatenbank);
}

} // namespace

void EinstellungsWertLesen(db::FbTransaction *t, int id, bool global, QString &wert)
{
    wert.clear();
    const TDatenbank *a = verbundeneDatenbank();
    if (!a)
        return;
    try {
        lesen(a->dbIB_Connection, t ? t : a->dbIB_Transaction, id, global, wert);
    } catch (const std::exception &) {
        wert.clear();
    }
}

bool EinstellungsWertSchreiben(db::FbTransaction *t, int id, bool global, const QString &wert)
{
    const TDatenbank *a = verbundeneDatenbank();
    if (!a)
        return false;
    try {
        return schreiben(a->dbIB_Connection, t ? t : a->dbIB_Transaction, id, global, wert);
    } catch (const std::exception &) {
        return false;
    }
}

bool EinstellungVorhanden(db::FbTransaction *t, int id, bool global)
{
    const TDatenbank *a = verbundeneDatenbank();
    if (!a)
        return false;
    try {
        db::FbQuery q(a->dbIB_Connection, t ? t : a->dbIB_Transaction);
        q.sql() << QStringLiteral("select SETTING_VALUE") << fromZeile(global) << QStringLiteral("where (ID = :ID)");
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        return !q.eof();
    } catch (const std::exception &) {
        return false;
    }
}

void EinstellungsWertLesenEigeneVerbindung(int id, bool global, QString &wert)
{
    wert.clear();
    if (!verbundeneDatenbank())
        return;
    EigeneVerbindung v(eigeneParameter());
    lesen(&v.verbindung, v.transaktion.get(), id, global, wert);
}

bool EinstellungsWertSchreibenEigeneVerbindung(int id, bool global, const QString &wert)
{
    if (!verbundeneDatenbank())
        return false;
    EigeneVerbindung v(eigeneParameter());
    const bool geschrieben = schreiben(&v.verbindung, v.transaktion.get(), id, global, wert);
    // The query inside schreiben is already destroyed here. The commit also ends the transaction
    // when no row was found; an exception in schreiben skips it.
    if (v.transaktion->isActive())
        v.transaktion->commit();
    return geschrieben;
}
