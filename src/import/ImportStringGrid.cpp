/*
 * Shows a list of string rows through a read-only table model whose leading rows and columns take
 * button colours and refuse selection. The model holds the texts and both fixed counts; the grid
 * passes lookups and changes on to it and adds sizing, column selection and scrolling. A proxy
 * style makes room above the text for accented capitals. fitToContents measures the cells present
 * at the call, so it belongs after setCells and setOwnColumnWidths.
 */
#include "import/ImportStringGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>

class ImportStringModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const bool fixed = isFixed(index);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The inner value() gives an empty string past the end of a shorter row: a row of two
            // texts in a grid of four columns shows columns 2 and 3 empty.
            return m_rows.at(index.row()).value(index.column());
        case Qt::BackgroundRole:
            return fixed ? QVariant(QApplication::palette().brush(QPalette::Button)) : QVariant();
        case Qt::ForegroundRole:
            return fixed ? QVariant(QApplication::palette().brush(QPalette::ButtonText)) : QVariant();
        case Qt::TextAlignmentRole:
            return fixed ? QVariant(Qt::AlignCenter) : QVariant(int(Qt::AlignLeft | Qt::AlignTop));
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Fixed cells stay enabled but lack the selectable flag, so selecting a whole column
        // leaves its caption cells out.
        return isFixed(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    // One fixed direction is enough: with fixedRows 1 and fixedCols 2, cells (0,5) and (3,1) are
    // fixed, (3,2) is not.
    bool isFixed(const QModelIndex &i) const { return i.row() < fixedRows || i.column() < fixedCols; }
    void reset(const QList<QStringList> &rows, int columns)
    {
        // A reset also makes the view drop its selection; the fixed counts survive it.
        beginResetModel();
        m_rows = rows;
        m_columns = columns;
        endResetModel();
    }
    void fixedChanged()
    {
        // An empty table has no last cell to name, so nothing is signalled then.
        if (!m_rows.isEmpty() && m_columns > 0)
            emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_columns - 1));
    }

    int fixedRows = 0, fixedCols = 0;
    QList<QStringList> m_rows;
    int m_columns = 0;
};

namespace {

// The cells hold their text at the top, and the cell clips it: the dots of a capital umlaut ("Ö")
// rise above the font's ascent and were cut off. The text starts that much lower.
class ZellenStil : public QProxyStyle
{
public:
    // The rectangle's top is negative above the baseline: a top of -15 with an ascent of 13 gives
    // 2 pixels, a top of -12 gives 0.
    static int oben(const QFontMetrics &fm) { return qMax(0, -fm.boundingRect(QStringLiteral("ÄÖÜÂÉ")).top() - fm.ascent()); }
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subElementRect(element, option, widget);
        if (element == SE_ItemViewItemText && option)
            r.setTop(r.top() + oben(option->fontMetrics));
        return r;
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The item grows by what subElementRect takes from the top; otherwise the last line of a
        // row fitted to its content would lose that height.
        if (type == CT_ItemViewItem && option)
            s.rheight() += oben(option->fontMetrics);
        return s;
    }
};

} // namespace

ImportStringGrid::ImportStringGrid(QWidget *parent) : QTableView(parent), m_model(new ImportStringModel(this))
{
    setModel(m_model);
    auto *stil = new ZellenStil;
    // setStyle does not take ownership, so the grid becomes the parent that deletes the style.
    stil->setParent(this);
    setStyle(stil);
    // The caption row is the grid's own first row, as the reader shows it.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setSelectionBehavior(QAbstractItemView::SelectColumns);
    // In this mode a plain click toggles a column and leaves the others selected, without a
    // modifier key.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    setShowGrid(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

ImportStringGrid::~ImportStringGrid() = default;

void ImportStringGrid::setCells(const QList<QStringList> &rows, int columns)
{
    setUpdatesEnabled(false);
    m_model->reset(rows, columns);
    setUpdatesEnabled(true);
}

// Indexes outside the table give an empty string, since both value() calls fall back to a default.
QString ImportStringGrid::cell(int row, int column) const { return m_model->m_rows.value(row).value(column); }
int ImportStringGrid::rowCount() const { return m_model->rowCount(); }
int ImportStringGrid::columnCount() const { return m_model->columnCount(); }
int ImportStringGrid::fixedRows() const { return m_model->fixedRows; }
int ImportStringGrid::fixedCols() const { return m_model->fixedCols; }

void ImportStringGrid::setFixedRows(int n)
{
    m_model->fixedRows = qMax(0, n);
    m_model->fixedChanged();
}

void ImportStringGrid::setFixedCols(int n)
{
    m_model->fixedCols = qMax(0, n);
    m_model->fixedChanged();
}

void ImportStringGrid::fitToContents()
{
    setUpdatesEnabled(false);
    resizeColumnsToContents();
    // An own width above 0 wins; a 0 or a missing entry means the measured one. With own widths
    // {80, 0}, column 0 gets 80 and column 1, measured at 50, gets 54.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, m_ownWidths.value(c) > 0 ? m_ownWidths.value(c) : columnWidth(c) + 4);
    // Rows come after the columns because word wrap makes their height depend on the final widths.
    resizeRowsToContents();
    setUpdatesEnabled(true);
}

void ImportStringGrid::selectColumnCentered(int column)
{
    // Refuses fixed columns, columns outside the table (negative ones too, as fixedCols is at
    // least 0) and tables without a row below the fixed ones.
    if (column < m_model->fixedCols || column >= columnCount() || rowCount() <= m_model->fixedRows)
        return;
    const QModelIndex top = m_model->index(m_model->fixedRows, column);
    const QModelIndex bottom = m_model->index(rowCount() - 1, column);
    // Select without Clear adds the column to those already selected.
    selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::Select);
    scrollTo(top, QAbstractItemView::PositionAtCenter);
    // Columns are centred horizontally as well.
    const int middle = columnViewportPosition(column) + columnWidth(column) / 2 - viewport()->width() / 2;
    // The offset is in pixels, which fits the bar only because the constructor sets
    // ScrollPerPixel. A column at 300, 100 wide, in a viewport of 400 gives 300 + 50 - 200 = 150
    // to the right; the bar stops at its ends, so outer columns may stay off centre.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + middle);
}

void ImportStringGrid::clearColumnSelection() { selectionModel()->clearSelection(); }

QList<int> ImportStringGrid::selectedColumnList() const
{
    QList<int> columns;
    // The selection lists single cells, so a column turns up once per selected row and is kept
    // once.
    for (const QModelIndex &i : selectionModel()->selectedIndexes())
        if (!columns.contains(i.column()))
            columns << i.column();
    std::sort(columns.begin(), columns.end());
    return columns;
}
