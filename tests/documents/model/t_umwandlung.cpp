#include "DocumentFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/PositionPriceHook.h"
#include "documents/model/uUN_VorgangsKlassen.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace ferolt::documents;
using namespace documenttest;

namespace {

class Umwandlung : public Documents
{
protected:
    // The three hooks are not members of the fixture and would outlive the test that set them.
    // They are dropped before the base class tears down its own part.
    void TearDown() override
    {
        setDocumentContactChoice(nullptr);
        setDocumentContactAddresses(nullptr);
        setPositionsPreisRoutine(nullptr);
        Documents::TearDown();
    }
};

// Appends a position with an ID, type and description (empty text: no description).
TStandardVorgangsPosition &position(PositionDocument &v, int id, TPositionsTyp typ, const QString &text, const QString &nr,
                                    int produkt = 0)
{
    // The reference leads to the position inside the document, so callers go on setting fields
    // after the call, as the credit note test does with its prices.
    TStandardVorgangsPosition &p = *v.svpHolePosition(v.NeuePositionAnhaengen());
    p.setPositionsID(id);
    p.setPositionsTyp(typ);
    p.setPositionsNummer(nr);
    p.setProduktID(produkt);
    // Several tests count on this 4: it is the quantity a target shows when a chain entry names no
    // amount. The quantity for the price calculation starts out equal, so a test can see that a
    // partial take-over changes both.
    p.setMenge(4);
    p.PreisBerechnung().vpbMengeFuerPreisberechnung = 4;
    // Price pairs hold the own currency first and the foreign currency second.
    p.setEinzelPreisNetto({2.5, 2.5});
    // A position left without a description counts as empty, and the conversion passes over it;
    // position 14 of the quote test relies on that.
    if (!text.isEmpty())
        p.ProduktBeschreibung().Sprache(1) = rt(text);
    return p;
}

// Builds one chain entry, the order to carry a source position into a target of the given kind. An
// amount of 0 means none was chosen, and the target then takes the whole source quantity. The
// target position's ID is left as initialised; the conversion fills it in.
TVorgangskettenPosition kette(int quellPosition, TVorgangsArt ziel, double anzahl = 0)
{
    TVorgangskettenPosition k;
    InitialisiereVorgangskettenPosition(k);
    k.QuellPositionsID = quellPosition;
    // Kinds are plain numbers in these tests: 0 is read by TAngebotsVorgang, 1 by
    // TAuftragsVorgang, 2 by TLieferscheinVorgang, 3 by TRechnungsVorgang, 4 by
    // TGutschriftsVorgang, 7 by TBestellungsVorgang and 8 by TPreisanfrageVorgang.
    k.ZielVorgangsArt = ziel;
    k.VerarbeiteteAnzahl = anzahl;
    return k;
}

// Plays the user who picks the contact when a document changes between sales and purchasing. With
// antwort false it stands for a cancelled choice and leaves the passed record untouched.
struct Wahl : DocumentContactChoice
{
    int fragen = 0;
    bool antwort = true;
    bool chooseCustomer(TVorgangsArt, TKunde &k) override
    {
        // Counted before the answer is looked at, so a refusal counts as a question too.
        ++fragen;
        if (!antwort)
            return false;
        // The tests find these values again in the target: ID 300 and the town in its contact, the
        // discount of 5 in its positions.
        k.GemeinsameKontaktdaten.ID = 300;
        k.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Kunde AG");
        k.GemeinsameKontaktdaten.Hauptanschrift.Ort = QStringLiteral("Bern");
        k.VoreingestellterRabatt = 5;
        return true;
    }
    bool chooseSupplier(TVorgangsArt, TLieferant &l) override
    {
        ++fragen;
        if (!antwort)
            return false;
        l.GemeinsameKontaktdaten.ID = 301;
        l.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Lieferant SA");
        // The purchase order derives its currency from this country.
        l.GemeinsameKontaktdaten.Hauptanschrift.Land = QStringLiteral("CH");
        return true;
    }
};

// Contact 300 with its addresses and persons by kind, as the contact tables give them.
struct Adressen : DocumentContactAddresses
{
    // Address rows by address ID. A row can exist here without being listed in nachArt, and it can
    // still be read as a document's current address.
    QMap<int, TAnschrift> zeilen;
    QMap<int, std::int32_t> nachArt;       // address kind -> address ID of contact 300
    QMap<int, std::int32_t> personNachArt; // address kind -> person ID of contact 300
    QMap<int, TAnsprechPartner> personen;

