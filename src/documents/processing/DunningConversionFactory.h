#pragma once

// The dunning letter as the conversions see it. The dunning subsystem derives its document class
// from this one and registers a factory at program start; while none is registered no dunning
// letter can be made.

#include "documents/model/uUN_StandardVorgang.h"

#include <cstdint>
#include <functional>
#include <memory>

struct TMahnOptionen;
namespace db { class FbTransaction; }

namespace ferolt::processing {

class DunningDocument : public documents::TStandardVorgang
{
public:
    using TStandardVorgang::TStandardVorgang;
    // Takes the letter over from an invoice or from the previous dunning letter with the
    // options: 0 taken; 254 no source; 253 the invoice fails its check; -(code + 10) copying failed.
    virtual std::int8_t UebernehmeDatenAusVorgang(const documents::TStandardVorgang *AktuellerVorgang,
                                                  const TMahnOptionen &MitMahnOptionen) = 0;
    // Replaces the text variables of the saved dunning texts.
    virtual std::uint8_t TextvariablenErsetzen() = 0;
};

// A dunning letter object working in the transaction.
using DunningDocumentFactory = std::function<std::unique_ptr<DunningDocument>(db::FbTransaction *Transaktion)>;
// Registers the factory (empty: none); returns the one registered before.
DunningDocumentFactory setDunningDocumentFactory(DunningDocumentFactory Factory);
// A new dunning letter object; null while no factory is registered.
std::unique_ptr<DunningDocument> MahnungsVorgangErzeugen(db::FbTransaction *Transaktion);

} // namespace ferolt::processing
