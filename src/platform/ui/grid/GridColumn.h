#pragma once

#include "GridTypes.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QWidget;

namespace grid {

class GridView;
class GridColumn;

// One entry of an image combo box: a value shown as a picture with an optional description.
struct ImageComboItem
{
    QVariant value;
    int imageIndex = -1;
    QString description;
};

// One entry of a lookup editor: a key and the text shown for it.
struct LookupItem
{
    QVariant key;
    QString text;
};

// The editor of a column (display, in-place editing and the filter row's editor).
struct EditorProperties
{
    EditorKind kind = EditorKind::None;
    QString displayFormat;              // number or date pattern; empty: the editor's default
    bool showDescriptions = true;       // image combo box
    QVector<ImageComboItem> imageItems; // image combo box
    QObject *images = nullptr;          // shared image list of an image combo box, not owned
    QVector<LookupItem> lookupItems;    // lookup and ext-lookup combo box
    bool immediatePost = false;         // check box
    int clearKey = 0;                   // key code that clears the cell (46: Delete)
    bool autoSelect = false;            // memo
    bool wantReturns = true;            // memo
    // Popup editor: the control its drop-down hosts (not owned), opened at once when the cell
    // editor opens; the tag the editor keeps between drop-downs.
    QWidget *popupControl = nullptr;
    bool immediateDropDown = false;
    int popupTag = 0;
    // Replaces the shown text of a non-null value (data rows only).
    std::function<QString(const QVariant &)> onGetDisplayText;
    // The same with the view row, for a text that depends on other cells of the row (a value
    // in the row's own currency); it wins over onGetDisplayText where the row is known.
    std::function<QString(int row, const QVariant &)> onGetRowDisplayText;
    // The hint a data cell shows under the mouse (empty: none).
    std::function<QString(int row, const QVariant &)> onGetCellHint;
    std::function<void(GridColumn *)> onPopup;
    std::function<void(GridColumn *)> onCloseUp;
    std::function<void(GridColumn *, QVariant &, bool &)> onValidate;
    // A typed character the column refuses (false) never reaches its in-place editor.
    std::function<bool(QChar)> acceptsKey;
    // The in-place editor is a plain line of text, read when it is taken: a spin box would drop
    // what it cannot read while typing ("2x5" became 25) instead of letting the column refuse it.
    bool textEditor = false;
    // A text cell stops here when what it is copied into is narrower than its column (0: the column's length).
    int maxLength = 0;
};

// A column of a table view, or a row of a card view. The Q_PROPERTY names are the names the
// layout storage writes.
class GridColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(bool VisibleForCustomization READ visibleForCustomization WRITE setVisibleForCustomization)
    Q_PROPERTY(int Index READ index WRITE setIndex)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int MinWidth READ minWidth WRITE setMinWidth)
    Q_PROPERTY(int GroupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(int SortOrder READ sortOrder WRITE setSortOrder)
    Q_PROPERTY(int SortIndex READ sortIndex WRITE setSortIndex)
    Q_PROPERTY(bool WasVisibleBeforeGrouping READ wasVisibleBeforeGrouping WRITE setWasVisibleBeforeGrouping)
    Q_PROPERTY(int BandIndex READ bandIndex WRITE setBandIndex)
    Q_PROPERTY(int ColIndex READ colIndex WRITE setColIndex)
    Q_PROPERTY(int RowIndex READ rowIndex WRITE setRowIndex)
    Q_PROPERTY(int LineCount READ lineCount WRITE setLineCount)
    Q_PROPERTY(bool BeginsLayer READ beginsLayer WRITE setBeginsLayer)

public:
    GridColumn(GridView *view, const QString &name);

    GridView *view() const { return m_view; }
    QString name() const { return objectName(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &c);
    QString headerHint() const { return m_headerHint; }
    void setHeaderHint(const QString &h) { m_headerHint = h; }
    Qt::Alignment headerAlignment() const { return m_headerAlignment; }
    void setHeaderAlignment(Qt::Alignment a);
    // Where a cell of the value stands, on screen and in print: numbers right, a code shown as
    // its text (image combo, lookup) and texts left; a column's own alignment before both.
    Qt::Alignment cellAlignment(const QVariant &value) const;
    void setCellAlignment(Qt::Alignment a) { m_cellAlignment = a; }

    // A style of its own for the cells and the header (an invalid colour: the view's).
    struct Style
    {
        QFont font;
        QColor textColor;
        bool isSet() const { return textColor.isValid(); }
    };
    const Style &contentStyle() const { return m_contentStyle; }
    void setContentStyle(const Style &s) { m_contentStyle = s; }
    const Style &headerStyle() const { return m_headerStyle; }
    void setHeaderStyle(const Style &s) { m_headerStyle = s; }

    // Binding: the field of the data source; unbound columns use a source column number.
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &f);
    int sourceColumn() const { return m_sourceColumn; }
    void setSourceColumn(int c) { m_sourceColumn = c; }
    bool hasField() const;                     // bound to a field the data source has
    QString origin() const;                    // the field's table-qualified source column
    QString valueType() const;                 // "String", "Integer", "Float", "Currency", "DateTime", ...
    void setValueType(const QString &t) { m_valueType = t; }
    QString filterFieldName() const { return m_filterFieldName.isEmpty() ? m_fieldName : m_filterFieldName; }
    void setFilterFieldName(const QString &f) { m_filterFieldName = f; }

    EditorProperties &editor() { return m_editor; }
    const EditorProperties &editor() const { return m_editor; }
    EditorKind editorKind() const { return m_editor.kind; }
    void setEditorKind(EditorKind k) { m_editor.kind = k; }
    // A tick column: a check box without caption, ticked at once. Read as text (copy, export,
    // print, grouping) it gives the tick it shows, or nothing, not a yes or no.
    void makeTickColumn(int width);
    // The text shown for a value, by the editor kind and display format.
    QString displayText(const QVariant &value) const;
    // The number pattern the column shows its numbers in: the editor's, the amount pattern of a
    // currency editor without one, else empty.
    QString numberFormat() const;

    bool filtering() const { return m_filtering; }
    void setFiltering(bool on) { m_filtering = on; }
    bool sorting() const { return m_sorting; }
    void setSorting(bool on) { m_sorting = on; }
    // Off: the column takes no group level, dropped on the group box or stored; a grouping it
    // has is undone.
    bool grouping() const { return m_grouping; }
    void setGrouping(bool on);
    SortByDisplayText sortByDisplayText() const { return m_sortByDisplayText; }
    void setSortByDisplayText(SortByDisplayText s) { m_sortByDisplayText = s; }
    bool horzSizing() const { return m_horzSizing; }
    void setHorzSizing(bool on) { m_horzSizing = on; }

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool visibleForCustomization() const { return m_visibleForCustomization; }
    void setVisibleForCustomization(bool v) { m_visibleForCustomization = v; }
    int index() const;
    void setIndex(int i);
    int width() const { return m_width; }
    void setWidth(int w);
    // Until a width is set (by the program, a stored layout or the person) the column shows its
    // whole caption.
    bool widthSet() const { return m_widthSet; }
    int minWidth() const { return m_minWidth; }
    void setMinWidth(int w);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int g);
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int s);
    int sortIndex() const { return m_sortIndex; }
    void setSortIndex(int i);
    bool wasVisibleBeforeGrouping() const { return m_wasVisibleBeforeGrouping; }
    void setWasVisibleBeforeGrouping(bool v) { m_wasVisibleBeforeGrouping = v; }
    int bandIndex() const { return m_bandIndex; }
    void setBandIndex(int b) { m_bandIndex = b; }
    int colIndex() const { return m_colIndex; }
    void setColIndex(int c) { m_colIndex = c; }
    int rowIndex() const { return m_rowIndex; }
    void setRowIndex(int r) { m_rowIndex = r; }
    int lineCount() const { return m_lineCount; }
    void setLineCount(int n) { m_lineCount = n; }
    bool beginsLayer() const { return m_beginsLayer; }
    void setBeginsLayer(bool b) { m_beginsLayer = b; }

    // Announces the names of the properties the layout storage writes; the handler may replace them.
    std::function<void(GridColumn *, QStringList &)> onGetStoredProperties;
    // The text of the column's group rows, given "<caption> : <value>"; empty: shown as given.
    std::function<QString(const QString &)> onGetGroupText;

