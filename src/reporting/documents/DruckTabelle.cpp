/*
 * Builds the memory tables a print reads, from database rows plus computed fields. A fill resets
 * its table, defines fields from the source columns and then the derived ones, opens it, and for
 * each row appends, copies, sets and posts; definitions have to be complete before opening. The
 * column helpers supply the select-list text, the field origins and the values for processing
 * figures and linked documents, all driven by the constant name lists below. The remaining helpers
 * read the global configuration for rounding and currency, and fetch single rows by ID through the
 * main data module.
 */
#include "DruckTabelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"

#include <algorithm>

namespace ferolt::reporting::detail {

using db::FieldType;
using documents::TVorgangsArt;

QString keineAngabe() { return lookups::keineAngabeText(); }

// A missing FAX column, a closed set and a set at its end all count as no number. When the global
// object, its configuration or the driver is not there, the stored number comes back unformatted.
QString faxFormatiert(db::DataSet &q)
{
    const db::Field *f = q.findField(QStringLiteral("FAX"));
    const QString fax = f && q.isOpen() && !q.eof() ? f->value().toString() : QString();
    if (fax.isEmpty())
        return QString();
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    const configuration::TFaxDruckerTreiber *treiber = k ? k->FaxDruckerTreiber() : nullptr;
    return treiber ? treiber->FormatiereFaxNummer(fax) : fax;
}
QString labelSpalte(int slot) { return lookups::labelColumnName(QStringLiteral("LABEL"), slot); }
// The slot is padded to two digits: prefix LABEL_L with slot 3 gives LABEL_L03, with slot 10
// LABEL_L10.
QString slotName(const QString &praefix, int slot) { return praefix + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')); }

bool hatKetten(TVorgangsArt Art) { return (Art >= 0 && Art <= 4) || Art == 7 || Art == 8; }

std::uint8_t DruckTabelle::zuruecksetzen() { return SpeicherTabelleZuruecksetzen(&m_tabelle); }

void DruckTabelle::spaltenDefinieren(const db::DataSet &quelle, const QString &quellTabelle,
                                     const std::function<QString(const QString &)> &origin, const QStringList &ohne)
{
    // Kept for spaltenKopieren: a column left out here has no field in the table, so the copy must
    // pass over it too.
    m_ohne = ohne;
    for (const db::FieldInfo &f : quelle.fieldInfos()) {
        if (ohne.contains(f.name, Qt::CaseInsensitive))
            continue;
        FeldDefinitionAusSpalteHinzufuegen(&m_tabelle, QString(), &f);
        // The function gets the bare column name and its result is the whole origin, table part
        // included.
        m_tabelle.setFieldOrigin(f.name, origin ? origin(f.name) : quellTabelle + QLatin1Char('.') + f.name);
    }
}

void DruckTabelle::feldDefinieren(const QString &name, FieldType typ, int groesse, const QString &origin)
{
    m_tabelle.addFieldDef(name, typ, groesse);
    m_tabelle.setFieldOrigin(name, origin);
}

// The value cannot be written yet, as no row exists while fields are being defined. It waits in
// the list until setzen writes the list into an appended row.
void DruckTabelle::zusatzfeld(TDataSetFelder &felder, const QString &name, FieldType typ, int groesse, const QVariant &wert,
                              const QString &origin)
{
    feldDefinieren(name, typ, groesse, origin);
    felder.append({name, wert, origin});
}

// Searches the definitions, so it can be asked before the table is opened, for instance to avoid
// defining a field twice.
bool DruckTabelle::hatFeld(const QString &name) const
{
    for (const db::FieldInfo &f : m_tabelle.fieldDefs())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DruckTabelle::oeffnen()
{
    m_tabelle.createTable();
    m_tabelle.open();
}

void DruckTabelle::zeileAnhaengen() { m_tabelle.append(); }

void DruckTabelle::spaltenKopieren(const db::DataSet &quelle, const std::function<QVariant(const db::Field &)> &ersatz)
{
    // The source is neither moved nor written here, although the cast would allow it.
    auto &q = const_cast<db::DataSet &>(quelle);
    const bool hatZeile = q.isOpen() && !q.eof();
    // The lists are implicitly shared, so comparing buffer addresses tells cheaply whether they
    // are the ones seen last. The copies taken below keep those buffers alive; without them a
    // freed address could be reused by another list and pass for the old one. The size test guards
    // the indexing of m_ziele further down.
    if (m_zieleVon.constData() != q.fieldInfos().constData() || m_zieleIn.constData() != m_tabelle.fieldInfos().constData()
        || m_ziele.size() != std::size_t(q.fieldCount())) {
        m_ziele.assign(std::size_t(q.fieldCount()), -1);
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QString &name = q.fieldByIndex(i).name();
            // The index is asked for by the name the table's own field carries, not by the
            // source's spelling. Columns left out keep the -1.
            if (!m_ohne.contains(name, Qt::CaseInsensitive))
                m_ziele[std::size_t(i)] = m_tabelle.fieldIndex(m_tabelle.field(name).name());
        }
        m_zieleVon = q.fieldInfos();
        m_zieleIn = m_tabelle.fieldInfos();
    }
    for (int i = 0; i < q.fieldCount(); ++i) {
        const int ziel = m_ziele[std::size_t(i)];
        if (ziel < 0)
            continue;
        const db::Field &spalte = q.fieldByIndex(i);
        QVariant wert;
        // The replacement is asked even when the source has no row, and its answer is final: a
        // null from it does not fall back to the column's value.
        if (ersatz)
            wert = ersatz(spalte);
        else if (hatZeile)
            wert = spalte.value();
        // Half a position's columns are null, as a new row's fields are: writing one over the
        // other changes nothing.
        db::Field &feld = m_tabelle.fieldByIndex(ziel);
        // A null is still written where the field already holds a value, so nothing set earlier in
        // this row survives by accident.
        if (!wert.isNull() || !feld.isNull())
            feld.setValue(wert);
    }
}

void DruckTabelle::setzen(const QString &name, const QVariant &wert) { m_tabelle.field(name).setValue(wert); }

int DruckTabelle::feldIndex(const QString &name) const { return m_tabelle.fieldIndex(name); }

void DruckTabelle::setzen(int feld, const QVariant &wert) { m_tabelle.fieldByIndex(feld).setValue(wert); }

void DruckTabelle::setzen(const TDataSetFelder &felder)
{
    for (const TDataSetFeld &f : felder)
        setzen(f.FeldName, f.Value);
}

// Works on the current row, so it belongs between the copying of values and posten. Names reach
// the test in upper case. Whole numbers are negated as 64-bit integers, because a detour through
// double would lose digits of a large BigInt; number types other than the four listed stay as they
// are.
void DruckTabelle::vorzeichenUmkehren(const std::function<bool(const QString &)> &test)
{
    for (int i = 0; i < m_tabelle.fieldCount(); ++i) {
        db::Field &f = m_tabelle.fieldByIndex(i);
        const FieldType t = f.type();
        const bool zahl = t == FieldType::Double || t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::BigInt;
        if (!zahl || f.isNull() || !test(f.name().toUpper()))
            continue;
        if (t == FieldType::Double)
            f.setDouble(-f.asDouble());
        else
            f.setInt64(-f.asInt64());
    }
}

void DruckTabelle::posten() { m_tabelle.post(); }

// Prefixes are matched in upper case, but the origin keeps the spelling given: related_orderno
// becomes SP_INSTANCECHAINS_POSITIONS_UNF.related_orderno.
QString kettenOrigin(const QString &quellTabelle, const QString &spalte)
{
    const QString u = spalte.toUpper();
    if (u.startsWith(QLatin1String("RELATED_")))
        return QStringLiteral("SP_INSTANCECHAINS_POSITIONS_UNF.") + spalte;
    if (u.startsWith(QLatin1String("PROCESSED_AMOUNT_")) || u.startsWith(QLatin1String("PROCESSABLE_AMOUNT_"))
        || u.startsWith(QLatin1String("PROCESS_STATE_")))
        return QStringLiteral("PROCESS_DETAILS.") + spalte;
    return quellTabelle + QLatin1Char('.') + spalte;
}

namespace {

const char *const Prozessstatus[] = {"PROCESS_STATE_OFFERS",  "PROCESS_STATE_ORDERS",         "PROCESS_STATE_DELIVERIES",
                                     "PROCESS_STATE_INVOICES", "PROCESS_STATE_CREDITS",        "PROCESS_STATE_PURCHASEORDERS",
                                     "PROCESS_STATE_PRICEINQUIRIES"};
const char *const Bearbeitet[] = {"PROCESSED_AMOUNT_OFFERS",   "PROCESSED_AMOUNT_ORDERS",         "PROCESSED_AMOUNT_DELIVERIES",
                                  "PROCESSED_AMOUNT_INVOICES", "PROCESSED_AMOUNT_CREDITS",        "PROCESSED_AMOUNT_PURCHASEORDERS",
                                  "PROCESSED_AMOUNT_PRICEINQUIRIES"};
// The last two names are abbreviated differently from the lists above, so the three lists cannot
// be built from one set of endings.
const char *const Bearbeitbar[] = {"PROCESSABLE_AMOUNT_OFFERS",   "PROCESSABLE_AMOUNT_ORDERS",      "PROCESSABLE_AMOUNT_DELIVERIES",
                                   "PROCESSABLE_AMOUNT_INVOICES", "PROCESSABLE_AMOUNT_CREDITS",     "PROCESSABLE_AMOUNT_PURCHORDERS",
                                   "PROCESSABLE_AMOUNT_PRCINQUIRIES"};

// The seven pairs of linked-document columns in query order, with the kind they list.
struct Verknuepfung
{
    const char *nummer;
    const char *datum;
    TVorgangsArt art;
};
// The position is part of the column code: entry i stands for codes 2 * i (number) and 2 * i + 1
// (date). Kind 8 comes before kind 7 here, while TextArten has them the other way round, so the
// two orders must not be mixed.
const Verknuepfung Verknuepfungen[] = {
    {"RELATED_OFFERNO", "RELATED_OFFER_DATE", 0},         {"RELATED_ORDERNO", "RELATED_ORDER_DATE", 1},
    {"RELATED_DELIVERYNO", "RELATED_DELIVERY_DATE", 2},   {"RELATED_INVOICENO", "RELATED_INVOICE_DATE", 3},
    {"RELATED_CREDITNO", "RELATED_CREDIT_DATE", 4},       {"RELATED_PRICEINQUIRNO", "RELATED_PRICEINQUIR_DATE", 8},
    {"RELATED_PURCH_ORDERNO", "RELATED_PURCH_ORDER_DATE", 7},
};
// The kinds of the texts with dates, in their field order.
const TVorgangsArt TextArten[] = {0, 1, 2, 3, 4, 7, 8};

QString textPraefix(TVorgangsArt art)
{
    // The pointer is used without a check, so each kind entered in TextArten needs traits.
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(art);
    return t->VerknuepfteVorgangsNummerFeldname + QStringLiteral("_WITH_DATE_L");
}

} // namespace

// Gives 7 columns, or 21 for positions, joined without a leading or trailing comma; the caller's
// select list has to supply the comma in front.
QString prozessSpalten(const QString &alias, bool positionen)
{
    QStringList s;
    if (positionen) {
        for (const char *c : Bearbeitet)
            s << alias + QLatin1Char('.') + QLatin1String(c);
        for (const char *c : Bearbeitbar)
            s << alias + QLatin1Char('.') + QLatin1String(c);
    }
    for (const char *c : Prozessstatus)
        s << alias + QLatin1Char('.') + QLatin1String(c);
    return s.join(QStringLiteral(", "));
}

// The typed nulls reserve text blob columns in the result, so that the print table gets fields for
// them; the values come later from the document list.
QString verknuepfungsSpalten()
{
    QStringList s;
    for (const Verknuepfung &v : Verknuepfungen) {
        s << QStringLiteral("cast(null as blob sub_type 1) as ") + QLatin1String(v.nummer);
        s << QStringLiteral("cast(null as blob sub_type 1) as ") + QLatin1String(v.datum);
    }
    return s.join(QStringLiteral(", "));
}

// RELATED_INVOICE_DATE is the date of entry 3 and gives 7, RELATED_INVOICENO gives 6.
int verknuepfungsSpalte(const QString &spalte)
{
    for (int i = 0; i < int(std::size(Verknuepfungen)); ++i) {
        const Verknuepfung &v = Verknuepfungen[i];
        if (spalte.compare(QLatin1String(v.nummer), Qt::CaseInsensitive) == 0)
            return 2 * i;
        if (spalte.compare(QLatin1String(v.datum), Qt::CaseInsensitive) == 0)
            return 2 * i + 1;
    }
    return -1;
}

// Reverses the code: 7 / 2 is entry 3, and the odd remainder means the date. Only 0 to 13 may come
// in. A -1 has to be filtered out before, as the overload below does, because -1 / 2 is 0 and
// would be taken for the first entry's date.
QVariant verknuepfungsSpaltenWert(int spalte, const documents::TVorgangsEintraege &liste)
{
    const Verknuepfung &v = Verknuepfungen[spalte / 2];
    const bool nummer = spalte % 2 == 0;
    QStringList teile;
    for (const documents::TVorgangsEintrag &e : liste) {
        if (e.VorgangsArt != v.art)
            continue;
        // An entry without a date, or with one up to 30 December 1899, adds nothing, so the date
        // column can list fewer items than the number column.
        if (nummer)
            teile << e.VorgangsNummer;
        else if (e.VorgangsDatum.isValid() && e.VorgangsDatum.date() > QDate(1899, 12, 30))
            teile << processing::DatumAlsText(e.VorgangsDatum);
    }
    return teile.join(QStringLiteral(", "));
}

bool verknuepfungsSpaltenWert(const QString &spalte, const documents::TVorgangsEintraege &liste, QVariant &wert)
{
    if (liste.isEmpty())
        return false;
    const int s = verknuepfungsSpalte(spalte);
    if (s < 0)
        return false;
    // A list without an entry of the column's kind still counts as an answer: the value becomes an
    // empty text and replaces the stored one.
    wert = verknuepfungsSpaltenWert(s, liste);
    return true;
}

namespace {

// The field names of the texts, kind by kind and slot by slot: set on every position row, so
// they are put together once.
const QStringList &verknuepfungsTextNamen()
{
    // Kind is the outer loop and slot the inner one, so kind 0 takes places 0 to 7 and kind 1
    // places 8 to 15. The functions that walk this list by position repeat the same nesting;
    // changing it in one place only would put texts into the wrong fields.
    static const QStringList namen = [] {
        QStringList l;
        for (TVorgangsArt art : TextArten)
            for (int n = 1; n <= VerknuepfungsSlots; ++n)
                l << slotName(textPraefix(art), n);
        return l;
    }();
    return namen;
}

} // namespace

// Must run before the table is opened, since it adds definitions. The values it remembers belong
// to the list given; later rows get theirs through VerknuepfungsTextFelder.
void verknuepfungsTexteDefinieren(DruckTabelle &t, TDataSetFelder &felder, const documents::TVorgangsEintraege &liste)
{
    const QStringList &namen = verknuepfungsTextNamen();
    int i = 0;
    for (TVorgangsArt art : TextArten)
        for (int n = 1; n <= VerknuepfungsSlots; ++n) {
            const QString &name = namen.at(i++);
            t.zusatzfeld(felder, name, FieldType::Memo, 0, VerknuepfteVorgaengeText(liste, art, n),
                         QStringLiteral("SP_INSTANCECHAINS_POSITIONS_UNF.") + name);
        }
}

namespace {

// What the texts show of the entries: kind, number and date.
bool gleicheTexte(const documents::TVorgangsEintraege &a, const documents::TVorgangsEintraege &b)
{
    // Lists of different length are unequal, and so are the same entries in another order, because
    // the order shows in the text.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto &x, const auto &y) {
        return x.VorgangsArt == y.VorgangsArt && x.VorgangsNummer == y.VorgangsNummer && x.VorgangsDatum == y.VorgangsDatum;
    });
}

} // namespace

