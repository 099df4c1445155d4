/*
 * Checks the basic document types: the list of documents created from a source, the functions that
 * reset records, the traits table that maps a kind code to its tables, fields and generators, and
 * the question which currency a document should use. All but the last are in-memory checks against
 * expected values. The currency question runs on a fixture that sets up an installation with two
 * currencies, logs in and loads the currency list, while scripted answers stand in for the user.
 */
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include "CompanyInstallation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/uUN_Waehrungen.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;

namespace {

// Builds a list from pairs of kind and ID. Number, Neu and Sprache get values that differ from
// those of an appended source, so a test can tell the two apart. The cast to TVorgangsArt turns a
// stored byte 255 into -1.
TErstellteVorgangsListe liste(std::initializer_list<std::pair<int, int>> eintraege)
{
    TErstellteVorgangsListe l;
    for (const auto &[art, id] : eintraege) {
        TErstellterVorgang v;
        v.VorgangsArt = TVorgangsArt(art);
        v.VorgangsID = id;
        v.Vorgangsnummer = QString::number(id);
        v.Neu = true;
        v.Sprache = spEnglisch;
        l.append(v);
    }
    return l;
}

// Reduces the entries to kind and ID in list order, so one comparison covers both content and
// sorting.
std::vector<std::pair<int, int>> artenUndIDs(const TErstellteVorgangsListe &l)
{
    std::vector<std::pair<int, int>> r;
    for (const TErstellterVorgang &v : l)
        r.emplace_back(v.VorgangsArt, v.VorgangsID);
    return r;
}

// The source is added behind the entries and then sorted in by kind, with entries of the same kind
// keeping their order: 3/12 stays before 3/11 although its ID is higher. An empty list stays empty
// even when a source is given.
TEST(ErstellteVorgangsListe, CompletedWithTheSourceAndOrderedByKind)
{
    const struct
    {
        TErstellteVorgangsListe in;
        int art, id;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {liste({{3, 12}, {1, 20}, {3, 11}}), 0, 5, {{0, 5}, {1, 20}, {3, 12}, {3, 11}}},
        {liste({}), 0, 7, {}},
        // No ID: nothing appended, only ordered.
        {liste({{7, 1}, {3, 2}, {-1, 3}}), 0, -1, {{-1, 3}, {3, 2}, {7, 1}}},
        // ID 0 still counts; the appended source sorts behind entries of its own kind.
        {liste({{4, 1}, {3, 2}}), 3, 0, {{3, 2}, {3, 0}, {4, 1}}},
    };
    // Copied for each case, because the routine changes the list in place and cases is const.
    for (auto c : cases) {
        EXPECT_EQ(ErstellteVorgangsListeErgaenzenUndSortieren(TVorgangsArt(c.art), c.id, c.in), 0);
        EXPECT_EQ(artenUndIDs(c.in), c.expected);
    }

    // The appended source carries no number, is not new and has no language; entries keep theirs.
    TErstellteVorgangsListe l = liste({{3, 12}});
    ErstellteVorgangsListeErgaenzenUndSortieren(0, 5, l);
    // Kind 0 sorts before kind 3, so index 0 is the appended source and index 1 the old entry. The
    // size is asserted first, since the checks below index into the list.
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].Vorgangsnummer.isEmpty());
    EXPECT_FALSE(l[0].Neu);
    EXPECT_EQ(l[0].Sprache, spAlle);
    EXPECT_EQ(l[1].Vorgangsnummer, QStringLiteral("12"));
    EXPECT_TRUE(l[1].Neu);
    EXPECT_EQ(l[1].Sprache, spEnglisch);

    EXPECT_EQ(IndexDerKleinstenVorgangsArt(liste({})), -1);
    // On a tie the first index wins: kind 1 stands at 1 and 2, and the result is 1. An empty list
    // gives -1, so check the result before indexing with it.
    EXPECT_EQ(IndexDerKleinstenVorgangsArt(liste({{3, 1}, {1, 2}, {1, 3}, {8, 4}})), 1);
    // The stored byte 255 is -1 and smaller than every kind.
    EXPECT_EQ(IndexDerKleinstenVorgangsArt(liste({{3, 1}, {quint8(255), 2}})), 1);
}

