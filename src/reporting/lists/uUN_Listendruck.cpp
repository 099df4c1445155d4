/*
 * Fills the in-memory tables that list templates print from, and picks the template and letterhead
 * for one run. The run object owns a list object and a letterhead object and passes both the data
 * kind and evaluation kind it was created with. Each of the two fill methods resets the table,
 * defines the source's columns and the computed fields, opens the table, then copies the rows and
 * writes the same computed values into each. Evaluations are sorted by an index and completed with
 * empty days or months; other lists get account, inventory, dunning or running balance values.
 * Definitions must be finished before the table is opened.
 */
#include "uUN_Listendruck.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemTable.h"
#include "reporting/documents/DruckTabelle.h"
#include "reporting/documents/ZahlungsAbfragen.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace ferolt::reporting {

using db::FieldType;
using detail::DruckTabelle;

namespace {

// Holds the one callback of the process that supplies the filter text. As a function-local static
// it is constructed on first use, so it can be set or asked at any time; until it is set it is
// empty and callers must test it before calling.
std::function<QString()> &filterTextQuelle()
{
    static std::function<QString()> quelle;
    return quelle;
}

// The origin of a computed field: the sub-set's name and the part after the field's first "_".
QString herkunft(const QString &untermenge, const QString &feld)
{
    // With the sub-set "X", FILTER_TEXT gives "X.TEXT" and REVENUE_UNASSIGNED_VALUE gives
    // "X.UNASSIGNED_VALUE". Without an underscore indexOf returns -1, so mid(0) keeps the whole
    // name. Different fields can share an origin: REVENUE_VALUE and EXPENDITURE_VALUE both give
    // "X.VALUE".
    return untermenge + QLatin1Char('.') + feld.mid(feld.indexOf(QLatin1Char('_')) + 1);
}

// Does two jobs in one call so that definition and value cannot drift apart: the column is defined
// in the table if asked, and name, value and origin go into the list in either case. That list is
// later written into the rows, so a field left undefined here must already exist in the table.
void feldHinzufuegen(memtable::MemTable *t, TDataSetFelder &felder, bool definieren, const QString &untermenge,
                     const QString &name, FieldType typ, int groesse, const QVariant &wert)
{
    const QString origin = herkunft(untermenge, name);
    if (definieren) {
        t->addFieldDef(name, typ, groesse);
        t->setFieldOrigin(name, origin);
    }
    felder.append({name, wert, origin});
}

bool hatSpalte(const memtable::MemTable &t, const QString &name)
{
    // The wrapper takes a mutable table, hence the cast; the table is only asked for a column
    // here.
    return DruckTabelle(const_cast<memtable::MemTable &>(t)).hatFeld(name);
}

// These three kinds must stay the same ones for which KennzahlFeldnameErmitteln gives a name,
// because the completions write to that column without testing for an empty name.
bool istAuswertungMitKennzahl(TAuswertungsDatenArt art)
{
    return art == adaUmsatz || art == adaAuftragseingang || art == adaRohgewinn;
}

// The values a column holds over every row of the table.
QSet<int> vorhandeneWerte(memtable::MemTable *t, const QString &spalte)
{
    // Moves the table's own cursor and leaves it at the end. Null values are skipped, so a row
    // without a day or month number does not count as present.
    QSet<int> werte;
    for (t->first(); !t->eof(); t->next())
        if (!t->field(spalte).isNull())
            werte.insert(t->field(spalte).asInteger());
    return werte;
}

struct Monatsname
{
    QString lang, kurz;
};

// Month number to long and short name. The columns are read by position, so the order in the
// select must match. A month missing from the table later yields empty names through QHash::value.
QHash<int, Monatsname> monatsnamen(db::FbTransaction *t)
{
    QHash<int, Monatsname> namen;
    TempCursor c = detail::hauptdatenModul().HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select ID, DESCRIPTION_LONG01, DESCRIPTION_SHORT01 ") << QStringLiteral("from SYS_MONTHS");
    c->open();
    for (; !c->eof(); c->next())
        namen.insert(c->fieldByIndex(0).asInteger(), {c->fieldByIndex(1).asString(), c->fieldByIndex(2).asString()});
    return namen;
}

// Reads one column of the row with this ID. The value stays invalid unless a row is handed to the
// callback, and then converts to an empty text, 0 or an invalid date at the callers.
QVariant feldwertLesen(db::FbTransaction *t, const QString &spalte, const QString &tabelle, std::int32_t id)
{
    QVariant wert;
    detail::Lesen::zeile(t, spalte, tabelle, id, [&](db::DataSet &c) { wert = c.fieldByIndex(0).value(); });
    return wert;
}

// Looks at the row the source stands on and does not move it. No source, a closed one, one at its
// end or an unknown column all give an invalid value, which the callers turn into the ID 0.
QVariant spaltenWert(db::DataSet *quelle, const QString &spalte)
{
    if (!quelle || !quelle->isOpen() || quelle->eof())
        return {};
    const db::Field *f = quelle->findField(spalte);
    return f ? f->value() : QVariant();
}

QString datumText(const QDateTime &d)
{
    // Midnight counts as a plain day: 01.03.2024 00:00 prints as "01.03.2024", while 08:30 on that
    // day prints as "01.03.2024 08:30:00".
    return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd.MM.yyyy")) : d.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// An amount in the firm's totals format, with its currency, as the payments page shows its sums.
QString gesamtBetrag(double wert)
{
    // Global, configuration and basic settings may each be absent; then, as with an empty setting,
    // the fixed format below applies.
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    const TGrundEinstellungen *g = k ? k->GrundEinstellungen() : nullptr;
    const QString format = g && !g->AnzeigeFormatGesamtBetraege.isEmpty() ? g->AnzeigeFormatGesamtBetraege
                                                                          : QStringLiteral("#,0.00 €");
    return format::formatFloat(format, wert);
}

// Keeps a query's position and its controls off while the rows are copied; both come back on
// every way out.
class QueryPositionHalten
{
public:
    // The marker is -1 for an empty query, which has no row to return to; the destructor then only
    // switches the controls back on.
    explicit QueryPositionHalten(db::DataSet &q) : m_q(q), m_marke(q.isEmpty() ? -1 : q.bookmark()) { m_q.disableControls(); }
    ~QueryPositionHalten()
    {
        // The position is restored before the controls come back on, so they do not follow the
        // jump from the end of the copy.
        if (m_marke >= 0)
            m_q.gotoBookmark(m_marke);
        m_q.enableControls();
    }
    // A copy would restore the position and enable the controls a second time.
    QueryPositionHalten(const QueryPositionHalten &) = delete;
    QueryPositionHalten &operator=(const QueryPositionHalten &) = delete;

private:
    db::DataSet &m_q;
    db::Bookmark m_marke;
};

} // namespace

// Replaces the previous source. An empty function is allowed and leaves the filter text of the
// evaluations empty.
void setAuswertungsFilterTextQuelle(std::function<QString()> Quelle)
{
    filterTextQuelle() = std::move(Quelle);
}

// The list templates are read at once, so the transaction must be usable here. It is also kept for
// the later lookups of month names, balances and dunning levels and must stay valid as long as
// they can be made.
TListendruck::TListendruck(db::FbTransaction *Transaktion, const report::DataDictionary *DataDictionary)
    : ldListenDruckvorlagen(std::make_unique<TReportvorlagen>()), ldTransaktion(Transaktion), ldDataDictionary(DataDictionary)
{
    ldListenDruckvorlagen->VorlagenEinlesen(Transaktion, vkListenDruckvorlagen);
}

TListendruck::~TListendruck() = default;

// The reference date for the forecast years and the default payment period. Without a valid set
// date it is today, evaluated at each call.
QDate TListendruck::stichtag() const
{
    return ldStichtag.isValid() ? ldStichtag : QDate::currentDate();
}

// Column that carries the measure of the current data kind. Other kinds give an empty name, which
// the copy code tests before comparing field names.
QString TListendruck::KennzahlFeldnameErmitteln() const
{
    switch (ldAktuelleAuswertungsDatenArt) {
    case adaUmsatz:
        return QStringLiteral("REVENUE");
    case adaAuftragseingang:
        return QStringLiteral("ORDER_INFLOW");
    case adaRohgewinn:
        return QStringLiteral("GROSSPROFIT");
    default:
        return {};
    }
}

// Computes the values that are the same in every row of a list and adds them to the field list.
// The sub-set name only shapes the origins. With the definition flag set the table must not be
// open yet.
std::int8_t TListendruck::SystemfelderFuerAuswertungenHolen(memtable::MemTable *Tabelle, TDataSetFelder &Felder,
                                                           bool FeldDefinitionHinzufuegen, const QString &Untermenge)
{
    QString filterText;
    const int art = ldAktuelleAuswertungsDatenArt;
    // A range over the enumerators, so their order matters: a kind inserted between these two
    // takes part in it automatically.
    if (art >= adaUmsatz && art <= adaOffenePostenListe) {
        if (filterTextQuelle())
            filterText = filterTextQuelle()();
    } else if (art == adaZahlungen) {
        const TTabellenfilter *f = glTabellenfilter();
        if (f && f->tfAktuelleUebersichtsFilterKriterienZeitraum)
            filterText = f->tfAktuelleUebersichtsFilterKriterienZeitraum->FilterTextErmitteln();
    }
    TGlobal *g = Global();
    // Stays empty as long as no database is active; the field is still defined, so a template can
    // address it either way.
    const QString mandant = g && g->glDatenbanken && g->glDatenbanken->dbAktiveDatenbank
                                ? g->glDatenbanken->dbAktiveDatenbank->dbDatenbankName
                                : QString();
    const QString version = QCoreApplication::applicationVersion();
    const QString bereich = QStringLiteral("Ferolt Warenwirtschaft") + (version.isEmpty() ? QString() : QLatin1Char(' ') + version);
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const QString waehrung = l ? l->ksdWaehrungen.StandardWaehrung().wrCode : QString();

    feldHinzufuegen(Tabelle, Felder, FeldDefinitionHinzufuegen, Untermenge, QStringLiteral("FILTER_TEXT"), FieldType::Memo, 0,
                    filterText);
    feldHinzufuegen(Tabelle, Felder, FeldDefinitionHinzufuegen, Untermenge, QStringLiteral("MANDATOR_NAME"), FieldType::String,
                    255, mandant);
    feldHinzufuegen(Tabelle, Felder, FeldDefinitionHinzufuegen, Untermenge, QStringLiteral("SECTION_NAME"), FieldType::String,
                    255, bereich);
    feldHinzufuegen(Tabelle, Felder, FeldDefinitionHinzufuegen, Untermenge, QStringLiteral("CURRENCY_LABEL"), FieldType::String,
                    3, waehrung);
    return 0;
}

// Fills the table for an evaluation. Returns the code of a failed reset, or 253 when a column
// needed for the completion is missing; 0 means the table is open and stands on its first row.
// Without a cursor only the system fields are defined from here.
std::uint8_t TListendruck::MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(
    db::DataSet *Cursor, memtable::MemTable *Tabelle, const QString &TabellenName, bool DatensaetzeAnhaengen,
    const TDataSetRecords &AnzuhaengendeDatensaetze)
{
    DruckTabelle t(*Tabelle);
    if (const std::uint8_t r = t.zuruecksetzen())
        return r;
    if (Cursor)
        t.spaltenDefinieren(*Cursor, TabellenName);
    TDataSetFelder system;
    SystemfelderFuerAuswertungenHolen(Tabelle, system, true, TabellenName);

    const int art = ldAktuelleAuswertungsDatenArt;
    const bool rechnung = art == adaUmsatz || art == adaRohgewinn;
    // Defines the index and makes it the active one. The completion appends missing days and
    // months at the end, and it is this order that puts them in their place among the copied rows.
    const auto index = [&](const char *name, const QString &felder) {
        Tabelle->addIndexDef(QLatin1String(name), felder);
        Tabelle->setIndexName(QLatin1String(name));
    };
    const bool jahr = t.hatFeld(QStringLiteral("ORDER_YEAR_NUMBER"));
    const bool monat = t.hatFeld(QStringLiteral("ORDER_MONTH_NUMBER"));
    switch (ldAktuelleAuswertungsArt) {
    case aaTagesuebersicht:
        if (rechnung && t.hatFeld(QStringLiteral("INVOICE_DAY_NUMBER")))
            index("INDEX_DAY_NUMBER", QStringLiteral("INVOICE_DAY_NUMBER"));
        else if (art == adaAuftragseingang && t.hatFeld(QStringLiteral("ORDER_DAY_NUMBER")))
            index("INDEX_DAY_NUMBER", QStringLiteral("ORDER_DAY_NUMBER"));
        break;
    case aaMonatsuebersicht:
        if (rechnung && t.hatFeld(QStringLiteral("INVOICE_MONTH_NUMBER")))
            index("INDEX_MONTH_NUMBER", QStringLiteral("INVOICE_MONTH_NUMBER"));
        else if (art == adaAuftragseingang && monat)
            index("INDEX_MONTH_NUMBER", QStringLiteral("ORDER_MONTH_NUMBER"));
        break;
    // Year before month keeps a forecast across the turn of the year in sequence: 2024/12 comes
    // before 2025/1, where the month alone would put January first. The order inflow gets no index
    // and no completion here.
    case aaVorschau:
        if (rechnung && jahr && monat)
            index("INDEX_YEAR_MONTH_NUMBER", QStringLiteral("ORDER_YEAR_NUMBER;ORDER_MONTH_NUMBER"));
        else if (rechnung && jahr)
            index("INDEX_YEAR_NUMBER", QStringLiteral("ORDER_YEAR_NUMBER"));
        else if (rechnung && monat)
            index("INDEX_MONTH_NUMBER", QStringLiteral("ORDER_MONTH_NUMBER"));
        break;
    default:
        break;
    }

    // Columns, system fields and index are complete from here on; the rows follow.
    t.oeffnen();
    const QString kennzahl = KennzahlFeldnameErmitteln();
    if (Cursor && Cursor->isOpen()) {
        // A measure of 0 shows as empty, so a chart leaves the point out.
        const auto ersatz = [&kennzahl](const db::Field &f) {
            // Only a real 0 is replaced. Null passes through unchanged, and so do other columns
            // that hold 0. The name is compared without regard to case.
            if (!kennzahl.isEmpty() && f.name().compare(kennzahl, Qt::CaseInsensitive) == 0 && !f.isNull() && f.asDouble() == 0)
                return QVariant();
            return f.value();
        };
        // Reads on from where the cursor stands, without going back to the start, so the caller
        // must hand it over on its first row. It is at its end afterwards.
        for (; !Cursor->eof(); Cursor->next()) {
            t.zeileAnhaengen();
            t.spaltenKopieren(*Cursor, ersatz);
            // Set after the copy, so the computed value stands where the source has a column of
            // the same name.
            t.setzen(system);
            t.posten();
        }
    }
    if (DatensaetzeAnhaengen) {
        for (const TDataSetFelder &satz : AnzuhaengendeDatensaetze) {
            // A record naming even one unknown column is left out as a whole instead of being
            // appended in part. A record without fields passes the test and gives a row with the
            // system values alone.
            if (!std::all_of(satz.begin(), satz.end(), [&t](const TDataSetFeld &f) { return t.hatFeld(f.FeldName); }))
                continue;
            t.zeileAnhaengen();
            for (const TDataSetFeld &f : satz) {
                const bool istKennzahl = !kennzahl.isEmpty() && f.FeldName.compare(kennzahl, Qt::CaseInsensitive) == 0;
                t.setzen(f.FeldName, istKennzahl && !(f.Value.isValid() && !f.Value.isNull() && f.Value.toDouble() > 0)
                                         ? QVariant()
                                         : f.Value);
            }
            t.setzen(system);
            t.posten();
        }
    }
    // Checked after the copy and before the completion. The table is closed on failure, so no
    // partly prepared list stays open.
    if (const std::uint8_t r = ErgaenzungPruefen(Tabelle)) {
        Tabelle->close();
        return r;
    }
    switch (ldAktuelleAuswertungsArt) {
    case aaTagesuebersicht:
        TageErgaenzen(Tabelle, system);
        break;
    case aaMonatsuebersicht:
        MonateErgaenzen(Tabelle, system);
        break;
    case aaVorschau:
        VorschauMonateErgaenzen(Tabelle, system);
        break;
    default:
        break;
    }
    // The completions leave the table at its end or on an appended row.
    Tabelle->first();
    return 0;
}

// The completions read and write fixed columns; a source without them is reported instead of
// raising a field error in the middle of the print.
std::uint8_t TListendruck::ErgaenzungPruefen(memtable::MemTable *Tabelle) const
{
    const int art = ldAktuelleAuswertungsDatenArt;
    // Kinds without a measure are not completed, so they need no columns.
    if (!istAuswertungMitKennzahl(ldAktuelleAuswertungsDatenArt))
        return 0;
    // Must follow the same choice of prefix as the completions and the index: order inflow counts
    // by order date columns, the other two by invoice columns.
    const QString p = art == adaAuftragseingang ? QStringLiteral("ORDER_") : QStringLiteral("INVOICE_");
    QStringList noetig;
    switch (ldAktuelleAuswertungsArt) {
    case aaTagesuebersicht:
        noetig = {p + QStringLiteral("DAY_NUMBER")};
        break;
    case aaMonatsuebersicht:
        noetig = {p + QStringLiteral("MONTH_NUMBER"), p + QStringLiteral("MONTH_LONG"), p + QStringLiteral("MONTH_SHORT")};
        break;
    case aaVorschau:
        // VorschauMonateErgaenzen does nothing for the order inflow, so nothing is required of its
        // source.
        if (art == adaAuftragseingang)
            return 0;
        noetig = {QStringLiteral("ORDER_MONTH_NUMBER"), QStringLiteral("ORDER_YEAR_NUMBER"), QStringLiteral("ORDER_MONTH_LONG"),
                  QStringLiteral("ORDER_MONTH_SHORT"), QStringLiteral("RECORD_NUMBER")};
        break;
    default:
        return 0;
    }
    // The completion writes the measure as null into each added row, so it is needed in all cases
    // that get here.
    noetig << KennzahlFeldnameErmitteln();
    for (const QString &spalte : noetig)
        if (!hatSpalte(*Tabelle, spalte)) {
            qWarning("Listendruck: Der Auswertung fehlt die Spalte %s.", qPrintable(spalte));
            return 253;
        }
    return 0;
}

// Adds a row for each day number from 1 to 31 that no row has, whatever the length of the month.
// With data for days 3 and 17, 29 rows are added.
void TListendruck::TageErgaenzen(memtable::MemTable *Tabelle, const TDataSetFelder &Systemfelder)
{
    const int art = ldAktuelleAuswertungsDatenArt;
    if (!istAuswertungMitKennzahl(ldAktuelleAuswertungsDatenArt))
        return;
    const QString spalte = art == adaAuftragseingang ? QStringLiteral("ORDER_DAY_NUMBER") : QStringLiteral("INVOICE_DAY_NUMBER");
    const QSet<int> vorhanden = vorhandeneWerte(Tabelle, spalte);
    DruckTabelle t(*Tabelle);
    for (int tag = 1; tag <= 31; ++tag) {
        if (vorhanden.contains(tag))
            continue;
        t.zeileAnhaengen();
        t.setzen(spalte, tag);
        // Null and not 0, matching the copied rows, where a measure of 0 is emptied too.
        t.setzen(KennzahlFeldnameErmitteln(), QVariant());
        t.setzen(Systemfelder);
        t.posten();
    }
}

// Brings the year up to twelve months. Added rows need the names looked up, as a template labels
// them from the same columns as the copied ones.
void TListendruck::MonateErgaenzen(memtable::MemTable *Tabelle, const TDataSetFelder &Systemfelder)
{
    if (!istAuswertungMitKennzahl(ldAktuelleAuswertungsDatenArt))
        return;
    const QString p = ldAktuelleAuswertungsDatenArt == adaAuftragseingang ? QStringLiteral("ORDER_") : QStringLiteral("INVOICE_");
    const QHash<int, Monatsname> namen = monatsnamen(ldTransaktion);
    // Collected before the first append, so the loop tests against the source's months alone.
    const QSet<int> vorhanden = vorhandeneWerte(Tabelle, p + QStringLiteral("MONTH_NUMBER"));
    DruckTabelle t(*Tabelle);
    for (int m = 1; m <= 12; ++m) {
        if (vorhanden.contains(m))
            continue;
        t.zeileAnhaengen();
        t.setzen(p + QStringLiteral("MONTH_NUMBER"), m);
        t.setzen(p + QStringLiteral("MONTH_LONG"), namen.value(m).lang);
        t.setzen(p + QStringLiteral("MONTH_SHORT"), namen.value(m).kurz);
        t.setzen(KennzahlFeldnameErmitteln(), QVariant());
        t.setzen(Systemfelder);
        t.posten();
    }
}

// Completes the forecast to twelve months starting with the current one, then numbers the rows. A
// month counts as present whichever year its row carries.
void TListendruck::VorschauMonateErgaenzen(memtable::MemTable *Tabelle, const TDataSetFelder &Systemfelder)
{
    if (ldAktuelleAuswertungsDatenArt != adaUmsatz && ldAktuelleAuswertungsDatenArt != adaRohgewinn)
        return;
    const QHash<int, Monatsname> namen = monatsnamen(ldTransaktion);
    const QSet<int> vorhanden = vorhandeneWerte(Tabelle, QStringLiteral("ORDER_MONTH_NUMBER"));
    const QDate heute = stichtag();
    DruckTabelle t(*Tabelle);
    for (int m = 1; m <= 12; ++m) {
        if (vorhanden.contains(m))
            continue;
        t.zeileAnhaengen();
        t.setzen(QStringLiteral("ORDER_MONTH_NUMBER"), m);
        // Months already past belong to next year. With a reference date in October 2024, March
        // becomes 3/2025, while October and November stay in 2024.
        t.setzen(QStringLiteral("ORDER_YEAR_NUMBER"), m < heute.month() ? heute.year() + 1 : heute.year());
        t.setzen(QStringLiteral("ORDER_MONTH_LONG"), namen.value(m).lang);
        t.setzen(QStringLiteral("ORDER_MONTH_SHORT"), namen.value(m).kurz);
        t.setzen(KennzahlFeldnameErmitteln(), QVariant());
        t.setzen(Systemfelder);
        t.posten();
    }
    // Numbers from 0 in the order of the active index, so it has to run after the last append. The
    // numbered column is not part of the index, so posting does not move the row during the loop.
    int nummer = 0;
    for (Tabelle->first(); !Tabelle->eof(); Tabelle->next()) {
        Tabelle->edit();
        Tabelle->field(QStringLiteral("RECORD_NUMBER")).setInteger(nummer++);
        Tabelle->post();
    }
}

// Fills the table for a plain list. The cursor has precedence and the query serves only when no
// cursor is given. Returns the code of a failed reset, otherwise 0 with the table on its first
// row, even if no row was copied.
std::uint8_t TListendruck::MemtableFelderFuerListendruckdatenErzeugenUndDatenUebernehmen(
    db::DataSet *Cursor, db::DataSet *Query, memtable::MemTable *Tabelle, const QString &TabellenName, bool,
    const TDataSetRecords &)
{
    DruckTabelle t(*Tabelle);
    if (const std::uint8_t r = t.zuruecksetzen())
        return r;
    db::DataSet *quelle = Cursor ? Cursor : Query;
    if (quelle)
        t.spaltenDefinieren(*quelle, TabellenName);
    const int art = ldAktuelleAuswertungsDatenArt;
    TDataSetFelder felder;
    SystemfelderFuerAuswertungenHolen(Tabelle, felder, true, TabellenName);
    // Account and inventory are taken from the row the source stands on, before the copy moves it.
    // The whole list therefore gets the values of that one account or inventory, and an empty
    // source asks for the ID 0.
    if (art == adaZahlungen)
        FinanzdatenZuBankverbindungHolen(Tabelle, felder, spaltenWert(quelle, QStringLiteral("BANKING_ACCOUNTID")).toInt(),
                                         TabellenName, true);
    else if (art == adaInventuren)
        InventurdatenHolen(Tabelle, felder, spaltenWert(quelle, QStringLiteral("INVENTORYID")).toInt(), TabellenName, true);
    // The dunning level is looked up by the invoice's ID, so the column is only added if the
    // source carries one.
    const bool mahnungen = art == adaOffenePostenListe && ldAktuelleAuswertungsArt == aaRechnungen && quelle &&
                           quelle->fieldIndex(QStringLiteral("ID")) >= 0;
    if (mahnungen)
        t.feldDefinieren(QStringLiteral("DUNNING_NAME"), FieldType::String, 50, QStringLiteral("MOV_DUNNINGS.DUNNING_NAME"));
    // A statement's balance runs on from the opening balance row by row, whatever the source
    // holds of it.
    const bool laufenderSaldo = art == adaZahlungen && quelle && quelle->fieldIndex(QStringLiteral("CALCAMOUNT_LC")) >= 0;
    // The source may bring its own balance column; defining it again would double it. Its copied
    // values are overwritten in each row.
    if (laufenderSaldo && !t.hatFeld(QStringLiteral("CURRENTBALANCE")))
        t.feldDefinieren(QStringLiteral("CURRENTBALANCE"), FieldType::Double, 0, QStringLiteral("MOV_PAYMENTS.CURRENTBALANCE"));
    t.oeffnen();

    // Starts from the opening balance computed above; for lists without that field it stays 0 and
    // is not used.
    double saldo = 0;
    for (const TDataSetFeld &f : felder)
        if (f.FeldName == QLatin1String("STARTBALANCE_VALUE"))
            saldo = f.Value.toDouble();
    const auto zeile = [&](db::DataSet &q) {
        t.zeileAnhaengen();
        t.spaltenKopieren(q);
        t.setzen(felder);
        if (laufenderSaldo) {
            // Depends on the order of the rows. An opening balance of 100.00 followed by -30.50
            // and 10.25 gives 69.50 and 79.75. Rounding at each row keeps binary remainders from
            // adding up over a long statement.
            saldo = documents::KaufmaennischRunden(-2, saldo + q.field(QStringLiteral("CALCAMOUNT_LC")).asDouble());
            t.setzen(QStringLiteral("CURRENTBALANCE"), saldo);
        }
        // One lookup for each invoice row, so the cost grows with the length of the list.
        if (mahnungen)
            t.setzen(QStringLiteral("DUNNING_NAME"),
                     zahlungsAbfragen().HoleMahnstufeZuRechnung(ldTransaktion, q.field(QStringLiteral("ID")).asInteger()));
        t.posten();
    };
    // A cursor that is given but closed yields an empty list; the query does not step in for it.
    // Like the evaluation cursor it is read from its current position.
    if (Cursor && Cursor->isOpen()) {
        for (; !Cursor->eof(); Cursor->next())
            zeile(*Cursor);
    } else if (!Cursor && Query && Query->isOpen()) {
        // The query may be the one a page is showing: it is read from its first row, and the guard
        // brings it back to the row it stood on.
        QueryPositionHalten halten(*Query);
        for (Query->first(); !Query->eof(); Query->next())
            zeile(*Query);
    }
    Tabelle->first();
    return 0;
}

// Computes the header and footer figures of an account statement and adds them as fields that
// repeat in each row. The opening balance field must be among them, as the running balance starts
// from it.
void TListendruck::FinanzdatenZuBankverbindungHolen(memtable::MemTable *Tabelle, TDataSetFelder &Felder,
                                                    std::int32_t KontoID, const QString &Untermenge, bool Definieren)
{
    QDateTime start, ende;
    const TTabellenfilter *filter = glTabellenfilter();
    const TUebersichtsFilterKriterienZeitraum *z = filter ? filter->tfAktuelleUebersichtsFilterKriterienZeitraum : nullptr;
    // The page's period counts only if the filter belongs to the incoming payments view. Otherwise
    // it is the calendar year of the reference date: 10.05.2024 gives 01.01.2024 00:00 up to the
    // last millisecond of 31.12.2024.
    if (z && z->ufkzUebersichtsArt == uaZahlungseingaenge) {
        start = z->ErmittelStartdatum();
        ende = z->ErmittelEnddatum();
    } else {
        const int jahr = stichtag().year();
        start = QDateTime(QDate(jahr, 1, 1), QTime(0, 0));
        ende = QDateTime(QDate(jahr, 12, 31), QTime(23, 59, 59, 999));
    }
    ZahlungsAbfragen &z15 = zahlungsAbfragen();
    // The balance is taken up to the same start from which the sums below count, so the closing
    // balance can be built from the two.
    const double saldo = z15.HoleKontoSaldoVorDatum(ldTransaktion, KontoID, start);
    double ein = 0, aus = 0, einOffen = 0, ausOffen = 0;
    z15.HoleZahlungsbestandSummen(ldTransaktion, KontoID, start, ende, ein, aus, einOffen, ausOffen);

    const auto feld = [&](const char *name, FieldType typ, int groesse, const QVariant &wert) {
        feldHinzufuegen(Tabelle, Felder, Definieren, Untermenge, QLatin1String(name), typ, groesse, wert);
    };
    // With its currency, as the page shows it beside the sum ("0,00 €"): bare, it read as a number of no kind.
    const QString nichtZugeordnet = QStringLiteral("(%1 nicht zugeordnet)");
    // With a start on 01.01.1900 the label names no date, and the closing label does the same for
    // an end on 31.12.2500. These values must match the bounds the period filter delivers.
    feld("STARTBALANCE_LABEL", FieldType::String, 100,
         start.date() == QDate(1900, 1, 1) ? QStringLiteral("Anfangssaldo:")
                                           : QStringLiteral("Anfangssaldo am %1:").arg(datumText(start)));
    feld("STARTBALANCE_VALUE", FieldType::Double, 0, saldo);
    feld("REVENUE_LABEL", FieldType::String, 100, QStringLiteral("Summe Einnahmen"));
    feld("REVENUE_VALUE", FieldType::Double, 0, ein);
    // A text field, not a number: the amount is already formatted and set into the sentence, so a
    // template cannot sum it.
    feld("REVENUE_UNASSIGNED_VALUE", FieldType::String, 100, nichtZugeordnet.arg(gesamtBetrag(documents::KaufmaennischRunden(-2, einOffen))));
    feld("EXPENDITURE_LABEL", FieldType::String, 100, QStringLiteral("Summe Ausgaben"));
    feld("EXPENDITURE_VALUE", FieldType::Double, 0, aus);
    feld("EXPENDITURE_UNASSIGNED_VALUE", FieldType::String, 100, nichtZugeordnet.arg(gesamtBetrag(documents::KaufmaennischRunden(-2, ausOffen))));
    feld("ENDBALANCE_LABEL", FieldType::String, 100,
         ende.date() == QDate(2500, 12, 31)
             ? QStringLiteral("Endsaldo:")
             : QStringLiteral("Endsaldo am %1:").arg(ende.date().toString(QStringLiteral("dd.MM.yyyy"))));
    // Expenditure comes as a positive sum and is subtracted: 100.00 + 50.25 - 20.10 gives 130.15.
    feld("ENDBALANCE_VALUE", FieldType::Double, 0, documents::KaufmaennischRunden(-2, saldo + ein - aus));
    feld("BANKINGACCOUNT_LABEL", FieldType::String, 255,
         feldwertLesen(ldTransaktion, QStringLiteral("LABEL"), QStringLiteral("BAS_BANKINGACCOUNTS"), KontoID).toString());
}

// Label and key date are read by separate lookups and repeat in each row. An inventory that is not
// found gives an empty label and an invalid date, and the list still prints.
void TListendruck::InventurdatenHolen(memtable::MemTable *Tabelle, TDataSetFelder &Felder, std::int32_t InventurID,
                                      const QString &Untermenge, bool Definieren)
{
    feldHinzufuegen(Tabelle, Felder, Definieren, Untermenge, QStringLiteral("INVENTORY_LABEL"), FieldType::String, 255,
                    feldwertLesen(ldTransaktion, QStringLiteral("INVENTORYLABEL"), QStringLiteral("MOV_INVENTORIES"), InventurID)
                        .toString());
    // The day the stock is counted for, as a valuation list must name it.
    feldHinzufuegen(Tabelle, Felder, Definieren, Untermenge, QStringLiteral("INVENTORY_KEY_DATE"), FieldType::Date, 0,
                    feldwertLesen(ldTransaktion, QStringLiteral("PERIOD_END_DATE"), QStringLiteral("MOV_INVENTORIES"), InventurID)
                        .toDateTime()
                        .date());
    feldHinzufuegen(Tabelle, Felder, Definieren, Untermenge, QStringLiteral("PURCHASE_AVAILABLE"), FieldType::Boolean, 0, true);
}

// An ID of 0 or below means no explicit choice; the template used last is then asked for. The
// selection itself is kept in the template collection, and the return value is always 0.
std::uint8_t TListendruck::ZuVerwendendeListendruckvorlageErmitteln(std::int32_t ID)
{
    ldListenDruckvorlagen->ZuVerwendendeListenVorlageErmitteln(ID > 0 ? ID : ldIDDerZuletztVerwendetenListenDruckvorlage,
                                                              ldAktuelleAuswertungsDatenArt, ldAktuelleAuswertungsArt);
    return 0;
}

// ---- the run

TListendruckVorgang::TListendruckVorgang(db::FbTransaction *Transaktion, TAuswertungsDatenArt AuswertungsDatenArt,
                                         TAuswertungsArt AuswertungsArt, const report::DataDictionary *DataDictionary)
    : ldvAktuelleAuswertungsDatenArt(AuswertungsDatenArt), ldvAktuelleAuswertungsArt(AuswertungsArt),
      ldvBriefpapier(std::make_unique<TBriefpapier>(Transaktion, DataDictionary)),
      ldvListendruck(std::make_unique<TListendruck>(Transaktion, DataDictionary))
{
    // Both kinds are held twice: the run uses its own for choosing the letterhead, the list uses
    // these for fields, completion and template. Changing them later on one side only would make
    // the two choices diverge.
    ldvListendruck->ldAktuelleAuswertungsDatenArt = AuswertungsDatenArt;
    ldvListendruck->ldAktuelleAuswertungsArt = AuswertungsArt;
}

TListendruckVorgang::~TListendruckVorgang() = default;

// A preview still present is replaced and destroyed, so pointers to the old one must not be kept
// across this call.
void TListendruckVorgang::VorschauVorbereiten(TDruckvorschauArt VorschauArt)
{
    ldvVorschau = std::make_unique<TVorschauvorgang>(VorschauArt);
}

void TListendruckVorgang::VorschauFreigeben()
{
    ldvVorschau.reset();
}

// Only 0 falls back to the letterhead used last; a negative ID is passed on as given, unlike with
// the list template. The ID used last is kept in the list object, not in the letterhead.
std::uint8_t TListendruckVorgang::ZuVerwendendeBriefpapierDruckvorlageErmitteln(std::int32_t ID)
{
    ldvBriefpapier->bfpBriefpapierVorlagen->ZuVerwendendeBriefpapierVorlageFuerListendruckErmitteln(
        ID != 0 ? ID : ldvListendruck->ldIDDerZuletztVerwendetenBriefpapierDruckvorlage, ldvAktuelleAuswertungsDatenArt,
        ldvAktuelleAuswertungsArt);
    return 0;
}

QString TListendruckVorgang::BildeHinweistextBeiFehlendenListenDruckvorlagen()
{
    return QStringLiteral("Für diese Auswertung konnten keine Druckvorlagen gefunden werden!");
}

QString TListendruckVorgang::BildeHinweistextBeiFehlendenListenKopfdaten()
{
    return QStringLiteral("Für diese Auswertung und die angegebenen Filterkriterien konnten keine Daten gefunden werden!");
}

QString TListendruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage()
{
    return QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!\r\n\r\nDie ausgewählte Vorlage ist ungültig.");
}

} // namespace ferolt::reporting
