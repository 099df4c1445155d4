/*
 * Copies the rows of a second, read-only attached database into the target company database and
 * leaves the target at version 2.0.2.8. pub_DatenUebernahmeDurchfuehren drives a run: it logs on
 * as the database owner, lets Durchfuehren do the work, then switches the triggers back on.
 * Durchfuehren reshapes the target, removes its foreign keys, sends each source table through one
 * of four name lists to the routine that copies it, and then rebuilds the keys. QuelleVerbinden
 * has to come first, and the target work goes through the one transaction
 * IB_TransactionDatenbankUpgrade, whose last part is still uncommitted when the run returns.
 * Status codes are 0 for success, 254 for a reported exception and 221 to 251 for the table group
 * or step that failed.
 */
#include "uFO_DatenbankUpgradeDM.h"
#include "UpgradeDateienUndEinstellungen.h"
#include "UpgradeTabellenRoutinen.h"

#include "maintenance/uUN_DatenbankWartungsRoutinen.h"
#include "maintenance/updates/uUN_UpdateSchrittModul.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "UpgradeGemeinsam.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFont>

namespace {

void hinweisZeigen(const QString &text)
{
    ferolt::ui::DialogRequest r;
    r.text = text;
    r.buttons = {ferolt::ui::ButtonOk};
    ferolt::ui::showDialog(r);
}

// Headline of the message box in FehlerMelden. upgrade::FehlerText(e), used further down, is a
// separate function that takes an exception.
const QString FehlerText = QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten.");
// The shape the copied data is written for; the version-3 update takes it further.
const QString ZielVersion = QStringLiteral("2.0.2.8");

// Compares whole names without regard to case; only the name is trimmed, so the list entries must
// carry no padding themselves.
bool enthalten(const QStringList &liste, const QString &name)
{
    return liste.contains(name.trimmed(), Qt::CaseInsensitive);
}

// -1, 0, 1 as dotted version a is below, equal to or above b.
int versionVergleichen(const QString &a, const QString &b)
{
    const QStringList x = a.split(QLatin1Char('.')), y = b.split(QLatin1Char('.'));
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int u = i < x.size() ? x[i].toInt() : 0, v = i < y.size() ? y[i].toInt() : 0;
        if (u != v)
            return u < v ? -1 : 1;
    }
    return 0;
}

// Finds the generator that feeds the ID column of a table. The table name matches in either case,
// the field name must be exactly "ID", and a table without an entry gives an empty string.
QString generatorDerTabelle(const QString &tabelle)
{
    for (const TGeneratorEintrag &e : GeneratorListe)
        if (tabelle.compare(QLatin1String(e.Tabelle), Qt::CaseInsensitive) == 0 && QLatin1String(e.Feld) == QLatin1String("ID"))
            return QLatin1String(e.Generator);
    return QString();
}

} // namespace

// Source tables that Durchfuehren passes over; it checks this list first, so a name entered here
// is skipped even if another list has it too. The target keeps its own rows in them.
const QStringList &UpgradeTabellenOhneUebernahme()
{
    static const QStringList l{"BAS_REPORTING_LISTS", "IBO$SCHEMA_VERSION", "RB_FIELD", "RB_JOIN", "RB_TABLE", "SYS_BANKCODES",
                               "SYS_COUNTRY_REGIONS", "SYS_MONTHS", "SYS_POSTALCODES", "SYS_USER_LOCKINGS", "SYS_USER_RIGHTS"};
    return l;
}

// Tables copied column by column through TabelleUebernehmen, without a routine of their own. A
// table belongs here only if each of its source columns also exists in the target, because a
// missing one ends the copy with an error.
const QStringList &UpgradeTabellenAllgemein()
{
    static const QStringList l{
        "BAS_BANKINGACCOUNTS", "BAS_CONTACTS_NUMERATIONS", "BAS_CONTACT_ADDRESSES", "BAS_PRODUCTS_NUMERATIONS",
        "MOV_CALENDAR_ENTRIES", "MOV_CREDITS_NUMERATIONS", "MOV_DELIVERIES_NUMERATIONS", "MOV_DUNNINGS_NUMERATIONS",
        "MOV_INSTANCES_HISTORY", "MOV_INVOICES_NUMERATIONS", "MOV_OFFERS_NUMERATIONS", "MOV_ORDERS_NUMERATIONS",
        "MOV_PAYMENTS", "MOV_PAYMENT_POSITIONS", "SUP_ADDRESS_FORMATS", "SUP_BACKUP_TASKS", "SUP_BACKUP_TEMPLATES",
        "SUP_CALENDAR_LABELS", "SUP_CONTACT_CATEGORIES", "SUP_COUNTRIES", "SUP_CREDIT_CATEGORIES", "SUP_CURRENCIES",
        "SUP_DELIVERY_CATEGORIES", "SUP_DELIVERY_STATES", "SUP_DOCUMENT_CATEGORIES", "SUP_FILETYPE_ICONS",
        "SUP_GRANTED_USERRIGHTS", "SUP_INVOICE_CATEGORIES", "SUP_LETTER_CATEGORIES", "SUP_LETTER_STATES",
        "SUP_NUMERATION_RULES", "SUP_NUMERATION_TEMPLATES", "SUP_NUMERATION_TEMPLATE_POS", "SUP_OFFER_CATEGORIES",
        "SUP_OFFER_STATES", "SUP_ORDER_CATEGORIES", "SUP_ORDER_STATES", "SUP_PRODUCT_CATEGORIES", "SUP_PRODUCT_ENTITIES",
        "SUP_SALUTATIONS", "SUP_TITLES", "SUP_USER_GROUPS"};
    return l;
}

// Tables that share the single routine held in DokumentenRegel(), which is told the table name on
// each call.
const QStringList &UpgradeDokumentenTabellen()
{
    static const QStringList l{"BAS_CONTACT_DOCUMENTS", "BAS_PRODUCT_DOCUMENTS", "MOV_CREDITS_DOCUMENTS",
                               "MOV_DELIVERIES_DOCUMENTS", "MOV_DUNNINGS_DOCUMENTS", "MOV_INVOICES_DOCUMENTS",
                               "MOV_LETTERS_DOCUMENTS", "MOV_OFFERS_DOCUMENTS", "MOV_ORDERS_DOCUMENTS"};
    return l;
}

