// The data behind the conversion options: which source positions are offered, the amounts
// taken over per target kind, the states they leave and the results handed to the conversion.
#include "VorgangskettenFixture.h"

#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <memory>

using namespace ferolt::documents;
using namespace ferolt::processing;

namespace {

using Modul = TFO_TeilSammelVorgangOptionenDM;

// The tests read the module's rows with SQL on its memory database and write to them through its
// table, as a grid would. Kinds are plain numbers here: 1 is the order, 2 the delivery note, 3 the
// invoice and 7 the purchase order.
class Optionen : public VorgangskettenTest
{
protected:
    // An order of 10 P (4 delivered), a text, an alternative of 3 P and 5 of the product Q that
    // cannot be bought.
    void SetUp() override
    {
        VorgangskettenTest::SetUp();
        // The order of these entries matters, because the tests address rows by index: pos[0] is
        // the 10 P, pos[1] the text, pos[2] the alternative and pos[3] the 5 Q. A new entry
        // belongs at the end, or the expected values shift.
        auftrag = speichern(1, {{ptNormal, 10, P}, {ptFreierText, 1, 0}, {ptAlternativ, 3, P}, {ptNormal, 5, Q}});
        // Delivering 4 of the first position leaves 10 - 4 = 6 for deliveries, while purchase
        // orders can still take the full 10. Many expected values below rest on this difference.
        weitergeben(auftrag, 2, {4});
    }

    // Builds a module the way the dialog would find it. A source ID of 0 stands for a collective
    // run over the kinds in arten, and a contact of 0 for no restriction to one contact.
    std::unique_ptr<Modul> modul(TVorgangsArt quelle, int quellID, TVorgangsArt ziel, const QList<TVorgangsArt> &arten,
                                 int kontakt = 0)
    {
        auto m = std::make_unique<Modul>();
        m->TransaktionUebernehmen(trans.get());
        m->pub_QuellVorgangsArt = quelle;
        m->pub_QuellVorgangsID = quellID;
        m->pub_ZielVorgangsArt = ziel;
        m->pub_QuellKontaktID = kontakt;
        // Naming a target kind is what makes a run collective; the conversion of a single document
        // leaves the target at KeineVorgangsArt.
        m->pub_SammelVorgangWirdErstellt = ziel != KeineVorgangsArt;
        for (TVorgangsArt a : arten)
            m->pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(a);
        // Reading comes last, because source, target, contact and the list of kinds decide which
        // rows are read. A setting changed afterwards needs another read to take effect.
        m->pub_QuellVorgangspositionenEinlesen(KeineVorgangsArt);
        return m;
    }
    std::unique_ptr<Modul> umwandlung() { return modul(1, auftrag.id, KeineVorgangsArt, {1}); }

