// The editing data module of purchase orders on a real company database: new orders with their
// head defaults, the save codes, the status of a stored order, the delivery columns of the
// positions and the head's delivery state, and the guard of rows whose goods were received.
#include "EinkaufsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "ModalSteps.h"
#include "documents/AlleProduktzeilenUmwandeln.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemQuery.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrame01.h"
#include "documents/editors/DocumentEditorPages.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/FrameParts.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungsOptionen01.h"
#include "documents/processing/uFR_WarenbuchungenZuVorgangVerwalten01.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigen01.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigenDM.h"
#include <QLabel>

#include <QAction>
#include <QDate>
#include <QSignalSpy>
#include <QMenu>
#include <QPushButton>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

using namespace ferolt::processing;
using ferolt::documents::DocumentKindTraits;

namespace {

using Modul = TFR_BestellungNeuBearbeitenFrameDM;

// Tests the editing module on a small company. kopf() and position() write orders straight into
// the tables, oeffnen() and neu() have a registry of kind 7 make the module, and the test changes
// its head and position datasets as the editor would. The registries own the modules, so a module
// pointer ends with its registry. Tests that repeat a case let the modules go first and then roll
// the transaction back, which lets the same IDs be used again.
class Bestellung : public EinkaufsTest
{
protected:
    void SetUp() override
    {
        EinkaufsTest::SetUp();
        // Registers how a module of kind 7 is made; registry(7) needs it to open an order. The
        // generators then start at 1000, so IDs drawn by the module can't meet the small ones the
        // tests insert by hand.
        BestellungsBearbeitungRegistrieren();
        sql("set generator MOV_PURCH_ORD_PRIMARYKEY to 1000");
        sql("set generator MOV_PURCH_ORD_POS_PRIMARYKEY to 1000");
    }
    // Inserts an open order (delivery state 10, neither cancelled nor locked) for contact 21.
    // extra is the assignment list of a second update, for example "CANCELLED = -1, LOCKED = -1",
    // so a test can override the defaults without another insert.
    void kopf(int id, const QString &nummer, const QString &name = QStringLiteral("Lieferant"), const QString &extra = {})
    {
        tsql(QStringLiteral("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DATE, NAME1, CONTACTID, USERID, "
                           "INSERTDATE, PURCHASE_ORDER_DELIVERYSTATE, CANCELLED, LOCKED) values (%1, '%2', '2026-03-01 10:00:00', "
                           "'%3', 21, -102, '2026-03-01 10:00:00', 10, 0, 0)")
                .arg(id).arg(nummer, name));
        if (!extra.isEmpty())
            tsql(QStringLiteral("update MOV_PURCHASE_ORDERS set %1 where ID = %2").arg(extra).arg(id));
    }
    // A described product row; geliefert pieces received (without a booking row).
    void position(int kopfId, int id, int posId, int produkt, double menge, double geliefert = 0)
    {
        // The open amount and the completion flag are derived from the two quantities. 10 ordered
        // and 6 received give 4 open and 0 for the flag, 3 of 3 give 0 open and -1. When more came
        // than was ordered, std::max keeps the open amount at 0 while the flag still turns -1. The
        // position number is the same as posId.
        tsql(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, "
                           "AMOUNT, INPUTAMOUNT, POSNO_USER_EDITED, PRODUCT_DESCRIPTION_L01, DELIVERY_AMOUNT, OPEN_AMOUNT, "
                           "DELIVERY_COMPLETE, CANCELLED, VATCODE) values (%1, %2, %3, '%3', 0, %4, %5, %5, 0, 'Ware', %6, %7, %8, 0, 1)")
                .arg(id).arg(kopfId).arg(posId).arg(produkt).arg(menge).arg(geliefert).arg(std::max(0.0, menge - geliefert))
                .arg(menge - geliefert <= 0 ? -1 : 0));
    }
    // In the given transaction; null: the module's own.
    Modul *oeffnen(int id, db::FbTransaction *t)
    {
        // Opens a stored order in a new registry. A result other than 0 becomes a null pointer,
        // which the tests assert. The returned module stays the property of the registry and is
        // valid until that registry is cleared.
        TVorgangsVerarbeitung &r = registry(7);
        if (r.editDocument(t, id, nullptr, 1, false, false) != 0)
            return nullptr;
        return dynamic_cast<Modul *>(r.moduleAt(0));
    }
    Modul *neu()
    {
        // Starts a new order in the test's transaction; the module has drawn its ID and added an
        // empty row by then, which the tests fill through first() and edit().
        TVorgangsVerarbeitung &r = registry(7);
        if (r.newDocument(trans.get(), {}, nullptr) != 0)
            return nullptr;
        return dynamic_cast<Modul *>(r.moduleAt(0));
    }
    // Moves the module's own position dataset to the row and returns that dataset, not a copy. A
    // later locate therefore moves the row under a reference obtained earlier.
    db::DataSet &zeile(Modul *m, int id)
    {
        db::DataSet &p = *m->PositionsDaten();
        EXPECT_TRUE(p.locate(QStringLiteral("ID"), id));
        return p;
    }
    int anzahl(const QString &tabelle, const QString &bedingung)
    {
        return wert(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
    }
};

TEST_F(Bestellung, TheTraitsOfPurchaseOrdersNameWhatTheSchemaHas)
{
    // The traits are plain strings that the compiler can't check against the database. The test
    // compares them first and then looks up the generators and constraints in the Firebird system
    // tables, so a renamed table object shows up here and not in the middle of a save.
    const DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(7);
    EXPECT_EQ(t.VorgangsKopfTabelle, QStringLiteral("MOV_PURCHASE_ORDERS"));
    EXPECT_EQ(t.VorgangsPositionsTabelle, QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"));
    EXPECT_EQ(t.KopfGenerator, QStringLiteral("MOV_PURCH_ORD_PRIMARYKEY"));
    EXPECT_EQ(t.PositionsGenerator, QStringLiteral("MOV_PURCH_ORD_POS_PRIMARYKEY"));
    EXPECT_EQ(t.EindeutigerNummernSchluessel, QStringLiteral("UK_MOV_PURCHASE_ORDERS"));
    EXPECT_EQ(t.KonditionsTextFeldPraefix, QStringLiteral("TEXT_PURCHASE_ORDERS_L"));
    EXPECT_EQ(t.AnmerkungsTabellenPraefix, QStringLiteral("KontaktUndProduktAnmerkungenBE"));
    EXPECT_EQ(t.FrameNamensFormat, QStringLiteral("FR_BestellungNeuBearbeitenFrame%d"));
    EXPECT_EQ(t.Texte.TabTitel, QStringLiteral("BE (%s)"));
    EXPECT_EQ(t.Texte.PositionenSpeichernFehler, QStringLiteral("Fehler beim Speichern der Bestellungspositionen aufgetreten. [%s]"));
    EXPECT_EQ(t.AngebotenePositionsTypen, (QList<quint8>{ptNormal, ptFreierArtikel, ptFreierText}));
    EXPECT_TRUE(t.Einkauf);
    // A pointer to a member, not to a contact: it says which of the configured default contacts
    // belongs to this kind.
    EXPECT_EQ(t.StandardKontakt, &ferolt::configuration::TStandardKontakte::skBestellungen);
    for (const char *g : {"MOV_PURCH_ORD_PRIMARYKEY", "MOV_PURCH_ORD_POS_PRIMARYKEY"})
        EXPECT_EQ(wert(QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'").arg(QLatin1String(g))).toInt(), 1) << g;
    for (const char *k : {"UK_MOV_PURCHASE_ORDERS", "FK_MOV_PURCH_ORD_POS_ORDERID", "FK_MOV_PURCH_ORD_POS_PRODUCTID",
                          "FK_MOV_PRICE_INQ_POS_INQUIRYID", "FK_MOV_PRICE_INQ_POS_PRODUCTID"})
        EXPECT_EQ(wert(QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = '%1'").arg(QLatin1String(k))).toInt(), 1)
            << k;

    // Positions go with their head; a product in use stays.
    kopf(5, QStringLiteral("BE-5"));
    position(5, 1, 1, P, 2);
    // The position refers to the product, so the database refuses to delete it. The refused
    // statement does not end the transaction, and the head can be deleted right after it; its
    // position must then have gone along.
    EXPECT_ANY_THROW(tsql(QStringLiteral("delete from BAS_PRODUCTS where ID = %1").arg(int(P))));
    tsql("delete from MOV_PURCHASE_ORDERS where ID = 5");
    EXPECT_EQ(anzahl(QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"), QStringLiteral("PURCHASE_ORDERID = 5")), 0);
}

TEST_F(Bestellung, SaveCodesOfPurchaseOrders)
{
    // The save codes under test: -3 when no row is filled, -4 when NAME1 holds nothing but blanks,
    // 0 when the order was stored. The second case has a filled row so that the missing name alone
    // can be the reason.
    struct Fall
    {
        const char *was;
        const char *name;
        bool produkt;
        int erwartet;
    };
    for (const Fall &f : {Fall{"only the empty row", "Lieferant", false, -3}, Fall{"NAME1 of blanks", "   ", true, -4},
                          Fall{"complete", "Lieferant", true, 0}}) {
        SCOPED_TRACE(f.was);
        Modul *m = neu();
        ASSERT_TRUE(m);
        // Noted while the module exists; the ID is still needed for reading the stored head.
        const int id = m->DatensatzID;
        db::DataSet &k = *m->KopfDaten();
        k.field(QStringLiteral("NAME1")).setString(QLatin1String(f.name));
        if (f.produkt) {
            db::DataSet &p = *m->PositionsDaten();
            p.first();
            p.edit();
            p.field(QStringLiteral("PRODUCTID")).setInteger(P);
            p.post();
        }
        EXPECT_EQ(m->Speichern(false), f.erwartet);
        if (f.erwartet == 0) {
            EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_PURCHASE_ORDERS where ID = %1").arg(id)).toString(), QStringLiteral("Lieferant"));
        }
        // The module goes before its transaction is rolled back, because its datasets work in that
        // transaction. The rollback then removes the order of this round.
        registries.clear();
        trans->rollback();
        trans->start();
    }

    // Read-only: nothing is written.
    kopf(5, QStringLiteral("BE-5"));
    position(5, 1, 1, P, 2);
    // The order is committed because the read-only transaction below is a different one and would
    // not see it otherwise.
    trans->commit();
    trans->start();
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction lesend(&dm->IB_ConnectionMain, o);
    lesend.start();
    Modul *r = oeffnen(5, &lesend);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->SchreibschutzAktiv);
    // One stored row, one shown row. An order opened for editing also gets an empty row to type
    // into, which would make it two here.
    EXPECT_EQ(r->PositionsDaten()->recordCount(), 1) << "no empty row while read-only";
    // Saving a read-only order reports success without doing anything, so a caller can treat it
    // like an unchanged order.
    EXPECT_EQ(r->Speichern(false), 0);
    registries.clear();
    lesend.rollback();
}

TEST_F(Bestellung, AHeadHeldElsewhereFailsTheSaveWithMinusFiveAndNothingIsCommitted)
{
    kopf(5, QStringLiteral("BE-5"));
    position(5, 1, 1, P, 2);
    trans->commit();
    trans->start();
    // Null makes the module open the order in a transaction of its own. The order therefore had to
    // be committed above, and the final check can tell what the module committed from what it
    // merely wrote.
    Modul *m = oeffnen(5, nullptr);
    ASSERT_TRUE(m);
    m->KopfDaten()->edit();
    m->KopfDaten()->field(QStringLiteral("NAME2")).setString(QStringLiteral("neu"));
    db::DataSet &p = zeile(m, 1);
    p.edit();
    p.field(QStringLiteral("AMOUNT")).setDouble(7);
    p.post();

    // A second connection plays another workstation. Setting NAME2 to its own value changes
    // nothing but keeps the head's record locked until halter is rolled back. It starts after the
    // module has opened the order, so the conflict appears at the save and not at the opening.
    auto zweite = datenbank.attachAnother();
    db::TransactionOptions o;
    o.wait = false;
    db::FbTransaction halter(zweite.get(), o);
    halter.start();
    db::FbQuery q(zweite.get(), &halter);
    q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set NAME2 = NAME2 where ID = 5");
    q.execute();
    dialoge->clear();
    // The save can't write the head and returns -5 with a message that carries the reason. The
    // number BE-5 must survive: a waiting conflict must not be mistaken for a number already
    // taken, which would draw a new one.
    EXPECT_EQ(m->Speichern(false), -5);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text,
              QStringLiteral("Fehler beim Speichern der Bestellungsdaten aufgetreten. [Wartezeit beim Posten überschritten. (-4)]"))
        << dialoge->last().text.toStdString();
    EXPECT_EQ(m->ZuVerwendendeBestellnummer(), QStringLiteral("BE-5")) << "a held head is no taken number";
    halter.rollback();
    registries.clear();
    // A fresh transaction reads what is really committed. NAME2 is still null and the amount still
    // 2, although the row with 7 had been posted in the module: the failed save left nothing
    // behind.
    trans->commit();
    trans->start();
    EXPECT_TRUE(wert("select NAME2 from MOV_PURCHASE_ORDERS where ID = 5").isNull());
    EXPECT_EQ(wert("select AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 1").toDouble(), 2.0);
}

TEST_F(Bestellung, TheStatusOfAStoredOrder)
{
    struct Fall
    {
        const char *spalten;
        TVorgangsStatus status;
        bool wiederherstellen;
    };
    // The status is read from three columns with an order of precedence. Each of the three special
    // cases has LOCKED = -1, yet CANCELLED = -1 gives cancelled and the order state 2 gives
    // credited; locked is the answer when LOCKED stands alone.
    const Fall faelle[] = {
        {"CANCELLED = 0", ferolt::documents::vsNormal, true},
        {"CANCELLED = -1, LOCKED = -1", ferolt::documents::vsStorniert, false},
        {"PURCHASE_ORDER_STATE = 2, LOCKED = -1", ferolt::documents::vsGutgeschrieben, false},
        {"LOCKED = -1", ferolt::documents::vsGesperrt, false},
    };
    int id = 10;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.spalten);
        kopf(id, QStringLiteral("BE-%1").arg(id), QStringLiteral("Lieferant"), QLatin1String(f.spalten));
        position(id, id, 1, P, 2);
        Modul *m = oeffnen(id, trans.get());
        ASSERT_TRUE(m);
        EXPECT_EQ(m->VorgangsStatus, f.status);
        // Restoring the stored version is only for a normal order: the change stays otherwise.
        m->KopfDaten()->edit();
        // The change is posted on purpose, so Abbrechen(true) has something to take back. For the
        // normal order the stored "Lieferant" returns, for the other three "geaendert" stays in
        // the table.
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("geaendert"));
        m->KopfDaten()->post();
        EXPECT_EQ(m->Abbrechen(true), 0);
        EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_PURCHASE_ORDERS where ID = %1").arg(id)).toString(),
                  f.wiederherstellen ? QStringLiteral("Lieferant") : QStringLiteral("geaendert"));
        ++id;
    }
}

TEST_F(Bestellung, TheAmountKeepsOpenAmountCompletionAndDateTrue)
{
    kopf(5, QStringLiteral("BE-5"));
    // 10 ordered and 6 received, so 4 are open at the start. The cases below run on this one row
    // one after the other; each begins with what the previous one left.
    position(5, 1, 1, P, 10, 6);
    Modul *m = oeffnen(5, trans.get());
    ASSERT_TRUE(m);
    struct Fall
    {
        double menge;
        double offen;
        int komplett;
        bool datum;
    };
    // One second back, so that a date stamped within the same second still counts as not earlier.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    // Against 6 received: an amount of 6 leaves nothing open and sets the flag and the date; 12
    // leaves 12 - 6 = 6 open and removes both again; 0 and 4 lie below what came and give 0 open,
    // not a negative amount, with the row complete.
    for (const Fall &f : {Fall{6, 0, -1, true}, Fall{12, 6, 0, false}, Fall{0, 0, -1, true}, Fall{4, 0, -1, true}}) {
        SCOPED_TRACE(f.menge);
        db::DataSet &p = zeile(m, 1);
        p.edit();
        p.field(QStringLiteral("AMOUNT")).setDouble(f.menge);
        // The dependent fields are read before the post: they follow as soon as the amount is set,
        // not when the row is stored.
        EXPECT_EQ(p.field(QStringLiteral("INPUTAMOUNT")).asDouble(), f.menge);
        EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), f.offen);
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), f.komplett);
        EXPECT_EQ(!p.field(QStringLiteral("DELIVERY_DATE")).isNull(), f.datum);
        if (f.datum) {
            EXPECT_GE(p.field(QStringLiteral("DELIVERY_DATE")).asDateTime(), vorher);
        }
        p.post();
    }
}

