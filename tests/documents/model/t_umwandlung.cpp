#include "DocumentFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsKlassen.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;
using namespace documenttest;

namespace {

class Umwandlung : public Documents
{
protected:
    void TearDown() override
    {
        setDocumentContactChoice(nullptr);
        Documents::TearDown();
    }
};

// Appends a position with an ID, type and description (empty text: no description).
TStandardVorgangsPosition &position(PositionDocument &v, int id, TPositionsTyp typ, const QString &text, const QString &nr,
                                    int produkt = 0)
{
    TStandardVorgangsPosition &p = *v.svpHolePosition(v.NeuePositionAnhaengen());
    p.setPositionsID(id);
    p.setPositionsTyp(typ);
    p.setPositionsNummer(nr);
    p.setProduktID(produkt);
    p.setMenge(4);
    p.PreisBerechnung().vpbMengeFuerPreisberechnung = 4;
    p.setEinzelPreisNetto({2.5, 2.5});
    if (!text.isEmpty())
        p.ProduktBeschreibung().Sprache(1) = rt(text);
    return p;
}

TVorgangskettenPosition kette(int quellPosition, TVorgangsArt ziel, double anzahl = 0)
{
    TVorgangskettenPosition k;
    InitialisiereVorgangskettenPosition(k);
    k.QuellPositionsID = quellPosition;
    k.ZielVorgangsArt = ziel;
    k.VerarbeiteteAnzahl = anzahl;
    return k;
}

struct Wahl : DocumentContactChoice
{
    int fragen = 0;
    bool antwort = true;
    bool chooseCustomer(TVorgangsArt, TKunde &k) override
    {
        ++fragen;
        if (!antwort)
            return false;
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
        l.GemeinsameKontaktdaten.Hauptanschrift.Land = QStringLiteral("CH");
        return true;
    }
};

} // namespace

