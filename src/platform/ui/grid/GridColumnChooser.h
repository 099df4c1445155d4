#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;

namespace grid {

class GridControl;
class GridColumn;

// The MIME type of a column dragged between the header, the group box and the column chooser:
// the column's name.
extern const char *const ColumnMimeType;

// The column chooser: the hidden columns the user may show again. A double click or a drag onto
// the header shows one; a header section dropped here hides its column.
class GridColumnChooser : public QDialog
{
    Q_OBJECT
public:
    explicit GridColumnChooser(GridControl *grid);
    void rebuild();
    QListWidget *list() const { return m_list; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showColumn(QListWidgetItem *item);

    GridControl *m_grid;
    QListWidget *m_list;
};

} // namespace grid
