#pragma once

// What the payments library answers for the libraries below it: the paid amount and payment
// state of a document for the document model, the year range of the payments for the period
// filter. Registered at program start.

#include "documents/model/DocumentServices.h"

namespace ferolt::payments {

class ZahlungsDienste : public ferolt::documents::DocumentPayments
{
public:
    std::uint8_t bookPaidDocument(db::FbTransaction *transaction, const ferolt::documents::TVorgangsZahlungsBuchung &payment) override;
    TPreis paidAmount(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id) override;
    std::uint8_t paymentState(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id) override;
};

// Installs the services above; ZahlungsDiensteEntfernen takes them back.
void ZahlungsDiensteRegistrieren();
void ZahlungsDiensteEntfernen();

} // namespace ferolt::payments
