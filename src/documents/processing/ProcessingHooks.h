#pragma once

// Routines of neighbouring parts that the registry calls: the writer of the document history
// (its own unit) and the count of later credit notes, which is the document classes' own unless
// a test installs another.

#include "uUN_VorgangsHistorie.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::processing {

// The number of credit notes with a higher ID than GutschriftsID, the listed ones not counted.
using LaterCreditNotesCounter = std::function<int(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                                  const documents::TVorgangsEintraege &Ausgenommen)>;
void setLaterCreditNotesCounter(LaterCreditNotesCounter Counter);
int AnzahlSpaetererGutschriften(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                const documents::TVorgangsEintraege &Ausgenommen);

} // namespace ferolt::processing