// Create it only after the text fields are defined and the table is open: a name not found is kept
// as -1 and would later be used as an index. The table must outlive this object, which holds a
// reference.
VerknuepfungsTextFelder::VerknuepfungsTextFelder(DruckTabelle &t) : m_t(t)
{
    for (const QString &name : verknuepfungsTextNamen())
        m_felder.push_back(t.feldIndex(name));
}

void VerknuepfungsTextFelder::setzen(const documents::TVorgangsEintraege &liste)
{
    // The flag matters for a first row with an empty list: it equals the still empty m_liste, and
    // without the flag m_werte would have no entries for the loop below to read.
    if (!m_gerechnet || !gleicheTexte(liste, m_liste)) {
        m_werte.clear();
        for (TVorgangsArt art : TextArten)
            for (int n = 1; n <= VerknuepfungsSlots; ++n)
                m_werte.push_back(VerknuepfteVorgaengeText(liste, art, n));
        m_liste = liste;
        m_gerechnet = true;
    }
    // Written for each row even when the texts are unchanged, because a newly appended row starts
    // with nulls.
    for (std::size_t i = 0; i < m_felder.size(); ++i)
        m_t.setzen(m_felder[i], m_werte[i]);
}

// Slots count from 1 to 10 and are not checked; slot 3 reads index 2. The ID of that slot decides,
// not the row's own id.
QString SlotZeile::label(int slot) const
{
    const std::size_t i = std::size_t(slot - 1);
    return slotIds[i] == 0 ? keineAngabe() : labels[i];
}