private:
    GridView *m_view;
    QString m_caption;
    QString m_headerHint;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment m_cellAlignment; // none: by the value
    Style m_contentStyle, m_headerStyle;
    QString m_fieldName;
    QString m_filterFieldName;
    QString m_valueType;
    int m_sourceColumn = -1;
    EditorProperties m_editor;
    bool m_filtering = true;
    bool m_sorting = true;
    bool m_grouping = true;
    SortByDisplayText m_sortByDisplayText = SortByDisplayText::Default;
    bool m_horzSizing = true;
    bool m_visible = true;
    bool m_visibleForCustomization = true;
    int m_width = 100;
    bool m_widthSet = false;
    int m_minWidth = 10;
    int m_groupIndex = -1;
    int m_sortOrder = soNone;
    int m_sortIndex = -1;
    bool m_wasVisibleBeforeGrouping = false;
    int m_bandIndex = 0;
    int m_colIndex = 0;
    int m_rowIndex = 0;
    int m_lineCount = 1;
    bool m_beginsLayer = false;
};

// A band of a banded table view: a header spanning the columns placed in it.
class GridBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(int Index READ index WRITE setIndex)
    Q_PROPERTY(int BandIndex READ index WRITE setIndex)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int ColIndex READ colIndex WRITE setColIndex)

public:
    GridBand(GridView *view, const QString &caption);
    GridView *view() const { return m_view; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &c) { m_caption = c; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    int index() const;
    void setIndex(int i);
    int width() const { return m_width; }
    void setWidth(int w) { m_width = w; }
    int colIndex() const { return m_colIndex; }
    void setColIndex(int c) { m_colIndex = c; }

    std::function<void(GridBand *, QStringList &)> onGetStoredProperties;

private:
    GridView *m_view;
    QString m_caption;
    bool m_visible = true;
    int m_width = 0;
    int m_colIndex = 0;
};

// A tick read as text: the tick mark, or nothing.
inline QString tickText(bool ticked) { return ticked ? QStringLiteral("\u2713") : QString(); }

} // namespace grid