TEST_F(Bestellung, TheHeadsDeliveryStateFollowsTheStoredRows)
{
    kopf(5, QStringLiteral("BE-5"));
    Modul *m = oeffnen(5, trans.get());
    ASSERT_TRUE(m);
    db::DataSet &k = *m->KopfDaten();
    // Has the module work out the state from the stored rows and reads it from the head. The
    // statements in between change the table directly, behind the module's back, so the result
    // can't come from rows the module has in memory.
    const auto zustand = [&] {
        m->PositionsMengenGeaendert(false);
        return k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger();
    };
    // Only undescribed rows: open.
    tsql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSTYPE, PRODUCTID, AMOUNT, OPEN_AMOUNT, "
        "POSNO_USER_EDITED, DELIVERY_COMPLETE, CANCELLED) values (1, 5, 1, 0, 1, 5, 0, 0, -1, 0)");
    k.edit();
    // A wrong state of 30 is set first, so the expected 10 has to be derived and can't simply be
    // left over. The one row so far has no description and is not counted, although it is marked
    // complete.
    k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).setInteger(30);
    EXPECT_EQ(zustand(), 10);
    position(5, 2, 2, P, 10);
    position(5, 3, 3, Q, 4);
    EXPECT_EQ(zustand(), 10);
    EXPECT_TRUE(k.field(QStringLiteral("DELIVERY_DATE")).isNull());
    tsql("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 4, OPEN_AMOUNT = 6 where ID = 2");
    // 4 of 10 received on one row and nothing of 4 on the other: partly delivered.
    EXPECT_EQ(zustand(), 20);
    tsql("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = AMOUNT, OPEN_AMOUNT = 0 where ID in (2, 3)");
    EXPECT_EQ(zustand(), 30);
    const QDateTime einmal = k.field(QStringLiteral("DELIVERY_DATE")).asDateTime();
    EXPECT_TRUE(einmal.isValid());
    // The date is replaced by an older one to prove the next calculation keeps it. A date is set
    // when the order becomes fully delivered and is not renewed as long as that lasts.
    k.field(QStringLiteral("DELIVERY_DATE")).setDateTime(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    EXPECT_EQ(zustand(), 30);
    EXPECT_EQ(k.field(QStringLiteral("DELIVERY_DATE")).asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(8, 0))) << "set once";
    // An open row added and its deletion.
    position(5, 4, 4, P, 3);
    // One open row is enough to bring the order from 30 back to 20, and the date of the full
    // delivery goes with it. Without that row the state is 30 again.
    EXPECT_EQ(zustand(), 20);
    EXPECT_TRUE(k.field(QStringLiteral("DELIVERY_DATE")).isNull());
    tsql("delete from MOV_PURCHASE_ORDERS_POSITIONS where ID = 4");
    m->PositionsMengenGeaendert(true);
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 30);
}

TEST_F(Bestellung, ASaveStoresTheDeliveryStateOfTheRowsLeftAfterTheEmptyOnesAreDeleted)
{
    struct Fall
    {
        const char *was;
        QList<std::pair<double, double>> zeilen; // ordered, received
        bool leereGezaehlteZeile;                // a row without product or text, 5 open: counted, but empty
        int kopfVorher, erwartet;
    };
    // The save has to delete the empty rows first and work out the state afterwards. With 10 of 10
    // received and the empty row's 5 pieces still counted, the order would come out as partly
    // delivered (20); once that row is gone it is 30. kopfVorher differs from the expected state
    // in each case, so an unchanged head fails.
    const Fall faelle[] = {
        {"partly delivered", {{10, 4}}, false, 10, 20},
        {"all delivered", {{4, 4}, {3, 3}}, false, 10, 30},
        {"a stale head follows its open rows", {{10, 0}}, false, 30, 10},
        {"the counted empty row is gone before the state is worked out", {{10, 10}}, true, 10, 30},
        {"only the counted empty row keeps the rest open", {{10, 0}}, true, 30, 10},
        {"an empty row between two goes and the rest is numbered without a gap", {{10, 10}, {4, 0}}, true, 10, 20},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        kopf(5, QStringLiteral("BE-5"), QStringLiteral("Lieferant"), QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE = %1").arg(f.kopfVorher));
        // The empty row stands second: the rows after it move up.
        int id = 1;
        QStringList nummern;
        for (const auto &[menge, geliefert] : f.zeilen) {
            // With an empty row in play, the rows after the first move one place down: the second
            // real row gets POSID 3 and leaves 2 for the empty one. After the save the numbers
            // must read "1,2". The products alternate between the rows.
            position(5, id, f.leereGezaehlteZeile && id > 1 ? id + 1 : id, id % 2 ? P : Q, menge, geliefert);
            nummern << QString::number(id);
            ++id;
        }
        if (f.leereGezaehlteZeile)
            tsql(QStringLiteral("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSID, POSNO, POSTYPE, PRODUCTID, "
                                "AMOUNT, INPUTAMOUNT, POSNO_USER_EDITED, PRODUCT_DESCRIPTION_L01, DELIVERY_AMOUNT, OPEN_AMOUNT, "
                                "DELIVERY_COMPLETE, CANCELLED, VATCODE) values (50, 5, 2, '2', 0, 0, 5, 5, 0, null, 0, 5, 0, 0, 1)"));
        Modul *m = oeffnen(5, trans.get());
        ASSERT_TRUE(m);
        // One state per save, however many empty rows go.
        QSignalSpy zustaende(m, &Modul::LieferstatusAktualisiert);
        EXPECT_EQ(m->Speichern(false), 0);
        EXPECT_EQ(zustaende.count(), 1);
        // The rows are sorted in the inner select and joined by list(), so the string shows the
        // position numbers in the order of the rows and a gap or a swap would show up.
        EXPECT_EQ(wert("select list(POSNO, ',') from (select POSNO from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 5 "
                       "order by POSID)").toString(),
                  nummern.join(u','));
        EXPECT_EQ(anzahl(QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"), QStringLiteral("PURCHASE_ORDERID = 5")), f.zeilen.size());
        EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 5").toInt(), f.erwartet);
        // The delivery date in the head goes with state 30: it is there exactly when the order is
        // fully delivered.
        EXPECT_EQ(!wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 5").isNull(), f.erwartet == 30);
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), f.erwartet);
        EXPECT_EQ(int(ErmittleBestellungsLieferstatus(trans.get(), 5)), f.erwartet);
        // After the save a deleted row moves the head's state again.
        db::DataSet &p = zeile(m, 1);
        // After the save the module still follows its rows. The expected state is not written down
        // here but taken from the function that reads the stored rows, which must agree with the
        // head.
        p.remove();
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(),
                  int(ErmittleBestellungsLieferstatus(trans.get(), 5)));
        // The modules are released before the rollback; the next round then inserts order 5 with
        // the same IDs again.
        registries.back()->AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
    }
}

TEST_F(Bestellung, NewRowsCarryDeliveryDefaultsAndAFreeArticleIsOrderedUnderItsNumber)
{
    Modul *m = neu();
    ASSERT_TRUE(m);
    db::DataSet &p = *m->PositionsDaten();
    p.first();
    // A new row starts with zeros rather than nulls in the delivery columns, so sums and
    // comparisons over them work from the beginning.
    for (const char *s : {"DELIVERY_AMOUNT", "DELIVERY_INPUTAMOUNT"})
        EXPECT_EQ(p.field(QLatin1String(s)).asDouble(), 0.0) << s;
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("CANCELLED")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), 1.0);
    p.edit();
    // A free article has no supplier conditions, so its own number is taken over as the supplier's
    // number when the row is posted. For a product row the two are different things: S-9 entered
    // by hand must survive the post.
    p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierArtikel);
    p.field(QStringLiteral("PRODUCTNO")).setString(QStringLiteral("FREI-1"));
    p.post();
    EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("FREI-1"));
    p.edit();
    p.field(QStringLiteral("POSTYPE")).setInteger(ptNormal);
    p.field(QStringLiteral("CONTACT_PRODUCTNO")).setString(QStringLiteral("S-9"));
    p.post();
    EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("S-9")) << "product rows keep the supplier's number";
}

// ---------------------------------------------------------------------------------------------
// The demo company: BE-50001 fully received, BE-50002 partly, BE-50003 open.

class DemoBestellung : public ::testing::Test
{
protected:
    // The demo fixture works in one transaction that is never committed by the tests of the
    // module, so wert() sees the unsaved work and TearDown throws it away. Session data is loaded
    // before the modules, and purchase orders are registered so that registry() can open them.
    // wait = false makes a record held by another connection fail at once; with waiting, a test
    // that holds a record itself would hang.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        BestellungsBearbeitungRegistrieren();
        db::TransactionOptions o;
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma.dm->IB_ConnectionMain, o);
        trans->start();
    }
    void TearDown() override
    {
        // The modules go first, because their datasets still use the transaction. A test may
        // already have ended the transaction, hence the check before the rollback.
        registries.clear();
        if (trans && trans->isActive())
            trans->rollback();
        ferolt::lookups::releaseSessionData(*Global());
    }
    QVariant wert(const QString &select)
    {
        // Reads inside the test's transaction and so sees changes not committed yet, unlike a read
        // through a second connection.
        return firstValue(&firma.dm->IB_ConnectionMain, trans.get(), select);
    }
    TVorgangsVerarbeitung &registry()
    {
        // Each call adds another registry and returns that one. The vector holds pointers, so a
        // reference returned earlier stays valid when the vector grows.
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(7)));
        return *registries.back();
    }
    double bestand(int produkt) { return ErmittleLagerbestand(trans.get(), produkt, 1, 0, -1, 0); }

    testsupport::DemoCompany firma;
    // Declared after the company and before the registries: in the reverse order of destruction
    // the registries go first, then the transaction, then the company.
    std::unique_ptr<db::FbTransaction> trans;
    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
};

TEST_F(DemoBestellung, TheDemoOrdersCarryTheirDeliveryStateAndTheStockStaysAsItWas)
{
    EXPECT_EQ(wert("select list(PURCHASE_ORDERNO || ':' || PURCHASE_ORDER_DELIVERYSTATE, ' ') from "
                   "(select PURCHASE_ORDERNO, PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS order by ID)").toString(),
              QStringLiteral("BE-50001:30 BE-50002:20 BE-50003:10"));
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        // The states stored with the demo data are compared with what the function derives from
        // the rows. If the two differed, the first edit of an untouched demo order would already
        // change its state.
        EXPECT_EQ(int(ErmittleBestellungsLieferstatus(trans.get(), id)),
                  wert(QStringLiteral("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = %1").arg(id)).toInt());
    }
    EXPECT_EQ(bestand(1), 116.0);
    EXPECT_EQ(bestand(2), 10.0) << "8 + 4 received - 2 delivered with LS-20002";
    EXPECT_EQ(bestand(4), 25.0);
}

// The demo's purchase orders and price requests can be converted: the conversion options offer
// every position of each, as for a document saved in the program.
TEST_F(DemoBestellung, EveryDemoPurchaseOrderAndPriceRequestOffersItsPositionsForConversion)
{
    struct Art
    {
        ferolt::documents::TVorgangsArt art;
        const char *kopf, *positionen, *bezug;
    };
    const Art arten[] = {{7, "MOV_PURCHASE_ORDERS", "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID"},
                         {8, "MOV_PRICE_INQUIRIES", "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID"}};
    for (const Art &a : arten) {
        QList<int> vorgaenge;
        {
            // The IDs are collected first and the query ends with its block; the options module
            // then works in the same transaction without an open cursor beside it.
            db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("select ID from %1 where ID > 0 order by ID").arg(QLatin1String(a.kopf));
            for (q.open(); !q.eof(); q.next())
                vorgaenge << q.fieldByIndex(0).asInteger();
        }
        ASSERT_FALSE(vorgaenge.isEmpty()) << a.kopf;
        for (int id : vorgaenge) {
            // The options module is filled as its dialog would do it, but without a window:
            // transaction, source document, no target kind yet, then the list of source kinds and
            // last the reading of the positions, which needs the values set before it. The rows
            // land in an in-memory table and are counted there against the stored positions of the
            // document.
            ferolt::processing::TFO_TeilSammelVorgangOptionenDM m;
            m.TransaktionUebernehmen(trans.get());
            m.pub_QuellVorgangsArt = a.art;
            m.pub_QuellVorgangsID = id;
            m.pub_ZielVorgangsArt = ferolt::documents::KeineVorgangsArt;
            m.pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(a.art);
            m.pub_QuellVorgangspositionenEinlesen(ferolt::documents::KeineVorgangsArt);
            memtable::MemQuery q(*m.Speicher);
            q.sql() << QStringLiteral("select count(*) from QuellVorgangspositionen where SOURCE_INSTANCE_ID = %1").arg(id);
            q.open();
            EXPECT_EQ(q.fieldByIndex(0).asInteger(),
                      wert(QStringLiteral("select count(*) from %1 where %2 = %3").arg(QLatin1String(a.positionen), QLatin1String(a.bezug)).arg(id)).toInt())
                << a.kopf << " " << id;
        }
    }
}

