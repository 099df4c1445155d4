#include "DocumentFixture.h"

#include "documents/model/PositionPriceHook.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsKlassen.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;
using namespace documenttest;

namespace {

// Adds product data and the cleanup of the price routine to the shared document fixture.
class Uebernahme : public Documents
{
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves the test body before any reset there, whereas TearDown still
        // runs. Without this line the installed routine would remain in force for the next test.
        setPositionsPreisRoutine(nullptr);
        Documents::TearDown();
    }
    // Product 1 and its assignment to contact 300; long texts go in as rich text.
    void produktMitZuordnung(const QString &zuordnungEnglisch, int mindestMenge, int lieferTage)
    {
        exec(QStringLiteral("insert into BAS_CONTACTS (ID, NAME1) values (300, 'Lieferant')"));
        // The product carries VAT code 2 and the assignment below code 1, and their texts differ
        // too, so an expected value shows which of the two rows it came from. The English long
        // text is deliberately empty.
        execMitBlobs(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, VATCODE, ENTITYCODE, DESCRIPTION_L01, DESCRIPTION_L02, "
                            "BRIEF_DESCRIPTION_L01, BRIEF_DESCRIPTION_L02) values (1, 'P-1', 2, 0, :D1, :D2, 'Schraube', '')"),
             {{QStringLiteral("D1"), rt(QStringLiteral("Schraube lang"))}, {QStringLiteral("D2"), QByteArray()}});
        // The chained arg calls fill %1 and then %2, so the delivery days come before the minimum
        // quantity, the reverse of this method's parameter order. An empty English text is stored
        // as empty bytes, not as an empty rich text document.
        execMitBlobs(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD, "
                            "MIN_PURCHASE_VALUE, VATCODE, ENTITYCODE, PRODUCTNO, DESCRIPTION_L01, DESCRIPTION_L02, "
                            "BRIEF_DESCRIPTION_L01) values (1, 1, 300, %1, %2, 1, 0, 'L-77', :D1, :D2, 'Lieferanten-Schraube')")
                 .arg(lieferTage)
                 .arg(mindestMenge),
             {{QStringLiteral("D1"), rt(QStringLiteral("beim Lieferanten"))},
              {QStringLiteral("D2"), zuordnungEnglisch.isEmpty() ? QByteArray() : rt(zuordnungEnglisch)}});
    }
    // Binds the rich text as byte parameters instead of placing it in the statement, and runs in
    // the fixture's transaction.
    void execMitBlobs(const QString &statement, const QList<QPair<QString, QByteArray>> &blobs)
    {
        db::FbQuery q(Vorgang::connection(), trans.get());
        q.sql() << statement;
        for (const auto &b : blobs)
            q.param(b.first).setBytes(b.second);
        q.execute();
    }
    // Compares by content only: formatting is dropped, and so is white space at the ends.
    static QString text(const QByteArray &b) { return ferolt::richtext::toPlainText(b).trimmed(); }
};

// A price determination with fixed answers that keeps what it was asked.
struct FesterPreis
{
    // The routine is installed as a plain function pointer without an object, so what it records
    // has to be static. The values survive from one test to the next, which is why calls are
    // counted by difference and not from zero.
    static inline int aufrufe = 0;
    static inline double preis = 0;
    static inline bool netto = false;
    static inline TWaehrungsbehandlungVorgaenge waehrung = wbvgKeineAngabe;
    static std::uint8_t ermitteln(db::FbTransaction *, db::DataSet *, db::DataSet *, TWaehrungsbehandlungVorgaenge &w,
                                  const QVariant &, bool n, bool, bool, bool, bool, double, double p, TPositionsPreisErgebnis &e,
                                  TProduktPreistyp, TStandardVorgangsPosition *, TStandardVorgang *)
    {
        ++aufrufe;
        // Keeps the price as it arrives, after the document has converted it; the tests read the
        // exchange rate used from this number.
        preis = p;
        netto = n;
        waehrung = w;
        e.MehrwertSteuerCode = 2;
        // Each pair holds the own currency first and the foreign currency second, here at a rate
        // of 1.1. The discounted amounts match the 10 percent below: a total of 20 becomes 18, and
        // 22 becomes 19.8.
        e.EinzelPreisNetto = {10, 11};
        e.GesamtPreisNetto = {20, 22};
        e.GesamtPreisRabattiertNetto = {18, 19.8};
        e.EinzelPreisRabattiertNetto = {9, 9.9};
        e.EinzelPreisBrutto = {11.9, 13.09};
        e.EinzelPreisRabattiertBrutto = {10.71, 11.78};
        e.GesamtPreisBrutto = {23.8, 26.18};
        e.GesamtPreisRabattiertBrutto = {21.42, 23.56};
        e.EinkaufsPreis = {6, 6.6};
        e.Rohertrag = {12, 13.2};
        e.RabattProzentual = 10;
        e.Waehrung = 1;
        e.Wechselkurs = 1.1;
        return 0;
    }
};

} // namespace

