/*
 * Reads the users of any one configured database, without logging on to it, and checks names and
 * passwords against them. The order is setDatenbankNummer to choose the connection parameters,
 * BenutzerAktualisieren to load, then the lookups, which work on the loaded copy only. The
 * password verifiers are kept apart from the entries in m_pruefwerte, where the same index belongs
 * to the same user; bnAnzahl is the common length. All three must therefore change together.
 */
#include "uUN_Benutzer_Konfiguration.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QComboBox>

namespace {

TDatenbanken *datenbankenBenutzerKonfiguration()
{
    TGlobal *g = Global();
    return g ? g->glDatenbanken.get() : nullptr;
}

bool gleicheDatenbank(const db::ConnectionParams &a, const db::ConnectionParams &b)
{
    return a.database == b.database && a.host == b.host && a.port == b.port;
}

} // namespace

// The transaction is bound to the object's own connection, which is why the connection is created
// first. It is read-only because this class just queries.
TKonfigurationBenutzer::TKonfigurationBenutzer()
    : bnIB_Connection(std::make_unique<db::FbConnection>())
{
    db::TransactionOptions o;
    o.readOnly = true;
    bnIB_Transaction = std::make_unique<db::FbTransaction>(bnIB_Connection.get(), o);
}

TKonfigurationBenutzer::~TKonfigurationBenutzer()
{
    bnListe.clear();
    m_pruefwerte.clear();
    if (bnIB_Connection->isConnected())
        bnIB_Connection->detach();
}

// Selects a database from 0 to 9 and loads nothing yet. The number is reset first, so -1
// afterwards means that the choice failed; a value of 10, for example, leaves -1 and the
// connection as it was.
void TKonfigurationBenutzer::setDatenbankNummer(int Value)
{
    bnDatenbankNummer = -1;
    if (Value >= 0 && Value <= 9 && DatenbankSetzen(Value) == 0)
        bnDatenbankNummer = Value;
}

// Only prepares the connection; attaching is left to BenutzerAktualisieren. A return of 0
// therefore does not say that the database can be reached.
int TKonfigurationBenutzer::DatenbankSetzen(int Nummer)
{
    TDatenbanken *d = datenbankenBenutzerKonfiguration();
    if (!d)
        return 255;
    const QString ini = d->INIDatei();
    TDatenbankINIEintrag eintrag;
    DatenbankINIEintragLesen(ini, Nummer, eintrag);
    TServerINIEintrag server;
    ServerINIEintragLesen(ini, Nummer, server);
    // An open connection still belongs to the previously chosen database and is closed before it
    // gets new parameters.
    if (bnIB_Connection->isConnected())
        bnIB_Connection->detach();
    // A temporary object that merely carries alias and server data into VerbindungsParameter.
    TDatenbank ziel;
    ziel.dbDatenbankAlias = eintrag.dieAlias;
    ziel.dbServer->dbsServerAdresse = server.sieAdresse;
    ziel.dbServer->dbsServerPort = server.siePort;
    ziel.dbServer->dbsServerProtokoll = server.sieProtokoll;
    bnIB_Connection->setParams(d->VerbindungsParameter(ziel));
    return 0;
}

