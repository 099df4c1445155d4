/*
 * Shifts the dates of the sample company so that its records look current. DemodatenAktualisieren
 * checks the active database, fixes the current time and opens the progress display on demand;
 * DemodatenVerschieben does the database work. That work is driven by a table of statements,
 * anweisungen(), whose entries are filtered against the columns the database has and turned into
 * one update each. All reads, updates and the closing marker share one transaction, so the dates
 * are moved and marked together or not at all. The day count has to be read before the updates
 * start, because they move the very invoice dates it is taken from.
 */
#include "uUN_DemodatenAktualisieren.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/format/CalendarDays.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QSet>
#include <QStringList>
#include <exception>
#include <vector>

namespace {

// ID of the marker row in SYS_SETTINGS_GLOBAL. That table is not in the statement list, so the
// refresh touches the row only in its final update.
constexpr int MarkerZeile = -9;
// Compared after trimming when read, and put between quotes in the SQL text when written, so it
// must not contain a quote itself.
const QString Erledigt = QStringLiteral("-1");

// One statement: the columns moved by N (besides INSERTDATE and EDITDATE), or, for the inventory,
// the fixed values built from the end of last year.
enum class Wert { B, B12, B13, BDatum, Verschoben };
// One column of a statement with the kind of value it gets. B is the last instant of last year,
// B12 and B13 lie 12 and 13 hours before it, BDatum is its date alone, and Verschoben moves the
// old value by N like an ordinary column.
struct Zuweisung
{
    const char *spalte;
    Wert wert;
};
// Either spalten or fest drives a statement: once fest has an entry, spalten is ignored and
// INSERTDATE and EDITDATE are no longer added by themselves, so fest must name them. The pointers
// are not owned and have to refer to string literals.
struct Anweisung
{
    // Position on the progress display only. Failure codes come from the index in the list, which
    // differs: MOV_OFFERS_POSITIONS has position 2 but index 1.
    int position;
    const char *schritt;
    const char *tabelle;
    std::vector<const char *> spalten;
    // Leaves rows with zero or negative IDs alone unless an entry brings its own condition; an
    // empty one, as for BAS_BANKINGACCOUNTS, updates the whole table.
    const char *bedingung = "where (ID > 0)";
    std::vector<Zuweisung> fest{};
};

// Step texts are UTF-8 bytes, some with umlauts, and so are converted with fromUtf8 before they
// are shown.
const char *const Angebote = "Angebote werden aktualisiert...";
const char *const Auftraege = "Aufträge werden aktualisiert...";
const char *const Lieferscheine = "Lieferscheine werden aktualisiert...";
const char *const Rechnungen = "Rechnungen werden aktualisiert...";
const char *const Gutschriften = "Gutschriften werden aktualisiert...";
const char *const Stammdaten = "Stammdaten werden aktualisiert...";
const char *const Kunden = "Kunden werden aktualisiert...";
const char *const Produkte = "Produkte werden aktualisiert...";
const char *const Kleinstammdaten = "Kleinstammdaten werden aktualisiert...";
const char *const Mahnungen = "Mahnungen werden aktualisiert...";
const char *const Historie = "Vorgangshistorie wird aktualisiert...";
const char *const Preisanfragen = "Preisanfragen werden aktualisiert...";
const char *const Bestellungen = "Bestellungen werden aktualisiert...";
const char *const Inventuren = "Inventuren werden aktualisiert...";
const char *const Warenbuchungen = "Warenbuchungen werden aktualisiert...";

// Built once on the first call and kept until the program ends, so callers may hold the reference.
// Inserting or reordering entries changes the failure codes of the entries behind them.
const std::vector<Anweisung> &anweisungen()
{
    static const std::vector<Anweisung> liste = [] {
        std::vector<Anweisung> a{
            {0, Angebote, "MOV_OFFERS", {"OFFER_DATE", "ESTIMATED_DELIVERY_DATE"}},
            {2, Angebote, "MOV_OFFERS_POSITIONS", {"ESTIMATED_DELIVERY_DATE"}},
            {3, Angebote, "MOV_OFFERS_DOCUMENTS", {}},
            {4, Angebote, "MOV_OFFERS_NUMERATIONS", {"USED_AT"}},
            {5, Auftraege, "MOV_ORDERS", {"ORDER_DATE", "CONTACT_ORDDATE", "ESTIMATED_DELIVERY_DATE"}},
            {6, Auftraege, "MOV_ORDERS_POSITIONS", {"ESTIMATED_DELIVERY_DATE"}},
            {7, Auftraege, "MOV_ORDERS_DOCUMENTS", {}},
            {8, Auftraege, "MOV_ORDERS_NUMERATIONS", {"USED_AT"}},
            {9, Lieferscheine, "MOV_DELIVERIES", {"DELIVERY_DATE"}},
            {10, Lieferscheine, "MOV_DELIVERIES_POSITIONS", {}},
            {11, Lieferscheine, "MOV_DELIVERIES_DOCUMENTS", {}},
            {12, Lieferscheine, "MOV_DELIVERIES_NUMERATIONS", {"USED_AT"}},
            {13, Rechnungen, "MOV_INVOICES", {"INVOICE_DATE", "BANKINGDATE"}},
            {14, Rechnungen, "MOV_INVOICES_POSITIONS", {}},
            {15, Rechnungen, "MOV_INVOICES_DOCUMENTS", {}},
            {16, Rechnungen, "MOV_INVOICES_NUMERATIONS", {"USED_AT"}},
            {17, Gutschriften, "MOV_CREDITS", {"CREDIT_DATE", "BANKINGDATE"}},
            {18, Gutschriften, "MOV_CREDITS_POSITIONS", {"INVOICE_DATE"}},
            {19, Gutschriften, "MOV_CREDITS_DOCUMENTS", {}},
            {20, Gutschriften, "MOV_CREDITS_NUMERATIONS", {"USED_AT"}},
            {21, "Zahlungen werden aktualisiert...", "MOV_PAYMENTS", {"PAYMENT_DATE"}},
            {22, "Zahlungen werden aktualisiert...", "MOV_PAYMENT_POSITIONS", {"PAYMENT_DATE"}},
            {23, "Termine werden aktualisiert...", "MOV_CALENDAR_ENTRIES", {"FINISH", "REMINDERDATE", "S_START"}},
            {24, Stammdaten, "BAS_COMPANY", {}},
            {25, Stammdaten, "BAS_BANKINGACCOUNTS", {}, ""},
            {26, Stammdaten, "BAS_REPORTING_LAYOUTS", {}},
            {27, Stammdaten, "BAS_REPORTING_LISTS", {}},
            {28, Stammdaten, "BAS_REPORTING_PRINTTEMPLATES", {}},
            {29, Stammdaten, "BAS_USERS", {}},
            {30, Kunden, "BAS_CONTACTS", {}},
            {31, Kunden, "BAS_CONTACTS_NUMERATIONS", {"USED_AT"}},
            {32, Kunden, "BAS_CONTACT_ADDRESSES", {}},
            {33, Kunden, "BAS_CONTACT_DOCUMENTS", {}},
            {34, Kunden, "BAS_CONTACT_PERSONS", {}},
            {35, Produkte, "BAS_PRODUCTS", {}},
            {36, Produkte, "BAS_PRODUCTS_NUMERATIONS", {"USED_AT"}},
            {37, Produkte, "BAS_PRODUCTS_PRICES", {}},
            {38, Produkte, "BAS_PRODUCT_DOCUMENTS", {}},
        };
        const char *const klein[31] = {
            "SUP_ADDRESS_FORMATS",      "SUP_BACKUP_TASKS",         "SUP_BACKUP_TEMPLATES",    "SUP_CALENDAR_LABELS",
            "SUP_CONTACT_CATEGORIES",   "SUP_COUNTRIES",            "SUP_CREDIT_CATEGORIES",   "SUP_CURRENCIES",
            "SUP_DELIVERY_CATEGORIES",  "SUP_DELIVERY_CONDITIONS",  "SUP_DELIVERY_STATES",     "SUP_DOCUMENT_CATEGORIES",
            "SUP_FILETYPE_ICONS",       "SUP_GRANTED_USERRIGHTS",   "SUP_INVOICE_CATEGORIES",  "SUP_NUMERATION_RULES",
            "SUP_NUMERATION_TEMPLATES", "SUP_NUMERATION_TEMPLATE_POS", "SUP_OFFER_CATEGORIES", "SUP_OFFER_STATES",
            "SUP_ORDER_CATEGORIES",     "SUP_ORDER_STATES",         "SUP_PAYMENT_CONDITIONS",  "SUP_PRICELISTS",
            "SUP_PRODUCT_CATEGORIES",   "SUP_PRODUCT_ENTITIES",     "SUP_SALUTATIONS",         "SUP_TEXT_TEMPLATES",
            "SUP_TITLES",               "SUP_USER_GROUPS",          "SUP_VATCODES"};
        // The first 25 tables take positions 39 to 63 and the other six 65 to 70, so the next
        // block starts at 71. The bound must match the array's length.
        for (int i = 0; i < 31; ++i)
            // Position 64 is never shown: the product categories are 63, the units 65.
            a.push_back({i < 25 ? 39 + i : 40 + i, Kleinstammdaten, klein[i], {}});
        // Position 90 appears twice because MOV_STOCK_RECORDS is split by INSTANCE_TYPE: type 10
        // gets fixed dates, the other types are shifted. The conditions exclude each other, so no
        // row is changed twice.
        const std::vector<Anweisung> rest{
            {71, "Briefe werden aktualisiert...", "MOV_LETTERS", {"LETTER_DATE"}},
            {72, "Briefe werden aktualisiert...", "MOV_LETTERS_DOCUMENTS", {}},
            {73, Mahnungen, "MOV_DUNNINGS", {"DUNNING_DATE", "INVOICE_DATE", "DEFAULT_INTEREST_DATE"}},
            {74, Mahnungen, "MOV_DUNNINGS_DOCUMENTS", {}},
            {75, Mahnungen, "MOV_DUNNINGS_NUMERATIONS", {"USED_AT"}},
            {76, Historie, "MOV_INSTANCES_HISTORY", {}},
            {77, Historie, "SUP_LETTER_CATEGORIES", {}},
            {78, Historie, "SUP_LETTER_STATES", {}},
            {79, Preisanfragen, "MOV_PRICE_INQUIRIES", {"PRICEINQUIRY_DATE", "DESIRED_DELIVERY_DATE"}},
            {80, Preisanfragen, "MOV_PRICE_INQUIRIES_POSITIONS", {"DESIRED_DELIVERY_DATE"}},
            {81, Preisanfragen, "MOV_PRICE_INQUIRIES_DOCUMENTS", {}},
            {82, Preisanfragen, "MOV_PRICE_INQUIRIES_NUMERATIONS", {"USED_AT"}},
            {83, Bestellungen, "MOV_PURCHASE_ORDERS", {"PURCHASE_ORDER_DATE", "DESIRED_DELIVERY_DATE"}},
            {84, Bestellungen, "MOV_PURCHASE_ORDERS_POSITIONS", {"DESIRED_DELIVERY_DATE"}},
            {85, Bestellungen, "MOV_PURCHASE_ORDERS_DOCUMENTS", {}},
            {86, Bestellungen, "MOV_PURCHASE_ORDERS_NUMERATIONS", {"USED_AT"}},
            {87, Inventuren, "MOV_INVENTORIES", {}, "where (ID > 0)",
             {{"INSERTDATE", Wert::B12}, {"EDITDATE", Wert::B12}, {"PERIOD_END_DATE", Wert::B}, {"STARTED_AT", Wert::B13},
              {"FINISHED_AT", Wert::B12}, {"COUNTING_STARTED_AT", Wert::BDatum}, {"COUNTING_FINISHED_AT", Wert::BDatum}}},
            {88, Inventuren, "MOV_INVENTORIES_POSITIONS", {}, "where (ID > 0)",
             {{"INSERTDATE", Wert::B12}, {"EDITDATE", Wert::B12}, {"COUNTED_AT", Wert::BDatum}, {"RECORDED_AT", Wert::B12}}},
            {89, Inventuren, "MOV_INVENTORIES_NUMERATIONS", {}, "where (ID > 0)",
             {{"INSERTDATE", Wert::B12}, {"EDITDATE", Wert::B12}, {"USED_AT", Wert::Verschoben}}},
            {90, Warenbuchungen, "MOV_STOCK_RECORDS", {}, "where (ID > 0) and (INSTANCE_TYPE = 10)",
             {{"INSERTDATE", Wert::B12}, {"EDITDATE", Wert::B12}, {"RECORD_DATE", Wert::B12}}},
            {90, Warenbuchungen, "MOV_STOCK_RECORDS", {"RECORD_DATE"}, "where (ID > 0) and (INSTANCE_TYPE <> 10)"},
            {91, "Bestellvorschlaege werden aktualisiert...", "MOV_PURCHASE_QUEUES", {}},
        };
        a.insert(a.end(), rest.begin(), rest.end());
        return a;
    }();
    return liste;
}

// The columns the database has ("TABLE.COLUMN"): the schema grows table by table, and a table or
// column not made yet has no dates to move.
QSet<QString> vorhandeneSpalten(db::FbConnection &c, db::FbTransaction &t)
{
    // Lookups are case-sensitive; the list spells its names in capitals, as Firebird stores
    // unquoted identifiers.
    QSet<QString> spalten;
    db::FbCursor q(&c, &t);
    // The system table pads names with blanks, and without trim no "TABLE.COLUMN" key would match.
    q.sql() << QStringLiteral("select trim(RDB$RELATION_NAME) as T, trim(RDB$FIELD_NAME) as F from RDB$RELATION_FIELDS");
    q.open();
    for (; !q.eof(); q.next())
        spalten.insert(q.field(QStringLiteral("T")).asString() + QLatin1Char('.') + q.field(QStringLiteral("F")).asString());
    q.close();
    return spalten;
}

// Closes the progress display on each way out of the scope, including an exception, but only if it
// was opened.
struct FortschrittsFenster
{
    bool an = false;
    ~FortschrittsFenster()
    {
        if (an)
            FortschrittsAnzeigeBeenden();
    }
};

} // namespace