TEST_F(DemoBestellung, ANewOrderTakesTheNextNumberTheDefaultsAndTheDefaultSupplier)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    // The configured default supplier is shared by the whole program. It is changed just around
    // the making of the order and put back before the results are checked.
    const int vorher = sk.skBestellungen.ID;
    sk.skBestellungen.ID = 6;
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
    sk.skBestellungen.ID = vorher;
    auto *m = dynamic_cast<Modul *>(r.moduleAt(0));
    ASSERT_TRUE(m);
    // The demo orders end with BE-50003, so the next number is BE-50004. It is already drawn while
    // the order is new; the last check of this test proves that the same number is stored.
    EXPECT_EQ(m->ZuVerwendendeBestellnummer(), QStringLiteral("BE-50004"));
    db::DataSet &k = *m->KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_STATE")).asInteger(), 0);
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 10);
    EXPECT_EQ(k.field(QStringLiteral("CANCELLED")).asInteger(), 0);
    EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_CATEGORY")).asInteger(), 1) << "Warenbeschaffung";
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 6);
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Elektro Großhandel Schmid GmbH"));
    EXPECT_EQ(k.field(QStringLiteral("CREDITORNO")).asString(), QStringLiteral("70001"));
    EXPECT_FALSE(k.field(QStringLiteral("CITY")).asString().isEmpty());
    // Builds the field names with two digits, LEADIN_TEXT_L09 and LEADIN_TEXT_L10; these two
    // languages have no lead-in text by default and stay null.
    for (int n : {9, 10}) {
        EXPECT_TRUE(k.field(QStringLiteral("LEADIN_TEXT_L%1").arg(n, 2, 10, QLatin1Char('0'))).isNull()) << n;
    }
    // A new order is entered in the table of user locks under its ID as soon as it is made,
    // exactly once.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'MOV_PURCHASE_ORDERS' and RECORDID = %1")
                       .arg(m->DatensatzID)).toInt(), 1);

    // P-30001 from the supplier: its number, and the desired date three days after the order.
    db::DataSet &p = *m->PositionsDaten();
    p.first();
    EXPECT_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), 1.0);
    p.edit();
    // Choosing the product pulls in the supplier's conditions at once, before the row is posted:
    // the number he uses for it and his delivery time, which is added to the order's date.
    p.field(QStringLiteral("PRODUCTID")).setInteger(1);
    EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("SCH-E27-9"));
    EXPECT_EQ(p.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDateTime().date(),
              k.field(QStringLiteral("PURCHASE_ORDER_DATE")).asDateTime().date().addDays(3));
    p.post();
    EXPECT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(wert(QStringLiteral("select PURCHASE_ORDERNO from MOV_PURCHASE_ORDERS where ID = %1").arg(m->DatensatzID)).toString(),
              QStringLiteral("BE-50004"));
}

TEST_F(DemoBestellung, AReceivedRowAsksBeforeItsTypeChangesAndYesTakesTheReceiptBack)
{
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.editDocument(trans.get(), 2, nullptr, 1, false, false), 0);
    auto *m = dynamic_cast<Modul *>(r.moduleAt(0));
    ASSERT_TRUE(m);
    db::DataSet &p = *m->PositionsDaten();
    // Position 4 is the row with 10 pieces of P-30004 ordered and 6 received through one booking.
    // That booking is why a change of its type has to ask first.
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(m->WarenbuchungenZurPosition(4), 1);
    // Kept for the comparison after No. A text row has other rules for number and VAT code, so a
    // type that is merely set back could leave these two changed.
    const QString posNr = p.field(QStringLiteral("POSNO")).asString();
    const int mwst = p.field(QStringLiteral("VATCODE")).asInteger();

    // No: the row stays as it was.
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    p.edit();
    // The question comes up inside this assignment. The answer is therefore queued before it, and
    // by the next line the field has either taken the new type or has gone back to the old one.
    p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierText);
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_TRUE(firma.dialoge.last().text.startsWith(QStringLiteral("Es existieren bereits Warenbuchungen zu dieser Position. "
                                                                    "Durch die Änderung der Positionsart werden diese gelöscht.")));
    EXPECT_EQ(p.field(QStringLiteral("POSTYPE")).asInteger(), ptNormal);
    EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), posNr);
    EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), mwst);
    EXPECT_EQ(p.field(QStringLiteral("PRODUCTID")).asInteger(), 4);
    EXPECT_EQ(m->WarenbuchungenZurPosition(4), 1);

    // Held by another workstation: nothing changes.
    db::FbConnection zweite;
    zweite.attach(firma.dm->IB_ConnectionMain.params());
    {
        db::TransactionOptions o;
        o.wait = false;
        db::FbTransaction halter(&zweite, o);
        halter.start();
        db::FbQuery q(&zweite, &halter);
        // Holds the booking of position 4 on a second connection without altering it. The test's
        // transaction does not wait, so the reset fails at once.
        q.sql() << QStringLiteral("update MOV_STOCK_RECORDS set NOTES = NOTES where ID = 10");
        q.execute();
        // The reset reports -1 and must be complete in its refusal: the booking is still there and
        // the row still shows 6 received. A half-done reset would leave stock and order
        // contradicting each other.
        EXPECT_EQ(m->pub_GeliefertePositionZuruecksetzen(4), -1);
        EXPECT_EQ(m->WarenbuchungenZurPosition(4), 1);
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 6.0);
        halter.rollback();
    }

    // Yes: the receipt goes through the booking layer and the row is open again.
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    // The row is still in the editing begun before the first answer. This time the booking is
    // deleted, the received amounts become 0 and the stock drops by the 6 pieces, from 25 to 19.
    p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierText);
    EXPECT_EQ(p.field(QStringLiteral("POSTYPE")).asInteger(), ptFreierText);
    EXPECT_EQ(m->WarenbuchungenZurPosition(4), 0);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 0.0);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble(), 0.0);
    EXPECT_EQ(bestand(4), 19.0);
}

TEST_F(DemoBestellung, TheResetOfAReceivedRowTakesItsReceiptBackAndOpensIt)
{
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.editDocument(trans.get(), 2, nullptr, 1, false, false), 0);
    auto *m = dynamic_cast<Modul *>(r.moduleAt(0));
    ASSERT_TRUE(m);
    // An ID of 0 and an ID that isn't in this order are turned down with -1 and leave the bookings
    // alone.
    EXPECT_EQ(m->pub_GeliefertePositionZuruecksetzen(0), -1);
    EXPECT_EQ(m->pub_GeliefertePositionZuruecksetzen(999), -1) << "no row of this order";
    EXPECT_EQ(m->WarenbuchungenZurPosition(4), 1);
    ASSERT_EQ(m->pub_GeliefertePositionZuruecksetzen(4), 0);
    db::DataSet &p = *m->PositionsDaten();
    // The reset leaves the dataset on the row it worked on, still as a product row, with the full
    // 10 pieces open, the flag cleared and no date.
    EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), 4);
    EXPECT_EQ(p.field(QStringLiteral("POSTYPE")).asInteger(), ptNormal);
    EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 10.0);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 0.0);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
    EXPECT_TRUE(p.field(QStringLiteral("DELIVERY_DATE")).isNull());
    EXPECT_EQ(m->WarenbuchungenZurPosition(4), 0);
    EXPECT_EQ(bestand(4), 19.0);
    // The row is posted before the state is worked out, because the state is read from the stored
    // rows. P-30003 with 0 of 4 and P-30004 now with 0 of 10 make the order open.
    p.post();
    m->PositionsMengenGeaendert(false);
    EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 10) << "nothing received any more";
}

TEST_F(DemoBestellung, AProductChangeOfAReceivedRowAnsweredNoKeepsTheProduct)
{
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.editDocument(trans.get(), 2, nullptr, 1, false, false), 0);
    auto *m = dynamic_cast<Modul *>(r.moduleAt(0));
    db::DataSet &p = *m->PositionsDaten();
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    p.edit();
    p.field(QStringLiteral("PRODUCTID")).setInteger(3);
    // Putting the old product back is itself a change of the product field. It must not lead to a
    // second question, so exactly one message is expected.
    ASSERT_EQ(firma.dialoge.requests().size(), 1) << "asked once, also while the old product goes back";
    EXPECT_TRUE(firma.dialoge.last().text.contains(QStringLiteral("Durch die Auswahl eines anderen Produkts werden diese gelöscht.")));
    EXPECT_EQ(p.field(QStringLiteral("PRODUCTID")).asInteger(), 4);
    EXPECT_EQ(m->WarenbuchungenZurPosition(4), 1);

    // Lowering the amount to what came: nothing open, the other row keeps the order partly delivered.
    p.field(QStringLiteral("AMOUNT")).setDouble(6);
    p.post();
    EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 0.0);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), -1);
    m->PositionsMengenGeaendert(false);
    EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 20);
    EXPECT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(wert("select DELIVERY_COMPLETE from MOV_PURCHASE_ORDERS_POSITIONS where ID = 4").toInt(), -1);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 2").toInt(), 20);
}

// ---------------------------------------------------------------------------------------------
// The editor windows of purchase orders and price requests.

class DemoBestellfenster : public DemoBestellung
{
protected:
    // This fixture adds what the editor windows need. Both rights checks, that of the grids and
    // that of the stock bookings, ask the list verweigert. A second connection to the same
    // database plays another workstation: it shows what has been committed, while wert() shows the
    // state inside the test's transaction.
    void SetUp() override
    {
        DemoBestellung::SetUp();
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        warenbuchungRechtPruefung() = [this](const QString &r) { return !verweigert.contains(r); };
        andere = std::make_unique<db::FbConnection>();
        andere->attach(firma.dm->IB_ConnectionMain.params());
    }
    void TearDown() override
    {
        // The hooks are global and may capture this fixture or a test's local variables, so they
        // are emptied before anything they refer to goes. The base class then ends modules and
        // transaction, and the second connection is closed last.
        warenbuchungRechtPruefung() = {};
        warenbuchungsOptionenFenster() = {};
        setConversionOptionsDialog({});
        gridAktionsDienste().rechtErteilt = rechte;
        DemoBestellung::TearDown();
        andere.reset();
    }
    // What another workstation reads now, in a transaction of its own.
    QVariant anderswo(const QString &select) { return wertInEigenerTransaktion(andere.get(), select); }
    double bestandAnderswo(int produkt)
    {
        // The stock as the other connection sees it, summed directly from the stock-relevant
        // records of storage area 1. The coalesce turns the null of a sum without rows into 0.
        return anderswo(QStringLiteral("select coalesce(sum(AMOUNT), 0) from MOV_STOCK_RECORDS where ID > 0 and PRODUCTID = %1 and "
                                       "STORAGE_AREA_ID_SOURCE = 1 and STOCK_RELEVANT = -1").arg(produkt)).toDouble();
    }
    // The frame of the n-th document tab.
    static TFR_BestellungNeuBearbeitenFrame01 *bestellFrame(ferolt::documenteditors::DocumentEditorWindow *w, int n = 0)
    {
        // dokumentTab(n) translates the number of the document into the index of its tab, since
        // the window has further pages such as preview and copy. Without a window, without a
        // module or with a frame of another kind the result is null.
        ferolt::processing::DocumentEditingModule *m = w ? w->modulVonTab(w->dokumentTab(n)) : nullptr;
        return m ? dynamic_cast<TFR_BestellungNeuBearbeitenFrame01 *>(m->Frame()) : nullptr;
    }
    // The receipts page of the order chosen, as a person clicks its tab: its frame is made then.
    static TFR_WarenbuchungenZuVorgangVerwalten01 *wareneingaengeZeigen(TFR_BestellungNeuBearbeitenFrame01 *f)
    {
        // Finds the tab by its page, not by a fixed index, and clicks its middle. The result is
        // null when the page shows no receipts, as for an order that has not been stored yet.
        QTabBar *reiter = f->AdvOfficePager1()->tabBar();
        const int i = f->AdvOfficePager1()->indexOf(f->WareneingaengeSeite());
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
        EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->WareneingaengeSeite());
        return f->WareneingaengeFrame();
    }
    // BE-50002 opened in the window w: its frame and, nothing being made for a page not shown
    // yet, no frame of its receipts page before that page is shown.
    static void oeffnen(ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 &w, TFR_BestellungNeuBearbeitenFrame01 *&f)
    {
        // The assertions end this helper and not the test that calls it, so the tests call it
        // inside ASSERT_NO_FATAL_FAILURE. f is set through the reference and is valid while w is
        // open.
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(7, 2));
        f = bestellFrame(&w);
        ASSERT_TRUE(f);
        ASSERT_NE(f->AdvOfficePager1()->currentWidget(), f->WareneingaengeSeite());
        ASSERT_FALSE(f->WareneingaengeFrame()) << "the receipts page is made when it is first shown";
    }
    // The options dialog of a receipt enters the amount at the position and saves.
    void eingangVon(int positionsID, double menge)
    {
        // Replaces the running of the options dialog. The lambda is called long after this method
        // has returned, so it holds ID and amount by value. It looks up the row by position ID,
        // since the grid's order isn't fixed, writes the amount into CHANGE_AMOUNT through the
        // model as an editor would, and saves with the button.
        warenbuchungsOptionenFenster() = [positionsID, menge](TFO_WarenbuchungsOptionen01 &f) {
            f.show();
            auto *m = static_cast<grid::DatasetModel *>(f.cxGridBestandsgefuehrtDBTableView->dataModel());
            const int zeile = m->locate(QStringLiteral("ID"), positionsID);
            EXPECT_GE(zeile, 0) << positionsID;
            if (zeile >= 0)
                EXPECT_TRUE(m->setData(m->index(zeile, m->fieldIndex(QStringLiteral("CHANGE_AMOUNT"))), menge, Qt::EditRole));
            f.ButtonSpeichern->click();
            f.hide();
            return f.result();
        };
    }
    // The euro becomes the own currency and Krause sells P-30003 in dollars; the own currency before.
    int krauseVerkauftInDollar()
    {
        // Two changes with different lifetimes: the price row is updated in the test's transaction
        // and goes with its rollback, the own currency is a program-wide setting. The old value is
        // therefore returned, and the caller has to put it back.
        TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
        const int vorher = ge.WaehrungsID;
        ge.WaehrungsID = 1;
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update BAS_PRODUCTS_PRICES set CURRENCY = 2 where ID = 21");
        q.execute();
        return vorher;
    }
    std::function<bool(const QString &)> rechte;
    QStringList verweigert;
    // Holds the steps for modal windows in their order. A step is added before the call that opens
    // the window, because that call returns only when the window is closed.
    testsupport::ModalSteps fenster;
    std::unique_ptr<db::FbConnection> andere;
};