    // Stores a row but does not make it contact 300's address of that kind; that takes an entry in
    // nachArt. Street and postcode come from the ID, so 502 gives "Weg 502" and "10502" and no two
    // rows look alike.
    void anschrift(std::int32_t id, TAnschriftTyp typ, const QString &firma, const QString &ort)
    {
        TAnschrift a;
        a.Initialisieren();
        a.AnschriftID = id;
        a.AnschriftTyp = typ;
        a.Firmenname = firma;
        a.Namenszusatz = QStringLiteral("Abt. ") + ort;
        a.Strasse = QStringLiteral("Weg ") + QString::number(id);
        a.Ort = ort;
        a.PLZ = QString::number(10000 + id);
        a.Land = QStringLiteral("AT");
        zeilen[id] = a;
    }
    std::int32_t addressIdOfKind(db::FbTransaction *, std::int32_t contactId, TAnschriftTyp kind) override
    {
        // A kind that contact 300 lacks gives 0, and another contact gives -1.
        return contactId == 300 ? nachArt.value(kind, 0) : -1;
    }
    void readAddress(db::FbTransaction *, std::int32_t addressId, TAnschrift &address) override
    {
        // An unknown ID leaves the caller's record as it was. Asking contains() first also keeps
        // operator[] from adding an empty row to the map.
        if (zeilen.contains(addressId))
            address = zeilen[addressId];
    }
    std::int32_t personIdOfKind(db::FbTransaction *, std::int32_t contactId, TAnschriftTyp kind) override
    {
        // Same answers as for addresses: 0 for a kind without a person, -1 for a contact other
        // than 300.
        return contactId == 300 ? personNachArt.value(kind, 0) : -1;
    }
    void readPerson(db::FbTransaction *, std::int32_t personId, TAnsprechPartner &person) override
    {
        if (personen.contains(personId))
            person = personen[personId];
    }
};

// A recipient whose town "Alt" and first name "Vor" occur in no address row, so a test can tell at
// once whether an address was written over them.
TVorgangsKontakt kontakt300(std::int32_t anschriftID)
{
    TVorgangsKontakt k;
    InitialisiereVorgangsKontakt(k);
    k.ID = 300;
    k.Anrede = QStringLiteral("Firma");
    k.Nachname = QStringLiteral("Kunde AG");
    k.Vorname = QStringLiteral("Vor");
    k.Stadt = QStringLiteral("Alt");
    k.AnschriftID = anschriftID;
    return k;
}

} // namespace

// The result tells what happened: -1 the address was replaced, -2 the document has no contact, -3
// the current address may stay, -4 it should give way to the main address but the contact has
// none.
TEST_F(Umwandlung, InvoiceAndDeliveryNoteTakeTheContactsAddressOfTheirKind)
{
    // The test keeps its own pointer next to the installed one, so it can change which addresses
    // contact 300 has while the service is in use.
    auto adressen = std::make_shared<Adressen>();
    adressen->anschrift(500, atHauptAdresse, QStringLiteral("Haupt GmbH"), QStringLiteral("Wien"));
    adressen->anschrift(501, atLieferAdresse, QStringLiteral("Lager GmbH"), QStringLiteral("Linz"));
    adressen->anschrift(502, atRechnungsAdresse, QStringLiteral("Buchhaltung GmbH"), QStringLiteral("Graz"));
    adressen->anschrift(503, atMailingMarktingAdresse, QStringLiteral("Werbung GmbH"), QStringLiteral("Salzburg"));
    setDocumentContactAddresses(adressen);

    // kind 3 or 2; the contact's addresses of the kinds main, delivery, invoice; the current
    // address -> result and the document's address afterwards.
    struct Fall { TVorgangsArt art; std::int32_t kontakt; bool haupt, lieferung, rechnung; std::int32_t aktuell; int ergebnis; std::int32_t danach; };
    // Take the second row: an invoice at delivery address 501, and the contact has no invoice
    // address. Since row 501 is of the delivery kind, the invoice falls back to main address 500
    // and returns -1. At 503, a mailing address, the same contact leaves it alone with -3.
    const Fall faelle[] = {
        {3, 300, true, true, true, 501, -1, 502},   // the invoice address
        {3, 300, true, true, false, 501, -1, 500},  // a delivery address gives way to the main one
        {3, 300, true, true, false, 503, -3, 503},  // any other stays
        {3, 300, false, true, false, 501, -4, 501}, // no main address: it stays
        {3, 0, true, true, true, 501, -2, 501},     // no contact: nothing
        {2, 300, true, true, true, 502, -1, 501},   // the delivery address
        {2, 300, true, false, true, 502, -1, 500},  // an invoice address gives way to the main one
        {2, 300, true, false, true, 500, -3, 500},
        {2, 300, false, false, true, 502, -4, 502},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("Art %1, aktuell %2").arg(f.art).arg(f.aktuell).toStdString());
        // Entries of the previous case must go, or a missing kind would still be found. The rows
        // in zeilen stay, because the kind of the current address is read from them.
        adressen->nachArt.clear();
        if (f.haupt)
            adressen->nachArt[atHauptAdresse] = 500;
        if (f.lieferung)
            adressen->nachArt[atLieferAdresse] = 501;
        if (f.rechnung)
            adressen->nachArt[atRechnungsAdresse] = 502;
        TVorgangsKontakt k = kontakt300(f.aktuell);
        // Overrides the 300 from the helper; the fifth case needs a document without a contact.
        k.ID = f.kontakt;
        TRechnungsVorgang rechnung(trans.get());
        TLieferscheinVorgang lieferschein(trans.get());
        // The cast gives both branches one common base type, without which the conditional
        // expression would not compile. Just one of the two documents is used per case.
        PositionDocument &d = f.art == 3 ? static_cast<PositionDocument &>(rechnung) : lieferschein;
        d.setKontakt(k);
        EXPECT_EQ(f.art == 3 ? rechnung.RechnungsAnschriftSetzen() : lieferschein.LieferAnschriftSetzen(), f.ergebnis);
        EXPECT_EQ(d.Kontakt().AnschriftID, f.danach);
        // After a replacement the company name stands in the last name field and the first name is
        // emptied, so no person's first name is left beside a company.
        if (f.ergebnis == -1) {
            const TAnschrift &a = adressen->zeilen[f.danach];
            EXPECT_EQ(d.Kontakt().Nachname, a.Firmenname);
            EXPECT_EQ(d.Kontakt().Namenszusatz, a.Namenszusatz);
            EXPECT_EQ(d.Kontakt().Strasse, a.Strasse);
            EXPECT_EQ(d.Kontakt().Stadt, a.Ort);
            EXPECT_EQ(d.Kontakt().PostLeitzahl, a.PLZ);
            EXPECT_EQ(d.Kontakt().Land, QStringLiteral("AT"));
            EXPECT_TRUE(d.Kontakt().Vorname.isEmpty());
            EXPECT_EQ(d.Kontakt().Anrede, QStringLiteral("Firma")); // the other fields stay
            EXPECT_EQ(d.Kontakt().ID, 300);
        } else {
            // With any other result the old town and first name must survive, so a refused change
            // leaves no half-written address.
            EXPECT_EQ(d.Kontakt().Stadt, QStringLiteral("Alt"));
            EXPECT_EQ(d.Kontakt().Vorname, QStringLiteral("Vor"));
        }
    }

    // A private person's address has no company name: the document keeps the recipient's names.
    adressen->anschrift(504, atLieferAdresse, QString(), QStringLiteral("Linz"));
    adressen->nachArt.clear();
    // Address 504 is the sole one the contact has now, so the move away from 500 comes from the
    // delivery kind itself and not from the fallback to the main address.
    adressen->nachArt[atLieferAdresse] = 504;
    TLieferscheinVorgang privat(trans.get());
    privat.setKontakt(kontakt300(500));
    EXPECT_EQ(privat.LieferAnschriftSetzen(), -1);
    EXPECT_EQ(privat.Kontakt().AnschriftID, 504);
    EXPECT_EQ(privat.Kontakt().Stadt, QStringLiteral("Linz"));
    EXPECT_EQ(privat.Kontakt().Nachname, QStringLiteral("Kunde AG"));
    EXPECT_EQ(privat.Kontakt().Vorname, QStringLiteral("Vor"));

    // Without the contacts' service the document keeps what it has.
    setDocumentContactAddresses(nullptr);
    TRechnungsVorgang ohne(trans.get());
    ohne.setKontakt(kontakt300(501));
    // With the service, a delivery address such as 501 would give way on an invoice; without it no
    // address can be looked up and the result is -3.
    EXPECT_EQ(ohne.RechnungsAnschriftSetzen(), -3);
    EXPECT_EQ(ohne.Kontakt().AnschriftID, 501);
}

