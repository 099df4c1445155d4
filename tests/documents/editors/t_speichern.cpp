// Saving, cancelling and the positions of the quote and order modules on a real company database.
#include "EditorFixture.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "documents/model/PositionDocument.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "documents/processing/uFO_BestandsUndBedarfsOptionen01.h"
#include "documents/processing/uFO_MindermengenBehandlungsOptionen01.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "ForeignLocale.h"
#include "ModalSteps.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <QWidget>

namespace {

// A frame that counts how often the module switched its handlers off and on.
class ZaehlFrame : public QWidget, public DocumentEditingFrame
{
public:
    // Left empty: the tests watch only the pair of calls below, so switching grid events and data
    // sources leaves no trace in the counters.
    void GridViewEreignisseWechseln(bool) override {}
    void DataSourceZuweisungenEntfernen() override {}
    // Counts calls rather than keeping an on/off state. A balanced run leaves both counters equal,
    // and a second switching off without a switching on in between would show as aus 2 against an
    // 1.
    void EditValueChangedEventsEntfernen() override { ++aus; }
    void EditValueChangedEventsSetzen() override { ++an; }
    // Read by the cancelling test through a dynamic_cast of the module's Frame(). The counters
    // start at 0 with each new frame, so the numbers belong to one opened document.
    int aus = 0, an = 0;
};

// The quote module with nothing but its frame exchanged, so that Speichern and Abbrechen run
// unchanged and tell their handler switching to a ZaehlFrame. A test puts it in place through
// setDocumentEditingModuleFactory for kind 0 before it opens a document.
class MitFrame : public TFR_AngebotNeuBearbeitenFrameDM
{
protected:
    // The parent handed in is not used, so the new frame starts without one.
    QWidget *createFrame(QWidget *) override { return new ZaehlFrame; }
};

// What the save tests share: reads and writes of position rows past the editor's dataset, settings
// for product P, and the rows of the stock and demand dialog as plain text without anybody at the
// screen. Documents are told apart by kind number, 0 for quotes, 1 for orders and 7 for purchase
// orders, which art() turns into the table and column names.
class Speichern : public Bearbeitungsmodul
{
protected:
    // Asks the table and not the module's dataset, so a test sees what was really written even
    // where the editor's rows would still show something older. A null number comes back as an
    // empty string, which is why the expected lists write "" for an unnumbered row.
    QString posno(int k, int id) { return wert(QStringLiteral("select POSNO from %1 where ID = %2").arg(art(k).VorgangsPositionsTabelle).arg(id)).toString(); }
    // Moves the module's own dataset to the row and hands back that dataset, not a copy. The
    // reference therefore follows every later move of the cursor: after a second call for another
    // ID both names stand on the second row.
    db::DataSet &zeile(PositionDocumentModule *m, int id)
    {
        db::DataSet &p = *m->PositionsDaten();
        // EXPECT and not ASSERT, as ASSERT can return only from a function without a result. The
        // test is marked as failed and runs on.
        EXPECT_TRUE(p.locate(QStringLiteral("ID"), id));
        return p;
    }
    // Writes the long description straight into the table. A document already open in the editor
    // does not show it until its rows are read anew, so call this before editDocument or follow it
    // with a refresh() of the positions.
    void text(int k, int id, const QString &t)
    {
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update %1 set PRODUCT_DESCRIPTION_L01 = :T where ID = %2").arg(art(k).VorgangsPositionsTabelle).arg(id);
        // The text is turned into rich text and bound as bytes, so quotes or line breaks in it
        // need no escaping in the statement.
        q.param(QStringLiteral("T")).setBytes(ferolt::richtext::fromPlainText(t));
        q.execute();
    }
    // A reference to the program-wide settings, not a copy: an assignment through it counts for
    // the modules from then on. The tests set the handling of small quantities here before they
    // change the amount or product that asks for it.
    TGrundEinstellungen &grund() { return *Global()->glKonfiguration->GrundEinstellungen(); }
    // A change of one column of the position with the ID, posted.
    static std::function<void(db::DataSet &)> setzen(int id, const char *feld, const QVariant &wert)
    {
        // Captures by value, since the function is kept in a table of cases and runs long after
        // setzen has returned. The column name is copied as a pointer only, so pass a string
        // literal.
        return [=](db::DataSet &p) {
            // ASSERT leaves just this function when the row is missing; the calling test goes on
            // with its next statement.
            ASSERT_TRUE(p.locate(QStringLiteral("ID"), id));
            p.edit();
            // Takes whatever the QVariant holds. An empty QVariant makes the column null, which
            // the case "a text made null" of the stored copy's test relies on.
            p.field(QLatin1String(feld)).setValue(wert);
            // Posted at once so that the change stands in the transaction: several cases read the
            // rows anew right afterwards and must find it there.
            p.post();
        };
    }
    // P a stock-kept purchase product, Q kept without stock; the order A-5 without positions.
    void bestandNurVonP()
    {
        // In these flag columns -1 is yes and 0 is no. Giving Q no stock record makes it the
        // counterpart of P: its positions are in the order but must not turn up in the dialog.
        sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, IS_PURCHASEPRODUCT = -1 where ID = %1").arg(P));
        sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = 0 where ID = %1").arg(Q));
        kopf(1, 5, QStringLiteral("A-5"));
    }
    // P's storage conditions in the main area (the columns given the values; none without
    // values) and its demand settings, seen by the test's transaction from now on.
    void bedingungenVonP(const QString &spalten, const QString &werte, int bedarfsArt, int bedarfsVorgang)
    {
        // Clears the conditions of every product, so a case is judged by the one row it writes
        // itself. The names in spalten and the values in werte have to match in number and order,
        // as both go into the insert as they are.
        sql(QStringLiteral("delete from BAS_PRODUCT_STORAGE_CONDITIONS"));
        if (!werte.isEmpty())
            sql(QStringLiteral("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, %1) values (1, %2, 1, %3)")
                    .arg(spalten)
                    .arg(P)
                    .arg(werte));
        sql(QStringLiteral("update BAS_PRODUCTS set DEMAND_GENERATION_KIND = %1, DEMAND_GENERATION_INSTANCE = %2 where ID = %3")
                .arg(bedarfsArt)
                .arg(bedarfsVorgang)
                .arg(P));
        // A fresh start lets the transaction read the settings just written. Whatever was
        // uncommitted in it is dropped, so this has to run before a document is opened in it, as
        // the callers do.
        trans->rollback();
        trans->start();
    }
    // The positions the stock and demand dialog lists for the registry's documents, by ID; none
    // when it does not open (the changed ones only, as a save checks, or all of them).
    QList<int> gezeigt(TVorgangsVerarbeitung &r, bool nurGeaenderte)
    {
        // Goes the way a save goes: the registry lists its open documents, with the touched
        // products when nurGeaenderte is set, and that list is put through the check. The ID is
        // then cut off as the first word of each row, so "3 0 2 0 0 0" gives 3.
        ferolt::documents::TErstellteVorgangsListe liste;
        r.stockCheckList(liste, nurGeaenderte);
        QList<int> ids;
        for (const QString &z : zeilenDesDialogs(liste))
            ids << z.section(QLatin1Char(' '), 0, 0).toInt();
        // The IDs come in the order of the sorted row texts. With the one-digit IDs used here that
        // is ascending; as texts "10" would stand before "9".
        return ids;
    }
    // The dialog's rows for the documents of liste, sorted: "ID warning-state stock-state action
    // missing negative-forbidden"; the check's result is ergebnis when the dialog is cancelled.
    QStringList zeilenDesDialogs(const ferolt::documents::TErstellteVorgangsListe &liste, int ergebnis = 0)
    {
        // Stays empty when the check does not open the dialog, as the function below is then not
        // called. An empty list thus means "nothing to show" and is no error.
        QStringList zeilen;
        // Stands in for showing the window. The check builds the dialog as usual, this function
        // fills it, reads its rows and answers it, and the check carries on with the result
        // returned.
        bestandsUndBedarfsOptionenFenster() = [&](TFO_BestandsUndBedarfsOptionen01 &f) {
            f.Vorbereiten();
            auto *m = static_cast<grid::DatasetModel *>(f.cxGridBestandsgefuehrteProdukteDBTableView->dataModel());
            // Finds the cell by its column name, so another order of the grid's columns changes
            // nothing in the texts compared.
            const auto wert = [&](int i, const char *feld) { return m->value(i, m->fieldIndex(QLatin1String(feld))).toString(); };
            for (int i = 0; i < m->rowCount(); ++i)
                zeilen << QStringList{wert(i, "ID"), wert(i, "WARN_LEVEL_STATE"), wert(i, "STOCK_LEVEL_STATE"), wert(i, "ACTION_TO_EXECUTE"),
                                      wert(i, "MISSING_AMOUNT"), wert(i, "NEGATIVE_STOCK_DISALLOWED")}
                              .join(QLatin1Char(' '));
            // Leaves by the cancel button and hands back the result that gives, so the check ends
            // as it does for a person who cancels. The expected value is 0 in most cases and 255
            // where the order row may not drive the stock negative.
            f.ButtonAbbrechen->click();
            return f.result();
        };
        TBedarfsgenerierungsEintraege aus;
        EXPECT_EQ(BestandsUndBedarfsPruefungDurchfuehren(trans.get(), liste, true, true, aus, false), ergebnis);
        bestandsUndBedarfsOptionenFenster() = {};
        // Sorted so that the order in which the check gathers the positions does not matter to the
        // comparison.
        std::sort(zeilen.begin(), zeilen.end());
        return zeilen;
    }
};

// Takes both kinds through the results of Speichern: -3 for a document that cannot be stored as it
// is, 0 once it is stored. The refused saves come first and the same module is then corrected and
// saved, which shows that a refusal leaves the document open and usable.
TEST_F(Speichern, SaveCodesOfQuotesAndOrders)
{
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const DocumentKindTraits &t = art(k);
        // Only the empty first row: refused.
        TVorgangsVerarbeitung &r = registry(k);
        ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
        PositionDocumentModule *neu = modul(r, 0);
        // The name is filled so that the missing position is the one thing left to refuse. Without
        // it the -3 below could come from the empty name, as it does for the blank name further
        // down.
        neu->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Kunde"));
        EXPECT_EQ(neu->Speichern(false), -3);
        r.AlleDatenModuleFreigeben();
        // The new document was made in the shared transaction; releasing the module is followed by
        // a rollback so that the next part starts without it.
        trans->rollback();
        trans->start();

        // A filled position, a product row of quantity 0 and a text row of blank texts.
        kopf(k, 5, QStringLiteral("S-5"), QStringLiteral("   "));
        // One row that counts and two that do not. The later count of 1 shows that the save itself
        // removes the row of quantity 0 and the text row whose texts are blanks.
        position(k, 5, 1, 1, ptNormal, P, 2);
        position(k, 5, 2, 2, ptNormal, P, 0);
        position(k, 5, 3, 3, ptFreierText, 0, 0);
        text(k, 3, QStringLiteral("   "));
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        EXPECT_EQ(m->Speichern(false), -3) << "NAME1 of blanks";
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Kunde"));
        EXPECT_EQ(m->Speichern(true), 0);
        EXPECT_TRUE(m->pub_AutoSpeicherungVorAusgabeDurchgefuehrt);
        // Saved a second time without the output argument, to see that the mark set by
        // Speichern(true) is not taken back by an ordinary save.
        EXPECT_EQ(m->Speichern(false), 0);
        EXPECT_TRUE(m->pub_AutoSpeicherungVorAusgabeDurchgefuehrt) << "stays once set";
        EXPECT_EQ(anzahl(t.VorgangsPositionsTabelle, QStringLiteral("%1 = 5").arg(t.VorgangsIDFeldname)), 1);
        EXPECT_EQ(wert(QStringLiteral("select NAME1 from %1 where ID = 5").arg(t.VorgangsKopfTabelle)), QStringLiteral("Kunde"));
        // The two user columns are apart: the save writes the current user, 7 in these tests, into
        // EDITUSER, while USERID keeps what the stored head had.
        EXPECT_EQ(wert(QStringLiteral("select USERID from %1 where ID = 5").arg(t.VorgangsKopfTabelle)).toInt(), -102);
        EXPECT_EQ(wert(QStringLiteral("select EDITUSER from %1 where ID = 5").arg(t.VorgangsKopfTabelle)).toInt(), 7);
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
        // The rows set up for the test outlast the rollback, so the head is deleted by a statement
        // of its own.
        sql(QStringLiteral("delete from %1").arg(t.VorgangsKopfTabelle));
    }
}

