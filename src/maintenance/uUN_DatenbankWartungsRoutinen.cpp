/*
 * Provides the database upkeep used around updates: writing the version row, stamping system
 * templates, raising generators to the highest keys, filling in missing BICs and finding other
 * users' connections. The writing functions work on the caller's transaction and leave the commit
 * to the caller. Their result follows one scale, 0 for success and 254 for failure, though SQL
 * errors in the template and BIC functions leave as exceptions. The connection functions all rest
 * on one query over a separate attachment, which keeps "nobody else" apart from "not reachable"
 * until the outer functions turn it into a number, a sentence or a message.
 */
#include "uUN_DatenbankWartungsRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>

#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

// SUP_ADDR_FROMATS_PRIMARYKEY and the lower-case "id" of SUP_ADDRESS_FORMATS are the names the
// databases carry.
const TGeneratorEintrag GeneratorListe[GeneratorAnzahl] = {
    {"BAS_BANKINGACCOUNTS", "BAS_BANKACC_PRIMARYKEY", "ID"},
    {"BAS_COMPANY", "BAS_COMP_PRIMARYKEY", "ID"},
    {"BAS_COMPANY_ADDRESSES", "BAS_COMP_ADDR_PRIMARYKEY", "ID"},
    {"BAS_COMPANY_DOCUMENTS", "BAS_COMPANY_DOCS_PRIMARYKEY", "ID"},
    {"BAS_CONTACTS", "BAS_CONT_PRIMARYKEY", "ID"},
    {"BAS_CONTACTS_NUMERATIONS", "BAS_CONT_NUM_PRIMARYKEY", "ID"},
    {"BAS_CONTACT_ADDRESSES", "BAS_CONT_ADDR_PRIMARYKEY", "ID"},
    {"BAS_CONTACT_BANKING_MANDATES", "BAS_CONT_BANKMANDATE_PRIMARYKEY", "ID"},
    {"BAS_CONTACT_DOCUMENTS", "BAS_CONT_DOCS_PRIMARYKEY", "ID"},
    {"BAS_CONTACT_PERSONS", "BAS_CONT_PERS_PRIMARYKEY", "ID"},
    {"BAS_PRODUCTS", "BAS_PROD_PRIMARYKEY", "ID"},
    {"BAS_PRODUCTS_NUMERATIONS", "BAS_PRODUCTS_NUM_PRIMARYKEY", "ID"},
    {"BAS_PRODUCTS_PRICES", "BAS_PROD_PRI_PRIMARYKEY", "ID"},
    {"BAS_PRODUCTS_PRICES_HISTORY", "BAS_PROD_PRI_HISTORY_PRIMARYKEY", "ID"},
    {"BAS_PRODUCT_DOCUMENTS", "BAS_PROD_DOCS_PRIMARYKEY", "ID"},
    {"BAS_PRODUCT_PRICE_CALCULATIONS", "BAS_PROD_PRICE_CALCS_PRIMARYKEY", "ID"},
    {"BAS_PRODUCT_PURCHASE_CONDITIONS", "BAS_PROD_PURCH_COND_PRIMARYKEY", "ID"},
    {"BAS_PRODUCT_STORAGE_CONDITIONS", "BAS_PROD_STOR_COND_PRIMARYKEY", "ID"},
    {"BAS_REPORTING_LAYOUTS", "BAS_REP_LAYOUTS_GROUPID", "LAYOUT_GROUPID"},
    {"BAS_REPORTING_LAYOUTS", "BAS_REP_LAYOUTS_PRIMARYKEY", "ID"},
    {"BAS_REPORTING_LISTS", "BAS_REP_LISTS_GROUPID", "LIST_GROUPID"},
    {"BAS_REPORTING_LISTS", "BAS_REP_LISTS_PRIMARYKEY", "ID"},
    {"BAS_REPORTING_PRINTTEMPLATES", "BAS_REP_PRINTTEMPL_GROUPID", "TEMPLATE_GROUPID"},
    {"BAS_REPORTING_PRINTTEMPLATES", "BAS_REP_PRINTTEMPL_PRIMARYKEY", "ID"},
    {"BAS_STORAGE_AREAS", "BAS_STORAGE_AREAS_PRIMARYKEY", "ID"},
    {"BAS_USERS", "BAS_USERS_PRIMARYKEY", "ID"},
    {"MOV_CALENDAR_ENTRIES", "MOV_CAL_ENTRIES_PRIMARYKEY", "ID"},
    {"MOV_CREDITS", "MOV_CREDITS_PRIMARYKEY", "ID"},
    {"MOV_CREDITS_DOCUMENTS", "MOV_CREDITS_DOCS_PRIMARYKEY", "ID"},
    {"MOV_CREDITS_NUMERATIONS", "MOV_CREDITS_NUM_PRIMARYKEY", "ID"},
    {"MOV_CREDITS_POSITIONS", "MOV_CREDITS_POS_PRIMARYKEY", "ID"},
    {"MOV_DELIVERIES", "MOV_DELIVERIES_PRIMARYKEY", "ID"},
    {"MOV_DELIVERIES_DOCUMENTS", "MOV_DELIVERIES_DOCS_PRIMARYKEY", "ID"},
    {"MOV_DELIVERIES_NUMERATIONS", "MOV_DELIVERIES_NUM_PRIMARYKEY", "ID"},
    {"MOV_DELIVERIES_POSITIONS", "MOV_DELIVERIES_POS_PRIMARYKEY", "ID"},
    {"MOV_DUNNINGS", "MOV_DUNNINGS_PRIMARYKEY", "ID"},
    {"MOV_DUNNINGS_DOCUMENTS", "MOV_DUNNINGS_DOCS_PRIMARYKEY", "ID"},
    {"MOV_DUNNINGS_NUMERATIONS", "MOV_DUNNINGS_NUM_PRIMARYKEY", "ID"},
    {"MOV_INSTANCES_HISTORY", "MOV_INSTANCES_HIST_PRIMARYKEY", "ID"},
    {"MOV_INSTANCECHAINS", "MOV_INSTANCECHAINS_PRIMARYKEY", "ID"},
    {"MOV_INSTANCECHAINS_POSITIONS", "MOV_INSTCHAINS_POS_PRIMARYKEY", "ID"},
    {"MOV_INVENTORIES", "MOV_INVENTORIES_PRIMARYKEY", "ID"},
    {"MOV_INVENTORIES_NUMERATIONS", "MOV_INVENTORIES_NUM_PRIMARYKEY", "ID"},
    {"MOV_INVENTORIES_POSITIONS", "MOV_INVENTORIES_POS_PRIMARYKEY", "ID"},
    {"MOV_INVOICES", "MOV_INVOICES_PRIMARYKEY", "ID"},
    {"MOV_INVOICES_DOCUMENTS", "MOV_INVOICES_DOCS_PRIMARYKEY", "ID"},
    {"MOV_INVOICES_NUMERATIONS", "MOV_INVOICES_NUM_PRIMARYKEY", "ID"},
    {"MOV_INVOICES_POSITIONS", "MOV_INVOICES_POS_PRIMARYKEY", "ID"},
    {"MOV_LETTERS", "MOV_LETTERS_PRIMARYKEY", "ID"},
    {"MOV_LETTERS_DOCUMENTS", "MOV_LETTERS_DOCS_PRIMARYKEY", "ID"},
    {"MOV_OFFERS", "MOV_OFFERS_PRIMARYKEY", "ID"},
    {"MOV_OFFERS_DOCUMENTS", "MOV_OFFERS_DOCS_PRIMARYKEY", "ID"},
    {"MOV_OFFERS_NUMERATIONS", "MOV_OFFERS_NUM_PRIMARYKEY", "ID"},
    {"MOV_OFFERS_POSITIONS", "MOV_OFFERS_POS_PRIMARYKEY", "ID"},
    {"MOV_ORDERS", "MOV_ORDERS_PRIMARYKEY", "ID"},
    {"MOV_ORDERS_DOCUMENTS", "MOV_ORDERS_DOCS_PRIMARYKEY", "ID"},
    {"MOV_ORDERS_NUMERATIONS", "MOV_ORDERS_NUM_PRIMARYKEY", "ID"},
    {"MOV_ORDERS_POSITIONS", "MOV_ORDERS_POS_PRIMARYKEY", "ID"},
    {"MOV_PAYMENTS", "MOV_PAYMENTS_PRIMARYKEY", "ID"},
    {"MOV_PAYMENT_POSITIONS", "MOV_PAYMENT_POS_PRIMARYKEY", "ID"},
    {"MOV_PRICE_INQUIRIES", "MOV_PRICE_INQUIRIES_PRIMARYKEY", "ID"},
    {"MOV_PRICE_INQUIRIES_DOCUMENTS", "MOV_PRICE_INQUIR_DOC_PRIMARYKEY", "ID"},
    {"MOV_PRICE_INQUIRIES_NUMERATIONS", "MOV_PRICE_INQUIR_NUM_PRIMARYKEY", "ID"},
    {"MOV_PRICE_INQUIRIES_POSITIONS", "MOV_PRICE_INQUIR_POS_PRIMARYKEY", "ID"},
    {"MOV_PURCHASE_ORDERS", "MOV_PURCH_ORD_PRIMARYKEY", "ID"},
    {"MOV_PURCHASE_ORDERS_DOCUMENTS", "MOV_PURCH_ORD_DOCS_PRIMARYKEY", "ID"},
    {"MOV_PURCHASE_ORDERS_NUMERATIONS", "MOV_PURCH_ORD_NUM_PRIMARYKEY", "ID"},
    {"MOV_PURCHASE_ORDERS_POSITIONS", "MOV_PURCH_ORD_POS_PRIMARYKEY", "ID"},
    {"MOV_PURCHASE_QUEUES", "MOV_PURCHASE_QUEUES_PRIMARYKEY", "ID"},
    {"MOV_STOCK_RECORDS", "MOV_STOCK_RECORDS_PRIMARYKEY", "ID"},
    {"SUP_ADDRESS_FORMATS", "SUP_ADDR_FROMATS_PRIMARYKEY", "id"},
    {"SUP_BACKUP_TASKS", "SUP_BACKUP_TASKS_PRIMARYKEY", "ID"},
    {"SUP_BACKUP_TEMPLATES", "SUP_BACKUP_TEMPLATES_PRIMARYKEY", "ID"},
    {"SUP_CALCULATION_TEMPLATES", "SUP_CALC_TEMPLATES_PRIMARYKEY", "ID"},
    {"SUP_CALENDAR_LABELS", "SUP_CALEND_LABELS_PRIMARYKEY", "ID"},
    {"SUP_CONTACT_CATEGORIES", "SUP_CONT_CAT_PRIMARYKEY", "ID"},
    {"SUP_COUNTRIES", "SUP_COUNTRIES_PRIMARYKEY", "ID"},
    {"SUP_CREDIT_CATEGORIES", "SUP_CRE_CAT_PRIMARYKEY", "ID"},
    {"SUP_CURRENCIES", "SUP_CURRENCIES_PRIMARYKEY", "ID"},
    {"SUP_DELIVERY_CATEGORIES", "SUP_DEL_CAT_PRIMARYKEY", "ID"},
    {"SUP_DELIVERY_CONDITIONS", "SUP_DEL_COND_PRIMARYKEY", "ID"},
    {"SUP_DELIVERY_STATES", "SUP_DEL_STATES_PRIMARYKEY", "ID"},
    {"SUP_DOCUMENT_CATEGORIES", "SUP_DOCUMENT_CAT_PRIMARYKEY", "ID"},
    {"SUP_FILETYPE_ICONS", "SUP_FILETYPE_ICONS_PRIMARYKEY", "ID"},
    {"SUP_GRANTED_USERRIGHTS", "SUP_GRANT_USERRIGH_PRIMARYKEY", "ID"},
    {"SUP_INVOICE_CATEGORIES", "SUP_INV_CAT_PRIMARYKEY", "ID"},
    {"SUP_LETTER_CATEGORIES", "SUP_LET_CAT_PRIMARYKEY", "ID"},
    {"SUP_LETTER_STATES", "SUP_LET_STATES_PRIMARYKEY", "ID"},
    {"SUP_NUMERATION_RULES", "SUP_NUMERATION_RULES_PRIMARYKEY", "ID"},
    {"SUP_NUMERATION_TEMPLATES", "SUP_NUM_TEMPLATES_PRIMARYKEY", "ID"},
    {"SUP_NUMERATION_TEMPLATE_POS", "SUP_NUM_TEMPL_POS_PRIMARYKEY", "ID"},
    {"SUP_OFFER_CATEGORIES", "SUP_OFF_CAT_PRIMARYKEY", "ID"},
    {"SUP_OFFER_STATES", "SUP_OFF_STATES_PRIMARYKEY", "ID"},
    {"SUP_ORDER_CATEGORIES", "SUP_ORD_CAT_PRIMARYKEY", "ID"},
    {"SUP_ORDER_STATES", "SUP_ORD_STATES_PRIMARYKEY", "ID"},
    {"SUP_PAYMENT_CONDITIONS", "SUP_PAYM_COND_PRIMARYKEY", "ID"},
    {"SUP_PRICELISTS", "SUP_PRICELISTS_PRIMARYKEY", "ID"},
    {"SUP_PRICE_INQUIRY_CATEGORIES", "SUP_PRI_INQUIR_CAT_PRIMARYKEY", "ID"},
    {"SUP_PRICE_INQUIRY_STATES", "SUP_PRI_INQUIR_STATE_PRIMARYKEY", "ID"},
    {"SUP_PRODUCT_CATEGORIES", "SUP_PROD_CAT_PRIMARYKEY", "ID"},
    {"SUP_PRODUCT_ENTITIES", "SUP_PROD_ENT_PRIMARYKEY", "ID"},
    {"SUP_PURCHASE_ORDER_CATEGORIES", "SUP_PURCH_ORD_CAT_PRIMARYKEY", "ID"},
    {"SUP_PURCHASE_ORDER_STATES", "SUP_PURCH_ORD_STATES_PRIMARYKEY", "ID"},
    {"SUP_SALUTATIONS", "SUP_SALUT_PRIMARYKEY", "ID"},
    {"SUP_SALUTATORY_ADDRESSES", "SUP_SALUT_ADDRESSES_PRIMARYKEY", "ID"},
    {"SUP_TEXT_TEMPLATES", "SUP_TXT_TEMPL_PRIMARYKEY", "ID"},
    {"SUP_TEXT_VARIABLES", "SUP_TEXT_VARIABLES_PRIMARYKEY", "ID"},
    {"SUP_TITLES", "SUP_TITLES_PRIMARYKEY", "ID"},
    {"SUP_USER_GROUPS", "SUP_USER_GROUPS_PRIMARYKEY", "ID"},
    {"SUP_VATCODES", "SUP_VATCODES_PRIMARYKEY", "ID"},
    {"SUP_VAT_EXEMPTION_REASONS", "SUP_VAT_EX_REASONS_PRIMARYKEY", "ID"},
    {"SYS_BANKCODES", "SYS_BANKCODES_PRIMARYKEY", "ID"},
    {"SYS_COUNTRY_REGIONS", "SYS_COUNTRY_REGIONS_PRIMARYKEY", "ID"},
    {"SYS_INDIVIDUAL_FIELDS", "SYS_INDIV_FIELDS_PRIMARYKEY", "ID"},
    {"SYS_MONTHS", "SYS_MONTHS_PRIMARYKEY", "ID"},
    {"SYS_POSTALCODES", "SYS_POSTALCODES_PRIMARYKEY", "ID"},
    {"SYS_SETTINGS_GLOBAL", "SYS_SETTINGS_GLOBAL_PRIMARYKEY", "ID"},
    {"SYS_SETTINGS_LOCAL", "SYS_SETTINGS_LOCAL_PRIMARYKEY", "ID"},
    {"SYS_USER_LOCKINGS", "SYS_USER_LOCKINGS_PRIMARYKEY", "ID"},
    {"SYS_USER_RIGHTS", "SYS_USER_RIGHTS_PRIMARYKEY", "ID"},
    // Tables of later versions after the historic rows: left out, a restore or transfer would
    // hand out keys that exist.
    {"SYS_CONTACT_USES", "SYS_CONTACT_USES_PRIMARYKEY", "ID"},
    {"SYS_IMPORT_CONTACTS", "SYS_IMPORT_CONTACTS_PRIMARYKEY", "ID"},
    {"SYS_IMPORT_PERSONS", "SYS_IMPORT_PERSONS_PRIMARYKEY", "ID"},
    {"SYS_IMPORT_ADDRESSES", "SYS_IMPORT_ADDRESSES_PRIMARYKEY", "ID"},
    {"SYS_IMPORT_PRODUCTS", "SYS_IMPORT_PRODUCTS_PRIMARYKEY", "ID"},
    {"SYS_IMPORT_PRICES", "SYS_IMPORT_PRICES_PRIMARYKEY", "ID"}
};