// Here the address rules run as part of the whole conversion, and the contact person follows the
// same kind as the address.
TEST_F(Umwandlung, AnOrderIntoInvoiceAndDeliveryNoteTakesAddressAndPersonOfTheirKind)
{
    auto adressen = std::make_shared<Adressen>();
    adressen->anschrift(500, atHauptAdresse, QStringLiteral("Haupt GmbH"), QStringLiteral("Wien"));
    adressen->anschrift(501, atLieferAdresse, QStringLiteral("Lager GmbH"), QStringLiteral("Linz"));
    adressen->anschrift(502, atRechnungsAdresse, QStringLiteral("Buchhaltung GmbH"), QStringLiteral("Graz"));
    adressen->nachArt = {{atHauptAdresse, 500}, {atLieferAdresse, 501}, {atRechnungsAdresse, 502}};
    TAnsprechPartner buchhaltung;
    buchhaltung.Initialisieren();
    // Person 602 belongs to the invoice kind, while the order itself names person 600. The ID in
    // the target therefore shows which of the two was used.
    buchhaltung.PersonID = 602;
    buchhaltung.Anrede = QStringLiteral("Frau");
    buchhaltung.Briefanrede = QStringLiteral("Sehr geehrte Frau Kern");
    buchhaltung.Titel = QStringLiteral("Dr.");
    buchhaltung.Nachname = QStringLiteral("Kern");
    buchhaltung.Vorname = QStringLiteral("Eva");
    adressen->personen[602] = buchhaltung;
    adressen->personNachArt = {{atRechnungsAdresse, 602}}; // none for deliveries
    setDocumentContactAddresses(adressen);

    TAuftragsVorgang auftrag(trans.get());
    auftrag.setKontakt(kontakt300(500));
    TVorgangsPerson person;
    InitialisiereVorgangsPerson(person);
    person.ID = 600;
    person.Nachname = QStringLiteral("Haupt");
    auftrag.setPerson(person);
    position(auftrag, 41, ptNormal, QStringLiteral("Teil"), QStringLiteral("1"), 7);
    // One list serves both targets. Position 41 appears once for the invoice and once for the
    // delivery note, and each target picks the entries of its own kind.
    TVorgangskettenPositionen ketten{kette(41, 3), kette(41, 2)};
    TKunde kunde;
    kunde.Initialisieren();
    TRechnungsVorgang rechnung(trans.get());
    TLieferscheinVorgang lieferschein(trans.get());
    // ASSERT is used because the checks below read contact and person of targets that would be
    // unfilled after a failure.
    ASSERT_EQ(rechnung.UebernehmeDatenAusVorgang(&auftrag, ketten, kunde), 0);
    ASSERT_EQ(lieferschein.UebernehmeDatenAusVorgang(&auftrag, ketten, kunde), 0);
    EXPECT_EQ(rechnung.Kontakt().AnschriftID, 502);
    EXPECT_EQ(rechnung.Kontakt().Stadt, QStringLiteral("Graz"));
    EXPECT_EQ(rechnung.Person().ID, 602);
    EXPECT_EQ(rechnung.Person().Nachname, QStringLiteral("Kern"));
    EXPECT_EQ(rechnung.Person().Vorname, QStringLiteral("Eva"));
    EXPECT_EQ(rechnung.Person().Titel, QStringLiteral("Dr."));
    EXPECT_EQ(rechnung.Person().Briefanrede, QStringLiteral("Sehr geehrte Frau Kern"));
    EXPECT_EQ(lieferschein.Kontakt().AnschriftID, 501);
    EXPECT_EQ(lieferschein.Kontakt().Stadt, QStringLiteral("Linz"));
    EXPECT_EQ(lieferschein.Person().ID, 600); // no person for deliveries: the order's stays
    // The order keeps its own address.
    EXPECT_EQ(auftrag.Kontakt().AnschriftID, 500);
}

