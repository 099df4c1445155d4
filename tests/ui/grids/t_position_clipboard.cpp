/*
 * Runs copy, cut, paste, reordering and drag and drop of document positions against a company
 * database. The fixture logs in, prepares the VAT lookup and starts one transaction; tests insert
 * rows through it, show a document in a PositionsGrid and check the outcome by querying the tables
 * in that same transaction. Uncommitted rows are therefore visible to grid, clipboard and checks
 * alike. Result codes recur: 0 for a successful store, 255 for a paste, move or drop that ran
 * through, 254 for a refused call, 253 for a failed save. A drag between grids runs beginDrag on
 * the source, drop on the target, then endDrag on the source.
 */
#include "CompanyInstallation.h"
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/GridExportLookups.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/PositionClipboard.h"
#include "ui/grids/PositionDragDrop.h"

#include <QApplication>
#include <QDate>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

namespace {

using ferolt::ui::ButtonNo;
using ferolt::ui::ButtonOk;
using ferolt::ui::ButtonYes;

// The order here fixes the column indexes: PositionsGrid adds its view columns in this sequence,
// and Spalte names the first five. The last three have no index name because the tests read them
// from the database.
const QStringList kSpalten = {QStringLiteral("ID"), QStringLiteral("POSID"), QStringLiteral("POSNO"),
                              QStringLiteral("PRODUCTNO"), QStringLiteral("PRODUCT_DESCRIPTION_L01"),
                              QStringLiteral("POSTYPE"), QStringLiteral("PRODUCTID"), QStringLiteral("INSTANCECHAIN_ID")};
// Indexes into kSpalten, so cPOSID is 1 and cBESCHREIBUNG is 4. A column inserted among the first
// five must be added here at the same place, as these numbers are also passed to the clipboard and
// the drag host.
enum Spalte { cID, cPOSID, cPOSNO, cPRODUCTNO, cBESCHREIBUNG };

// Gives the generator that is linked to the ID of a document kind's position rows. Kinds other
// than 1, 3 and 4 get the purchase order generator, so a test for a further sales kind needs its
// own case.
QString generator(TVorgangsArt art)
{
    switch (art) {
    case 1: return QStringLiteral("MOV_ORDERS_POS_PRIMARYKEY");
    case 3: return QStringLiteral("MOV_INVOICES_POS_PRIMARYKEY");
    case 4: return QStringLiteral("MOV_CREDITS_POS_PRIMARYKEY");
    default: return QStringLiteral("MOV_PURCH_ORD_POS_PRIMARYKEY");
    }
}

// One editor's position grid: the live positions query of one document, shown through the
// grid's DatasetModel, with its clipboard and its drag and drop.
struct PositionsGrid
{
    // The SQL and generator link are set before the query opens, and the clipboard takes its
    // structure from the opened query. The same document may be opened in two grids at once,
    // provided instanz differs, because the clipboard's table name contains it.
    PositionsGrid(db::FbTransaction *t, TVorgangsArt art, int vorgang, int instanz)
        : art(art), vorgang(vorgang), query(companycontext::require(nullptr).connection, t), ablage(t, &grid, art, instanz)
    {
        query.setLive(true);
        query.setGeneratorLinks({QStringLiteral("ID=") + generator(art)});
        // For art 3 and vorgang 10 this selects from MOV_INVOICES_POSITIONS where INVOICEID = 10.
        // Sorting by POSID makes the row order in the grid the order of the positions.
        query.sql() << QStringLiteral("select * from ") + VorgangsPositionsTabellen[art]
                    << QStringLiteral("where %1 = %2 order by POSID").arg(VorgangsIDFelder[art]).arg(vorgang);
        view = grid.addView(grid::ViewKind::DBTable, QStringLiteral("tvPositionen"));
        for (const QString &s : kSpalten)
            view->addColumn(QStringLiteral("col") + s, s);
        model.setDataSet(&query);
        view->setDataModel(&model);
        query.open();
        // Hands over the field layout without creating a table yet; the first store into the
        // clipboard does that.
        ablage.TabellenStrukturUebernehmen(&query);
        PositionDragHost host;
        // The explicit this-> picks the member. The plain name would mean the constructor
        // parameter, which the lambda does not capture. As the callbacks hold this, the struct has
        // to stay at its address.
        host.documentId = [this] { return this->vorgang; };
        // Yields for example AF-50 for order 50; a drop writes this text into the number field of
        // the rows it adds.
        host.documentNumber = [this] { return QStringLiteral("%1-%2").arg(VorgangsArtKuerzel[this->art]).arg(this->vorgang); };
        host.idColumn = cID;
        host.posIdColumn = cPOSID;
        // Product number and description are the check columns. Rows created with leer have both
        // null, and they are the ones a paste fills or a move swaps with.
        host.checkColumn1 = cPRODUCTNO;
        host.checkColumn2 = cBESCHREIBUNG;
        // Keeps the corrections of the latest drop, replacing earlier ones. It stays empty when a
        // drop fails, which the test with the held row relies on.
        host.afterDrop = [this](const TPositionsKorrekturListe &k) { korrekturen = k; };
        drag = std::make_unique<PositionDragDrop>(ablage, host);
        grid.resize(900, 400);
    }
    // Two kinds of index meet here: locate finds the record in the dataset, and recordRowIndex
    // turns that into the row of the view.
    int row(qint32 id) { return view->recordRowIndex(model.locate(QStringLiteral("ID"), id)); }
    // Replaces the selection and adds the rows in the order given. The moving test passes its rows
    // in that order.
    void select(const QList<qint32> &ids)
    {
        view->clearSelection();
        for (qint32 id : ids)
            view->selectRow(row(id), true);
    }
    void focus(qint32 id) { view->setFocusedRowIndex(row(id)); }
    QList<qint32> ids() const
    {
        QList<qint32> r;
        for (int i = 0; i < view->rowCount(); ++i)
            r << view->value(i, view->column(cID)).toInt();
        return r;
    }

