#pragma once

// The rows of a small lookup table (price lists, product categories) in a grid, with "Neu..."
// (F2) and "Bearbeiten..." (F3, double click) opening the row's editor; the list reads the rows
// again after each editor and stands on the row it returned.

#include "platform/ui/FormBase.h"

#include <cstdint>
#include <functional>

class QAction;

namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}

namespace ferolt::products {

class LookupRowListWindow : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    struct Columns
    {
        QString field;
        QString caption;
    };
    LookupRowListWindow(const QString &title, const QString &select, const QList<Columns> &columns,
                        std::function<std::int32_t()> create, std::function<std::int32_t(std::int32_t id)> edit,
                        QWidget *parent = nullptr);

    grid::GridView *view() const { return m_view; }
    QAction *neuAction() const { return m_neu; }
    QAction *bearbeitenAction() const { return m_bearbeiten; }
    // Reads the rows again and focuses the row with the ID (when above 0).
    void neuLesen(std::int32_t id);

private:
    QString m_select;
    QList<Columns> m_columns;
    std::function<std::int32_t()> m_create;
    std::function<std::int32_t(std::int32_t)> m_edit;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_view = nullptr;
    grid::UnboundTableModel *m_model = nullptr;
    QAction *m_neu = nullptr;
    QAction *m_bearbeiten = nullptr;
};

// The price lists in a window of their own.
void PreislistenAnzeigen(QWidget *parent);
// Calculation templates of the kind (1 purchase, 2 sales prices).
void KalkulationsvorlagenAnzeigen(QWidget *parent, int KalkulationsTyp);

} // namespace ferolt::products
