#include "ConfigurationPageGrid.h"

#include "platform/ui/FeroltButton.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

namespace ferolt::configurationdialog {

ConfigurationPageGrid::ConfigurationPageGrid(QWidget *parent, const QString &gridName,
                                             std::initializer_list<ConfigurationGridColumn> columns, const QString &exportName)
    : QObject(parent), m_control(new grid::GridControl(parent)), m_model(new grid::DatasetModel(this)), m_menu(new QMenu(parent)),
      m_exportName(exportName)
{
    m_control->setObjectName(gridName);
    m_control->setMinimumHeight(160);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    m_view = m_control->addView(grid::ViewKind::DBTable, gridName + QStringLiteral("DBTableView1"));
    m_view->setKeyFieldName(QStringLiteral("ID"));
    m_view->filterCaseInsensitive = true;
    m_view->editing = false;
    m_view->setGroupByBox(false);
    m_view->setFilterBoxVisible(false);
    m_view->setColumnAutoWidth(true);
    for (const ConfigurationGridColumn &s : columns) {
        grid::GridColumn *c = m_view->addColumn(m_view->name() + QLatin1String(s.feld), QLatin1String(s.feld), QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(s.sichtbar);
    }
    m_menu->addMenu(QStringLiteral("Ansicht-Optionen"));
    m_control->setPopupMenu(m_menu);
    m_actions = std::make_unique<TGridActionsBereitstellen>(m_control);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { buildMenu(); });
}

ConfigurationPageGrid::~ConfigurationPageGrid()
{
    m_actions.reset();
    m_view->setDataModel(nullptr);
}

void ConfigurationPageGrid::setDataSet(db::DataSet *dataSet)
{
    m_model->setDataSet(dataSet);
    m_view->setDataModel(m_model);
    GridSpeicherOptionenRegistrieren(m_control);
}

QHBoxLayout *ConfigurationPageGrid::buttonRow(QWidget *parent, std::initializer_list<QAction *> actions) const
{
    auto *row = new QHBoxLayout;
    for (QAction *a : actions) {
        auto *b = new ferolt::ui::FeroltButton(a->text(), parent);
        b->setAction(a);
        row->addWidget(b);
    }
    row->addStretch(1);
    return row;
}

int ConfigurationPageGrid::focusFirstRow() const
{
    if (m_view->focusedRowIndex() < 0 && m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    const int row = m_view->focusedRowIndex();
    return row >= 0 && m_view->rowKind(row) == grid::RowKind::Data ? row : -1;
}

QVariant ConfigurationPageGrid::value(int row, const char *field) const
{
    grid::GridColumn *c = m_view->columnByFieldName(QLatin1String(field));
    if (!c || row < 0 || row >= m_view->rowCount() || m_view->rowKind(row) != grid::RowKind::Data)
        return {};
    return m_view->value(row, c);
}

void ConfigurationPageGrid::buildMenu()
{
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleDeaktivieren(o);
    m_actions->AktualisiereGridZeiger(m_control, m_exportName, daKeineAngabe);
    EditorGridDruckOptionenSetzen(m_actions->gabDruckOptionen);
    m_actions->gabDruckOptionen.SeitenAusrichtung = poPortrait;
    o.SpaltenBreiteOptimieren = true;
    o.AutomatischeSpaltenBreite = true;
    o.TrennLinien = true;
    o.Drucken = true;
    o.ExcelExport = true;
    o.PDFExport = true;
    m_actions->ErgaenzeMenuEintraege(o);
}

} // namespace ferolt::configurationdialog
