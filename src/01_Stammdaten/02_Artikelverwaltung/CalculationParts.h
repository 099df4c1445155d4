#pragma once

// What the template editor and the calculation editor share about formula components: the
// catalogue of components with their parameter names and texts, the PARTS line format, the
// in-memory tables of offered and chosen components (their statements are built from component
// IDs only), and the removal of a component's names from a formula.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class DataSet;
}
namespace memtable {
class MemDatabase;
class MemQuery;
class MemTable;
}

namespace ferolt::products {

struct CalculationComponent
{
    int id;
    const char *netName;
    const char *grossName;
    QString productDescription;
    QString templateDescription;
    QString label() const { return QString::fromLatin1(netName) + QStringLiteral(", ") + QString::fromLatin1(grossName); }
};
// The component of the ID (0 to 5), null for another.
const CalculationComponent *calculationComponent(int id);

// One line of a components list: ID, parameter name, reference (may be empty).
struct PartsLine
{
    int id = 0;
    QString name;
    QString reference;
};
PartsLine parsePartsLine(const QString &line);
// The non-empty lines of a components list.
QStringList partsLines(const QString &text);
// "ID|NAME|REFERENCE".
QString partsLine(int id, const QString &name, const QString &reference);

// The formula without any occurrence of the names (case-sensitive); operators and numbers stay.
QString formulaWithoutNames(QString formula, const QStringList &names);

// The columns of the chosen table differ between the editors: the reference is VALUE in the
// template editor and REFERENCE_VALUE in the calculation editor, which also keeps the value.
struct CalculationPartsLayout
{
    QString offeredTable;
    QString chosenTable;
    QString referenceColumn;
    QString displayColumn;
    QString valueColumn; // empty: the table keeps no value
    int labelSize;
};

struct ChosenPartValues
{
    QString reference;
    QString display;
    QString value;
};

class CalculationPartTables
{
public:
    explicit CalculationPartTables(const CalculationPartsLayout &layout);
    ~CalculationPartTables();

    const CalculationPartsLayout &layout() const { return m_layout; }
    memtable::MemTable &offered() const { return *m_offered; }
    memtable::MemTable &chosen() const { return *m_chosen; }

    // Posts a pending row of either table.
    void postPending();
    // The offered label of the component, empty when it is not offered.
    QString offeredLabel(int id);
    // Appends the component's two rows: net name with values[0], gross name with values[1].
    void appendComponent(int id, const QString &offeredLabel, const std::array<ChosenPartValues, 2> &values);
    // Deletes the component's rows; its parameter names are returned.
    QStringList removeComponent(int id);
    // The chosen rows of the component get the values (first row values[0], second values[1]).
    void updateComponent(int id, const std::array<ChosenPartValues, 2> &values);
    void markOffered(int id, bool selected);
    void clearOfferedMarks();
    void emptyChosen();
    void appendChosenLine(const PartsLine &line, const ChosenPartValues &values);
    // The chosen rows as a components list (trimmed), empty for none.
    QString partsText();
    int chosenCount();
    // LABEL and the value of each chosen row in table order (the value is empty without a value
    // column).
    struct Parameter
    {
        int id;
        QString label;
        QString value;
    };
    QList<Parameter> chosenParameters();
    // The value of the first chosen row of that exact name (empty when none).
    QString valueOfName(const QString &name);
    // Whether a chosen row has an empty trimmed value.
    bool someValueMissing();
    // Reopens both tables so that their readers see the statements' changes.
    void reopen();

    // The editors' row (a template or a calculation) with FORMULA and PARTS: removing a
    // component takes its names out of the formula and clears the formula with the last one;
    // writing PARTS clears it (and with clearFormula the formula) for no component.
    void removeFromRow(int id, db::DataSet &row);
    // Adds an offered component with the values the function obtains: 0 added, 255 not offered
    // or no values.
    std::uint8_t addComponent(int id, const std::function<bool(std::array<ChosenPartValues, 2> &)> &values);
    void writePartsToRow(db::DataSet &row, bool clearFormula);

private:
    void execute(const QString &statement);

    CalculationPartsLayout m_layout;
    std::unique_ptr<memtable::MemDatabase> m_database;
    std::unique_ptr<memtable::MemTable> m_offered;
    std::unique_ptr<memtable::MemTable> m_chosen;
    std::unique_ptr<memtable::MemQuery> m_query;
};

// Fills the offered components 0, 1, 3, 4, 5 (component 2 is never offered) with the template
// or the product descriptions, positioned on the first row. 0, or the failure of emptying.
std::uint8_t VerfuegbareBestandteileFuellen(memtable::MemTable *Tabelle, bool Vorlage);

} // namespace ferolt::products