TEST_F(Uebernahme, CopyingAPositionMakesItOneOfNoDocument)
{
    TRechnungVorgangsPosition q, z;
    q.InitialisierePosition();
    z.InitialisierePosition();
    // These three fields tie the position to its document and must not travel with the copy: 55, 9
    // and "R-9" have to end as -1, -1 and empty in the target.
    q.setPositionsID(55);
    q.setVorgangsID(9);
    q.setVorgangsNummer(QStringLiteral("R-9"));
    // The two amounts of a pair differ, so a copy that swapped or dropped a side would show in the
    // checks, which look at one side or the other.
    q.setEinzelPreisNetto({3.5, 3.85});
    q.setGesamtPreisRabattiertNetto({7, 7.7});
    q.setEinzelGewichtNetto(1.25);
    q.setEinzelGewichtBrutto(1.5);
    q.setGesamtGewichtNetto(2.5);
    q.setGesamtGewichtBrutto(3);
    q.setEinkaufsPreis({1.2, 1.32});
    q.setMehrwertSteuerSatzID(2);
    q.setPositionsNummer(QStringLiteral("3.1"));
    q.setPositionsNummerIntern(31);
    q.setProduktID(17);
    q.setProduktTyp(ptDienstleistung);
    q.setProduktEinheitID(4);
    q.setProduktNummerExtern(QStringLiteral("EX-17"));
    q.setProduktNummerIntern(QStringLiteral("P-17"));
    q.setRabattBetragBrutto({0.6, 0.66});
    q.setRabattProzentual(7.5);
    q.setRohertrag({2.3, 2.53});
    q.setVolumen(0.25);
    q.setPreisWaehrung(2);
    q.setPreisWechselkurs(1.1);
    q.setMenge(2);
    q.PreisBerechnung().vpbMengeFuerPreisberechnung = 2;
    q.setPositionsTyp(ptAlternativ);
    q.ProduktBeschreibung().Sprache(3) = rt(QStringLiteral("texte"));
    // The long texts are addressed by a call that counts languages from 1, the brief texts by an
    // index that counts from 0. Sprache(2) and Sprache[1] therefore mean the same language.
    q.ProduktKurzBeschreibung().Sprache[1] = QStringLiteral("short");
    q.setVorgangskettenID(123);
    q.setMindermengenOption(mmoMengeErhoeht);
    ASSERT_EQ(PositionDocument::PositionsDatenUebernehmen(&q, &z), 0);
    EXPECT_EQ(z.EinzelPreisNetto().Fremdwaehrung, 3.85);
    EXPECT_EQ(z.GesamtPreisRabattiertNetto().Eigenwaehrung, 7);
    EXPECT_EQ(z.Menge(), 2);
    EXPECT_EQ(z.EinzelGewichtNetto(), 1.25);
    EXPECT_EQ(z.EinzelGewichtBrutto(), 1.5);
    EXPECT_EQ(z.GesamtGewichtNetto(), 2.5);
    EXPECT_EQ(z.GesamtGewichtBrutto(), 3);
    EXPECT_EQ(z.EinkaufsPreis().Fremdwaehrung, 1.32);
    EXPECT_EQ(z.MehrwertSteuerSatzID(), 2);
    EXPECT_EQ(z.PositionsNummer(), QStringLiteral("3.1"));
    EXPECT_EQ(z.PositionsNummerIntern(), 31);
    EXPECT_EQ(z.ProduktID(), 17);
    EXPECT_EQ(z.ProduktTyp(), ptDienstleistung);
    EXPECT_EQ(z.ProduktEinheitID(), 4);
    EXPECT_EQ(z.ProduktNummerExtern(), QStringLiteral("EX-17"));
    EXPECT_EQ(z.ProduktNummerIntern(), QStringLiteral("P-17"));
    EXPECT_EQ(z.RabattBetragBrutto().Fremdwaehrung, 0.66);
    EXPECT_EQ(z.RabattProzentual(), 7.5);
    EXPECT_EQ(z.Rohertrag().Eigenwaehrung, 2.3);
    EXPECT_EQ(z.Volumen(), 0.25);
    EXPECT_EQ(z.PreisWaehrung(), 2);
    EXPECT_EQ(z.PreisWechselkurs(), 1.1);
    EXPECT_EQ(z.PreisBerechnung().vpbMengeFuerPreisberechnung, 2);
    EXPECT_EQ(z.PositionsTyp(), ptAlternativ);
    EXPECT_EQ(text(z.ProduktBeschreibung().Sprache(3)), QStringLiteral("texte"));
    EXPECT_EQ(z.ProduktKurzBeschreibung().Sprache[1], QStringLiteral("short"));
    // The chain ID is carried over, unlike the document's ID and number.
    EXPECT_EQ(z.VorgangskettenID(), 123);
    EXPECT_EQ(z.MindermengenOption(), mmoMengeErhoeht);
    EXPECT_EQ(z.PositionsID(), -1);
    EXPECT_EQ(z.VorgangsID(), -1);
    EXPECT_TRUE(z.VorgangsNummer().isEmpty());
    // A null source and a null target are both refused with 254.
    EXPECT_EQ(PositionDocument::PositionsDatenUebernehmen(nullptr, &z), 254);
    EXPECT_EQ(PositionDocument::PositionsDatenUebernehmen(&q, nullptr), 254);
}

