#include "DocumentServices.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"

#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <utility>

namespace ferolt::documents {

namespace {
std::shared_ptr<DocumentContactData> &contactData()
{
    static std::shared_ptr<DocumentContactData> implementation;
    return implementation;
}
std::shared_ptr<DocumentPayments> &payments()
{
    static std::shared_ptr<DocumentPayments> implementation;
    return implementation;
}
std::shared_ptr<DocumentContactChoice> &contactChoice()
{
    static std::shared_ptr<DocumentContactChoice> implementation;
    return implementation;
}
std::shared_ptr<DocumentContactAddresses> &contactAddresses()
{
    static std::shared_ptr<DocumentContactAddresses> implementation;
    return implementation;
}
LinkedDocumentsReader &linkedReader()
{
    static LinkedDocumentsReader reader;
    return reader;
}

void appendOnce(TVorgangsEintraege &liste, TVorgangsArt eigeneArt, std::int32_t eigeneID, TVorgangsArt art,
                std::int32_t id, TVorgangVerknuepfungsArt verknuepfung)
{
    if (art == KeineVorgangsArt || id <= 0 || (art == eigeneArt && id == eigeneID))
        return;
    for (const TVorgangsEintrag &e : liste)
        if (e.VorgangsArt == art && e.VorgangsID == id)
            return;
    TVorgangsEintrag e;
    e.VorgangsID = id;
    e.VorgangsArt = art;
    e.VerknuepfungsArt = verknuepfung;
    liste << e;
}

void readLinkedDocuments(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, TVorgangsEintraege &liste)
{
    const DocumentKindTraits *traits = VorgangsArtTraits(art);
    if (!traits || !traits->HatPositionen())
        return;
    auto ketten = DokumentCursor(t);
    ketten->sql() << QStringLiteral("select INSTANCECHAIN_ID from ") + traits->VorgangsPositionsTabelle
                  << QStringLiteral("where %1 = :ID group by INSTANCECHAIN_ID").arg(traits->VorgangsIDFeldname);
    ketten->param(QStringLiteral("ID")).setInteger(id);
    ketten->open();
    QList<int> kettenIDs;
    for (; !ketten->eof(); ketten->next())
        if (const int k = ketten->field(QStringLiteral("INSTANCECHAIN_ID")).asInteger(); k >= 1)
            kettenIDs << k;
    ketten->close();
    auto glieder = DokumentCursor(t);
    glieder->sql() << QStringLiteral("select SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                                     "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID")
                   << QStringLiteral("from MOV_INSTANCECHAINS_POSITIONS where INSTANCECHAIN_ID = :INSTANCECHAIN_ID");
    for (int k : kettenIDs) {
        glieder->close();
        glieder->param(QStringLiteral("INSTANCECHAIN_ID")).setInteger(k);
        glieder->open();
        for (; !glieder->eof(); glieder->next()) {
            appendOnce(liste, art, id, TVorgangsArt(glieder->field(QStringLiteral("SOURCE_INSTANCE_TYPE")).asInteger()),
                       glieder->field(QStringLiteral("SOURCE_INSTANCE_ID")).asInteger(), vvaQuelle);
            appendOnce(liste, art, id, TVorgangsArt(glieder->field(QStringLiteral("TARGET_INSTANCE_TYPE")).asInteger()),
                       glieder->field(QStringLiteral("TARGET_INSTANCE_ID")).asInteger(), vvaZiel);
        }
    }
}
} // namespace

DocumentContactData::~DocumentContactData() = default;
DocumentPayments::~DocumentPayments() = default;

DocumentContactChoice::~DocumentContactChoice() = default;
DocumentContactChoice *documentContactChoice() { return contactChoice().get(); }
std::shared_ptr<DocumentContactChoice> setDocumentContactChoice(std::shared_ptr<DocumentContactChoice> implementation)
{
    return std::exchange(contactChoice(), std::move(implementation));
}

DocumentContactAddresses::~DocumentContactAddresses() = default;
DocumentContactAddresses *documentContactAddresses() { return contactAddresses().get(); }
std::shared_ptr<DocumentContactAddresses> setDocumentContactAddresses(std::shared_ptr<DocumentContactAddresses> implementation)
{
    return std::exchange(contactAddresses(), std::move(implementation));
}

DocumentContactData *documentContactData() { return contactData().get(); }
std::shared_ptr<DocumentContactData> setDocumentContactData(std::shared_ptr<DocumentContactData> implementation)
{
    return std::exchange(contactData(), std::move(implementation));
}

double HoleRechnungsLimitDesKontaktes(db::FbTransaction *Transaktion, std::int32_t KontaktID)
{
    DocumentContactData *d = documentContactData();
    return d ? d->invoiceLimit(Transaktion, KontaktID) : 0.0;
}

// Without the payments library nothing is paid and every document stays open.
TPreis DocumentPayments::paidAmount(db::FbTransaction *, TVorgangsArt, std::int32_t) { return {}; }
std::uint8_t DocumentPayments::paymentState(db::FbTransaction *, TVorgangsArt, std::int32_t) { return 10; }
double DocumentPayments::customerCredit(db::FbTransaction *, std::int32_t) { return 0; }
std::uint8_t DocumentPayments::offsetCredit(db::FbTransaction *, std::int32_t, std::int32_t) { return 254; }
std::int32_t DocumentPayments::firstPaymentLine(db::FbTransaction *transaction, TVorgangsArt kind, std::int32_t id)
{
    if (!transaction || (kind != 3 && kind != 4))
        return -1;
    db::FbQuery q(transaction->connection(), transaction);
    q.sql() << QStringLiteral("select first 1 ID from MOV_PAYMENT_POSITIONS where ")
                   + (kind == 3 ? QStringLiteral("INVOICEID") : QStringLiteral("CREDITID"))
                   + QStringLiteral(" = :ID order by ID");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() ? -1 : q.fieldByIndex(0).asInteger();
}
// Nothing is removed without the payments library.
std::uint8_t DocumentPayments::deleteDocumentPayments(db::FbTransaction *, std::int32_t, TVorgangsArt, bool, std::int32_t &, bool)
{
    return 252;
}

std::int32_t ErsteZahlungsPositionZuVorgang(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID)
{
    if (DocumentPayments *z = documentPayments())
        return z->firstPaymentLine(Transaktion, VorgangsArt, VorgangsID);
    struct Ohne : DocumentPayments
    {
        std::uint8_t bookPaidDocument(db::FbTransaction *, const TVorgangsZahlungsBuchung &) override { return 252; }
    } ohne;
    return ohne.firstPaymentLine(Transaktion, VorgangsArt, VorgangsID);
}

DocumentPayments *documentPayments() { return payments().get(); }
std::shared_ptr<DocumentPayments> setDocumentPayments(std::shared_ptr<DocumentPayments> implementation)
{
    return std::exchange(payments(), std::move(implementation));
}

std::uint8_t ZahlungsStatusSchreiben(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                     int Status, bool VollstaendigBezahltUeberschreiben)
{
    const DocumentKindTraits *t = VorgangsArtTraits(VorgangsArt);
    if (!t || (VorgangsArt != 3 && VorgangsArt != 4))
        return 254;
    try {
        auto q = DokumentQuery(Transaktion);
        q->sql() << QStringLiteral("update ") + t->VorgangsKopfTabelle
                 << QStringLiteral("set PAYMENT_STATE = :STATE, IGNORE_SET_AS_PAYED = :IGNORE") << QStringLiteral("where (ID = :ID)");
        q->param(QStringLiteral("STATE")).setInteger(Status);
        q->param(QStringLiteral("IGNORE")).setInteger(VollstaendigBezahltUeberschreiben ? -1 : 0);
        q->param(QStringLiteral("ID")).setInteger(VorgangsID);
        q->execute();
        return q->rowsAffected() > 0 ? 0 : 254;
    } catch (const db::DbError &) {
        return 254;
    }
}

LinkedDocumentsReader setLinkedDocumentsReader(LinkedDocumentsReader reader)
{
    return std::exchange(linkedReader(), std::move(reader));
}

std::uint8_t HoleVerknuepfteVorgaenge(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                      TVorgangsEintraege &Liste)
{
    Liste.clear();
    if (linkedReader())
        linkedReader()(Transaktion, VorgangsArt, VorgangsID, Liste);
    else
        readLinkedDocuments(Transaktion, VorgangsArt, VorgangsID, Liste);
    return 0;
}

} // namespace ferolt::documents