// Opens the same quote twice without handing in a transaction. The first time another connection
// holds it and the document opens for reading; the second time it is free, and the module saves in
// a transaction it made itself.
TEST_F(Speichern, AReadOnlyDocumentWritesNothingAndItsOwnTransactionCommitsEachSave)
{
    kopf(0, 5, QStringLiteral("S-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    sperrenAnderswo(QStringLiteral("MOV_OFFERS"), 5);
    TVorgangsVerarbeitung &r = registry(0);
    // Queued before the opening, because the question about the held document comes up inside
    // editDocument. With the answer missing there the document would not be opened as this part
    // needs it.
    dialoge->queue(ferolt::ui::FirstCustomButton);
    // The edit date is the witness: a save that wrote so much as the head would move it, even with
    // all other values the same.
    const QVariant vorher = wert("select EDITDATE from MOV_OFFERS where ID = 5");
    ASSERT_EQ(r.editDocument(nullptr, 5, nullptr, 1, false, false), 0);
    // The result is 0 although nothing is written. So 0 says that no error came up, not that the
    // document was stored.
    EXPECT_EQ(r.moduleAt(0)->Speichern(false), 0);
    EXPECT_EQ(wert("select EDITDATE from MOV_OFFERS where ID = 5"), vorher);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5")), 1);
    r.AlleDatenModuleFreigeben();
    // Lets go of the other connection's hold, so the next opening gets the document for writing
    // and asks nothing.
    andere.reset();

    // The module's own transaction: every save is committed, seen by others at once.
    ASSERT_EQ(r.editDocument(nullptr, 5, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    EXPECT_NE(m->ZuVerwendendeTransaktion, trans.get());
    // Two rounds, since the second shows that the module can go on editing after its first commit
    // and commits again.
    for (const char *name : {"Erster", "Zweiter"}) {
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NAME2")).setString(QLatin1String(name));
        ASSERT_EQ(m->Speichern(false), 0);
        // The test's transaction is ended and started anew to read what the module's transaction
        // has just committed; its earlier view need not contain it.
        trans->commit();
        trans->start();
        EXPECT_EQ(wert("select NAME2 from MOV_OFFERS where ID = 5"), QLatin1String(name));
    }
    r.AlleDatenModuleFreigeben();
}

// Two connections meet on one position row. The document is opened in the module's own
// transaction, so "nothing is committed" can be checked afterwards from the test's transaction.
TEST_F(Speichern, APositionHeldElsewhereFailsTheSaveAndNothingIsCommitted)
{
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const DocumentKindTraits &t = art(k);
        kopf(k, 5, QStringLiteral("S-5"));
        position(k, 5, 1, 1, ptNormal, P, 2);
        TVorgangsVerarbeitung &r = registry(k);
        ASSERT_EQ(r.editDocument(nullptr, 5, nullptr, 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        db::DataSet &p = zeile(m, 1);
        // Edited but left unposted. The save has to post the row itself, and that post is the one
        // that runs into the held row.
        p.edit();
        p.field(QStringLiteral("AMOUNT")).setDouble(5);

        auto zweite = datenbank.attachAnother();
        db::TransactionOptions o;
        o.wait = false;
        db::FbTransaction halter(zweite.get(), o);
        halter.start();
        db::FbQuery q(zweite.get(), &halter);
        // Sets the column to its own value: nothing changes, but Firebird lets no other
        // transaction update the row until this one ends. The halter has to be started and must
        // have executed before Speichern is called.
        q.sql() << QStringLiteral("update %1 set AMOUNT = AMOUNT where ID = 1").arg(t.VorgangsPositionsTabelle);
        q.execute();
        dialoge->clear();
        EXPECT_EQ(m->Speichern(false), -4);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        // The text is built from the kind's own template, with its %s replaced by the reason, so
        // quotes and orders are each checked against their own wording.
        EXPECT_EQ(dialoge->last().text, QString(t.Texte.PositionenSpeichernFehler).replace(
                                            QLatin1String("%s"), QStringLiteral("Wartezeit beim Posten überschritten. (-4)")));
        // Ends the hold before the module is released and the tables are read.
        halter.rollback();
        r.AlleDatenModuleFreigeben();
        // Still the 2 the position was set up with; the 5 typed above was lost with the module's
        // transaction.
        EXPECT_EQ(wert(QStringLiteral("select AMOUNT from %1 where ID = 1").arg(t.VorgangsPositionsTabelle)).toDouble(), 2.0);
        EXPECT_EQ(anzahl(t.VorgangsPositionsTabelle, QStringLiteral("%1 = 5").arg(t.VorgangsIDFeldname)), 1)
            << "not even the empty row of the opening";
        sql(QStringLiteral("delete from %1").arg(t.VorgangsKopfTabelle));
    }
}

TEST_F(Speichern, ASaveWorksOutTheProcessInformationOnceAndAsTheTriggersWouldRowByRowAlsoWhenItFails)
{
    // A quote of two chained positions; an order took 4 of the first.
    kopf(0, 5, QStringLiteral("S-5"));
    position(0, 5, 1, 1, ptNormal, P, 10);
    position(0, 5, 2, 2, ptNormal, P, 3);
    // Position and chain share their number, so position 1 starts chain 1 and position 2 chain 2.
    // The position is linked back to its chain afterwards, when the chain row exists.
    for (int p : {1, 2}) {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                           "values (%1, %1, 5, 0)").arg(p));
        sql(QStringLiteral("update MOV_OFFERS_POSITIONS set INSTANCECHAIN_ID = %1 where ID = %1").arg(p));
    }
    sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (6, 'B-6', 0)");
    sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (21, 6, 1, 0, 4, 4)");
    // The link says that position 21 of order 6 took 4 out of position 1 of quote 5. With the 10
    // offered at first that leaves 6 for orders.
    sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) "
        "values (gen_id(MOV_INSTCHAINS_POS_PRIMARYKEY, 1), 1, 0, 5, 1, 1, 6, 21, 4, 4)");
    // What of a quote's position can still go into orders. The numbers asked for below are the
    // position's amount less what the link took.
    const auto offen = [&](int pos) {
        return wert(QStringLiteral("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = %1").arg(pos)).toDouble();
    };
    // Nothing is left for later, and what the save worked out is what the triggers of its rows
    // give when they work row by row: each stored position, then the document.
    const auto wieZeilenweise = [&] {
        EXPECT_EQ(anzahl(QStringLiteral("MOV_PROCESS_INFO_LATER"), QStringLiteral("1 = 1")), 0);
        EXPECT_TRUE(wert("select rdb$get_context('USER_TRANSACTION', 'PROCESS_INFO_LATER') from rdb$database").isNull());
        // Taken before the procedures run, as they overwrite the same tables. Comparing it with
        // the state afterwards shows whether the save's single pass came to the same figures.
        const QStringList gespeichert = prozessInfo(dm->IB_ConnectionMain, *trans);
        QStringList schritte;
        {
            // The block ends the reading query before the procedures are executed; the IDs are
            // collected first and worked on later.
            db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("select ID from MOV_OFFERS_POSITIONS where OFFERID = 5");
            for (q.open(); !q.eof(); q.next())
                schritte << QStringLiteral("SP_PROCESS_INFO_OFFERS_POS %1").arg(q.fieldByIndex(0).asInteger());
        }
        // Comes after the positions, since the document's summary is to be worked out from their
        // finished figures.
        schritte << QStringLiteral("SP_PROCESS_SUMMARY_OFFERS 5");
        for (const QString &schritt : std::as_const(schritte)) {
            db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("execute procedure ") + schritt;
            q.execute();
        }
        EXPECT_EQ(prozessInfo(dm->IB_ConnectionMain, *trans).join(QLatin1Char('\n')).toStdString(),
                  gespeichert.join(QLatin1Char('\n')).toStdString());
    };
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    db::DataSet &p = zeile(m, 1);
    p.edit();
    p.field(QStringLiteral("AMOUNT")).setDouble(6);
    p.field(QStringLiteral("INPUTAMOUNT")).setDouble(6);
    p.post();
    // Gives the save a changed and a deleted row at once. The deleted one must lose its process
    // information too, which the count of 0 for position 2 checks.
    zeile(m, 2).remove();
    ASSERT_EQ(m->Speichern(false), 0);
    // 6 offered now less the 4 taken by the order leaves 2.
    EXPECT_DOUBLE_EQ(offen(1), 2);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_PROCESS_INFO_OFFERS_POS"), QStringLiteral("POSITION_ID = 2")), 0);
    wieZeilenweise();
    // Makes the first save permanent while the module keeps working in the same transaction.
    // Without it the row would still carry this transaction's own change, and the second
    // connection below, which does not wait, could not take hold of it.
    trans->commitRetaining();

    // A save whose first post fails (the row is held elsewhere) ends the deferring all the same:
    // later writes of the transaction are worked out at once again.
    auto zweite = datenbank.attachAnother();
    db::TransactionOptions o;
    o.wait = false;
    db::FbTransaction halter(zweite.get(), o);
    halter.start();
    zweite->executeImmediate(QStringLiteral("update MOV_OFFERS_POSITIONS set AMOUNT = AMOUNT where ID = 1"), &halter);
    db::DataSet &q = zeile(m, 1);
    q.edit();
    q.field(QStringLiteral("AMOUNT")).setDouble(5);
    // Any negative result will do here; the exact code and message of a held row have a test of
    // their own.
    EXPECT_LT(m->Speichern(false), 0);
    halter.rollback();
    // The same comparison after the failure: the table for later work has to be empty and the
    // transaction's mark gone, though the save broke off at its first post.
    wieZeilenweise();
    db::FbQuery u(&dm->IB_ConnectionMain, trans.get());
    // Both the order's amount and the link go down from 4 to 1, by plain statements outside any
    // save. With the deferring still on, the open amount would not move.
    u.sql() << QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = 1, INPUTAMOUNT = 1 where ID = 21");
    u.execute();
    u.sql().clear();
    u.sql() << QStringLiteral("update MOV_INSTANCECHAINS_POSITIONS set PROCESSED_AMOUNT = 1, PROCESSED_INPUTAMOUNT = 1 where TARGET_INSTANCE_POSID = 21");
    u.execute();
    // The quote's position is still 6, as the 5 could not be stored, and the link now takes 1,
    // which leaves 5.
    EXPECT_DOUBLE_EQ(offen(1), 5);
    r.AlleDatenModuleFreigeben();
}

// Follows one frame and one registry through the ways a document can be left: a new one, a stored
// one with restoring, a stored one without, and one in a transaction of its own. The first three
// work in the test's transaction, so what the table holds can be read right after Abbrechen.
TEST_F(Speichern, CancellingDeletesANewDocumentRestoresAStoredOneAndGivesTheFrameItsHandlersBack)
{
    // Has to come before the registry opens anything, because the module is made by this function
    // when a document is opened.
    setDocumentEditingModuleFactory(0, [] { return std::make_unique<MitFrame>(); });
    TVorgangsVerarbeitung &r = registry(0);
    QWidget tab;
    ASSERT_EQ(r.newDocument(trans.get(), {}, &tab), 0);
    PositionDocumentModule *m = modul(r, 0);
    const int id = m->DatensatzID;
    auto *frame = dynamic_cast<ZaehlFrame *>(m->Frame());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->objectName(), QStringLiteral("FR_AngebotNeuBearbeitenFrame%1").arg(m->EindeutigeFrameNummer));
    EXPECT_EQ(m->Abbrechen(false), 0);
    // One switching off and one on. A missing second call would leave the frame deaf to changes,
    // and a double first one would show here as 2.
    EXPECT_EQ(frame->aus, 1);
    EXPECT_EQ(frame->an, 1);
    // Both datasets must be connected to their controls again; cancelling switches them off for
    // its own work.
    EXPECT_FALSE(m->PositionsDaten()->controlsDisabled());
    EXPECT_FALSE(m->KopfDaten()->controlsDisabled());
    // Read before the rollback further down, so the zero rows are the work of Abbrechen and not of
    // the ended transaction.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS"), QStringLiteral("ID = %1").arg(id)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = %1").arg(id)), 0);
    r.AlleDatenModuleFreigeben();
    trans->rollback();
    trans->start();

    kopf(0, 5, QStringLiteral("S-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    ASSERT_EQ(r.editDocument(trans.get(), 5, &tab, 1, false, false), 0);
    m = modul(r, 0);
    db::DataSet &p = zeile(m, 1);
    p.edit();
    p.field(QStringLiteral("AMOUNT")).setDouble(7);
    p.post();
    // The position is posted, the head left in editing. The save has to take both, the second by
    // posting it itself.
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Anders"));
    ASSERT_EQ(m->Speichern(false), 0);
    frame = dynamic_cast<ZaehlFrame *>(m->Frame());
    EXPECT_EQ(frame->aus, 1);
    EXPECT_EQ(frame->an, 1) << "an automatic save leaves the document open";
    EXPECT_EQ(wert("select AMOUNT from MOV_OFFERS_POSITIONS where ID = 1").toDouble(), 7.0);
    // With true the rows go back to how they were opened, beyond the save just made: the name from
    // "Anders" to "Kunde", the amount from 7 to 2.
    EXPECT_EQ(m->Abbrechen(true), 0);
    EXPECT_EQ(wert("select NAME1 from MOV_OFFERS where ID = 5"), QStringLiteral("Kunde"));
    // Also after a save that kept the document open, and for a row without a text.
    EXPECT_EQ(wert("select AMOUNT from MOV_OFFERS_POSITIONS where ID = 1").toDouble(), 2.0);
    r.AlleDatenModuleFreigeben();

    // Without the restore only the datasets are cancelled: what was posted stays.
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    m = modul(r, 0);
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Bleibt"));
    // "Bleibt" is posted and so stands in the transaction, "Offen" stays in the edit buffer.
    // Cancelling without the restore throws away the buffer alone, so "Bleibt" is what the table
    // shows.
    m->KopfDaten()->post();
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Offen"));
    EXPECT_EQ(m->Abbrechen(false), 0);
    EXPECT_FALSE(m->KopfDaten()->isEditing());
    EXPECT_EQ(wert("select NAME1 from MOV_OFFERS where ID = 5"), QStringLiteral("Bleibt"));
    r.AlleDatenModuleFreigeben();
    trans->rollback();
    trans->start();

    // In its own transaction cancelling rolls back.
    trans->commit();
    trans->start();
    ASSERT_EQ(r.editDocument(nullptr, 5, nullptr, 1, false, false), 0);
    m = modul(r, 0);
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Weg"));
    // Posted just like "Bleibt" above, yet it is gone after cancelling: here the module owns the
    // transaction and rolls it back.
    m->KopfDaten()->post();
    EXPECT_EQ(m->Abbrechen(false), 0);
    r.AlleDatenModuleFreigeben();
    // A new transaction for the read below, so that a wrongly committed name would be seen.
    trans->commit();
    trans->start();
    EXPECT_EQ(wert("select NAME1 from MOV_OFFERS where ID = 5"), QStringLiteral("Kunde"));
}

// Each case writes rows with old numbers, lets PositionsNummernVergeben work on them and compares
// the result twice, in the table and in the rows the editor shows. Types, typed marks and main
// rows are set by statements, so none of the editor's own rules change the start.
TEST_F(Speichern, NumberingOfQuotesAndOrders)
{
    struct Zeile
    {
        int typ;
        const char *nummer;
        // Becomes POSNO_USER_EDITED, -1 for yes. It decides whether a number a person typed is
        // respected, as the first row's 10 against an untyped 10 shows.
        bool getippt;
        // Counted from 1 like the IDs, which are the row's place in the list; 0 means no main row
        // and leaves the column alone.
        int haupt; // MAIN_POSID
    };
    struct Fall
    {
        // Not just a label: a name that starts with "numbered" switches on the extra check of the
        // current row below.
        const char *was;
        int kind;
        QList<Zeile> zeilen;
        QStringList erwartet;
    };
    // In the first case alternatives hang on row 1 and count under it, 1.1 and 1.2, so the next
    // normal row is 2; the text row gets nothing in a quote even though 4 was typed. In the order
    // case the typed 7 stays and still uses up a place: after 1 the last normal row is 3. In the
    // case with the alternative first, its main row still holds 5 when the alternative is
    // numbered, hence 5.1, and becomes 1 itself afterwards.
    const Fall faelle[] = {
        {"alternatives under their main row", 0,
         {{ptNormal, "9", false, 0}, {ptAlternativ, "", false, 1}, {ptAlternativFrei, "", false, 1}, {ptNormal, "", false, 0},
          {ptFreierText, "4", true, 0}, {ptNormal, "", false, 0}},
         {"1", "1.1", "1.2", "2", "", "3"}},
        {"a typed first number starts it", 0, {{ptNormal, "10", true, 0}, {ptNormal, "", false, 0}, {ptNormal, "", false, 0}},
         {"10", "11", "12"}},
        {"an untyped first number does not", 0, {{ptNormal, "10", false, 0}, {ptNormal, "", false, 0}}, {"1", "2"}},
        {"a single position is 1", 0, {{ptNormal, "7", false, 0}}, {"1"}},
        {"orders keep typed numbers, free text too", 1,
         {{ptNormal, "", false, 0}, {ptFreierText, "7", true, 0}, {ptFreierText, "8", false, 0}, {ptNormal, "", false, 0}},
         {"1", "7", "", "3"}},
        {"a main row after its alternative lends its stored number", 0,
         {{ptAlternativ, "", false, 2}, {ptNormal, "5", false, 0}}, {"5.1", "1"}},
        {"numbered rows stay as they are", 1, {{ptNormal, "1", false, 0}, {ptNormal, "2", false, 0}, {ptNormal, "3", false, 0}},
         {"1", "2", "3"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const DocumentKindTraits &t = art(f.kind);
        kopf(f.kind, 5, QStringLiteral("S-5"));
        for (int i = 0; i < f.zeilen.size(); ++i) {
            const Zeile &z = f.zeilen[i];
            position(f.kind, 5, i + 1, i + 1, z.typ, P, 1);
            sql(QStringLiteral("update %1 set POSNO = '%2', POSNO_USER_EDITED = %3 where ID = %4")
                    .arg(t.VorgangsPositionsTabelle, QLatin1String(z.nummer)).arg(z.getippt ? -1 : 0).arg(i + 1));
            if (z.haupt)
                sql(QStringLiteral("update %1 set MAIN_POSID = %2 where ID = %3").arg(t.VorgangsPositionsTabelle).arg(z.haupt).arg(i + 1));
        }
        TVorgangsVerarbeitung &r = registry(f.kind);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        // Takes away the empty row the opening put at the end. It would otherwise appear among the
        // rows shown, which are compared with the case's list one to one.
        ASSERT_EQ(m->LeereEndPositionenLoeschen(), 0);
        db::DataSet &p = *m->PositionsDaten();
        // Stands on the last row on purpose: if the numbering read the rows again, the cursor
        // would not still be there for the check below.
        p.last();
        m->PositionsNummernVergeben();
        QStringList nummern, gezeigt;
        for (int i = 0; i < f.zeilen.size(); ++i) {
            // The stored numbers, fetched by ID, so the list follows the case's rows whatever the
            // dataset does.
            nummern << posno(f.kind, i + 1);
            EXPECT_EQ(wert(QStringLiteral("select POSID from %1 where ID = %2").arg(t.VorgangsPositionsTabelle).arg(i + 1)).toInt(), i + 1)
                << "every row keeps its place";
        }
        EXPECT_EQ(nummern, f.erwartet);
        EXPECT_TRUE(p.isOpen());
        // Rows numbered already are neither written nor read again: the current row stays.
        if (QLatin1String(f.was).startsWith(QLatin1String("numbered"))) {
            // Row numbers count from 0, so with three rows the last one is 2.
            EXPECT_EQ(p.recNo(), f.zeilen.size() - 1);
        }
        for (p.first(); !p.eof(); p.next())
            gezeigt << p.field(QStringLiteral("POSNO")).asString();
        EXPECT_EQ(gezeigt, f.erwartet) << "the rows shown carry the stored numbers";
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
        sql(QStringLiteral("delete from %1").arg(t.VorgangsKopfTabelle));
    }
}

TEST_F(Speichern, TheNextNumberIsTheHighestByValue)
{
    kopf(0, 5, QStringLiteral("S-5"));
    // 9 and 10 are chosen because the two ways of comparing disagree on them: as text "9" is the
    // greater, by value 10 is. The next number must be 11, and neither the text row's 50 nor the
    // "60a" below may lift it.
    position(0, 5, 1, 9, ptNormal, P, 1);
    position(0, 5, 2, 10, ptNormal, P, 1);
    // A text row's number and a number that is no whole number count for nothing.
    position(0, 5, 3, 50, ptFreierText, 0, 0);
    position(0, 5, 4, 60, ptNormal, P, 1);
    sql(QStringLiteral("update MOV_OFFERS_POSITIONS set POSNO = '60a' where ID = 4"));
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    // The empty row of the opening follows 10, not the text maximum "9".
    db::DataSet &p = *modul(r, 0)->PositionsDaten();
    p.last();
    EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), QStringLiteral("11"));
    // The stored numbers alone: the empty row is not stored before something is typed into it.
    EXPECT_EQ(modul(r, 0)->ErmittleNaechstePOSNO(), QStringLiteral("11"));
    r.AlleDatenModuleFreigeben();
}

// Looks at one new row from its defaults to its change into free text, then at a second one in a
// VAT-exempt document. The values are read from the dataset, as they are set while typing and
// before any save.
TEST_F(Speichern, NewRowsAndTheTypeRules)
{
    sql(QStringLiteral("update BAS_PRODUCTS set IS_SALEPRODUCT = -1, INDIVIDUAL01 = 'rot'"));
    kopf(0, 5, QStringLiteral("S-5"));
    // Set in the head before the opening, so that the new row can take its discount of 5 from
    // there.
    sql("update MOV_OFFERS set TOTALDISCOUNT_PERCENTAGE = 5 where ID = 5");
    position(0, 5, 1, 1, ptNormal, P, 2);
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    db::DataSet &p = *m->PositionsDaten();
    // The empty row which the opening adds after the stored position; it already carries the
    // head's discount, currency and quote number and the next position number, 2.
    p.last();
    EXPECT_EQ(p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5.0);
    EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), 1);
    EXPECT_EQ(p.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
    EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), QStringLiteral("2"));
    EXPECT_EQ(p.field(QStringLiteral("OFFERNO")).asString(), QStringLiteral("S-5"));

    // A typed product number on a normal row takes the product over.
    p.edit();
    p.field(QStringLiteral("PRODUCTNO")).setString(QStringLiteral("Q-1"));
    // The number is written first and the type afterwards, as it is the setting of the type to
    // normal that must find the typed number and fetch the product.
    p.field(QStringLiteral("POSTYPE")).setInteger(ptNormal);
    EXPECT_EQ(p.field(QStringLiteral("PRODUCTID")).asInteger(), int(Q));
    EXPECT_EQ(p.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01")).asString(), QStringLiteral("Produkt Q"));
    EXPECT_EQ(p.field(QStringLiteral("INDIVIDUAL01")).asString(), QStringLiteral("rot"));
    p.field(QStringLiteral("AMOUNT")).setDouble(3);
    // The entered amount follows the amount without being set itself.
    EXPECT_EQ(p.field(QStringLiteral("INPUTAMOUNT")).asDouble(), 3.0);
    p.field(QStringLiteral("PRICENET_LC")).setDouble(10);
    // To free text: quantity, product, unit, VAT, discount, prices and the user fields go.
    p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierText);
    for (const char *f : {"AMOUNT", "PRODUCTID", "ENTITYCODE", "VATCODE", "DISCOUNT_PERCENTAGE", "PRICENET_LC", "POSNO",
                          "INDIVIDUAL01", "CURRENCY"})
        EXPECT_TRUE(p.field(QLatin1String(f)).isNull()) << f;
    p.post();

    // A VAT-exempt document gets VAT code 0.
    m->KopfDaten()->edit();
    // Set before the append, because a new row takes its VAT code at the moment it is made; rows
    // already there are not the subject here.
    m->KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).setInteger(1);
    p.append();
    EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), 0);
    // The row was made for its defaults alone and is not to be stored.
    p.cancel();
    r.AlleDatenModuleFreigeben();
}

