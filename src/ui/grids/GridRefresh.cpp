/*
 * Reloads a list's data and then restores the focused record and the keyboard focus. The key of
 * the focused record has to be read before the reload and located after it. RefreshScope keeps the
 * wait cursor and the suspended smart refresh for the whole run, also when an exception leaves it.
 */
#include "GridRefresh.h"

#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QApplication>

using namespace grid;

namespace {

// Cursor and smart refresh come back on every way out.
class RefreshScope
{
public:
    explicit RefreshScope(GridView *view) : m_view(view)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Only a grouped table view with smart refresh on is changed. m_smart records this, so the
        // destructor never turns it on for a view that had it off.
        if (m_view && m_view->kind() == ViewKind::DBTable && m_view->smartRefresh && m_view->grouped()) {
            m_view->smartRefresh = false;
            m_smart = true;
        }
    }
    ~RefreshScope()
    {
        QApplication::restoreOverrideCursor();
        if (m_smart)
            m_view->smartRefresh = true;
    }

private:
    GridView *m_view;
    bool m_smart = false;
};

} // namespace

void GridDatenAktualisieren(int aktualisierungsArt, const std::function<void()> &transaktionAktualisieren,
                            DatasetModel *query, GridControl *grid, int datensatzID, bool schliessenUndOeffnen,
                            bool berechneteFelderEntfernen)
{
    // Our datasets have no calculated-fields handler that could run during the refresh.
    Q_UNUSED(berechneteFelderEntfernen);
    GridView *view = grid ? grid->activeView() : nullptr;
    RefreshScope scope(view);
    // Without an ID to go to, the focus stays on the record it was on.
    QVariant focusedKey;
    // The key is kept rather than the index, because after the reload the same index may hold
    // another record.
    if (view && aktualisierungsArt != 1 && view->focusedRecordIndex() >= 0 && query)
        focusedKey = query->keyValue(view->focusedRecordIndex());
    // Runs before the query is reloaded, so that the query reads after the transaction has been
    // renewed.
    if (transaktionAktualisieren)
        transaktionAktualisieren();
    if (query) {
        if (schliessenUndOeffnen) {
            query->close();
            query->open();
        } else {
            query->refresh();
        }
    }
    if (view) {
        if (aktualisierungsArt == 1)
            view->locateKey(datensatzID);
        else if (focusedKey.isValid())
            view->locateKey(focusedKey);
    }
    // A hidden or disabled grid skips only focus and selection; data and focused record are
    // already up to date.
    if (!grid || !grid->isVisible() || !grid->isEnabled())
        return;
    grid->body()->setFocus();
    if (!view)
        return;
    const int row = view->focusedRowIndex();
    if (row >= 0 && (view->kind() == ViewKind::DBTable || view->kind() == ViewKind::DBBandedTable)) {
        view->selectRow(row, true);
        // On a group row the group is opened and the focus moves to the line below it, from row 4
        // to row 5.
        if (view->selectedRecordCount() > 0 && view->rowKind(row) == RowKind::Group) {
            view->expandRow(row, true);
            view->setFocusedRowIndex(row + 1);
        }
    }
}
