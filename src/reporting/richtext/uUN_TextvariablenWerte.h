#pragma once

// The values of the text variables of a document head, a document position and a product.
// Each routine clears the caller's list and fills it with the variables of the wanted kinds:
// 0 done, 254 no variable of those kinds (or no catalogue), 253 a look-up failed (the error
// message has been shown and every borrowed cursor is back in the pool).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QString>
#include <cstdint>

namespace db { class DataSet; }

namespace ferolt::reporting {

std::uint8_t TextvariablenWerteZuVorgangskopfErmitteln(db::DataSet &Vorgangskopf, std::uint8_t VorgangsArt,
                                                       TVerfuegbareTextvariablen VerfuegbareTextvariablen,
                                                       TTextvariablenWerte &TextvariablenWerte);
std::uint8_t TextvariablenWerteZuVorgangspositionErmitteln(db::DataSet &Vorgangsposition, std::uint8_t VorgangsArt,
                                                           TVerfuegbareTextvariablen VerfuegbareTextvariablen,
                                                           TTextvariablenWerte &TextvariablenWerte);
// For a product row or a product's supplier condition row.
std::uint8_t TextvariablenWerteZuProduktErmitteln(db::DataSet &Produkt, TVerfuegbareTextvariablen VerfuegbareTextvariablen,
                                                  TTextvariablenWerte &TextvariablenWerte);

// The number format of a value that has no display format of its own; empty: the general form.
QString TextvariablenAnzeigeFormatErmitteln(const QString &FeldName, TFeldAnzeigeFormat AnzeigeFormat,
                                            std::int32_t WaehrungsID);

} // namespace ferolt::reporting
