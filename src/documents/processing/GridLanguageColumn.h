#pragma once

// The brief-description column of a grid in ten language slots (<prefix>L01 to L10): slots 09 and
// 10 are never shown nor offered; the first visible slot of 01 to 08 names the language in use.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>

namespace grid { class GridView; }

namespace ferolt::processing {

// Sets the columns of the views (the first view names the language in use; none visible: slot 01
// is shown in every view, German). A language asked for (not spAlle) that differs takes over
// visibility, position and width of the column in use; the other language columns are hidden and
// taken out of the column chooser. Returns the language shown afterwards.
TSprache SprachSpalteEinrichten(const QList<grid::GridView *> &Ansichten, const QString &FeldPraefix, TSprache Gewuenscht);

} // namespace ferolt::processing
