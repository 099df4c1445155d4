// The data sheets of contacts and products: their main tables and sub-lists with label fields.

#include "uUN_Listendruck.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "platform/memtable/MemTable.h"
#include "reporting/documents/DruckTabelle.h"
#include "reporting/documents/ZahlungsAbfragen.h"
#include "reporting/uUN_ReportingRoutinen.h"

#include <functional>
#include <vector>

namespace ferolt::reporting {

using db::FieldType;
using detail::DruckTabelle;

namespace {

// Can be null, so the label functions below test the pointer before they reach into a list and
// then give the keineAngabe() text or an empty string.
const lookups::LookupLists *listen() { return lookups::LookupLists::current(); }
// Null as long as there is no global object or it holds no configuration. Callers keep the raw
// pointer just for the length of one fill and own nothing.
const TKonfiguration *konfiguration() { return Global() ? Global()->glKonfiguration.get() : nullptr; }
QString keineAngabe() { return detail::keineAngabe(); }

// A field computed per source row; defined when the source has rows and the column it reads
// (if any), or always when asked.
struct Zusatzfeld
{
    QString name;
    FieldType typ;
    int groesse;
    // Handed to feldDefinieren with the name. It names the table and column the text stems from,
    // such as SUP_PRICELISTS.LABEL, and may differ from the column that wert reads.
    QString origin;
    // The column that must exist in the result before the field is used. It shields wert, which
    // mostly reads this column without a test of its own. Empty means no such test in kopieren;
    // stammdatenHolen makes no exception for an empty name.
    QString quellSpalte;
    // Called with the query standing on the row to compute. It may read any column of that row but
    // must not move the query, since kopieren and stammdatenHolen are walking it at that moment.
    std::function<QVariant(db::DataSet &)> wert;
    // Lifts the need for rows in kopieren, not the need for quellSpalte. Set it for fields that a
    // template should find even in an empty sub-list.
    bool auchOhneZeilen = false;
};

// "where (SPALTE in (:ID0, :ID1, ...))" with the IDs bound; the extra condition is and-ed in.
void idBedingung(db::DataSet &q, const QString &spalte, const TReferenzIDs &ids, const QString &zusatz = {})
{
    // The list must not be empty, as "in ()" is no valid SQL; the callers return 255 before they
    // get here. Two IDs, CONTACTID and the extra condition (DELETED <> -1) give "where (DELETED <>
    // -1) and (CONTACTID in (:ID0, :ID1))" in effect, with the brackets around the list alone.
    QStringList namen;
    for (int i = 0; i < ids.size(); ++i)
        namen << QStringLiteral(":ID%1").arg(i);
    q.sql() << QStringLiteral("where %1(%2 in (%3))").arg(zusatz.isEmpty() ? QString() : zusatz + QStringLiteral(" and "), spalte,
                                                        namen.join(QStringLiteral(", ")));
}

// Counterpart of idBedingung: the names ID0, ID1 and so on have to match the ones written there,
// so both must be given the same list. It runs once the SQL text is complete, because the
// parameters come from the finished statement.
void idsBinden(db::DataSet &q, const TReferenzIDs &ids)
{
    for (int i = 0; i < ids.size(); ++i)
        q.param(QStringLiteral("ID%1").arg(i)).setInteger(ids.at(i));
}

// Copies every row of the open query into the table with the computed fields of that row
// (computed in a pass of their own, so a row never shows the value of the row before).
std::uint8_t kopieren(db::DataSet &q, memtable::MemTable *tabelle, const QString &tabellenName,
                     const QList<Zusatzfeld> &zusatz)
{
    // Everything that shapes the table happens between the reset and oeffnen(): first the columns
    // of the query, then the computed fields. Rows can be added only after that. On a failed reset
    // the code goes back to the caller, who closes the table.
    DruckTabelle t(*tabelle);
    if (const std::uint8_t r = t.zuruecksetzen())
        return std::int8_t(r);
    t.spaltenDefinieren(q, tabellenName);
    q.first();
    const bool zeilen = !q.eof();
    // Holds pointers into the caller's list, which outlives this call. Fields whose source column
    // is missing are dropped here, so neither pass below calls their wert function.
    QList<const Zusatzfeld *> aktiv;
    for (const Zusatzfeld &z : zusatz)
        if ((zeilen || z.auchOhneZeilen) && (z.quellSpalte.isEmpty() || q.fieldIndex(z.quellSpalte) >= 0)) {
            t.feldDefinieren(z.name, z.typ, z.groesse, z.origin);
            aktiv << &z;
        }
    // One entry per row, each with one value per active field in the order of aktiv. With two rows
    // and three active fields this is two lists of three values.
    std::vector<QVariantList> werte;
    for (; !q.eof(); q.next()) {
        QVariantList zeile;
        for (const Zusatzfeld *z : aktiv)
            zeile << z->wert(q);
        werte.push_back(std::move(zeile));
    }
    t.oeffnen();
    std::size_t n = 0;
    // The second pass walks the same rows in the same order, so n finds the values of the current
    // row: on the second row n is 1 and werte[1] is written. A change that filters or sorts in one
    // pass must do the same in the other.
    for (q.first(); !q.eof(); q.next(), ++n) {
        t.zeileAnhaengen();
        // The source columns go in first and the computed fields after them, so a computed field
        // that shares its name with a source column would win.
        t.spaltenKopieren(q);
        for (int i = 0; i < aktiv.size(); ++i)
            t.setzen(aktiv.at(i)->name, werte[n].at(i));
        t.posten();
    }
    tabelle->first();
    return 0;
}

// Common path of the sub-lists that read from a single table or view: put the statement together,
// bind the IDs, open it and let kopieren fill the table. quelle serves both as the source in the
// SQL and as the table name for the column origins. An ID that occurs twice in the list still
// brings its rows once, because the IDs end up in an IN condition.
std::uint8_t unterliste(db::FbTransaction *trans, memtable::MemTable *tabelle, const TReferenzIDs &ids, const QString &auswahl,
                       const QString &quelle, const QString &spalte, const QString &ordnung, const QList<Zusatzfeld> &zusatz,
                       const QString &zusatzBedingung = {})
{
    // Returns before the table is touched, so 255 leaves its former state as it was.
    if (ids.isEmpty())
        return 255;
    TempQuery q = detail::hauptdatenModul().HoleFreieTEMPQuery(trans);
    // The pieces carry their own blanks: a trailing one after the selection and the source, a
    // leading one before the order clause. The order texts passed in must keep that leading blank.
    q->sql() << auswahl << QStringLiteral("from ") + quelle + QLatin1Char(' ');
    idBedingung(*q, spalte, ids, zusatzBedingung);
    q->sql() << ordnung;
    idsBinden(*q, ids);
    q->open();
    const std::uint8_t r = kopieren(*q, tabelle, quelle, zusatz);
    // A table that could not be reset may be left half set up, so it is closed here and the code
    // from kopieren is handed on.
    if (r != 0)
        tabelle->close();
    return r;
}

// Turns the conversion routines that write into a reference into an expression usable in a label
// function. It fits just those taking a qint32 and a QString; SprachNummerZuText and
// AnschriftTypZuText have other parameters and are called directly.
QString text(void (*f)(qint32, QString &), const QVariant &wert)
{
    QString t;
    f(wert.toInt(), t);
    return t;
}

// Negative codes give an empty text, while 0 is a regular value and goes to the conversion. This
// differs from nameOderKeineAngabe, where 0 already means no entry. The function passed in runs
// before this one returns, so it may capture by reference.
QVariant leerBeiNegativ(const db::Field &f, const std::function<QVariant(int)> &sonst)
{
    return f.asInteger() < 0 ? QVariant(QString()) : sonst(f.asInteger());
}

// An empty number stays empty and never reaches the driver's formatting. Without a configuration
// or a fax driver the number is shown as it was stored.
QString faxFormatiert(const db::Field &fax)
{
    if (fax.isNull() || fax.asString().isEmpty())
        return {};
    const TKonfiguration *k = konfiguration();
    const configuration::TFaxDruckerTreiber *treiber = k ? k->FaxDruckerTreiber() : nullptr;
    return treiber ? treiber->FormatiereFaxNummer(fax.asString()) : fax.asString();
}

// Shared by addresses and contact persons, which both have a FAX column. The stored number stays
// in FAX and the formatted one goes to a column of its own.
Zusatzfeld faxFeld(const QString &tabelle)
{
    return {QStringLiteral("FAX_FORMATTED"), FieldType::String, 100, tabelle + QStringLiteral(".FAX"), QStringLiteral("FAX"),
            [](db::DataSet &q) { return QVariant(faxFormatiert(q.field(QStringLiteral("FAX")))); }};
}

template <class Liste>
QString nameOderKeineAngabe(const Liste *liste, int id)
{
    // IDs of 0 or less count as no entry, and so does a missing list. The template lets it work
    // with each lookup list that offers NameZuID.
    return id < 1 || !liste ? keineAngabe() : liste->NameZuID(id);
}

// Each document kind has its own category list, so the same category ID means different things for
// different kinds. The numbers are the indexes of vorgangsArtPlural. Kind 5, the dunning letters,
// has no case and yields an empty text.
QString kategorieDerArt(int art, int kategorie)
{
    const lookups::LookupLists *l = listen();
    // Without lists a set category cannot be named, so it stays empty; "no entry" is claimed just
    // when the ID itself says so.
    if (!l)
        return kategorie < 1 ? keineAngabe() : QString();
    switch (art) {
    case 0: return nameOderKeineAngabe(&l->ksdAngebotsKategorien, kategorie);
    case 1: return nameOderKeineAngabe(&l->ksdAuftragsKategorien, kategorie);
    case 2: return nameOderKeineAngabe(&l->ksdLieferscheinKategorien, kategorie);
    case 3: return nameOderKeineAngabe(&l->ksdRechnungsKategorien, kategorie);
    case 4: return nameOderKeineAngabe(&l->ksdGutschriftsKategorien, kategorie);
    case 6: return nameOderKeineAngabe(&l->ksdBriefKategorien, kategorie);
    case 7: return nameOderKeineAngabe(&l->ksdBestellKategorien, kategorie);
    case 8: return nameOderKeineAngabe(&l->ksdPreisanfrageKategorien, kategorie);
    default: return {};
    }
}

// Reads kind and state from the current row. Most kinds look the state up in their own list;
// invoices have fixed states whose text is worked out here. Kinds 4, 5 and 7 have no case and give
// an empty text.
QString statusDerArt(db::FbTransaction *trans, db::DataSet &q)
{
    const int art = q.field(QStringLiteral("INSTANCETYPE")).asInteger();
    const int status = q.field(QStringLiteral("INSTANCE_STATE")).asInteger();
    const lookups::LookupLists *l = listen();
    switch (art) {
    case 0: return l ? nameOderKeineAngabe(&l->ksdAngebotsStatuus, status) : keineAngabe();
    case 1: return l ? nameOderKeineAngabe(&l->ksdAuftragsStatuus, status) : keineAngabe();
    case 2: return l ? nameOderKeineAngabe(&l->ksdLieferscheinStatuus, status) : keineAngabe();
    case 6: return l ? nameOderKeineAngabe(&l->ksdBriefStatuus, status) : keineAngabe();
    case 8: return l ? nameOderKeineAngabe(&l->ksdPreisanfrageStatuus, status) : keineAngabe();
    case 3:
        if (status == 1)
            return QStringLiteral("storniert");
        // State 2 alone does not tell how much was credited, so the credit note state is asked for
        // by the invoice's ID. Code 4 gives the partial text, code 2 the complete one, and any
        // other code falls through to the no-entry text. This costs a call for each such invoice
        // in the list.
        if (status == 2) {
            const std::uint8_t g =
                documents::HoleGutschriftsBearbeitungsStatusZuRechnung(trans, q.field(QStringLiteral("ID")).asInteger());
            if (g == 4)
                return QStringLiteral("teilweise gutgeschrieben");
            if (g == 2)
                return QStringLiteral("vollständig gutgeschrieben");
        }
        return keineAngabe();
    default: return {};
    }
}

// The plural names of the document kinds 0 to 8.
QString vorgangsArtPlural(int art)
{
    // The position in the array is the document kind, so the order must not change: kind 3 is
    // "Rechnungen", kind 7 "Bestellungen". The texts contain umlauts and are therefore read as
    // UTF-8.
    static const char *namen[] = {"Angebote", "Aufträge", "Lieferscheine", "Rechnungen", "Gutschriften",
                                  "Mahnungen", "Briefe", "Bestellungen", "Preisanfragen"};
    return art >= 0 && art <= 8 ? QString::fromUtf8(namen[art]) : QString();
}

QString kontoTypText(int typ)
{
    // These are the kinds of account entries, numbered differently from the document kinds: 0 is
    // an invoice here, whereas vorgangsArtPlural has offers at 0. The two functions cannot stand
    // in for each other.
    static const char *namen[] = {"Rechnung", "Gutschrift", "Mahnung", "Zahlung", "Guthabenminderung", "Verrechnetes Guthaben"};
    // A kind outside the list gives "(keine Angabe)" instead of ending the whole collection.
    return typ >= 0 && typ <= 5 ? QString::fromUtf8(namen[typ]) : keineAngabe();
}

// Builds one label column per slot for the unit of a position, all read from the same
// POSITION_ENTITYCODE. The unit's row is found by its ID and the slot then picks the label within
// that row.
QList<Zusatzfeld> einheitenFelder(const QString &tabelle)
{
    QList<Zusatzfeld> felder;
    const lookups::LookupLists *l = listen();
    // The unit rows are fetched once and shared by the functions of all slots. The shared pointer
    // keeps them alive for as long as one of these functions exists, also after this function has
    // returned.
    const std::shared_ptr<detail::SlotZeilen> einheiten =
        std::make_shared<detail::SlotZeilen>(l ? detail::slotZeilen(l->ksdProduktEinheiten) : detail::SlotZeilen());
    for (int s = 1; s <= detail::Slots; ++s) {
        Zusatzfeld z{QStringLiteral("POSITION_ENTITYCODE_") + detail::labelSpalte(s), FieldType::String, 100,
                     QStringLiteral("SUP_ENTITYCODES.") + detail::labelSpalte(s), QStringLiteral("POSITION_ENTITYCODE"),
                     [einheiten, s](db::DataSet &q) -> QVariant {
                         const detail::SlotZeile *e =
                             detail::slotZeileZuID(*einheiten, q.field(QStringLiteral("POSITION_ENTITYCODE")).asInteger(), false);
                         // A unit ID that is not found leaves the label empty. A unit that is
                         // found but has no ID or no label in this slot shows "(k.A.)" instead, so
                         // the two cases can be told apart on the sheet.
                         if (!e)
                             return QString();
                         // Slots count from 1 in the column names and from 0 in the arrays, so
                         // slot 1 reads index 0.
                         const std::size_t i = std::size_t(s - 1);
                         return e->slotIds[i] == 0 || e->labels[i].isEmpty() ? QStringLiteral("(k.A.)") : e->labels[i];
                     },
                     true};
        felder << z;
    }
    Q_UNUSED(tabelle);
    return felder;
}

QList<Zusatzfeld> produktPositionsFelder(const QString &tabelle)
{
    QList<Zusatzfeld> felder{{QStringLiteral("INSTANCE_TYPE_LABEL"), FieldType::String, 30, tabelle + QStringLiteral(".INSTANCE_TYPE"),
                              QStringLiteral("INSTANCE_TYPE"),
                              [](db::DataSet &q) { return QVariant(vorgangsArtPlural(q.field(QStringLiteral("INSTANCE_TYPE")).asInteger())); }}};
    // The kind label is defined only when there are rows, whereas the unit labels are set to
    // appear in an empty table too.
    return felder + einheitenFelder(tabelle);
}

} // namespace

std::uint8_t TListendruck::BezeichnungenDerIndividuellenFelderHinzufuegen(TDatenArt DatenArt, memtable::MemTable *Tabelle,
                                                                        TDataSetFelder &Felder, bool Definieren,
                                                                        const QString &Untermenge)
{
    if (DatenArt != daKunden && DatenArt != daLieferanten && DatenArt != daProdukte)
        return 255;
    // Customers and suppliers share one table, so the origin of the count is the same for both;
    // their captions still differ because the configuration is asked with DatenArt.
    const QString quelle = DatenArt == daProdukte ? QStringLiteral("BAS_PRODUCTS") : QStringLiteral("BAS_CONTACTS");
    const TKonfiguration *k = konfiguration();
    const configuration::TIndividuelleFelder *ind = k ? k->IndividuelleFelder() : nullptr;
    // Adds to the field definitions on request and to the value list in any case. With Definieren
    // set, the table must not be open yet, which is why stammdatenHolen calls this before
    // oeffnen().
    const auto feld = [&](const QString &name, FieldType typ, int groesse, const QString &origin, const QVariant &wert) {
        if (Definieren) {
            Tabelle->addFieldDef(name, typ, groesse);
            Tabelle->setFieldOrigin(name, origin);
        }
        Felder.append({name, wert, origin});
    };
    feld(QStringLiteral("INDIVIDUALFIELDS_COUNT"), FieldType::Integer, 0, quelle + QStringLiteral(".INDIVIDUALFIELDS_COUNT"),
         ind ? ind->AnzahlAktivierteFelder(DatenArt) : 0);
    // All twenty captions are added whatever the count says, so a template can bind each of them.
    // The configuration counts from 0 and the column names from 1 with two digits: n = 7 reads
    // field 6 and fills INDIVIDUAL07_LABEL.
    for (int n = 1; n <= 20; ++n) {
        QString beschriftung = ind ? ind->Feld(DatenArt, n - 1).Beschriftung : QString();
        // The placeholder for a field that is switched off must not be printed as a caption, so it
        // becomes an empty text. Upper and lower case make no difference.
        if (beschriftung.compare(QStringLiteral("(nicht aktiviert)"), Qt::CaseInsensitive) == 0)
            beschriftung.clear();
        feld(QStringLiteral("INDIVIDUAL%1_LABEL").arg(n, 2, 10, QLatin1Char('0')), FieldType::String, 50,
             Untermenge + QStringLiteral(".LABEL"), beschriftung);
    }
    return 255;
}

namespace {

// One row per ID in the list's order; the table is set up from the prepared statement, so IDs
// without rows still give every column and label field.
template <class Labels>
std::uint8_t stammdatenHolen(TListendruck &ld, memtable::MemTable *tabelle, const TReferenzIDs &ids, const QString &quelle,
                            TDatenArt individuelleArt, const Labels &labels, const QStringList &leer = {})
{
    if (ids.isEmpty())
        return 255;
    // Unlike kopieren, this runs the statement once per ID. That keeps the rows in the order of
    // the list, where a single IN condition would leave the order to the database. An ID listed
    // twice therefore gives two rows.
    DruckTabelle t(*tabelle);
    if (t.zuruecksetzen() != 0)
        return 254;
    TempQuery q = detail::hauptdatenModul().HoleFreieTEMPQuery(ld.ldTransaktion);
    q->sql() << QStringLiteral("select * from %1 where ID = :ID").arg(quelle);
    // Preparing is enough to know the columns, so the table can be laid out before the first ID is
    // bound.
    q->prepare();
    t.spaltenDefinieren(*q, quelle);
    QList<Zusatzfeld> aktiv;
    // Each label needs a quellSpalte here, as a field with an empty one would not be found and so
    // be left out. The flag auchOhneZeilen plays no part, since the layout does not depend on
    // rows.
    for (const Zusatzfeld &z : labels)
        if (q->fieldIndex(z.quellSpalte) >= 0) {
            t.feldDefinieren(z.name, z.typ, z.groesse, z.origin);
            aktiv << z;
        }
    // Values that are the same for every row: captions of the individual fields and the system
    // fields. They are collected once and written to each row below. Both calls also define their
    // columns, so they have to come before oeffnen().
    TDataSetFelder felder;
    if (individuelleArt != daKeineAngabe)
        ld.BezeichnungenDerIndividuellenFelderHinzufuegen(individuelleArt, tabelle, felder, true,
                                                          QStringLiteral("SYS_INDIVIDUAL_FIELDS"));
    ld.SystemfelderFuerAuswertungenHolen(tabelle, felder, true, QString());
    t.oeffnen();
    for (const int id : ids) {
        // The statement is closed before the next ID is bound and then opened again; the prepared
        // text stays the same throughout.
        q->close();
        q->param(QStringLiteral("ID")).setInteger(id);
        q->open();
        // An ID without a record is skipped and gives no blank sheet, so the table can hold fewer
        // rows than the list has IDs.
        if (q->eof())
            continue;
        t.zeileAnhaengen();
        t.spaltenKopieren(*q);
        // Must follow the copying of the source columns, which would otherwise bring the values
        // back. The columns stay defined and hold null, so a template that binds them still finds
        // them.
        for (const QString &spalte : leer)
            t.setzen(spalte, QVariant());
        for (const Zusatzfeld &z : aktiv)
            t.setzen(z.name, z.wert(*q));
        t.setzen(felder);
        t.posten();
    }
    tabelle->first();
    return 0;
}

} // namespace

std::uint8_t TListendruck::KontaktDatenHolen(memtable::MemTable *Tabelle)
{
    // The label functions keep this pointer by value, and it may be null. They are used up within
    // the call below, so the lists must stay in place just until then.
    const lookups::LookupLists *l = listen();
    const QList<Zusatzfeld> labels{
        {QStringLiteral("CONTACTKIND_LABEL"), FieldType::String, 50, QStringLiteral("BAS_CONTACTS.CONTACTKIND"),
         QStringLiteral("CONTACTKIND"), [](db::DataSet &q) { return QVariant(text(&KontaktArtZuText, q.field(QStringLiteral("CONTACTKIND")).value())); }},
        {QStringLiteral("CONTACT_CATEGORY_LABEL"), FieldType::String, 50, QStringLiteral("SUP_CONTACT_CATEGORIES.LABEL"),
         QStringLiteral("CONTACT_CATEGORY"),
         [l](db::DataSet &q) {
             return QVariant(nameOderKeineAngabe(l ? &l->ksdKontaktkategorien : nullptr,
                                                 q.field(QStringLiteral("CONTACT_CATEGORY")).asInteger()));
         }},
        {QStringLiteral("PRICELISTID_LABEL"), FieldType::String, 50, QStringLiteral("SUP_PRICELISTS.LABEL"),
         QStringLiteral("PRICELISTID"),
         [l](db::DataSet &q) {
             return QVariant(nameOderKeineAngabe(l ? &l->ksdPreislisten : nullptr, q.field(QStringLiteral("PRICELISTID")).asInteger()));
         }},
        {QStringLiteral("TEMPLATE_LANGUAGE_LABEL"), FieldType::String, 50, QStringLiteral("SUP_LANGUAGES.LABEL"),
         QStringLiteral("TEMPLATE_LANGUAGE"), [](db::DataSet &q) {
             QString t;
             SprachNummerZuText(qint16(q.field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger()), t);
             return QVariant(t);
         }}};
    // The captions of the individual fields exist separately for customers and suppliers. For
    // other contacts daKeineAngabe makes stammdatenHolen leave out the count and the caption
    // columns altogether.
    const TDatenArt individuell = ldAktuelleAuswertungsDatenArt == adaStammdatenKunden        ? daKunden
                                  : ldAktuelleAuswertungsDatenArt == adaStammdatenLieferanten ? daLieferanten
                                                                                              : daKeineAngabe;
    return stammdatenHolen(*this, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("BAS_CONTACTS"), individuell,
                           labels);
}

std::uint8_t TListendruck::ProduktDatenHolen(memtable::MemTable *Tabelle)
{
    const lookups::LookupLists *l = listen();
    const TKonfiguration *k = konfiguration();
    // The company's own country decides which VAT rates apply. Without company data it stays empty
    // and is passed on that way.
    QString land;
    if (k && k->FirmenAngaben())
        land = k->FirmenAngaben()->faLand;
    db::FbTransaction *trans = ldTransaktion;
    const QList<Zusatzfeld> labels{
        {QStringLiteral("PRODUCTTYPE_LABEL"), FieldType::String, 50, QStringLiteral("BAS_PRODUCTS.PRODUCTTYPE"),
         QStringLiteral("PRODUCTTYPE"),
         [](db::DataSet &q) {
             // A type outside the list gives "(keine Angabe)" instead of ending the whole collection.
             const int typ = q.field(QStringLiteral("PRODUCTTYPE")).asInteger();
             return QVariant(typ >= 0 && typ <= 2 ? text(&ProduktTypZuText, typ) : keineAngabe());
         }},
        {QStringLiteral("PRODUCTCATEGORY_LABEL"), FieldType::String, 50, QStringLiteral("SUP_PRODUCTCATEGORIES.LABEL"),
         QStringLiteral("PRODUCTCATEGORY"),
         [l](db::DataSet &q) {
             const int id = q.field(QStringLiteral("PRODUCTCATEGORY")).asInteger();
             return QVariant(id == 0 || !l ? keineAngabe() : l->ksdProduktKategorien.NameZuID(id));
         }},
        {QStringLiteral("VATCODE_VALUE"), FieldType::Double, 0, QStringLiteral("SUP_VATRATES.VALUE"), QStringLiteral("VATCODE"),
         [k, land, trans](db::DataSet &q) -> QVariant {
             const int code = q.field(QStringLiteral("VATCODE")).asInteger();
             // Code 0 is a real rate of zero, while an unknown code or a missing configuration
             // gives null, so the sheet can tell "0 %" from "not known".
             if (code == 0)
                 return 0.0;
             if (code < 1 || code > 4 || !k || !k->MehrwertSteuerSaetze())
                 return {};
             // The rates are those of the current year at the time of printing; ldStichtag has no
             // influence. Code 3 takes the third rate, index 2 of the array below. The range check
             // above keeps that index between 0 and 3.
             const configuration::TMehrwertSteuerSatz s =
                 k->MehrwertSteuerSaetze()->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(trans, QDate::currentDate().year(), land);
             const double saetze[] = {s.MwStSatz1, s.MwStSatz2, s.MwStSatz3, s.MwStSatz4};
             return saetze[code - 1];
         }},
        {QStringLiteral("ENTITYCODE_LABEL"), FieldType::String, 50, QStringLiteral("SUP_ENTITYCODES.LABEL"),
         QStringLiteral("ENTITYCODE"), [l](db::DataSet &q) {
             const int id = q.field(QStringLiteral("ENTITYCODE")).asInteger();
             // The unit is named in German here, whatever the language of the document. The
             // position lists instead offer one column per slot through einheitenFelder.
             return QVariant(id == 0 || !l ? keineAngabe() : l->ksdProduktEinheiten.NameZuIDUndSprache(id, spDeutsch));
         }}};
    // The product's own prices stay out of the table for a template to bind, as its price lists do.
    QStringList preise;
    // Without the right the list names the four price columns that stammdatenHolen sets to null
    // after copying. With it the list stays empty and the prices are printed. It is the same right
    // that guards the price sub-lists in DatenblattUnterlisten.
    if (!DatenblattRechtErteilt("xProdukte_PreiseEinsehen"))
        preise = {QStringLiteral("DEFAULTPURCHASEPRICE"), QStringLiteral("DEFAULTSALEPRICE"), QStringLiteral("VALUATION_PRICE_PURCHASE"),
                  QStringLiteral("VALUATION_PRICE_SALE")};
    return stammdatenHolen(*this, Tabelle, ldProduktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("BAS_PRODUCTS"), daProdukte,
                           labels, preise);
}

std::uint8_t TListendruck::AnschriftsDatenZuKontaktenHolen(memtable::MemTable *Tabelle)
{
    // Two of the label fields read the same ADDRESSFORMATID: one holds the address text built in
    // that format, the other the name of the format. Both stay empty for a negative format.
    const QString quelle = QStringLiteral("BAS_CONTACT_ADDRESSES");
    db::FbTransaction *trans = ldTransaktion;
    const QList<Zusatzfeld> felder{
        {QStringLiteral("ADDRESSFORMATID_ADDRESS_TEMPLATE"), FieldType::Memo, 0, quelle + QStringLiteral(".ADDRESS_TEMPLATE"),
         QStringLiteral("ADDRESSFORMATID"),
         [trans](db::DataSet &q) {
             return leerBeiNegativ(q.field(QStringLiteral("ADDRESSFORMATID")), [&](int format) {
                 ::TAdresse adresse;
                 // The address text is worked out per row from the row's CONTACTID and its format,
                 // inside the caller's transaction.
                 return QVariant(adresse.DokumentenHauptAnschrift(trans, q.field(QStringLiteral("CONTACTID")).asInteger(),
                                                                  IntZuDokumentenAnschriftsFormat(format)));
             });
         }},
        {QStringLiteral("ADDRESSFORMATID_ADDRESS_FORMAT_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".ADDRESS_FORMAT_LABEL"),
         QStringLiteral("ADDRESSFORMATID"),
         [](db::DataSet &q) {
             return leerBeiNegativ(q.field(QStringLiteral("ADDRESSFORMATID")),
                                   [](int format) { return QVariant(text(&DokumentenAnschriftsFormatZuText, format)); });
         }},
        faxFeld(quelle),
        {QStringLiteral("ADDRESS_KIND_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".ADDRESS_KIND"),
         QStringLiteral("ADDRESS_KIND"),
         [](db::DataSet &q) {
             QString t;
             AnschriftTypZuText(q.field(QStringLiteral("ADDRESS_KIND")).asInteger(), true, t);
             return QVariant(t);
         }},
        {QStringLiteral("PERSONID_LABEL"), FieldType::String, 150, QStringLiteral("BAS_CONTACT_PERSONS.LABEL"), QStringLiteral("PERSONID"),
         [trans](db::DataSet &q) {
             const int person = q.field(QStringLiteral("PERSONID")).asInteger();
             return QVariant(person <= 0 ? keineAngabe() : contacts::HoleAnsprechpartnerBezeichnung(trans, person, false, true, true));
         }}};
    return unterliste(ldTransaktion, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "), quelle,
                      QStringLiteral("CONTACTID"), QStringLiteral(" order by CONTACTID, ADDRESS_KIND"), felder);
}

std::uint8_t TListendruck::AnsprechpartnerDatenZuKontaktenHolen(memtable::MemTable *Tabelle)
{
    const QString quelle = QStringLiteral("BAS_CONTACT_PERSONS");
    const QList<Zusatzfeld> felder{
        faxFeld(quelle),
        {QStringLiteral("RESPONSIBILITY_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".RESPONSIBILITY"),
         QStringLiteral("RESPONSIBILITY"), [](db::DataSet &q) {
             return leerBeiNegativ(q.field(QStringLiteral("RESPONSIBILITY")),
                                   [](int z) { return QVariant(text(&AnsprechpartnerTypZuText, z)); });
         }}};
    // The editor makes a main person for every firm; left without a name it is nobody, and the
    // sheet would print a row of its bare responsibility.
    const QString niemand = QStringLiteral("(not ((coalesce(AUTOCREATED, 0) = -1) and (coalesce(trim(NAME1), '') = '') and "
                                           "(coalesce(trim(NAME2), '') = '')))");
    // The coalesce around AUTOCREATED keeps persons entered without that mark. With a null mark
    // and no name, the bare comparison would be unknown, "not" would leave it unknown, and the row
    // would drop out. With coalesce the mark counts as 0, the bracket is false and the row stays.
    return unterliste(ldTransaktion, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "), quelle,
                      QStringLiteral("CONTACTID"), QStringLiteral(" order by CONTACTID, RESPONSIBILITY"), felder, niemand);
}

std::uint8_t TListendruck::ErstellteVorgaengeZuKontaktenHolen(memtable::MemTable *Tabelle)
{
    // Customers and suppliers have views of their own with the same column names, so one set of
    // label fields serves both. Any other data kind returns 255 before a query is made, which
    // matches DatenblattUnterlisten, where just these two kinds list the documents.
    QString quelle;
    if (ldAktuelleAuswertungsDatenArt == adaStammdatenKunden)
        quelle = QStringLiteral("VIE_CUSTOMER_INSTANCES");
    else if (ldAktuelleAuswertungsDatenArt == adaStammdatenLieferanten)
        quelle = QStringLiteral("VIE_SUPPLIER_INSTANCES");
    else
        return 255;
    db::FbTransaction *trans = ldTransaktion;
    // Captured by value in the label functions below, as they are called from within kopieren.
    const auto art = [](db::DataSet &q) { return q.field(QStringLiteral("INSTANCETYPE")).asInteger(); };
    const QList<Zusatzfeld> felder{
        {QStringLiteral("INSTANCETYPE_LABEL"), FieldType::String, 30, quelle + QStringLiteral(".INSTANCETYPE"),
         QStringLiteral("INSTANCETYPE"), [art](db::DataSet &q) { return QVariant(vorgangsArtPlural(art(q))); }},
        {QStringLiteral("INSTANCE_CATEGORY_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".INSTANCE_CATEGORY"),
         QStringLiteral("INSTANCE_CATEGORY"),
         [art](db::DataSet &q) { return QVariant(kategorieDerArt(art(q), q.field(QStringLiteral("INSTANCE_CATEGORY")).asInteger())); }},
        {QStringLiteral("INSTANCE_STATE_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".INSTANCE_STATE"),
         QStringLiteral("INSTANCE_STATE"), [trans](db::DataSet &q) { return QVariant(statusDerArt(trans, q)); }},
        {QStringLiteral("PAYMENT_STATE_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".PAYMENT_STATE"),
         QStringLiteral("PAYMENT_STATE"),
         [art](db::DataSet &q) {
             // A payment state makes sense for kinds 3 and 4, invoices and credit notes. The other
             // kinds get an empty text, not the no-entry text, so their rows do not look as if
             // something were missing.
             if (art(q) != 3 && art(q) != 4)
                 return QVariant(QString());
             const int status = q.field(QStringLiteral("PAYMENT_STATE")).asInteger();
             return QVariant(status < 1 ? keineAngabe() : text(&ZahlungsStatusZuText, status));
         }},
        {QStringLiteral("DELIVERYSTATE_LABEL"), FieldType::String, 50, quelle + QStringLiteral(".DELIVERYSTATE"),
         QStringLiteral("DELIVERYSTATE"), [art](db::DataSet &q) {
             // The same idea for orders, kind 7, which are the only kind with a delivery state on
             // the sheet.
             if (art(q) != 7)
                 return QVariant(QString());
             const int status = q.field(QStringLiteral("DELIVERYSTATE")).asInteger();
             return QVariant(status < 1 ? keineAngabe() : text(&LieferStatusZuText, status));
         }}};
    return unterliste(ldTransaktion, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "), quelle,
                      QStringLiteral("CONTACTID"), QStringLiteral(" order by CONTACTID, INSTANCETYPE"), felder);
}

std::uint8_t TListendruck::produktPositionenHolen(memtable::MemTable *Tabelle, const QString &Quelle, TDatenArt AusgangsdatenArt,
                                                 TDatenArt KontaktArt)
{
    // The starting side decides which ID list is used and which column is compared. That column
    // also leads the sort order, so the rows of one contact or product lie together, and it is the
    // one DatenblattUnterlisten names as the link to the main table.
    if (AusgangsdatenArt == KontaktArt)
        return unterliste(ldTransaktion, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "), Quelle,
                          QStringLiteral("INSTANCE_CONTACTID"),
                          QStringLiteral(" order by INSTANCE_CONTACTID, POSITION_PRODUCTID, INSTANCE_TYPE, INSTANCE_DATE"),
                          produktPositionsFelder(Quelle));
    if (AusgangsdatenArt == daProdukte)
        return unterliste(ldTransaktion, Tabelle, ldProduktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "), Quelle,
                          QStringLiteral("POSITION_PRODUCTID"),
                          QStringLiteral(" order by POSITION_PRODUCTID, INSTANCE_CONTACTID, INSTANCE_TYPE, INSTANCE_DATE"),
                          produktPositionsFelder(Quelle));
    // Reached when the contact kind does not fit the view, for instance daKunden for the delivered
    // products.
    return 255;
}

std::uint8_t TListendruck::GelieferteProdukteDerLieferantenHolen(memtable::MemTable *Tabelle, TDatenArt AusgangsdatenArt)
{
    return produktPositionenHolen(Tabelle, QStringLiteral("VIE_ORDERED_DELIVERED_PRODUCTS"), AusgangsdatenArt, daLieferanten);
}

std::uint8_t TListendruck::GekaufteProdukteDerKundenHolen(memtable::MemTable *Tabelle, TDatenArt AusgangsdatenArt)
{
    return produktPositionenHolen(Tabelle, QStringLiteral("VIE_BOUGHT_SOLD_PRODUCTS"), AusgangsdatenArt, daKunden);
}

std::uint8_t TListendruck::KontaktkontoDatenHolen(memtable::MemTable *Tabelle)
{
    const QString quelle = QStringLiteral("VIE_CONTACT_ACCOUNTSTATE");
    // Checked here as well as in unterliste, so that an empty list does not cost the lookup in the
    // system table.
    if (ldKontaktIDsFuerZusaetzlicheDatenquellen.isEmpty())
        return 255;
    // The account view belongs to the payments part; until it is there the sub-list stays off.
    bool vorhanden = false;
    {
        // Firebird keeps the names of its tables and views in RDB$RELATIONS, and asking there
        // avoids opening a statement on a view that does not exist. The block gives the query
        // handle up before unterliste fetches one of its own.
        TempQuery q = detail::hauptdatenModul().HoleFreieTEMPQuery(ldTransaktion);
        q->sql() << QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :NAME");
        q->param(QStringLiteral("NAME")).setString(quelle);
        q->open();
        vorhanden = q->fieldByIndex(0).asInteger() > 0;
    }
    if (!vorhanden)
        return 255;
    db::FbTransaction *trans = ldTransaktion;
    // Both helpers accept that the view lacks a column and then give 0 or an empty text.
    // DESCRIPTION draws on several columns and has no single quellSpalte, so the check in kopieren
    // cannot do this for it.
    const auto ganz = [](db::DataSet &q, const char *s) {
        const db::Field *f = q.findField(QLatin1String(s));
        return f ? f->asInteger() : 0;
    };
    const auto textSpalte = [](db::DataSet &q, const char *s) {
        const db::Field *f = q.findField(QLatin1String(s));
        return f ? f->asString() : QString();
    };
    const QList<Zusatzfeld> felder{
        {QStringLiteral("INSTANCETYPE_LABEL"), FieldType::String, 30, quelle + QStringLiteral(".INSTANCETYPE"),
         QStringLiteral("INSTANCETYPE"), [](db::DataSet &q) { return QVariant(kontoTypText(q.field(QStringLiteral("INSTANCETYPE")).asInteger())); }},
        {QStringLiteral("DESCRIPTION"), FieldType::String, 255, quelle + QStringLiteral(".DESCRIPTION"), QString(),
         [trans, ganz, textSpalte](db::DataSet &q) {
             // Gathers what the payments part needs to word the entry: kind, source document,
             // invoice, credit note and amount kind. The date is set just when the view has that
             // column; otherwise the record keeps its default.
             TKontaktKontoDatensatz d;
             d.Typ = ganz(q, "INSTANCETYPE");
             d.QuellVorgangsID = ganz(q, "ID");
             d.QuellVorgangsNummer = textSpalte(q, "INSTANCENO");
             d.RechnungsID = ganz(q, "INVOICEID");
             d.RechnungsNummer = textSpalte(q, "INVOICENO");
             d.GutschriftsID = ganz(q, "CREDITID");
             d.BetragsTyp = ganz(q, "AMOUNT_TYPE");
             if (const db::Field *f = q.findField(QStringLiteral("CLEARED_BALANCE_DATE")))
                 d.DatumDesVerrechnetenGuthabens = f->asDateTime();
             return QVariant(zahlungsAbfragen().KontaktKontoBeschreibungErmitteln(trans, d));
         }}};
    return unterliste(ldTransaktion, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "), quelle,
                      QStringLiteral("CONTACTID"), QStringLiteral(" order by CONTACTID, INSTANCEDATE"), felder);
}

std::uint8_t TListendruck::BankverbindungsDatenHolen(memtable::MemTable *Tabelle)
{
    // Deleted accounts are left out for every contact of the sheet.
    return unterliste(ldTransaktion, Tabelle, ldKontaktIDsFuerZusaetzlicheDatenquellen, QStringLiteral("select * "),
                      QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("CONTACTID"), QStringLiteral(" order by CONTACTID"), {},
                      QStringLiteral("(DELETED <> -1)"));
}

std::uint8_t TListendruck::ProduktbilderHolen(memtable::MemTable *Tabelle)
{
    // The product ID is renamed to PRODUCTID because the sub-list is linked through that name. The
    // condition and the order still use ID, the real column, as an alias is not known in a where
    // clause. Only the two picture columns are read besides it.
    return unterliste(ldTransaktion, Tabelle, ldProduktIDsFuerZusaetzlicheDatenquellen,
                      QStringLiteral("select ID as PRODUCTID, PICTURE, PICTURE_SCALED "), QStringLiteral("BAS_PRODUCTS"),
                      QStringLiteral("ID"), QStringLiteral(" order by ID"), {});
}

std::uint8_t TListendruck::ProduktpreiseHolen(memtable::MemTable *Tabelle, TProduktPreistyp Preistyp)
{
    // Relies on the enum order: every contact kind must lie between these two values and no
    // product kind may. The choice comes from ldAktuelleAuswertungsDatenArt, not from a parameter,
    // so that field has to be set before the call.
    const bool kontakte = ldAktuelleAuswertungsDatenArt >= adaStammdatenKunden &&
                          ldAktuelleAuswertungsDatenArt <= adaStammdatenAllgemeineKontakte;
    const TReferenzIDs &ids = kontakte ? ldKontaktIDsFuerZusaetzlicheDatenquellen : ldProduktIDsFuerZusaetzlicheDatenquellen;
    if (ids.isEmpty())
        return 255;
    TempQuery q = detail::hauptdatenModul().HoleFreieTEMPQuery(ldTransaktion);
    // Both statements start from the prices: the right outer join keeps a price row even when its
    // product or contact is not found. By contact the product's name and number are added, by
    // product the contact's names. The contact's own number for the product is renamed to
    // CONTACT_PRODUCTNO so that it does not clash with PRODUCTNO.
    if (kontakte)
        q->sql() << QStringLiteral("select BAS_PRODUCTS_PRICES.*, BAS_PRODUCTS.BRIEF_DESCRIPTION_L01, BAS_PRODUCTS.PRODUCTNO, "
                                   "BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTNO as CONTACT_PRODUCTNO ")
                 << QStringLiteral("from BAS_PRODUCTS right outer join BAS_PRODUCTS_PRICES on (BAS_PRODUCTS.ID = "
                                   "BAS_PRODUCTS_PRICES.PRODUCTID) ")
                 << QStringLiteral("left join BAS_PRODUCT_PURCHASE_CONDITIONS on BAS_PRODUCT_PURCHASE_CONDITIONS.CONTACTID = "
                                   "BAS_PRODUCTS_PRICES.CONTACTID and BAS_PRODUCTS_PRICES.PRODUCTID = "
                                   "BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTID ");
    else
        q->sql() << QStringLiteral("select BAS_PRODUCTS_PRICES.*, BAS_CONTACTS.NAME1, BAS_CONTACTS.NAME2, BAS_CONTACTS.NAME3, "
                                   "BAS_CONTACTS.CONTACTNO, BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTNO as CONTACT_PRODUCTNO ")
                 // The kind names a private customer by first and last name.
                 << QStringLiteral(", BAS_CONTACTS.CONTACTKIND ")
                 << QStringLiteral("from BAS_CONTACTS right outer join BAS_PRODUCTS_PRICES on (BAS_CONTACTS.ID = "
                                   "BAS_PRODUCTS_PRICES.CONTACTID) ")
                 << QStringLiteral("left join BAS_PRODUCT_PURCHASE_CONDITIONS on (BAS_PRODUCT_PURCHASE_CONDITIONS.CONTACTID = "
                                   "BAS_CONTACTS.ID) and (BAS_PRODUCTS_PRICES.PRODUCTID = BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTID) ");
    idBedingung(*q, kontakte ? QStringLiteral("BAS_PRODUCTS_PRICES.CONTACTID") : QStringLiteral("BAS_PRODUCTS_PRICES.PRODUCTID"), ids,
                QStringLiteral("(PRICETYPE = :PRICETYPE)"));
    // The first sort column is the one the sub-list is linked by. Quantity comes last, so the
    // graduated prices of one product and price list follow each other in rising order.
    q->sql() << (kontakte ? QStringLiteral(" order by BAS_PRODUCTS_PRICES.CONTACTID, BAS_PRODUCTS_PRICES.PRODUCTID, "
                                           "BAS_PRODUCTS_PRICES.PRICELISTID, BAS_PRODUCTS_PRICES.QUANTITY")
                          : QStringLiteral(" order by BAS_PRODUCTS_PRICES.PRODUCTID, BAS_PRODUCTS_PRICES.PRICELISTID, "
                                           "BAS_PRODUCTS_PRICES.CONTACTID, BAS_PRODUCTS_PRICES.QUANTITY"));
    idsBinden(*q, ids);
    // PRICETYPE comes from the extra condition and is not covered by idsBinden, so it is bound
    // separately before opening.
    q->param(QStringLiteral("PRICETYPE")).setInteger(int(Preistyp));
    q->open();
    const lookups::LookupLists *l = listen();
    const QList<Zusatzfeld> felder{
        {QStringLiteral("PRICELISTID_LABEL"), FieldType::String, 30, QStringLiteral("SUP_PRICELISTS.LABEL"), QStringLiteral("PRICELISTID"),
         [l](db::DataSet &q) {
             const int id = q.field(QStringLiteral("PRICELISTID")).asInteger();
             return QVariant(id == 0 || !l ? keineAngabe() : l->ksdPreislisten.NameZuID(id));
         }},
        {QStringLiteral("CURRENCY_CURRENCYNAME"), FieldType::String, 30, QStringLiteral("SUP_CURRENCIES.CURRENCYNAME"),
         QStringLiteral("CURRENCY"), [l](db::DataSet &q) {
             const int id = q.field(QStringLiteral("CURRENCY")).asInteger();
             return QVariant(id == 0 || !l ? keineAngabe() : l->ksdWaehrungen.WaehrungZuWaehrungsID(id));
         }},
        // The customer a price is for: a private one by first and last name (his NAME1 alone is his
        // surname), a firm by its name without the addition, which would not fit the column.
        {QStringLiteral("CONTACT_NAME"), FieldType::String, 255, QStringLiteral("BAS_CONTACTS.NAME1"), QStringLiteral("CONTACTKIND"),
         [](db::DataSet &q) {
             // CONTACTKIND is selected just in the statement by products. In the one by contacts
             // the column is missing, kopieren drops this field, and NAME1 and NAME2, which that
             // statement does not select either, are never asked for.
             const auto feld = [&q](const char *n) { return q.field(QLatin1String(n)).asString(); };
             return QVariant(ferolt::contacts::KontaktName(q.field(QStringLiteral("CONTACTKIND")).asInteger(), feld("NAME1"),
                                                           feld("NAME2"), QString()));
         }}};
    // The origin is given as the price table although the statement joins others. As in
    // unterliste, the table is closed if the reset failed.
    const std::uint8_t r = kopieren(*q, Tabelle, QStringLiteral("BAS_PRODUCTS_PRICES"), felder);
    if (r != 0)
        Tabelle->close();
    return r;
}

// Ties each sub-list to its fill function. The lambdas capture nothing, so they convert to the
// plain function pointer in Fuellen, and fixed arguments such as the price type are written into
// them. DetailFeld must be a column the fill function delivers, otherwise the link to the main
// table has nothing to match.
QList<TDatenblattUnterliste> DatenblattUnterlisten(TAuswertungsDatenArt DatenArt)
{
    using O = TDatenblattOptionen;
    using L = TListendruck;
    using M = memtable::MemTable;
    const TDatenblattUnterliste anschriften{"Anschriften", "CONTACTID", &O::Kontakte_AnschriftenAnzeigen,
                                            [](L &l, M *t) { return l.AnschriftsDatenZuKontaktenHolen(t); }};
    const TDatenblattUnterliste personen{"Ansprechpartner", "CONTACTID", &O::Kontakte_AnsprechpartnerAnzeigen,
                                         [](L &l, M *t) { return l.AnsprechpartnerDatenZuKontaktenHolen(t); }};
    const TDatenblattUnterliste vorgaenge{"Erstellte_Vorgaenge", "CONTACTID", &O::Kontakte_ErstellteVorgaengeAnzeigen,
                                          [](L &l, M *t) { return l.ErstellteVorgaengeZuKontaktenHolen(t); }};
    // Prices and a contact's account show only to who may see them in their own windows.
    const char *preise = "xProdukte_PreiseEinsehen";
    // The account has a right of its own, separate from the one for prices. Entries without a
    // right, like the addresses, keep the null default and count as granted.
    const TDatenblattUnterliste konto{"Kontaktkonto_Daten", "CONTACTID", &O::Kontakte_KontaktKontenAnzeigen,
                                      [](L &l, M *t) { return l.KontaktkontoDatenHolen(t); }, "xKontaktkontostatus_ListeAnzeigen"};
    const TDatenblattUnterliste banken{"Bankverbindungen", "CONTACTID", &O::Kontakte_BankverbindungenAnzeigen,
                                       [](L &l, M *t) { return l.BankverbindungsDatenHolen(t); }};
    switch (DatenArt) {
    case adaStammdatenKunden:
        // The entries are in fill order, so moving one changes the sequence in which the sub-lists
        // are built. Customers and suppliers differ in the product positions and in the price
        // type; the rest is shared.
        return {anschriften, personen, vorgaenge,
                {"Gekaufte_Produkte", "INSTANCE_CONTACTID", &O::GekaufteProdukteDerKundenAnzeigen,
                 [](L &l, M *t) { return l.GekaufteProdukteDerKundenHolen(t, daKunden); }},
                konto, banken,
                {"Verkaufspreise", "CONTACTID", &O::Kontakte_PreiseAnzeigen,
                 [](L &l, M *t) { return l.ProduktpreiseHolen(t, pptVerkaufspreise); }, preise}};
    case adaStammdatenLieferanten:
        return {anschriften, personen, vorgaenge,
                {"Gelieferte_Produkte", "INSTANCE_CONTACTID", &O::GelieferteProdukteDerLieferantenAnzeigen,
                 [](L &l, M *t) { return l.GelieferteProdukteDerLieferantenHolen(t, daLieferanten); }},
                konto, banken,
                {"Einkaufspreise", "CONTACTID", &O::Kontakte_PreiseAnzeigen,
                 [](L &l, M *t) { return l.ProduktpreiseHolen(t, pptEinkaufspreise); }, preise}};
    case adaStammdatenProdukte:
        // The same fill functions as for contacts, but started with daProdukte, so the rows are
        // linked by POSITION_PRODUCTID instead of INSTANCE_CONTACTID. Purchase and sale prices
        // have separate options here, while contacts have one option for the price type that fits
        // them.
        return {{"Gelieferte_Produkte", "POSITION_PRODUCTID", &O::GelieferteProdukteDerLieferantenAnzeigen,
                 [](L &l, M *t) { return l.GelieferteProdukteDerLieferantenHolen(t, daProdukte); }},
                {"Gekaufte_Produkte", "POSITION_PRODUCTID", &O::GekaufteProdukteDerKundenAnzeigen,
                 [](L &l, M *t) { return l.GekaufteProdukteDerKundenHolen(t, daProdukte); }},
                {"Produktbilder", "PRODUCTID", &O::Produkte_BilderAnzeigen, [](L &l, M *t) { return l.ProduktbilderHolen(t); }},
                {"Einkaufspreise", "PRODUCTID", &O::Produkte_EinkaufsPreiseAnzeigen,
                 [](L &l, M *t) { return l.ProduktpreiseHolen(t, pptEinkaufspreise); }, preise},
                {"Verkaufspreise", "PRODUCTID", &O::Produkte_VerkaufsPreiseAnzeigen,
                 [](L &l, M *t) { return l.ProduktpreiseHolen(t, pptVerkaufspreise); }, preise}};
    default:
        return {};
    }
}

} // namespace ferolt::reporting
