#pragma once

#include <QString>
#include <QVector>
#include <Qt>

class QWidget;
namespace grid {
class GridControl;
}

// A column as the page designed it, kept over the restore of a layout file.
struct TGridSpalte
{
    QString SpaltenName;
    QString FeldName;
    Qt::Alignment SpaltenKopfAusrichtung;
    bool Sichtbar = true;
    bool SichtbarFuerAnpassung = true;
};
using TGridSpalten = QVector<TGridSpalte>;

// Attaches the stored-options handlers to every view, band, column and card row.
void GridSpeicherOptionenRegistrieren(grid::GridControl *grid);
// Writes the layout of every view into the page's layout file (enciphered, replaced atomically).
void GridLayoutSpeichern(grid::GridControl *grid, const QString &dateiname);
// Restores every view from the file; nothing when the file does not exist.
void GridLayoutLaden(grid::GridControl *grid, const QString &dateiname);

// A grid of a dialog, in the dialog's layout file for the current user named after the grid:
// restored with the shared settings and stored-options handlers attached, and written back.
void FormGridLayoutLaden(const QWidget *form, grid::GridControl *grid);
void FormGridLayoutSpeichern(const QWidget *form, grid::GridControl *grid);

// Waiting between two attempts to write a layout file, in milliseconds (tests shorten it).
extern int gridLayoutWiederholungsPauseMs;