// Tables with a routine of their own in TabellenRoutinen(). The order matters, because
// UpgradeTabellenCode derives each table's error code from its position here: inserting a name in
// the middle shifts the codes of those after it.
const QStringList &UpgradeTabellenMitRoutine()
{
    static const QStringList l{
        "BAS_COMPANY", "BAS_CONTACTS", "BAS_CONTACT_PERSONS", "BAS_PRODUCTS", "BAS_PRODUCTS_PRICES",
        "BAS_REPORTING_LAYOUTS", "BAS_REPORTING_PRINTTEMPLATES", "BAS_USERS", "MOV_CREDITS", "MOV_CREDITS_POSITIONS",
        "MOV_DELIVERIES", "MOV_DELIVERIES_POSITIONS", "MOV_DUNNINGS", "MOV_INVOICES", "MOV_INVOICES_POSITIONS",
        "MOV_LETTERS", "MOV_OFFERS", "MOV_OFFERS_POSITIONS", "MOV_ORDERS", "MOV_ORDERS_POSITIONS",
        "SUP_DELIVERY_CONDITIONS", "SUP_PAYMENT_CONDITIONS", "SUP_PRICELISTS", "SUP_TEXT_TEMPLATES", "SUP_VATCODES",
        "SYS_INDIVIDUAL_FIELDS", "SYS_SETTINGS_GLOBAL", "SYS_SETTINGS_LOCAL"};
    return l;
}

// Gives the error code of a table as 249 minus its position: BAS_COMPANY at 0 gives 249,
// BAS_PRODUCTS at 3 gives 246, and SYS_SETTINGS_LOCAL at 27 gives 222. 0 means the table is not in
// the list. The next code down, 221, already belongs to the file step in Durchfuehren, so one more
// entry would share it.
std::uint8_t UpgradeTabellenCode(const QString &Tabelle)
{
    const int i = UpgradeTabellenMitRoutine().indexOf(Tabelle.trimmed().toUpper());
    return i < 0 ? 0 : std::uint8_t(249 - i);
}

// --- the target's foreign keys, from its catalogue

std::vector<TFremdschluessel> FremdschluesselLesen(db::FbTransaction &Transaktion)
{
    std::vector<TFremdschluessel> liste;
    db::FbQuery q(Transaktion.connection(), &Transaktion);
    // Catalogue names are padded with blanks, hence the trims. RDB$CONST_NAME_UQ leads to the
    // primary or unique constraint a key refers to, and the two index names at the end are what
    // the columns are looked up by.
    q.sql() << QStringLiteral(
        "select trim(rc.RDB$RELATION_NAME), trim(rc.RDB$CONSTRAINT_NAME), trim(uq.RDB$RELATION_NAME), "
        "trim(ref.RDB$UPDATE_RULE), trim(ref.RDB$DELETE_RULE), trim(rc.RDB$INDEX_NAME), trim(uq.RDB$INDEX_NAME) "
        "from RDB$RELATION_CONSTRAINTS rc "
        "join RDB$REF_CONSTRAINTS ref on ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
        "join RDB$RELATION_CONSTRAINTS uq on uq.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ "
        "where rc.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' order by 1, 2");
    // The order by RDB$FIELD_POSITION keeps the columns of a compound key in sequence, so that
    // column i of the key pairs with column i of the referenced table when the statement is
    // rebuilt.
    db::FbQuery s(Transaktion.connection(), &Transaktion);
    s.sql() << QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = :N "
                              "order by RDB$FIELD_POSITION");
    const auto segmente = [&s](const QString &index) {
        QStringList l;
        s.close();
        s.param(QStringLiteral("N")) = index;
        for (s.open(); !s.eof(); s.next())
            l << s.fieldByIndex(0).asString();
        s.close();
        return l;
    };
    // Runs parallel to liste: entry i holds the key's own index and the index of the constraint it
    // refers to. The column names are filled in from it once the outer query is closed.
    std::vector<std::pair<QString, QString>> indizes;
    for (q.open(); !q.eof(); q.next()) {
        TFremdschluessel k;
        k.Tabelle = q.fieldByIndex(0).asString();
        k.Name = q.fieldByIndex(1).asString();
        k.ZielTabelle = q.fieldByIndex(2).asString();
        k.RegelAktualisieren = q.fieldByIndex(3).asString();
        k.RegelLoeschen = q.fieldByIndex(4).asString();
        indizes.emplace_back(q.fieldByIndex(5).asString(), q.fieldByIndex(6).asString());
        liste.push_back(k);
    }
    q.close();
    for (size_t i = 0; i < liste.size(); ++i) {
        liste[i].Spalten = segmente(indizes[i].first);
        liste[i].ZielSpalten = segmente(indizes[i].second);
    }
    return liste;
}

// Names go into the statement unquoted, which holds for plain upper-case identifiers as the
// catalogue stores them.
QString FremdschluesselLoeschenSql(const TFremdschluessel &s)
{
    return QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(s.Tabelle, s.Name);
}

QString FremdschluesselHinzufuegenSql(const TFremdschluessel &s)
{
    // The catalogue says RESTRICT for a key without a rule; the statement then names none.
    const auto regel = [](const char *wann, const QString &r) {
        return r.isEmpty() || r == QLatin1String("RESTRICT") ? QString() : QStringLiteral(" ON %1 %2").arg(QLatin1String(wann), r);
    };
    // The two rules bring their own leading blank, so an absent one leaves no gap. A key with no
    // update rule and a CASCADE delete rule gives "... FOREIGN KEY (TEMPLATEID) REFERENCES
    // SUP_NUMERATION_TEMPLATES (ID) ON DELETE CASCADE".
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)%6%7")
        .arg(s.Tabelle, s.Name, s.Spalten.join(QStringLiteral(", ")), s.ZielTabelle, s.ZielSpalten.join(QStringLiteral(", ")),
             regel("UPDATE", s.RegelAktualisieren), regel("DELETE", s.RegelLoeschen));
}

// --- the rows a new company database has in five tables, kept from the target before the copy

struct TFO_DatenbankUpgradeDM::Vorlagen
{
    // One table's kept rows; the values in each row stand in the order of spalten.
    struct Tabelle
    {
        QStringList spalten;
        std::vector<QVariantList> zeilen;
        // The column must be spelled exactly as in spalten and the row must exist, since neither
        // is checked here.
        QVariant wert(size_t zeile, const QString &spalte) const { return zeilen[zeile][spalten.indexOf(spalte)]; }
    };
    // Filled by NeueDatensaetzeMerken before the copy deletes these rows in the target, and read
    // by NeueDatensaetzeHinzufuegen afterwards.
    std::map<QString, Tabelle> tabellen;
    // Once the drops are committed, these entries are the only definition of the keys the run
    // still has, and rebuilding them depends on the list staying unchanged until then.
    std::vector<TFremdschluessel> schluessel;
    // Names of the triggers switched off by the last TriggerSchalten(false); TriggerSchalten(true)
    // works from this list alone.
    QStringList aktiveTrigger;
};

