#pragma once

#include "GridTypes.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class QMenu;

namespace grid {

class GridView;
class GridColumn;
class GridBody;
class GridFilterRow;
class GridFooter;
class GridGroupBox;
class GridColumnChooser;
class GridBandHeader;
class GridBand;
class IniText;

// The grid component of every list page: views (one of them active) shown with a group box,
// a header with multi-sort indicators, a filter row, the rows (group rows and data rows) and a
// footer with summaries. The narrow façade below is what the grid routines call.
class GridControl : public QWidget
{
    Q_OBJECT
public:
    explicit GridControl(QWidget *parent = nullptr);
    ~GridControl() override;

    // Views are owned by the grid.
    GridView *addView(ViewKind kind, const QString &name);
    const QList<GridView *> &views() const { return m_views; }
    GridView *activeView() const { return m_active; }
    void setActiveView(GridView *view);

    // ---- façade
    ViewKind viewKind() const;
    QList<GridColumn *> columns() const;
    int rowCount() const;
    RowKind rowKind(int row) const;
    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;
    QVariantList selectedKeys() const;
    bool locateKey(const QVariant &key);
    bool gridMode() const;
    void setGridMode(bool on);
    void storeLayout(IniText &ini) const;
    void restoreLayout(const IniText &ini);

    // The context menu of the grid (the pages rebuild it when it opens); not owned.
    QMenu *popupMenu() const { return m_popup; }
    void setPopupMenu(QMenu *menu) { m_popup = menu; }

    // ---- widgets and geometry (balloon hints)
    GridBody *body() const { return m_body; }
    GridGroupBox *groupBox() const { return m_groupBox; }
    GridBandHeader *bandHeader() const { return m_bandHeader; }
    // The band a column of a banded view lies in; null in other views.
    GridBand *bandOf(GridColumn *c) const;
    // The view's columns in the order the header shows them (banded views: band by band).
    QList<GridColumn *> orderedColumns() const;
    // The column chooser while the view's customisation form is shown, else null.
    GridColumnChooser *columnChooser() const { return m_chooser; }
    int groupBoxHeight() const;
    int headerHeight() const;
    int filterRowHeight() const;
    int rowHeight() const;
    int columnX(GridColumn *c) const;
    // The column shown in a header section (a section is a column of the data model).
    GridColumn *columnOfSection(int section) const;
    // Fits every visible column to its contents, except columns that cannot be sized.
    void applyBestFit();
    // Opens the in-place editor of a data cell of an editing view (focusing the row); false
    // when the cell cannot be edited.
    bool editCell(int row, GridColumn *c);
    // The in-place editor open in the body, or null.
    QWidget *cellEditor() const;
    // The header click of a column, as the user does it: Shift adds, Ctrl removes.
    void clickHeader(GridColumn *c, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    void contextMenuRequested(const QPoint &globalPos);
    void rowDoubleClicked(int row);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void attach(GridView *view);
    void syncColumns(bool widgets = true);
    // With automatic column width: the columns share the body's width, none narrower than its
    // caption needs (the body scrolls sideways when their captions need more).
    void fitColumnsToWidth();
    void syncRows();
    void syncOptions();
    void headerMoved();

    QList<GridView *> m_views;
    GridView *m_active = nullptr;
    GridGroupBox *m_groupBox;
    GridBody *m_body;
    GridFilterRow *m_filterRow;
    GridFooter *m_footer;
    GridBandHeader *m_bandHeader;
    GridColumnChooser *m_chooser = nullptr;
    bool m_preview = false;
    QMenu *m_popup = nullptr;
    bool m_syncing = false;
    QList<QMetaObject::Connection> m_viewConnections;
    friend class GridBody;
    friend class GridFilterRow;
    friend class GridFooter;
    friend class GridGroupBox;
    friend class GridBandHeader;
    friend class GridDelegate;
};

} // namespace grid
