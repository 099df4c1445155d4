/*
 * Routes the count of later credit notes through a replaceable function object: an installed one
 * answers, and while none is set the document classes' own routine does.
 */
#include "ProcessingHooks.h"

#include "documents/model/uUN_RechnungsAbfragen.h"

namespace ferolt::processing {

namespace {
LaterCreditNotesCounter &counter()
{
    static LaterCreditNotesCounter c;
    return c;
}
} // namespace

// Installing an empty function object brings the document classes' count back.
void setLaterCreditNotesCounter(LaterCreditNotesCounter Counter) { counter() = std::move(Counter); }

int AnzahlSpaetererGutschriften(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                const documents::TVorgangsEintraege &Ausgenommen)
{
    return counter() ? counter()(Transaktion, GutschriftsID, Ausgenommen)
                     : documents::AnzahlSpaetererGutschriften(Transaktion, GutschriftsID, Ausgenommen);
}

} // namespace ferolt::processing