TFO_DatenbankUpgradeDM::TFO_DatenbankUpgradeDM(db::FbConnection *Ziel, QObject *parent)
    : QObject(parent), m_vorlagen(std::make_unique<Vorlagen>())
{
    // The routine map is shared by the whole process, so registration happens with the first
    // module and later ones find it filled.
    if (TabellenRoutinen().empty()) {
        UpgradeTabellenRoutinenRegistrieren();
        UpgradeDateienUndEinstellungenRegistrieren();
    }
    // Without a connection of its own the module works on the program's main connection. The
    // connection is only borrowed: the run detaches and reattaches it but does not delete it.
    if (!Ziel) {
        TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
        if (!haupt)
            throw FeroltException(QStringLiteral("Das Hauptdatenmodul fehlt"));
        Ziel = &haupt->IB_ConnectionMain;
    }
    m_ziel = Ziel;
    // Under snapshot isolation the target transaction sees the database as it was at its start
    // plus its own changes. Work committed by others shows up only after a commit or rollback
    // begins a new one.
    db::TransactionOptions snapshot;
    snapshot.isolation = db::Isolation::Snapshot;
    IB_TransactionDatenbankUpgrade = std::make_unique<db::FbTransaction>(m_ziel, snapshot);
    IBOQueryZielTabelle = std::make_unique<db::FbQuery>(m_ziel, IB_TransactionDatenbankUpgrade.get());
    IB_CursorZielTriggerListe = std::make_unique<db::FbCursor>(m_ziel, IB_TransactionDatenbankUpgrade.get());

    // Created unattached; QuelleVerbinden attaches it. The queries below are bound to it now and
    // can be opened only after that.
    IB_ConnectionQuellinstallation = std::make_unique<db::FbConnection>();
    db::TransactionOptions lesen;
    // The source is only read, and a read-only transaction makes the engine refuse any write to
    // it.
    lesen.readOnly = true;
    IB_TransactionQuellinstallation = std::make_unique<db::FbTransaction>(IB_ConnectionQuellinstallation.get(), lesen);
    db::FbConnection *q = IB_ConnectionQuellinstallation.get();
    db::FbTransaction *t = IB_TransactionQuellinstallation.get();
    IB_CursorQuellTabellenListe = std::make_unique<db::FbCursor>(q, t);
    IBOQueryQuellTabelle = std::make_unique<db::FbQuery>(q, t);
    IBOQueryQuellZahlungsbedingung = std::make_unique<db::FbQuery>(q, t);
    IBOQueryQuellZahlungsbedingung->sql() << QStringLiteral("select * from SUP_PAYMENT_CONDITIONS where ID = :ID");
    IBOQueryQuellLieferbedingung = std::make_unique<db::FbQuery>(q, t);
    IBOQueryQuellLieferbedingung->sql() << QStringLiteral("select * from SUP_DELIVERY_CONDITIONS where ID = :ID");
    // This query and the next get no SQL here. Whoever uses them sets the text first, as
    // SchriftartenLesen does for IBOQueryQuellAuskuenfte.
    IBOQueryQuellPositionsGewicht = std::make_unique<db::FbQuery>(q, t);
    IBOQueryQuellAuskuenfte = std::make_unique<db::FbQuery>(q, t);

    RVStyleProduktbeschreibung = std::make_unique<TRvfStilVorlage>();
    RVStyleEinleitungstext = std::make_unique<TRvfStilVorlage>();
    RVStyleSchlusstext = std::make_unique<TRvfStilVorlage>();
    RVStyleZahlungskondition = std::make_unique<TRvfStilVorlage>();
    RVStyleLieferkondition = std::make_unique<TRvfStilVorlage>();
}

// Queries are closed before the transaction they run in ends. Target work nobody has committed by
// now is rolled back, so the owner of the module has to commit a successful run before deleting
// it.
TFO_DatenbankUpgradeDM::~TFO_DatenbankUpgradeDM()
{
    pub_QueriesSchliessen();
    if (IB_TransactionDatenbankUpgrade->isActive())
        IB_TransactionDatenbankUpgrade->rollback();
    QuelleTrennen();
}

// Keyed by the table name in upper case, which is how Durchfuehren looks it up. As a static inside
// a function the map exists before its first use, whatever the order in which source files are
// initialised.
std::map<QString, TFO_DatenbankUpgradeDM::TTabellenRoutine> &TFO_DatenbankUpgradeDM::TabellenRoutinen()
{
    static std::map<QString, TTabellenRoutine> m;
    return m;
}

// An empty rule means the document tables are passed over without an error.
TFO_DatenbankUpgradeDM::TDokumentenRegel &TFO_DatenbankUpgradeDM::DokumentenRegel()
{
    static TDokumentenRegel r;
    return r;
}

// Runs once after all tables are through; a result other than 0 ends the run with code 221.
TFO_DatenbankUpgradeDM::TSchritt &TFO_DatenbankUpgradeDM::DateienUebernehmenSchritt()
{
    static TSchritt s;
    return s;
}

// Runs before any table is copied, and Durchfuehren does not look at its result.
TFO_DatenbankUpgradeDM::TSchritt &TFO_DatenbankUpgradeDM::QuellBenutzerPfadeSchritt()
{
    static TSchritt s;
    return s;
}

// Not part of the copy run; pub_Einstellungen_Uebernehmen calls it on its own.
TFO_DatenbankUpgradeDM::TSchritt &TFO_DatenbankUpgradeDM::EinstellungenUebernehmenSchritt()
{
    static TSchritt s;
    return s;
}

void TFO_DatenbankUpgradeDM::QuelleVerbinden(const QString &Datenbank, const QString &Server)
{
    QuelleTrennen();
    db::ConnectionParams p;
    // Server is "host/port" with the port optional: "srv/3051" gives host srv and port 3051, while
    // "srv" alone gives port 0.
    const QString host = Server.section(QLatin1Char('/'), 0, 0);
    p.host = host;
    p.port = Server.section(QLatin1Char('/'), 1, 1).toInt();
    p.database = Datenbank;
    const DatabaseAccounts konten = Global() && Global()->glDatenbanken ? Global()->glDatenbanken->dbZugang : DatabaseAccounts();
    p.user = konten.programUser;
    p.password = konten.programPassword;
    // The source's columns are ISO8859_1; on a UTF8 attachment the engine converts them, which is
    // what the program's text handling reads.
    p.charset = QStringLiteral("UTF8");
    IB_ConnectionQuellinstallation->setStatementCacheSize(0);
    IB_ConnectionQuellinstallation->attach(p);
}