// Category and state of a target come from the row marked as default in the list of its kind, and
// fall back to 0 where no row is marked.
TEST_F(Umwandlung, TargetsTakeTheDefaultCategoryAndStateOfTheirLists)
{
    struct Liste { const char *kategorien, *status; TVorgangsArt art; };
    const Liste listen[] = {{"SUP_OFFER_CATEGORIES", "SUP_OFFER_STATES", 0},
                            {"SUP_ORDER_CATEGORIES", "SUP_ORDER_STATES", 1},
                            {"SUP_DELIVERY_CATEGORIES", "SUP_DELIVERY_STATES", 2},
                            {"SUP_PRICE_INQUIRY_CATEGORIES", "SUP_PRICE_INQUIRY_STATES", 8}};
    // The lists are held in memory, so this has to run again after rows are inserted. A failing
    // ASSERT_EQ leaves just the lambda; the test is marked as failed but goes on.
    const auto laden = [this] {
        ASSERT_EQ(lists->ksdAngebotsKategorien.AngebotsKategorienAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdAngebotsStatuus.AngebotsStatuusAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdAuftragsKategorien.AuftragsKategorienAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdAuftragsStatuus.AuftragsStatuusAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdLieferscheinKategorien.LieferscheinKategorienAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdLieferscheinStatuus.LieferscheinStatuusAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdPreisanfrageKategorien.PreisanfrageKategorienAktualisieren(trans.get()), 0);
        ASSERT_EQ(lists->ksdPreisanfrageStatuus.PreisanfrageStatuusAktualisieren(trans.get()), 0);
    };
    // The category and state a target of the kind gets.
    const auto ziel = [this](TVorgangsArt art) -> std::pair<int, int> {
        // Each call builds a fresh quote and a fresh chain, so no target position ID from an
        // earlier conversion is carried along.
        TAngebotsVorgang angebot(trans.get());
        position(angebot, 51, ptNormal, QStringLiteral("Teil"), QStringLiteral("1"), 7);
        TVorgangskettenPositionen ketten{kette(51, art)};
        TKunde kunde;
        kunde.Initialisieren();
        TLieferant lieferant;
        lieferant.Initialisieren();
        switch (art) {
        case 0: {
            TAngebotsVorgang t(trans.get());
            // The preset 9 proves that the conversion overwrites what the target had, even with 0
            // when the list has no default.
            t.setAngebotsKategorie(9);
            t.setAngebotsStatus(9);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and does not
            // compile in a lambda that returns a pair.
            EXPECT_EQ(t.UebernehmeDatenAusVorgang(&angebot, ketten, kunde), 0);
            return {t.AngebotsKategorie(), t.AngebotsStatus()};
        }
        case 1: {
            TAuftragsVorgang t(trans.get());
            EXPECT_EQ(t.UebernehmeDatenAusVorgang(&angebot, ketten, kunde), 0);
            return {t.AuftragsKategorie(), t.AuftragsStatus()};
        }
        case 2: {
            TLieferscheinVorgang t(trans.get());
            EXPECT_EQ(t.UebernehmeDatenAusVorgang(&angebot, ketten, kunde), 0);
            return {t.LieferscheinKategorie(), t.LieferscheinStatus()};
        }
        default: {
            // A price inquiry goes to a supplier, so it takes the overload with a TLieferant
            // instead of the customer.
            TPreisanfrageVorgang t(trans.get());
            EXPECT_EQ(t.UebernehmeDatenAusVorgang(&angebot, ketten, lieferant), 0);
            return {t.PreisanfrageKategorie(), t.PreisanfrageStatus()};
        }
        }
    };
    // No default in the lists: 0.
    laden();
    for (const Liste &l : listen)
        EXPECT_EQ(ziel(l.art), std::make_pair(0, 0)) << int(l.art);
    // IDs run in steps of ten per kind: the quote lists get 70 and 71 as categories and 72 as
    // state, the price inquiry lists 100, 101 and 102. A mix-up between lists would show in the
    // number.
    int id = 70;
    for (const Liste &l : listen) {
        // The unmarked row has the lower ID and is inserted first, so simply taking the first row
        // would fail the test.
        exec(QStringLiteral("insert into %1 (ID, LABEL_L01, DEFAULT_CATEGORY) values (%2, 'andere', 0)").arg(QLatin1String(l.kategorien)).arg(id));
        exec(QStringLiteral("insert into %1 (ID, LABEL_L01, DEFAULT_CATEGORY) values (%2, 'Standard', -1)").arg(QLatin1String(l.kategorien)).arg(id + 1));
        exec(QStringLiteral("insert into %1 (ID, LABEL_L01, DEFAULT_STATE) values (%2, 'Standard', -1)").arg(QLatin1String(l.status)).arg(id + 2));
        id += 10;
    }
    // Without this second load the lists would still hold what they had before the inserts.
    laden();
    id = 70;
    for (const Liste &l : listen) {
        // For the quote this expects category 71 and state 72, for the order 81 and 82.
        EXPECT_EQ(ziel(l.art), std::make_pair(id + 1, id + 2)) << int(l.art);
        id += 10;
    }
}