    // The order of these members matters, since C++ constructs them in sequence and destroys them
    // in reverse. ablage receives a pointer to grid and so must follow it; drag is built on ablage
    // and has to be gone before it.
    TVorgangsArt art;
    int vorgang;
    db::FbQuery query;
    grid::DatasetModel model;
    grid::GridControl grid;
    grid::GridView *view = nullptr;
    TDBZwischenAblage ablage;
    std::unique_ptr<PositionDragDrop> drag;
    TPositionsKorrekturListe korrekturen;
};

// Each test gets its own company installation, dialog responder, lookup lists and transaction.
// What a test inserts stays uncommitted and is rolled back, except in the last test, which commits
// so that a second connection can see its rows.
class PositionClipboard : public ::testing::Test
{
protected:
    // One company with number 0; the login, the owner's SQL and the database path all refer to it
    // by that number.
    PositionClipboard() : inst({{0, QStringLiteral("Demodaten")}}) {}

    void SetUp() override
    {
        // Takes the user's place at message boxes: it records the requests, and a test can queue
        // the button to press.
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ButtonOk);
        ferolt::configuration::installConfiguration(inst.global());
        // The login has to come before the transaction below and the queries of the tests, which
        // all take the company's connection from companycontext.
        ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
        lists = std::make_unique<ferolt::lookups::LookupLists>(*inst.global().glKleinstammdaten);
        // The country list must be loaded before the ID for DE can be looked up; that ID then
        // links the VAT row to the country.
        ASSERT_EQ(lists->ksdLaender.LaenderlisteAktualisieren(nullptr), 0);
        const int de = lists->ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
        // One VAT row valid from 2000 to 2100, so it covers the current year. Its standard code is
        // 2, the 19 percent rate, while position() stores code 1. A position that changes from 1
        // to 2 has thus really been given the standard code.
        inst.ownerExecute(0, QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, "
                                            "VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE) values "
                                            "(1, %1, 2000, 2100, 7, 19, 0, 0, 2)")
                                 .arg(de));
        // The standard code is looked up through the company's own country, so this must be the
        // country of the VAT row above.
        inst.global().glKonfiguration->FirmenAngaben()->faLand = QStringLiteral("DE");
        ferolt::lookups::installPositionClipboardVatCode();
        trans = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection, noWait());
        trans->start();
    }
    void TearDown() override
    {
        // The hook is set through a free function and would outlast the fixture, so it is cleared
        // before the lists and the installation go away.
        setPositionClipboardVatCode({});
        // GoogleTest runs TearDown even after a failed assertion in SetUp, when trans may not
        // exist yet.
        if (trans && trans->isActive())
            trans->rollback();
    }
    // Without waiting, a conflict with a row locked by another transaction fails at once. The last
    // test depends on it: the other transaction is rolled back after the drop has returned, so a
    // waiting drop would block the test for good.
    static db::TransactionOptions noWait()
    {
        db::TransactionOptions o;
        o.wait = false;
        return o;
    }

    // A position of document `vorgang`: with a product (and its number and description)
    // unless leer.
    void position(TVorgangsArt art, int vorgang, qint32 id, int posid, bool leer = false, int kette = 0,
                  const QString &extra = {}, const QString &extraWerte = {})
    {
        // Sales (quote to credit note) and purchase positions need their head row, and any position may be dropped into one,
        // so its product row must exist.
        if ((art >= 0 && art <= 4) || art == 7 || art == 8) {
            db::FbQuery kopf(companycontext::require(nullptr).connection, trans.get());
            // Matching on ID lets this run again for each further position of the same document
            // and still leaves one head row.
            kopf.sql() << QStringLiteral("update or insert into %1 (ID) values (%2) matching (ID)").arg(VorgangsTabellen[art]).arg(vorgang);
            kopf.execute();
        }
        if (!leer) {
            db::FbQuery produkt(companycontext::require(nullptr).connection, trans.get());
            // The product takes the position's ID, and its number is derived from it: position 102
            // gets P-102. That number travels with a copied row and tells the tests where it came
            // from.
            produkt.sql() << QStringLiteral("update or insert into BAS_PRODUCTS (ID, PRODUCTNO) values (%1, 'P-%1') matching (ID)").arg(id);
            produkt.execute();
        }
        db::FbQuery q(companycontext::require(nullptr).connection, trans.get());
        // The first arg call fills %1 to %4 together, the later ones the lowest number left, so %5
        // is the ID and %7 serves both POSID and POSNO. Position 101 of document 10 at place 1
        // becomes (101, 10, 'alt', 1, '1', 0, 0, ...). Later checks compare with the fixed start
        // values: amount 3, unit 4, VAT code 1. The extra names and values must begin with a
        // comma.
        q.sql() << QStringLiteral("insert into %1 (ID, %2, %3, POSID, POSNO, POSNO_USER_EDITED, POSTYPE, PRODUCTID, PRODUCTNO, "
                                  "PRODUCT_DESCRIPTION_L01, INSTANCECHAIN_ID, AMOUNT, ENTITYCODE, VATCODE%4) values "
                                  "(%5, %6, 'alt', %7, '%7', 0, 0, :PRODUCTID, :PRODUCTNO, :TEXT, :KETTE, 3, 4, 1%8)")
                       .arg(VorgangsPositionsTabellen[art], VorgangsIDFelder[art], VorgangsNummernFelder[art], extra)
                       .arg(id)
                       .arg(vorgang)
                       .arg(posid)
                       .arg(extraWerte);
        // An invalid QVariant is stored as null, which is what makes a row count as empty. A kette
        // of 0 is likewise stored as null, meaning no chain.
        q.param(QStringLiteral("PRODUCTID")).setValue(leer ? QVariant() : QVariant(id));
        q.param(QStringLiteral("PRODUCTNO")).setValue(leer ? QVariant() : QVariant(QStringLiteral("P-%1").arg(id)));
        q.param(QStringLiteral("TEXT")).setValue(leer ? QVariant() : QVariant(QStringLiteral("Text %1").arg(id).toUtf8()));
        q.param(QStringLiteral("KETTE")).setValue(kette ? QVariant(kette) : QVariant());
        q.execute();
    }
    // Returns the first value of the first row. If there is no row it returns a text instead of a
    // null, so an isNull check cannot pass just because the row is missing.
    QVariant wert(const QString &select)
    {
        const auto v = firstRowValue(companycontext::require(nullptr).connection, trans.get(), select);
        return v ? *v : QVariant(QStringLiteral("<keine Zeile>"));
    }
    // Reads the order from the table, not from the grid, so it shows what a move has actually
    // written.
    QList<qint32> idsNachPosid(TVorgangsArt art, int vorgang)
    {
        db::FbQuery q(companycontext::require(nullptr).connection, trans.get());
        q.sql() << QStringLiteral("select ID from %1 where %2 = %3 order by POSID").arg(VorgangsPositionsTabellen[art], VorgangsIDFelder[art]).arg(vorgang);
        q.open();
        QList<qint32> r;
        for (; !q.eof(); q.next())
            r << q.fieldByIndex(0).asInteger();
        return r;
    }
    int anzahl(TVorgangsArt art, int vorgang)
    {
        return wert(QStringLiteral("select count(*) from %1 where %2 = %3").arg(VorgangsPositionsTabellen[art], VorgangsIDFelder[art]).arg(vorgang)).toInt();
    }

    // Declared first and therefore destroyed last, since the lists and the transaction work on
    // this installation's data.
    testsupport::CompanyInstallation inst;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<ferolt::lookups::LookupLists> lists;
    std::unique_ptr<db::FbTransaction> trans;
};

} // namespace