namespace {

// The ID of the settings row that holds the database version. The update driver reads the version
// under the same number, so both have to change together.
constexpr int VersionsZeile = -10;

// Dereferences the instance without a test: the main data module has to exist before a function
// here asks it for a query.
TFO_HauptdatenModulDM &dm() { return *TFO_HauptdatenModulDM::instance(); }

} // namespace

std::uint8_t DatenbankVersionSchreiben(db::FbTransaction *Transaktion, const QString &Version)
{
    try {
        // The row is created only when it is missing. The write at the end then runs in both
        // cases, so an existing row and a new one end with the same value.
        if (!EinstellungVorhanden(Transaktion, VersionsZeile, true)) {
            // A system row: installation 1000 and the system user, as the schema writes it.
            TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
            q->sql() << QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, "
                                       "EDITDATE, SETTING_LABEL, SETTING_VALUE, CATEGORY)")
                     << QStringLiteral("values (:ID, 1000, -100, :JETZT, -100, :JETZT, :LABEL, :WERT, :KATEGORIE)");
            q->param(QStringLiteral("ID")).setInteger(VersionsZeile);
            // The parameter JETZT occurs twice in the statement, so one value fills the insert
            // date and the edit date alike.
            q->param(QStringLiteral("JETZT")).setDateTime(QDateTime::currentDateTime());
            q->param(QStringLiteral("LABEL")).setString(QStringLiteral("Datenbankversion"));
            q->param(QStringLiteral("WERT")).setString(Version);
            q->param(QStringLiteral("KATEGORIE")).setString(QStringLiteral("System"));
            q->execute();
        }
    } catch (const std::exception &) {
        // 254 lies in the range from 128 up that the update driver treats as failure.
        return 254;
    }
    return EinstellungsWertSchreiben(Transaktion, VersionsZeile, true, Version) ? 0 : 254;
}