// Makes the otherwise inaccessible linkedKind callable from a test and takes over the window's
// constructors; the window's behaviour is unchanged. The same form serves both supplier windows.
template <class Fenster>
struct Verknuepfung : Fenster
{
    using Fenster::Fenster;
    using Fenster::linkedKind;
};

// Opens produkteFuerKontakt in the same way, so the distribution of the products can be tested
// without a window.
struct Bestellsitzung : ferolt::purchaseorders::TFO_BestellungNeuBearbeitenDM
{
    using TFO_BestellungNeuBearbeitenDM::produkteFuerKontakt;
};

TEST_F(DemoBestellfenster, TheNewOrdersRunMakesOneOrderPerSupplierWithItsProductsAndListsTheSavedOnes)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    TVorgangsKontaktListe kontakte;
    for (int id : {6, 7, 8})
        kontakte << TNeuerVorgangsKontakt{id, {}, {}, {}};
    // P-30001 for every supplier, P-30003 for Krause only.
    TVorgangsProduktListe produkte;
    // p1 names no contact and goes to each supplier. p3 starts as a copy of it with the amount 2
    // but carries KontaktID 8, which limits it to that supplier.
    TNeuesVorgangsProdukt p1;
    p1.ID = 1;
    p1.Menge = 2;
    TNeuesVorgangsProdukt p3 = p1;
    p3.ID = 3;
    p3.KontaktID = 8;
    produkte << p1 << p3;
    const Bestellsitzung sitzung;
    for (int kontakt : {6, 7, 8}) {
        // Contact 8 gets the products 1 and 3, contacts 6 and 7 get product 1 alone. This is the
        // rule the tabs of the window must show again below.
        QList<int> ids;
        for (const TNeuesVorgangsProdukt &p : sitzung.produkteFuerKontakt(produkte, kontakt))
            ids << p.ID;
        EXPECT_EQ(ids, kontakt == 8 ? (QList<int>{1, 3}) : QList<int>{1}) << kontakt;
    }
    // The run is started through the installed entry, the way other parts of the program reach the
    // editor, and not through the window class.
    ferolt::purchaseorders::BestellungEintraegeInstallieren();
    ASSERT_TRUE(bool(ferolt::documents::documentEditorEntries().BestellungNeu));
    // Krause sells P-30003 in dollars: his order takes the dollar without asking (the euro is the own currency).
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    const int eigene = krauseVerkauftInDollar();
    // The cancelled round comes first: it must leave no order beyond the three of the demo, so the
    // count of 3 after the second round is the work of the save alone.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        QStringList namen;
        QList<QList<int>> tabProdukte;
        QList<int> waehrungen;
        firma.dialoge.clear();
        // Runs while BestellungNeu is waiting in its window. It reads name, currency and products
        // from each tab into the test's variables, which are compared after the window has closed.
        fenster.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
            ASSERT_TRUE(w);
            for (int i = 0; i < w->dokumentTabs(); ++i) {
                namen << w->modulVonTab(w->dokumentTab(i))->KopfDaten()->field(QStringLiteral("NAME1")).asString();
                waehrungen << w->modulVonTab(w->dokumentTab(i))->KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger();
                QList<int> ids;
                db::DataSet &z = *w->modulVonTab(w->dokumentTab(i))->PositionsDaten();
                // The empty row at the end of an order has no product and is skipped, so the list
                // holds the products handed over.
                for (z.first(); !z.eof(); z.next())
                    if (z.field(QStringLiteral("PRODUCTID")).asInteger() > 0)
                        ids << z.field(QStringLiteral("PRODUCTID")).asInteger();
                tabProdukte << ids;
                // One filled row, so each order can be saved.
                db::DataSet &p = *w->modulVonTab(w->dokumentTab(i))->PositionsDaten();
                p.first();
                p.edit();
                p.field(QStringLiteral("PRODUCTID")).setInteger(1);
                p.post();
            }
            (ok ? w->ButtonSpeichern : w->ButtonAbbrechen)->click();
        });
        const ferolt::documents::TGespeicherteBestellungen b =
            ferolt::documents::documentEditorEntries().BestellungNeu(trans.get(), kontakte, produkte);
        EXPECT_EQ(namen, (QStringList{QStringLiteral("Elektro Großhandel Schmid GmbH"), QStringLiteral("Papier & Co. OHG"),
                                      QStringLiteral("Werkzeug Krause e.K.")}));
        EXPECT_EQ(tabProdukte, (QList<QList<int>>{{1}, {1}, {1, 3}})) << "each order starts with its products";
        // The first two orders stay in the own currency, stored as 0; Krause's has 2, the currency
        // of his price for product 3. That he takes it without a question is checked with the
        // empty list of messages.
        EXPECT_EQ(waehrungen, (QList<int>{0, 0, 2}));
        EXPECT_TRUE(firma.dialoge.requests().isEmpty()) << "no currency question";
        // During the run each supplier takes the place of the configured default; afterwards the
        // configured one has to be there again, whether the window was saved or cancelled.
        EXPECT_EQ(sk.skBestellungen.ID, vorher);
        EXPECT_EQ(wert("select count(*) from MOV_PURCHASE_ORDERS where ID > 3").toInt(), ok ? 3 : 0);
        QList<int> lieferanten;
        for (const ferolt::documents::TGespeicherteBestellung &e : b) {
            lieferanten << e.LieferantID;
            EXPECT_EQ(wert(QStringLiteral("select CONTACTID from MOV_PURCHASE_ORDERS where ID = %1").arg(e.BestellungsID)).toInt(),
                      e.LieferantID);
        }
        // The result names the saved orders with their suppliers in the order of the contacts.
        // After "Abbrechen" it is empty.
        EXPECT_EQ(lieferanten, ok ? (QList<int>{6, 7, 8}) : QList<int>{});
    }
    // In a transaction of its own, committed while the window goes, the saved orders are reported
    // with their suppliers too.
    fenster.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
        ASSERT_TRUE(w);
        for (int i = 0; i < w->dokumentTabs(); ++i) {
            db::DataSet &p = *w->modulVonTab(w->dokumentTab(i))->PositionsDaten();
            p.first();
            p.edit();
            p.field(QStringLiteral("PRODUCTID")).setInteger(1);
            p.post();
        }
        w->ButtonSpeichern->click();
    });
    QList<int> lieferanten;
    // Null instead of a transaction: the run opens and commits its own. The suppliers must be
    // known even though that transaction has ended by the time the result is returned.
    for (const ferolt::documents::TGespeicherteBestellung &e : ferolt::documents::documentEditorEntries().BestellungNeu(nullptr, kontakte, produkte))
        lieferanten << e.LieferantID;
    EXPECT_EQ(lieferanten, (QList<int>{6, 7, 8}));
    ge.WaehrungsID = eigene;
}

// Made for a chosen supplier, an order takes the dollar of his price unasked; made from products
// alone (the product list's new order, the default supplier Krause), the foreign price asks.
TEST_F(DemoBestellfenster, AnOrderMadeFromProductsWithoutAChosenSupplierAsksAboutAForeignPrice)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    sk.skBestellungen.ID = 8;
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    const int eigene = krauseVerkauftInDollar();
    TNeuesVorgangsProdukt p3;
    p3.ID = 3;
    p3.Menge = 1;
    ferolt::purchaseorders::BestellungEintraegeInstallieren();
    struct Fall
    {
        bool mitLieferant;
        bool gefragt;
        int waehrung;
    };
    // With a chosen supplier the order takes currency 2 unasked. With products alone the default
    // supplier is used, the question appears, and the queued answer keeps the order in its own
    // currency, 0.
    for (const Fall &c : {Fall{true, false, 2}, Fall{false, true, 0}}) {
        SCOPED_TRACE(c.mitLieferant);
        TVorgangsKontaktListe kontakte;
        if (c.mitLieferant)
            kontakte << TNeuerVorgangsKontakt{8, {}, {}, {}};
        // Cleared in each round, because the answer queued for the first round is not used up
        // there and would otherwise be waiting in the second.
        firma.dialoge.clear();
        firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Vorgangswährung beibehalten", when asked
        QStringList namen;
        int waehrung = -1;
        fenster.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
            ASSERT_TRUE(w);
            ASSERT_EQ(w->dokumentTabs(), 1);
            namen << w->modulVonTab(w->dokumentTab(0))->KopfDaten()->field(QStringLiteral("NAME1")).asString();
            waehrung = w->modulVonTab(w->dokumentTab(0))->KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger();
            // The window is cancelled once name and currency are noted; this test is about how the
            // order is made and stores nothing.
            QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
        });
        ferolt::documents::documentEditorEntries().BestellungNeu(trans.get(), kontakte, {p3});
        EXPECT_EQ(namen, QStringList{QStringLiteral("Werkzeug Krause e.K.")});
        EXPECT_EQ(!firma.dialoge.requests().isEmpty(), c.gefragt) << "the currency question";
        EXPECT_EQ(waehrung, c.waehrung);
    }
    ge.WaehrungsID = eigene;
    sk.skBestellungen.ID = vorher;
}

TEST_F(DemoBestellfenster, EditingSkipsAnOrderHeldElsewhereAndAllRefusedLeavesTheCallersChangesStanding)
{
    auto andere = std::make_unique<db::FbConnection>();
    andere->attach(firma.dm->IB_ConnectionMain.params());
    TBenutzerDatensatzSperrung sperre(andere.get());
    // The lock is entered through the second connection and so belongs to another session. The
    // result 0 means that it was obtained.
    ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_PURCHASE_ORDERS"), false, false), 0);
    QStringList nummern;
    fenster.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
        ASSERT_TRUE(w);
        for (int i = 0; i < w->dokumentTabs(); ++i)
            nummern << w->modulVonTab(w->dokumentTab(i))->KopfDaten()->field(QStringLiteral("PURCHASE_ORDERNO")).asString();
        w->ButtonAbbrechen->click();
    });
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    // Three orders are requested and the held one is refused: the window opens with the other two,
    // and the result of -2 still tells the caller about it.
    EXPECT_EQ(ferolt::purchaseorders::BestellungBearbeiten(nullptr, {{1, false}, {2, false}, {3, false}}, false), -2);
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("BE-50001"), QStringLiteral("BE-50003")}));

    // Only the held one, in the caller's transaction: no window, -2, and what the caller wrote before stays.
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        // An uncommitted change of the caller. If the refused call rolled back the transaction it
        // was given, this change would be lost.
        q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set NAME2 = 'Vorher' where ID = 3");
        q.execute();
    }
    firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1);
    EXPECT_EQ(ferolt::purchaseorders::BestellungBearbeiten(trans.get(), {{2, false}}, false), -2);
    // No further step was queued, and none was needed: with nothing to show, no window opens.
    EXPECT_EQ(fenster.pending(), 0) << "no window for nothing";
    EXPECT_TRUE(trans->isActive());
    EXPECT_EQ(wert(QStringLiteral("select NAME2 from MOV_PURCHASE_ORDERS where ID = 3")).toString(), QStringLiteral("Vorher"));
    // The lock was stored by the other session and is removed explicitly, since the rollback of
    // the test's transaction would not touch it.
    sperre.LoescheSperrDatensatz(2, QStringLiteral("MOV_PURCHASE_ORDERS"));
}

TEST_F(DemoBestellfenster, ACopyIsAnOpenOrderOfTodayAndCancelledOrdersAreNotOffered)
{
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        // Of the two orders opened below, one is cancelled and one has been output. The cancelled
        // one must be missing from the copy list; the other may be copied, but its print data and
        // its lock must not come along.
        q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set CANCELLED = -1, LOCKED = -1 where ID = 2");
        q.execute();
        // BE-50001 was output.
        db::FbQuery a(&firma.dm->IB_ConnectionMain, trans.get());
        a.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set LOCKED = -1, LASTPRINTTEMPLATEID = 5, LASTPRINTLAYOUTID = 4 where ID = 1");
        a.execute();
    }
    ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(7, 1));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(7, 2));
    QStringList liste;
    for (QAction *a : w.KopierListeFuellen()->actions())
        liste << a->text();
    ASSERT_EQ(liste.size(), 1);
    EXPECT_TRUE(liste.first().startsWith(QStringLiteral("BE BE-50001: "))) << liste.first().toStdString();

    // BE-50001 is fully received.
    const int tab = w.VorhandenenVorgangKopieren(0);
    ASSERT_GE(tab, 0);
    ferolt::processing::DocumentEditingModule *m = w.modulVonTab(tab);
    db::DataSet &k = *m->KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDERNO")).asString(), QStringLiteral("BE-50004"));
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DATE")).asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 10);
    // The source has LOCKED = -1, template 5 and layout 4, so zeros here prove that the values
    // were reset and not just empty in the source.
    for (const char *feld : {"LOCKED", "CANCELLED", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"})
        EXPECT_EQ(k.field(QLatin1String(feld)).asInteger(), 0) << feld;
    EXPECT_EQ(m->VorgangsStatus, ferolt::documents::vsNormal) << "the copy is edited by hand";
    EXPECT_TRUE(k.field(QStringLiteral("DELIVERY_DATE")).isNull());
    db::DataSet &p = *m->PositionsDaten();
    int zeilen = 0;
    for (p.first(); !p.eof(); p.next()) {
        // Rows without an amount, such as the empty row, are passed over. The counter makes sure
        // that at least one real row was checked, because the loop alone would also pass with
        // none.
        if (p.field(QStringLiteral("AMOUNT")).asDouble() <= 0)
            continue;
        ++zeilen;
        SCOPED_TRACE(p.field(QStringLiteral("POSNO")).asString().toStdString());
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 0.0);
        EXPECT_TRUE(p.field(QStringLiteral("DELIVERY_DATE")).isNull());
        // The source was fully received and had nothing open. In the copy the full ordered amount
        // must be open again.
        EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), p.field(QStringLiteral("AMOUNT")).asDouble());
    }
    EXPECT_GT(zeilen, 0);
    // Saved, the copy is an open order and its products count as ordered again.
    ASSERT_TRUE(w.AlleSpeichern());
    EXPECT_EQ(wert(QStringLiteral("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where PURCHASE_ORDERNO = 'BE-50004'")).toInt(), 10);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERNO = 'BE-50004' and "
                                  "(DELIVERY_COMPLETE <> 0 or OPEN_AMOUNT <> AMOUNT)")).toInt(), 0);
    // "is distinct from" also counts a null as different from 0. The stored rows must hold real
    // zeros, as new rows do.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERNO = 'BE-50004' and "
                                  "(DELIVERY_AMOUNT is distinct from 0 or DELIVERY_INPUTAMOUNT is distinct from 0)")).toInt(), 0)
        << "a copy has received nothing, as a new row";
    w.AlleAbbrechen();
}

