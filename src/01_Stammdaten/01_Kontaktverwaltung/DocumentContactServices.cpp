#include "DocumentContactServices.h"

#include "uFO_KontakteAuswahlAnzeigenDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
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

class ContactData final : public documents::DocumentContactData
{
public:
    double invoiceLimit(db::FbTransaction *t, std::int32_t contactId) override { return HoleRechnungsLimit(t, contactId); }
};

// The company's default contact for documents of the kind; null for kinds without one.
const configuration::TStandardKontakt *standardKontakt(TVorgangsArt art)
{
    const TGlobal *g = Global();
    configuration::TStandardKontakte *s = g && g->glKonfiguration ? g->glKonfiguration->StandardKontakte() : nullptr;
    if (!s)
        return nullptr;
    switch (art) {
    case 0: return &s->skAngebote;
    case 1: return &s->skAuftraege;
    case 2: return &s->skLieferscheine;
    case 3: return &s->skRechnungen;
    case 4: return &s->skGutschriften;
    case 7: return &s->skBestellungen;
    case 8: return &s->skPreisanfragen;
    default: return nullptr;
    }
}

// The default contact after the question, else the pick list; the pick list and the reads use
// their own transaction, as the take-over runs in memory.
template <typename Record>
bool waehlen(TVorgangsArt art, Record &record, const char *frage, bool (*holen)(db::FbTransaction *, qint32, Record &, bool),
             std::uint8_t (*auswaehlen)(db::FbTransaction *, qint32 &, Record &, bool, const QString &))
{
    const configuration::TStandardKontakt *standard = standardKontakt(art);
    const documents::DocumentKindTraits *traits = documents::VorgangsArtTraits(art);
    if (standard && standard->ID > 0 && traits
        && FrageJaNein(QString::fromUtf8(frage).arg(traits->BezeichnungMehrzahl, standard->AnschriftKomplett.trimmed())) == 6
        && holen(nullptr, standard->ID, record, false))
        return true;
    qint32 id = 0;
    return auswaehlen(nullptr, id, record, false, QString()) == 1;
}

class ContactChoice final : public documents::DocumentContactChoice
{
public:
    bool chooseCustomer(TVorgangsArt art, TKunde &customer) override
    {
        return waehlen<TKunde>(art, customer,
                               "Für %1 ist dieser Kunde als Standardkunde hinterlegt: \r\n\r\n%2\r\n\r\nMöchten Sie diesen "
                               "Kunden für alle ausgewählten Ziel-Verkaufsvorgänge der Umwandlung verwenden?",
                               &HoleKundendatenZuKontaktID, &KundeAuswaehlen);
    }
    bool chooseSupplier(TVorgangsArt art, TLieferant &supplier) override
    {
        return waehlen<TLieferant>(art, supplier,
                                   "Für %1 ist dieser Lieferant als Standardlieferant hinterlegt: \r\n\r\n%2\r\n\r\nMöchten Sie "
                                   "diesen Lieferanten für alle ausgewählten Ziel-Einkaufsvorgänge der Umwandlung verwenden?",
                                   &HoleLieferantendatenZuKontaktID, &LieferantAuswaehlen);
    }
};

} // namespace

void installDocumentContactServices()
{
    documents::setDocumentContactAddresses(std::make_shared<ContactAddresses>());
    documents::setDocumentContactData(std::make_shared<ContactData>());
    documents::setDocumentContactChoice(std::make_shared<ContactChoice>());
}

} // namespace ferolt::contacts