std::uint8_t SystemDruckvorlagenVersionSetzen(db::FbTransaction *Transaktion, const QString &Version,
                                              const QDateTime &Datum)
{
    // The zero point of the OLE date scale, on which an unset date appears as this day at
    // midnight.
    static const QDateTime Null(QDate(1899, 12, 30), QTime(0, 0));
    // An invalid date, the zero point itself and anything earlier become the current time; one
    // second after the zero point would be used as given. The value is fixed before the loop, so
    // all three tables carry the same edit date.
    const QDateTime wann = Datum.isValid() && Datum > Null ? Datum : QDateTime::currentDateTime();
    for (const QString &kopf : {QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES"), QStringLiteral("update BAS_REPORTING_LAYOUTS"),
                                QStringLiteral("update BAS_REPORTING_LISTS")}) {
        // A query of its own for each table, handed out by the data module and let go at the end
        // of the pass.
        TempQuery q = dm().HoleFreieTEMPQuery(Transaktion);
        // Only rows marked as system with -1 are stamped, so templates without that mark keep
        // their version and edit date.
        q->sql() << kopf
                 << QStringLiteral("set PROGRAM_VERSION = :PROGRAM_VERSION, EDITDATE = :EDITDATE")
                 << QStringLiteral("where (IS_SYSTEM = -1)");
        q->param(QStringLiteral("PROGRAM_VERSION")).setString(Version);
        q->param(QStringLiteral("EDITDATE")).setDateTime(wann);
        // An SQL error leaves as an exception and stops the loop. Tables already stamped are then
        // undone only by a rollback of the caller's transaction.
        q->execute();
    }
    return 0;
}