// Does nothing without an attachment, so the destructor and QuelleVerbinden can call it
// unconditionally. The commit merely ends the read-only transaction, which has to be over before
// the connection is detached.
void TFO_DatenbankUpgradeDM::QuelleTrennen()
{
    if (!IB_ConnectionQuellinstallation->isConnected())
        return;
    pub_QueriesSchliessen();
    if (IB_TransactionQuellinstallation->isActive())
        IB_TransactionQuellinstallation->commit();
    IB_ConnectionQuellinstallation->detach();
}

// Progress within one table or step. TabelleUebernehmen reports each row, and a table with no
// source rows is reported as 0 of 0.
void TFO_DatenbankUpgradeDM::Melden(const QString &Schluessel, int Schritt, int Gesamt)
{
    if (FortschrittMelden)
        FortschrittMelden(Schluessel, Schritt, Gesamt);
}

// Called once per source table, skipped ones included, and twice more around the file step, so a
// successful run over 80 source tables gives 82 calls.
void TFO_DatenbankUpgradeDM::GesamtMelden()
{
    if (GesamtFortschrittMelden)
        GesamtFortschrittMelden();
}

void TFO_DatenbankUpgradeDM::pub_QueriesSchliessen()
{
    IB_CursorQuellTabellenListe->close();
    IBOQueryQuellTabelle->close();
    // These are also unprepared, so they are prepared afresh at their next use. Their SQL text
    // stays.
    for (db::FbQuery *q : {IBOQueryQuellZahlungsbedingung.get(), IBOQueryQuellLieferbedingung.get(),
                           IBOQueryQuellPositionsGewicht.get()}) {
        q->close();
        if (q->isPrepared())
            q->unprepare();
    }
    IBOQueryQuellAuskuenfte->close();
    IB_CursorZielTriggerListe->close();
    IBOQueryZielTabelle->close();
}

// Both table queries are reused for one table after another. The generator links go with the SQL,
// otherwise a link set for one table would still apply to the next.
void TFO_DatenbankUpgradeDM::QueriesZuruecksetzen()
{
    IBOQueryQuellTabelle->close();
    IBOQueryZielTabelle->close();
    IBOQueryQuellTabelle->sql().clear();
    IBOQueryZielTabelle->sql().clear();
    IBOQueryZielTabelle->clearGeneratorLinks();
}

