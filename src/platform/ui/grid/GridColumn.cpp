/*
 * Keeps the settings of a grid column and turns raw values into the text and alignment of its
 * cells. The setters store their value and then notify the view, through a different call for
 * layout, field binding, grouping and sorting, so the view can bring itself up to date. Columns
 * and bands store no position: the view's lists hold the order, and index() looks it up there.
 */
#include "GridColumn.h"

#include "GridView.h"

#include "platform/format/NumberFormat.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QLocale>

namespace grid {

namespace {

const QLocale &german()
{
    // Built on the first call and fixed to German, so numbers look the same whatever the system's
    // locale is.
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// The number patterns the program hands around ("#,0.00 \"€\";-#,0.00 \"€\"", ",0.## %"): the
// program's one pattern formatter, which also reads quoted literals such as a currency symbol.
QString formatNumber(double x, const QString &pattern) { return ferolt::format::formatFloat(pattern, x); }

} // namespace

GridColumn::GridColumn(GridView *view, const QString &name) : QObject(view), m_view(view)
{
    setObjectName(name);
}

void GridColumn::setCaption(const QString &c)
{
    m_caption = c;
    m_view->columnLayoutChanged();
}

void GridColumn::makeTickColumn(int width)
{
    // The display hook is asked before the check box case in displayText(), so the cells show
    // tickText() in place of "Ja" and "Nein". A null value still shows nothing, as it returns
    // before the hook.
    m_editor.kind = EditorKind::CheckBox;
    m_editor.immediatePost = true;
    m_editor.onGetDisplayText = [](const QVariant &v) { return tickText(v.toBool()); };
    setCaption(QString());
    setWidth(width);
}

void GridColumn::setHeaderAlignment(Qt::Alignment a)
{
    m_headerAlignment = a;
    m_view->columnLayoutChanged();
}

void GridColumn::setFieldName(const QString &f)
{
    m_fieldName = f;
    m_view->bindColumns();
}

bool GridColumn::hasField() const
{
    // The upper bound matters when the model has fewer columns than at binding: source column 5 in
    // a model of 4 columns counts as no field.
    return !m_fieldName.isEmpty() && m_sourceColumn >= 0 && m_view->dataModel()
           && m_sourceColumn < m_view->dataModel()->columnCount();
}

QString GridColumn::origin() const
{
    if (!hasField())
        return {};
    return m_view->dataModel()->headerData(m_sourceColumn, Qt::Horizontal, OriginRole).toString();
}

QString GridColumn::valueType() const
{
    // A type set on the column itself wins over the one the model reports.
    if (!m_valueType.isEmpty())
        return m_valueType;
    if (m_sourceColumn >= 0 && m_view->dataModel())
        return m_view->dataModel()->headerData(m_sourceColumn, Qt::Horizontal, ValueTypeRole).toString();
    return {};
}

QString GridColumn::numberFormat() const
{
    // A pattern set on the editor wins for every kind; without one, currency falls back to the
    // euro pattern and the other kinds get an empty string.
    if (!m_editor.displayFormat.isEmpty() || m_editor.kind != EditorKind::Currency)
        return m_editor.displayFormat;
    return QStringLiteral("#,0.00 €");
}

Qt::Alignment GridColumn::cellAlignment(const QVariant &value) const
{
    // A horizontal alignment set on the column overrides the choice by value; its vertical part is
    // ignored, as cells are centred vertically in each case.
    if (m_cellAlignment & Qt::AlignHorizontal_Mask)
        return (m_cellAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    const int t = value.metaType().id();
    // A code shown as its text: an image combo's caption or a lookup's name (a user's ID).
    const bool code = editorKind() == EditorKind::ImageComboBox || editorKind() == EditorKind::LookupComboBox;
    // Currency goes right whatever type the value has, so an amount held as text lines up with the
    // numbers.
    if (!code && (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || editorKind() == EditorKind::Currency))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The text is chosen in steps: null gives an empty text, then the display hook decides alone if
// there is one, then the editor kind, and last the type of the value. The hook therefore never
// sees a null value, and editor kinds without a case of their own are shown by type.
QString GridColumn::displayText(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    if (m_editor.onGetDisplayText)
        return m_editor.onGetDisplayText(value);
    switch (m_editor.kind) {
    case EditorKind::ImageComboBox:
        // The comparison as text lets a code stored as the number 1 match an item whose value is
        // "1". The first match wins, and a code without an item shows nothing rather than the code
        // itself.
        for (const auto &item : m_editor.imageItems)
            if (item.value == value || item.value.toString() == value.toString())
                return m_editor.showDescriptions ? item.description : QString();
        return {};
    case EditorKind::LookupComboBox:
    case EditorKind::ExtLookupComboBox:
        for (const auto &item : m_editor.lookupItems)
            if (item.key == value || item.key.toString() == value.toString())
                return item.text;
        return {};
    case EditorKind::CheckBox:
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case EditorKind::BlobImage:
        // A picture has no text: its bytes read as characters would show as garbage.
        return {};
    case EditorKind::Currency:
        return formatNumber(value.toDouble(), numberFormat());
    case EditorKind::Date:
        // The time is dropped here even when it is not midnight, unlike for a timestamp shown by
        // its type below. A value that cannot be read as a date gives an empty text.
        return (value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate())
            .toString(QStringLiteral("dd.MM.yyyy"));
    default:
        break;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // A whole number with a pattern ("00" for running numbers) shows in it as well.
        if (!m_editor.displayFormat.isEmpty())
            return formatNumber(value.toDouble(), m_editor.displayFormat);
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        if (!m_editor.displayFormat.isEmpty())
            return formatNumber(value.toDouble(), m_editor.displayFormat);
        // Shortest form keeps just the decimals the number needs, and the thousands separators are
        // taken out: 1234.5 shows as "1234,5".
        return german().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest).remove(german().groupSeparator());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A timestamp at exactly midnight is shown as a plain date; one at 08:15 shows its time
        // with seconds.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    default:
        return value.toString();
    }
}

void GridColumn::setVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    m_view->columnLayoutChanged();
}

int GridColumn::index() const
{
    // The cast only satisfies the list's pointer type; nothing is modified. A column that is not
    // in the list gives -1.
    return int(m_view->columns().indexOf(const_cast<GridColumn *>(this)));
}

void GridColumn::setIndex(int i)
{
    m_view->moveColumn(this, i);
}

void GridColumn::setWidth(int w)
{
    // With a minimum of 20, a request for 5 ends up as 20.
    m_width = std::max(w, m_minWidth);
    m_widthSet = true;
    m_view->columnLayoutChanged();
}

void GridColumn::setMinWidth(int w)
{
    m_minWidth = w;
    // A raised minimum widens the column, but does not mark its width as set the way setWidth()
    // does. Lowering the minimum leaves the width alone.
    if (m_width < w)
        m_width = w;
    m_view->columnLayoutChanged();
}

void GridColumn::setGrouping(bool on)
{
    m_grouping = on;
    // A column that may no longer be grouped leaves its group at once, which also brings back its
    // visibility.
    if (!on)
        setGroupIndex(-1);
}

void GridColumn::setGroupIndex(int g)
{
    if (g < 0 || !m_grouping)
        g = -1;
    if (g == m_groupIndex)
        return;
    const bool wasGrouped = m_groupIndex >= 0;
    m_groupIndex = g;
    // Visibility is saved only on entering a group and restored only on leaving it. Moving from
    // level 0 to level 1 touches neither; saving again there would record the hidden state, and
    // the column would stay hidden once ungrouped. The field is written directly, so the view gets
    // the one group notification and no layout call besides.
    if (!wasGrouped && g >= 0) {
        m_wasVisibleBeforeGrouping = m_visible;
        if (m_view->groupingHidesColumns())
            m_visible = false;
    } else if (wasGrouped && g < 0 && m_view->groupingHidesColumns()) {
        m_visible = m_wasVisibleBeforeGrouping;
    }
    m_view->columnGroupChanged();
}

void GridColumn::setSortOrder(int s)
{
    if (s != soAscending && s != soDescending)
        s = soNone;
    if (s == m_sortOrder)
        return;
    if (s == soNone) {
        m_sortIndex = -1;
    } else if (m_sortIndex < 0) {
        // A newly sorted column goes behind those already sorted: with two others its index
        // becomes 2. Switching between ascending and descending keeps the index it has.
        int n = 0;
        for (const auto *c : m_view->columns())
            if (c != this && c->sortOrder() != soNone)
                ++n;
        m_sortIndex = n;
    }
    m_sortOrder = s;
    m_view->columnSortChanged();
}

void GridColumn::setSortIndex(int i)
{
    if (i == m_sortIndex)
        return;
    // An unsorted column always has index -1, so the sort order must be set before the index; an
    // index given earlier is dropped.
    m_sortIndex = m_sortOrder == soNone ? -1 : i;
    m_view->columnSortChanged();
}

GridBand::GridBand(GridView *view, const QString &caption) : QObject(view), m_view(view), m_caption(caption) {}

int GridBand::index() const
{
    return int(m_view->bands().indexOf(const_cast<GridBand *>(this)));
}

void GridBand::setIndex(int i)
{
    m_view->moveBand(this, i);
}

} // namespace grid
