#pragma once

// A list written as a delimited text file: a line of captions, then a line per data row.

#include <QByteArray>
#include <QString>
#include <functional>

namespace grid {
class GridControl;
}

// The options of a CSV export, as the CSV options dialog shows them.
struct TExportOptionenCSV
{
    // The separator is the first of these that is set; none set joins the fields directly.
    bool Trennzeichen_Tabstopp = false;
    bool Trennzeichen_Semikolon = false;
    bool Trennzeichen_Komma = false;
    bool Trennzeichen_Leerzeichen = false;
    bool Trennzeichen_Anderes = false;
    // Also removed from every field, whichever separator is chosen.
    QString Trennzeichen_Anderes_Inhalt;
    // Written around every field (may be empty) and removed from the fields.
    QString Texterkennungszeichen;
    // Line breaks inside data lines become tab characters.
    bool ZeilenumbruecheEntfernen = false;
};

// Semicolon, no other separator text, a double quote as qualifier, line breaks removed.
void ExportOptionenCSVInitialisieren(TExportOptionenCSV &Optionen);

// The options dialog belongs to the print and output part of the program, which installs it.
// 0 when confirmed (with the changed options), 255 when cancelled; without a dialog the options
// count as confirmed.
using CSVExportParameterDialog = std::function<int(TExportOptionenCSV &Optionen)>;
void setCSVExportParameterDialog(CSVExportParameterDialog dialog);
int CSVExportParameterAnzeigen(TExportOptionenCSV &Optionen);

// Writes the active view of the grid as UTF-8 with a byte-order mark and CR LF line ends to the
// target (folder made, name cleaned); reports to the user itself: a hint when characters were
// taken out of values, the open-folder question after success, the error messages otherwise.
void GridNachCSVExportieren(grid::GridControl *grid, const TExportOptionenCSV &Optionen, const QString &zielDatei);
