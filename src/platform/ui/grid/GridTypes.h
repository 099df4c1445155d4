#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <vector>

class QAbstractItemModel;

// Vocabulary shared by the grid's columns, views, models and widgets.
namespace grid {
Q_NAMESPACE

enum class ViewKind { Table, DBTable, BandedTable, DBBandedTable, Card, DBCard, Chart, Layout };
Q_ENUM_NS(ViewKind)

// The editor a column shows and edits with; exports and set-up routines ask for it by kind.
enum class EditorKind {
    None, Text, Currency, Date, ImageComboBox, LookupComboBox, ExtLookupComboBox,
    CheckBox, Memo, RichEdit, RichViewBlob, BlobImage, HyperLink, Popup
};
Q_ENUM_NS(EditorKind)

// Values of the stored "SortOrder" property.
enum SortDirection { soNone = 0, soAscending = 1, soDescending = 2 };

enum class FilterApplyMode { OnCellExit, Immediately, Delayed };
enum class GridLines { None, Both, Horizontal, Vertical };
enum class GroupFooters { Invisible, VisibleWhenExpanded, AlwaysVisible };
enum class SortByDisplayText { Default, Off, On };
enum class RowKind { Data, Group };
enum class SummaryKind { None, Sum, Min, Max, Count, Average };
// A summary a page computes itself over the rows of a group or of the footer (the rows of the
// sorted model), where a plain sum would count one thing twice.
using SummaryCompute = std::function<QVariant(const QAbstractItemModel *model, const std::vector<int> &rows)>;

inline bool isBanded(ViewKind k) { return k == ViewKind::BandedTable || k == ViewKind::DBBandedTable; }
inline bool isCard(ViewKind k) { return k == ViewKind::Card || k == ViewKind::DBCard; }
inline bool isTable(ViewKind k) { return k == ViewKind::Table || k == ViewKind::DBTable || isBanded(k); }
inline bool isDataBound(ViewKind k) { return k == ViewKind::DBTable || k == ViewKind::DBBandedTable || k == ViewKind::DBCard; }

// Item data roles of the grid's models.
enum Role {
    FieldNameRole = 0x0100 + 1,   // header: the bound field name
    OriginRole,                   // header: table-qualified source column
    ValueTypeRole,                // header: "String", "Integer", "Float", ...
    RowKindRole,                  // group model: RowKind as int
    RowLevelRole,                 // group model: nesting level of the row
    RecordIndexRole,              // group model: source row of a data row, -1 for a group row
    ExpandedRole,                 // group model: group row expanded
    GroupCaptionRole,             // group model: caption of a group row
    DisplayFormatRole             // header: display format the data source gives the field
};

} // namespace grid
