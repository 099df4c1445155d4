#pragma once

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"

#include <QString>
#include <QVector>
#include <Qt>
#include <functional>

class QObject;

namespace ferolt::ui {
class PickItemList;
}
namespace grid {
class GridColumn;
class GridControl;
class GridView;
} // namespace grid

// What the configuration says about the twenty user-defined fields of a data kind.
struct IndividuelleFelderZugriff
{
    // Field index 0..19.
    std::function<bool(int index, TDatenArt art)> IstIndividuellesFeldAktiviert;
    // Field number 1..20.
    std::function<QString(int nummer, TDatenArt art)> HoleFeldBeschriftungZuFeldnummerUndDatenart;
};

// The number of a user-defined field from its name ("INDIVIDUAL07" → 7); 0 when none.
int individualFieldNumber(const QString &feldName);

void IndividuelleFelderSpaltenEinrichten(grid::GridView *view, TDatenArt datenArt, const IndividuelleFelderZugriff &felder);
void MehrsprachigeBeschreibungsSpaltenErmitteln(TSpaltenIndizesMehrsprachigkeit &indizes, grid::GridControl *grid);
// statusBilder: the main data module's status image list shared by the state columns.
void UmwandlungsstatusSpaltenEinrichten(grid::GridView *view, int vorgangsArt, QObject *statusBilder = nullptr);
// Makes the column an image combo that shows the items of a filled pick list (value, picture, description).
void BildListeSetzen(grid::GridColumn *spalte, const ferolt::ui::PickItemList &items);
// The signs of an open, partly and fully done state, in state columns and their legends.
QString ZustandsZeichenOffen();
QString ZustandsZeichenTeilweise();
QString ZustandsZeichenVollstaendig();
// Makes the column an image combo that shows its three state values as those signs.
void ZustandsZeichenSetzen(grid::GridColumn *spalte, int offen, int teilweise, int vollstaendig);
// The sign of a cancelled document.
QString ZustandsZeichenStorniert();
// A payment state column (10, 20, 30): the signs with their words, as the legends give them.
void ZahlungsStatusSpalteEinrichten(grid::GridColumn *spalte);
// A cancellation state column: 1 reads "✕ storniert", 0 nothing.
void StornoStatusSpalteEinrichten(grid::GridColumn *spalte);
void GridHyperlinkCursorSetzen(grid::GridColumn *element, Qt::KeyboardModifiers shift);
