#include "ZahlungsDienste.h"

#include "uUN_ZahlungsEingaenge.h"

#include "ui/grids/uUN_Tabellenfilter.h"

namespace ferolt::payments {

std::uint8_t ZahlungsDienste::bookPaidDocument(db::FbTransaction *transaction,
                                               const ferolt::documents::TVorgangsZahlungsBuchung &payment)
{
    // Until the booking is here the document's state follows the lines it has.
    return ZahlungsStatusNachBuchungSchreiben(transaction, payment.VorgangsArt, payment.VorgangsID,
                                              ErmittleZahlungsStatus(transaction, payment.VorgangsArt, payment.VorgangsID));
}

TPreis ZahlungsDienste::paidAmount(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id)
{
    TPreis p;
    if (kind == VorgangsArtRechnung)
        HoleBereitsGezahltenBetragZuRechnung(transaction, id, p);
    else if (kind == VorgangsArtGutschrift)
        HoleBereitsGezahltenBetragZuGutschrift(transaction, id, p);
    return p;
}

std::uint8_t ZahlungsDienste::paymentState(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id)
{
    return kind == VorgangsArtRechnung || kind == VorgangsArtGutschrift ? ErmittleZahlungsStatus(transaction, kind, id)
                                                                         : std::uint8_t(psInPruefung);
}

void ZahlungsDiensteRegistrieren()
{
    ferolt::documents::setDocumentPayments(std::make_shared<ZahlungsDienste>());
    setzeJahresbereichErmitteln(uaZahlungseingaenge, [](std::int16_t &erster, std::int16_t &letzter) {
        QDateTime von, bis;
        HoleJahresBereichZahlungen(erster, letzter, von, bis, QString(), true);
    });
}

void ZahlungsDiensteEntfernen()
{
    ferolt::documents::setDocumentPayments(nullptr);
    setzeJahresbereichErmitteln(uaZahlungseingaenge, {});
}

} // namespace ferolt::payments