TEST_F(Uebernahme, TheAssignmentRaisesTheQuantityGivesTheDeliveryDateAndFilledTexts)
{
    // Minimum quantity 10, delivery period 14 days, and no English text in the assignment.
    produktMitZuordnung(QString(), 10, 14);
    TBestellungsVorgang quelle(trans.get()), ziel(trans.get());
    // The delivery date is reckoned from the source document: 3 March 2024 plus 14 days gives 17
    // March, with the time 9:15 kept.
    quelle.setVorgangsDatum(QDateTime(QDate(2024, 3, 3), QTime(9, 15)));
    struct Fall { double menge, erwartet; TMindermengenOption option; };
    // A quantity of 4 is below the minimum and is raised to 10, and the option records that.
    // Exactly 10 already meets the minimum and 12 exceeds it, so both stay and no option is set.
    for (const Fall &f : {Fall{4, 10, mmoMengeErhoeht}, Fall{10, 10, mmoKeineAngabe}, Fall{12, 12, mmoKeineAngabe}}) {
        SCOPED_TRACE(f.menge);
        TBestellungVorgangsPosition p;
        p.InitialisierePosition();
        p.setMenge(f.menge);
        p.PreisBerechnung().vpbMengeFuerPreisberechnung = f.menge;
        // A marker value: raising the quantity must update the first quantity used for pricing but
        // leave this second formula value at 7.
        p.PreisBerechnung().vpbWertFuerPreisberechnungFormel2 = 7;
        // Set beforehand because the assignment has no English text. An empty text there must not
        // overwrite what the position already holds.
        p.ProduktBeschreibung().Sprache(2) = rt(QStringLiteral("english"));
        TProduktKontaktKonditionen k;
        InitialisiereProduktKontaktKonditionen(k);
        ASSERT_EQ(ziel.ProduktKontaktDatenUebernehmen(&quelle, 300, k, p, 1), 0);
        EXPECT_EQ(p.Menge(), f.erwartet);
        EXPECT_EQ(p.PreisBerechnung().vpbMengeFuerPreisberechnung, f.erwartet);
        EXPECT_EQ(p.PreisBerechnung().vpbWertFuerPreisberechnungFormel2, 7);
        EXPECT_EQ(k.MindermengenOption, f.option);
        EXPECT_EQ(k.LieferDatum, QDateTime(QDate(2024, 3, 17), QTime(9, 15)));
        // Code 1 comes from the assignment; the product itself has 2.
        EXPECT_EQ(p.MehrwertSteuerSatzID(), 1);
        EXPECT_EQ(p.ProduktNummerDesKontaktes(), QStringLiteral("L-77"));
        EXPECT_EQ(text(p.ProduktBeschreibung().Sprache(1)), QStringLiteral("beim Lieferanten"));
        EXPECT_EQ(text(p.ProduktBeschreibung().Sprache(2)), QStringLiteral("english"));
        EXPECT_EQ(p.ProduktKurzBeschreibung().Sprache[0], QStringLiteral("Lieferanten-Schraube"));

        // The product itself fills every language, the empty English one included.
        ASSERT_EQ(ziel.ProduktDatenUebernehmen(&quelle, 1, p), 0);
        EXPECT_EQ(p.ProduktNummerIntern(), QStringLiteral("P-1"));
        // Taking over the product also removes the contact's own product number, so the order of
        // the two calls matters: the assignment's values do not outlast a later product takeover.
        EXPECT_TRUE(p.ProduktNummerDesKontaktes().isEmpty());
        EXPECT_EQ(p.MehrwertSteuerSatzID(), 2);
        EXPECT_EQ(text(p.ProduktBeschreibung().Sprache(1)), QStringLiteral("Schraube lang"));
        EXPECT_TRUE(text(p.ProduktBeschreibung().Sprache(2)).isEmpty());
        EXPECT_EQ(p.ProduktKurzBeschreibung().Sprache[0], QStringLiteral("Schraube"));
        // The raised quantity does survive, since the product data leaves it alone.
        EXPECT_EQ(p.Menge(), f.erwartet);
    }
    TBestellungVorgangsPosition p;
    p.InitialisierePosition();
    TProduktKontaktKonditionen k;
    InitialisiereProduktKontaktKonditionen(k);
    // Contact 301 has no assignment, and product 99 does not exist; both are reported as 1, apart
    // from the 254 for a null source document.
    EXPECT_EQ(ziel.ProduktKontaktDatenUebernehmen(&quelle, 301, k, p, 1), 1);
    EXPECT_EQ(ziel.ProduktKontaktDatenUebernehmen(nullptr, 300, k, p, 1), 254);
    EXPECT_EQ(ziel.ProduktDatenUebernehmen(&quelle, 99, p), 1);
    EXPECT_EQ(ziel.ProduktDatenUebernehmen(nullptr, 1, p), 254);
}