// The row count of invoice 10 tells the story: 4 at the start, 10 after two pastes of three rows,
// 8 after cutting two, 10 after pasting them back, and still 10 after one more paste.
TEST_F(PositionClipboard, CopiesPasteAnyNumberOfTimesCutPositionsComeBackOnce)
{
    for (int i = 1; i <= 4; ++i)
        position(3, 10, 100 + i, i, false, 500 + i);
    PositionsGrid r(trans.get(), 3, 10, 1);
    // The table name ends in the short code of the document kind and the instance number, which
    // keeps two editors of the same kind apart.
    EXPECT_EQ(r.ablage.Tabelle()->tableName(), QStringLiteral("DBZwischenAblageRE1"));
    PositionsGrid zweites(trans.get(), 3, 10, 2);
    EXPECT_EQ(zweites.ablage.Tabelle()->tableName(), QStringLiteral("DBZwischenAblageRE2"));

    // Row 104 has a product, so the paste adds new rows instead of filling the focused one.
    r.focus(104);
    r.select({101, 102, 103});
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoKopieren), 0);
    EXPECT_EQ(r.ablage.Tabelle()->recordCount(), 3);
    for (int mal = 1; mal <= 2; ++mal) {
        ASSERT_EQ(r.ablage.DatensaetzeEinfuegen(r.view, cPRODUCTNO, cBESCHREIBUNG), 255);
        EXPECT_EQ(anzahl(3, 10), 4 + 3 * mal);
    }
    EXPECT_TRUE(r.ablage.IstDBZwischenablageGefuellt());
    EXPECT_EQ(r.view->rowCount(), 10); // the grid shows what was written
    // Two pastes of three rows make six rows with IDs of their own. They carry no chain, although
    // the originals have 501 to 503, because a copy is a new item.
    EXPECT_EQ(wert("select count(distinct ID) from MOV_INVOICES_POSITIONS where INVOICEID = 10 and ID not between 101 and 104").toInt(), 6);
    EXPECT_EQ(wert("select count(*) from MOV_INVOICES_POSITIONS where ID not between 101 and 104 and INSTANCECHAIN_ID is null").toInt(), 6);
    EXPECT_EQ(wert("select count(*) from MOV_INVOICES_POSITIONS where ID not between 101 and 104 and PRODUCTNO = 'P-102'").toInt(), 2);

    // Cut: the caller takes the rows away; the paste brings them back with ID and chain, once.
    r.select({102, 103});
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoAusschneiden), 0);
    for (qint32 id : {102, 103}) {
        ASSERT_TRUE(r.query.locate(QStringLiteral("ID"), id));
        r.query.remove();
    }
    // The rows were removed through the query, past the model, so the model must read again before
    // the view is used for the paste.
    r.model.reread();
    EXPECT_EQ(anzahl(3, 10), 8);
    ASSERT_EQ(r.ablage.DatensaetzeEinfuegen(r.view, cPRODUCTNO, cBESCHREIBUNG), 255);
    EXPECT_EQ(wert("select INSTANCECHAIN_ID from MOV_INVOICES_POSITIONS where ID = 102").toInt(), 502);
    EXPECT_EQ(wert("select INSTANCECHAIN_ID from MOV_INVOICES_POSITIONS where ID = 103").toInt(), 503);
    // Pasting cut rows empties the clipboard and resets the operation; a second insert would
    // otherwise bring IDs 102 and 103 in twice. The next paste finds nothing and still returns
    // 255.
    EXPECT_FALSE(r.ablage.IstDBZwischenablageGefuellt());
    EXPECT_EQ(r.ablage.Operation(), dbzaoKeineAngabe);
    ASSERT_EQ(r.ablage.DatensaetzeEinfuegen(r.view, cPRODUCTNO, cBESCHREIBUNG), 255);
    EXPECT_EQ(anzahl(3, 10), 10);
}

TEST_F(PositionClipboard, AnUnusedClipboardMakesItsTablesOnlyWhenAnOperationNeedsThem)
{
    position(3, 11, 111, 1);
    position(3, 11, 112, 2);
    PositionsGrid r(trans.get(), 3, 11, 1), ziel(trans.get(), 3, 11, 2);
    // Unused, it holds nothing: no paste, no drop from it, emptying it changes nothing.
    EXPECT_FALSE(r.ablage.Tabelle()->isOpen());
    EXPECT_FALSE(r.ablage.IstDBZwischenablageGefuellt());
    EXPECT_EQ(r.ablage.DBZwischenablageAufAusgeschnittenePositionenPruefen(), 0);
    r.ablage.Loeschen();
    EXPECT_FALSE(r.ablage.Tabelle()->isOpen());
    TPositionsKorrekturListe k;
    // This overload reads from another clipboard, here the untouched one of r. Having nothing to
    // insert counts as done: the result is 255 and the list of corrections stays empty.
    EXPECT_EQ(ziel.ablage.DatensaetzeEinfuegen(11, QStringLiteral("RE-11"), true, k, -1, cPRODUCTNO, cBESCHREIBUNG, ziel.view,
                                               &r.ablage, 3),
              255);
    EXPECT_TRUE(k.isEmpty());
    r.focus(112);
    EXPECT_EQ(r.ablage.DatensaetzeEinfuegen(r.view, cPRODUCTNO, cBESCHREIBUNG), 255);
    EXPECT_EQ(anzahl(3, 11), 2);

    // The first copy makes them with every column of the positions.
    r.select({111});
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoKopieren), 0);
    ASSERT_TRUE(r.ablage.Tabelle()->isOpen());
    EXPECT_EQ(r.ablage.Tabelle()->fieldCount(), r.query.fieldCount());
    EXPECT_EQ(r.ablage.Tabelle()->recordCount(), 1);
    ASSERT_EQ(r.ablage.DatensaetzeEinfuegen(r.view, cPRODUCTNO, cBESCHREIBUNG), 255);
    EXPECT_EQ(anzahl(3, 11), 3);
    r.ablage.Loeschen();
    EXPECT_FALSE(r.ablage.IstDBZwischenablageGefuellt());

    // Tables made are dropped with their clipboard; an unused one leaves none behind.
    auto vorhanden = [](const char *name) { return memtable::MemTable(QLatin1String(name)).exists(); };
    {
        // The block ends the life of both grids, so the loop after it sees what their destruction
        // leaves behind. Instances 3 and 4 avoid the names used by r and ziel, which are still
        // alive.
        PositionsGrid benutzt(trans.get(), 3, 11, 3), unbenutzt(trans.get(), 3, 11, 4);
        benutzt.select({112});
        ASSERT_EQ(benutzt.ablage.DatenSaetzeSpeichern(benutzt.view, cID, dbzaoKopieren), 0);
        EXPECT_TRUE(vorhanden("DBZwischenAblageRE3"));
        EXPECT_TRUE(vorhanden("DBZwischenAblageTauschenRE3"));
        EXPECT_FALSE(vorhanden("DBZwischenAblageRE4"));
    }
    for (const char *name : {"DBZwischenAblageRE3", "DBZwischenAblageTauschenRE3", "DBZwischenAblageRE4"})
        EXPECT_FALSE(vorhanden(name)) << name;
}

TEST_F(PositionClipboard, PastingOverwritesAnEmptyFocusedRowAndCutContentIsNotDroppedWithoutAsking)
{
    position(3, 10, 101, 1);
    position(3, 10, 102, 2, true); // no product number
    position(3, 10, 103, 3);
    PositionsGrid r(trans.get(), 3, 10, 1);
    r.select({101, 103});
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoKopieren), 0);
    r.focus(102);
    // The first copied row fills the empty row 102, which keeps its ID, and the second is
    // inserted. Three rows therefore become four, not five.
    ASSERT_EQ(r.ablage.DatensaetzeEinfuegen(r.view, cPRODUCTNO, cBESCHREIBUNG), 255);
    EXPECT_EQ(anzahl(3, 10), 4);
    EXPECT_EQ(wert("select PRODUCTNO from MOV_INVOICES_POSITIONS where ID = 102").toString(), QStringLiteral("P-101"));
    EXPECT_EQ(wert("select count(*) from MOV_INVOICES_POSITIONS where ID not between 101 and 103 and PRODUCTNO = 'P-103'").toInt(), 1);

    // Cut content waiting: a new copy asks first; No keeps clipboard and grid.
    r.select({101});
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoAusschneiden), 0);
    // Dropping the recorded requests first lets the count below cover this one question.
    dialoge->clear();
    dialoge->queue(ButtonNo);
    // 254 tells the caller to stop; the cut row and the pending operation are left as they were.
    EXPECT_EQ(r.ablage.DBZwischenablageAufAusgeschnittenePositionenPruefen(), 254);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Die Zwischenablage enthält ausgeschnittene, aber nicht wieder eingefügte "
                                                   "Positionen. Durch diese Aktion gehen diese Positionen verloren.\r\n\r\n"
                                                   "Möchten Sie fortfahren?"));
    EXPECT_EQ(r.ablage.Operation(), dbzaoAusschneiden);
    EXPECT_EQ(r.ablage.Tabelle()->recordCount(), 1);
    EXPECT_EQ(anzahl(3, 10), 4);
    dialoge->queue(ButtonYes);
    // 1 means the user agreed to lose the cut rows, whereas 0, further down, means there was
    // nothing to ask about.
    EXPECT_EQ(r.ablage.DBZwischenablageAufAusgeschnittenePositionenPruefen(), 1);
    // Copied content is dropped without a question.
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoKopieren), 0);
    dialoge->clear();
    EXPECT_EQ(r.ablage.DBZwischenablageAufAusgeschnittenePositionenPruefen(), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

TEST_F(PositionClipboard, ASelectedRowWithoutIdIsNotCopied)
{
    position(3, 10, 101, 1);
    PositionsGrid r(trans.get(), 3, 10, 1);
    // The editor's trailing input row has no ID yet: a table of the positions' structure.
    memtable::MemTable zeilen(QStringLiteral("POSITIONEN_OHNE_ID"));
    // Taking the fields from the positions query gives this table the same layout, so the
    // clipboard can treat its rows like positions.
    FeldDefinitionenAusDatasetUebernehmen(&zeilen, QString(), &r.query);
    zeilen.createTable();
    zeilen.open();
    // The first row has ID 101 and POSID 1, the second no ID and POSID 2.
    for (const QVariant &id : {QVariant(101), QVariant()}) {
        zeilen.append();
        zeilen.field(QStringLiteral("ID")).setValue(id);
        zeilen.field(QStringLiteral("POSID")).setInteger(id.isNull() ? 2 : 1);
        zeilen.post();
    }
    zeilen.first();
    grid::DatasetModel model;
    model.setDataSet(&zeilen);
    // The view now shows the table instead of the query, so the clipboard gets its structure from
    // the table as well.
    r.view->setDataModel(&model);
    r.ablage.TabellenStrukturUebernehmen(&zeilen);
    ASSERT_EQ(r.view->rowCount(), 2);
    r.view->selectRow(0, true);
    r.view->selectRow(1, true);
    ASSERT_EQ(r.view->selectedRecordCount(), 2);
    // The row without an ID is skipped silently: the call still returns 0, with two rows selected
    // and one stored.
    ASSERT_EQ(r.ablage.DatenSaetzeSpeichern(r.view, cID, dbzaoKopieren), 0);
    EXPECT_EQ(r.ablage.Tabelle()->recordCount(), 1);
    EXPECT_EQ(r.ablage.DatenSaetzeSpeichern(nullptr, cID, dbzaoKopieren), 254);
    // The local model and table are destroyed before r, so the view must get its own model back
    // while they still exist.
    r.view->setDataModel(&r.model);
    SpeicherTabelleZuruecksetzen(&zeilen);
}

TEST_F(PositionClipboard, EmptiedPositionsLoseTheirProductAndKeepTheGrossProfitOnCreditNotes)
{
    struct Fall { TVorgangsArt art; bool gewinnBleibt; };
    // Kind 4 is the credit note and kind 3 the invoice. Both rounds can use document 20 and IDs
    // 301 and 302 because the rows go into different tables and the product statement accepts a
    // repeat.
    for (const Fall &f : {Fall{4, true}, Fall{3, false}}) {
        SCOPED_TRACE(int(f.art));
        position(f.art, 20, 301, 1, false, 0, QStringLiteral(", TOTALGROSS_PROFIT_LC, PRICENET_LC, INPUTAMOUNT"),
                 QStringLiteral(", 7.5, 12, 3"));
        position(f.art, 20, 302, 2);
        PositionsGrid g(trans.get(), f.art, 20, 1);
        g.select({301});
        ASSERT_EQ(g.ablage.DatenSaetzeSpeichern(g.view, cID, dbzaoAusschneiden), 0);
        // Emptying clears the contents but keeps the row with its ID and POSID. The amounts go
        // from 3 to 1, the unit from 4 to 0, the VAT code from 1 to the standard 2, and the
        // product fields and price become null.
        ASSERT_EQ(g.ablage.AuswahlLoeschen(true), 0);
        const QString tabelle = VorgangsPositionsTabellen[f.art];
        const auto spalte = [&](const char *name) { return wert(QStringLiteral("select %1 from %2 where ID = 301").arg(QLatin1String(name), tabelle)); };
        EXPECT_EQ(spalte("POSTYPE").toInt(), 0);
        EXPECT_EQ(spalte("AMOUNT").toDouble(), 1);
        EXPECT_EQ(spalte("INPUTAMOUNT").toDouble(), 1);
        EXPECT_EQ(spalte("ENTITYCODE").toInt(), 0);
        EXPECT_EQ(spalte("VATCODE").toInt(), 2); // the standard code of this year in the company's country
        EXPECT_TRUE(spalte("PRODUCTID").isNull());
        EXPECT_TRUE(spalte("PRODUCTNO").isNull());
        EXPECT_TRUE(spalte("PRODUCT_DESCRIPTION_L01").isNull());
        EXPECT_TRUE(spalte("PRICENET_LC").isNull());
        EXPECT_EQ(spalte("POSID").toInt(), 1);
        if (f.gewinnBleibt)
            EXPECT_EQ(spalte("TOTALGROSS_PROFIT_LC").toDouble(), 7.5);
        else
            EXPECT_TRUE(spalte("TOTALGROSS_PROFIT_LC").isNull());
        EXPECT_EQ(wert(QStringLiteral("select PRODUCTNO from %1 where ID = 302").arg(tabelle)).toString(), QStringLiteral("P-302"));
        // The rows stay in the clipboard; the operation is over.
        EXPECT_EQ(g.ablage.Tabelle()->recordCount(), 1);
        EXPECT_EQ(g.ablage.Operation(), dbzaoKeineAngabe);
        // The view shows the null too, so the change has reached the grid as well as the table.
        EXPECT_TRUE(g.view->value(g.row(301), g.view->column(cPRODUCTNO)).isNull());
    }
}

TEST_F(PositionClipboard, MovingRenumbersEveryPosition)
{
    // Rows 1 to 5; the selected rows in selection order, the target row, the empty rows ->
    // the rows in their new order.
    struct Fall { QList<int> auswahl; int ziel; QList<int> leer; QList<int> ordnung; };
    // On a target with a product, the first row of an unbroken block takes the target's place and
    // the rest follow, as far as there is room: 2 and 3 onto 4 give 1 4 5 2 3. A single row
    // dropped on an empty one trades places with it: 4 onto the empty 2 gives 1 4 3 2 5.
    const Fall faelle[] = {
        {{3}, 2, {}, {1, 3, 2, 4, 5}},
        {{2}, 3, {}, {1, 3, 2, 4, 5}},         // one row down
        {{2, 3}, 4, {}, {1, 4, 5, 2, 3}},
        {{2, 3, 4}, 3, {}, {1, 5, 2, 3, 4}},
        {{4}, 2, {2}, {1, 4, 3, 2, 5}},
        {{2}, 4, {4}, {1, 4, 3, 2, 5}},
        {{4, 5}, 2, {2}, {1, 4, 5, 2, 3}},
        {{2, 3}, 1, {1}, {2, 1, 3, 4, 5}},
        {{2, 3}, 2, {}, {1, 2, 3, 4, 5}},      // onto its own first row: nothing changes
        {{2, 3}, 5, {}, {1, 4, 5, 2, 3}},      // past the end: the block stays together at the end
        {{2, 4}, 1, {2}, {2, 1, 4, 3, 5}},     // a selected empty row is moved, not swapped
    };
    // Raised before each case, so the cases use documents 31 to 41 and do not mix within the
    // shared transaction. Document 31 has the IDs 311 to 315.
    int vorgang = 30;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("Auswahl %1 auf %2").arg(QString::number(f.auswahl.first())).arg(f.ziel).toStdString());
        ++vorgang;
        for (int i = 1; i <= 5; ++i)
            position(3, vorgang, vorgang * 10 + i, i, f.leer.contains(i));
        // Row 5's number was typed by the user.
        db::FbQuery edited(companycontext::require(nullptr).connection, trans.get());
        // With the flag set, the typed number x has to survive the renumbering, while POSID still
        // follows the new order.
        edited.sql() << QStringLiteral("update MOV_INVOICES_POSITIONS set POSNO = 'x', POSNO_USER_EDITED = -1 where ID = %1").arg(vorgang * 10 + 5);
        edited.execute();
        PositionsGrid g(trans.get(), 3, vorgang, 1);
        QList<qint32> auswahl;
        for (int a : f.auswahl)
            auswahl << vorgang * 10 + a;
        g.select(auswahl);
        // ZeilenTauschen is given the record index of the target, unlike drop, which is given the
        // row of the view.
        const int zielRecord = g.model.locate(QStringLiteral("ID"), vorgang * 10 + f.ziel);
        ASSERT_EQ(g.ablage.ZeilenTauschen(&g.grid, g.view, cID, cPOSID, zielRecord, cPRODUCTNO, cBESCHREIBUNG), 255);
        QList<qint32> erwartet;
        for (int o : f.ordnung)
            erwartet << vorgang * 10 + o;
        EXPECT_EQ(idsNachPosid(3, vorgang), erwartet);
        // Five different values between 1 and 5 mean that the numbering has neither gaps nor
        // duplicates.
        EXPECT_EQ(wert(QStringLiteral("select count(distinct POSID) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and POSID between 1 and 5").arg(vorgang)).toInt(), 5);
        // Row 5 is left out because its number was typed; for the others POSNO must equal the new
        // POSID.
        for (int i = 1; i <= 4; ++i) {
            const QVariant posid = wert(QStringLiteral("select POSID from MOV_INVOICES_POSITIONS where ID = %1").arg(vorgang * 10 + i));
            EXPECT_EQ(wert(QStringLiteral("select POSNO from MOV_INVOICES_POSITIONS where ID = %1").arg(vorgang * 10 + i)).toString(),
                      posid.toString());
        }
        EXPECT_EQ(wert(QStringLiteral("select POSNO from MOV_INVOICES_POSITIONS where ID = %1").arg(vorgang * 10 + 5)).toString(), QStringLiteral("x"));
        // The grid shows the new numbers, and the moved positions stay selected.
        EXPECT_EQ(g.view->value(g.row(vorgang * 10 + f.ordnung[0]), g.view->column(cPOSID)).toInt(), 1);
        EXPECT_EQ(g.view->selectedRecordCount(), int(f.auswahl.size()));
    }
    // Reuses the document of the first case; a call without a view is refused with 254.
    PositionsGrid ohne(trans.get(), 3, 31, 1);
    EXPECT_EQ(ohne.ablage.ZeilenTauschen(&ohne.grid, nullptr, cID, cPOSID, 0, -1, -1), 254);
}