TEST_F(Speichern, AChainRefusesTheTypeChangeOfItsSource)
{
    kopf(0, 5, QStringLiteral("S-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    sql("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_TYPE, STARTING_INSTANCE_ID, STARTING_INSTANCE_POSID) values (1, 0, 5, 1)");
    // Makes position 1 the source of a link to an order's position. That something already follows
    // from it is what forbids the change of type.
    sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
        "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID) values (1, 1, 0, 5, 1, 1, 9, 9)");
    sql("update MOV_OFFERS_POSITIONS set INSTANCECHAIN_ID = 1 where ID = 1");
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    db::DataSet &p = zeile(modul(r, 0), 1);
    p.edit();
    // Emptied first, so that the one request counted below is the refusal and nothing left over
    // from the opening.
    dialoge->clear();
    // The refusal works within the assignment: when it returns, the type is normal again and the
    // product is still there, and the message has been shown once.
    p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierText);
    EXPECT_EQ(p.field(QStringLiteral("POSTYPE")).asInteger(), int(ptNormal));
    EXPECT_EQ(p.field(QStringLiteral("PRODUCTID")).asInteger(), int(P));
    EXPECT_EQ(dialoge->requests().size(), 1);
    p.cancel();
    r.AlleDatenModuleFreigeben();
}

// Three parts on the same quote: the fixed ways of handling an amount below the minimum, the way
// that asks, and a position whose chain cannot be made.
TEST_F(Speichern, MinimumQuantityDeliveryPeriodAndAMissingChain)
{
    sql(QStringLiteral("update BAS_PRODUCTS set IS_SALEPRODUCT = -1"));
    struct Fall
    {
        TMindermengenBehandlungsOption option;
        // The surcharge in the purchase condition. At 0 there is nothing to charge, so the amount
        // stays 2 and no handling is recorded, though the settings name the surcharge.
        double zuschlag;
        double menge;
        int mindermenge;
    };
    // The amount typed is 2 in every case, against a minimum of 10. Raising gives 10 and records
    // 1; a surcharge of 5 keeps 2 and records 2; keeping it without surcharge records 3.
    const Fall faelle[] = {
        {mmboMengeErhoehen, 0, 10, 1},
        {mmboMindermengenZuschlagVerrechnen, 0, 2, 0},
        {mmboMindermengenZuschlagVerrechnen, 5, 2, 2},
        // Kept without surcharge is recorded so: an earlier surcharge choice (9 here) would stay charged.
        {mmboMindermengeTrotzZuschlagBeibehalten, 5, 2, 3},
    };
    kopf(0, 5, QStringLiteral("S-5"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.option));
        grund().MindermengenBehandlungsOption = f.option;
        // The condition is built anew for each case, as its surcharge differs.
        sql("delete from BAS_PRODUCT_PURCHASE_CONDITIONS");
        kondition(P, K, f.zuschlag);
        sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set DELIVERY_PERIOD = 14");
        TVorgangsVerarbeitung &r = registry(0);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        db::DataSet &p = *m->PositionsDaten();
        p.last();
        p.edit();
        // The amount has to be there before the product: setting the product is what compares it
        // with the minimum, and an empty row would have nothing to compare.
        p.field(QStringLiteral("AMOUNT")).setDouble(2);
        // A leftover from an earlier choice. Every case must overwrite it, also the one that
        // records 0.
        p.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(9);
        p.field(QStringLiteral("PRODUCTID")).setInteger(P);
        EXPECT_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), f.menge);
        EXPECT_EQ(p.field(QStringLiteral("MIN_QUANTITY_OPTION")).asInteger(), f.mindermenge);
        EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("X"));
        // The delivery period of 14 days ends on 15 March, so it is counted from 1 March. The head
        // takes the same date from the position.
        EXPECT_EQ(p.field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).asDateTime().date(), QDate(2026, 3, 15));
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).asDateTime().date(), QDate(2026, 3, 15));
        p.cancel();
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
    }

    // The asked handling, cancelled: the quantity is raised.
    grund().MindermengenBehandlungsOption = mmboImVorgangAbfragen;
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    db::DataSet &p = *modul(r, 0)->PositionsDaten();
    p.last();
    p.edit();
    p.field(QStringLiteral("AMOUNT")).setDouble(2);
    {
        // The steps live for this one block, around the assignment that opens the question, so
        // they cannot answer a dialog that comes up later.
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) { d->reject(); });
        p.field(QStringLiteral("PRODUCTID")).setInteger(P);
    }
    EXPECT_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), 10.0);
    EXPECT_EQ(p.field(QStringLiteral("MIN_QUANTITY_OPTION")).asInteger(), 1);

    // A chain that cannot be made is told, and the row stays without one.
    currentuser::setSource([] { return 99; });
    dialoge->clear();
    p.post();
    // The failed chain does not stop the post: the row leaves editing, the message is shown, and
    // the chain column stays below 1.
    EXPECT_FALSE(p.isEditing());
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Die Vorgangsketten-ID konnte nicht ermittelt werden!"));
    EXPECT_LT(p.field(QStringLiteral("INSTANCECHAIN_ID")).asInteger(), 1);
    currentuser::setSource([] { return 7; });
    r.AlleDatenModuleFreigeben();
}

