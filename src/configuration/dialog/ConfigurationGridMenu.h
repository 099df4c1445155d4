#pragma once

// The pop-up menu of a grid on a configuration page: "Ansicht-Optionen" with best fit, automatic
// width, separator lines, printing (portrait, the print options dialog, the PDF shown after it was
// made) and the Excel and PDF exports, under the page's export name.

#include <QString>

class TGridActionsBereitstellen;
namespace grid {
class GridControl;
}

namespace ferolt::configurationdialog {

// The menu becomes the grid's; it is built each time it opens.
void KonfigurationsGridMenuEinrichten(grid::GridControl *Grid, TGridActionsBereitstellen &Aktionen, const QString &ExportName);

} // namespace ferolt::configurationdialog
