#pragma once

// What the document classes and routines ask of subsystems above this library: the customer's
// invoice limit (contacts), the booking of a payment when a document's payment condition counts
// as paid (payments), and the documents linked with one through its chains (processing). Each
// later library registers its implementation at program start; until then the defaults answer:
// no invoice limit, no payment booked (the document stays open), the links as the chain tables
// hold them.

#include "uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace db { class FbTransaction; }

namespace ferolt::documents {
class TStandardVorgang;
class TStandardVorgangsPosition;
}

namespace ferolt::documents {

class DocumentContactData
{
public:
    virtual ~DocumentContactData();
    // The customer's invoice limit; 0 means none.
    virtual double invoiceLimit(db::FbTransaction *transaction, std::int32_t contactId) = 0;
};
DocumentContactData *documentContactData();
std::shared_ptr<DocumentContactData> setDocumentContactData(std::shared_ptr<DocumentContactData> implementation);
// The registered answer, 0 without one.
double HoleRechnungsLimitDesKontaktes(db::FbTransaction *Transaktion, std::int32_t KontaktID);

// The payment a saved invoice or credit note books because its payment condition counts as
// paid: the whole gross total after discounts, in own currency for both amounts.
struct TVorgangsZahlungsBuchung
{
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    std::int32_t VorgangsID = 0;
    QString VorgangsNummer;
    QDateTime VorgangsDatum;
    std::int32_t BenutzerID = 0;
    std::int32_t KontaktID = 0;
    QString EmpfaengerAuftraggeber; // first and last name of the document's contact
    std::int32_t FremdWaehrungsID = 0;
    double WechselKurs = 0;
    TPreis ZahlungsBetrag;
    std::int32_t ZahlungsArtID = 0;
    QString KonditionsBezeichnung;
    std::int32_t Herkunft = 0; // the condition's payment source; -1 or 0: to be asked
    QString Text;              // "Zahlung zu Rechnung %s" with the number
    // False: the editor takes the payment state into its own row (paymentState()).
    bool StatusSchreiben = true;
};

class DocumentPayments
{
public:
    virtual ~DocumentPayments();
    // Books the payment (against its source, or after the assignment dialog) and sets the
    // document's payment state: 0 booked, 252 the booking failed, 253 the dialog was cancelled
    // or had no amount.
    virtual std::uint8_t bookPaidDocument(db::FbTransaction *transaction, const TVorgangsZahlungsBuchung &payment) = 0;
    // Everything paid on the invoice (kind 3) or credit note (kind 4), rounded, in both halves.
    virtual TPreis paidAmount(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id);
    // The payment state the document's total and lines give (10, 20, 30; 40 when unreadable).
    virtual std::uint8_t paymentState(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id);
    // The customer's open credit in own currency; 0 when there is none.
    virtual double customerCredit(db::FbTransaction *transaction, std::int32_t contactId);
    // Offsets the customer's credit against the invoice without asking: 0 done.
    virtual std::uint8_t offsetCredit(db::FbTransaction *transaction, std::int32_t invoiceId, std::int32_t contactId);
    // The first payment line of the invoice or credit note; -1 when there is none.
    virtual std::int32_t firstPaymentLine(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id);
    // Every payment of the document removed on the caller's transaction: 0 done; 254 a payment
    // is held by another user (its ID in lockedPaymentId); anything else not removed.
    virtual std::uint8_t deleteDocumentPayments(db::FbTransaction *transaction, std::int32_t id, TVorgangsArt kind,
                                                bool writeState, std::int32_t &lockedPaymentId, bool checkCondition);
};
DocumentPayments *documentPayments();
// The first payment line of a document (the installed payments or the lines table); -1 none.
std::int32_t ErsteZahlungsPositionZuVorgang(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID);
std::shared_ptr<DocumentPayments> setDocumentPayments(std::shared_ptr<DocumentPayments> implementation);

// PAYMENT_STATE and IGNORE_SET_AS_PAYED of an invoice (kind 3) or credit note (kind 4): 0
// written, 254 otherwise.
std::uint8_t ZahlungsStatusSchreiben(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                     int Status, bool VollstaendigBezahltUeberschreiben);

// The contact of the targets of a conversion whose side changes (contacts): the kind's default
// customer or supplier after the question, else the pick list. True when one was chosen, its
// data filled. Without one nobody is asked and the targets get no contact.
class DocumentContactChoice
{
public:
    virtual ~DocumentContactChoice();
    virtual bool chooseCustomer(TVorgangsArt targetKind, TKunde &customer) = 0;
    virtual bool chooseSupplier(TVorgangsArt targetKind, TLieferant &supplier) = 0;
};
DocumentContactChoice *documentContactChoice();
std::shared_ptr<DocumentContactChoice> setDocumentContactChoice(std::shared_ptr<DocumentContactChoice> implementation);

// A contact's addresses and persons by kind (contacts): the ID of the contact's address or
// person of a kind (-1 contact not found, 0 none), and the rows by ID (a missing row leaves the
// reset record). Without one a document keeps the address and person it has.
class DocumentContactAddresses
{
public:
    virtual ~DocumentContactAddresses();
    virtual std::int32_t addressIdOfKind(db::FbTransaction *transaction, std::int32_t contactId, TAnschriftTyp kind) = 0;
    virtual void readAddress(db::FbTransaction *transaction, std::int32_t addressId, TAnschrift &address) = 0;
    virtual std::int32_t personIdOfKind(db::FbTransaction *transaction, std::int32_t contactId, TAnschriftTyp kind) = 0;
    virtual void readPerson(db::FbTransaction *transaction, std::int32_t personId, TAnsprechPartner &person) = 0;
};
DocumentContactAddresses *documentContactAddresses();
std::shared_ptr<DocumentContactAddresses> setDocumentContactAddresses(std::shared_ptr<DocumentContactAddresses> implementation);

// The documents linked with a document through the chains of its positions (each once, never
// the document itself). The default reads the chain tables.
using LinkedDocumentsReader =
    std::function<void(db::FbTransaction *, TVorgangsArt, std::int32_t, TVorgangsEintraege &)>;
LinkedDocumentsReader setLinkedDocumentsReader(LinkedDocumentsReader reader);
std::uint8_t HoleVerknuepfteVorgaenge(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                      TVorgangsEintraege &Liste);

} // namespace ferolt::documents
