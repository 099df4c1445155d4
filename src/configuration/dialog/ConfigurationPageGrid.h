#pragma once

// The list of rows on a global page of the configuration dialog (the firm's bank accounts, the
// VAT rate sets): a read-only grid on a query of the dialog, its buttons on page actions and the
// pop-up menu of view options with printing and the Excel and PDF exports.

#include <QObject>
#include <QString>
#include <initializer_list>
#include <memory>

class QAction;
class QHBoxLayout;
class QMenu;
class QWidget;
class TGridActionsBereitstellen;

namespace db {
class DataSet;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

namespace ferolt::configurationdialog {

struct ConfigurationGridColumn
{
    const char *feld;
    const char *titel;
    bool sichtbar; // hidden columns are not offered in the column chooser either
};

class ConfigurationPageGrid : public QObject
{
public:
    // gridName names the grid ("cxGridBankverbindungen"), its view gets "DBTableView1" added;
    // exportName is the name the exports and prints carry.
    ConfigurationPageGrid(QWidget *parent, const QString &gridName, std::initializer_list<ConfigurationGridColumn> columns,
                          const QString &exportName);
    ~ConfigurationPageGrid() override;

    grid::GridControl *control() const { return m_control; }
    grid::GridView *view() const { return m_view; }
    QMenu *menu() const { return m_menu; }
    void setDataSet(db::DataSet *dataSet);
    // A row of the program's buttons on the actions, captioned as they are.
    QHBoxLayout *buttonRow(QWidget *parent, std::initializer_list<QAction *> actions) const;
    // The focused data row after a reading (the first one when none is focused); -1 without rows.
    int focusFirstRow() const;
    // The value of a column of a data row; invalid for another row or an unknown column.
    QVariant value(int row, const char *field) const;

private:
    void buildMenu();

    grid::GridControl *m_control;
    grid::GridView *m_view;
    grid::DatasetModel *m_model;
    QMenu *m_menu;
    std::unique_ptr<TGridActionsBereitstellen> m_actions;
    QString m_exportName;
};

} // namespace ferolt::configurationdialog