// A copy of a received order is a new order: its receipts page waits for its saving, as a new
// order's, and does not show the source's state.
TEST_F(DemoBestellfenster, TheReceiptsPageOfACopyWaitsForItsSavingAndShowsNoStateOfTheSource)
{
    ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(7, 1)); // BE-50001, fully received
    const int tab = w.VorhandenenVorgangKopieren(0);
    ASSERT_GE(tab, 0);
    // The copy is the second document of the window, hence the 1; the next check confirms that
    // this is the frame of the copy's tab.
    TFR_BestellungNeuBearbeitenFrame01 *f = bestellFrame(&w, 1);
    ASSERT_TRUE(f);
    ASSERT_EQ(w.modulVonTab(tab)->Frame(), f);
    // The page can be chosen, but it has no receipts frame: receipts need stored positions to
    // refer to. A label saying so stands in its place.
    EXPECT_FALSE(wareneingaengeZeigen(f)) << "no receipts of an order not stored yet";
    EXPECT_TRUE(f->WareneingaengeSeite()->findChild<QLabel *>(QStringLiteral("LabelWareneingaengeNachSpeichern")));
    w.AlleAbbrechen();
}

// Dragged smaller, both supplier windows keep the room of their head pages and grid.
TEST_F(DemoBestellfenster, TheSupplierWindowsDoNotShrinkBelowTheirMinimum)
{
    ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 b(trans.get());
    ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 a(trans.get());
    for (ferolt::documenteditors::DocumentEditorWindow *w : {static_cast<ferolt::documenteditors::DocumentEditorWindow *>(&b),
                                                             static_cast<ferolt::documenteditors::DocumentEditorWindow *>(&a)}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        // The windows have to be on screen before the sizes are tried. The request for 700 by 500
        // ends at the minimum of 1008 by 704, while 1200 by 800 is taken as asked.
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->resize(700, 500);
        EXPECT_EQ(w->size(), QSize(1008, 704));
        w->resize(1200, 800);
        EXPECT_EQ(w->size(), QSize(1200, 800)) << "larger is free";
        w->hide();
    }
}

// A price request is feminine in every text of its window: the hints of " * " and of the copy
// tab, and the refusals of a conversion without positions or supplier, as the buttons are clicked.
TEST_F(DemoBestellfenster, ThePriceRequestWindowSpeaksOfItsDocumentInTheFeminine)
{
    PreisanfrageBearbeitungRegistrieren();
    ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.tabs()->tabToolTip(w.tabs()->indexOf(w.neuSeite())), QStringLiteral("Neue Preisanfrage erstellen"));
    EXPECT_EQ(w.tabs()->tabToolTip(w.tabs()->indexOf(w.kopierSeite())), QStringLiteral("Eine vorhandene Preisanfrage kopieren"));
    firma.dialoge.clear();
    // The new request has nothing but its empty row, so the conversion stops at the missing
    // positions with a single message. The wording for a missing supplier is not reached this way
    // and is read from the texts of kind 8 below.
    QTest::mouseClick(w.ButtonUmwandeln, Qt::LeftButton);
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_EQ(firma.dialoge.last().text,
              QStringLiteral("Die Preisanfrage kann nicht umgewandelt werden, weil noch keine Positionen hinterlegt sind."));
    EXPECT_EQ(ferolt::documenteditors::DocumentEditorWindow::umwandlungsTexteDerArt(8).KeinKunde,
              QStringLiteral("Die Preisanfrage kann nicht umgewandelt werden, weil noch kein Lieferant hinterlegt ist."));
    w.hide();
}

TEST_F(DemoBestellfenster, TheWindowsOpenTheLinkedKindsOfTheirChains)
{
    Verknuepfung<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01> b(trans.get());
    Verknuepfung<ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01> a(trans.get());
    QString bestellung, anfrage;
    // Puts the answers for kinds 0 to 8 into one string: a digit where the window opens that kind
    // beside its own, a dash where it does not. "01234---8" means that a purchase order opens
    // kinds 0 to 4 and 8; the price request has 7 in place of 8. Neither lists its own kind.
    for (int art = 0; art <= 8; ++art) {
        bestellung += b.linkedKind(art) ? QString::number(art) : QStringLiteral("-");
        anfrage += a.linkedKind(art) ? QString::number(art) : QStringLiteral("-");
    }
    EXPECT_EQ(bestellung, QStringLiteral("01234---8"));
    EXPECT_EQ(anfrage, QStringLiteral("01234--7-"));

    // While "Dokumente" is in front the shown document's tab is bold in both; the price request's
    // is red too, as painted.
    auto rot = [](QWidget *w) {
        // Looks at the painted tab bar, not at its properties. One pixel with strong red and
        // little green and blue is enough; the limits leave room for the soft edges of the
        // letters. The fixed size gives the bar room to paint its tabs.
        w->resize(600, 40);
        const QImage bild = w->grab().toImage();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    PreisanfrageBearbeitungRegistrieren();
    ASSERT_TRUE(b.VorgangNeuOeffnen());
    ASSERT_TRUE(a.VorgangNeuOeffnen());
    // The counter-check comes first. Without it, something else painted red in the bar would make
    // the later check pass by accident.
    EXPECT_FALSE(rot(a.tabs()->tabBar())) << "nothing is marked while a document is in front";
    for (ferolt::documenteditors::DocumentEditorWindow *w : {static_cast<ferolt::documenteditors::DocumentEditorWindow *>(&b),
                                                            static_cast<ferolt::documenteditors::DocumentEditorWindow *>(&a)})
        w->tabs()->setCurrentWidget(w->dokumenteSeite());
    EXPECT_FALSE(rot(b.tabs()->tabBar()));
    EXPECT_TRUE(rot(a.tabs()->tabBar()));
    b.AlleAbbrechen();
    a.AlleAbbrechen();
}

// ---------------------------------------------------------------------------------------------
// The page "Wareneingänge" of BE-50002 (P-30003: 4 ordered, none came; P-30004: 10 ordered, 6 came).

TEST_F(DemoBestellfenster, GoodsReceivedOnThePageAreSavedWithTheOrderAndGoWithItsCancel)
{
    const QDateTime beginn = QDateTime::currentDateTime().addSecs(-1);
    // The user of this session must differ from the one entered in the demo rows, otherwise the
    // check of EDITUSER below would prove nothing.
    ASSERT_NE(currentuser::id(), -102) << "the demo rows' editor";
    // The same receipt is booked twice, once saved with the order and once cancelled. What the
    // window shows is the same both times; what the other connection finds afterwards must differ.
    for (const bool speichern : {true, false}) {
        SCOPED_TRACE(speichern ? "Speichern" : "Abbrechen");
        QStringList vorher, nachher;
        fenster.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
            TFR_BestellungNeuBearbeitenFrame01 *f = bestellFrame(w);
            ASSERT_TRUE(f);
            f->AdvOfficePager1()->setCurrentWidget(f->WareneingaengeSeite());
            TFR_WarenbuchungenZuVorgangVerwalten01 *wb = f->WareneingaengeFrame();
            ASSERT_TRUE(wb);
            // Reads the four labels anew at each call, so the texts before and after the booking
            // can be compared.
            const auto labels = [wb] {
                return QStringList{wb->LabelBestellteAnzahl->text(), wb->LabelBereitsGeliefert->text(), wb->LabelNochZuLiefern->text(),
                                   wb->LabelLieferstatus->text()};
            };
            vorher = labels();
            // A row left in editing keeps what was typed.
            db::DataSet &p = *w->modulVonTab(w->dokumentTab(0))->PositionsDaten();
            ASSERT_TRUE(p.locate(QStringLiteral("ID"), 3));
            // Row 3 is left in editing while the receipt is booked for row 4. The booking has to
            // post it first, keep what was typed, and return to it when it is done.
            p.edit();
            p.field(QStringLiteral("CONTACT_PRODUCTNO")).setString(QStringLiteral("KR-AKKU"));
            eingangVon(4, 4);
            wb->ButtonWareneingaengeErfassen->click();
            nachher = labels();
            EXPECT_FALSE(p.isEditing());
            EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), 3) << "the current row comes back";
            EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("KR-AKKU"));
            ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
            // The receipt changes the row itself, so the row must carry this user and a time not
            // before the start of the test. The 4 new pieces bring the received amount to 6 + 4 =
            // 10, which leaves nothing open.
            EXPECT_EQ(p.field(QStringLiteral("EDITUSER")).asInteger(), currentuser::id());
            EXPECT_GE(p.field(QStringLiteral("EDITDATE")).asDateTime(), beginn);
            EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 10.0);
            EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 0.0);
            EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), -1);
            EXPECT_EQ(p.field(QStringLiteral("DELIVERY_DATE")).asDateTime().date(), QDate::currentDate());
            // P-30003 is still to come: the order stays partly delivered.
            EXPECT_EQ(w->modulVonTab(w->dokumentTab(0))->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 20);
            EXPECT_EQ(wb->cxGridWarenbuchungenDBTableView->rowCount(), 2);
            // Inside the window there are two bookings, the other connection still sees one. The
            // receipt stands in the order's transaction and shares its fate.
            EXPECT_EQ(anderswo("select count(*) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 4").toInt(), 1) << "not before the order is saved";
            EXPECT_EQ(bestandAnderswo(4), 25.0);
            (speichern ? w->ButtonSpeichern : w->ButtonAbbrechen)->click();
        });
        EXPECT_EQ(ferolt::purchaseorders::BestellungBearbeiten(nullptr, {{2, false}}, false),
                  speichern ? ferolt::documents::EditorOk : ferolt::documents::EditorAbgebrochen);
        EXPECT_EQ(fenster.pending(), 0);
        // Both positions together: 4 + 10 = 14 ordered, 6 received, 8 to come. With the receipt of
        // 4 it is 10 received and 4 to come, the pieces of P-30003, so the wording of the state
        // doesn't change.
        EXPECT_EQ(vorher, (QStringList{QStringLiteral("14,00"), QStringLiteral("6,00"), QStringLiteral("8,00"), QStringLiteral("teilweise geliefert")}));
        EXPECT_EQ(nachher, (QStringList{QStringLiteral("14,00"), QStringLiteral("10,00"), QStringLiteral("4,00"), QStringLiteral("teilweise geliefert")}));
        EXPECT_EQ(bestandAnderswo(4), speichern ? 29.0 : 25.0);
        EXPECT_EQ(anderswo("select count(*) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID = 4").toInt(), speichern ? 2 : 1);
        EXPECT_EQ(anderswo("select DELIVERY_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 4").toDouble(), speichern ? 10.0 : 6.0);
        EXPECT_EQ(anderswo("select OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = 4").toDouble(), speichern ? 0.0 : 4.0);
        // Compares a truth value with the round: the typed number is stored after "Speichern" and
        // absent after "Abbrechen".
        EXPECT_EQ(anderswo("select CONTACT_PRODUCTNO from MOV_PURCHASE_ORDERS_POSITIONS where ID = 3").toString() == QStringLiteral("KR-AKKU"),
                  speichern);
        EXPECT_EQ(anderswo("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'MOV_PURCHASE_ORDERS'").toInt(), 0);
        if (speichern) {
            // Back to the demo state for the cancel round.
            db::FbTransaction &t = *trans;
            // The transaction is ended and started again so that it works on what the window has
            // committed. The demo's own booking of this product has ID 10, and the condition
            // removes just the newer one.
            t.rollback();
            db::FbQuery q(&firma.dm->IB_ConnectionMain, &t);
            t.start();
            q.sql() << QStringLiteral("delete from MOV_STOCK_RECORDS where PRODUCTID = 4 and ID > 10");
            q.execute();
            db::FbQuery r(&firma.dm->IB_ConnectionMain, &t);
            r.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 6, DELIVERY_INPUTAMOUNT = 6, OPEN_AMOUNT = 4, "
                                      "DELIVERY_COMPLETE = 0, DELIVERY_DATE = null where ID = 4");
            r.execute();
            db::FbQuery n(&firma.dm->IB_ConnectionMain, &t);
            n.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set CONTACT_PRODUCTNO = null where ID = 3");
            n.execute();
            // Committed, because the next round opens the order in a transaction of its own and
            // would otherwise still find the first round's receipt. The check after it makes sure
            // that the start is the same again.
            t.commit();
            t.start();
            ASSERT_EQ(bestandAnderswo(4), 25.0);
        }
    }
}

TEST_F(DemoBestellfenster, AHiddenReceiptsPageIsReadWhenItShowsAndAShownOneAfterEveryPost)
{
    ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
    TFR_BestellungNeuBearbeitenFrame01 *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(oeffnen(w, f));
    // A receipt of position 4 written in the order's transaction, then a post of a position.
    const auto eingangUndPosten = [&] {
        // The booking is inserted by plain SQL, so the page learns nothing of it directly. It can
        // appear there only because the post of a position makes the page read again, or because
        // the page is first shown.
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                                  "INSTANCE_TYPE, INSTANCE_ID, PURCHASEORDERPOSID, AMOUNT, STOCK_RELEVANT) values "
                                  "(gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 4, 1, 1, 1, 7, 2, 4, 1, -1)");
        q.execute();
        db::DataSet &p = *w.modulVonTab(w.dokumentTab(0))->PositionsDaten();
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), 3));
        p.edit();
        p.field(QStringLiteral("CONTACT_PRODUCTNO")).setString(QStringLiteral("KR-AKKU"));
        p.post();
    };
    eingangUndPosten();
    EXPECT_FALSE(f->WareneingaengeFrame()) << "nothing made or read while hidden";
    // The page is built at this moment and reads the demo booking and the inserted one, two rows,
    // although the post happened before it existed.
    TFR_WarenbuchungenZuVorgangVerwalten01 *wb = wareneingaengeZeigen(f);
    ASSERT_TRUE(wb);
    grid::GridView *v = wb->cxGridWarenbuchungenDBTableView;
    // Shown: the order's bookings in the transaction, each with its amount and place.
    QStringList gespeichert;
    {
        // Read in the order's transaction, because the inserted booking isn't committed. ID,
        // amount and area are joined per row, and both lists are sorted as text in the same way,
        // so the row order of the grid doesn't matter.
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select ID, AMOUNT, STORAGE_AREA_ID_TARGET from MOV_STOCK_RECORDS where INSTANCE_TYPE = 7 and "
                                  "INSTANCE_ID = 2 order by ID");
        for (q.open(); !q.eof(); q.next())
            gespeichert << QStringLiteral("%1 %2 %3").arg(q.fieldByIndex(0).asInteger()).arg(q.fieldByIndex(1).asDouble()).arg(q.fieldByIndex(2).asInteger());
    }
    QStringList gezeigt;
    auto *m = static_cast<grid::DatasetModel *>(v->dataModel());
    for (int z = 0; z < m->rowCount(); ++z)
        gezeigt << QStringLiteral("%1 %2 %3")
                       .arg(m->value(z, m->fieldIndex(QStringLiteral("ID"))).toInt())
                       .arg(m->value(z, m->fieldIndex(QStringLiteral("AMOUNT"))).toDouble())
                       .arg(m->value(z, m->fieldIndex(QStringLiteral("STORAGE_AREA_ID_TARGET"))).toInt());
    std::sort(gezeigt.begin(), gezeigt.end());
    std::sort(gespeichert.begin(), gespeichert.end());
    EXPECT_EQ(gezeigt, gespeichert);
    EXPECT_EQ(v->rowCount(), 2);
    // A second booking and another post, this time with the page in front: the third row has to
    // appear without the page being chosen again.
    eingangUndPosten();
    EXPECT_EQ(v->rowCount(), 3);
    w.ButtonAbbrechen->click();
}