TEST_F(PositionClipboard, ADropOnItsOwnGridMovesThePositionsThere)
{
    for (int i = 1; i <= 4; ++i)
        position(3, 60, 600 + i, i);
    PositionsGrid r(trans.get(), 3, 60, 1);
    int verschoben = 0;
    PositionDragHost host;
    host.idColumn = cID;
    host.posIdColumn = cPOSID;
    host.checkColumn1 = cPRODUCTNO;
    host.checkColumn2 = cBESCHREIBUNG;
    host.afterMove = [&] { ++verschoben; };
    // Replaces the drag object made by the constructor, so that this host with its afterMove
    // callback is the one in use.
    r.drag = std::make_unique<PositionDragDrop>(r.ablage, host);
    // Without a preceding beginDrag the drop does nothing and returns 0.
    EXPECT_EQ(r.drag->drop(r.row(601), Qt::NoModifier), 0); // no drag running
    r.select({603, 604});
    ASSERT_TRUE(r.drag->beginDrag());
    // Ctrl makes a copy in another editor, but on its own grid the drop still moves: the count
    // stays at 4 and the order becomes 603, 604, 601, 602.
    EXPECT_EQ(r.drag->drop(r.row(601), Qt::ControlModifier), 255);
    r.drag->endDrag();
    EXPECT_EQ(verschoben, 1);
    EXPECT_EQ(idsNachPosid(3, 60), (QList<qint32>{603, 604, 601, 602}));
    EXPECT_EQ(anzahl(3, 60), 4);
    EXPECT_FALSE(r.ablage.IstDBZwischenablageGefuellt());
}