// Returns 0 on success, even with no users found, and 254 on failure. Standard exceptions do not
// leave this method; after one, the list is empty.
int TKonfigurationBenutzer::BenutzerAktualisieren(db::FbTransaction *Transaktion)
{
    bnListe.clear();
    m_pruefwerte.clear();
    bnAnzahl = 0;
    const TDatenbanken *d = datenbankenBenutzerKonfiguration();
    const TDatenbank *aktiv = d ? d->dbAktiveDatenbank.get() : nullptr;
    // The logged-on company is read on the main connection; no second one is opened for it.
    const bool hauptVerbindung = aktiv && aktiv->IstVerbunden()
        && gleicheDatenbank(aktiv->dbIB_Connection->params(), bnIB_Connection->params());
    int ergebnis = 254;
    try {
        db::FbConnection *c = bnIB_Connection.get();
        db::FbTransaction *t = bnIB_Transaction.get();
        if (hauptVerbindung) {
            c = aktiv->dbIB_Connection;
            // The caller's transaction is used only if it runs on the main connection, since the
            // query needs a transaction that belongs to its connection. Otherwise the active
            // database's own one serves.
            t = Transaktion && Transaktion->connection() == c ? Transaktion : aktiv->dbIB_Transaction;
        } else {
            bnIB_Connection->attach();
        }
        db::FbQuery q(c, t);
        // The Administrator (-102) is read whatever HIDDEN says; the other built-in users and the
        // template are left out.
        q.sql() << QStringLiteral("select ID, SALUTATION, TITLE, NAME1, NAME2, PHONE, FAX, EMAIL,")
                << QStringLiteral("DEPARTMENT, FIRM_POSITION, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN")
                << QStringLiteral("from BAS_USERS")
                << QStringLiteral("where (ID = -102) or ((ID > 0) and (HIDDEN = 0))");
        q.open();
        // Rows are collected in local vectors and moved into the members only after the last one
        // was read, so a failure halfway leaves no partial list.
        std::vector<TBenutzerEintrag> liste;
        std::vector<QString> pruefwerte;
        for (q.first(); !q.eof(); q.next()) {
            TBenutzerEintrag e;
            e.Anrede = q.field(QStringLiteral("SALUTATION")).asString();
            e.Titel = q.field(QStringLiteral("TITLE")).asString();
            e.Nachname = q.field(QStringLiteral("NAME1")).asString();
            e.Vorname = q.field(QStringLiteral("NAME2")).asString();
            e.Telefon = q.field(QStringLiteral("PHONE")).asString();
            e.Fax = q.field(QStringLiteral("FAX")).asString();
            e.EMail = q.field(QStringLiteral("EMAIL")).asString();
            e.Abteilung = q.field(QStringLiteral("DEPARTMENT")).asString();
            e.Position = q.field(QStringLiteral("FIRM_POSITION")).asString();
            e.Benutzerkuerzel = q.field(QStringLiteral("USERNAME")).asString();
            e.BenutzerGruppe = q.field(QStringLiteral("USERGROUPID")).asInteger();
            liste.push_back(e);
            pruefwerte.push_back(q.field(QStringLiteral("USERPASSWORD")).asString());
        }
        q.close();
        // Only the object's own transaction is ended here; one on the main connection may still be
        // in use by others.
        if (!hauptVerbindung && bnIB_Transaction->isActive())
            bnIB_Transaction->commit();
        bnListe = std::move(liste);
        m_pruefwerte = std::move(pruefwerte);
        bnAnzahl = int(bnListe.size());
        ergebnis = 0;
    } catch (const std::exception &) {
        bnListe.clear();
        m_pruefwerte.clear();
        bnAnzahl = 0;
    }
    // Runs after success and failure alike, so the separate connection stays open only for the
    // duration of the load. An error while detaching is swallowed and does not change the result.
    if (!hauptVerbindung && bnIB_Connection->isConnected()) {
        try {
            bnIB_Connection->detach();
        } catch (const std::exception &) {
        }
    }
    return ergebnis;
}

// With no users loaded it returns before clear(), so the box keeps its former entries. Otherwise
// the items are added in list order.
int TKonfigurationBenutzer::BenutzerComboBoxFuellen(QComboBox *box) const
{
    if (!box)
        return 253;
    if (bnAnzahl < 1)
        return 254;
    box->clear();
    for (int i = 0; i < bnAnzahl; ++i)
        box->addItem(Anzeigename(bnListe[size_t(i)]));
    return 0;
}

QString TKonfigurationBenutzer::Anzeigename(const TBenutzerEintrag &e)
{
    return QStringLiteral("%1 (%2)").arg(e.Nachname, e.Benutzerkuerzel);
}

// Returns the index valid for both bnListe and m_pruefwerte, or -1. Upper and lower case are
// treated alike, but spaces are not trimmed.
int TKonfigurationBenutzer::eintragZuAnmeldeName(const QString &AnmeldeName) const
{
    const QString gesucht = AnmeldeName.toUpper();
    for (int i = 0; i < bnAnzahl; ++i)
        if (bnListe[size_t(i)].Benutzerkuerzel.toUpper() == gesucht)
            return i;
    return -1;
}

bool TKonfigurationBenutzer::KennwortPruefen(const QString &AnmeldeName, const QString &Kennwort) const
{
    const int i = eintragZuAnmeldeName(AnmeldeName);
    // The index test must come first, as -1 converted to size_t would reach far beyond the vector.
    // An unknown name thus simply gives false.
    return i >= 0 && passwords::verify(Kennwort, m_pruefwerte[size_t(i)]);
}

// Reverses Anzeigename: "Muster (mm)" gives "mm". Both directions rely on the same format, and an
// empty result means no match.
QString TKonfigurationBenutzer::AnmeldeNameZuBenutzerName(const QString &Anzeige) const
{
    const QString gesucht = Anzeige.toUpper();
    for (int i = 0; i < bnAnzahl; ++i)
        if (Anzeigename(bnListe[size_t(i)]).toUpper() == gesucht)
            return bnListe[size_t(i)].Benutzerkuerzel;
    return QString();
}

QString TKonfigurationBenutzer::BenutzerNameZuAnmeldeName(const QString &AnmeldeName) const
{
    const int i = eintragZuAnmeldeName(AnmeldeName);
    return i >= 0 ? Anzeigename(bnListe[size_t(i)]) : QString();
}
