// The editing data module of price requests: traits, new requests with their defaults, the save
// codes and the numbering of alternatives under their main row.
#include "EinkaufsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbQuery.h"

#include <memory>

using namespace ferolt::processing;
using ferolt::documents::DocumentKindTraits;

namespace {

using PreisanfrageModul = TFR_PreisanfrageNeuBearbeitenFrameDM;

class Preisanfrage : public EinkaufsTest
{
protected:
    void SetUp() override
    {
        EinkaufsTest::SetUp();
        // Rows numbered from this generator get IDs above 1000, clear of the IDs 1 to 7 that the
        // numbering test inserts by hand.
        sql("set generator MOV_PRICE_INQUIR_POS_PRIMARYKEY to 1000");
        PreisanfrageBearbeitungRegistrieren();
    }
    // Returns null both when newDocument reports a code other than 0 and when the first module is
    // of another type, so callers assert the pointer before using it. The request is opened on
    // trans, which has to be running.
    PreisanfrageModul *neu()
    {
        TVorgangsVerarbeitung &r = registry(8);
        if (r.newDocument(trans.get(), {}, nullptr) != 0)
            return nullptr;
        return dynamic_cast<PreisanfrageModul *>(r.moduleAt(0));
    }
};

TEST_F(Preisanfrage, TheTraitsOfferTheQuotesRowTypesAndNumberAlternatives)
{
    const DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(8);
    // QList compares element by element, so the order of the offered types is checked along with
    // their presence.
    EXPECT_EQ(t.AngebotenePositionsTypen, (QList<quint8>{ptNormal, ptFreierArtikel, ptFreierText, ptAlternativ, ptAlternativFrei}));
    EXPECT_EQ(t.Nummerierung, DocumentKindTraits::PositionsNummerierung::Alternativen);
    EXPECT_TRUE(t.NummerierungsSpalten.contains(QLatin1String("MAIN_POSID")));
    EXPECT_FALSE(t.UnbekannterPositionsTypWird) << "a row of an unknown type is empty";
    EXPECT_EQ(t.Texte.PositionenSpeichernFehler, QStringLiteral("Fehler beim Speichern der Preisanfragepositionen aufgetreten. [%s]"));
    EXPECT_EQ(t.Texte.TabTitel, QStringLiteral("PA (%s)"));
    EXPECT_EQ(t.FrameNamensFormat, QStringLiteral("FR_PreisanfrageNeuBearbeitenFrame%d"));
    // Kind 0 does hold a replacement type, which shows that the missing value above belongs to
    // price requests and not to all kinds.
    EXPECT_EQ(*ferolt::documents::VorgangsArtTraits(0)->UnbekannterPositionsTypWird, quint8(ptNormal)) << "quotes keep theirs";
}

TEST_F(Preisanfrage, SaveCodesAndTheNumberingOfAlternatives)
{
    struct Fall
    {
        const char *was;
        const char *name;
        bool produkt;
        int erwartet;
    };
    // Each case breaks one rule and meets the other. The first has a name but no product and gives
    // -3; the second has a product but a name of two blanks and gives -4, so blanks count as no
    // name.
    for (const Fall &f : {Fall{"only the empty row", "Lieferant", false, -3}, Fall{"NAME1 of blanks", "  ", true, -4}}) {
        SCOPED_TRACE(f.was);
        PreisanfrageModul *m = neu();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("ALWAYS_VALID")).asInteger(), 0);
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QLatin1String(f.name));
        if (f.produkt) {
            db::DataSet &p = *m->PositionsDaten();
            // The product goes into the row the new request already has, and post() completes the
            // edit before Speichern looks at the rows.
            p.first();
            p.edit();
            p.field(QStringLiteral("PRODUCTID")).setInteger(P);
            p.post();
        }
        EXPECT_EQ(m->Speichern(false), f.erwartet);
        // The registries are emptied before the rollback because their modules were opened on this
        // transaction. The start() afterwards gives the next neu() a running one, also for the
        // numbering part after the loop.
        registries.clear();
        trans->rollback();
        trans->start();
    }

    // Types 0, 3, 3, 2, 1, 4 with the main rows named on the alternatives; a typed number stays.
    PreisanfrageModul *m = neu();
    ASSERT_TRUE(m);
    const int id = m->DatensatzID;
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Lieferant"));
    // Clears the request's stored rows, so that the select at the end returns just the seven
    // inserted below.
    tsql(QStringLiteral("delete from MOV_PRICE_INQUIRIES_POSITIONS where PRICEINQUIRYID = %1").arg(id));
    // A haupt of 0 is stored as null, meaning no main row, and a getippt of -1 marks the number as
    // typed by the user.
    struct Zeile
    {
        int id, typ, produkt, haupt;
        const char *nummer;
        int getippt;
    };
    // Row 1 becomes 1, and rows 2 and 3 name it as their main row, giving 1.1 and 1.2. The text
    // row loses its "x" and uses up no number, so row 5 becomes 2 and its alternative 2.1. Row 7
    // keeps A7 because it is marked as typed.
    const Zeile zeilen[] = {{1, ptNormal, P, 0, "", 0},      {2, ptAlternativ, Q, 1, "", 0}, {3, ptAlternativ, Q, 1, "", 0},
                            {4, ptFreierText, 0, 0, "x", 0}, {5, ptFreierArtikel, 0, 0, "", 0}, {6, ptAlternativFrei, 0, 5, "", 0},
                            {7, ptFreierArtikel, 0, 0, "A7", -1}};
    // POSID runs in step with ID here, so a main row of 5 means the fifth row by either column.
    int posId = 1;
    for (const Zeile &z : zeilen)
        tsql(QStringLiteral("insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, "
                            "MAIN_POSID, POSNO_USER_EDITED, PRODUCT_DESCRIPTION_L01) values (%1, %2, %3, '%4', %5, %6, 1, %7, %8, 'Text')")
                 .arg(z.id).arg(id).arg(posId++).arg(QLatin1String(z.nummer)).arg(z.typ).arg(z.produkt)
                 .arg(z.haupt ? QString::number(z.haupt) : QStringLiteral("null")).arg(z.getippt));
    // The rows came in by SQL after the module was opened, and the check reads the table on the
    // same transaction, so the new numbers have to be written there and not just held in the
    // module.
    m->PositionsNummernVergeben();
    db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
    // The coalesce shows a null number as "-", which tells the text row's cleared number apart
    // from an empty string.
    q.sql() << QStringLiteral("select coalesce(POSNO, '-') from MOV_PRICE_INQUIRIES_POSITIONS where PRICEINQUIRYID = %1 order by POSID").arg(id);
    QStringList nummern;
    for (q.open(); !q.eof(); q.next())
        nummern << q.fieldByIndex(0).asString();
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("-"),
                                    QStringLiteral("2"), QStringLiteral("2.1"), QStringLiteral("A7")}));
}