TEST_F(PositionClipboard, DraggingPositionsIntoAnotherEditorCopiesWithCtrlAndMovesWithout)
{
    // Two seconds of slack, so that small differences in clock or precision do not make a fresh
    // timestamp look older than the test.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-2);
    for (bool kopieren : {true, false}) {
        SCOPED_TRACE(kopieren);
        // Both rounds run in one transaction, so each has its own invoice and order: 40 and 50 for
        // the copy, 41 and 51 for the move.
        const int rechnungID = kopieren ? 40 : 41, auftragID = kopieren ? 50 : 51;
        const qint32 a = rechnungID * 10 + 1, b = rechnungID * 10 + 2;
        position(3, rechnungID, a, 1, false, 601);
        position(3, rechnungID, b, 2, false, 602);
        db::FbQuery codes(companycontext::require(nullptr).connection, trans.get());
        // Gives the second row its own unit and VAT code, so that the two corrections can be told
        // apart, and sets the flag that must be 0 again in the order.
        codes.sql() << QStringLiteral("update MOV_INVOICES_POSITIONS set VATCODE = 3, ENTITYCODE = 8, POSNO_USER_EDITED = -1 where ID = %1").arg(b);
        codes.execute();
        position(1, auftragID, auftragID * 10 + 1, 1);
        PositionsGrid rechnung(trans.get(), 3, rechnungID, 1);
        PositionsGrid auftrag(trans.get(), 1, auftragID, 1);
        // The grids are shown and pending events processed so that the rows have a position on
        // screen; the drop point is computed from it.
        rechnung.grid.show();
        auftrag.grid.show();
        QApplication::processEvents();
        rechnung.select({a, b});
        ASSERT_TRUE(rechnung.drag->beginDrag());
        // The target learns of the running drag through this shared pointer. The mime data holds
        // no more than a marker, so the rows come from the source's clipboard.
        EXPECT_EQ(PositionDragDrop::dragSource(), rechnung.drag.get());

        // The drop as the grid gets it: over the order's first row, Ctrl held or not.
        QWidget *viewport = auftrag.grid.body()->viewport();
        const QPoint punkt = auftrag.grid.body()->visualRect(auftrag.grid.body()->model()->index(0, 0)).center();
        QMimeData mime;
        mime.setData(PositionDragDrop::mimeType, QByteArray("1"));
        const Qt::KeyboardModifiers tasten = kopieren ? Qt::ControlModifier : Qt::NoModifier;
        // Both actions are offered, and the target decides by the Ctrl key: copy when it is held,
        // move otherwise.
        QDragEnterEvent enter(punkt, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, tasten);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), kopieren ? Qt::CopyAction : Qt::MoveAction);
        QDropEvent drop(QPointF(punkt), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, tasten);
        QApplication::sendEvent(viewport, &drop);
        rechnung.drag->endDrag();
        EXPECT_EQ(PositionDragDrop::dragSource(), nullptr);
        EXPECT_FALSE(rechnung.ablage.IstDBZwischenablageGefuellt());

        // The order's first row has a product, so it is not overwritten: one row plus two new
        // ones.
        EXPECT_EQ(anzahl(1, auftragID), 3);
        // One entry per row taken over, in source order, with its new ID, unit and VAT code: 4 and
        // 1 for the first, 8 and 3 for the second.
        ASSERT_EQ(auftrag.korrekturen.size(), 2);
        EXPECT_EQ(auftrag.korrekturen[0].Einheit, 4);
        EXPECT_EQ(auftrag.korrekturen[0].MehrwertsteuerCode, 1);
        EXPECT_EQ(auftrag.korrekturen[1].Einheit, 8);
        EXPECT_EQ(auftrag.korrekturen[1].MehrwertsteuerCode, 3);
        for (int i = 0; i < 2; ++i) {
            const qint32 id = auftrag.korrekturen[i].ID;
            EXPECT_NE(id, a);
            EXPECT_NE(id, b);
            const auto spalte = [&](const char *name) {
                return wert(QStringLiteral("select %1 from MOV_ORDERS_POSITIONS where ID = %2").arg(QLatin1String(name)).arg(id));
            };
            EXPECT_EQ(spalte("ORDERID").toInt(), auftragID);
            // The new rows carry the number of the target document, for example AF-50, in place of
            // the text alt they had in the invoice.
            EXPECT_EQ(spalte("ORDERNO").toString(), QStringLiteral("AF-%1").arg(auftragID));
            EXPECT_EQ(spalte("POSNO_USER_EDITED").toInt(), 0);
            EXPECT_GE(spalte("INSERTDATE").toDateTime(), vorher);
            EXPECT_GE(spalte("EDITDATE").toDateTime(), vorher);
            EXPECT_EQ(spalte("PRODUCTNO").toString(), QStringLiteral("P-%1").arg(i == 0 ? a : b));
            // A moved row is still the same item and takes its chain along, 601 or 602; a copy
            // starts without one.
            if (kopieren)
                EXPECT_TRUE(spalte("INSTANCECHAIN_ID").isNull());
            else
                EXPECT_EQ(spalte("INSTANCECHAIN_ID").toInt(), 601 + i);
        }
        // A copy leaves the invoice as it was; a move leaves empty rows there.
        for (qint32 id : {a, b}) {
            const auto spalte = [&](const char *name) {
                return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where ID = %2").arg(QLatin1String(name)).arg(id));
            };
            EXPECT_EQ(spalte("PRODUCTID").isNull(), !kopieren);
            EXPECT_EQ(spalte("POSTYPE").toInt(), 0);
            // After a copy the stored values remain: amount 3 and VAT codes 1 and 3. After a move
            // both rows have the defaults of an empty row: amount 1 and the standard code 2.
            EXPECT_EQ(spalte("AMOUNT").toDouble(), kopieren ? 3 : 1);
            EXPECT_EQ(spalte("VATCODE").toInt(), kopieren ? (id == a ? 1 : 3) : 2);
        }
        EXPECT_EQ(anzahl(3, rechnungID), 2);
    }
}

