/*
 * Keeps the components of a price formula in two in-memory tables, one offered and one chosen, and
 * turns them into the PARTS and FORMULA fields of a row. A component enters through addComponent
 * as two chosen rows, net and gross, and leaves through removeFromRow, which also takes its names
 * out of the formula. Rows are changed either through the table objects or by statements on the
 * one shared query, so a table has to be refreshed after a statement before its readers see the
 * change. Methods that walk the chosen table move its cursor.
 */
#include "CalculationParts.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "platform/db/DataSet.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <QRegularExpression>

namespace ferolt::products {

namespace {

const std::array<CalculationComponent, 6> &catalogue()
{
    // The entries must stand in the order of their IDs, because calculationComponent uses the ID
    // as the index: ID 3 has to be the fourth entry. The array is static, so pointers into it stay
    // valid while the program runs.
    static const std::array<CalculationComponent, 6> c{{
        {0, "NPREIS_AP", "BPREIS_AP", QStringLiteral("Ein bestimmter Brutto- und Netto-EK-Preis des aktuellen Produktes."),
         QStringLiteral("Ein bestimmter Brutto- und Netto-EK-Preis des Produktes, bei dem diese Kalkulationsvorlage später zur "
                        "Berechnung von VK-Preisen verwendet werden soll. Die Auswahl der EK-Preise erfolgt erst bei Verwendung "
                        "dieser Kalkulationsvorlage.")},
        {1, "NPREIS_BP", "BPREIS_BP",
         QStringLiteral("Brutto- und Netto-EK-Preis eines \"Basisproduktes\", das für die VK-Preisgestaltung des aktuellen Produktes "
                        "von Bedeutung ist."),
         QStringLiteral("Brutto- und Netto-EK-Preis eines \"Basisproduktes\", das für die VK-Preisgestaltung bei anderen Produkten "
                        "von Bedeutung ist.\n\rBei Auswahl dieser Variablen müssen Sie zuerst das Basisprodukt auswählen und dann "
                        "eines seiner EK-Preise.")},
        {2, "NPREIS_LB", "BPREIS_LB", QStringLiteral("Brutto- und Netto-EK-Preis des Produktes aus der letzten Bestellung."),
         QStringLiteral("Brutto- und Netto-EK-Preis des Produktes aus der letzten Bestellung.\n\rDer jeweils aktuelle Wert wird "
                        "automatisch bei Verwendung dieser Kalkulationsvorlage ermittelt.")},
        {3, "NGEWICHT", "BGEWICHT", QStringLiteral("Brutto- und Netto-Gewicht des aktuellen Produktes."),
         QStringLiteral("Brutto- und Netto-Gewicht des Produktes, bei dem diese Kalkulationsvorlage später zur Berechnung von "
                        "VK-Preisen verwendet werden soll. Der jeweils aktuelle Wert wird automatisch bei Verwendung dieser "
                        "Kalkulationsvorlage übernommen.")},
        {4, "NPREIS_MIN", "BPREIS_MIN", QStringLiteral("Niedrigster Brutto- und Netto-EK-Preis des aktuellen Produktes."),
         QStringLiteral("Niedrigster Brutto- und Netto-EK-Preis des Produktes, bei dem diese Kalkulationsvorlage später zur "
                        "Berechnung von VK-Preisen verwendet werden soll. Die Ermittlung der EK-Preise erfolgt erst bei Verwendung "
                        "dieser Kalkulationsvorlage.")},
        {5, "NPREIS_DSCHNITT", "BPREIS_DSCHNITT", QStringLiteral("Durchschnittlicher Brutto- und Netto-EK-Preis des aktuellen Produktes."),
         QStringLiteral("Durchschnittlicher Brutto- und Netto-EK-Preis des Produktes, bei dem diese Kalkulationsvorlage später zur "
                        "Berechnung von VK-Preisen verwendet werden soll. Die Ermittlung der EK-Preise erfolgt erst bei Verwendung "
                        "dieser Kalkulationsvorlage.")},
    }};
    return c;
}

const QString ID = QStringLiteral("ID");
const QString LABEL = QStringLiteral("LABEL");
const QString SELECTED = QStringLiteral("SELECTED");

} // namespace

const CalculationComponent *calculationComponent(int id)
{
    return id >= 0 && id < int(catalogue().size()) ? &catalogue()[size_t(id)] : nullptr;
}

// Splits at the first two bars only, so a reference may itself contain bars: "1|NPREIS_BP|17|4"
// gives ID 1, name "NPREIS_BP" and reference "17|4". With one bar the reference stays empty, with
// none the whole line is taken as the ID.
PartsLine parsePartsLine(const QString &line)
{
    PartsLine z;
    const qsizetype a = line.indexOf(QLatin1Char('|'));
    if (a < 0) {
        z.id = detail::intOr(line.trimmed(), 0);
        return z;
    }
    z.id = detail::intOr(line.left(a).trimmed(), 0);
    const qsizetype b = line.indexOf(QLatin1Char('|'), a + 1);
    if (b < 0) {
        z.name = line.mid(a + 1).trimmed();
        return z;
    }
    z.name = line.mid(a + 1, b - a - 1).trimmed();
    z.reference = line.mid(b + 1).trimmed();
    return z;
}

// "\r\n" comes first in the pattern so that it counts as one break. Lines of blanks only are
// dropped, the others are returned untrimmed; parsePartsLine trims the pieces.
QStringList partsLines(const QString &text)
{
    QStringList r;
    for (const QString &z : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!z.trimmed().isEmpty())
            r << z;
    return r;
}

// Nothing is escaped: a bar in the name would move the rest into the reference when the line is
// parsed again, while a bar in the reference survives.
QString partsLine(int id, const QString &name, const QString &reference)
{
    return QString::number(id) + QLatin1Char('|') + name + QLatin1Char('|') + reference;
}

// Removes plain substrings, not whole words: "NPREIS_AP * 2" without "NPREIS_AP" becomes " * 2".
// This works for the catalogue because none of its names contains another; a new name such as
// "NPREIS_AP2" would lose its front part when "NPREIS_AP" is removed.
QString formulaWithoutNames(QString formula, const QStringList &names)
{
    for (const QString &n : names)
        if (!n.isEmpty())
            formula.remove(n, Qt::CaseSensitive);
    return formula;
}

// Both tables and the query work on the same database object, so it has to be constructed before
// them and destroyed after them; the order of the members in the class ensures both.
CalculationPartTables::CalculationPartTables(const CalculationPartsLayout &layout)
    : m_layout(layout), m_database(std::make_unique<memtable::MemDatabase>()),
      m_offered(std::make_unique<memtable::MemTable>(layout.offeredTable, *m_database)),
      m_chosen(std::make_unique<memtable::MemTable>(layout.chosenTable, *m_database)),
      m_query(std::make_unique<memtable::MemQuery>(*m_database))
{
    memtable::MemTable &o = *m_offered;
    o.addFieldDef(ID, db::FieldType::Integer);
    o.addFieldDef(SELECTED, db::FieldType::SmallInt);
    // Holds both names of a component; the longest label, "NPREIS_DSCHNITT, BPREIS_DSCHNITT", has
    // 32 characters. A chosen row stores one name, at most 15 characters from the catalogue, in a
    // field of layout.labelSize.
    o.addFieldDef(LABEL, db::FieldType::String, 40);
    o.addFieldDef(QStringLiteral("DESCRIPTION"), db::FieldType::Memo);
    o.createTable();
    memtable::MemTable &c = *m_chosen;
    c.addFieldDef(ID, db::FieldType::Integer);
    c.addFieldDef(LABEL, db::FieldType::String, layout.labelSize);
    c.addFieldDef(layout.referenceColumn, db::FieldType::String, 200);
    c.addFieldDef(layout.displayColumn, db::FieldType::String, 200);
    if (!layout.valueColumn.isEmpty())
        c.addFieldDef(layout.valueColumn, db::FieldType::String, 200);
    c.createTable();
    // Only the chosen table is opened here. The offered one stays closed until it is filled or
    // reopen is called, hence the isOpen checks before it is refreshed.
    c.open();
}

// Defined here because the header only forward-declares the memtable classes, and unique_ptr needs
// the complete types to delete them.
CalculationPartTables::~CalculationPartTables() = default;

// Reuses the query that offeredLabel and removeComponent also read with, so any result still open
// on it is closed first. Callers must have finished reading before they come here.
void CalculationPartTables::execute(const QString &statement)
{
    memtable::MemQuery &q = *m_query;
    q.close();
    q.sql().clear();
    q.sql() << statement;
    q.execute();
}

// partsText, chosenParameters, removeFromRow and addComponent call this first, so that a row still
// being edited is stored before the tables are read or changed by a statement.
void CalculationPartTables::postPending()
{
    for (memtable::MemTable *t : {m_offered.get(), m_chosen.get()})
        if (t->isOpen() && t->isEditing())
            t->post();
}

QString CalculationPartTables::offeredLabel(int id)
{
    memtable::MemQuery &q = *m_query;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from %1 where ID = %2").arg(m_layout.offeredTable).arg(id);
    q.open();
    const QString label = q.eof() ? QString() : q.field(LABEL).asString();
    q.close();
    return label;
}

// Splits the label at its first comma: "NPREIS_AP, BPREIS_AP" gives "NPREIS_AP" for values[0] and
// "BPREIS_AP" for values[1]. The net row must be appended first, since updateComponent tells the
// two apart only by their order.
void CalculationPartTables::appendComponent(int id, const QString &offeredLabel, const std::array<ChosenPartValues, 2> &values)
{
    const QString namen[2] = {offeredLabel.section(QLatin1Char(','), 0, 0).trimmed(), offeredLabel.section(QLatin1Char(','), 1).trimmed()};
    memtable::MemTable &c = *m_chosen;
    if (!c.isOpen())
        c.open();
    for (int i = 0; i < 2; ++i)
        appendChosenLine({id, namen[i], QString()}, values[size_t(i)]);
}

void CalculationPartTables::appendChosenLine(const PartsLine &line, const ChosenPartValues &values)
{
    memtable::MemTable &c = *m_chosen;
    if (!c.isOpen())
        c.open();
    c.append();
    c.field(ID).setInteger(line.id);
    c.field(LABEL).setString(line.name);
    c.field(m_layout.referenceColumn).setString(values.reference);
    c.field(m_layout.displayColumn).setString(values.display);
    if (!m_layout.valueColumn.isEmpty())
        c.field(m_layout.valueColumn).setString(values.value);
    c.post();
}

// The names have to be collected before the delete, as they are stored only in the rows it
// removes. An ID without chosen rows gives an empty list.
QStringList CalculationPartTables::removeComponent(int id)
{
    QStringList namen;
    memtable::MemQuery &q = *m_query;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from %1 where ID = %2").arg(m_layout.chosenTable).arg(id);
    q.open();
    for (; !q.eof(); q.next())
        namen << q.field(LABEL).asString();
    q.close();
    execute(QStringLiteral("delete from %1 where ID = %2").arg(m_layout.chosenTable).arg(id));
    m_chosen->refresh();
    return namen;
}

void CalculationPartTables::updateComponent(int id, const std::array<ChosenPartValues, 2> &values)
{
    memtable::MemTable &c = *m_chosen;
    int i = 0;
    for (c.first(); !c.eof(); c.next()) {
        if (c.field(ID).asInteger() != id)
            continue;
        // The index stops at 1, so the array is never overrun: the first matching row takes
        // values[0], the second and any further one values[1].
        const ChosenPartValues &v = values[size_t(std::min(i++, 1))];
        c.edit();
        c.field(m_layout.referenceColumn).setString(v.reference);
        c.field(m_layout.displayColumn).setString(v.display);
        if (!m_layout.valueColumn.isEmpty())
            c.field(m_layout.valueColumn).setString(v.value);
        c.post();
    }
}

// A tick is stored as -1 and its absence as 0. The update bypasses the table object, which is
// therefore refreshed if it is open.
void CalculationPartTables::markOffered(int id, bool selected)
{
    execute(QStringLiteral("update %1 set SELECTED = %2 where ID = %3").arg(m_layout.offeredTable).arg(selected ? -1 : 0).arg(id));
    if (m_offered->isOpen())
        m_offered->refresh();
}

void CalculationPartTables::clearOfferedMarks()
{
    execute(QStringLiteral("update %1 set SELECTED = 0").arg(m_layout.offeredTable));
    if (m_offered->isOpen())
        m_offered->refresh();
}

// Leaves the chosen table open in case emptying has closed it, because the methods that read it
// return nothing for a closed table.
void CalculationPartTables::emptyChosen()
{
    SpeicherTabelleLeeren(m_chosen.get());
    if (!m_chosen->isOpen())
        m_chosen->open();
}

QString CalculationPartTables::partsText()
{
    postPending();
    QStringList zeilen;
    memtable::MemTable &c = *m_chosen;
    if (!c.isOpen())
        return {};
    for (c.first(); !c.eof(); c.next())
        zeilen << partsLine(c.field(ID).asInteger(), c.field(LABEL).asString(), c.field(m_layout.referenceColumn).asString());
    // Lines are joined without a break after the last one. Trimming cannot harm the start, which
    // is an ID, but it also cuts blanks at the end of the last reference.
    return zeilen.join(QStringLiteral("\r\n")).trimmed();
}

// A closed table gives 0 just like an empty one, and removeFromRow clears the formula on 0;
// pub_BestandteilEntfernen returns 255 for a closed table before it gets that far.
int CalculationPartTables::chosenCount() { return int(chosenParameters().size()); }

QList<CalculationPartTables::Parameter> CalculationPartTables::chosenParameters()
{
    postPending();
    QList<Parameter> r;
    memtable::MemTable &c = *m_chosen;
    if (!c.isOpen())
        return r;
    for (c.first(); !c.eof(); c.next())
        r << Parameter{c.field(ID).asInteger(), c.field(LABEL).asString(),
                       m_layout.valueColumn.isEmpty() ? QString() : c.field(m_layout.valueColumn).asString()};
    return r;
}

// An empty result can mean an unknown name or a row whose value is empty; someValueMissing finds
// the second case.
QString CalculationPartTables::valueOfName(const QString &name)
{
    for (const Parameter &p : chosenParameters())
        if (p.label == name)
            return p.value;
    return {};
}

// Without a value column each value is empty, so the result is then true as soon as one component
// is chosen. With no chosen rows it is false.
bool CalculationPartTables::someValueMissing()
{
    for (const Parameter &p : chosenParameters())
        if (p.value.trimmed().isEmpty())
            return true;
    return false;
}

// Both cursors end on the first row, so a caller that needs its old position has to save it
// itself.
void CalculationPartTables::reopen()
{
    for (memtable::MemTable *t : {m_offered.get(), m_chosen.get()}) {
        if (t->isOpen())
            t->refresh();
        else
            t->open();
        t->first();
    }
}

// Changes the tables first and the row last, without posting the row. PARTS is not touched;
// writePartsToRow brings it up to date.
void CalculationPartTables::removeFromRow(int id, db::DataSet &row)
{
    postPending();
    const QString formel = row.field(QStringLiteral("FORMULA")).asString();
    const QStringList namen = removeComponent(id);
    markOffered(id, false);
    if (!row.isEditing())
        row.edit();
    // Counted after the removal, so 0 means this was the last component and operators or numbers
    // left in the formula go as well. Otherwise only the removed names are cut out, and an empty
    // formula is left as it is.
    if (chosenCount() == 0)
        row.field(QStringLiteral("FORMULA")).clear();
    else if (!formel.isEmpty())
        row.field(QStringLiteral("FORMULA")).setString(formulaWithoutNames(formel, namen));
}

std::uint8_t CalculationPartTables::addComponent(int id, const std::function<bool(std::array<ChosenPartValues, 2> &)> &values)
{
    postPending();
    const QString label = offeredLabel(id);
    std::array<ChosenPartValues, 2> werte;
    // The function is called only for an offered component, so nothing is asked for an unknown ID.
    // Both refusals come before the first change to the tables.
    if (label.isEmpty() || !values(werte))
        return 255;
    appendComponent(id, label, werte);
    markOffered(id, true);
    return 0;
}

void CalculationPartTables::writePartsToRow(db::DataSet &row, bool clearFormula)
{
    if (!row.isEditing())
        row.edit();
    const QString parts = partsText();
    // clearFormula matters only when no component is left; with components present the formula is
    // never touched. The row stays in edit mode in both cases.
    if (!parts.isEmpty()) {
        row.field(QStringLiteral("PARTS")).setString(parts);
        return;
    }
    row.field(QStringLiteral("PARTS")).clear();
    if (clearFormula)
        row.field(QStringLiteral("FORMULA")).clear();
}

std::uint8_t VerfuegbareBestandteileFuellen(memtable::MemTable *Tabelle, bool Vorlage)
{
    if (const std::uint8_t r = SpeicherTabelleLeeren(Tabelle); r != 0)
        return r;
    if (!Tabelle->isOpen())
        Tabelle->open();
    // The IDs must exist in the catalogue, since the pointer is used without a null check. The
    // rows start unticked, so components already chosen have to be marked afterwards with
    // markOffered.
    for (int id : {0, 1, 3, 4, 5}) {
        const CalculationComponent *k = calculationComponent(id);
        Tabelle->append();
        Tabelle->field(ID).setInteger(id);
        Tabelle->field(SELECTED).setInteger(0);
        Tabelle->field(LABEL).setString(k->label());
        Tabelle->field(QStringLiteral("DESCRIPTION")).setString(Vorlage ? k->templateDescription : k->productDescription);
        Tabelle->post();
    }
    Tabelle->first();
    return 0;
}

} // namespace ferolt::products
