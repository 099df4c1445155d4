#include "ConfigurationGridMenu.h"

#include "platform/ui/grid/GridControl.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QMenu>

namespace ferolt::configurationdialog {

void KonfigurationsGridMenuEinrichten(grid::GridControl *Grid, TGridActionsBereitstellen &Aktionen, const QString &ExportName)
{
    auto *menu = new QMenu(Grid);
    menu->setObjectName(Grid->objectName() + QStringLiteral("PopupMenu"));
    Grid->setPopupMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, Grid, [Grid, &Aktionen, ExportName] {
        Aktionen.AktualisiereGridZeiger(Grid, ExportName, daKeineAngabe);
        DialogGridDruckOptionenSetzen(Aktionen.gabDruckOptionen);
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleDeaktivieren(o);
        o.SpaltenBreiteOptimieren = o.AutomatischeSpaltenBreite = o.TrennLinien = true;
        o.Drucken = o.ExcelExport = o.PDFExport = true;
        Aktionen.ErgaenzeMenuEintraege(o);
    });
}

} // namespace ferolt::configurationdialog