    // Returns one cell as a variant. A missing row yields the text "keine Zeile" instead of a null
    // value, so a check with isNull cannot mistake an absent row for an empty cell.
    QVariant zelle(Modul &m, int posID, const QString &feld, TVorgangsArt art = 1)
    {
        memtable::MemQuery q(*m.Speicher);
        // The column name is placed into the statement text because SQL cannot bind an identifier
        // as a parameter. The kind belongs in the condition, since position IDs are looked up per
        // kind of document.
        q.sql() << QStringLiteral("select %1 from QuellVorgangspositionen where SOURCE_POSID = :ID and SOURCE_INSTANCE_TYPE = :ART").arg(feld);
        q.param(QStringLiteral("ID")).setInteger(posID);
        q.param(QStringLiteral("ART")).setInteger(art);
        q.open();
        return q.eof() ? QVariant(QStringLiteral("keine Zeile")) : q.fieldByIndex(0).value();
    }
    // Sorted by ENTRYID, so a comparison with the result checks the order of the rows as well as
    // which ones are there.
    QList<int> zeilen(Modul &m)
    {
        memtable::MemQuery q(*m.Speicher);
        q.sql() << QStringLiteral("select SOURCE_POSID from QuellVorgangspositionen order by ENTRYID");
        QList<int> l;
        for (q.open(); !q.eof(); q.next())
            l << q.fieldByIndex(0).asInteger();
        return l;
    }
    int entry(Modul &m, int posID) { return zelle(m, posID, QStringLiteral("ENTRYID")).toInt(); }
    // What the user types into a cell.
    void tippen(Modul &m, int posID, const QString &feld, const QVariant &wert, TVorgangsArt art = 1)
    {
        // Edit, set and post go through the module's own table object and not through an SQL
        // update, because the tests expect the module to react to the entry by keeping the input
        // amount and selecting the row.
        memtable::MemTable &t = *m.SQLMemTableQuellVorgangspositionen;
        // A failed ASSERT ends this helper and not the calling test, so after a missing row
        // nothing is written and the test carries on with the failure recorded.
        ASSERT_TRUE(t.locate({QStringLiteral("SOURCE_INSTANCE_TYPE"), QStringLiteral("SOURCE_POSID")}, {int(art), posID}));
        t.edit();
        t.field(feld).setValue(wert);
        t.post();
    }
    void nurGutschriftOffen(const QString &tabelle, int posID)
    {
        // Sets every processable amount to 0 except the credit, which keeps 2, the full amount of
        // the documents this is used on.
        ausfuehren(QStringLiteral("update %1 set PROCESSABLE_AMOUNT_OFFERS = 0, PROCESSABLE_AMOUNT_ORDERS = 0, "
                                  "PROCESSABLE_AMOUNT_DELIVERIES = 0, PROCESSABLE_AMOUNT_INVOICES = 0, PROCESSABLE_AMOUNT_PURCHORDERS = 0, "
                                  "PROCESSABLE_AMOUNT_PRCINQUIRIES = 0, PROCESSABLE_AMOUNT_CREDITS = 2 where POSITION_ID = %2")
                       .arg(tabelle).arg(posID));
    }

    Beleg auftrag;
};

const QString LS = QStringLiteral("TARGET_DELIVERY_AMOUNT");
// The input column holds what was typed. An automatic fill leaves it null, which is how the tests
// tell the two apart.
const QString LSEingabe = QStringLiteral("TARGET_DELIVERY_INPUTAMOUNT");
const QString BE = QStringLiteral("TARGET_PURCHORDER_AMOUNT");

} // namespace

TEST_F(Optionen, WhichRowsAreOfferedAndHowTheyStart)
{
    // A position with nothing left but its credit: an order offers it not, an invoice does.
    const Beleg zweiter = speichern(1, {{ptNormal, 2, P}});
    // This order must not turn up in the collective read below, although its kind is among those
    // asked for. The invoice treated the same way must.
    nurGutschriftOffen(QStringLiteral("MOV_PROCESS_INFO_ORDERS_POS"), zweiter.pos[0]);
    const Beleg rechnung = speichern(3, {{ptNormal, 2, P}});
    nurGutschriftOffen(QStringLiteral("MOV_PROCESS_INFO_INVOICES_POS"), rechnung.pos[0]);

    auto u = umwandlung();
    // All four positions are offered, the text and the unselected alternative included.
    EXPECT_EQ(zeilen(*u), auftrag.pos);
    const bool gewaehlt[4] = {true, true, false, true}; // the alternative starts unselected
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(zelle(*u, auftrag.pos[i], QStringLiteral("SELECTED")).toBool(), gewaehlt[i]) << i;
    EXPECT_TRUE(zelle(*u, auftrag.pos[1], QStringLiteral("SOURCE_POS_AMOUNT")).isNull()) << "a text has no amount";
    EXPECT_DOUBLE_EQ(zelle(*u, auftrag.pos[0], QStringLiteral("SOURCE_POS_AMOUNT")).toDouble(), 10);
    // 10 ordered less 4 delivered gives 6, and the state 4 in the next check goes with a position
    // that is partly processed.
    EXPECT_DOUBLE_EQ(zelle(*u, auftrag.pos[0], QStringLiteral("PROCESSABLE_AMOUNT_DELIVERIES")).toDouble(), 6);
    EXPECT_EQ(zelle(*u, auftrag.pos[0], QStringLiteral("PROCESS_STATE_DELIVERIES")).toInt(), 4);
    EXPECT_FALSE(zelle(*u, auftrag.pos[3], QStringLiteral("SOURCE_POS_PRODUCT_PURCHASEABLE")).toBool());
    EXPECT_TRUE(zelle(*u, auftrag.pos[3], QStringLiteral("SOURCE_POS_PRODUCT_SALEABLE")).toBool());
    // Reading offers amounts but takes none over; the target columns stay empty until a fill or an
    // entry.
    EXPECT_TRUE(zelle(*u, auftrag.pos[0], LS).isNull());
    EXPECT_EQ(zelle(*u, auftrag.pos[0], QStringLiteral("SOURCE_INSTANCE_LABEL")).toString(),
              QStringLiteral("INSTANCE_1_LABEL_WITH_NO %1 DATE_FROM 10.03.2026 FOR_CONTACT Kunde").arg(auftrag.nummer));
    EXPECT_TRUE(u->DatenWurdenGeaendert);

    // Collective: every row starts unselected; the invoice's credit keeps its row.
    auto s = modul(KeineVorgangsArt, 0, 4, {1, 3});
    // The order's rows come before the invoice's, and the second order with its open credit is
    // absent.
    EXPECT_EQ(zeilen(*s), QList<int>(auftrag.pos) << rechnung.pos[0]);
    EXPECT_FALSE(s->pub_ExistierenAusgewaehltePositionenZuVorgang(1, auftrag.id));
    EXPECT_FALSE(s->pub_ExistierenAusgewaehltePositionenZuVorgang(3, rechnung.id));
}