// Fields are filled with other values before each call, so the checks prove a reset and not just
// the defaults of a new record. Kinds go to -1, because 0 is a real kind (offers).
TEST(Initialisierer, GiveTheInitialStates)
{
    TVorgangsKontakt k;
    k.Art = 2, k.ID = 9, k.AnschriftID = 4, k.Nachname = QStringLiteral("x"), k.Strasse = QStringLiteral("y");
    InitialisiereVorgangsKontakt(k);
    EXPECT_EQ(k.Art, -1);
    EXPECT_EQ(k.ID, -1);
    // 0 for the address but -1 for the contact itself, so one test for a missing ID does not fit
    // both.
    EXPECT_EQ(k.AnschriftID, 0);
    EXPECT_TRUE(k.Nachname.isEmpty() && k.Strasse.isEmpty());

    TVorgangsBenutzer b;
    b.ID = 3, b.Vorname = QStringLiteral("x");
    InitialisiereVorgangsBenutzer(b);
    EXPECT_EQ(b.ID, -1);
    EXPECT_TRUE(b.Vorname.isEmpty());

    TVorgangsPerson p;
    p.ID = 3, p.Briefanrede = QStringLiteral("x");
    InitialisiereVorgangsPerson(p);
    EXPECT_EQ(p.ID, -1);
    EXPECT_TRUE(p.Briefanrede.isEmpty());

    TPositionsLieferdaten l;
    l.PositionsID = 1, l.VorgangsID = 2, l.VorgangsArt = 3, l.IstKomplettGeliefert = true, l.NochZuLiefern = 4;
    InitialisierePositionsLieferdaten(l);
    // Position and document IDs go to 0 here, not to -1 as in the contact, user and person
    // records.
    EXPECT_EQ(l.PositionsID, 0);
    EXPECT_EQ(l.VorgangsID, 0);
    EXPECT_EQ(l.VorgangsArt, -1);
    EXPECT_FALSE(l.IstKomplettGeliefert);
    EXPECT_EQ(l.NochZuLiefern, 0);

    TVorgangskettenPosition kp;
    kp.QuellVorgangsArt = 1, kp.ZielVorgangsArt = 3, kp.ZielPositionsID = 5, kp.QuellVorgangsNummer = QStringLiteral("x");
    kp.LieferDatum = QDateTime::currentDateTime();
    InitialisiereVorgangskettenPosition(kp);
    EXPECT_EQ(kp.QuellVorgangsArt, -1);
    EXPECT_EQ(kp.ZielVorgangsArt, -1);
    EXPECT_EQ(kp.ZielPositionsID, 0);
    EXPECT_TRUE(kp.QuellVorgangsNummer.isEmpty());
    EXPECT_FALSE(kp.LieferDatum.isValid());

    TPositionsPreisErgebnis e;
    e.Wechselkurs = 0, e.Waehrung = 3, e.MehrwertSteuerCode = 2, e.Rohertrag.Fremdwaehrung = 5;
    InitialisierePositionsPreisErgebnis(e);
    // The exchange rate starts at 1.0, not 0: multiplying or dividing by it leaves a price
    // unchanged.
    EXPECT_EQ(e.Wechselkurs, 1.0);
    EXPECT_EQ(e.Waehrung, 0);
    EXPECT_EQ(e.MehrwertSteuerCode, 0);
    EXPECT_EQ(e.Rohertrag.Fremdwaehrung, 0);

    TVorgangMehrwertSteuer m;
    m.MwStSatz3InProzent = 19, m.MwStSatz4ZuVersteuernderBetragFremdwaehrung = 3;
    InitialisiereVorgangMehrwertSteuer(m);
    EXPECT_EQ(m.MwStSatz3InProzent, 0);
    EXPECT_EQ(m.MwStSatz4ZuVersteuernderBetragFremdwaehrung, 0);

    TIndividuelleFelder f;
    // Index 19 requires at least 20 entries; checking a late one shows that the reset does not
    // stop at the first fields.
    f.Feld[19] = QStringLiteral("x");
    InitialisiereIndividuelleFelder(f);
    EXPECT_TRUE(f.Feld[19].isEmpty());

    TProduktKontaktKonditionen pk;
    pk.MindermengenOption = mmoMengeErhoeht, pk.LieferDatum = QDateTime::currentDateTime();
    InitialisiereProduktKontaktKonditionen(pk);
    EXPECT_EQ(pk.MindermengenOption, mmoKeineAngabe);
    EXPECT_FALSE(pk.LieferDatum.isValid());

    TVorgangsMahnwesen mw;
    mw.Deaktiviert = true, mw.Mahnstufe3Tage = 30;
    InitialisiereVorgangsMahnwesen(mw);
    EXPECT_FALSE(mw.Deaktiviert);
    EXPECT_EQ(mw.Mahnstufe3Tage, 0);
}