TEST_F(DemoBestellfenster, ADeletedReceiptOpensThePositionAgainAndRightsAndStateGuardThePage)
{
    {
        ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
        TFR_BestellungNeuBearbeitenFrame01 *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(oeffnen(w, f));
        TFR_WarenbuchungenZuVorgangVerwalten01 *wb = wareneingaengeZeigen(f);
        ASSERT_TRUE(wb);
        grid::GridView *v = wb->cxGridWarenbuchungenDBTableView;

        // Without the right to receive: only the message, no options.
        bool gefragt = false;
        // The options would be the next window after the rights check. The hook records that it
        // was reached, and the flag must stay false.
        warenbuchungsOptionenFenster() = [&](TFO_WarenbuchungsOptionen01 &) {
            gefragt = true;
            return int(QDialog::Rejected);
        };
        verweigert << QStringLiteral("xWarenbuchungen_Neu");
        firma.dialoge.clear();
        wb->ButtonWareneingaengeErfassen->click();
        ASSERT_EQ(firma.dialoge.requests().size(), 1);
        EXPECT_EQ(firma.dialoge.last().caption, QStringLiteral("Fehlende Rechte..."));
        EXPECT_FALSE(gefragt);
        EXPECT_EQ(v->rowCount(), 1);
        verweigert.clear();

        // 4 pieces are received in addition to the 6 of the demo, which completes position 4 and
        // raises the stock from 25 to 29. P-30003 is left for the complete delivery that follows.
        eingangVon(4, 4);
        wb->ButtonWareneingaengeErfassen->click();
        ASSERT_EQ(v->rowCount(), 2);
        EXPECT_EQ(bestand(4), 29.0);
        // The receipts' quantities read as the labels above them do.
        QStringList mengen;
        for (int z = 0; z < v->rowCount(); ++z)
            mengen << v->displayText(z, v->columnByFieldName(QStringLiteral("AMOUNT")));
        std::sort(mengen.begin(), mengen.end());
        EXPECT_EQ(mengen, (QStringList{QStringLiteral("4,00"), QStringLiteral("6,00")})) << "as the labels: " << wb->LabelBereitsGeliefert->text().toStdString();
        // The rest as a complete delivery: everything came.
        warenbuchungsOptionenFenster() = [](TFO_WarenbuchungsOptionen01 &f) {
            f.show();
            // The firm's quantity format, as on the receipts page: "0,00", not "0".
            EXPECT_EQ(f.cxLabelVerbleibend->text(), QStringLiteral("Verbleibende, noch zu liefernde Anzahl (gesamt): 0,00"));
            grid::GridView *g = f.cxGridBestandsgefuehrtDBTableView;
            for (int z = 0; z < g->rowCount(); ++z)
                for (const char *feld : {"AMOUNT", "DELIVERY_AMOUNT", "OPEN_AMOUNT"})
                    EXPECT_TRUE(g->displayText(z, g->columnByFieldName(QLatin1String(feld))).endsWith(QStringLiteral(",00")))
                        << feld << " " << g->displayText(z, g->columnByFieldName(QLatin1String(feld))).toStdString();
            f.ButtonSpeichern->click();
            f.hide();
            return f.result();
        };
        // Product 3 is the one with 4 pieces still open. The complete delivery has to raise its
        // stock by exactly these 4 and to leave product 4 alone.
        const double akku = bestand(3);
        wb->ButtonKomplettlieferung->click();
        ASSERT_EQ(v->rowCount(), 3);
        db::DataSet &k = *w.modulVonTab(w.dokumentTab(0))->KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 30);
        EXPECT_EQ(wb->LabelNochZuLiefern->text(), QStringLiteral("0,00"));
        EXPECT_EQ(wb->LabelLieferstatus->text(), QStringLiteral("vollständig geliefert"));
        EXPECT_EQ(bestand(3), akku + 4.0);
        firma.dialoge.clear();
        // With nothing open the button gives one message and books nothing; the row count proves
        // the second half.
        wb->ButtonKomplettlieferung->click();
        ASSERT_EQ(firma.dialoge.requests().size(), 1) << "nothing left to receive";
        EXPECT_EQ(v->rowCount(), 3);
        // That booking deleted: P-30003 is open again.
        v->selectRow(2, false);
        // The third row, the delivery of P-30003, is deleted after a Yes. Its position is open
        // again, and the head goes from 30 back to 20 at once, without a save.
        firma.dialoge.clear();
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        wb->ButtonWarenbuchungenLoeschen->click();
        ASSERT_EQ(v->rowCount(), 2);
        EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 20);
        // The new booking deleted: the position is open again, the order partly delivered.
        v->selectRow(1, false);
        // Now the receipt of 4 pieces goes. Position 4 returns to what the demo booking alone
        // gives: 6 received, 4 open, not complete, no date.
        firma.dialoge.clear();
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        wb->ButtonWarenbuchungenLoeschen->click();
        EXPECT_EQ(v->rowCount(), 1);
        EXPECT_EQ(bestand(4), 25.0);
        // Located again before reading, because the deletions work on the same position dataset
        // and may have moved it.
        db::DataSet &p = *w.modulVonTab(w.dokumentTab(0))->PositionsDaten();
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 6.0);
        EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 4.0);
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
        EXPECT_TRUE(p.field(QStringLiteral("DELIVERY_DATE")).isNull());
        EXPECT_EQ(w.modulVonTab(w.dokumentTab(0))->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 20);
        EXPECT_EQ(wb->LabelBereitsGeliefert->text(), QStringLiteral("6,00"));
        EXPECT_EQ(wb->LabelLieferstatus->text(), QStringLiteral("teilweise geliefert"));
        // The demo booking as well: nothing of P-30004 came.
        v->selectRow(0, false);
        // With the last booking gone nothing of either position has come: 0 received, 10 open,
        // state 10, and the stock falls from 25 to 19.
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        wb->ButtonWarenbuchungenLoeschen->click();
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), 0.0);
        EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 10.0);
        EXPECT_EQ(w.modulVonTab(w.dokumentTab(0))->KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 10);
        EXPECT_EQ(bestand(4), 19.0);
        w.AlleAbbrechen();
    }

    // Cancelled: the page shows the receipts but books nothing; read-only: the page is off.
    struct Fall
    {
        const char *was;
        bool storniert;
        bool nurLesen;
    };
    for (const Fall &fall : {Fall{"cancelled", true, false}, Fall{"read-only", false, true}}) {
        SCOPED_TRACE(fall.was);
        // The rollback returns the order to its demo state, including what the first part of this
        // test did, so both cases start with one booking.
        trans->rollback();
        trans->start();
        if (fall.storniert) {
            db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set CANCELLED = -1, LOCKED = -1 where ID = 2");
            q.execute();
        }
        db::TransactionOptions o;
        o.readOnly = true;
        db::FbTransaction lesend(&firma.dm->IB_ConnectionMain, o);
        lesend.start();
        // The read-only case differs in the transaction alone: the window works out from it that
        // nothing may be written.
        ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(fall.nurLesen ? &lesend : trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(7, 2));
        TFR_BestellungNeuBearbeitenFrame01 *f = bestellFrame(&w);
        ASSERT_TRUE(f);
        const int seite = f->AdvOfficePager1()->indexOf(f->WareneingaengeSeite());
        // A cancelled order keeps its page open to read the receipts; in a read-only order the tab
        // and the page are disabled.
        EXPECT_EQ(f->AdvOfficePager1()->isTabEnabled(seite), !fall.nurLesen);
        EXPECT_EQ(f->WareneingaengeSeite()->isEnabled(), !fall.nurLesen);
        // A read-only order's tab takes no click: the page is brought to front from here.
        f->AdvOfficePager1()->setCurrentWidget(f->WareneingaengeSeite());
        TFR_WarenbuchungenZuVorgangVerwalten01 *wb = f->WareneingaengeFrame();
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->cxGridWarenbuchungenDBTableView->rowCount(), 1);
        // A row is selected so that a missing selection can't be the reason for the disabled
        // delete button.
        wb->cxGridWarenbuchungenDBTableView->selectRow(0, false);
        for (QPushButton *b : {wb->ButtonWareneingaengeErfassen, wb->ButtonKomplettlieferung, wb->ButtonWarenbuchungenLoeschen})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        firma.dialoge.clear();
        // The methods are also called past the disabled buttons. They must return without a
        // message and without a booking, because they check the state of the order themselves.
        wb->WareneingaengeErfassen(false);
        wb->WarenbuchungenLoeschen();
        EXPECT_TRUE(firma.dialoge.requests().isEmpty());
        EXPECT_EQ(bestand(4), 25.0);
        w.AlleAbbrechen();
        if (lesend.isActive())
            lesend.rollback();
    }
}

// ---------------------------------------------------------------------------------------------
// The run of new orders, the output, the conversion and the collective order.

TEST_F(DemoBestellfenster, TheDefaultSupplierIsTheConfiguredOneAfterTheRunAlsoAfterAnException)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    // The configured default is 7 and is not among the suppliers of the run. If it were left
    // replaced, it would show as 6 or 8 and could not be mistaken.
    sk.skBestellungen.ID = 7;
    TVorgangsKontaktListe kontakte;
    kontakte << TNeuerVorgangsKontakt{6, {}, {}, {}} << TNeuerVorgangsKontakt{8, {}, {}, {}};
    // The second supplier's order fails with an exception while it is made.
    QList<int> geliehen;
    // Takes the place of the normal factory and notes which default supplier is set while a module
    // is made. The first call delivers a real module, the second throws, so the run breaks off
    // with one order already begun.
    ferolt::processing::setDocumentEditingModuleFactory(7, [&]() -> std::unique_ptr<ferolt::processing::DocumentEditingModule> {
        geliehen << sk.skBestellungen.ID;
        if (geliehen.size() > 1)
            throw std::runtime_error("kein Speicher");
        return std::make_unique<TFR_BestellungNeuBearbeitenFrameDM>();
    });
    bool geworfen = false;
    try {
        ferolt::purchaseorders::BestellungNeu(nullptr, &kontakte, nullptr);
    } catch (const std::exception &) {
        geworfen = true;
    }
    // Registers the normal factory again. The replacement refers to local variables of this test,
    // and the second run below needs real modules.
    BestellungsBearbeitungRegistrieren();
    EXPECT_TRUE(geworfen);
    EXPECT_EQ(geliehen, (QList<int>{6, 8})) << "each supplier stood in as the default";
    EXPECT_EQ(sk.skBestellungen.ID, 7);
    // Read through the other connection: the order already begun was rolled back along with the
    // rest, and the three demo orders remain.
    EXPECT_EQ(anderswo("select count(*) from MOV_PURCHASE_ORDERS").toInt(), 3) << "nothing of the run stays";

    // After the failure the same run has to work: two suppliers, two tabs, and again the
    // configured default afterwards.
    fenster.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dokumentTabs(), 2);
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(ferolt::purchaseorders::BestellungNeu(nullptr, &kontakte, nullptr), ferolt::documents::EditorAbgebrochen);
    EXPECT_EQ(sk.skBestellungen.ID, 7);
    sk.skBestellungen.ID = vorher;
}

TEST_F(DemoBestellfenster, AnOutputFromThePreviewLocksSavesAndCommitsTheOrderAndCancelEndsWithOk)
{
    // Installs the preview page through global hooks; they are set back after the window so that
    // other tests get a window without it.
    ferolt::documenteditors::VorschauSeiteInstallieren();
    int gesperrt = 0, fremdGesperrt = 0;
    bool bearbeitbar = true;
    QString fremdName2;
    fenster.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 *>(d);
        TFR_BestellungNeuBearbeitenFrame01 *f = bestellFrame(w);
        ASSERT_TRUE(f);
        db::DataSet &k = *w->modulVonTab(w->dokumentTab(0))->KopfDaten();
        k.edit();
        // Typed but not saved. The output has to store it before it locks the order, since the
        // printed document shows this text.
        k.field(QStringLiteral("NAME2")).setString(QStringLiteral("Einkauf"));
        w->tabs()->setCurrentWidget(w->vorschauSeite());
        ferolt::reporting::TFR_VorgangsVorschauAnzeigenDM *dm = ferolt::reporting::VorgangsVorschauDatenmodul();
        ASSERT_TRUE(dm);
        // What the PDF export of the preview reports when its file is written.
        dm->VorgangAusgegeben(w, 7, 3, 4, 5, true, false);
        gesperrt = k.field(QStringLiteral("LOCKED")).asInteger();
        // The partner's panel stands for the editing of the head, which the output ends; the
        // receipts page must stay usable because goods arrive after an order has been sent.
        bearbeitbar = f->Partner()->RzPanel2->isEnabled();
        // Goods are still received on the locked order, also on a receipts page first shown now.
        EXPECT_TRUE(f->WareneingaengeSeite()->isEnabled());
        EXPECT_TRUE(f->AdvOfficePager1()->isTabEnabled(f->AdvOfficePager1()->indexOf(f->WareneingaengeSeite())));
        // The window shows the preview at this point. The document's tab has to be in front again
        // before the tab inside its frame can be clicked.
        w->tabs()->setCurrentIndex(w->dokumentTab(0));
        TFR_WarenbuchungenZuVorgangVerwalten01 *wb = wareneingaengeZeigen(f);
        ASSERT_TRUE(wb);
        EXPECT_TRUE(wb->ButtonWareneingaengeErfassen->isEnabled());
        // Read while the window is still open, so the lock and NAME2 can't be the work of its
        // closing.
        fremdGesperrt = anderswo("select LOCKED from MOV_PURCHASE_ORDERS where ID = 3").toInt();
        fremdName2 = anderswo("select NAME2 from MOV_PURCHASE_ORDERS where ID = 3").toString();
        w->ButtonAbbrechen->click();
    });
    // Closed with "Abbrechen", yet the result is EditorOk: the output has already stored the
    // order, and the caller must read it again.
    EXPECT_EQ(ferolt::purchaseorders::BestellungBearbeiten(nullptr, {{3, false}}, false), ferolt::documents::EditorOk);
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
    EXPECT_EQ(gesperrt, -1);
    EXPECT_FALSE(bearbeitbar);
    EXPECT_EQ(fremdGesperrt, -1) << "committed at once";
    EXPECT_EQ(fremdName2, QStringLiteral("Einkauf")) << "everything saved before the lock";
    EXPECT_EQ(anderswo("select LOCKED from MOV_PURCHASE_ORDERS where ID = 3").toInt(), -1);
    EXPECT_EQ(anderswo("select LASTPRINTTEMPLATEID from MOV_PURCHASE_ORDERS where ID = 3").toInt(), 5);
}