// An amount typed after the product is measured against the customer's minimum (10) as the
// product was: asked, each answer applied; keeping it without surcharge takes an earlier surcharge
// back; a cancelled question raises it; an amount at the minimum or above asks nothing.
TEST_F(Speichern, AnAmountTypedAfterTheProductIsHandledAsTheMinimumSays)
{
    sql(QStringLiteral("update BAS_PRODUCTS set IS_SALEPRODUCT = -1"));
    kopf(0, 5, QStringLiteral("S-5"));
    kondition(P, K, 5);
    grund().MindermengenBehandlungsOption = mmboImVorgangAbfragen;
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    db::DataSet &p = *modul(r, 0)->PositionsDaten();
    p.last();
    p.edit();
    // 12 is above the minimum, so choosing the product asks nothing and records 0. The row then
    // has its product, and the cases below change the amount alone.
    p.field(QStringLiteral("AMOUNT")).setDouble(12);
    p.field(QStringLiteral("PRODUCTID")).setInteger(P);
    EXPECT_EQ(p.field(QStringLiteral("MIN_QUANTITY_OPTION")).asInteger(), 0);
    using Antwort = QRadioButton *TFO_MindermengenBehandlungsOptionen01::*;
    // The cases run on the same row one after another, so each also has to replace what the one
    // before recorded: the 2 of the surcharge becomes 3 when the next amount is kept without one,
    // the cancelled question raises 2 to 10 and records 1, and 15 clears the record to 0.
    const struct
    {
        double getippt;
        Antwort antwort; // null: cancelled
        bool gefragt;
        double menge;
        int mindermenge;
    } faelle[] = {
        {4, &TFO_MindermengenBehandlungsOptionen01::cxRadioButtonZuschlagVerrechnen, true, 4, 2},
        {3, &TFO_MindermengenBehandlungsOptionen01::cxRadioButtonMengeBeibehalten, true, 3, 3},
        {2, nullptr, true, 10, 1},
        {15, nullptr, false, 15, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt);
        bool gefragt = false;
        {
            testsupport::ModalSteps schritte;
            // A step is added where a question is expected; with 15 there is none, and gefragt has
            // to stay false.
            if (f.gefragt)
                schritte.add([&](QDialog *d) {
                    // Set inside the step, so it proves that the dialog really came up and not
                    // just that the amount ended up right.
                    gefragt = true;
                    auto *m = qobject_cast<TFO_MindermengenBehandlungsOptionen01 *>(d);
                    ASSERT_NE(m, nullptr);
                    // The customer's number of the product, the product's own brief text, the minimum.
                    EXPECT_TRUE(m->cxLabelProdukt->text().contains(QStringLiteral("Nummer X (Produkt P) eine Mindestverkaufsmenge in Höhe von 10 ")))
                        << m->cxLabelProdukt->text().toStdString();
                    // Cancelling ends the step here, as there is no button to press for it.
                    if (!f.antwort)
                        return d->reject();
                    (m->*f.antwort)->click();
                    m->ButtonOK->click();
                });
            p.field(QStringLiteral("AMOUNT")).setDouble(f.getippt);
        }
        // Checked after the block: by then the assignment has returned, and with it the question
        // and its answer.
        EXPECT_EQ(gefragt, f.gefragt);
        EXPECT_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), f.menge);
        EXPECT_EQ(p.field(QStringLiteral("MIN_QUANTITY_OPTION")).asInteger(), f.mindermenge);
    }
    p.cancel();
    r.AlleDatenModuleFreigeben();
}

// On a machine set up in English the question names the minimum as German numbers are written:
// it read "12.5" beside the document's "12,50".
TEST_F(Speichern, TheMinimumQuantityQuestionWritesTheMinimumInGerman)
{
    // Holds for the whole test, so that both the opening and the question run under the foreign
    // number format.
    ForeignLocale englisch;
    sql(QStringLiteral("update BAS_PRODUCTS set IS_SALEPRODUCT = -1"));
    kopf(0, 5, QStringLiteral("S-5"));
    kondition(P, K, 5);
    // A minimum with a decimal place and four digits before it, to show both the decimal sign and
    // any grouping of thousands.
    sql(QStringLiteral("update BAS_PRODUCT_PURCHASE_CONDITIONS set MIN_PURCHASE_VALUE = 1250.5"));
    grund().MindermengenBehandlungsOption = mmboImVorgangAbfragen;
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    db::DataSet &p = *modul(r, 0)->PositionsDaten();
    p.last();
    p.edit();
    // Above the minimum of 1250.5, so that choosing the product asks nothing. The question wanted
    // comes from the 3 typed afterwards.
    p.field(QStringLiteral("AMOUNT")).setDouble(1300);
    p.field(QStringLiteral("PRODUCTID")).setInteger(P);
    QString text;
    {
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *m = qobject_cast<TFO_MindermengenBehandlungsOptionen01 *>(d);
            ASSERT_NE(m, nullptr);
            // Copied out before the dialog is rejected, as the label belongs to the dialog.
            text = m->cxLabelProdukt->text();
            d->reject();
        });
        p.field(QStringLiteral("AMOUNT")).setDouble(3);
    }
    // The blank after the number is part of what is looked for: "1250,5 " matches neither
    // "1250.5", "1.250,5" nor "1250,50".
    EXPECT_TRUE(text.contains(QStringLiteral("Mindestverkaufsmenge in Höhe von 1250,5 "))) << text.toStdString();
    p.cancel();
    r.AlleDatenModuleFreigeben();
}