TEST_F(PositionClipboard, ADropIntoAPurchaseOrderResetsDeliveryCompleteOfNewRowsOnly)
{
    for (qint32 id : {701, 702})
        position(7, 70, id, id - 700, false, 0, QStringLiteral(", DELIVERY_COMPLETE"), QStringLiteral(", -1"));
    position(7, 71, 711, 1, false);
    position(7, 71, 712, 2, true, 0, QStringLiteral(", DELIVERY_COMPLETE"), QStringLiteral(", -1")); // empty, focused
    PositionsGrid quelle(trans.get(), 7, 70, 1);
    PositionsGrid ziel(trans.get(), 7, 71, 2);
    quelle.select({701, 702});
    ASSERT_TRUE(quelle.drag->beginDrag());
    ziel.focus(712);
    // Row 712 is empty, so position 701 overwrites it, and 702 is inserted as a new row; two rows
    // become three.
    EXPECT_EQ(ziel.drag->drop(ziel.row(712), Qt::ControlModifier), 255);
    quelle.drag->endDrag();
    EXPECT_EQ(anzahl(7, 71), 3);
    // The overwritten row keeps the copied value; the inserted one starts undelivered.
    EXPECT_EQ(wert("select PRODUCTNO from MOV_PURCHASE_ORDERS_POSITIONS where ID = 712").toString(), QStringLiteral("P-701"));
    EXPECT_EQ(wert("select DELIVERY_COMPLETE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 712").toInt(), -1);
    EXPECT_EQ(wert("select DELIVERY_COMPLETE from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 71 and PRODUCTNO = 'P-702'").toInt(), 0);
    ASSERT_EQ(ziel.korrekturen.size(), 2);
    // An overwritten row keeps its own ID, so the first correction names 712 and not a newly
    // generated ID.
    EXPECT_EQ(ziel.korrekturen[0].ID, 712);
}

TEST_F(PositionClipboard, AMoveIntoARowHeldElsewhereIsReportedAndTheSourceStays)
{
    position(3, 80, 801, 1);
    position(3, 80, 802, 2);
    position(1, 90, 901, 1, true); // the order's empty input row
    // Uncommitted rows would be invisible to the second connection, which could then not lock row
    // 901. The commit ends the transaction, so it is started again before the grids are built.
    trans->commit();
    auto andere = std::make_unique<db::FbConnection>();
    andere->attach(testsupport::embeddedParams(inst.databaseFile(0)));
    db::FbTransaction haelt(andere.get());
    db::FbQuery sperre(andere.get(), &haelt);
    // The update stays uncommitted and holds row 901 until the rollback further down.
    sperre.sql() << QStringLiteral("update MOV_ORDERS_POSITIONS set POSNO = 'gesperrt' where ID = 901");
    sperre.execute();
    trans->start();
    {
        PositionsGrid rechnung(trans.get(), 3, 80, 1);
        PositionsGrid auftrag(trans.get(), 1, 90, 1);
        rechnung.select({801, 802});
        ASSERT_TRUE(rechnung.drag->beginDrag());
        dialoge->clear();
        // The target row is empty, so the drop tries to overwrite it and runs into the lock. 253
        // reports the failed save, and the move must then not empty the invoice rows.
        EXPECT_EQ(auftrag.drag->drop(auftrag.row(901), Qt::NoModifier), 253);
        rechnung.drag->endDrag();
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Fehler beim Speichern der Position aufgetreten.")));
        EXPECT_TRUE(auftrag.korrekturen.isEmpty());
        // Back in browse state, the failed edit is not left open in the order's query.
        EXPECT_EQ(auftrag.query.state(), db::DataSetState::Browse);
    }
    haelt.rollback();
    // Both invoice rows still have their product. The order has its one row, so the second
    // position was not inserted after the first had failed.
    EXPECT_EQ(wert("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = 80 and PRODUCTID is not null").toInt(), 2);
    EXPECT_EQ(anzahl(1, 90), 1);
    EXPECT_TRUE(wert("select PRODUCTNO from MOV_ORDERS_POSITIONS where ID = 901").isNull());
}