TEST_F(Optionen, FillingAndClearingAmounts)
{
    auto u = umwandlung();
    u->pub_FormularWirdErzeugt = true;
    // 255 reports that the call was turned down, whereas 0 means success.
    EXPECT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, 2, true), 255) << "nothing while the dialog is built";
    u->pub_FormularWirdErzeugt = false;
    const QList<int> &p = auftrag.pos;

    // One kind: every selected row that may go there.
    u->pub_ZuErzeugendenVorgangAktivierenDeaktivieren(2, true);
    // The arguments are the row, the kind and whether to fill or clear. Row 0 addresses all rows.
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, 2, true), 0);
    const QVariant leer;
    // The first row gets the 6 still open and not the ordered 10, the text counts as 1, the
    // unselected alternative stays empty, and Q gets its 5 because being impossible to buy does
    // not keep it from being delivered.
    const QVariant erwartet[4] = {6.0, 1.0, leer, 5.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(zelle(*u, p[i], LS), erwartet[i]) << i;
    // The flag marks a running update and has to be down again once the fill returns.
    EXPECT_FALSE(u->pub_ZuVerarbeitendeMengenWerdenAktualisiert);

    // Typing keeps what was entered and selects the row.
    tippen(*u, p[0], LS, 3.0);
    EXPECT_DOUBLE_EQ(zelle(*u, p[0], LSEingabe).toDouble(), 3);
    // The alternative was unselected until now. An amount in it would make no sense without the
    // selection, so the entry sets both.
    tippen(*u, p[2], LS, 1.0);
    EXPECT_TRUE(zelle(*u, p[2], QStringLiteral("SELECTED")).toBool());
    EXPECT_DOUBLE_EQ(zelle(*u, p[2], LSEingabe).toDouble(), 1);

    // A fill of one kind overwrites what was typed, and what was entered with it.
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, 2, true), 0);
    EXPECT_DOUBLE_EQ(zelle(*u, p[0], LS).toDouble(), 6);
    EXPECT_TRUE(zelle(*u, p[0], LSEingabe).isNull());
    // The alternative now takes part in the fill because the typing above selected it, and its
    // full 3 replaces the typed 1.
    EXPECT_DOUBLE_EQ(zelle(*u, p[2], LS).toDouble(), 3);

    // The fill of all active kinds fills only empty amounts, purchase amounts only where the
    // product can be bought, and clears the unselected rows.
    tippen(*u, p[0], LS, 2.0);
    // Kinds 2 and 7 are now both active, so the fill without a given kind covers deliveries and
    // purchase orders together.
    u->pub_ZuErzeugendenVorgangAktivierenDeaktivieren(7, true);
    tippen(*u, p[3], QStringLiteral("SELECTED"), false);
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, KeineVorgangsArt, true), 0);
    // The typed 2 survives because the cell was not empty. The purchase amount was empty and
    // becomes 10, since the 4 delivered do not reduce what can be ordered from a supplier.
    EXPECT_DOUBLE_EQ(zelle(*u, p[0], LS).toDouble(), 2);
    EXPECT_DOUBLE_EQ(zelle(*u, p[0], BE).toDouble(), 10);
    EXPECT_DOUBLE_EQ(zelle(*u, p[1], BE).toDouble(), 1) << "a text goes anywhere";
    EXPECT_TRUE(zelle(*u, p[3], LS).isNull());
    EXPECT_TRUE(zelle(*u, p[3], BE).isNull());

    // One row: its empty amounts of the active kinds; unselecting it clears them.
    tippen(*u, p[3], QStringLiteral("SELECTED"), true);
    // With an entry ID the call touches that single row, which the last check of this block
    // confirms: clearing the first row leaves the 5 of this one in place.
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(entry(*u, p[3]), KeineVorgangsArt, true), 0);
    EXPECT_DOUBLE_EQ(zelle(*u, p[3], LS).toDouble(), 5);
    EXPECT_TRUE(zelle(*u, p[3], BE).isNull()) << "Q cannot be bought";
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(entry(*u, p[0]), KeineVorgangsArt, false), 0);
    EXPECT_TRUE(zelle(*u, p[0], LS).isNull());
    EXPECT_TRUE(zelle(*u, p[0], BE).isNull());
    EXPECT_DOUBLE_EQ(zelle(*u, p[3], LS).toDouble(), 5);

    // Clearing one kind empties it in every row.
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, 2, false), 0);
    for (int pos : p)
        EXPECT_TRUE(zelle(*u, pos, LS).isNull());
    EXPECT_TRUE(u->pub_ZuVerarbeitendeMengenVorhanden()) << "the purchase amount of the text is left";
    // Amounts of another kind are not affected by clearing deliveries, so the module reports
    // amounts until kind 7 has been emptied as well.
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, 7, false), 0);
    EXPECT_FALSE(u->pub_ZuVerarbeitendeMengenVorhanden());
}