TEST_F(Umwandlung, QuoteIntoOrderNumbersAnewAndTakesProcessedQuantities)
{
    TAngebotsVorgang angebot(trans.get());
    angebot.setVorgangsID(5);
    position(angebot, 11, ptNormal, QStringLiteral("erste"), QStringLiteral("7"), 1);
    position(angebot, 12, ptFreierText, QStringLiteral("Hinweis"), QStringLiteral("x"));
    position(angebot, 13, ptAlternativ, QStringLiteral("Alternative"), QStringLiteral("8.1"), 2);
    position(angebot, 14, ptNormal, QString(), QStringLiteral("9"), 3); // empty: no description
    position(angebot, 15, ptAlternativFrei, QStringLiteral("frei"), QStringLiteral("9.1"));
    // Position 11 goes into the order with 2.5 of its 4 pieces, the others with their whole
    // quantity. The last entry is meant for an invoice and must not add a line to the order.
    TVorgangskettenPositionen ketten{kette(11, 1, 2.5), kette(12, 1), kette(13, 1), kette(14, 1), kette(15, 1), kette(11, 3)};
    TKunde kunde;
    kunde.Initialisieren();
    TAuftragsVorgang auftrag(trans.get());
    ASSERT_EQ(auftrag.UebernehmeDatenAusVorgang(&angebot, ketten, kunde), 0);
    // Five positions are chained to the order, but 14 is empty and drops out.
    ASSERT_EQ(auftrag.AnzahlPositionen(), 4);
    QStringList nummern;
    for (int i = 0; i < 4; ++i)
        nummern << auftrag.svpHolePosition(i)->PositionsNummer();
    // Article lines are counted anew from 1 while free text keeps its own mark: "7" becomes "1",
    // "x" stays, "8.1" becomes "2" and "9.1" becomes "3". The skipped position 14 uses up no
    // number.
    EXPECT_EQ(nummern, (QStringList{"1", "x", "2", "3"}));
    // An alternative that is ordered is no longer an alternative, so it turns into the matching
    // ordinary type: ptAlternativ into ptNormal, ptAlternativFrei into ptFreierArtikel.
    EXPECT_EQ(auftrag.svpHolePosition(2)->PositionsTyp(), ptNormal);
    EXPECT_EQ(auftrag.svpHolePosition(3)->PositionsTyp(), ptFreierArtikel);
    EXPECT_EQ(auftrag.svpHolePosition(0)->Menge(), 2.5);
    // The quantity behind the price calculation has to follow the chosen amount, or the price
    // would still be worked out for 4 pieces.
    EXPECT_EQ(auftrag.svpHolePosition(0)->PreisBerechnung().vpbMengeFuerPreisberechnung, 2.5);
    EXPECT_EQ(auftrag.svpHolePosition(2)->Menge(), 4);
    // The chain entries of the order hold the new IDs; the invoice's entry and the empty position's stay.
    EXPECT_EQ(ketten[0].ZielPositionsID, auftrag.svpHolePosition(0)->PositionsID());
    EXPECT_GT(ketten[0].ZielPositionsID, 0);
    EXPECT_EQ(ketten[2].ZielPositionsID, auftrag.svpHolePosition(2)->PositionsID());
    EXPECT_EQ(ketten[3].ZielPositionsID, 0);
    EXPECT_EQ(ketten[5].ZielPositionsID, 0);
    // The copied position must not keep the quote's document ID 5.
    EXPECT_EQ(auftrag.svpHolePosition(0)->VorgangsID(), -1);
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, KeinWertInteger); // the side does not change: nobody asked

    // Only empty positions, or no entry of the kind: nothing to take.
    TAuftragsVorgang leer(trans.get());
    TVorgangskettenPositionen nurLeer{kette(14, 1)};
    EXPECT_EQ(leer.UebernehmeDatenAusVorgang(&angebot, nurLeer, kunde), -21);
    // The cast turns 254 into the signed 8-bit value -2, the result for a missing source document.
    EXPECT_EQ(leer.UebernehmeDatenAusVorgang(nullptr, nurLeer, kunde), std::int8_t(254));
}

