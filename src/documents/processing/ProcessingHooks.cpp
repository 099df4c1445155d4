#include "ProcessingHooks.h"

#include "documents/model/uUN_RechnungsAbfragen.h"

namespace ferolt::processing {

namespace {
HistoryWriter &writer()
{
    static HistoryWriter w;
    return w;
}
LaterCreditNotesCounter &counter()
{
    static LaterCreditNotesCounter c;
    return c;
}
} // namespace

void setHistoryWriter(HistoryWriter Writer) { writer() = std::move(Writer); }

std::int8_t VorgangshistorieEintragSchreiben(const TVorgangshistorieEintrag &Eintrag)
{
    return writer() ? writer()(Eintrag) : 0;
}

void setLaterCreditNotesCounter(LaterCreditNotesCounter Counter) { counter() = std::move(Counter); }

int AnzahlSpaetererGutschriften(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                const documents::TVorgangsEintraege &Ausgenommen)
{
    return counter() ? counter()(Transaktion, GutschriftsID, Ausgenommen)
                     : documents::AnzahlSpaetererGutschriften(Transaktion, GutschriftsID, Ausgenommen);
}

} // namespace ferolt::processing