// Runs without the fixture, on a demo company of its own, and so loads and releases the session
// data and handles the transaction itself.
TEST(DemoPreisanfrage, ANewRequestTakesTheNextNumberTheDefaultStateAndCategory)
{
    // Declared before the transaction, so it is destroyed after it and the connection outlives t.
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    PreisanfrageBearbeitungRegistrieren();
    db::FbTransaction t(&firma.dm->IB_ConnectionMain);
    t.start();
    {
        // The inner block ends the life of both registries before t is rolled back.
        TVorgangsVerarbeitung r{TVorgangsArt(8)};
        ASSERT_EQ(r.newDocument(&t, {}, nullptr), 0);
        auto *m = dynamic_cast<PreisanfrageModul *>(r.moduleAt(0));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ZuVerwendendePreisanfragenummer(), QStringLiteral("PA-60004"));
        db::DataSet &k = *m->KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("ALWAYS_VALID")).asInteger(), 0);
        EXPECT_EQ(k.field(QStringLiteral("PRICEINQUIRY_STATE")).asInteger(), 1) << "Angefragt";
        EXPECT_EQ(k.field(QStringLiteral("PRICEINQUIRY_CATEGORY")).asInteger(), 1) << "Standard";
        EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
        EXPECT_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
        // A new request already holds one row, with an amount of 1; the stored request further
        // down shows the same extra row after its four.
        EXPECT_EQ(m->PositionsDaten()->recordCount(), 1);
        EXPECT_EQ(m->PositionsDaten()->field(QStringLiteral("AMOUNT")).asDouble(), 1.0);

        // PA-60002 opens with its four rows and the alternative under its main row.
        TVorgangsVerarbeitung b{TVorgangsArt(8)};
        ASSERT_EQ(b.editDocument(&t, 2, nullptr, 1, false, false), 0);
        db::DataSet &p = *b.moduleAt(0)->PositionsDaten();
        EXPECT_EQ(p.recordCount(), 5) << "four stored rows and the empty one";
        // locate() moves the cursor to the alternative, and the two checks after it read from that
        // row, so a failed search has to stop the test.
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), 3));
        EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), QStringLiteral("1.1"));
        EXPECT_EQ(p.field(QStringLiteral("MAIN_POSID")).asInteger(), 2);
        // The modules of both registries work on t and are released while it is still active.
        b.AlleDatenModuleFreigeben();
        r.AlleDatenModuleFreigeben();
    }
    t.rollback();
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace
