#pragma once

// Parts the three pickers share: the row "Abbrechen" (F11, result 3) / "Übernehmen" (F10,
// result 1), the title with the filter-row button of the list pickers, the rule when
// "Übernehmen" may run, and the file the picker keeps its grid layout in.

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

// The title label and, at its right, the filter-row button whose menu holds "...anzeigen"
// (checked while the filter row shows) and "...zurücksetzen".
class PickerTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit PickerTitleBar(const QString &title, QWidget *parent = nullptr);
    QLabel *title() const { return m_title; }
    QToolButton *filterButton() const { return m_button; }
    QAction *showAction() const { return m_show; }
    QAction *resetAction() const { return m_reset; }
    // Check mark and button picture (1 while shown, 0 while hidden) of the filter-row state.
    void showFilterRowState(bool shown);
    int buttonPicture() const { return m_picture; }

private:
    QLabel *m_title;
    QToolButton *m_button;
    QMenu *m_menu;
    QAction *m_show;
    QAction *m_reset;
    int m_picture = 0;
};

// At least one record and not more than one row selected.
bool uebernehmenMoeglich(const grid::GridView *view);

// The own transaction of a picker's data module: read-only, one stable view, on the open
// company's connection (set into connection). Raises FeroltException without the main data
// module or a connected company.
std::unique_ptr<db::FbTransaction> pickerTransaction(db::FbConnection *&connection);
// Shows a picker window modally with the default cursor; its modal result.
int runPickerWindow(QDialog &window);

// The layout file of a picker's grid for the current user (empty without folders).
QString pickerLayoutFile(const QWidget *form);

} // namespace ferolt::contacts