// The names are spelled out because no single rule derives them from the head table: purchase
// orders use MOV_PROCESS_INFO_PORDERS and RELATED_PURCH_ORDERNO. An empty string marks what a kind
// lacks.
TEST(VorgangsArtTraits, NameTheTablesOfEveryKind)
{
    // Kind, head, position, process-info, ID, number, date, state, store, related number, prefix.
    const std::array<std::array<const char *, 11>, 9> expected{{
        {"0", "MOV_OFFERS", "MOV_OFFERS_POSITIONS", "MOV_PROCESS_INFO_OFFERS", "OFFERID", "OFFERNO", "OFFER_DATE",
         "OFFER_STATE", "MOV_OFFERS_DOCUMENTS", "RELATED_OFFERNO", "TEXT_OFFERS_L"},
        {"1", "MOV_ORDERS", "MOV_ORDERS_POSITIONS", "MOV_PROCESS_INFO_ORDERS", "ORDERID", "ORDERNO", "ORDER_DATE",
         "ORDER_STATE", "MOV_ORDERS_DOCUMENTS", "RELATED_ORDERNO", "TEXT_ORDERS_L"},
        {"2", "MOV_DELIVERIES", "MOV_DELIVERIES_POSITIONS", "MOV_PROCESS_INFO_DELIVERIES", "DELIVERYID", "DELIVERYNO",
         "DELIVERY_DATE", "DELIVERY_STATE", "MOV_DELIVERIES_DOCUMENTS", "RELATED_DELIVERYNO", "TEXT_DELIVERIES_L"},
        {"3", "MOV_INVOICES", "MOV_INVOICES_POSITIONS", "MOV_PROCESS_INFO_INVOICES", "INVOICEID", "INVOICENO",
         "INVOICE_DATE", "INVOICE_STATE", "MOV_INVOICES_DOCUMENTS", "RELATED_INVOICENO", "TEXT_INVOICES_L"},
        {"4", "MOV_CREDITS", "MOV_CREDITS_POSITIONS", "MOV_PROCESS_INFO_CREDITS", "CREDITID", "CREDITNO", "CREDIT_DATE",
         "", "MOV_CREDITS_DOCUMENTS", "RELATED_CREDITNO", "TEXT_CREDITS_L"},
        {"5", "MOV_DUNNINGS", "", "", "DUNNINGID", "DUNNINGNO", "DUNNING_DATE", "", "MOV_DUNNINGS_DOCUMENTS",
         "RELATED_DUNNINGNO", "TEXT_DUNNINGS_L"},
        {"6", "MOV_LETTERS", "", "", "LETTERID", "", "LETTER_DATE", "LETTER_STATE", "MOV_LETTERS_DOCUMENTS", "", ""},
        {"7", "MOV_PURCHASE_ORDERS", "MOV_PURCHASE_ORDERS_POSITIONS", "MOV_PROCESS_INFO_PORDERS", "PURCHASE_ORDERID",
         "PURCHASE_ORDERNO", "PURCHASE_ORDER_DATE", "PURCHASE_ORDER_STATE", "MOV_PURCHASE_ORDERS_DOCUMENTS",
         "RELATED_PURCH_ORDERNO", "TEXT_PURCHASE_ORDERS_L"},
        {"8", "MOV_PRICE_INQUIRIES", "MOV_PRICE_INQUIRIES_POSITIONS", "MOV_PROCESS_INFO_PRINQUIR", "PRICEINQUIRYID",
         "PRICEINQUIRYNO", "PRICEINQUIRY_DATE", "PRICEINQUIRY_STATE", "MOV_PRICE_INQUIRIES_DOCUMENTS",
         "RELATED_PRICEINQUIRNO", "TEXT_PRICE_INQUIRIES_L"},
    }};
    ASSERT_EQ(AlleVorgangsArtTraits().size(), 9);
    for (int k = 0; k < 9; ++k) {
        // The code of a kind is also its index in AlleVorgangsArtTraits(), and the lookup must
        // return that same entry, not a copy. Inserting a kind in the middle of the table would
        // break this.
        const DocumentKindTraits *t = VorgangsArtTraits(TVorgangsArt(k));
        ASSERT_TRUE(t);
        EXPECT_EQ(t, AlleVorgangsArtTraits()[k]);
        const auto &e = expected[std::size_t(k)];
        // Must keep the order of the columns in expected. QString compares null and empty as
        // equal, so an unset field matches "".
        const QStringList actual{QString::number(t->VorgangsArt), t->VorgangsKopfTabelle, t->VorgangsPositionsTabelle,
                                 t->VorgangsProzessInfoTabelle, t->VorgangsIDFeldname, t->VorgangsNummerFeldname,
                                 t->VorgangsDatumFeldname, t->VorgangsStatusFeldname, t->VorgangsDokumentTabelle,
                                 t->VerknuepfteVorgangsNummerFeldname, t->KonditionsTextFeldPraefix};
        QStringList wanted;
        for (const char *s : e)
            wanted << QString::fromLatin1(s);
        EXPECT_EQ(actual, wanted);
        EXPECT_EQ(t->HatPositionen(), k != 5 && k != 6);
        EXPECT_EQ(t->HatNummer(), k != 6);
        // UK_ plus the head table, such as UK_MOV_INVOICES. Letters have no number and therefore
        // no key that keeps it unique.
        EXPECT_EQ(t->EindeutigerNummernSchluessel, k == 6 ? QString() : QStringLiteral("UK_") + t->VorgangsKopfTabelle);
        EXPECT_EQ(t->Einkauf, k == 7 || k == 8);
    }
    // No entry for none, the stocktaking code and anything else; the byte 255 is -1.
    for (int code : {-1, 9, 10, 127, -128})
        EXPECT_EQ(VorgangsArtTraits(TVorgangsArt(code)), nullptr) << code;
    EXPECT_EQ(VorgangsArtTraits(TVorgangsArt(quint8(255))), nullptr);
}

