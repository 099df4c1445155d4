#pragma once

// What the operations of the position clipboard share: the guard that restores view, query and
// selection on every way out, the write of one row, and the row tests.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace db {
class DataSet;
}
namespace grid {
class GridControl;
class GridView;
}
class TGridAuswahlSpeichern;

namespace positionclipboard {

// AN, AF, LS, ... of the kind; empty for another code.
QString kindAbbreviation(qint8 kind);
// The position tables' columns of the document's ID and number (none for letters' number).
QString headIdColumn(qint8 kind);
QString headNumberColumn(qint8 kind);

grid::GridControl *gridOf(grid::GridView *view);
// The value of a view column (by index) in the query's current row; null without that column
// or without a current row.
QVariant currentValue(db::DataSet *query, grid::GridView *view, int column);
// Whether the query's current row counts as empty: a given check column (-1 is left out)
// without value; with neither column given it always does.
bool currentRowEmpty(db::DataSet *query, grid::GridView *view, int check1, int check2);
// Whether the row of that record (-1: the focused one) is incomplete by its position type
// (true without such a row).
bool fokusUnvollstaendig(grid::GridView *view, int record = -1);
// Whether the last selected record is the view's last record.
bool lastSelectedIsLast(grid::GridView *view);
// Puts the query on the row of the view's focused record (by its key), when it has one.
void followFocus(db::DataSet *query, grid::GridView *view);

// Writes one row: prepare puts the query into edit or insert state and sets its fields, then
// the retrying post runs. A failure is shown with MeldungPositionSpeichern and the row given up
// (never left in edit state for the next operation): false.
bool writeRow(db::DataSet *query, const std::function<void()> &prepare);

// Where a paste or drop put its new rows: after the row it wrote into, before the row that was
// focused, or at the end.
struct Einstieg
{
    QVariant nach;
    QVariant vor;
};
// Gives the new rows (IDs in the order they came) the places where they entered and every
// stored row a POSID from 1 in that order: the copied POSIDs would sort them beside the rows
// they were copied from. False when a row could not be written (reported).
bool plaetzeGeben(db::DataSet *query, const QVector<qint32> &neu, const Einstieg &einstieg);

// Remembers the focused key and the selection and begins a view update; the destructor gives
// up a row left in edit state, reads the query's rows into the view again, ends the update and
// restores focus and selection.
class ViewRestore
{
public:
    // With byKeys the selected records are found again by their keys (a move changes the rows'
    // places), else the selection keeper restores the selected rows.
    ViewRestore(grid::GridView *view, db::DataSet *query, TGridAuswahlSpeichern &selection, bool disableControls,
                bool byKeys = false);
    ~ViewRestore();
    ViewRestore(const ViewRestore &) = delete;
    ViewRestore &operator=(const ViewRestore &) = delete;

    QVariant focusedKey() const { return m_key; }

private:
    grid::GridView *m_view;
    db::DataSet *m_query;
    TGridAuswahlSpeichern &m_selection;
    bool m_controls;
    bool m_byKeys;
    QVariant m_key;
    QVariantList m_selectedKeys;
};

} // namespace positionclipboard
