#pragma once

// The plain layouts of the system list templates (data sheets of contacts and products, the
// evaluation pages' lists with their charts, the inventory's counting and valuation lists),
// written where an installation lacks the template file of such a row, so the list can still be
// previewed and output.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>

namespace db {
class FbTransaction;
}
namespace report {
class Report;
}

namespace ferolt::reporting {

// Writes the layout of the list kind to the file: false for a kind without a built-in layout
// or when the file could not be written.
bool StandardListenvorlageSchreiben(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, const QString &Datei);
// Whether the template file holds a layout some build of the program wrote for the list kind,
// which the firm has left alone.
bool StandardListenvorlageUnveraendert(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, const QByteArray &Datei);
// The system rows of BAS_REPORTING_LISTS whose file is missing get the built-in layout, and those
// whose file holds an earlier build's layout untouched get this build's; the number of files
// written.
int StandardListenvorlagenSicherstellen(db::FbTransaction *Transaktion);
// The amounts the built-in layouts write in euros print in the firm's own totals format, so a
// firm of another currency reads its own sign on them; for such a firm so does every amount whose
// format in the layout names the euro. Their quantities print in the firm's quantity format.
void BetraegeInDerWaehrungDerFirma(report::Report &Liste);

} // namespace ferolt::reporting
