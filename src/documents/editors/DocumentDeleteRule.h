#pragma once

// The delete rule of the kinds whose numbers must not leave gaps unnoticed (invoices, credit
// notes): the question warns when later documents exist, and a deleted document's history gets
// the gap warning before its deletion entry.

#include "documents/model/uUN_VorgangsTypen.h"

#include <QString>
#include <QVector>
#include <cstdint>

namespace db { class FbTransaction; }
namespace ferolt::documents { struct DocumentKindTraits; }

namespace ferolt::documenteditors {

// Spaetere: the documents of the kind made after the lowest of Ids. True on "Ja"; LueckenGewarnt
// tells whether the warning was part of the question.
bool LoeschFrageMitLueckenWarnung(const documents::DocumentKindTraits &Art, const QVector<int> &Ids, std::int32_t Spaetere,
                                  bool &LueckenGewarnt);
// In the deleting transaction: a document that stays keeps no deletion entry.
void LoeschHistorieSchreiben(db::FbTransaction *Transaktion, documents::TVorgangsArt Art, std::int32_t ID, const QString &Nummer,
                             bool LueckenGewarnt);

} // namespace ferolt::documenteditors