TEST_F(Speichern, TotalsIntoTheHeadAndEmptyRowsBeforeAPreview)
{
    kopf(0, 5, QStringLiteral("S-5"));
    // The trade discount of 2 % is what the amounts further down are worked out with: 119 less 2 %
    // is 116.62, and the difference is 2.38.
    sql("update MOV_OFFERS set TRADE_DISCOUNT_PERCENTAGE = 2, PRICEKIND = 0 where ID = 5");
    position(0, 5, 1, 1, ptNormal, P, 1);
    // Rows 2 and 4 are both empty, one between filled rows and one at the end, because a preview
    // treats the two differently.
    position(0, 5, 2, 2, ptNormal, 0, 0);
    position(0, 5, 3, 3, ptNormal, P, 1);
    position(0, 5, 4, 4, ptNormal, 0, 0);
    sql("update MOV_OFFERS_POSITIONS set VATCODE = 1, TOTALGROSS_REDUCED_LC = 59.5, TOTALGROSS_REDUCED_FC = 59.5, "
        "TOTALNET_REDUCED_LC = 50, TOTALNET_REDUCED_FC = 50 where PRODUCTID = 1");
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    EXPECT_EQ(m->PositionsDaten()->recordCount(), 4) << "the last row was empty already";
    m->GesamtWerteEintragen();
    db::DataSet &k = *m->KopfDaten();
    EXPECT_TRUE(k.isEditing()) << "written, not posted";
    ferolt::documents::TGesamtWerte g;
    // Set by hand to what the two filled rows of 59.5 add up to, so the discount is checked on a
    // round start without depending on the summing.
    g.GesamtBetragReduziertBruttoEigen = g.GesamtBetragReduziertBruttoFremd = 119.0;
    ferolt::documents::GesamtWerteInKopfEintragen(k, g, 0);
    EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_TRADE_REDUCED_LC")).asDouble(), 116.62, 1e-9);
    EXPECT_NEAR(k.field(QStringLiteral("TRADE_DISCOUNT_AMOUNT_LC")).asDouble(), 2.38, 1e-9);
    // Without a discount the reduced total must be written as the full 119 and the discount amount
    // as 0; skipping the write would leave 116.62 and 2.38 from the call before.
    k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).setDouble(0);
    ferolt::documents::GesamtWerteInKopfEintragen(k, g, 0);
    EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_TRADE_REDUCED_LC")).asDouble(), 119.0, 1e-9);
    EXPECT_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_AMOUNT_LC")).asDouble(), 0.0);

    // A second empty row at the end, next to row 4. The preview has to remove both, so five rows
    // become three, while row 2 between the filled ones is still there.
    m->PositionsDaten()->append();
    m->PositionsDaten()->post();
    m->LeerePositionenFuerVorschauLoeschen();
    EXPECT_EQ(m->PositionsDaten()->recordCount(), 3);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("ID = 2")), 1) << "an inner empty row stays";
    r.AlleDatenModuleFreigeben();
}

// An export at 0 %: while it is edited the empty row at its end carries the standard rate, so the
// totals name 19 %. The preview drops that row; the head then names no rate the print would show
// as "zzgl. 19,00 % USt. auf 0,00".
TEST_F(Speichern, ARateOnlyTheEmptyEndRowHadLeavesTheHeadBeforeAPreview)
{
    kopf(0, 5, QStringLiteral("S-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    sql("update MOV_OFFERS set PRICEKIND = 1 where ID = 5");
    // 2 pieces at 149.9 are 299.8, and at 0 % net and gross are the same.
    sql("update MOV_OFFERS_POSITIONS set VATCODE = 0, PRICENET_REDUCED_LC = 149.9, PRICENET_REDUCED_FC = 149.9, "
        "TOTALNET_REDUCED_LC = 299.8, TOTALNET_REDUCED_FC = 299.8, TOTALGROSS_REDUCED_LC = 299.8, TOTALGROSS_REDUCED_FC = 299.8");
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    db::DataSet &p = *m->PositionsDaten();
    p.last();
    // Makes sure there is an empty row at the end, whether or not the opening has added one, as
    // the whole test turns on that row.
    if (!m->IstAktuellerDatensatzLeer()) {
        p.append();
        p.post();
    }
    // The editor's grid gives its new row the firm's standard rate (19 % on the screen).
    p.edit();
    p.field(QStringLiteral("VATCODE")).setInteger(1);
    p.post();
    // A VAT code alone does not make a row count as filled; otherwise the preview would keep it
    // and with it the rate.
    ASSERT_TRUE(m->IstAktuellerDatensatzLeer());
    m->GesamtWerteEintragen();
    db::DataSet &k = *m->KopfDaten();
    ASSERT_DOUBLE_EQ(k.field(QStringLiteral("VAT1_PERCENT")).asDouble(), 19.0) << "the empty row is a position of the totals";

    // Removing the row must also work out the totals again and write them into the head, without a
    // call of GesamtWerteEintragen by the test.
    m->LeerePositionenFuerVorschauLoeschen();
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5")), 1);
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("VAT1_PERCENT")).asDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select VAT1_PERCENT from MOV_OFFERS where ID = 5")).toDouble(), 0.0)
        << "the print reads the head from the transaction";
    // The real position's net amount stays under the rate of 0 %, so the new totals have lost the
    // empty row's rate and nothing else.
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("VAT0_AMOUNT_NET_LC")).asDouble(), 299.8);
    r.AlleDatenModuleFreigeben();
}

// The save's stock and demand check of a stored order: the positions of the products that the
// changes since the opening touch (a changed amount, product or type, a deleted position), all
// of them before a preview or conversion, none when nothing changed; the same after the rows
// were read anew.
TEST_F(Speichern, TheSavesStockCheckLooksAtThePositionsOfTheProductsTheChangesTouch)
{
    // Every product is stock-kept, and the minimum of 1000 below lies far above any stock here.
    // Whatever product is checked is therefore shown, and the dialog's list tells exactly which
    // products the check looked at.
    sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, IS_PURCHASEPRODUCT = -1"));
    for (int produkt : {P, Q})
        sql(QStringLiteral("insert into BAS_PRODUCT_STORAGE_CONDITIONS (ID, PRODUCTID, STORAGE_AREA_ID, MIN_STOCK_LEVEL, "
                           "WARN_LEVEL_OUTGOING_GOODS, SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK) values (%1, %1, 1, 1000, 0, 1, -1)")
                .arg(produkt));
    kopf(1, 5, QStringLiteral("A-5"));
    position(1, 5, 1, 1, ptNormal, P, 2);
    position(1, 5, 2, 2, ptNormal, P, 3);
    position(1, 5, 3, 3, ptNormal, Q, 4);
    position(1, 5, 4, 4, ptNormal, Q, 5);
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Ware'"));
    struct Fall
    {
        const char *was;
        std::function<void(db::DataSet &)> aendern;
        QList<int> erwartet;
    };
    // Positions 1 and 2 are of P, 3 and 4 of Q, and a touched product brings all its positions.
    // Changing 3 gives 3 and 4. Moving 2 from P to Q touches both products and gives all four.
    // Position 1 turned into a free article no longer has the product, so P's other position 2 is
    // left, and deleting 2 leaves 1 in the same way.
    const Fall faelle[] = {
        {"nothing changed", [](db::DataSet &) {}, {}},
        {"an amount", setzen(3, "AMOUNT", 7), {3, 4}},
        {"a product: the old one and the new one", setzen(2, "PRODUCTID", Q), {1, 2, 3, 4}},
        {"a type: a free article leaves its product", setzen(1, "POSTYPE", int(ptFreierArtikel)), {2}},
        {"a brief description", setzen(4, "PRODUCT_BRIEF_DESCRIPTION_L02", QStringLiteral("goods")), {3, 4}},
        {"a deleted position", [](db::DataSet &p) { ASSERT_TRUE(p.locate(QStringLiteral("ID"), 2)); p.remove(); }, {1}},
        {"an amount written past the editor and read anew",
         [&](db::DataSet &p) {
             // Written by a statement and fetched by refresh(), so no edit of the dataset
             // announces the change; the check has to find it by comparing with the rows as
             // opened.
             dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = 9 where ID = 4"), trans.get());
             p.refresh();
         },
         {3, 4}},
    };
    // The stored copy's positions made at once (as when something asked for the copy first) or
    // not (the check reads the rows as opened).
    for (bool kopieGemacht : {false, true})
        for (bool neuGelesen : {false, true})
            for (const Fall &f : faelle) {
                SCOPED_TRACE(QStringLiteral("%1%2%3")
                                 .arg(QLatin1String(f.was), neuGelesen ? QStringLiteral(", rows read anew") : QString(),
                                      kopieGemacht ? QStringLiteral(", copy made at once") : QString())
                                 .toStdString());
                TVorgangsVerarbeitung &r = registry(1);
                ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
                // Asking for the stored copy makes it now, before any change. In the other round
                // it does not exist yet when the check runs, and both must give the same list.
                if (kopieGemacht)
                    ASSERT_TRUE(modul(r, 0)->GespeicherteVersion());
                db::DataSet &p = *modul(r, 0)->PositionsDaten();
                EXPECT_EQ(gezeigt(r, true), QList<int>{}) << "opened: nothing changed yet";
                f.aendern(p);
                if (neuGelesen)
                    p.refresh();
                EXPECT_EQ(gezeigt(r, true), f.erwartet);
                QList<int> alle;
                // Gathers what the whole check should list from the rows as they are after the
                // change. Rows without a product, such as the empty one at the end, are left out.
                for (p.first(); !p.eof(); p.next())
                    if (p.field(QStringLiteral("PRODUCTID")).asInteger() != 0)
                        alle << p.field(QStringLiteral("ID")).asInteger();
                std::sort(alle.begin(), alle.end());
                EXPECT_EQ(gezeigt(r, false), alle) << "before a preview or conversion every position";
                r.AlleDatenModuleFreigeben();
                // Undoes the case's change, so that the next one starts from the four stored
                // positions again.
                trans->rollback();
                trans->start();
            }
    // A brief description in any language makes a position one to check; without any it is not.
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = null, PRODUCT_BRIEF_DESCRIPTION_L10 = 'Ware' where ID = 1"));
    // Blanks count as no description. Position 2 therefore drops out of the list, while position 1
    // stays in it by its tenth language alone.
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = '  ' where ID = 2"));
    {
        TVorgangsVerarbeitung &r = registry(1);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        EXPECT_EQ(gezeigt(r, false), (QList<int>{1, 3, 4}));
        // The changed position is not listed itself, but it touches P, and so P's other position,
        // 1, is.
        setzen(2, "AMOUNT", 6)(*modul(r, 0)->PositionsDaten());
        EXPECT_EQ(gezeigt(r, true), QList<int>{1});
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
    }
    // Puts the descriptions back, so that the next part differs from the first in the stock record
    // of Q and nothing else.
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Ware', PRODUCT_BRIEF_DESCRIPTION_L10 = null"));
    // A change of a product the stock is not kept of: nothing to check, as the whole check finds.
    sql(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = 0 where ID = %1").arg(Q));
    {
        TVorgangsVerarbeitung &r = registry(1);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        setzen(3, "AMOUNT", 8)(*modul(r, 0)->PositionsDaten());
        EXPECT_EQ(gezeigt(r, true), QList<int>{});
        EXPECT_EQ(gezeigt(r, false), (QList<int>{1, 2}));
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
    }
    // A new document: every position.
    TVorgangsVerarbeitung &r = registry(1);
    // A new document has no stored rows to compare with, so the check limited to changes has to
    // list its position as well.
    ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
    db::DataSet &p = *modul(r, 0)->PositionsDaten();
    p.edit();
    p.field(QStringLiteral("PRODUCTID")).setInteger(P);
    p.field(QStringLiteral("AMOUNT")).setDouble(1);
    p.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01")).setString(QStringLiteral("Ware"));
    p.post();
    EXPECT_EQ(gezeigt(r, true), QList<int>{p.field(QStringLiteral("ID")).asInteger()});
}

// What the check finds is the product's: a save whose change touches a stock-kept product
// shows the dialog with its positions exactly when the whole check does, for each way a
// product comes to be shown or not.
TEST_F(Speichern, TheSavesStockDialogShowsWhatTheWholeCheckShowsOfTheTouchedProduct)
{
    bestandNurVonP();
    position(1, 5, 1, 1, ptNormal, P, 2);
    position(1, 5, 2, 2, ptNormal, P, 3);
    position(1, 5, 3, 3, ptNormal, Q, 4);
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Ware'"));
    // The rows of the order heads this connection has read so far (no stock figure reads them).
    const auto kopfLesungen = [&] { return zeilenGelesen(&dm->IB_ConnectionMain, QStringLiteral("MOV_ORDERS")); };
    struct Fall
    {
        const char *was;
        const char *bedingungen; // the values of MIN_STOCK_LEVEL, WARN_LEVEL_OUTGOING_GOODS, SALE_INSTANCE_LEVEL_CHECK; none: no row
        int bedarfsArt, bedarfsVorgang;
        bool gezeigt;
    };
    // A minimum of 1000 cannot be met here and one of -1000 is met easily, so each case turns on
    // one setting. The two checks of orders and delivery notes differ in the last value, 1 against
    // 2, and so do the two cases of demand. The warning level of 5 with a minimum that is met
    // shows that the level alone is enough.
    const Fall faelle[] = {
        {"below the minimum, checked in orders", "1000, null, 1", 0, 0, true},
        {"above the minimum, no warning level", "-1000, null, 1", 0, 0, false},
        {"below the minimum, checked in delivery notes only", "1000, null, 2", 0, 0, false},
        {"at the warning level", "-1000, 5, 1", 0, 0, true},
        {"no storage conditions", nullptr, 0, 0, false},
        {"demand made by orders", nullptr, 3, 1, true},
        {"demand made by delivery notes", nullptr, 3, 2, false},
        {"below the minimum with a proposal from it", "1000, null, 1", 1, 0, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The text of a case has three values; the fourth, which allows negative stock, is added
        // here for all of them. A case without conditions passes an empty text, and no row is
        // written.
        bedingungenVonP(QStringLiteral("MIN_STOCK_LEVEL, WARN_LEVEL_OUTGOING_GOODS, SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK"),
                        f.bedingungen ? QLatin1String(f.bedingungen) + QStringLiteral(", -1") : QString(), f.bedarfsArt, f.bedarfsVorgang);
        TVorgangsVerarbeitung &r = registry(1);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        db::DataSet &p = *modul(r, 0)->PositionsDaten();
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), 1));
        p.edit();
        p.field(QStringLiteral("AMOUNT")).setDouble(7);
        p.post();
        // Position 1 alone is changed below, yet 2 is expected with it, since both are of P.
        const QList<int> erwartet = f.gezeigt ? QList<int>{1, 2} : QList<int>{};
        const qint64 vorher = kopfLesungen();
        EXPECT_EQ(gezeigt(r, false), erwartet) << "the whole check";
        // Read between the two checks, as the end of the whole check and the start of the save's.
        // If the save's check has nothing to show, the total must not have moved past it.
        const qint64 ganz = kopfLesungen();
        EXPECT_GT(ganz, vorher) << "the whole check reads the document";
        EXPECT_EQ(gezeigt(r, true), erwartet) << "the save's check";
        if (!f.gezeigt)
            EXPECT_EQ(kopfLesungen(), ganz) << "with nothing to show the save's check reads nothing of the document";
        r.AlleDatenModuleFreigeben();
    }
}

