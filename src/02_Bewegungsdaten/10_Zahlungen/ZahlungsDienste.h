#pragma once

// What the payments library answers for the libraries below it: the paid amount and payment
// state of a document for the document model, the year range of the payments for the period
// filter. Registered at program start.

#include "documents/model/DocumentServices.h"

namespace ferolt::configuration {
class TBankKonten;
}

namespace ferolt::payments {

// The firm's own accounts of the configuration; null before it is loaded.
const configuration::TBankKonten *eigeneBankKonten();

class ZahlungsDienste : public ferolt::documents::DocumentPayments
{
public:
    std::uint8_t bookPaidDocument(db::FbTransaction *transaction, const ferolt::documents::TVorgangsZahlungsBuchung &payment) override;
    TPreis paidAmount(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id) override;
    std::uint8_t paymentState(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id) override;
    double customerCredit(db::FbTransaction *transaction, std::int32_t contactId) override;
    std::uint8_t offsetCredit(db::FbTransaction *transaction, std::int32_t invoiceId, std::int32_t contactId) override;
    std::int32_t firstPaymentLine(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id) override;
    std::uint8_t deleteDocumentPayments(db::FbTransaction *transaction, std::int32_t id, TVorgangsArt kind, bool writeState,
                                        std::int32_t &lockedPaymentId, bool checkCondition) override;
};

// A new payment of an invoice (credit note) recorded from its list: prefilled from the document,
// the assignment dialog (settling it in full when asked), then booked with its state. 0 booked,
// 253 the booking failed, 255 cancelled. The caller keeps lock, rights, commit and messages.
std::uint8_t ZahlungZuRechnungErfassen(db::FbTransaction *Transaktion, std::int32_t RechnungsID, bool Vollstaendig);
std::uint8_t ZahlungZuGutschriftErfassen(db::FbTransaction *Transaktion, std::int32_t GutschriftsID, bool Vollstaendig);
// The same for an invoice (3) or credit note (4) given by its kind; 255 for another kind.
std::uint8_t ZahlungZuVorgangErfassen(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool Vollstaendig);

// Installs the services above; ZahlungsDiensteEntfernen takes them back.
void ZahlungsDiensteRegistrieren();
void ZahlungsDiensteEntfernen();

} // namespace ferolt::payments