TEST_F(Optionen, StatesOfRowsAndKinds)
{
    std::array<std::uint8_t, 7> status{};
    // 9 is none of the states expected here, so finding it afterwards proves that the failed call
    // left the array untouched.
    status.fill(9);
    Modul leer;
    EXPECT_NE(leer.pub_StatusDerZielVorgaengeErmitteln(status), 0) << "the table is not open";
    EXPECT_EQ(status[0], 9);
    // Opens the table without any rows, the difference between an error and a valid empty result.
    leer.pub_SQLMemTableFuellen();
    ASSERT_EQ(leer.pub_StatusDerZielVorgaengeErmitteln(status), 0);
    for (std::uint8_t s : status)
        EXPECT_EQ(s, 4) << "an empty table";

    auto u = umwandlung();
    u->pub_ZuErzeugendenVorgangAktivierenDeaktivieren(2, true);
    ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, 2, true), 0);
    const QList<int> &p = auftrag.pos;
    tippen(*u, p[0], LS, 3.0);
    ASSERT_EQ(u->pub_StatusDerZielVorgaengeErmitteln(status), 0);
    struct Fall { int zeile; const char *feld; int status; };
    // The states read as follows: 2 means nothing is left after the amounts taken, 3 that the
    // whole is still open, and 4 that a part is taken. Taking 3 of 6 therefore gives 4.
    const Fall faelle[] = {{0, "PROCESS_STATE_DELIVERIES", 4}, // 6 processable, 3 taken
                           {1, "PROCESS_STATE_DELIVERIES", 2}, // all taken
                           {2, "PROCESS_STATE_DELIVERIES", 3}, // nothing taken of the whole
                           {3, "PROCESS_STATE_DELIVERIES", 2},
                           {0, "PROCESS_STATE_INVOICES", 3},   // amount 0 of the whole
                           {1, "PROCESS_STATE_INVOICES", 3}};
    for (const Fall &f : faelle)
        EXPECT_EQ(zelle(*u, p[f.zeile], QLatin1String(f.feld)).toInt(), f.status) << f.zeile << f.feld;
    // quote, order, delivery note, invoice, credit note, price request, purchase order
    EXPECT_EQ(status[2], 4) << "the rows differ";
    // No row has an invoice amount, so all rows agree on 3 and the kind takes over that state. For
    // deliveries the rows hold 4, 2, 3 and 2, which gives 4.
    EXPECT_EQ(status[3], 3);
    EXPECT_EQ(status[1], 2) << "the order started the chains: nothing is left for orders";

    // 12 exceeds the 6 that are open and still counts as fully taken. With the alternative's 3 of
    // 3 every row is at 2, and so is the kind.
    tippen(*u, p[0], LS, 12.0);
    tippen(*u, p[2], LS, 3.0);
    ASSERT_EQ(u->pub_StatusDerZielVorgaengeErmitteln(status), 0);
    EXPECT_EQ(zelle(*u, p[0], QStringLiteral("PROCESS_STATE_DELIVERIES")).toInt(), 2) << "more than processable";
    EXPECT_EQ(status[2], 2);
}