TEST_F(DemoBestellfenster, AConversionOpensTheMadeDocumentsAsTabsAndNeedsItsRight)
{
    int gefragt = 0;
    setConversionOptionsDialog([&](db::FbTransaction *, std::int32_t quelle, ferolt::documents::TVorgangsArt, std::int32_t,
                                   ferolt::documents::TVorgangsArt &, TZuErzeugendeVorgaenge &flaggen, ferolt::documents::TVorgangsEintraege &,
                                   ferolt::documents::TVorgangskettenPositionen &ketten, TUmwandlungsArt &, bool, bool) {
        ++gefragt;
        flaggen = TZuErzeugendeVorgaenge{};
        // The flags say what is to be made. The order itself is marked as wanted and as already
        // there, so no second one is created; the price request is what is new.
        flaggen.Bestellung = flaggen.BestellungBereitsAngelegt = true;
        flaggen.Preisanfrage = true;
        ketten.clear();
        for (int pos : {5, 6}) {
            ferolt::documents::TVorgangskettenPosition k;
            ferolt::documents::InitialisiereVorgangskettenPosition(k);
            // The chain ID links the source position with what is made from it and is read from
            // the stored position. Both amounts are set to the full ordered quantity.
            k.VorgangskettenID = wert(QStringLiteral("select INSTANCECHAIN_ID from MOV_PURCHASE_ORDERS_POSITIONS where ID = %1").arg(pos)).toInt();
            k.QuellVorgangsArt = 7;
            k.QuellVorgangsID = quelle;
            k.QuellVorgangsNummer = QStringLiteral("BE-50003");
            k.QuellPositionsID = pos;
            k.ZielVorgangsArt = 8;
            k.VerarbeiteteAnzahl = k.VerarbeiteteAnzahlEingegeben =
                wert(QStringLiteral("select AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS where ID = %1").arg(pos)).toDouble();
            ketten << k;
        }
        return std::uint8_t(0);
    });
    PreisanfrageBearbeitungRegistrieren();
    ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(7, 3));

    verweigert << QStringLiteral("xBestellungen_Weiterverarbeiten");
    firma.dialoge.clear();
    // Without the right the conversion ends with -2 and one message. The options are not asked for
    // and no tab is added, which the next checks confirm.
    EXPECT_EQ(w.Umwandeln(), -2);
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_EQ(firma.dialoge.last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(w.dokumentTabs(), 1);
    verweigert.clear();

    firma.dialoge.clear();
    ASSERT_EQ(w.Umwandeln(), 0);
    EXPECT_EQ(gefragt, 1);
    // The order keeps its tab, the price request made from it becomes the second one and is
    // brought to the front.
    ASSERT_EQ(w.dokumentTabs(), 2);
    EXPECT_EQ(w.tabs()->currentIndex(), w.dokumentTab(1)) << "the made price request in front";
    ferolt::processing::DocumentEditingModule *anfrage = w.modulVonTab(w.dokumentTab(1));
    ASSERT_TRUE(anfrage);
    const int id = anfrage->KopfDaten()->field(QStringLiteral("ID")).asInteger();
    EXPECT_GT(id, 1);
    EXPECT_TRUE(w.IstVorgangGeoeffnet(8, id));
    EXPECT_EQ(anfrage->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 6);
    // The products 2 and 5 come from positions 5 and 6 that the options handed over; both must be
    // among the rows of the new request.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_PRICE_INQUIRIES_POSITIONS where PRICEINQUIRYID = %1 and PRODUCTID in (2, 5)").arg(id)).toInt(), 2);
    EXPECT_TRUE(w.tabs()->tabText(w.dokumentTab(1)).startsWith(QStringLiteral("PA"))) << w.tabs()->tabText(w.dokumentTab(1)).toStdString();
    w.AlleAbbrechen();
}

// "Umwandeln" of a price request into a purchase order: the order stands in the firm's default
// purchase-order category, as a new order does, and in none when the firm has no default; the
// request's own category is one of price requests.
TEST_F(DemoBestellfenster, APurchaseOrderConvertedFromAPriceRequestTakesTheDefaultCategory)
{
    const TVorgangsArt ziel = 7;
    setConversionOptionsDialog(alleProduktzeilenUmwandeln(ziel));
    // Two different defaults show that the category is looked up and not fixed. With 0 no row
    // matches, so the firm has no default and the order must have no category, read here as 0.
    for (int standard : {1, 2, 0}) {
        SCOPED_TRACE(standard);
        {
            db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
            // iif writes -1 to the one matching category and 0 to the others, so a single
            // statement sets the new default and clears the old one.
            q.sql() << QStringLiteral("update SUP_PURCHASE_ORDER_CATEGORIES set DEFAULT_CATEGORY = iif(ID = %1, -1, 0)").arg(standard);
            q.execute();
        }
        PreisanfrageBearbeitungRegistrieren();
        ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(8, 2));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.ButtonUmwandeln, Qt::LeftButton);
        ASSERT_EQ(w.dokumentTabs(), 2);
        // The order made by the conversion is the second document, after the request. Its category
        // is read from the table through its ID.
        ferolt::processing::DocumentEditingModule *bestellung = w.modulVonTab(w.dokumentTab(1));
        ASSERT_TRUE(bestellung);
        const int id = bestellung->KopfDaten()->field(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(wert(QStringLiteral("select PURCHASE_ORDER_CATEGORY from MOV_PURCHASE_ORDERS where ID = %1").arg(id)).toInt(), standard);
        w.AlleAbbrechen();
    }
}

TEST_F(DemoBestellfenster, ACollectiveOrderHoldsItsSourcesUntilTheWindowCloses)
{
    // Counts the lock on the customer order through the second connection, which sees the lock as
    // another workstation would.
    const auto sperren = [this] { return anderswo("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'MOV_ORDERS' and RECORDID = 2").toInt(); };
    setConversionOptionsDialog([&](db::FbTransaction *t, std::int32_t, ferolt::documents::TVorgangsArt, std::int32_t,
                                   ferolt::documents::TVorgangsArt &ziel, TZuErzeugendeVorgaenge &, ferolt::documents::TVorgangsEintraege &quellen,
                                   ferolt::documents::TVorgangskettenPositionen &ketten, TUmwandlungsArt &, bool, bool) {
        EXPECT_EQ(ziel, 7);
        // The options dialog holds the documents whose positions are chosen.
        EXPECT_EQ(TFO_HauptdatenModulDM::instance()->DatenSatzInBearbeitung(t, QStringLiteral("MOV_ORDERS"), 2, true, false), 0);
        ferolt::documents::TVorgangsEintrag e;
        e.VorgangsArt = 1;
        e.VorgangsID = 2;
        quellen = {e};
        ferolt::documents::TVorgangskettenPosition k;
        ferolt::documents::InitialisiereVorgangskettenPosition(k);
        // One position of customer order 2 is handed over, with 2 pieces and the purchase order as
        // its target. quellen names the document, ketten the row.
        k.VorgangskettenID = wert("select INSTANCECHAIN_ID from MOV_ORDERS_POSITIONS where ID = 2").toInt();
        k.QuellVorgangsArt = 1;
        k.QuellVorgangsID = 2;
        k.QuellVorgangsNummer = QStringLiteral("AU-10002");
        k.QuellPositionsID = 2;
        k.ZielVorgangsArt = 7;
        k.VerarbeiteteAnzahl = k.VerarbeiteteAnzahlEingegeben = 2;
        ketten = {k};
        return std::uint8_t(0);
    });
    auto w = std::make_unique<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01>(trans.get());
    ASSERT_TRUE(w->VorgangBearbeitenOeffnen(7, 2));
    const QString akkuschrauber = QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 2 and PRODUCTID = 3");
    // Order 2 has one row of product 3 before. Afterwards there must be two: the collected
    // position becomes a row of its own and is not added to the existing one.
    ASSERT_EQ(wert(akkuschrauber).toInt(), 1);
    ASSERT_EQ(w->SammelVorgangErstellen(), 0);
    EXPECT_EQ(wert(akkuschrauber).toInt(), 2) << "the customer order's position came in";
    // The window keeps a list of the documents it holds. It is filled here and must be empty after
    // the closing, together with the lock in the table.
    EXPECT_EQ(w->sperrVorgaenge(), (QList<QPair<QString, int>>{{QStringLiteral("MOV_ORDERS"), 2}}));
    EXPECT_EQ(sperren(), 1) << "the source stays held";
    w->ButtonAbbrechen->click();
    EXPECT_EQ(sperren(), 0) << "released with the window";
    EXPECT_TRUE(w->sperrVorgaenge().isEmpty());
}

// Rows collected into a price request keep its supplier: neither a purchase order's rows nor a
// customer order's look for a customer by the supplier's number. Only the sales rows have the
// supplier's data taken again, his moved address with it.
TEST_F(DemoBestellfenster, ACollectivePriceRequestKeepsItsSupplierAndAsksForNoCustomer)
{
    struct Fall
    {
        const char *was;
        int art, id, position;
        const char *nummer, *tabelle;
        bool neuGelesen;
    };
    // Two sources with the same steps. From a purchase order, itself a purchasing document, the
    // head stays as stored; from a customer order the supplier's data is read again, which shows
    // in the street.
    for (const Fall &fall : {Fall{"a purchase order's rows", 7, 3, 5, "BE-50003", "MOV_PURCHASE_ORDERS_POSITIONS", false},
                             Fall{"a customer order's row", 1, 2, 2, "AU-10002", "MOV_ORDERS_POSITIONS", true}}) {
        SCOPED_TRACE(fall.was);
        // The street as stored in the request, read before the address changes. In the first case
        // this is what must still stand in the head.
        const QString gespeichert = wert("select STREET from MOV_PRICE_INQUIRIES where ID = 2").toString();
        {
            db::FbQuery umzug(&firma.dm->IB_ConnectionMain, trans.get());
            umzug.sql() << QStringLiteral("update BAS_CONTACT_ADDRESSES set STREET = 'Neue Straße 1' where CONTACTID = 8");
            umzug.execute();
        }
        // Hands over the one position of the case. It refers to the loop variable, so the hook is
        // removed at the end of the round.
        setConversionOptionsDialog([&](db::FbTransaction *, std::int32_t, ferolt::documents::TVorgangsArt, std::int32_t,
                                       ferolt::documents::TVorgangsArt &ziel, TZuErzeugendeVorgaenge &, ferolt::documents::TVorgangsEintraege &quellen,
                                       ferolt::documents::TVorgangskettenPositionen &ketten, TUmwandlungsArt &, bool, bool) {
            EXPECT_EQ(ziel, 8);
            ferolt::documents::TVorgangsEintrag e;
            e.VorgangsArt = fall.art;
            e.VorgangsID = fall.id;
            quellen = {e};
            ferolt::documents::TVorgangskettenPosition k;
            ferolt::documents::InitialisiereVorgangskettenPosition(k);
            k.VorgangskettenID = wert(QStringLiteral("select INSTANCECHAIN_ID from %1 where ID = %2").arg(QLatin1String(fall.tabelle)).arg(fall.position)).toInt();
            k.QuellVorgangsArt = fall.art;
            k.QuellVorgangsID = fall.id;
            k.QuellVorgangsNummer = QLatin1String(fall.nummer);
            k.QuellPositionsID = fall.position;
            k.ZielVorgangsArt = 8;
            k.VerarbeiteteAnzahl = k.VerarbeiteteAnzahlEingegeben = 2;
            ketten = {k};
            return std::uint8_t(0);
        });
        PreisanfrageBearbeitungRegistrieren();
        ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(8, 2));
        ferolt::processing::DocumentEditingModule *m = w.modulVonTab(w.dokumentTab(0));
        ASSERT_TRUE(m);
        // Counts the rows of the request with the product of the source position. One more
        // afterwards shows that the row came in, without knowing the product's number.
        const QString gleiche = QStringLiteral("select count(*) from MOV_PRICE_INQUIRIES_POSITIONS where PRICEINQUIRYID = 2 and PRODUCTID = "
                                               "(select PRODUCTID from %1 where ID = %2)").arg(QLatin1String(fall.tabelle)).arg(fall.position);
        const int vorher = wert(gleiche).toInt();
        {
            // No step: any pick that opens fails the test.
            testsupport::ModalSteps keinDialog;
            ASSERT_EQ(w.SammelVorgangErstellen(), 0);
        }
        EXPECT_EQ(wert(gleiche).toInt(), vorher + 1) << "the row came in";
        db::DataSet &k = *m->KopfDaten();
        // The contact stays 8 in both cases. The same number looked up among the customers would
        // give another partner or open a choice, which keinDialog would report.
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 8);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Werkzeug Krause e.K."));
        EXPECT_EQ(k.field(QStringLiteral("STREET")).asString().toStdString(),
                  (fall.neuGelesen ? QStringLiteral("Neue Straße 1") : gespeichert).toStdString());
        w.AlleAbbrechen();
        setConversionOptionsDialog({});
    }
}

} // namespace