std::uint8_t AlleGeneratorenAufMaxIDSetzen(db::FbTransaction *Transaktion)
{
    // A failure is remembered but does not stop the loop, so one missing generator or table does
    // not keep the others from being set. The caller learns that something failed, not which
    // entry.
    bool fehler = false;
    for (const TGeneratorEintrag &e : GeneratorListe) {
        // The field is passed along because a table may stand in the list twice:
        // BAS_REPORTING_LISTS has one generator for ID and another for LIST_GROUPID. A negative
        // result means failure; zero is accepted, as for an empty table.
        if (GeneratorAufMaxIDSetzen(Transaktion, QLatin1String(e.Generator), QLatin1String(e.Tabelle),
                                    QLatin1String(e.Feld)) < 0)
            fehler = true;
    }
    // The update driver takes anything but 0 as a reason to restore the safety backup.
    return fehler ? 254 : 0;
}

std::uint8_t FehlendeBICsErgaenzen(db::FbTransaction *Transaktion)
{
    // Pairs of row ID and BIC are collected first and written after reading has ended, so the
    // table is not changed while a query is still running over it.
    QList<std::pair<int, QString>> ergaenzungen;
    {
        TempQuery zeilen = dm().HoleFreieTEMPQuery(Transaktion);
        // Takes the rows of bank group 2 that lack a BIC, whether empty or null; the look-up below
        // finds the value in group 1 under the same bank code.
        zeilen->sql() << QStringLiteral("select ID, BANKCODE, BIC from SYS_BANKCODES")
                      << QStringLiteral("where (BANKGROUP = 2) and ((BIC = '') or (BIC is null))")
                      << QStringLiteral("order by BANKCODE");
        zeilen->open();
        // One cursor serves all look-ups, with only the bank code changing between them.
        TempCursor bank = dm().HoleFreienTEMPCursor(Transaktion);
        bank->sql() << QStringLiteral("select ID, BIC from SYS_BANKCODES where (BANKCODE = :BANKCODE) and (BANKGROUP = 1)");
        // Invalid at the start, so the first row always triggers a look-up.
        QVariant bisher;
        QString bic;
        for (; !zeilen->eof(); zeilen->next()) {
            const QVariant code = zeilen->field(QStringLiteral("BANKCODE")).value();
            // One look-up per bank code: the rows come sorted by it.
            if (!bisher.isValid() || code != bisher) {
                bisher = code;
                // The cursor has to be closed before it can be opened with the next code. For rows
                // with the codes 100, 100 and 200 it is opened twice, and the second row takes the
                // BIC found for the first.
                bank->close();
                bank->param(QStringLiteral("BANKCODE")).setValue(code);
                bank->open();
                // If several group 1 rows share the code, the first one delivered decides. No row
                // at all gives an empty BIC, which also replaces the value of the previous code.
                bic = bank->eof() ? QString() : bank->field(QStringLiteral("BIC")).asString();
            }
            // Without a BIC in group 1 the row is left as it is, so a missing value is never
            // written back as an empty one.
            if (!bic.isEmpty())
                ergaenzungen.append({zeilen->field(QStringLiteral("ID")).asInteger(), bic});
        }
        bank->close();
        zeilen->close();
    }
    // Nothing to fill in is a success, and no update statement is prepared for it.
    if (ergaenzungen.isEmpty())
        return 0;
    // The BIC goes in as a parameter of one prepared statement, never pasted into the SQL text.
    TempQuery schreiben = dm().HoleFreieTEMPQuery(Transaktion);
    schreiben->sql() << QStringLiteral("update SYS_BANKCODES set BIC = :BIC where ID = :ID");
    // Prepared once before the loop, so that each row only sends new parameter values.
    schreiben->prepare();
    for (const auto &[id, bic] : std::as_const(ergaenzungen)) {
        schreiben->param(QStringLiteral("BIC")).setString(bic);
        schreiben->param(QStringLiteral("ID")).setInteger(id);
        schreiben->execute();
    }
    return 0;
}

