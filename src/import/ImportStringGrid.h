#pragma once

// The string grid of the import's source preview: a table of texts whose first rows and columns
// are fixed (drawn like headers, never selected), with several separate columns selectable by mouse.

#include <QTableView>

class ImportStringModel;

class ImportStringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit ImportStringGrid(QWidget *parent = nullptr);
    ~ImportStringGrid() override;

    // Rows of cells; shorter rows are padded. Repainting waits until the grid is filled.
    void setCells(const QList<QStringList> &rows, int columns);
    QString cell(int row, int column) const;
    int rowCount() const;
    int columnCount() const;
    int fixedRows() const;
    int fixedCols() const;
    void setFixedRows(int n);
    void setFixedCols(int n);
    // Every column (fixed ones too) to its content plus 4 pixels, every row to its content; a
    // column with a width of its own (from the file, 0 none) keeps it.
    void fitToContents();
    void setOwnColumnWidths(const QList<int> &widths) { m_ownWidths = widths; }
    // Selects the column and scrolls it to the middle of the view.
    void selectColumnCentered(int column);
    void clearColumnSelection();
    QList<int> selectedColumnList() const;

private:
    ImportStringModel *m_model;
    QList<int> m_ownWidths;
};
