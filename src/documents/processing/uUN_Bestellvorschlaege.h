#pragma once

// The queue of order proposals (MOV_PURCHASE_QUEUES): shortfalls of saved sales documents wait
// there until the wizard turns them into purchase orders.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::processing {

using TProduktIDs = QVector<int>;

// Queues the demand lines inside a savepoint of its own: 0 written, 1 an empty list, 254 an error
// (message shown, none of its rows stays). Produkte: the products of the lines for direct
// ordering, in list order.
std::uint8_t BestellvorschlaegeAnlegen(db::FbTransaction *Transaktion, const TBedarfsgenerierungsEintraege &Eintraege,
                                       TProduktIDs &Produkte);
// The range of INSERTDATE (with an extra condition of the program's own); whole days stretch the
// dates to the start and the end of their days. 0, 254 when there is no row.
std::uint8_t HoleJahresBereichBestellvorschlaege(int &ErstesJahr, int &LetztesJahr, QDateTime &ErstesDatum,
                                                 const QString &Bedingung, bool GanzeTage, QDateTime &LetztesDatum);
bool UnverarbeiteteBestellvorschlaegeVorhanden(db::FbTransaction *Transaktion, bool MeldungAnzeigen);

} // namespace ferolt::processing