TEST_F(Optionen, KindsToCreateAndChainPositions)
{
    auto u = umwandlung();
    const QList<int> &p = auftrag.pos;
    for (TVorgangsArt a : {2, 3, 7, 8})
        u->pub_ZuErzeugendenVorgangAktivierenDeaktivieren(a, true);
    // Kind 3 is activated above but left out here, which gives the case of a ticked kind without
    // an amount.
    for (TVorgangsArt a : {2, 7, 8})
        ASSERT_EQ(u->pub_ZuVerarbeitendeMengenAktualisieren(0, a, true), 0);
    // Typed after the fills, because a fill of kind 2 would overwrite it with 6.
    tippen(*u, p[0], LS, 3.0);

    ASSERT_EQ(u->pub_ListeMitVorgangskettenVorgaengenFuellen(), 0);
    const TZuErzeugendeVorgaenge &z = u->pub_ZuErzeugendeVorgaenge;
    EXPECT_TRUE(z.Lieferschein);
    EXPECT_FALSE(z.Rechnung) << "ticked without an amount";
    EXPECT_TRUE(z.Bestellung);
    EXPECT_TRUE(z.Preisanfrage);
    EXPECT_TRUE(z.Auftrag) << "the source's own kind";
    // The source counts as one of the documents of the chain, and this flag tells the conversion
    // that it exists already and need not be created.
    EXPECT_TRUE(z.AuftragBereitsAngelegt);
    EXPECT_FALSE(z.LieferscheinBereitsAngelegt);
    EXPECT_FALSE(z.Angebot || z.Gutschrift || z.Mahnung);

    ASSERT_EQ(u->pub_ListeMitVorgangskettenPositionenFuellen(), 0);
    struct Erwartet { int zeile; TVorgangsArt ziel; double menge, eingabe; };
    // Entries run row by row, and within a row in the order 2, 8, 7. The alternative is missing
    // because it is unselected, and Q has its delivery alone. Where nothing was typed, the entered
    // amount equals the amount taken over, as with the 10 for kind 8.
    const Erwartet erwartet[] = {{0, 2, 3, 3},  {0, 8, 10, 10}, {0, 7, 10, 10}, {1, 2, 1, 1},
                                 {1, 8, 1, 1},  {1, 7, 1, 1},   {3, 2, 5, 5}};
    const TVorgangskettenPositionen &k = u->pub_VorgangskettenPositionen;
    // Must be an ASSERT, since the loop below uses the same index for both lists and would run
    // past the expected array if the sizes differed.
    ASSERT_EQ(k.size(), int(std::size(erwartet)));
    for (int i = 0; i < k.size(); ++i) {
        SCOPED_TRACE(i);
        const Erwartet &e = erwartet[i];
        EXPECT_EQ(k[i].QuellPositionsID, p[e.zeile]);
        // The chain belongs to the source position, so the three targets of one row share the same
        // chain ID.
        EXPECT_EQ(k[i].VorgangskettenID, auftrag.ketten[e.zeile]);
        EXPECT_EQ(k[i].QuellVorgangsArt, 1);
        EXPECT_EQ(k[i].QuellVorgangsID, auftrag.id);
        EXPECT_EQ(k[i].QuellVorgangsNummer, auftrag.nummer);
        EXPECT_EQ(k[i].QuellVorgangsDatum.date(), QDate(2026, 3, 10));
        EXPECT_EQ(k[i].ZielVorgangsArt, e.ziel);
        EXPECT_DOUBLE_EQ(k[i].VerarbeiteteAnzahl, e.menge);
        EXPECT_DOUBLE_EQ(k[i].VerarbeiteteAnzahlEingegeben, e.eingabe);
        // The target documents do not exist yet at this stage, so their IDs are still 0.
        EXPECT_EQ(k[i].ZielVorgangsID, 0);
        EXPECT_EQ(k[i].ZielPositionsID, 0);
    }
}

