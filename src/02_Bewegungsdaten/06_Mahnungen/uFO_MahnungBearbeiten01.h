#pragma once

// The dunning editor window: one or more dunning letters edited in tabs, previewed, printed and
// saved together.

#include "uUN_Mahnungen.h"

namespace db { class FbTransaction; }

namespace ferolt::dunning {

// The highest letter ID kept after OK; -2 otherwise (cancelled, refused, nothing opened).
int MahnungBearbeiten(db::FbTransaction *Transaktion, const TMahnungsListe &Mahnungen);

} // namespace ferolt::dunning