// The editor derives the head's delivery state itself after every change of the rows: a deleted
// row, an amount, a received row reset, and once more before the save.
TEST_F(DemoBestellung, TheHeadsDeliveryStateFollowsEveryRowChangeWithoutBeingAsked)
{
    // Here nothing asks the module to work out the state, except in the part about the stale date;
    // the changes of the rows alone have to move the head. The order has P-30003 with 0 of 4 and
    // P-30004 with 6 of 10, hence 20 at the start.
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.editDocument(trans.get(), 2, nullptr, 1, false, false), 0);
    auto *m = dynamic_cast<Modul *>(r.moduleAt(0));
    ASSERT_TRUE(m);
    db::DataSet &k = *m->KopfDaten();
    db::DataSet &p = *m->PositionsDaten();
    const auto zustand = [&] { return k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(); };
    ASSERT_EQ(zustand(), 20);
    // The open row goes: the received row alone is still partly delivered.
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 3));
    p.remove();
    EXPECT_EQ(zustand(), 20);
    // Lowered to what came: everything delivered, with the date.
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    p.edit();
    // With the other row gone, 6 of 6 is the whole order: the state goes to 30 and the head gets
    // its date.
    p.field(QStringLiteral("AMOUNT")).setDouble(6);
    p.post();
    EXPECT_EQ(zustand(), 30);
    EXPECT_FALSE(k.field(QStringLiteral("DELIVERY_DATE")).isNull());
    // The received row reset: nothing received any more, the date goes, the row is open again.
    ASSERT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), -1);
    // The reset returns the row to 0 received. The head follows to 10 and loses the date, all
    // before anything is saved.
    ASSERT_EQ(m->pub_GeliefertePositionZuruecksetzen(4), 0);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
    EXPECT_TRUE(p.field(QStringLiteral("DELIVERY_DATE")).isNull());
    EXPECT_EQ(zustand(), 10);
    EXPECT_TRUE(k.field(QStringLiteral("DELIVERY_DATE")).isNull());
    // A stale date beside a right state goes as well, and the goods-receipt page is told.
    if (k.isEditing())
        k.post();
    k.edit();
    // The state of 10 is right, but a date is put beside it. An update that compared the state
    // alone would see nothing to do and leave the date standing.
    k.field(QStringLiteral("DELIVERY_DATE")).setDateTime(QDateTime::currentDateTime());
    k.post();
    QSignalSpy gemeldet(m, &Modul::LieferstatusAktualisiert);
    m->pub_LieferstatusImVorgangskopfAktualisieren(false);
    EXPECT_EQ(zustand(), 10);
    EXPECT_TRUE(k.field(QStringLiteral("DELIVERY_DATE")).isNull());
    // The signal comes although the state itself did not change, because the receipts page relies
    // on it to show the current figures.
    EXPECT_EQ(gemeldet.count(), 1);
    // A stale state in the head is derived anew before it is stored.
    if (!k.isEditing())
        k.edit();
    // A wrong 30 is typed into the head directly before the save. The stored 10 shows that the
    // save derives the state again and does not trust the field.
    k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).setInteger(30);
    ASSERT_EQ(m->Speichern(false), 0);
    EXPECT_EQ(wert("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 2").toInt(), 10);
    EXPECT_TRUE(wert("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 2").isNull());
}

// A product the supplier has no conditions for is ordered under its own number, at the standard
// rate of the supplier's country (none without a country); conditions give both themselves.
TEST_F(DemoBestellung, AProductWithoutSupplierConditionsTakesItsNumberAndTheStandardCodeOfTheHeadsCountry)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    sk.skBestellungen.ID = 6;
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
    sk.skBestellungen.ID = vorher;
    auto *m = dynamic_cast<Modul *>(r.moduleAt(0));
    ASSERT_TRUE(m);
    // Austria's standard slot differs from every product's code.
    db::FbQuery u(&firma.dm->IB_ConnectionMain, trans.get());
    // Without this change the standard code could equal the one stored with a product, and the
    // test couldn't tell where a value came from. With slot 3 a VAT code of 3 can come from the
    // country alone.
    u.sql() << QStringLiteral("update SUP_VATCODES set STANDARD_VATCODE = 3 where COUNTRYID = 2");
    u.execute();
    struct Fall
    {
        const char *land;
        int produkt;
        int mwst;
        const char *nummer;
    };
    // Product 4 has no conditions with this supplier and takes its own number; its code depends on
    // the country, 3 for Austria and 0 with none. Product 2 has conditions, which give number and
    // code 1 regardless of the country's 3.
    const Fall faelle[] = {
        {"AT", 4, 3, "P-30004"},  // no conditions: Austria's standard slot, the product's number
        {"", 4, 0, "P-30004"},    // no country: no code
        {"AT", 2, 1, "SCH-KT25"}, // the supplier's conditions
    };
    db::DataSet &k = *m->KopfDaten();
    db::DataSet &p = *m->PositionsDaten();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.land) + " " + std::to_string(f.produkt));
        if (!k.isEditing())
            k.edit();
        // The country is set before the product is chosen, since the choice of the product is what
        // reads it.
        k.field(QStringLiteral("COUNTRY")).setString(QString::fromLatin1(f.land));
        p.first();
        p.edit();
        // Cleared first, so that the next line is a real change of the product even when the row
        // already holds it, and the take-over runs.
        p.field(QStringLiteral("PRODUCTID")).setInteger(0);
        p.field(QStringLiteral("PRODUCTID")).setInteger(f.produkt);
        EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), f.mwst);
        EXPECT_EQ(p.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QString::fromLatin1(f.nummer));
        // The type rules of a product row agree with the take-over.
        p.field(QStringLiteral("POSTYPE")).setInteger(ptAlternativ);
        EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), f.mwst);
        p.field(QStringLiteral("POSTYPE")).setInteger(ptNormal);
        // Drops the unposted changes, so the next case starts with the row as it was.
        p.cancel();
    }
}

// The number a new purchase order or price request drew is taken by another workstation before
// the save: the number range says so and the document is stored under the next free one.
TEST_F(DemoBestellung, ANumberAnotherWorkstationTookMeanwhileIsDrawnAgainAtTheSave)
{
    PreisanfrageBearbeitungRegistrieren();
    struct Fall
    {
        int art;
        const char *kopf, *nummer, *zaehler, *kopfID, *generator, *regel;
        const char *gezogen, *naechste;
        int wert;
    };
    // Purchase orders have fixed expected numbers. For price requests the fields are null or 0:
    // there the drawn number itself is the basis, and the checks that need a fixed text are
    // skipped.
    for (const Fall &f : {Fall{7, "MOV_PURCHASE_ORDERS", "PURCHASE_ORDERNO", "MOV_PURCHASE_ORDERS_NUMERATIONS", "PURCHASE_ORDERID",
                               "MOV_PURCH_ORD_NUM_PRIMARYKEY", "Bestellnummern", "BE-50004", "BE-50005", 50004},
                          Fall{8, "MOV_PRICE_INQUIRIES", "PRICEINQUIRYNO", "MOV_PRICE_INQUIRIES_NUMERATIONS", "PRICE_INQUIRYID",
                               "MOV_PRICE_INQUIR_NUM_PRIMARYKEY", "Preisanfragenummern", nullptr, nullptr, 0}}) {
        SCOPED_TRACE(f.art);
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(f.art)));
        TVorgangsVerarbeitung &r = *registries.back();
        ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(r.moduleAt(0));
        ASSERT_TRUE(m);
        db::DataSet &k = *m->KopfDaten();
        const QString gezogen = k.field(QLatin1String(f.nummer)).asString();
        if (f.gezogen)
            ASSERT_EQ(gezogen, QLatin1String(f.gezogen));
        // The running part of what was drawn, which the other workstation records for its own
        // document (the demo's first stands in for it).
        const qint64 teil = f.wert ? f.wert : gezogen.section(QLatin1Char('-'), -1).toLongLong();
        ASSERT_GT(teil, 0) << gezogen.toStdString();
        {
            db::FbConnection zweite;
            zweite.attach(firma.dm->IB_ConnectionMain.params());
            db::FbTransaction t(&zweite);
            t.start();
            // Enters the number as used, the way the other workstation's save would record it:
            // under the rule with the given name, with the running part as its value. It refers to
            // the first stored document of the kind, and the commit makes it visible to the save
            // below.
            zweite.executeImmediate(QStringLiteral("insert into %1 (ID, USED_AT, %2, NUMERATION_RULEID, PART1_VALUE) select gen_id(%3, 1), "
                                                   "current_timestamp, (select min(ID) from %4 where ID > 0), ID, %5 from SUP_NUMERATION_RULES "
                                                   "where RULE_LABEL = '%6'")
                                        .arg(QLatin1String(f.zaehler), QLatin1String(f.kopfID), QLatin1String(f.generator), QLatin1String(f.kopf))
                                        .arg(teil)
                                        .arg(QLatin1String(f.regel)),
                                    &t);
            t.commit();
        }
        db::DataSet &p = *m->PositionsDaten();
        p.first();
        p.edit();
        p.field(QStringLiteral("PRODUCTID")).setInteger(1);
        p.post();
        if (!k.isEditing())
            k.edit();
        // The supplier and his name are set by hand, because a save without a name would be
        // refused before the number is looked at.
        k.field(QStringLiteral("CONTACTID")).setInteger(6);
        k.field(QStringLiteral("NAME1")).setString(QStringLiteral("Elektro Großhandel Schmid GmbH"));
        firma.dialoge.clear();
        // The save succeeds despite the taken number. It tells the user with a message, draws
        // again and stores the document; it does not give the decision back to the caller.
        EXPECT_EQ(m->Speichern(false), 0);
        ASSERT_FALSE(firma.dialoge.requests().isEmpty());
        EXPECT_EQ(firma.dialoge.last().caption, QStringLiteral("Doppelte Nummer"));
        EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Die ermittelte Nummer ist nicht mehr frei. Es wird jetzt eine neue Nummer ermittelt."));
        const QString gespeichert = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(f.nummer), QLatin1String(f.kopf)).arg(m->DatensatzID)).toString();
        EXPECT_NE(gespeichert, gezogen);
        if (f.naechste)
            EXPECT_EQ(gespeichert, QLatin1String(f.naechste));
        // The next free number is exactly one higher, for orders BE-50005 after BE-50004. A jump
        // would mean that further numbers had been used up.
        EXPECT_EQ(gespeichert.section(QLatin1Char('-'), -1).toLongLong(), teil + 1) << gespeichert.toStdString();
    }
}

// Row 1 received in full, row 2 (described in the tenth language only) open or received: each
// post or deletion leaves the head with the state of the stored rows, also where the sums are
// not worked out again (a post that changed none of the columns they read).
TEST_F(Bestellung, EachPostLeavesTheHeadWithTheStateOfTheStoredRows)
{
    struct Fall
    {
        const char *was;
        bool zweiteOffen;
        std::function<void(Modul &, db::DataSet &)> aendern;
        int erwartet;
    };
    // Makes a change that sets one field of one row and posts it. The inner function runs later,
    // so it holds ID, field name and value by copy.
    const auto setzen = [](int id, const char *feld, const QVariant &wert) {
        return [=](Modul &, db::DataSet &p) {
            ASSERT_TRUE(p.locate(QStringLiteral("ID"), id));
            p.edit();
            p.field(QLatin1String(feld)).setValue(wert);
            p.post();
        };
    };
    // Row 1 is 4 of 4, row 2 is 0 of 3 when zweiteOffen is set and 3 of 3 otherwise, which gives
    // 20 or 30 before the change. Where a change takes the open row out of the sums, the received
    // row alone gives 30; where it takes out the received one, the open row alone gives 10.
    // Discount and product number do not enter the sums and leave the state as it is.
    const Fall faelle[] = {
        {"a discount", true, setzen(2, "DISCOUNT_PERCENTAGE", 10), 20},
        {"the product number", true, setzen(1, "PRODUCTNO", QStringLiteral("X-1")), 20},
        {"the open amount", true, setzen(2, "OPEN_AMOUNT", 0), 30},
        {"the amount", false, setzen(2, "AMOUNT", 5), 20},
        {"a received row's amount set to nothing, its open amount unchanged", true, setzen(1, "AMOUNT", 0), 10},
        {"the received row's description cleared: not summed", true, setzen(1, "PRODUCT_DESCRIPTION_L01", QVariant()), 10},
        {"the type: a text row is not summed", true, setzen(2, "POSTYPE", int(ptFreierText)), 30},
        {"the only description cleared: not summed", true, setzen(2, "PRODUCT_DESCRIPTION_L10", QVariant()), 30},
        {"an open row inserted whole", false,
         [](Modul &, db::DataSet &p) {
             // The row is built and posted in one go: 3 pieces, none received, beside two received
             // rows. The order falls from 30 to 20.
             p.append();
             p.field(QStringLiteral("POSTYPE")).setInteger(0);
             p.field(QStringLiteral("PRODUCTID")).setInteger(P);
             p.field(QStringLiteral("AMOUNT")).setDouble(3);
             p.field(QStringLiteral("PRODUCT_DESCRIPTION_L01")).setString(QStringLiteral("Ware"));
             p.post();
         },
         20},
        {"the open row deleted", true, [](Modul &, db::DataSet &p) { ASSERT_TRUE(p.locate(QStringLiteral("ID"), 2)); p.remove(); }, 30},
        // The empty row at the end is stored by the first post of what is typed into it.
        {"the empty row filled: an open row", false,
         [](Modul &, db::DataSet &p) {
             // The last row is the empty one the module keeps for typing. With a product and a
             // description it becomes a counted open row; in the case after this one it gets an
             // amount alone, stays undescribed and leaves the state at 30.
             p.last();
             p.edit();
             p.field(QStringLiteral("PRODUCTID")).setInteger(P);
             p.field(QStringLiteral("PRODUCT_DESCRIPTION_L01")).setString(QStringLiteral("Ware"));
             p.post();
         },
         20},
        {"the empty row given only its amount: not summed", false,
         [](Modul &, db::DataSet &p) {
             p.last();
             p.edit();
             p.field(QStringLiteral("AMOUNT")).setDouble(7);
             p.post();
         },
         30},
        {"the empty row deleted", true, [](Modul &, db::DataSet &p) { p.last(); p.remove(); }, 20},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        kopf(5, QStringLiteral("BE-5"));
        position(5, 1, 1, P, 4, 4);
        position(5, 2, 2, Q, 3, f.zweiteOffen ? 0 : 3);
        // Moves the description of row 2 to the tenth language. The sums have to look at each
        // language: a check of the first alone would leave this row out and give a wrong state.
        tsql("update MOV_PURCHASE_ORDERS_POSITIONS set PRODUCT_DESCRIPTION_L01 = null, PRODUCT_DESCRIPTION_L10 = 'Ware' where ID = 2");
        Modul *m = oeffnen(5, trans.get());
        ASSERT_TRUE(m);
        db::DataSet &k = *m->KopfDaten();
        db::DataSet &p = *m->PositionsDaten();
        // The state the opened rows give, worked out once.
        setzen(1, "DISCOUNT_PERCENTAGE", 5)(*m, p);
        ASSERT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), f.zweiteOffen ? 20 : 30);
        f.aendern(*m, p);
        // Two comparisons with different purposes: this one demands that the head agrees with the
        // stored rows, the next that both are the value worked out by hand. Either could pass
        // while the other fails.
        EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), int(ErmittleBestellungsLieferstatus(trans.get(), 5)));
        EXPECT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), f.erwartet);
        EXPECT_EQ(!k.field(QStringLiteral("DELIVERY_DATE")).isNull(), f.erwartet == 30);
        // As in the other repeated tests, the modules are released before the rollback, and order
        // 5 is then free to be inserted again.
        registries.back()->AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
    }
}