// Any price determination gives another price and discount than the invoice charged.
std::uint8_t ListenPreis(db::FbTransaction *, db::DataSet *, db::DataSet *, TWaehrungsbehandlungVorgaenge &, const QVariant &, bool, bool,
                        bool, bool, bool, double, double, TPositionsPreisErgebnis &e, TProduktPreistyp, TStandardVorgangsPosition *,
                        TStandardVorgang *)
{
    // 14 and a discount of 0 differ from the invoice's 9.5 and 5 in the next test, so a price
    // determined anew would be noticed there.
    e.EinzelPreisNetto = e.EinzelPreisRabattiertNetto = {14, 14};
    e.RabattProzentual = 0;
    return 0;
}

// A credit note must give back what was charged, so unit prices and discount are taken from the
// invoice line, and the totals are worked out for the credited quantity.
TEST_F(Umwandlung, ACreditNoteOfOnePositionCreditsTheLineTheInvoiceCharged)
{
    setPositionsPreisRoutine(&ListenPreis);
    TRechnungsVorgang rechnung(trans.get());
    rechnung.setVorgangsID(6);
    rechnung.setPreisArt(paNetto);
    TStandardVorgangsPosition &z = position(rechnung, 21, ptNormal, QStringLiteral("Schraube"), QStringLiteral("1"), 1);
    // The figures fit together: 10 less 5 percent is 9.5, gross prices are 19 percent higher, with
    // 11.305 rounded to 11.31, and each total is 12 times its unit price, such as 12 x 11.31 =
    // 135.72.
    z.setMenge(12);
    z.setRabattProzentual(5);
    z.setEinzelPreisNetto({10, 10});
    z.setEinzelPreisRabattiertNetto({9.5, 9.5});
    z.setEinzelPreisBrutto({11.9, 11.9});
    z.setEinzelPreisRabattiertBrutto({11.31, 11.31});
    z.setGesamtPreisNetto({120, 120});
    z.setGesamtPreisRabattiertNetto({114, 114});
    z.setGesamtPreisBrutto({142.8, 142.8});
    z.setGesamtPreisRabattiertBrutto({135.72, 135.72});
    z.setEinzelGewichtNetto(0.5);
    z.setEinzelGewichtBrutto(0.75);
    // This line has no chain entry and must not turn up in the credit note.
    position(rechnung, 22, ptNormal, QStringLiteral("andere"), QStringLiteral("2"), 2);
    // Two of the twelve pieces are credited.
    TVorgangskettenPositionen ketten{kette(21, 4, 2)};
    TGutschriftsVorgang gutschrift(trans.get());
    ASSERT_EQ(gutschrift.UebernehmeDatenAusVorgang(&rechnung, ketten), 0);
    ASSERT_EQ(gutschrift.AnzahlPositionen(), 1);
    const TStandardVorgangsPosition &g = *gutschrift.svpHolePosition(0);
    EXPECT_EQ(g.Menge(), 2);
    EXPECT_EQ(g.RabattProzentual(), 5) << "the invoice's discount";
    EXPECT_EQ(g.EinzelPreisRabattiertNetto().Eigenwaehrung, 9.5) << "the invoice's reduced price, not the list's";
    // Two pieces at 10 make 20 and at 9.5 make 19; the difference of 1 is the net discount amount.
    // Gross it is 2 x 11.9 = 23.8 and 2 x 11.31 = 22.62. Totals copied from the invoice would be
    // six times too high.
    EXPECT_DOUBLE_EQ(g.GesamtPreisNetto().Eigenwaehrung, 20);
    EXPECT_DOUBLE_EQ(g.GesamtPreisRabattiertNetto().Eigenwaehrung, 19);
    EXPECT_DOUBLE_EQ(g.GesamtPreisRabattiertNetto().Fremdwaehrung, 19);
    EXPECT_DOUBLE_EQ(g.GesamtPreisRabattiertBrutto().Eigenwaehrung, 22.62);
    EXPECT_DOUBLE_EQ(g.GesamtPreisBrutto().Fremdwaehrung, 23.8);
    EXPECT_DOUBLE_EQ(g.RabattBetragNetto().Eigenwaehrung, 1);
    // 23.8 less 22.62 is not exactly 1.18 in floating point, hence a tolerance instead of
    // EXPECT_DOUBLE_EQ.
    EXPECT_NEAR(g.RabattBetragBrutto().Fremdwaehrung, 1.18, 1e-9);
    // Weights follow the quantity as well: 2 x 0.5 and 2 x 0.75.
    EXPECT_DOUBLE_EQ(g.GesamtGewichtNetto(), 1);
    EXPECT_DOUBLE_EQ(g.GesamtGewichtBrutto(), 1.5);
}

