/*
 * Shows the offered and the chosen components in two grids and passes the user's actions to
 * handlers set by the owner. A tick runs from the offered model through tick to onTick, which has
 * to change the tables; reread then loads both grids again from them. The models never write to
 * the tables themselves.
 */
#include "CalculationPartsGrids.h"

#include "CalculationParts.h"

#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace ferolt::products {

class CalculationPartsGrids::OfferedModel : public grid::DatasetModel
{
public:
    OfferedModel(CalculationPartsGrids *owner) : grid::DatasetModel(owner), m_owner(owner) {}
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        if (index.column() == fieldIndex(QStringLiteral("SELECTED")) && m_owner->tickable())
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Accepts only the tick column and stores nothing; the new state appears when tick rereads the
    // tables. The row's key is the component ID.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != fieldIndex(QStringLiteral("SELECTED")))
            return false;
        // toInt covers numbers such as the stored -1, toBool covers a text such as "true", whose
        // toInt is 0.
        const bool an = value.toInt() != 0 || value.toBool();
        return m_owner->tick(keyValue(index.row()).toInt(), an);
    }

private:
    CalculationPartsGrids *m_owner;
};

class CalculationPartsGrids::ChosenModel : public grid::DatasetModel
{
public:
    using grid::DatasetModel::DatasetModel;
    // Chosen rows change only through the handlers, so the edit flag is removed whatever the base
    // class returns.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return grid::DatasetModel::flags(index) & ~Qt::ItemIsEditable;
    }
};

// The tables are kept by reference and must outlive this object. The closing reread opens them and
// needs views and models to exist, so it has to stay last.
CalculationPartsGrids::CalculationPartsGrids(CalculationPartTables &tables, QWidget *parent,
                                             const QList<QPair<QString, QString>> &chosenColumns)
    : QObject(parent), m_tables(tables), m_offeredGrid(new grid::GridControl(parent)), m_chosenGrid(new grid::GridControl(parent))
{
    m_offeredGrid->setObjectName(QStringLiteral("cxGridBestandteile"));
    m_chosenGrid->setObjectName(QStringLiteral("cxGridAusgewaehlt"));
    m_offeredView = m_offeredGrid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridBestandteileDBTableView"));
    m_offeredView->setKeyFieldName(QStringLiteral("ID"));
    m_offeredView->setColumnAutoWidth(true);
    m_offeredView->editing = true;
    auto spalte = [](grid::GridView *v, const QString &feld, const QString &titel) {
        return v->addColumn(v->name() + feld, feld, titel);
    };
    spalte(m_offeredView, QStringLiteral("SELECTED"), QString())->makeTickColumn(24);
    spalte(m_offeredView, QStringLiteral("LABEL"), QStringLiteral("Bezeichnung"));
    spalte(m_offeredView, QStringLiteral("DESCRIPTION"), QStringLiteral("Beschreibung"))->setEditorKind(grid::EditorKind::Memo);

    m_chosenView = m_chosenGrid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridAusgewaehltDBTableView"));
    // No key field here: a component has two chosen rows with the same ID, so the ID does not
    // identify a row.
    m_chosenView->setKeyFieldName(QString());
    m_chosenView->setColumnAutoWidth(true);
    for (const auto &c : chosenColumns)
        spalte(m_chosenView, c.first, c.second);

    m_offeredModel = new OfferedModel(this);
    m_offeredModel->setKeyFieldName(QStringLiteral("ID"));
    m_chosenModel = new ChosenModel(this);
    m_chosenModel->setKeyFieldName(QString());
    // The handler is looked up at the time of the click, so it may be set after construction or
    // left empty.
    connect(m_chosenGrid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (onChosenDoubleClick && row >= 0)
            onChosenDoubleClick(row);
    });
    reread();
}

CalculationPartsGrids::~CalculationPartsGrids() = default;

bool CalculationPartsGrids::tick(int id, bool ticked)
{
    if (!m_tickable || !onTick)
        return false;
    const bool ok = onTick(id, ticked);
    // Done after a refusal too, so that the box falls back to the stored state.
    reread();
    return ok;
}

void CalculationPartsGrids::reread()
{
    m_tables.reopen();
    const int fokus = m_chosenView->focusedRowIndex();
    m_offeredModel->setDataSet(&m_tables.offered());
    m_offeredView->setDataModel(m_offeredModel);
    m_offeredModel->reread();
    m_chosenModel->setDataSet(&m_tables.chosen());
    m_chosenView->setDataModel(m_chosenModel);
    m_chosenModel->reread();
    m_offeredView->refreshRows();
    m_chosenView->refreshRows();
    // Keeps the focus near its old place: with row 5 focused and six rows reduced to four, it
    // moves to row 3. The check for rows is needed because std::clamp requires an upper bound not
    // below the lower one.
    if (m_chosenView->rowCount() > 0)
        m_chosenView->setFocusedRowIndex(std::clamp(fokus, 0, m_chosenView->rowCount() - 1));
}

int CalculationPartsGrids::chosenId(int row) const
{
    grid::GridColumn *c = m_chosenView->columnByFieldName(QStringLiteral("ID"));
    if (row < 0 || row >= m_chosenView->rowCount())
        return -1;
    // The view can answer only if the owner chose ID as a visible column. Otherwise the row is
    // translated to its record and the model is asked.
    if (c)
        return m_chosenView->value(row, c).toInt();
    const int record = m_chosenView->rowRecordIndex(row);
    return record < 0 ? -1 : m_chosenModel->value(record, m_chosenModel->fieldIndex(QStringLiteral("ID"))).toInt();
}

QString CalculationPartsGrids::chosenLabel(int row) const
{
    const int record = m_chosenView->rowRecordIndex(row);
    return record < 0 ? QString() : m_chosenModel->value(record, m_chosenModel->fieldIndex(QStringLiteral("LABEL"))).toString();
}

// Selected text is replaced by the name. textCursor returns a copy, so the moved cursor has to be
// set back; the focus lets the user type the next operator at once.
void insertIntoFormula(QPlainTextEdit *memo, const QString &name)
{
    QTextCursor c = memo->textCursor();
    c.insertText(name + QLatin1Char(' '));
    memo->setTextCursor(c);
    memo->setFocus();
}

} // namespace ferolt::products