TEST_F(Umwandlung, QuoteIntoOrderNumbersAnewAndTakesProcessedQuantities)
{
    TAngebotsVorgang angebot(trans.get());
    angebot.setVorgangsID(5);
    position(angebot, 11, ptNormal, QStringLiteral("erste"), QStringLiteral("7"), 1);
    position(angebot, 12, ptFreierText, QStringLiteral("Hinweis"), QStringLiteral("x"));
    position(angebot, 13, ptAlternativ, QStringLiteral("Alternative"), QStringLiteral("8.1"), 2);
    position(angebot, 14, ptNormal, QString(), QStringLiteral("9"), 3); // empty: no description
    position(angebot, 15, ptAlternativFrei, QStringLiteral("frei"), QStringLiteral("9.1"));
    TVorgangskettenPositionen ketten{kette(11, 1, 2.5), kette(12, 1), kette(13, 1), kette(14, 1), kette(15, 1), kette(11, 3)};
    TKunde kunde;
    kunde.Initialisieren();
    TAuftragsVorgang auftrag(trans.get());
    ASSERT_EQ(auftrag.UebernehmeDatenAusVorgang(&angebot, ketten, kunde), 0);
    ASSERT_EQ(auftrag.AnzahlPositionen(), 4);
    QStringList nummern;
    for (int i = 0; i < 4; ++i)
        nummern << auftrag.svpHolePosition(i)->PositionsNummer();
    EXPECT_EQ(nummern, (QStringList{"1", "x", "2", "3"}));
    EXPECT_EQ(auftrag.svpHolePosition(2)->PositionsTyp(), ptNormal);
    EXPECT_EQ(auftrag.svpHolePosition(3)->PositionsTyp(), ptFreierArtikel);
    EXPECT_EQ(auftrag.svpHolePosition(0)->Menge(), 2.5);
    EXPECT_EQ(auftrag.svpHolePosition(0)->PreisBerechnung().vpbMengeFuerPreisberechnung, 2.5);
    EXPECT_EQ(auftrag.svpHolePosition(2)->Menge(), 4);
    // The chain entries of the order hold the new IDs; the invoice's entry and the empty position's stay.
    EXPECT_EQ(ketten[0].ZielPositionsID, auftrag.svpHolePosition(0)->PositionsID());
    EXPECT_GT(ketten[0].ZielPositionsID, 0);
    EXPECT_EQ(ketten[2].ZielPositionsID, auftrag.svpHolePosition(2)->PositionsID());
    EXPECT_EQ(ketten[3].ZielPositionsID, 0);
    EXPECT_EQ(ketten[5].ZielPositionsID, 0);
    EXPECT_EQ(auftrag.svpHolePosition(0)->VorgangsID(), -1);
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, KeinWertInteger); // the side does not change: nobody asked

    // Only empty positions, or no entry of the kind: nothing to take.
    TAuftragsVorgang leer(trans.get());
    TVorgangskettenPositionen nurLeer{kette(14, 1)};
    EXPECT_EQ(leer.UebernehmeDatenAusVorgang(&angebot, nurLeer, kunde), -21);
    EXPECT_EQ(leer.UebernehmeDatenAusVorgang(nullptr, nurLeer, kunde), std::int8_t(254));
}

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
        position(bestellung, 21, ptNormal, QStringLiteral("Teil"), QStringLiteral("1"), 7);
        TVorgangskettenPositionen ketten{kette(21, 3), kette(21, 2)};
        TKunde kunde;
        kunde.Initialisieren();
        TRechnungsVorgang rechnung(trans.get());
        TLieferscheinVorgang lieferschein(trans.get());
        ASSERT_EQ(rechnung.UebernehmeDatenAusVorgang(&bestellung, ketten, kunde), 0);
        ASSERT_EQ(lieferschein.UebernehmeDatenAusVorgang(&bestellung, ketten, kunde), 0);
        EXPECT_EQ(wahl->fragen, 1);
        const int erwartet = antwort ? 300 : -1;
        EXPECT_EQ(rechnung.Kontakt().ID, erwartet);
        EXPECT_EQ(lieferschein.Kontakt().ID, erwartet);
        EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, antwort ? 300 : 0);
        EXPECT_EQ(rechnung.WaehrungsID(), 0);
        EXPECT_EQ(rechnung.svpHolePosition(0)->RabattProzentual(), antwort ? 5 : 0);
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
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.ID, 0);
    EXPECT_EQ(angebot.Kontakt().ID, -1);
}

TEST_F(Umwandlung, ASalesDocumentIntoAPurchaseOrderTakesTheSuppliersCurrencyAndEarliestDate)
{
    exec(QStringLiteral("insert into BAS_CONTACTS (ID, NAME1) values (301, 'Lieferant SA')"));
    for (int p : {1, 2, 3})
        exec(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO) values (%1, 'P-%1')").arg(p));
    exec(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD, PRODUCTNO) "
                        "values (1, 1, 301, 10, 'L-1')"));
    exec(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD) values (2, 2, 301, 0)"));
    exec(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD) values (3, 3, 301, 5)"));
    auto wahl = std::make_shared<Wahl>();
    setDocumentContactChoice(wahl);
    TAuftragsVorgang auftrag(trans.get());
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
    EXPECT_EQ(bestellung.WaehrungsID(), chf == -1 || chf == grund().WaehrungsID ? 0 : chf);
    EXPECT_EQ(bestellung.GewunschterLieferTermin(), datum.addDays(5));
    EXPECT_EQ(bestellung.bevHolePosition(0)->GewuenschterLieferTermin(), datum.addDays(10));
    EXPECT_FALSE(bestellung.bevHolePosition(1)->GewuenschterLieferTermin().isValid());
    EXPECT_EQ(bestellung.bevHolePosition(0)->ProduktNummerDesKontaktes(), QStringLiteral("L-1"));
    EXPECT_EQ(bestellung.bevHolePosition(0)->NochZuLieferndeMenge(), 4);
    EXPECT_EQ(bestellung.TatsaechlichesLieferDatum(), datum);
}