// The customer record is the memory shared by the conversions of one run. The first target asks
// and stores the answer in it, and the second finds it there and does not ask again.
TEST_F(Umwandlung, APurchaseOrderIntoTwoSalesDocumentsAsksOnce)
{
    for (bool antwort : {true, false}) {
        SCOPED_TRACE(antwort);
        auto wahl = std::make_shared<Wahl>();
        wahl->antwort = antwort;
        setDocumentContactChoice(wahl);
        TBestellungsVorgang bestellung(trans.get());
        TVorgangsKontakt lieferant;
        InitialisiereVorgangsKontakt(lieferant);
        lieferant.ID = 301;
        lieferant.Nachname = QStringLiteral("Lieferant");
        bestellung.setKontakt(lieferant);
        // The side changes: both unit prices are rounded to the configured places of unit prices.
        grund().NachkommaStellenEinzelpreis = 3;
        TStandardVorgangsPosition &teil = position(bestellung, 21, ptNormal, QStringLiteral("Teil"), QStringLiteral("1"), 7);
        // 2.44449 becomes 2.444, which also shows rounding in one step; going through 2.4445 would
        // give 2.445. The halves 3.3355 and 2.9055 go up to 3.336 and 2.906, and 4.1 stays.
        teil.setEinzelPreisNetto({2.44449, 3.3355});
        teil.setEinzelPreisBrutto({2.9055, 4.1});
        TVorgangskettenPositionen ketten{kette(21, 3), kette(21, 2)};
        // Has to be new in each pass: a record still holding 300 from the first would keep the
        // second from asking.
        TKunde kunde;
        kunde.Initialisieren();
        TRechnungsVorgang rechnung(trans.get());
        TLieferscheinVorgang lieferschein(trans.get());
        ASSERT_EQ(rechnung.UebernehmeDatenAusVorgang(&bestellung, ketten, kunde), 0);
        ASSERT_EQ(lieferschein.UebernehmeDatenAusVorgang(&bestellung, ketten, kunde), 0);
        // One question for two targets, even when it was refused, because the refusal is
        // remembered too.
        EXPECT_EQ(wahl->fragen, 1);
        const int erwartet = antwort ? 300 : -1;
        EXPECT_EQ(rechnung.Kontakt().ID, erwartet);
        EXPECT_EQ(lieferschein.Kontakt().ID, erwartet);
        // An ID of 0 means asked without an answer. It differs from KeinWertInteger, which
        // Initialisieren sets and which means nobody was asked yet.
        EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, antwort ? 300 : 0);
        EXPECT_EQ(rechnung.WaehrungsID(), 0);
        // The 5 is the chosen customer's preset discount; the purchase order's position had none.
        EXPECT_EQ(rechnung.svpHolePosition(0)->RabattProzentual(), antwort ? 5 : 0);
        for (TStandardVorgangsPosition *p : {rechnung.svpHolePosition(0), lieferschein.svpHolePosition(0)}) {
            EXPECT_DOUBLE_EQ(p->EinzelPreisNetto().Eigenwaehrung, 2.444);
            EXPECT_DOUBLE_EQ(p->EinzelPreisNetto().Fremdwaehrung, 3.336);
            EXPECT_DOUBLE_EQ(p->EinzelPreisBrutto().Eigenwaehrung, 2.906);
            EXPECT_DOUBLE_EQ(p->EinzelPreisBrutto().Fremdwaehrung, 4.1);
        }
        // After a refusal the supplier's data must not remain in the sales document, so its
        // contact is empty.
        EXPECT_EQ(lieferschein.Kontakt().Stadt, antwort ? QStringLiteral("Bern") : QString());
    }
    // Without a contact service nobody is asked, and the run remembers that.
    setDocumentContactChoice(nullptr);
    TBestellungsVorgang bestellung(trans.get());
    position(bestellung, 21, ptNormal, QStringLiteral("Teil"), QStringLiteral("1"), 7);
    TVorgangskettenPositionen ketten{kette(21, 0)};
    TKunde kunde;
    kunde.Initialisieren();
    TAngebotsVorgang angebot(trans.get());
    ASSERT_EQ(angebot.UebernehmeDatenAusVorgang(&bestellung, ketten, kunde), 0);
    // Same mark as after a refusal, so later targets of the run would not try to ask either.
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, 0);
    EXPECT_EQ(angebot.Kontakt().ID, -1);
}