// The states of a product in an order and in a purchase order at the edges of its storage
// conditions and demand settings: the same rows whether the whole documents are checked or only
// the positions of the product.
TEST_F(Speichern, TheStockCheckGivesTheSameRowsForTheWholeDocumentAndForTheTouchedProduct)
{
    // The order holds one position of P and one of Q. Q has no stock record, so the row with ID 2
    // must not appear in any expected list.
    bestandNurVonP();
    position(1, 5, 1, 1, ptNormal, P, 2);
    position(1, 5, 2, 2, ptNormal, Q, 4);
    sql(QStringLiteral("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DATE, NAME1, CONTACTID) "
                       "values (6, 'B-6', '2026-03-01 10:00:00', 'Lieferant', 11)"));
    position(7, 6, 3, 1, ptNormal, P, 3);
    // Marks the 3 pieces as still to come, which puts them among the ordered goods that a purchase
    // order is measured against.
    sql(QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_COMPLETE = 0, OPEN_AMOUNT = AMOUNT, CANCELLED = 0"));
    for (const char *t : {"MOV_ORDERS_POSITIONS", "MOV_PURCHASE_ORDERS_POSITIONS"})
        sql(QStringLiteral("update %1 set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Ware'").arg(QLatin1String(t)));
    TBestandsInformationen info;
    ASSERT_EQ(HoleBestandsInformationen(trans.get(), P, info), 0);
    // The limits of the cases are set relative to these two figures, one below, at or above them.
    // An order is measured against what is available, -2 after its own 2 pieces, a purchase order
    // against stock and ordered goods together, 3.
    const double A = info.GesamtVerfuegbar, SO = info.GesamtAufLager + info.GesamtBestellt;
    ASSERT_EQ(SO, 3.0) << "the purchase order's open amount is ordered";
    ASSERT_EQ(A, -2.0) << "the order's amount is reserved";
    struct Fall
    {
        const char *was;
        int art;
        // MIN, MAX, WARN_LEVEL_INCOMING_GOODS, WARN_LEVEL_OUTGOING_GOODS, SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK
        QString bedingungen;
        int bedarfsArt, bedarfsVorgang;
        QStringList zeilen;
        int ergebnis = 0;
    };
    // Puts the six limits into the order of the columns named below. Negative stock is allowed
    // unless a case says otherwise.
    const auto werte = [](double min, double max, double ein, double aus, int pruefung, int negativErlaubt = -1) {
        return QStringLiteral("%1, %2, %3, %4, %5, %6").arg(min).arg(max).arg(ein).arg(aus).arg(pruefung).arg(negativErlaubt);
    };
    // Direct orders are allowed: a demand that orders directly keeps its action.
    warenbuchungRechtPruefung() = [](const QString &recht) { return recht == QLatin1String("xBestellungen_Neu"); };
    // The minimum and maximum are crossed only beyond the limit: a minimum of -2 with -2 available
    // shows nothing, one of -1 shows 1 missing. The warning levels already speak when the figure
    // is equal to them. Demand made by orders reports the order's whole 2 pieces as missing. Where
    // a limit is null, its state reads 3 rather than 0, as in "3 3 2 0 0 0" with a maximum alone.
    const Fall faelle[] = {
        {"order: minimum at the available stock", 1, werte(A, 0, 0, A - 1, 1), 0, 0, {}},
        {"order: minimum at it, a proposal from it", 1, werte(A, 0, 0, A - 1, 1), 1, 0, {}},
        {"order: minimum above it, a proposal from it", 1, werte(A + 1, 0, 0, A - 1, 1), 1, 0, {QStringLiteral("1 0 1 1 1 0")}},
        {"order: minimum above it, an order from it", 1, werte(A + 1, 0, 0, A - 1, 1), 2, 0, {QStringLiteral("1 0 1 2 1 0")}},
        {"order: minimum above it, negative stock forbidden", 1, werte(A + 1, 0, 0, A - 1, 1, 0), 0, 0, {QStringLiteral("1 0 1 0 1 -1")}, 255},
        {"order: minimum above it, checked in delivery notes", 1, werte(A + 1, 0, 0, A - 1, 2), 1, 0, {}},
        {"order: warning level at the available stock", 1, werte(A, 0, 0, A, 1), 0, 0, {QStringLiteral("1 1 0 0 0 0")}},
        {"order: demand of orders", 1, werte(A, 0, 0, A - 1, 1), 3, 1, {QStringLiteral("1 0 0 1 2 0")}},
        {"order: demand of orders, ordered directly", 1, werte(A, 0, 0, A - 1, 1), 4, 1, {QStringLiteral("1 0 0 2 2 0")}},
        {"order: demand of delivery notes", 1, werte(A, 0, 0, A - 1, 1), 3, 2, {}},
        {"purchase order: maximum at stock and ordered", 7, werte(0, SO, SO + 1, 0, 1), 0, 0, {}},
        {"purchase order: maximum below it", 7, werte(0, SO - 1, SO + 1, 0, 1), 0, 0, {QStringLiteral("3 0 2 0 0 0")}},
        {"purchase order: incoming warning level at it", 7, werte(0, SO, SO, 0, 1), 0, 0, {QStringLiteral("3 2 0 0 0 0")}},
        {"purchase order: demand settings are the sales'", 7, werte(0, SO, SO + 1, 0, 7), 3, 7, {}},
        // One limit alone: the figures are still read for it.
        {"purchase order: only a maximum, below it", 7, QStringLiteral("null, %1, null, null, null, -1").arg(SO - 1), 0, 0,
         {QStringLiteral("3 3 2 0 0 0")}},
        {"purchase order: only an incoming warning level, at it", 7, QStringLiteral("null, null, %1, null, null, -1").arg(SO), 0, 0,
         {QStringLiteral("3 2 3 0 0 0")}},
        {"purchase order: no limit", 7, QStringLiteral("null, null, null, null, 7, -1"), 0, 0, {}},
        {"order: only a minimum, above it", 1, QStringLiteral("%1, null, null, null, 1, -1").arg(A + 1), 0, 0,
         {QStringLiteral("1 3 1 0 1 0")}},
        {"order: only an outgoing warning level, at it", 1, QStringLiteral("null, null, null, %1, 1, -1").arg(A), 0, 0,
         {QStringLiteral("1 1 3 0 0 0")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        bedingungenVonP(QStringLiteral("MIN_STOCK_LEVEL, MAX_STOCK_LEVEL, WARN_LEVEL_INCOMING_GOODS, WARN_LEVEL_OUTGOING_GOODS, "
                                       "SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK"),
                        f.bedingungen, f.bedarfsArt, f.bedarfsVorgang);
        ferolt::documents::TErstellterVorgang v;
        // The purchase order is document 6, the order document 5; the cases name the kind alone.
        v.VorgangsID = f.art == 7 ? 6 : 5;
        v.VorgangsArt = TVorgangsArt(f.art);
        EXPECT_EQ(zeilenDesDialogs({v}, f.ergebnis), f.zeilen) << "the whole document";
        v.NurProdukte = true;
        // Q is named as touched as well, and first, though it has no stock record: it must add no
        // row and must not keep P from being checked.
        v.Produkte = {Q, P};
        EXPECT_EQ(zeilenDesDialogs({v}, f.ergebnis), f.zeilen) << "the touched products";
    }
    warenbuchungRechtPruefung() = {};
}

// The save numbers the positions when their order changed: a row that became free text, a row
// another part of the program wrote past the editor's rows; numbered ones stay as they are.
TEST_F(Speichern, TheSaveNumbersWhatChangedTheOrderAndRowsWrittenPastTheEditor)
{
    kopf(1, 5, QStringLiteral("A-5"));
    for (int i = 1; i <= 3; ++i)
        position(1, 5, i, i, ptNormal, P, i);
    // Read from the table in the order of the positions, so a number that ended up on the wrong
    // row shows as a wrong sequence.
    const auto nummern = [&] {
        QStringList n;
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select POSNO from MOV_ORDERS_POSITIONS where ORDERID = 5 order by POSID");
        for (q.open(); !q.eof(); q.next())
            n << q.fieldByIndex(0).asString();
        return n;
    };
    TVorgangsVerarbeitung &r = registry(1);
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Kunde"));
    // The first save sets the start: the rows are numbered 1 to 3 already, and a change in the
    // head alone leaves them so.
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    db::DataSet &p = *m->PositionsDaten();
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 2));
    p.edit();
    p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierText);
    p.field(QStringLiteral("PRODUCTID")).clear();
    p.post();
    // The row gets a text because the save removes text rows without one. It is written past the
    // editor, hence the refresh before the save.
    text(1, 2, QStringLiteral("Ein Text"));
    p.refresh();
    ASSERT_EQ(m->Speichern(false), 0);
    // The free text loses its number and the row after it moves up from 3 to 2.
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2")}));

    // A row written by another part of the program in the same transaction, not read by the editor.
    dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, INPUTAMOUNT, "
                       "POSNO_USER_EDITED, PRODUCT_BRIEF_DESCRIPTION_L01) values (gen_id(%1, 1), 5, 9, null, 0, %2, 1, 1, 0, 'Ware')")
            .arg(art(1).PositionsGenerator)
            .arg(P),
        trans.get());
    // Nothing was changed in the editor since the last save, so the row has to be noticed in the
    // table. It stands last by its place 9 and gets the next number, 3.
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2"), QStringLiteral("3")}));
    QStringList gezeigt;
    for (p.first(); !p.eof(); p.next())
        gezeigt << p.field(QStringLiteral("POSNO")).asString();
    // The first four rows are compared, as the editor may show an empty row after the stored ones.
    EXPECT_EQ(gezeigt.mid(0, 4), nummern()) << "the editor shows the rows as stored";
    r.AlleDatenModuleFreigeben();
}

} // namespace