// Returns the stored function itself by reference, so assigning to the result replaces the clock
// for later calls.
std::function<QDateTime()> &DemodatenUhr()
{
    static std::function<QDateTime()> uhr;
    return uhr;
}

// Returns 0 when done or already marked, 176 and up for a failed update, 253 for a failed marker
// or commit. Errors while starting the transaction or reading are not caught here and reach the
// caller as exceptions.
std::uint8_t DemodatenVerschieben(db::FbConnection &Verbindung, const QDateTime &Jetzt,
                                  const std::function<void(int, const QString &)> &Schritt)
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    // A row another user holds fails at once: the whole refresh is then undone.
    o.wait = false;
    db::FbTransaction t(&Verbindung, o);
    t.start();
    // First column of the first row, or an empty QVariant when there is no row. The value is taken
    // before the cursor closes.
    const auto lesen = [&](const QString &sql) {
        db::FbCursor q(&Verbindung, &t);
        q.sql() << sql;
        q.open();
        const QVariant v = q.eof() ? QVariant() : q.fieldByIndex(0).value();
        q.close();
        return v;
    };
    // A missing or null marker reads as an empty text, which differs from "-1", so the refresh
    // goes ahead.
    if (lesen(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = %1").arg(MarkerZeile)).toString().trimmed() == Erledigt) {
        t.rollback();
        return 0;
    }
    const QVariant neueste = lesen(QStringLiteral("select max(INVOICE_DATE) from MOV_INVOICES where (ID > 0)"));
    QDateTime basis = neueste.toDateTime();
    // Without invoices max() gives null and thus an invalid date; the fixed start date then stands
    // in for the newest invoice.
    if (!basis.isValid())
        basis = QDateTime(QDate(2010, 2, 1), QTime(0, 0));
    // Whole days by the calendar, truncated toward zero (a newest invoice in the future gives a
    // negative N); elapsed hours would lose or gain a day across a change of summer time.
    const qint64 n = ferolt::format::wholeCalendarDays(basis, Jetzt);
    // For a refresh on any day of 2024 this is 31.12.2023 23:59:59.999; B12 then gives
    // 11:59:59.999 and B13 10:59:59.999 of the same day.
    const QDateTime b(QDate(Jetzt.date().year() - 1, 12, 31), QTime(23, 59, 59, 999));

    const QSet<QString> spalten = vorhandeneSpalten(Verbindung, t);
    const auto hat = [&](const char *tabelle, const char *spalte) {
        return spalten.contains(QLatin1String(tabelle) + QLatin1Char('.') + QLatin1String(spalte));
    };
    // Firebird adds a plain number to a date or timestamp as days, keeping the time of day, and
    // null stays null. With N = 10 a column becomes "USED_AT = USED_AT + 10"; a negative N gives "
    // + -3", which is valid too.
    const QString plusN = QStringLiteral(" + %1").arg(n);
    const std::vector<Anweisung> &liste = anweisungen();
    if (Schritt)
        Schritt(0, QString::fromUtf8(Angebote));
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Anweisung &a = liste[i];
        // Reported before the table is looked up, so the display also advances past tables the
        // database lacks. The first entry was reported ahead of the loop.
        if (i > 0 && Schritt)
            Schritt(a.position, QString::fromUtf8(a.schritt));
        // The ID column stands for the table's existence, and the usual condition needs it as
        // well.
        if (!hat(a.tabelle, "ID"))
            continue;
        QStringList zuweisungen;
        db::FbQuery q(&Verbindung, &t);
        QList<std::pair<QString, QVariant>> werte;
        const auto verschieben = [&](const char *s) {
            if (hat(a.tabelle, s))
                zuweisungen << QStringLiteral("%1 = %1%2").arg(QLatin1String(s), plusN);
        };
        if (a.fest.empty()) {
            verschieben("INSERTDATE");
            verschieben("EDITDATE");
            for (const char *s : a.spalten)
                verschieben(s);
        }
        for (const Zuweisung &z : a.fest) {
            if (!hat(a.tabelle, z.spalte))
                continue;
            if (z.wert == Wert::Verschoben) {
                verschieben(z.spalte);
                continue;
            }
            // Numbered by the values collected so far, so skipped or shifted columns leave no gap:
            // MOV_INVENTORIES_NUMERATIONS uses P0 and P1 while USED_AT has no parameter. Each
            // branch of the switch below must append exactly one value to keep names unique.
            const QString p = QStringLiteral("P%1").arg(werte.size());
            zuweisungen << QStringLiteral("%1 = :%2").arg(QLatin1String(z.spalte), p);
            // Verschoben has already been handled above, so default only meets BDatum.
            switch (z.wert) {
            case Wert::B: werte.append({p, b}); break;
            case Wert::B12: werte.append({p, b.addSecs(-12 * 3600)}); break;
            case Wert::B13: werte.append({p, b.addSecs(-13 * 3600)}); break;
            default: werte.append({p, b.date()}); break;
            }
        }
        // A table with an ID but none of the listed date columns would yield an update with an
        // empty set clause, which is a syntax error.
        if (zuweisungen.isEmpty())
            continue;
        q.sql() << QStringLiteral("update %1").arg(QLatin1String(a.tabelle)) << QStringLiteral("set ") + zuweisungen.join(QStringLiteral(", "))
                << QString::fromLatin1(a.bedingung);
        try {
            for (const auto &[name, wert] : werte)
                q.param(name).setValue(wert);
            q.execute();
        } catch (const std::exception &) {
            // Also undoes the statements that had already succeeded.
            t.rollback();
            // Index 0 gives 176 and index 1 gives 177. The cap at 77 holds the result at 253 or
            // below: index 90 would make 266, which wraps to 10 in eight bits.
            return std::uint8_t(176 + std::min<std::size_t>(i, 77));
        }
    }
    // The marker is written in the same transaction as the dates, so a committed shift cannot lack
    // its marker update and be applied a second time for that reason.
    try {
        Verbindung.executeImmediate(
            QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = %2").arg(Erledigt).arg(MarkerZeile), &t);
        t.commit();
    } catch (const std::exception &) {
        // The failure may come from the update or from the commit, so the state is asked before
        // rolling back.
        if (t.isActive())
            t.rollback();
        return 253;
    }
    return 0;
}