void TFO_DatenbankUpgradeDM::TriggerSchalten(bool Aktiv)
{
    // Only the triggers that were active are switched off, and only those are switched on again:
    // one the schema keeps inactive stays so.
    if (!Aktiv) {
        // The list is rebuilt from the catalogue at each switch-off. Switching off twice in a row
        // would therefore find no active triggers the second time and lose the names needed to
        // switch them on again.
        m_vorlagen->aktiveTrigger.clear();
        IB_CursorZielTriggerListe->close();
        IB_CursorZielTriggerListe->sql().clear();
        // Leaves out system triggers and those already inactive; coalesce is there because both
        // columns can be null, which counts as 0.
        IB_CursorZielTriggerListe->sql() << QStringLiteral(
            "select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where RDB$FLAGS = 1 and coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
            "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0");
        for (IB_CursorZielTriggerListe->open(); !IB_CursorZielTriggerListe->eof(); IB_CursorZielTriggerListe->next())
            m_vorlagen->aktiveTrigger << IB_CursorZielTriggerListe->fieldByIndex(0).asString();
        IB_CursorZielTriggerListe->close();
    }
    // The list is kept after switching on, so a repeated switch-on only sets the same triggers
    // active again. Without an earlier switch-off the list is empty and nothing happens.
    for (const QString &name : std::as_const(m_vorlagen->aktiveTrigger))
        ZielAusfuehren(QStringLiteral("ALTER TRIGGER %1 %2").arg(name, Aktiv ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

// Runs inside the upgrade transaction, so a statement, DDL included, lasts only once that
// transaction is committed.
void TFO_DatenbankUpgradeDM::ZielAusfuehren(const QString &sql)
{
    m_ziel->executeImmediate(sql, IB_TransactionDatenbankUpgrade.get());
}

// Shows the message and hands back 254, so that a caller can report and return in one statement.
std::uint8_t TFO_DatenbankUpgradeDM::FehlerMelden(const QString &Detail)
{
    MeldungAnwendungsfehlerMitDetails(FehlerText, Detail);
    return 254;
}

// Gives the path of the log written, or an empty string if there was nothing to log, no user data
// folder is known or the file could not be written. The file name carries the current day, so runs
// on the same day add to one file.
QString TFO_DatenbankUpgradeDM::ProtokollSchreiben() const
{
    const TGlobal *g = Global();
    if (pub_Protokoll.isEmpty() || !g || !g->glPfade || g->glPfade->pfBenutzerDaten.isEmpty())
        return QString();
    QString ordner = QDir::cleanPath(g->glPfade->pfBenutzerDaten) + QStringLiteral("/ErrorLog/");
    QDir().mkpath(ordner);
    QFile f(ordner + QStringLiteral("DatenbankUpgrade") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".LOG"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return QString();
    // The file is opened without text mode, so the line ends are written out here as they are to
    // appear.
    for (const QString &z : pub_Protokoll)
        f.write(z.toUtf8() + "\r\n");
    return f.error() == QFileDevice::NoError ? f.fileName() : QString();
}

// Gives false if the source has no matching rows, and true with both queries open and the target
// ready for appending.
bool TFO_DatenbankUpgradeDM::QuelleUndZielOeffnen(const QString &Tabelle, const QString &Bedingung,
                                                  const QString &Loeschbedingung)
{
    QueriesZuruecksetzen();
    IBOQueryQuellTabelle->sql() << QStringLiteral("select * from %1 where %2").arg(Tabelle, Bedingung);
    IBOQueryZielTabelle->sql() << QStringLiteral("select * from %1 where %2").arg(Tabelle, Bedingung);
    IBOQueryQuellTabelle->open();
    // Checked before the delete: a table that is empty in the source leaves the target's own rows
    // standing.
    if (IBOQueryQuellTabelle->isEmpty()) {
        m_quellAnzahl = 0;
        Melden(Tabelle, 0, 0);
        return false;
    }
    m_quellAnzahl = IBOQueryQuellTabelle->recordCount();
    if (!Loeschbedingung.isEmpty())
        ZielAusfuehren(QStringLiteral("delete from %1 where %2").arg(Tabelle, Loeschbedingung));
    // The query has to be live for append and post to write to the table, and it is opened after
    // the delete so that the removed rows are not in its result.
    IBOQueryZielTabelle->setLive(true);
    IBOQueryZielTabelle->open();
    return true;
}

std::uint8_t TFO_DatenbankUpgradeDM::TabelleUebernehmen(const QString &Tabelle)
{
    try {
        // Only rows with an ID above 0 are deleted and copied. Rows with ID 0 or below stay as the
        // target has them.
        if (!QuelleUndZielOeffnen(Tabelle, QStringLiteral("ID > 0"), QStringLiteral("ID > 0")))
            return 0;
        db::FbQuery &quelle = *IBOQueryQuellTabelle;
        db::FbQuery &ziel = *IBOQueryZielTabelle;
        // A differing column count is only announced. Extra target columns are left unset by the
        // copy, while a source column the target lacks throws in the loop below.
        if (quelle.fieldCount() != ziel.fieldCount())
            hinweisZeigen(QStringLiteral("Ungleiche Feldanzahl in der Tabelle ") + Tabelle + QStringLiteral(". Quelle: ") +
                          QString::number(quelle.fieldCount()) + upgrade::Zeilenwechsel + QStringLiteral("Ziel: ") +
                          QString::number(ziel.fieldCount()));
        // The target's columns in the source's order, looked up once.
        std::vector<db::Field *> spalten;
        for (int i = 0; i < quelle.fieldCount(); ++i) {
            db::Field *f = ziel.findField(quelle.fieldByIndex(i).name());
            if (!f)
                throw db::DbError(QStringLiteral("Das Feld %1 fehlt in der Zieltabelle").arg(quelle.fieldByIndex(i).name()));
            spalten.push_back(f);
        }
        int i = 0;
        for (quelle.first(); !quelle.eof(); quelle.next()) {
            ziel.append();
            for (int k = 0; k < quelle.fieldCount(); ++k)
                WertUebernehmen(*spalten[size_t(k)], quelle.fieldByIndex(k));
            ziel.post();
            // Relies on both queries standing on the same record: the source on the row just read,
            // the target on the one just posted.
            FeldinhalteVergleichen();
            Melden(Tabelle, ++i, int(m_quellAnzahl));
        }
        return 0;
    } catch (const std::exception &e) {
        // Drops the half-filled appended row, if there is one. Rows posted earlier stay in the
        // transaction until the caller rolls it back.
        IBOQueryZielTabelle->cancel();
        return FehlerMelden(Tabelle + QStringLiteral("; ") + upgrade::FehlerText(e));
    }
}

// Cuts text to the width of the target column, so that a longer source value does not make the
// post fail: 45 characters for a column of 40 become the first 40. Null and non-text values pass
// unchanged. FeldinhalteVergleichen then shows the cut as a difference.
void TFO_DatenbankUpgradeDM::WertUebernehmen(db::Field &Ziel, const db::Field &Quelle)
{
    QVariant wert = Quelle.value();
    const int breite = Ziel.info().size;
    if (Ziel.type() == db::FieldType::String && breite > 0 && !wert.isNull()) {
        const QString text = wert.toString();
        if (text.size() > breite)
            wert = text.left(breite);
    }
    Ziel.setValue(wert);
}

// Shows a message for each text column whose stored value differs from the source by more than
// upper and lower case, such as one shortened by WertUebernehmen. It changes nothing and does not
// stop the copy.
void TFO_DatenbankUpgradeDM::FeldinhalteVergleichen()
{
    db::FbQuery &quelle = *IBOQueryQuellTabelle;
    db::FbQuery &ziel = *IBOQueryZielTabelle;
    for (int i = 0; i < quelle.fieldCount(); ++i) {
        db::Field &q = quelle.fieldByIndex(i);
        if (q.type() != db::FieldType::String)
            continue;
        db::Field *z = ziel.findField(q.name());
        if (!z)
            continue;
        if (q.asString().compare(z->asString(), Qt::CaseInsensitive) != 0)
            hinweisZeigen(QStringLiteral("Ungleiche Strings im Feld ") + q.name() + upgrade::Zeilenwechsel + q.asString() +
                          upgrade::Zeilenwechsel + z->asString());
    }
}

// Builds the text styles from the source's global settings. IDs 523 to 525 hold font, size and
// colour for the product description, 526 to 528 the same for the other four styles; whatever is
// missing stays Arial, 10 points, black.
void TFO_DatenbankUpgradeDM::SchriftartenLesen()
{
    QString schrift[2] = {QStringLiteral("Arial"), QStringLiteral("Arial")};
    int groesse[2] = {10, 10};
    int farbe[2] = {0, 0};
    db::FbQuery &q = *IBOQueryQuellAuskuenfte;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from SYS_SETTINGS_GLOBAL");
    q.open();
    for (; !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("ID")).asInteger();
        if (id < 523 || id > 528)
            continue;
        // Picks the group, and the remainder below picks the property: 527 is in group 1, and (527
        // - 523) % 3 = 1 makes it the size.
        const int k = id < 526 ? 0 : 1;
        const QString wert = q.field(QStringLiteral("SETTING_VALUE")).asString().trimmed();
        bool zahl = false;
        const int n = wert.toInt(&zahl);
        switch ((id - 523) % 3) {
        case 0:
            // A font that is not installed on this machine is ignored and the default stays.
            if (IstSchriftartVorhanden(wert))
                schrift[k] = wert;
            break;
        case 1:
            if (zahl)
                groesse[k] = n;
            break;
        default:
            if (zahl)
                farbe[k] = n;
            break;
        }
    }
    q.close();
    const auto stil = [&](TRvfStilVorlage &s, int k) {
        s = TRvfStilVorlage();
        s.Textstil.setFontFamilies({schrift[k]});
        s.Textstil.setFontPointSize(groesse[k]);
        // Stored colours are 0x00BBGGRR.
        s.Textstil.setForeground(QColor(farbe[k] & 0xFF, (farbe[k] >> 8) & 0xFF, (farbe[k] >> 16) & 0xFF));
    };
    stil(*RVStyleProduktbeschreibung, 0);
    for (TRvfStilVorlage *s : {RVStyleEinleitungstext.get(), RVStyleSchlusstext.get(), RVStyleZahlungskondition.get(),
                               RVStyleLieferkondition.get()})
        stil(*s, 1);
}

void TFO_DatenbankUpgradeDM::ZielFormVersion2()
{
    // A target of a later version goes back to the shape the copied data is written for; the
    // version-3 update then brings it up again.
    db::FbQuery q(m_ziel, IB_TransactionDatenbankUpgrade.get());
    q.sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -10");
    q.open();
    const QString version = q.eof() ? QString() : q.fieldByIndex(0).asString().trimmed();
    q.close();
    // Without a version row the text is empty and counts as 0, so such a target is left as it is,
    // just like one at or below 2.0.2.8.
    if (versionVergleichen(version, ZielVersion) <= 0)
        return;
    // Each version-3 step's way back, from the newest.
    for (const char *schritt : {"3.0.2.8", "3.0.2.7", "3.0.2.6", "3.0.2.5", "3.0.2.4", "3.0.2.3", "3.0.2.2", "3.0.2.1", "3.0.2.0", "3.0.1.9", "3.0.1.8", "3.0.1.7", "3.0.1.6", "3.0.1.5", "3.0.1.4", "3.0.1.3", "3.0.1.2", "3.0.1.1", "3.0.1.0", "3.0.0.9", "3.0.0.8", "3.0.0.7", "3.0.0.6", "3.0.0.5", "3.0.0.4", "3.0.0.3", "3.0.0.2", "3.0.0.1"})
        for (const db::SqlScript &s : MigrationsSkripte(QLatin1String(schritt)))
            if (s.name.endsWith(QLatin1String("vorher.sql"), Qt::CaseInsensitive)) {
                // Of a step's scripts only those whose names end in "vorher.sql" lead back. Each
                // is committed before the next, which builds on the structure it leaves. A new
                // version-3 step must be entered at the front of the list above, because the steps
                // are undone newest first.
                db::FbScript::runOn(*IB_TransactionDatenbankUpgrade, s);
                IB_TransactionDatenbankUpgrade->commit();
            }
}

void TFO_DatenbankUpgradeDM::NeueDatensaetzeMerken()
{
    // Has to run after ZielFormVersion2, so that the columns kept are those of the version 2
    // tables, and before the first table is copied, since the copy deletes these rows.
    m_vorlagen->tabellen.clear();
    for (const char *t : {"SUP_PRICELISTS", "SUP_DOCUMENT_CATEGORIES", "SUP_NUMERATION_TEMPLATES",
                          "SUP_NUMERATION_TEMPLATE_POS", "SUP_NUMERATION_RULES", "SUP_GRANTED_USERRIGHTS",
                          "SYS_SETTINGS_LOCAL"}) {
        db::FbQuery q(m_ziel, IB_TransactionDatenbankUpgrade.get());
        q.sql() << QStringLiteral("select * from %1 where ID > 0 order by ID").arg(QLatin1String(t));
        q.open();
        // The entry is created even if the table has no rows; the later lookups use at(), which
        // throws for a table that is missing from the map.
        Vorlagen::Tabelle &v = m_vorlagen->tabellen[QLatin1String(t)];
        v.spalten = q.fieldNames();
        for (; !q.eof(); q.next()) {
            QVariantList z;
            for (int i = 0; i < q.fieldCount(); ++i)
                z << q.fieldByIndex(i).value();
            v.zeilen.push_back(z);
        }
    }
}

void TFO_DatenbankUpgradeDM::NeueDatensaetzeHinzufuegen()
{
    db::FbTransaction &t = *IB_TransactionDatenbankUpgrade;
    // Tells whether the target already has a row that meets the condition, whose parameters are
    // named P0, P1 and so on in the order of the values. Rows with ID 0 or below do not count.
    const auto vorhanden = [&](const QString &tabelle, const QString &bedingung, const QVariantList &werte) {
        db::FbQuery q(m_ziel, &t);
        q.sql() << QStringLiteral("select count(*) from %1 where ID > 0 and %2").arg(tabelle, bedingung);
        for (int i = 0; i < werte.size(); ++i)
            q.param(QStringLiteral("P%1").arg(i)) = werte[i];
        q.open();
        return q.fieldByIndex(0).asInteger() > 0;
    };
    // A kept row under a new ID, with changed columns; gives the new ID.
    const auto einfuegen = [&](const QString &tabelle, size_t zeile, const std::map<QString, QVariant> &aenderungen) {
        const Vorlagen::Tabelle &v = m_vorlagen->tabellen.at(tabelle);
        db::FbQuery q(m_ziel, &t);
        q.setLive(true);
        // The condition can never be true: the query opens empty and serves only to append a row,
        // without fetching the table.
        q.sql() << QStringLiteral("select * from %1 where ID = 0 and ID <> 0").arg(tabelle);
        // Supplies the new ID from the table's generator. Durchfuehren sets the generators to the
        // highest ID before this method runs, as otherwise a new row could get an ID that a copied
        // row already has.
        q.addGeneratorLink(QStringLiteral("ID"), generatorDerTabelle(tabelle));
        q.open();
        q.append();
        // The row keeps its dates, so a second transfer of the same source gives the same rows.
        for (int i = 0; i < v.spalten.size(); ++i) {
            const QString &s = v.spalten[i];
            if (s == QLatin1String("ID"))
                continue;
            const auto a = aenderungen.find(s);
            q.field(s).setValue(a != aenderungen.end() ? a->second : v.zeilen[zeile][i]);
        }
        // The generator has filled the ID by now, so it can be read before the row is posted.
        const int id = q.field(QStringLiteral("ID")).asInteger();
        q.post();
        return id;
    };
    // Adds each kept row whose key columns match no row in the target. LABEL and PRICETYPE become
    // "LABEL = :P0 and PRICETYPE = :P1". The check runs anew for each row and sees rows just
    // added, so two kept rows with the same key give only one.
    const auto schluesselFehlen = [&](const QString &tabelle, const QStringList &spalten,
                                      const std::function<bool(size_t)> &erlaubt = {}) {
        const Vorlagen::Tabelle &v = m_vorlagen->tabellen.at(tabelle);
        QStringList bedingung;
        for (int i = 0; i < spalten.size(); ++i)
            bedingung << QStringLiteral("%1 = :P%2").arg(spalten[i]).arg(i);
        for (size_t z = 0; z < v.zeilen.size(); ++z) {
            if (erlaubt && !erlaubt(z))
                continue;
            QVariantList werte;
            for (const QString &s : spalten)
                werte << v.wert(z, s);
            if (!vorhanden(tabelle, bedingung.join(QStringLiteral(" and ")), werte))
                einfuegen(tabelle, z, {});
        }
    };
    schluesselFehlen(QStringLiteral("SUP_PRICELISTS"), {QStringLiteral("LABEL"), QStringLiteral("PRICETYPE")});
    // Grants and settings of the system groups and users only: others may not exist in the copy.
    const auto systemZeile = [&](const QString &tabelle, const QString &spalte) {
        // The strings are captured by value because the returned function outlives this call and
        // the temporaries passed to it.
        return [this, tabelle, spalte](size_t z) { return m_vorlagen->tabellen.at(tabelle).wert(z, spalte).toInt() <= 0; };
    };
    schluesselFehlen(QStringLiteral("SUP_GRANTED_USERRIGHTS"), {QStringLiteral("GROUPID"), QStringLiteral("RIGHTID")},
                     systemZeile(QStringLiteral("SUP_GRANTED_USERRIGHTS"), QStringLiteral("GROUPID")));
    schluesselFehlen(QStringLiteral("SYS_SETTINGS_LOCAL"), {QStringLiteral("USERID"), QStringLiteral("SETTING_TYPE")},
                     systemZeile(QStringLiteral("SYS_SETTINGS_LOCAL"), QStringLiteral("USERID")));

    // Document categories and number formats come by kind: a kind the copy lacks gets all of them.
    const auto artFehlt = [&](const QString &tabelle, const QString &spalte, const QVariant &art) {
        return !vorhanden(tabelle, spalte + QStringLiteral(" = :P0"), {art});
    };
    {
        const Vorlagen::Tabelle &v = m_vorlagen->tabellen.at(QStringLiteral("SUP_DOCUMENT_CATEGORIES"));
        // Remembers for each kind whether the target lacked it before the first insert. Asking
        // again for each row would find the kind present after its first row and leave out the
        // rest.
        std::map<int, bool> fehlt;
        for (size_t z = 0; z < v.zeilen.size(); ++z) {
            const int art = v.wert(z, QStringLiteral("CATEGORY_TYPE")).toInt();
            if (!fehlt.count(art))
                fehlt[art] = artFehlt(QStringLiteral("SUP_DOCUMENT_CATEGORIES"), QStringLiteral("CATEGORY_TYPE"), art);
            if (fehlt[art])
                einfuegen(QStringLiteral("SUP_DOCUMENT_CATEGORIES"), z, {});
        }
    }
    {
        const Vorlagen::Tabelle &regeln = m_vorlagen->tabellen.at(QStringLiteral("SUP_NUMERATION_RULES"));
        const Vorlagen::Tabelle &vorlagen = m_vorlagen->tabellen.at(QStringLiteral("SUP_NUMERATION_TEMPLATES"));
        const Vorlagen::Tabelle &teile = m_vorlagen->tabellen.at(QStringLiteral("SUP_NUMERATION_TEMPLATE_POS"));
        // The rules table alone decides whether a kind is missing. Templates and their parts
        // follow that decision, even if the target has templates of that kind.
        std::map<int, bool> fehlt;
        for (size_t z = 0; z < regeln.zeilen.size(); ++z) {
            const int art = regeln.wert(z, QStringLiteral("ASSIGNED_TO")).toInt();
            if (!fehlt.count(art))
                fehlt[art] = artFehlt(QStringLiteral("SUP_NUMERATION_RULES"), QStringLiteral("ASSIGNED_TO"), art);
        }
        std::map<int, int> neueVorlage; // kept template ID -> new ID
        for (size_t z = 0; z < vorlagen.zeilen.size(); ++z) {
            const int art = vorlagen.wert(z, QStringLiteral("ASSIGNED_TO")).toInt();
            if (fehlt.count(art) && fehlt[art])
                neueVorlage[vorlagen.wert(z, QStringLiteral("ID")).toInt()] =
                    einfuegen(QStringLiteral("SUP_NUMERATION_TEMPLATES"), z, {});
        }
        // Templates go in first because their parts and rules need the new IDs. If kept template 3
        // is stored as 12, its parts are written with TEMPLATEID 12; parts of a template that was
        // not added are left out.
        for (size_t z = 0; z < teile.zeilen.size(); ++z) {
            const auto n = neueVorlage.find(teile.wert(z, QStringLiteral("TEMPLATEID")).toInt());
            if (n != neueVorlage.end())
                einfuegen(QStringLiteral("SUP_NUMERATION_TEMPLATE_POS"), z, {{QStringLiteral("TEMPLATEID"), n->second}});
        }
        for (size_t z = 0; z < regeln.zeilen.size(); ++z) {
            const int art = regeln.wert(z, QStringLiteral("ASSIGNED_TO")).toInt();
            if (!fehlt[art])
                continue;
            std::map<QString, QVariant> a;
            // A rule whose template was not added just now keeps the template ID it had.
            const auto n = neueVorlage.find(regeln.wert(z, QStringLiteral("TEMPLATEID")).toInt());
            if (n != neueVorlage.end())
                a[QStringLiteral("TEMPLATEID")] = n->second;
            einfuegen(QStringLiteral("SUP_NUMERATION_RULES"), z, a);
        }
    }
}

std::uint8_t TFO_DatenbankUpgradeDM::pub_DatenUebernahmeDurchfuehren()
{
    std::uint8_t ergebnis = 254;
    // Keys and triggers are the owner's to change: the run attaches as the database owner; the
    // program's account is set back on the connection for its next logon.
    const db::ConnectionParams programmkonto = m_ziel->params();
    try {
        const DatabaseAccounts konten = Global() && Global()->glDatenbanken ? Global()->glDatenbanken->dbZugang : DatabaseAccounts();
        // Reattaches only if an owner account is known and is not the one already set; otherwise
        // the run uses the connection as it is.
        if (!konten.sysdbaUser.isEmpty() && konten.sysdbaUser != programmkonto.user) {
            db::ConnectionParams p = programmkonto;
            p.user = konten.sysdbaUser;
            p.password = konten.sysdbaPassword;
            if (m_ziel->isConnected())
                m_ziel->detach();
            m_ziel->attach(p);
        }
        ergebnis = Durchfuehren();
    } catch (const std::exception &e) {
        ergebnis = FehlerMelden(upgrade::FehlerText(e));
    }
    // Runs after failures as well, so the triggers do not stay off. An error here is reported only
    // if the run itself succeeded, which keeps the first error's code as the result.
    try {
        pub_QueriesSchliessen();
        TriggerSchalten(true);
    } catch (const std::exception &e) {
        if (ergebnis == 0)
            ergebnis = FehlerMelden(upgrade::FehlerText(e));
    }
    // Changes only the stored logon data. The present attachment remains that of the owner until
    // the connection is next opened.
    m_ziel->setParams(programmkonto);
    return ergebnis;
}

std::uint8_t TFO_DatenbankUpgradeDM::Durchfuehren()
{
    db::FbTransaction &t = *IB_TransactionDatenbankUpgrade;
    ZielFormVersion2();
    // Read after the way back to version 2, whose scripts may change tables, so that the keys
    // rebuilt at the end fit that shape.
    m_vorlagen->schluessel = FremdschluesselLesen(t);
    try {
        // Triggers off first, on an attachment of their own: a compiled trigger (and the procedures
        // it calls) holds the indices of the keys it reads through, and a table's DDL compiles its
        // active triggers.
        TriggerSchalten(false);
        t.commit();
        m_ziel->detach();
        m_ziel->attach();
        // With no keys in place the tables can be emptied and filled in any order, even when a row
        // arrives before the one it refers to.
        for (const TFremdschluessel &s : m_vorlagen->schluessel)
            ZielAusfuehren(FremdschluesselLoeschenSql(s));
        t.commit();
    } catch (...) {
        // Nothing is copied yet: the target stays as it was, its keys and triggers included.
        if (t.isActive())
            t.rollback();
        // The rollback began a new state of the transaction, so switching the triggers on again
        // needs the commit that follows. The exception then goes on to the caller, which reports
        // it.
        TriggerSchalten(true);
        t.commit();
        throw;
    }
    SchriftartenLesen();
    if (QuellBenutzerPfadeSchritt())
        QuellBenutzerPfadeSchritt()(*this);
    if (OptionenAbfragen)
        OptionenAbfragen(*this);
    // The last moment at which the target still holds its own rows; the loop below starts deleting
    // them.
    NeueDatensaetzeMerken();

    db::FbCursor &liste = *IB_CursorQuellTabellenListe;
    liste.close();
    liste.sql().clear();
    // The null view_blr leaves out views and the system flag leaves out the engine's own tables.
    liste.sql() << QStringLiteral("select trim(rdb$relation_name) from rdb$relations where rdb$view_blr is null and "
                                  "(rdb$system_flag is null or rdb$system_flag = 0);");
    QStringList namen;
    for (liste.open(); !liste.eof(); liste.next())
        namen << liste.fieldByIndex(0).asString();
    liste.close();
    for (const QString &name : std::as_const(namen)) {
        // r is what the routine reports, code is what the run returns if r is not 0. The caller
        // thus learns the table or group: a failure in BAS_PRODUCTS ends the run with 246,
        // whatever the routine itself gave.
        std::uint8_t r = 0, code = 0;
        if (enthalten(UpgradeTabellenOhneUebernahme(), name)) {
        } else if (enthalten(UpgradeTabellenAllgemein(), name)) {
            r = TabelleUebernehmen(name.toUpper());
            code = 251;
        } else if (enthalten(UpgradeDokumentenTabellen(), name)) {
            if (DokumentenRegel())
                r = DokumentenRegel()(*this, name.toUpper());
            code = 250;
        } else if ((code = UpgradeTabellenCode(name)) != 0) {
            const auto routine = TabellenRoutinen().find(name.toUpper());
            // A listed table without a registered routine, like one found in none of the lists,
            // counts as done: r stays 0 and the run goes on.
            if (routine != TabellenRoutinen().end())
                r = routine->second(*this);
        }
        GesamtMelden();
        // The tables not yet reached are left out, and the foreign keys stay dropped, because
        // their removal was committed earlier.
        if (r != 0)
            return code;
    }
    GesamtMelden();
    if (DateienUebernehmenSchritt() && DateienUebernehmenSchritt()(*this) != 0)
        return 221;
    GesamtMelden();

    const QString struktur = QStringLiteral("StrukturPruefung");
    Melden(struktur, 0, 100);
    // Must come before NeueDatensaetzeHinzufuegen, which draws its new IDs from these generators.
    AlleGeneratorenAufMaxIDSetzen(&t);
    Melden(struktur, 33, 100);
    NeueDatensaetzeHinzufuegen();
    Melden(struktur, 66, 100);
    // A new key is checked against every version of the rows in its index, deleted ones included
    // (a deleted position still naming its deleted template): the copy is committed and the
    // deleted versions collected first. A failure from here on is undone by the safety copy, as
    // every failure of the run.
    t.commit();
    m_ziel->detach();
    m_ziel->attach();
    for (const QString &name : std::as_const(namen)) {
        db::FbQuery z(m_ziel, &t);
        // The number is not used. Counting makes the engine visit each row of the table, and on
        // that visit it can clear away outdated versions.
        z.sql() << QStringLiteral("select count(*) from %1").arg(name);
        try {
            z.open();
        } catch (const db::DbError &) {
            // a source table the target lacks
        }
    }
    // Each copied row is checked here against the table it refers to; a row pointing to a missing
    // one makes the statement fail and ends the run with an error.
    for (const TFremdschluessel &s : m_vorlagen->schluessel)
        ZielAusfuehren(FremdschluesselHinzufuegenSql(s));
    AlleSperrDatensaetzeLoeschen();
    db::FbQuery q(m_ziel, &t);
    q.sql() << QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = :V where ID = :ID");
    for (const auto &[id, wert] : {std::pair{-10, ZielVersion}, std::pair{-9, QStringLiteral("-1")}}) {
        q.param(QStringLiteral("V")) = wert;
        q.param(QStringLiteral("ID")) = id;
        q.execute();
    }
    // Runs before the next statement on purpose: account 1, if marked deleted, is restored first
    // and so keeps its default flag, while accounts still deleted lose theirs.
    ZielAusfuehren(QStringLiteral("update BAS_BANKINGACCOUNTS set DELETED = 0 where ID <= 1;"));
    ZielAusfuehren(QStringLiteral("update BAS_BANKINGACCOUNTS set DEFAULT_ACCOUNT = 0 where DELETED = -1;"));
    Melden(struktur, 100, 100);
    return 0;
}

// Gives 0 if no step is registered, the same as for a step that succeeded.
std::uint8_t TFO_DatenbankUpgradeDM::pub_Einstellungen_Uebernehmen()
{
    return EinstellungenUebernehmenSchritt() ? EinstellungenUebernehmenSchritt()(*this) : 0;
}
