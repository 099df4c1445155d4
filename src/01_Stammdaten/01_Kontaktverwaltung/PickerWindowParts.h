#pragma once

// Parts the three pickers share: the row "Abbrechen" (F11, result 3) / "Übernehmen" (F10,
// result 1) and the rule when "Übernehmen" may run.

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace db {
class FbConnection;
class FbTransaction;
}
namespace grid {
class GridView;
class GridControl;
}

namespace ferolt::contacts {

inline constexpr int ErgebnisUebernommen = 1;
inline constexpr int ErgebnisAbgebrochen = 3;

struct TakeCancelRow
{
    QPushButton *cancelButton = nullptr;
    QPushButton *takeButton = nullptr;
    QAction *cancelAction = nullptr;
    QAction *takeAction = nullptr;
};
// "Abbrechen" closes with 3; "Übernehmen" runs onTake (which closes with 1 when it may).
TakeCancelRow addTakeCancelRow(QDialog *dialog, QBoxLayout *layout);

// At least one record and not more than one row selected.
bool uebernehmenMoeglich(const grid::GridView *view);

// The own transaction of a picker's data module: read-only, one stable view, on the open
// company's connection (set into connection). Raises FeroltException without the main data
// module or a connected company.
std::unique_ptr<db::FbTransaction> pickerTransaction(db::FbConnection *&connection);
// Shows a picker window modally with the default cursor; its modal result.
int runPickerWindow(QDialog &window);

} // namespace ferolt::contacts