TEST(VorgangsArtTraits, GeneratorsNumberRangesAndRights)
{
    // Kinds 0 to 8 have an entry, so the result can be dereferenced directly here; other codes
    // give a null pointer and need a check first.
    const DocumentKindTraits &re = *VorgangsArtTraits(3);
    EXPECT_EQ(re.Bezeichnung, QStringLiteral("Rechnung"));
    EXPECT_EQ(re.BezeichnungMehrzahl, QStringLiteral("Rechnungen"));
    EXPECT_EQ(re.KopfGeneratorVerknuepfung(), QStringLiteral("ID=MOV_INVOICES_PRIMARYKEY"));
    EXPECT_EQ(re.PositionsGeneratorVerknuepfung(), QStringLiteral("ID=MOV_INVOICES_POS_PRIMARYKEY"));
    EXPECT_EQ(re.NummernKreisArt, nkaRechnungen);
    EXPECT_EQ(re.NummernTabelle, QStringLiteral("MOV_INVOICES_NUMERATIONS"));
    EXPECT_EQ(re.NummernIDFeldname, QStringLiteral("INVOICEID"));
    EXPECT_EQ(re.NummernGenerator, QStringLiteral("MOV_INVOICES_NUM_PRIMARYKEY"));
    // The right is made up of x, the plural name, an underscore and the action passed in.
    EXPECT_EQ(re.Recht("Bearbeiten"), QStringLiteral("xRechnungen_Bearbeiten"));
    EXPECT_EQ(re.DatenArt, daRechnungen);
    EXPECT_EQ(re.AnsichtsBereich, iabRechnungen);

    const DocumentKindTraits &be = *VorgangsArtTraits(7);
    // Generator names shorten the table name in places: PURCH_ORD here and, for positions only,
    // PRICE_INQUIR. A change to a table name therefore does not carry over by itself.
    EXPECT_EQ(be.KopfGenerator, QStringLiteral("MOV_PURCH_ORD_PRIMARYKEY"));
    EXPECT_EQ(be.PositionsGenerator, QStringLiteral("MOV_PURCH_ORD_POS_PRIMARYKEY"));
    EXPECT_EQ(be.NummernKreisArt, nkaBestellungen);
    EXPECT_EQ(VorgangsArtTraits(8)->KopfGenerator, QStringLiteral("MOV_PRICE_INQUIRIES_PRIMARYKEY"));
    EXPECT_EQ(VorgangsArtTraits(8)->PositionsGenerator, QStringLiteral("MOV_PRICE_INQUIR_POS_PRIMARYKEY"));
    EXPECT_EQ(VorgangsArtTraits(4)->NummernKreisArt, nkaGutschriften);
    EXPECT_EQ(VorgangsArtTraits(5)->NummernKreisArt, nkaMahnungen);

    const DocumentKindTraits &br = *VorgangsArtTraits(6);
    // The number range is an optional that is empty for letters, so test has_value() before
    // reading it. The position link is likewise an empty string, not a bare "ID=".
    EXPECT_FALSE(br.NummernKreisArt.has_value());
    EXPECT_TRUE(br.NummernTabelle.isEmpty());
    EXPECT_EQ(br.KopfGeneratorVerknuepfung(), QStringLiteral("ID=MOV_LETTERS_PRIMARYKEY"));
    EXPECT_TRUE(br.PositionsGeneratorVerknuepfung().isEmpty());
}