// With nurNichtNegative a negative id finds nothing, even if a row carries it. The pointer leads
// into zeilen and holds only as long as that vector is unchanged.
const SlotZeile *slotZeileZuID(const SlotZeilen &zeilen, std::int32_t id, bool nurNichtNegative)
{
    for (const SlotZeile &z : zeilen) {
        if (nurNichtNegative && z.id < 0)
            continue;
        if (z.id == id)
            return &z;
    }
    return nullptr;
}

int einzelpreisStellen()
{
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    const TGrundEinstellungen *ge = k ? k->GrundEinstellungen() : nullptr;
    return ge ? ge->NachkommaStellenEinzelpreis : 2;
}

// A negative ID counts as no currency, like 0. Otherwise a match with either source is enough, the
// basic settings or the standard currency of the lookup lists.
bool eigeneWaehrung(std::int32_t Waehrung)
{
    if (Waehrung <= 0)
        return true;
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    const TGrundEinstellungen *ge = k ? k->GrundEinstellungen() : nullptr;
    if (ge && ge->WaehrungsID > 0 && Waehrung == ge->WaehrungsID)
        return true;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return l && Waehrung == l->ksdWaehrungen.StandardWaehrung().wrID;
}

// Callers count decimals upwards from 0, while KaufmaennischRunden is handed the negated count: 2
// decimals go in as -2.
double runden(int stellen, double wert) { return documents::KaufmaennischRunden(-stellen, wert); }

