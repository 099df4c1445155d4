#pragma once

// What the bank account and the mandate window share: the country pick list, a country made
// from it, and the window's side of a failed check.

#include "platform/ui/PickList.h"

#include <QString>

class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
}

namespace ferolt::bankaccounts {

// The countries; the entry that creates one only while its dialog is there.
ferolt::ui::PickItemList LaenderEintraege();
// The code of a country made with the dialog ("-n-"), the cache reloaded; empty when none was made.
QString NeuesLandAnlegen(db::FbTransaction *Transaktion);
// An empty field name resets the marks and passes; otherwise the first bad control shows its
// hint (or the incomplete-input message) and the check fails.
bool PruefungAnzeigen(TSteuerElementFeldNamenZuOrdnung &Zuordnung, ferolt::ui::BalloonHint &Balloon, const QString &Feld);

} // namespace ferolt::bankaccounts
