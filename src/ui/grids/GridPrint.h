#pragma once

// A list printed, previewed or written to PDF as the grid shows it (visible columns and widths,
// group rows, optional footer, group footers and filter bar) with the standard page header
// (the table's name) and footer (program, user, date and time, "Seite x von y").

#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
struct TGridDruckOptionen;
namespace grid {
class GridControl;
}

// Prints or previews the grid's active view: preview, or print (with the print dialog first
// when asked). Failures of the printer reach the caller.
void GridDrucken(grid::GridControl *grid, const TGridDruckOptionen &Optionen);
// Writes the PDF file of Optionen.DateiName (its folder made when missing), with the document
// information title, subject, author and creator; opens it when asked, then the open-folder
// question. Failures reach the caller; the cursor comes back on every way out.
void GridNachPDFExportieren(grid::GridControl *grid, const TGridDruckOptionen &Optionen);

// The page texts of a grid print.
struct GridSeitenTexte
{
    QStringList kopfLinks;
    QStringList fussLinks;
    QStringList fussMitte;
    // "%1" page number, "%2" page count in the last line.
    QStringList fussRechts;
};
GridSeitenTexte GridSeitenTexteErmitteln(const QString &TabellenName);

// Paints the grid onto the device's pages (the device's page layout is set from the options
// first: A4, margins 12.7 mm, orientation). Returns the number of pages.
int GridSeitenZeichnen(grid::GridControl *grid, const TGridDruckOptionen &Optionen, QPagedPaintDevice *geraet);

// The Info dictionary of a written PDF gets title, subject, author and creator (an incremental
// update, as PDF allows); false when the file is no PDF Qt wrote.
bool PdfDokumentInfoSetzen(const QString &datei, const QString &titel, const QString &thema, const QString &autor,
                           const QString &ersteller);

// Opens a finished PDF with the desktop; tests install their own. Returns the previous one.
std::function<void(const QString &)> setzePdfOeffner(std::function<void(const QString &)> oeffner);