// In this direction the target takes its currency from the chosen supplier, and delivery dates and
// article numbers from that supplier's purchase conditions.
TEST_F(Umwandlung, ASalesDocumentIntoAPurchaseOrderTakesTheSuppliersCurrencyAndEarliestDate)
{
    exec(QStringLiteral("insert into BAS_CONTACTS (ID, NAME1) values (301, 'Lieferant SA')"));
    for (int p : {1, 2, 3})
        exec(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (%1, 'P-%1')").arg(p));
    // The three products differ in their delivery period with supplier 301: 10 days, none and 5
    // days. Just the first condition carries an article number of the supplier.
    exec(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD, PRODUCTNO) "
                        "values (1, 1, 301, 10, 'L-1')"));
    exec(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD) values (2, 2, 301, 0)"));
    exec(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD) values (3, 3, 301, 5)"));
    auto wahl = std::make_shared<Wahl>();
    setDocumentContactChoice(wahl);
    TAuftragsVorgang auftrag(trans.get());
    // Wanted delivery dates are counted from the date of the source order, not from today, which
    // keeps the expected values fixed.
    const QDateTime datum(QDate(2024, 3, 3), QTime(10, 0));
    auftrag.setVorgangsDatum(datum);
    position(auftrag, 31, ptNormal, QStringLiteral("zehn Tage"), QStringLiteral("1"), 1).setProduktNummerIntern(QStringLiteral("P-1"));
    position(auftrag, 32, ptNormal, QStringLiteral("ohne Frist"), QStringLiteral("2"), 2);
    position(auftrag, 33, ptNormal, QStringLiteral("fünf Tage"), QStringLiteral("3"), 3);
    TVorgangskettenPositionen ketten{kette(31, 7), kette(32, 7), kette(33, 7)};
    TLieferant lieferant;
    lieferant.Initialisieren();
    TBestellungsVorgang bestellung(trans.get());
    ASSERT_EQ(bestellung.UebernehmeDatenAusVorgang(&auftrag, ketten, lieferant), 0);
    EXPECT_EQ(wahl->fragen, 1);
    EXPECT_EQ(bestellung.Kontakt().ID, 301);
    const int chf = WaehrungZuLaenderCodeHolen(QStringLiteral("CH"));
    // A country without a known currency (-1) and the own currency both end as 0, so the check
    // holds whatever currency the base data names as its own.
    EXPECT_EQ(bestellung.WaehrungsID(), chf == -1 || chf == grund().WaehrungsID ? 0 : chf);
    // The document takes the earliest date of its positions: 3 March plus 5 days is 8 March, while
    // the first position keeps 13 March for itself.
    EXPECT_EQ(bestellung.GewunschterLieferTermin(), datum.addDays(5));
    EXPECT_EQ(bestellung.bevHolePosition(0)->GewuenschterLieferTermin(), datum.addDays(10));
    // A period of 0 gives no date at all. Were it counted as 3 March, it would become the earliest
    // date of the whole document.
    EXPECT_FALSE(bestellung.bevHolePosition(1)->GewuenschterLieferTermin().isValid());
    EXPECT_EQ(bestellung.bevHolePosition(0)->ProduktNummerDesKontaktes(), QStringLiteral("L-1"));
    // With no amount in the chain entry, the whole 4 are still to be delivered.
    EXPECT_EQ(bestellung.bevHolePosition(0)->NochZuLieferndeMenge(), 4);
    EXPECT_EQ(bestellung.TatsaechlichesLieferDatum(), datum);
}

// Of four ordered by the customer, 3 are ordered from the supplier now and 1 later: each purchase
// order has open what it orders.
TEST_F(Umwandlung, APurchaseOrderOfPartOfAQuantityHasOpenWhatItOrders)
{
    exec(QStringLiteral("insert into BAS_CONTACTS (ID, NAME1) values (301, 'Lieferant SA')"));
    exec(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P-1')"));
    auto wahl = std::make_shared<Wahl>();
    setDocumentContactChoice(wahl);
    // Both passes convert the same order, which still has its 4 pieces in the second; the amount
    // comes from the chain entry alone.
    TAuftragsVorgang auftrag(trans.get());
    position(auftrag, 31, ptNormal, QStringLiteral("Ware"), QStringLiteral("1"), 1);
    position(auftrag, 32, ptNormal, QStringLiteral("ganz"), QStringLiteral("2"), 1);
    for (const double teil : {3.0, 1.0}) {
        SCOPED_TRACE(teil);
        // Entry 31 names a part and entry 32 none, so both ways of finding the open quantity are
        // checked in one purchase order.
        TVorgangskettenPositionen ketten{kette(31, 7, teil), kette(32, 7)};
        TLieferant lieferant;
        lieferant.Initialisieren();
        TBestellungsVorgang bestellung(trans.get());
        ASSERT_EQ(bestellung.UebernehmeDatenAusVorgang(&auftrag, ketten, lieferant), 0);
        ASSERT_EQ(bestellung.AnzahlPositionen(), 2);
        EXPECT_EQ(bestellung.bevHolePosition(0)->Menge(), teil);
        // The open quantity must follow the amount ordered here, 3 and then 1. Taken from the
        // customer's order it would be 4, and the purchase order would wait for goods nobody
        // ordered with it.
        EXPECT_EQ(bestellung.bevHolePosition(0)->NochZuLieferndeMenge(), teil);
        EXPECT_FALSE(bestellung.bevHolePosition(0)->Storniert());
        EXPECT_EQ(bestellung.bevHolePosition(1)->NochZuLieferndeMenge(), 4) << "no amount chosen: the whole quantity";
    }
}

