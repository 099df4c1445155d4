#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsKlassen.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;

namespace {

class DocumentAddresses : public ContactTest
{
protected:
    void TearDown() override
    {
        setDocumentContactAddresses(nullptr);
        ContactTest::TearDown();
    }
};

TVorgangsKontakt vorgangsKontakt(std::int32_t id, std::int32_t anschriftID)
{
    TVorgangsKontakt k;
    InitialisiereVorgangsKontakt(k);
    k.ID = id;
    k.Vorname = QStringLiteral("Jan");
    k.AnschriftID = anschriftID;
    return k;
}

} // namespace

TEST_F(DocumentAddresses, ConvertedInvoicesAndDeliveryNotesReadTheContactsAddressesAndPersons)
{
    kontakt(17, 1, 2, QStringLiteral("K-17"), QStringLiteral("Müller GmbH"));
    anschrift(171, 17, 2, QStringLiteral("Am Hafen 3"), QStringLiteral("Potsdam"));
    anschrift(172, 17, 3, QStringLiteral("Kontorweg 9"), QStringLiteral("Hamburg"));
    person(2, 17, 3, QStringLiteral("Frau"), QStringLiteral("Dr."), QStringLiteral("Schmidt"), QStringLiteral("Anna"));
    sql(QStringLiteral("update BAS_CONTACTS set DEL_ADDRESSID = 171, INV_ADDRESSID = 172, INV_PERSONID = 2 where ID = 17"));
    ferolt::contacts::installDocumentContactServices();

    TRechnungsVorgang rechnung(nullptr);
    rechnung.setKontakt(vorgangsKontakt(17, 170));
    EXPECT_EQ(rechnung.RechnungsAnschriftSetzen(), -1);
    EXPECT_EQ(rechnung.Kontakt().AnschriftID, 172);
    EXPECT_EQ(rechnung.Kontakt().Stadt, QStringLiteral("Hamburg"));
    EXPECT_EQ(rechnung.Kontakt().Strasse, QStringLiteral("Kontorweg 9"));
    EXPECT_EQ(rechnung.Kontakt().Nachname, QStringLiteral("Firma 17"));
    EXPECT_TRUE(rechnung.Kontakt().Vorname.isEmpty());
    rechnung.RechnungsAnsprechpartnerSetzen();
    EXPECT_EQ(rechnung.Person().ID, 2);
    EXPECT_EQ(rechnung.Person().Nachname, QStringLiteral("Schmidt"));

    TLieferscheinVorgang lieferschein(nullptr);
    lieferschein.setKontakt(vorgangsKontakt(17, 172));
    EXPECT_EQ(lieferschein.LieferAnschriftSetzen(), -1);
    EXPECT_EQ(lieferschein.Kontakt().AnschriftID, 171);
    EXPECT_EQ(lieferschein.Kontakt().Stadt, QStringLiteral("Potsdam"));
    TVorgangsPerson vorher = lieferschein.Person();
    lieferschein.LieferAnsprechpartnerSetzen(); // no person for deliveries
    EXPECT_EQ(lieferschein.Person().ID, vorher.ID);

    // Without an invoice address a delivery address gives way to the main one.
    sql(QStringLiteral("update BAS_CONTACTS set INV_ADDRESSID = NULL where ID = 17"));
    TRechnungsVorgang ohne(nullptr);
    ohne.setKontakt(vorgangsKontakt(17, 171));
    EXPECT_EQ(ohne.RechnungsAnschriftSetzen(), -1);
    EXPECT_EQ(ohne.Kontakt().AnschriftID, 170);
    EXPECT_EQ(ohne.Kontakt().Stadt, QStringLiteral("Berlin"));
    // An unknown contact has no address of any kind: the current one stays.
    TRechnungsVorgang fremd(nullptr);
    fremd.setKontakt(vorgangsKontakt(99, 171));
    EXPECT_EQ(fremd.RechnungsAnschriftSetzen(), -4);
    EXPECT_EQ(fremd.Kontakt().AnschriftID, 171);
}
