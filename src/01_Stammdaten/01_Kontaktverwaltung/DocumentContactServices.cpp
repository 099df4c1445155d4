#include "DocumentContactServices.h"

#include "uUN_Kontaktverwaltung.h"

#include "documents/model/DocumentServices.h"

#include <memory>

namespace ferolt::contacts {

namespace {

class ContactAddresses final : public documents::DocumentContactAddresses
{
public:
    std::int32_t addressIdOfKind(db::FbTransaction *t, std::int32_t contactId, TAnschriftTyp kind) override
    {
        return HoleAnschriftIDZuKontaktID(t, contactId, kind);
    }
    void readAddress(db::FbTransaction *t, std::int32_t addressId, TAnschrift &address) override
    {
        HoleAnschriftZuAnschriftID(t, addressId, address);
    }
    std::int32_t personIdOfKind(db::FbTransaction *t, std::int32_t contactId, TAnschriftTyp kind) override
    {
        return HoleAnsprechpartnerIDZuKontaktID(t, contactId, kind);
    }
    void readPerson(db::FbTransaction *t, std::int32_t personId, TAnsprechPartner &person) override
    {
        HoleAnsprechpartnerZuPersonID(t, personId, person);
    }
};

} // namespace

void installDocumentContactServices()
{
    documents::setDocumentContactAddresses(std::make_shared<ContactAddresses>());
}

} // namespace ferolt::contacts