namespace {

// The computers of the attachments of other processes to company n (one entry per attachment,
// empty for an embedded one); nullopt when the database cannot be reached.
std::optional<QStringList> fremdeVerbindungen(int MandantenNummer)
{
    // Guards against a call before the global data exist; like an unknown company number, this
    // counts as not reachable.
    TDatenbanken *d = Global() ? Global()->glDatenbanken.get() : nullptr;
    const TDatenbank *e = d ? d->dbHoleDatenbank(MandantenNummer) : nullptr;
    if (!e)
        return std::nullopt;
    try {
        // An attachment of its own, made from the company's connection parameters, so the check
        // does not depend on the company being logged on or on a transaction in progress.
        db::FbConnection c;
        c.attach(d->VerbindungsParameter(*e));
        QStringList rechner;
        {
            db::TransactionOptions o;
            o.readOnly = true;
            db::FbTransaction t(&c, o);
            // Declared after the transaction, so the cursor is destroyed before it. The condition
            // "is distinct from" treats null as a value: an attachment without a remote process
            // number stays in the result, whereas a comparison with <> would drop it.
            db::FbCursor q(&c, &t);
            // An embedded attachment runs in its process (server PID), a remote one names it.
            q.sql() << QStringLiteral("select MON$REMOTE_HOST, MON$REMOTE_ADDRESS from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0")
                    << QStringLiteral("and MON$ATTACHMENT_ID <> current_connection")
                    << QStringLiteral("and MON$SERVER_PID is distinct from %1 and MON$REMOTE_PID is distinct from %1")
                           .arg(QCoreApplication::applicationPid());
            q.open();
            while (!q.eof()) {
                const QString host = q.fieldByIndex(0).asString().trimmed();
                // The address carries the client's port: the computer is what a person looks for.
                const QString adresse = q.fieldByIndex(1).asString().trimmed().section(QLatin1Char('/'), 0, 0);
                // Host PC7 with a different address gives the name followed by the address in
                // brackets, and with an equal or empty address just PC7. If both are empty an
                // empty entry is added, because the connection still has to be counted.
                rechner << (host.isEmpty() ? adresse
                            : adresse.isEmpty() || adresse == host ? host
                                                                   : QStringLiteral("%1 (%2)").arg(host, adresse));
                q.next();
            }
            q.close();
            // Cursor, transaction and attachment are ended from the inside out: the transaction
            // has to be finished before the connection it runs on is detached.
            t.commit();
        }
        c.detach();
        return rechner;
    } catch (const std::exception &) {
        // Any failure, from attaching to reading, gives no list at all. An empty list would claim
        // that nobody else is connected.
        return std::nullopt;
    }
}

} // namespace