std::uint8_t DemodatenAktualisieren()
{
    TGlobal *g = Global();
    const TDatenbank *a = g && g->glDatenbanken ? g->glDatenbanken->dbAktiveDatenbank.get() : nullptr;
    // Number 0 is the sample company; the dates of other companies must never be shifted.
    if (!a || a->dbDatenbankNummer != 0)
        return 254;
    if (!a->IstVerbunden() || !a->dbIB_Connection)
        return 254;
    // Read once, so the day count and the year end rest on the same instant even if midnight
    // passes meanwhile.
    const QDateTime jetzt = DemodatenUhr() ? DemodatenUhr()() : QDateTime::currentDateTime();
    FortschrittsFenster fenster;
    const auto schritt = [&](int position, const QString &text) {
        // Opened only with the first reported step: when the marker is already set,
        // DemodatenVerschieben returns before that and no window flashes up. The maximum of 91 is
        // the last position in the list.
        if (!fenster.an) {
            FortschrittsAnzeigeStarten(QStringLiteral("Demodaten werden aktualisiert..."), QStringLiteral("Angebote werden aktualisiert..."),
                                       false, 91, true);
            fenster.an = true;
        }
        FortschrittsAnzeigeAktualisieren(text, true, position);
    };
    try {
        return DemodatenVerschieben(*a->dbIB_Connection, jetzt, schritt);
    } catch (const std::exception &) {
        return 253;
    }
}
