/*
 * Checks how document objects take addresses, persons and the default customer from the contact
 * data. The documents reach that data through services held in global pointers, which
 * installDocumentContactServices sets and TearDown clears. A test therefore writes its rows,
 * installs the services and then calls the document or choice object, comparing the ids and texts
 * it ends up with.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsKlassen.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;

namespace {

class DocumentAddresses : public ContactTest
{
protected:
    // The pointers are global and would outlive the test, so they are cleared before the base
    // fixture takes its data away.
    void TearDown() override
    {
        setDocumentContactAddresses(nullptr);
        setDocumentContactData(nullptr);
        setDocumentContactChoice(nullptr);
        ContactTest::TearDown();
    }
};

// Makes the contact a document carries before an address is looked up. The fields are set after
// the initialisation, which would otherwise overwrite them, and the first name is there so that a
// test can see it replaced.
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
    // Besides the contact this creates its main address 170 in Berlin, ten times the contact's id.
    kontakt(17, 1, 2, QStringLiteral("K-17"), QStringLiteral("Müller GmbH"));
    anschrift(171, 17, 2, QStringLiteral("Am Hafen 3"), QStringLiteral("Potsdam"));
    anschrift(172, 17, 3, QStringLiteral("Kontorweg 9"), QStringLiteral("Hamburg"));
    person(2, 17, 3, QStringLiteral("Frau"), QStringLiteral("Dr."), QStringLiteral("Schmidt"), QStringLiteral("Anna"));
    sql(QStringLiteral("update BAS_CONTACTS set DEL_ADDRESSID = 171, INV_ADDRESSID = 172, INV_PERSONID = 2 where ID = 17"));
    ferolt::contacts::installDocumentContactServices();

    TRechnungsVorgang rechnung(nullptr);
    rechnung.setKontakt(vorgangsKontakt(17, 170));
    // A result of -1 means the address was replaced: the document starts at the main address 170
    // and ends at 172, the contact's INV_ADDRESSID.
    EXPECT_EQ(rechnung.RechnungsAnschriftSetzen(), -1);
    EXPECT_EQ(rechnung.Kontakt().AnschriftID, 172);
    EXPECT_EQ(rechnung.Kontakt().Stadt, QStringLiteral("Hamburg"));
    EXPECT_EQ(rechnung.Kontakt().Strasse, QStringLiteral("Kontorweg 9"));
    // The name comes along with the address row, so it is "Firma 17" and not the contact's "Müller
    // GmbH", and "Jan" is emptied.
    EXPECT_EQ(rechnung.Kontakt().Nachname, QStringLiteral("Firma 17"));
    EXPECT_TRUE(rechnung.Kontakt().Vorname.isEmpty());
    rechnung.RechnungsAnsprechpartnerSetzen();
    EXPECT_EQ(rechnung.Person().ID, 2);
    EXPECT_EQ(rechnung.Person().Nachname, QStringLiteral("Schmidt"));

    TLieferscheinVorgang lieferschein(nullptr);
    // Starts at the invoice address 172, so the move to 171 proves that the delivery address was
    // looked up.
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
    // With INV_ADDRESSID null, the document at delivery address 171 moves to main address 170,
    // which still counts as a replacement.
    EXPECT_EQ(ohne.RechnungsAnschriftSetzen(), -1);
    EXPECT_EQ(ohne.Kontakt().AnschriftID, 170);
    EXPECT_EQ(ohne.Kontakt().Stadt, QStringLiteral("Berlin"));
    // An unknown contact has no address of any kind: the current one stays.
    TRechnungsVorgang fremd(nullptr);
    fremd.setKontakt(vorgangsKontakt(99, 171));
    // The -4 reports that no address was found, and 171 stays in place.
    EXPECT_EQ(fremd.RechnungsAnschriftSetzen(), -4);
    EXPECT_EQ(fremd.Kontakt().AnschriftID, 171);
}

TEST_F(DocumentAddresses, TheDefaultCustomerIsOfferedBeforeThePickList)
{
    kontakt(17, 1, 2, QStringLiteral("K-17"), QStringLiteral("Müller GmbH"));
    ferolt::configuration::installConfiguration(*Global());
    // A reference into the global configuration, so the values set here last beyond this block;
    // the id is set back to 0 at the end.
    ferolt::configuration::TStandardKontakt &standard = Global()->glKonfiguration->StandardKontakte()->skRechnungen;
    standard.ID = 17;
    // The text ends in a blank on purpose: the question is expected to show "Berlin" directly
    // followed by the line break, so the blank must have been trimmed.
    standard.AnschriftKomplett = QStringLiteral("Müller GmbH\nBerlin ");
    ferolt::contacts::installDocumentContactServices();
    DocumentContactChoice *wahl = documentContactChoice();
    ASSERT_NE(wahl, nullptr);

    // The answer is queued before the call that asks. Yes takes the default customer at once, and
    // no pick list opens.
    dialoge->queue(ferolt::ui::ButtonYes);
    TKunde kunde;
    EXPECT_TRUE(wahl->chooseCustomer(3, kunde));
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, 17);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Für Rechnungen ist dieser Kunde als Standardkunde")));
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Müller GmbH\nBerlin\r\n")));

    // No: the pick list decides; cancelled, nobody is chosen.
    dialoge->queue(ferolt::ui::ButtonNo);
    imFenster([](QWidget *w) { qobject_cast<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01 *>(w)->abbrechenAction()->trigger(); });
    // A fresh object, so that an id of 0 afterwards shows that the cancelled choice wrote nothing
    // into it.
    TKunde keiner;
    EXPECT_FALSE(wahl->chooseCustomer(3, keiner));
    EXPECT_EQ(keiner.GemeinsameKontaktdaten.ID, 0);
    standard.ID = 0;
}