// The stored copy is the rows as they were opened, whatever changed them since and whenever its
// positions are made: as a copy made at once after the opening, for each kind of column.
TEST_F(Speichern, TheStoredCopyIsTheRowsAsOpenedAfterEachKindOfChange)
{
    struct Fall
    {
        const char *was;
        std::function<void(db::DataSet &)> aendern;
    };
    // One case for each kind of value a row can hold, plus a product, a row changed twice, a
    // deleted row and rows read anew. In the last, the refresh makes the dataset itself hold the
    // new values, so the copy cannot be taken from the rows shown.
    const Fall faelle[] = {
        {"a number", setzen(1, "AMOUNT", 7)},
        {"a text", setzen(1, "PRODUCT_BRIEF_DESCRIPTION_L01", QStringLiteral("Anders"))},
        {"a null filled", setzen(2, "PRICENET_LC", 3.25)},
        {"a text made null", setzen(1, "INDIVIDUAL03", QVariant())},
        {"a blob", setzen(3, "PRODUCT_DESCRIPTION_L01", ferolt::richtext::fromPlainText(QStringLiteral("Neu")))},
        {"a product", setzen(2, "PRODUCTID", Q)},
        {"a row changed twice",
         [&](db::DataSet &p) {
             setzen(1, "AMOUNT", 7)(p);
             setzen(1, "PRODUCT_BRIEF_DESCRIPTION_L01", QStringLiteral("Zweimal"))(p);
         }},
        {"a deleted row",
         [](db::DataSet &p) {
             ASSERT_TRUE(p.locate(QStringLiteral("ID"), 2));
             p.remove();
         }},
        {"the rows read anew after a change", [&](db::DataSet &p) {
             setzen(3, "AMOUNT", 9)(p);
             p.refresh();
         }},
    };
    // The copy's positions, one line each.
    const auto kopie = [](const ferolt::documents::PositionDocument &d) {
        // One line per position, with a column for every kind of change in the cases: numbers, a
        // price that may be null, a short text, the third individual field and the long
        // description as hex, so that a difference in any of them shows in the comparison.
        QStringList z;
        for (int i = 0; i < d.AnzahlPositionen(); ++i) {
            const ferolt::documents::TStandardVorgangsPosition &p = *d.svpHolePosition(i);
            z << QStringLiteral("%1 %2 %3 %4 %5 [%6] [%7] %8")
                     .arg(p.PositionsID())
                     .arg(p.PositionsNummerIntern())
                     .arg(p.ProduktID())
                     .arg(p.Menge())
                     .arg(p.EinzelPreisNetto().Eigenwaehrung)
                     .arg(p.ProduktKurzBeschreibung().Sprache[0], p.IndividuelleFelder().Feld[2],
                          QString::fromLatin1(p.ProduktBeschreibung().slot(0).toHex()));
        }
        return z;
    };
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        kopf(k, 5, QStringLiteral("R-5"));
        position(k, 5, 1, 1, ptNormal, P, 2);
        position(k, 5, 2, 2, ptNormal, P, 3);
        position(k, 5, 3, 3, ptNormal, Q, 4);
        // Every row gets values made from its ID, so rows mixed up in the copy would be noticed.
        // Row 2 then loses its price, to have a null that a case can fill.
        sql(QStringLiteral("update %1 set PRICENET_LC = ID * 1.5, PRODUCT_BRIEF_DESCRIPTION_L01 = 'Kurz ' || ID, INDIVIDUAL03 = 'F' || ID where %2 = 5")
                .arg(art(k).VorgangsPositionsTabelle, art(k).VorgangsIDFeldname));
        sql(QStringLiteral("update %1 set PRICENET_LC = null where ID = 2").arg(art(k).VorgangsPositionsTabelle));
        text(k, 3, QStringLiteral("Beschreibung"));
        QStringList erwartet;
        {
            TVorgangsVerarbeitung &r = registry(k);
            ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
            // The copy is asked for before anything is changed, and this is what the later copies
            // are measured against.
            erwartet = kopie(*modul(r, 0)->GespeicherteVersion());
            r.AlleDatenModuleFreigeben();
        }
        ASSERT_EQ(erwartet.size(), 3);
        // Checks the measure itself with values known from the set-up: row 2 has a null price,
        // which reads as 0, and no long description, so its line ends after the blank.
        EXPECT_EQ(erwartet.at(1), QStringLiteral("2 2 %1 3 0 [Kurz 2] [F2] ").arg(P));
        // The price is 3 times 1.5. The line is cut before the hex of the description; "[Kurz 3]"
        // has a blank of its own, so the words up to "[F3]" are numbers 0 to 7.
        EXPECT_EQ(erwartet.at(2).section(u' ', 0, 7), QStringLiteral("3 3 %1 4 4.5 [Kurz 3] [F3]").arg(Q));
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.was);
            // Takes the case's changes back when the round ends, without giving up the rows set up
            // before the loop.
            db::SavepointScope zurueck(trans.get(), QStringLiteral("FALL"));
            TVorgangsVerarbeitung &r = registry(k);
            ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
            PositionDocumentModule *m = modul(r, 0);
            f.aendern(*m->PositionsDaten());
            // The copy is asked for here for the first time, after the change, and must still give
            // the rows as they were when the document was opened.
            EXPECT_EQ(kopie(*m->GespeicherteVersion()), erwartet);
            r.AlleDatenModuleFreigeben();
        }
        trans->rollback();
        trans->start();
    }
}
