#pragma once

// A list written as a spreadsheet workbook (.xls, BIFF8) that looks like the grid: captions,
// bold shaded group rows, column widths and row heights, number formats, wrapped memos and
// the pictures of picture columns; then it opens with the desktop's program for .xls.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QSize>
#include <QString>
#include <functional>

namespace grid {
class GridControl;
}

// Reports to the user itself (progress with cancel, the invalid-contents message, the
// open-folder question) and lets no error out. Beyond 65535 data rows further sheets follow,
// each with the header row.
void GridNachExcelExportieren(grid::GridControl *grid, const QString &zielDatei, TDatenArt DatenArt);

// A group caption with the placeholders of the two product lists of contacts replaced.
QString ExcelGruppenTitel(const QString &titel, TDatenArt DatenArt);
// The marker words of the label columns of the product position lists ("CONTACT_LABEL_WITH_NO",
// "POSITION_PRODUCT_LABEL" and the column prefixes) as readable words, doubled brackets single;
// kontaktWort names the contact ("Kunde", "Lieferant").
QString LabelMarkenErsetzen(const QString &text, const QString &kontaktWort);
// The size a picture of bildBreite x bildHoehe is placed with in a cell of that column width
// and row height (pixels).
QSize ExcelBildGroesse(int bildBreite, int bildHoehe, int spaltenBreite, int zeilenHoehe);

// Opens a written workbook; tests install their own. Returns the previous one.
using ExcelDateiOeffner = std::function<void(const QString &datei)>;
ExcelDateiOeffner setExcelDateiOeffner(ExcelDateiOeffner oeffner);
// The amount pattern of the default currency without symbol (configuration); empty: "#,0.00".
void setExcelBetragsFormat(std::function<QString()> format);
// Data rows per sheet; the BIFF8 limit unless a test lowers it.
void setExcelZeilenJeBlatt(int zeilen);