TEST_F(Uebernahme, WithoutContactOrProductTheStandardVatCodeOfTheCountryApplies)
{
    TRechnungsVorgang quelle(trans.get()), ziel(trans.get());
    TVorgangsKontakt k;
    InitialisiereVorgangsKontakt(k);
    ziel.setKontakt(k); // no country: the company's (DE, standard code 1)
    TRechnungVorgangsPosition p;
    p.InitialisierePosition();
    // Starts from a code other than the expected 1, so the checks can see that it was really
    // replaced.
    p.setMehrwertSteuerSatzID(3);
    TProduktKontaktKonditionen kk;
    InitialisiereProduktKontaktKonditionen(kk);
    // A result of 1 does not mean the position is unchanged: with contact 0 the standard VAT code
    // is still written.
    EXPECT_EQ(ziel.ProduktKontaktDatenUebernehmen(&quelle, 0, kk, p, 1), 1);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 1);
    // Set back to 3, otherwise the 1 left by the previous call would hide a missing assignment in
    // the next one.
    p.setMehrwertSteuerSatzID(3);
    EXPECT_EQ(ziel.ProduktDatenUebernehmen(&quelle, 0, p), 1);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 1);
    // A free text keeps its code.
    p.setPositionsTyp(ptFreierText);
    p.setMehrwertSteuerSatzID(3);
    EXPECT_EQ(ziel.ProduktDatenUebernehmen(&quelle, 0, p), 1);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 3);
}

