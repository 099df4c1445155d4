#pragma once

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"

#include <QPoint>
#include <QVector>
#include <QString>

namespace grid {
class GridControl;
class GridView;
} // namespace grid

// Keeps the selected rows of a grid's active view across a refresh of its query.
class TGridAuswahlSpeichern
{
public:
    TGridAuswahlSpeichern() = default;
    ~TGridAuswahlSpeichern() { gasAuswahlListe.clear(); }

    int AusgewaehlteDatensaetzeSpeichern(grid::GridControl *aktuellesGrid);
    int AuswahlWiederherstellen(grid::GridControl *aktuellesGrid);

    QVector<int> gasAuswahlListe; // view indexes of the selected rows in selection order
    int gasAnzahlAusgewaehlt = 0;
    int gasErsteZeile = -1;
};

// Key values of the selected records (by selected records or by selected rows).
void AusgewaehlteDatensatzIDsErmitteln(grid::GridView *view, const QString &feldname, TReferenzIDs &ids);
void AusgewaehlteZeilenIDsErmitteln(grid::GridView *view, const QString &feldname, TReferenzIDs &ids);

// Row tests; Modus 0 reads the record with that index, Modus 1 the view row.
bool ZeileHatLeereWerte(grid::GridControl *grid, int zeile, const QVector<int> &spalten, int modus);
int ZeileAnzahlGefuellterWerte(grid::GridControl *grid, int zeile, const QVector<int> &spalten, int modus);
bool LetzteZeileHatLeereWerte(grid::GridControl *grid, const QVector<int> &spalten, int modus);
int LetzteZeileAnzahlGefuellterWerte(grid::GridControl *grid, const QVector<int> &spalten, int modus);

// Geometry for balloon hints, in the coordinates of the grid's window.
int GridSichtbareZeilenNummerErmitteln(int zeile, grid::GridControl *grid);
int GridZeilenHoeheErmitteln(grid::GridControl *grid);
int GridSpaltenPositionErmitteln(int spalte, grid::GridControl *grid);
void GridUrsprungErmitteln(grid::GridControl *grid, QPoint &punkt);
void GridDatenbereichUrsprungErmitteln(grid::GridControl *grid, QPoint &punkt);
void GridZeilenPositionErmitteln(int zeile, grid::GridControl *grid, QPoint &punkt);
void GridZellenPositionErmitteln(int zeile, int spalte, grid::GridControl *grid, QPoint &punkt);