TEST_F(Optionen, CollectiveSourcesByContactAndDate)
{
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (12, 1, 2, 'K2', 'Anders', -1)");
    // Another customer and an earlier date than the fixture's order, so that the contact and the
    // date range can each tell the two orders apart.
    const Beleg anderer = speichern(1, {{ptNormal, 2, P}}, {}, QStringLiteral("Anders"), 12, QDate(2026, 3, 3));
    const Beleg bestellung = speichern(7, {{ptNormal, 4, P}, {ptNormal, 1, P}}, {}, QStringLiteral("Lieferant"), S);

    // A sales target restricts the sales sources to the customer, never the purchase ones.
    auto r = modul(KeineVorgangsArt, 0, 3, {1, 7}, K);
    EXPECT_EQ(zeilen(*r), QList<int>(auftrag.pos) << bestellung.pos);
    auto b = modul(KeineVorgangsArt, 0, 7, {1, 7}, S);
    // The other customer's order is dated 3 March and still follows the one of 10 March, so the
    // rows are not sorted by date.
    EXPECT_EQ(zeilen(*b), QList<int>(auftrag.pos) << anderer.pos << bestellung.pos);
    b->pub_ListeDerAusgewaehltenQuellVorgangsartenLeeren();
    b->pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(1);
    // Changing the list does not alter the rows by itself. This read drops those of kind 7 and
    // leaves the order rows as they were.
    b->pub_QuellVorgangspositionenEinlesen(7);
    EXPECT_EQ(zeilen(*b), QList<int>(auftrag.pos) << anderer.pos) << "a type no longer offered loses its rows";

    // The range runs over the dates.
    r->pub_QuellKontaktID = 0;
    r->pub_QuellDatumVom = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    // The upper bound reaches to the last millisecond, so that documents of 5 March itself would
    // still fall inside.
    r->pub_QuellDatumBis = QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999));
    r->pub_QuellVorgangspositionenEinlesen(KeineVorgangsArt);
    EXPECT_EQ(zeilen(*r), anderer.pos);

    // The chosen documents, each once in row order.
    r->pub_QuellDatumVom = r->pub_QuellDatumBis = QDateTime();
    r->pub_QuellVorgangspositionenEinlesen(KeineVorgangsArt);
    // The rows are chosen out of order and two per document, to show that the result follows the
    // rows and not the clicks, and names each document once.
    tippen(*r, bestellung.pos[1], QStringLiteral("SELECTED"), true, 7);
    tippen(*r, auftrag.pos[3], QStringLiteral("SELECTED"), true);
    tippen(*r, auftrag.pos[0], QStringLiteral("SELECTED"), true);
    tippen(*r, bestellung.pos[0], QStringLiteral("SELECTED"), true, 7);
    TVorgangsEintraege quellen;
    r->AusgewaehlteQuellVorgaengeErmitteln(quellen);
    ASSERT_EQ(quellen.size(), 2);
    EXPECT_EQ(quellen[0].VorgangsID, auftrag.id);
    EXPECT_EQ(quellen[0].VorgangsArt, 1);
    EXPECT_EQ(quellen[0].VorgangsNummer, auftrag.nummer);
    EXPECT_FALSE(quellen[0].DatensatzGesperrt);
    EXPECT_EQ(quellen[1].VorgangsID, bestellung.id);
    EXPECT_TRUE(r->pub_ExistierenAusgewaehltePositionenZuVorgang(1, auftrag.id));
    EXPECT_FALSE(r->pub_ExistierenAusgewaehltePositionenZuVorgang(1, anderer.id));

    // Inverting works on every row: the two chosen order rows lose their mark, the others gain it,
    // and the other customer's order comes in.
    r->pub_PositionAuswahlAktualisieren(aatUmkehren);
    EXPECT_FALSE(zelle(*r, auftrag.pos[0], QStringLiteral("SELECTED")).toBool());
    EXPECT_TRUE(zelle(*r, auftrag.pos[1], QStringLiteral("SELECTED")).toBool());
    EXPECT_TRUE(r->pub_ExistierenAusgewaehltePositionenZuVorgang(1, anderer.id));
    r->pub_PositionAuswahlAktualisieren(aatAktivieren);
    r->AusgewaehlteQuellVorgaengeErmitteln(quellen);
    // The same list is passed again and holds 3 entries, not 2 + 3, so the call replaces its
    // contents. With nothing selected it ends up empty.
    EXPECT_EQ(quellen.size(), 3);
    r->pub_PositionAuswahlAktualisieren(aatDeaktivieren);
    r->AusgewaehlteQuellVorgaengeErmitteln(quellen);
    EXPECT_TRUE(quellen.isEmpty());
}