// Fixture with one company, 0, whose currencies are replaced by two known rows. inst is declared
// before w, so it is built first and destroyed last, and w does not outlive the installation.
class CurrencyQuestion : public ::testing::Test
{
protected:
    CurrencyQuestion() : inst({{0, QStringLiteral("Demodaten")}})
    {
        // Clears the table first, so IDs 1 and 2 are free and no other currency gets into the
        // list.
        inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
        inst.ownerExecute(0, QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, "
                                            "EXCHANGERATE, CURRENCY_FORMAT, DEFAULT_CURRENCY) values (1, 'EUR', 'Euro', 'EUR', 1, 1, -1)"));
        // The name itself contains %1, which exposes a message built with chained arg() calls: a
        // later arg() would replace the %1 that came in with the name.
        inst.ownerExecute(0, QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, "
                                            "EXCHANGERATE, CURRENCY_FORMAT, DEFAULT_CURRENCY) values (2, 'Fr.', "
                                            "'Franken %1', 'CHF', 1.05, 0, 0)"));
    }
    // Done here because the ASSERT macros cannot be used in a constructor. The login comes before
    // the currency list is loaded.
    void SetUp() override
    {
        ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
        ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    }

    testsupport::CompanyInstallation inst;
    ferolt::lookups::TWaehrungen w;
};

// The first argument is the currency of the price, the second that of the document, as the text
// checked below shows: 2 is Franken, 1 is Euro.
TEST_F(CurrencyQuestion, AsksWithBothNamesAndKeepsTheCurrencyUnlessSwitching)
{
    // ButtonCancel is the answer once the queue is empty, which covers the third and fourth calls.
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonCancel);
    // 100 stands for the first custom button, which switches the currency, and 101 for the second,
    // which keeps it. Reordering the buttons would swap the meaning of the answers.
    answers.queue(100);
    answers.queue(101);
    EXPECT_EQ(ErfrageWaehrungsbehandlungVorgang(2, 1, &w), wbvgVorgangswaehrungUmstellen);
    EXPECT_EQ(ErfrageWaehrungsbehandlungVorgang(2, 1, &w), wbvgVorgangswaehrungBeibehalten);
    // Closed without a button, or an unknown currency: the document keeps its currency.
    EXPECT_EQ(ErfrageWaehrungsbehandlungVorgang(2, 1, &w), wbvgVorgangswaehrungBeibehalten);
    EXPECT_EQ(ErfrageWaehrungsbehandlungVorgang(9, 1, &w), wbvgVorgangswaehrungBeibehalten);

    // Four requests for four calls: the question is also put for the unknown currency 9, with an
    // empty name in the text.
    ASSERT_EQ(answers.requests().size(), 4);
    const ferolt::ui::DialogRequest &r = answers.requests().first();
    EXPECT_EQ(r.kind, ferolt::ui::DialogKind::Task);
    EXPECT_EQ(r.customButtons, (QStringList{QStringLiteral("Vorgangswährung umstellen"), QStringLiteral("Vorgangswährung beibehalten")}));
    EXPECT_EQ(r.text, QStringLiteral("Die Währung des aktuellen Vorgangs lautet \"Euro\". Die Währung des aktuellen "
                                     "Produktpreises lautet \"Franken %1\".\r\n\r\nSoll die Währung des Vorgangs auf "
                                     "\"Franken %1\" umgestellt werden (alle bisher eingegebenen Preise werden dabei "
                                     "umgerechnet) oder soll der aktuelle Preis in die Vorgangswährung umgerechnet werden?"));
    EXPECT_TRUE(answers.requests().last().text.contains(QStringLiteral("lautet \"\".")));
}

} // namespace
