#pragma once

#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>
#include <optional>

class QLineEdit;
class QTimer;
class QHBoxLayout;

namespace grid {

class GridControl;
class GridColumn;

// Header with the columns' captions and the sort order of every sorted column (arrow and position).
class GridHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeaderView(GridControl *grid);
    // What a section shows: its column's caption, else the model's header.
    QString sectionText(int logicalIndex) const;
    // The caption as a section of that width shows it: cut at its end with an ellipsis.
    QString shownText(int logicalIndex, int width) const;
    // The width a section needs to show its whole caption, with room for the sort mark.
    int captionWidth(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void changeEvent(QEvent *event) override;
    // A section pulled down or up out of the header is dragged as its column (to the group box
    // or the column chooser); a column from the chooser dropped here is shown at that place.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    GridControl *m_grid;
    int m_pressedSection = -1;
    QPoint m_pressPos;
    mutable QHash<QString, int> m_captionWidths; // font key and caption -> width
};

// The filter row: one editor per visible column, aligned to the header sections.
class GridFilterRow : public QWidget
{
    Q_OBJECT
public:
    explicit GridFilterRow(GridControl *grid, QWidget *parent);
    void rebuild();
    void place();
    // A shown column bound to its field has no editor yet (it was bound after the last rebuild).
    bool missesEditors() const;
    QLineEdit *editorFor(GridColumn *c) const;
    // Applies the text of a column's editor as its criterion.
    void apply(GridColumn *c);
    // Focuses the field of the column (else the first one that filters); false without one.
    bool focusEditor(GridColumn *c);

protected:
    // Down in a field goes on to the rows below.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GridControl *m_grid;
    QList<QPair<GridColumn *, QLineEdit *>> m_editors;
    QTimer *m_delay;
    GridColumn *m_delayed = nullptr;
};

// The body: the view rows under the header and the filter row.
// The new-item row between the header and the rows: its info text, a click hands on to the view.
class GridNewItemRow : public QWidget
{
    Q_OBJECT
public:
    explicit GridNewItemRow(GridControl *grid, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    GridControl *m_grid;
};

class GridBody : public QTreeView
{
    Q_OBJECT
public:
    explicit GridBody(GridControl *grid);
    GridFilterRow *filterRow() const { return m_filterRow; }
    void setFilterRowShown(bool on);
    bool filterRowShown() const { return m_filterShown; }
    static constexpr int filterRowHeight = 30;
    GridNewItemRow *newItemRow() const { return m_newItemRow; }
    // The height of the new-item row above the rows; 0 when the view has none.
    int newItemRowHeight() const;
    // Up from the first row goes to the new-item row; Return or Space there does what its click does.
    bool newItemRowFocused() const { return m_newItemFocused; }
    // The width the rows' contents need in a column.
    int contentWidth(int column) const { return sizeHintForColumn(column); }
    bool editingCell() const { return state() == EditingState; }
    // Rows are focused, not cells: only a cell being edited scrolls the body sideways.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void setCellScroll(bool on) { m_cellScroll = on; }
    // Lays the rows out now rather than on the next pass of the event loop (the scroll ranges
    // follow the rows read again).
    void layoutNow() { executeDelayedItemsLayout(); }
    // Switches the tick of an editable check-box cell; false when the cell is none.
    bool toggleTick(const QModelIndex &at);
    using QTreeView::edit;
    // The key of an open cell's editor that takes it to the new-item row (Up in the first row);
    // false when it stays the editor's.
    bool leaveCellForNewItemRow(QKeyEvent *event) { return editingCell() && newItemRowKey(event); }
    // The delegate's note that a cell's editor went (closed or released).
    void cellEditorGone() { m_editEnded = true; }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollContentsBy(int dx, int dy) override;
    void horizontalScrollbarValueChanged(int value) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusOutEvent(QFocusEvent *event) override;
    void reset() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Tells the list's rows how many the window shows (see DatasetModel::setScreenRows).
    void screenRowsTold();
    bool newItemRowKey(QKeyEvent *event);
    void setNewItemRowFocused(bool on);
    bool openEditor(const QModelIndex &index, EditTrigger trigger, QEvent *event);
    // After the rows were read again while a cell was being edited (a choice from its list is
    // written at once) the focus names the row's first column: the next key goes on from the
    // cell that was edited instead, as it would without the write.
    // True when it did (the key then comes from that cell).
    bool backToEditedCell();
    // The tick Space switches in a row: the focused cell's, else the row's first editable one.
    QModelIndex tickOfRow(const QModelIndex &at) const;
    GridControl *m_grid;
    GridFilterRow *m_filterRow;
    GridNewItemRow *m_newItemRow;
    bool m_filterShown = false;
    bool m_newItemFocused = false;
    bool m_cellScroll = false;
    // The column of the editor opened last: a write that reads the rows again forgets the cell.
    int m_editColumn = -1;
    // The rows were read again while that column's editor was open, and no key or click came since.
    bool m_editedCellReset = false;
    // The last cell's editor went, and no key or click came since.
    bool m_editEnded = false;
};

// Footer summaries aligned to the header sections.
class GridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit GridFooter(GridControl *grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GridControl *m_grid;
};

// The band captions above the header of a banded view, each over the sections of its columns.
class GridBandHeader : public QWidget
{
    Q_OBJECT
public:
    explicit GridBandHeader(GridControl *grid);
    QSize sizeHint() const override;
    // Where a band's caption is drawn, in this widget; empty when none of its columns shows.
    QRect bandRect(int band) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GridControl *m_grid;
};

// The group box: the grouped columns in group order; a click on one ungroups it.
class GridGroupBox : public QWidget
{
    Q_OBJECT
public:
    explicit GridGroupBox(GridControl *grid);
    void rebuild();

protected:
    // A dropped header groups by its column, placed among the grouped columns by position.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    GridControl *m_grid;
    QHBoxLayout *m_layout;
    // What the chips were made from (view, then each grouped column with its name and caption): every
    // column a page adds syncs the grid, and the box is made anew only when this changed.
    std::optional<QList<QPair<const void *, QString>>> m_builtFrom;
};

// Cells by the column's display text; group rows as captions indented by level.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridDelegate(GridControl *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The height of the preview line under each record, 0 while no preview is shown.
    int previewHeight() const;
    // Popup columns get a popup editor hosting the column's control; the host writes the
    // choice when the drop-down closes (onCloseUp), so the editor itself writes nothing.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Marks the editor as released by the view before it goes.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    static bool editorReleased(const QWidget *editor);
    // The in-place editor last opened while it lives.
    QWidget *currentEditor() const { return m_current; }

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // What a cell is drawn from: its text, or for a check-box column its tick.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The column's hint for a data cell (onGetCellHint), empty for none.
    QString cellHint(const QModelIndex &index) const;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // Draws a cell whose option is complete, as the style's item painting does.
    static void drawCell(QPainter *painter, const QStyleOptionViewItem &opt);
    static void drawTick(QPainter *painter, const QStyleOptionViewItem &opt, QStyle *style);
    GridControl *m_grid;
    mutable QPointer<QWidget> m_current;
    // Set while the base class fills an option whose text the grid puts in itself.
    mutable bool m_ownText = false;
};

} // namespace grid