// Two orders delivered into their notes, a collective invoice over orders and notes: what a note
// took over is billed through the note, the orders offer only what no note holds, and "alle
// auswählen" bills each unit once.
TEST_F(Optionen, ACollectiveInvoiceBillsWhatANoteTookOverThroughTheNoteOnly)
{
    const Beleg zweiter = speichern(1, {{ptNormal, 2, P}});
    const Beleg ls1 = weitergeben(zweiter, 2, {2});
    const QString RE = QStringLiteral("TARGET_INVOICE_AMOUNT");

    auto r = modul(KeineVorgangsArt, 0, 3, {1, 2}, K);
    // The fully delivered order is not offered beside its note; the first offers what is left.
    EXPECT_EQ(zelle(*r, zweiter.pos[0], QStringLiteral("ENTRYID")), QVariant(QStringLiteral("keine Zeile")));
    // Nothing has been invoiced yet, so the order itself would still have 10 open. The 4 held by
    // the first delivery note are withheld here and offered in the note's own row.
    EXPECT_DOUBLE_EQ(zelle(*r, auftrag.pos[0], QStringLiteral("PROCESSABLE_AMOUNT_INVOICES")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(zelle(*r, ls1.pos[0], QStringLiteral("PROCESSABLE_AMOUNT_INVOICES"), 2).toDouble(), 2);

    // Collective rows start unselected and the fill passes over unselected rows, so this step must
    // come before it.
    r->pub_PositionAuswahlAktualisieren(aatAktivieren);
    r->pub_ZuErzeugendenVorgangAktivierenDeaktivieren(3, true);
    ASSERT_EQ(r->pub_ZuVerarbeitendeMengenAktualisieren(0, 3, true), 0);
    // Every unit of P once: 10 of the first order (6 from it, 4 through its note), 2 of the second, 3 of the alternative.
    memtable::MemQuery q(*r->Speicher);
    // Restricting the sum to P keeps the text and the 5 Q out of it.
    q.sql() << QStringLiteral("select sum(%1) from QuellVorgangspositionen where SOURCE_POS_PRODUCTID = :P").arg(RE);
    q.param(QStringLiteral("P")).setInteger(P);
    q.open();
    // If orders and notes were both offered whole, the sum would be 10 + 4 for the first order, 2
    // + 2 for the second and 3 for the alternative, 21 instead of 15.
    EXPECT_DOUBLE_EQ(q.fieldByIndex(0).asDouble(), 10 + 2 + 3);

    // An order with nothing delivered is offered whole.
    const Beleg dritter = speichern(1, {{ptNormal, 5, P}});
    // A new module is needed because the first one read its rows before this order was saved.
    auto d = modul(KeineVorgangsArt, 0, 3, {1, 2}, K);
    EXPECT_DOUBLE_EQ(zelle(*d, dritter.pos[0], QStringLiteral("PROCESSABLE_AMOUNT_INVOICES")).toDouble(), 5);
    // A collective delivery note from orders holds nothing back: no kind lies between.
    auto l = modul(KeineVorgangsArt, 0, 2, {1}, K);
    EXPECT_DOUBLE_EQ(zelle(*l, auftrag.pos[0], QStringLiteral("PROCESSABLE_AMOUNT_DELIVERIES")).toDouble(), 6);
}