QVariant einzelpreisGerundet(const QVariant &wert)
{
    if (wert.isNull())
        return wert;
    return runden(einzelpreisStellen(), wert.toDouble());
}

TFO_HauptdatenModulDM &hauptdatenModul()
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        throw AssertionFailed();
    return *dm;
}

// Column list and table name become part of the statement as they stand, since SQL takes no names
// as parameters; only the ID is bound. The callback gets the cursor open on the row and must take
// what it needs before it returns, because the cursor is given up afterwards. False means no row,
// and then the callback was not called.
bool Lesen::zeile(db::FbTransaction *t, const QString &spalten, const QString &tabelle, std::int32_t id,
                  const std::function<void(db::DataSet &)> &lesen)
{
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select %1 from %2 where (ID = :ID)").arg(spalten, tabelle);
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    if (c->eof())
        return false;
    lesen(*c);
    return true;
}

} // namespace ferolt::reporting::detail

namespace ferolt::reporting {

QString VerknuepfteVorgaengeText(const documents::TVorgangsEintraege &Liste, documents::TVorgangsArt Art, int Sprache)
{
    // Languages outside 1 to 8 take the nearest slot: 0 uses 1 and 10 uses 8.
    const int i = std::clamp(Sprache, 1, detail::VerknuepfungsSlots) - 1;
    QString text;
    for (const documents::TVorgangsEintrag &e : Liste) {
        if (e.VorgangsArt != Art)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        // Each entry brings its own leading space, so the text starts with one and two follow each
        // comma: with N as the abbreviation, undated entries A1 and A2 give " N A1,  N A2".
        text += QLatin1Char(' ') + NummerAbkuerzung[TSprache(i + 1)] + QLatin1Char(' ') + e.VorgangsNummer;
        if (e.VorgangsDatum.isValid() && e.VorgangsDatum.date() > QDate(1899, 12, 30))
            text += QLatin1Char(' ') + VomText[TSprache(i + 1)] + QLatin1Char(' ') + processing::DatumAlsText(e.VorgangsDatum);
    }
    return text;
}

} // namespace ferolt::reporting