int FremdeVerbindungenZaehlen(int MandantenNummer)
{
    const std::optional<QStringList> v = fremdeVerbindungen(MandantenNummer);
    // -1 stands for a database that could not be reached, so callers have to test for it before
    // they take the number as "nobody" or "somebody".
    return v ? int(v->size()) : -1;
}

QString FremdeVerbindungenBeschreiben(int MandantenNummer)
{
    const std::optional<QStringList> v = fremdeVerbindungen(MandantenNummer);
    // An unreachable database and one without other connections both give an empty text;
    // FremdeVerbindungenZaehlen is the one that tells them apart.
    if (!v || v->isEmpty())
        return QString();
    // Computer names are listed once each, while the number in the sentence counts every
    // connection: two from PC7 and one without a name read as 3 connections with PC7 as the only
    // computer.
    QStringList rechner;
    for (const QString &r : *v)
        if (!r.isEmpty() && !rechner.contains(r))
            rechner << r;
    return QStringLiteral("Die Datenbank wird noch von %1 weiteren Verbindungen verwendet").arg(v->size())
           + (rechner.isEmpty() ? QString() : QStringLiteral(" (Rechner: %1)").arg(rechner.join(QStringLiteral(", ")))) + QLatin1Char('.');
}

bool FremdeVerbindungenMelden(int MandantenNummer)
{
    // True means that the user has been told and the caller should stop; the update driver then
    // returns 255 before its backup. An empty text lets the caller go on, which includes a
    // database that could not be asked.
    const QString verbindungen = FremdeVerbindungenBeschreiben(MandantenNummer);
    if (verbindungen.isEmpty())
        return false;
    // Logging off with the lock keeps the company attached: only ending the program lets it go.
    MeldungHinweis(verbindungen + QStringLiteral(" Bitte beenden Sie die Ferolt Warenwirtschaft an allen anderen Arbeitsplätzen; eine "
                                                 "Abmeldung über das Schloss genügt nicht, da der Mandant dabei verbunden bleibt."));
    return true;
}