TEST_F(Uebernahme, NewPricesComeFromThePriceDeterminationAndVatExemptDocumentsCarryNoCode)
{
    TRechnungsVorgang d(trans.get());
    // The net price kind reaches the routine as its net flag, which is checked further down.
    d.setPreisArt(paNetto);
    d.setWechselKurs(1.1);
    TRechnungVorgangsPosition p;
    p.InitialisierePosition();
    p.setEinzelPreisNetto({5, 5.5});
    p.setMehrwertSteuerSatzID(1);
    p.setMenge(2);
    p.setEinzelGewichtNetto(1.5);
    // Currency 0 means the position has none of its own, so the document's rate of 1.1 applies.
    p.setPreisWaehrung(0);

    // Without a price determination the position keeps its prices.
    ASSERT_EQ(d.PositionsPreisNeuErmitteln(p, pptVerkaufspreise), 0);
    EXPECT_EQ(p.EinzelPreisNetto().Eigenwaehrung, 5);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 1);

    setPositionsPreisRoutine(&FesterPreis::ermitteln);
    ASSERT_EQ(d.PositionsPreisNeuErmitteln(p, pptVerkaufspreise), 0);
    EXPECT_DOUBLE_EQ(FesterPreis::preis, 5 * 1.1); // the document's rate
    EXPECT_TRUE(FesterPreis::netto);
    EXPECT_EQ(FesterPreis::waehrung, wbvgVorgangswaehrungBeibehalten); // never asked
    EXPECT_EQ(p.EinzelPreisNetto().Eigenwaehrung, 10);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 2);
    EXPECT_EQ(p.RabattProzentual(), 10);
    // The routine returns no discount amount; it is the difference between the totals: 20 - 18 = 2
    // and 22 - 19.8 = 2.2. Calculated values are compared with a tolerance, copied ones exactly.
    EXPECT_DOUBLE_EQ(p.RabattBetragNetto().Eigenwaehrung, 2);
    EXPECT_DOUBLE_EQ(p.RabattBetragNetto().Fremdwaehrung, 2.2);
    // The total weight is worked out again as well: 1.5 per unit times a quantity of 2.
    EXPECT_DOUBLE_EQ(p.GesamtGewichtNetto(), 3);
    // Every price the determination gives, on both sides.
    EXPECT_EQ(p.EinzelPreisRabattiertNetto().Fremdwaehrung, 9.9);
    EXPECT_EQ(p.EinzelPreisBrutto().Eigenwaehrung, 11.9);
    EXPECT_EQ(p.EinzelPreisRabattiertBrutto().Fremdwaehrung, 11.78);
    EXPECT_EQ(p.GesamtPreisNetto().Fremdwaehrung, 22);
    EXPECT_EQ(p.GesamtPreisRabattiertNetto().Eigenwaehrung, 18);
    EXPECT_EQ(p.GesamtPreisBrutto().Eigenwaehrung, 23.8);
    EXPECT_EQ(p.GesamtPreisRabattiertBrutto().Fremdwaehrung, 23.56);
    EXPECT_EQ(p.EinkaufsPreis().Eigenwaehrung, 6);
    EXPECT_EQ(p.Rohertrag().Fremdwaehrung, 13.2);
    EXPECT_EQ(p.PreisWaehrung(), 1);
    EXPECT_EQ(p.PreisWechselkurs(), 1.1);

    // With an exemption set, the code becomes 0 even though the routine still answers 2.
    d.setUmsatzsteuerbefreiungID(1);
    ASSERT_EQ(d.PositionsPreisNeuErmitteln(p, pptVerkaufspreise), 0);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 0);
    setPositionsPreisRoutine(nullptr);
    // The same holds without a routine: the code 1 set here is cleared although no new prices are
    // determined.
    p.setMehrwertSteuerSatzID(1);
    ASSERT_EQ(d.PositionsPreisNeuErmitteln(p, pptVerkaufspreise), 0);
    EXPECT_EQ(p.MehrwertSteuerSatzID(), 0);

    // A free text is not priced.
    setPositionsPreisRoutine(&FesterPreis::ermitteln);
    // Taken as a reference because the counter already includes the earlier calls; an unchanged
    // count proves that the routine was not reached.
    const int vorher = FesterPreis::aufrufe;
    p.setPositionsTyp(ptFreierText);
    EXPECT_EQ(d.PositionsPreisNeuErmitteln(p, pptVerkaufspreise), 0);
    EXPECT_EQ(FesterPreis::aufrufe, vorher);
}

namespace {

TEST_F(Uebernahme, APricedPositionInACurrencyOfItsOwnIsConvertedAtItsOwnRate)
{
    TRechnungsVorgang d(trans.get());
    d.setPreisArt(paNetto);
    d.setWechselKurs(1.1);
    setPositionsPreisRoutine(&FesterPreis::ermitteln);
    struct Fall
    {
        TPositionsTyp typ;
        int waehrung;
        double preis;
    };
    // 5.00 at the position's rate of 1.5, or at the document's 1.1 without a currency of its own.
    for (const Fall &f : {Fall{ptNormal, 2, 7.5}, Fall{ptNormal, 1, 7.5}, Fall{ptAlternativ, 2, 7.5}, Fall{ptNormal, 0, 5.5}}) {
        // Each case needs a fresh position, because pricing writes the routine's currency 1 and
        // rate 1.1 back to it and would distort the next case.
        TRechnungVorgangsPosition p;
        p.InitialisierePosition();
        p.setPositionsTyp(f.typ);
        p.setEinzelPreisNetto({5, 5.5});
        p.setMenge(1);
        p.setPreisWaehrung(f.waehrung);
        // The rate is 1.5 even in the case with currency 0, where 5 * 1.1 = 5.5 is still expected:
        // the currency decides whether the position's rate counts, not the presence of a rate.
        p.setPreisWechselkurs(1.5);
        ASSERT_EQ(d.PositionsPreisNeuErmitteln(p, pptVerkaufspreise), 0);
        // The expected 7.5 is the own currency amount 5 times 1.5. The stored foreign amount of
        // 5.5 is not passed on as it stands.
        EXPECT_DOUBLE_EQ(FesterPreis::preis, f.preis) << int(f.typ) << " " << f.waehrung;
    }
    setPositionsPreisRoutine(nullptr);
}

} // namespace
