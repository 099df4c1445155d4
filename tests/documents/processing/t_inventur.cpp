// Inventories from creation to closing: expected stock, counted values, the settling of
// missing counts, valuation, difference bookings, numbers between workstations, the window's
// steps and locks.
#include "ProcessingFixture.h"
#include "TestFiles.h"

#include "documents/processing/uFO_FehlenderIstBestandBehandlungsOptionen01.h"
#include "documents/processing/uFO_InventurNeuBearbeiten01.h"
#include "documents/processing/uFO_InventurNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeiten01.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/core/FeroltException.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace ferolt::processing;

namespace {

// Drives a stocktaking from its first number to its closing and checks what reaches the database
// at each stage. A test puts a function into the window hook, and InventurNeu or
// InventurBearbeiten calls it with a live data module where the dialog would stand. The function's
// answer decides whether the work is kept (1) or dropped (2). Inside it positions are created,
// counted, valued and booked in that order, as each step needs the one before. The hooks are
// shared by the tests, so SetUp fills them and TearDown empties them.
class Inventur : public ProcessingTest
{
protected:
    using Schritt = std::function<int(TFO_InventurNeuBearbeitenDM &)>;

    // P gets three bookings, of which one belongs to the expected stock: the 10 from June count,
    // the 5 dated in the next year lie after the key day, and the 3 carry STOCK_RELEVANT 0. Tests
    // that expect 10 for P rest on this.
    void SetUp() override
    {
        // The statements below run against the database the base fixture provides, so its SetUp
        // has to come first.
        ProcessingTest::SetUp();
        // Form storage points into this test's temporary folder. TearDown resets the location
        // while the folder member still exists, as members are destroyed only after TearDown.
        setFormStorageLocation({QDir(tmp.path()).filePath(QStringLiteral("FormStorage/")), 7});
        // User 7 is the clerk the tests find later in INSERTUSER, RECORDED_BY and COUNTED_BY.
        sql("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)");
        // P's position has no price of its own, so the valuation falls back on this 2.5: the
        // expected 10 are worth 25.0 and a count of 8 is worth 20.0.
        sql("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, VALUATION_KIND_PURCHASE = 4, VALUATION_PRICE_PURCHASE = 2.5 where ID = 1");
        // The dates follow the current year because a new inventory's key day is the last day of
        // that year. Fixed dates would drift to the wrong side of the key day.
        const int jahr = QDate::currentDate().year();
        buchen(P, 10, QStringLiteral("%1-06-01 10:00").arg(jahr), -1);
        buchen(P, 5, QStringLiteral("%1-01-01 00:00").arg(jahr + 1), -1); // after the key day
        buchen(P, 3, QStringLiteral("%1-06-02 10:00").arg(jahr), 0);  // not stock-relevant
        // Rights are granted by default. Tests about refusals replace this hook with one that
        // looks at the name of the right.
        warenbuchungRechtPruefung() = [](const QString &) { return true; };
        // By default the question about missing counts fails the test, and 255 then answers it
        // like a cancelled dialog. Tests that leave positions uncounted on purpose install their
        // own answer.
        fehlenderIstBestandAbfrage() = [](TFehlenderIstBestandBehandlungsOption &) -> std::uint8_t {
            ADD_FAILURE() << "no count is missing";
            return 255;
        };
    }
    // The hooks outlive the test object, and many of the functions stored in them capture a test's
    // local variables by reference. They are emptied here so that nothing can call into a finished
    // test.
    void TearDown() override
    {
        warenbuchungRechtPruefung() = {};
        inventurFenster() = {};
        fehlenderIstBestandAbfrage() = {};
        inventurProduktAuswahl() = {};
        setFormStorageLocation({});
        ProcessingTest::TearDown();
    }
    // Inserts a stock record for storage area 1, the area a new inventory starts on. The last
    // argument goes unchanged into STOCK_RELEVANT: -1 counts towards the expected stock, 0 does
    // not. The date is pasted into a text literal, so it has to be in a year-month-day form that
    // Firebird can read.
    void buchen(int produkt, double menge, const QString &datum, int relevant)
    {
        sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                           "INSTANCE_TYPE, AMOUNT, STOCK_RELEVANT, INSERTDATE) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), %1, 7, 1, 1, "
                           "-1, %2, %3, '%4')")
                .arg(produkt)
                .arg(menge)
                .arg(relevant)
                .arg(datum));
    }
    // Storage area 1 matches the head of a new inventory. The individual prices keep their
    // defaults, which means no price: such a position is stored with PRICENET_P empty, not 0.
    static TAusgewaehltesProdukt produkt(int id, const QString &nummer, const QString &kurz)
    {
        TAusgewaehltesProdukt p;
        p.ID = id;
        p.Nummer = nummer;
        p.KurzBezeichnung = kurz;
        p.LagerortID = 1;
        return p;
    }
    // Passes no caller transaction, so the editor works in its own and what it saves is committed
    // when the call returns. The result is the new ID after a save and -2 after a cancel. The step
    // stays installed until another one replaces it or TearDown runs.
    std::int32_t neu(Schritt schritt)
    {
        inventurFenster() = std::move(schritt);
        return InventurNeu(nullptr);
    }
    // The call's result and whether it showed the window (which is cancelled when shown).
    static std::pair<std::int32_t, bool> fensterProbe(const std::function<std::int32_t()> &oeffnen)
    {
        // The pair tells a refusal before the window (-2, false) from a cancel inside it (-2,
        // true). As the hook answers 2, a probe that does reach the window leaves no inventory
        // behind.
        bool gezeigt = false;
        inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &) {
            gezeigt = true;
            return 2;
        };
        const std::int32_t r = oeffnen();
        return {r, gezeigt};
    }
    // Committed state, read in a transaction of its own.
    static QString lies(const char *feld, const char *tabelle, const QString &bedingung)
    {
        // With a null transaction, rows not yet committed stay invisible.
        // InTheCallersTransactionOnlyTheInventoryGoesBack relies on this: the new row exists in
        // trans, yet this returns an empty text until the commit.
        return FeldwertLesen(nullptr, QLatin1String(feld), QLatin1String(tabelle), bedingung);
    }
    // A text that is no number becomes 0, so an empty column and a stored 0 look the same here.
    // Where the difference matters, tests look at the text from lies() instead.
    static double zahl(const char *feld, const char *tabelle, const QString &bedingung)
    {
        return lies(feld, tabelle, bedingung).toDouble();
    }
    // Moves the shared positions query to the product's row as a side effect. Keys from the
    // generator are above 0, so 0 can stand for a product the inventory does not hold.
    static std::int32_t position(TFO_InventurNeuBearbeitenDM &dm, int produkt)
    {
        db::FbQuery &p = dm.positionen();
        return p.locate(QStringLiteral("PRODUCTID"), produkt) ? p.field(QStringLiteral("ID")).asInteger() : 0;
    }
    // Reads the open query, so it sees values written in the editor's transaction before any
    // commit, and it leaves the query on the row found. A missing product gives an invalid
    // QVariant, whose isNull() is true just like that of an empty column.
    static QVariant spalte(TFO_InventurNeuBearbeitenDM &dm, int produkt, const char *feld)
    {
        db::FbQuery &p = dm.positionen();
        return p.locate(QStringLiteral("PRODUCTID"), produkt) ? p.field(QLatin1String(feld)).value() : QVariant();
    }
    // As the user types: the binding writes what was edited.
    static void tippen(QLineEdit *e, const QString &text)
    {
        // QLineEdit::setText emits neither textEdited nor editingFinished, which Qt keeps for
        // input by a user. Both are emitted by hand, or the handlers behind the field would not
        // notice the new text.
        e->setText(text);
        emit e->textEdited(text);
        emit e->editingFinished();
    }
    // DatensatzPruefung returns an empty text when nothing is missing, and only then is Speichern
    // called. The answers 1 and 2 are those of the window step, so a failed check or save ends the
    // inventory like a cancel.
    static int speichern(TFO_InventurNeuBearbeitenDM &dm) { return dm.DatensatzPruefung().isEmpty() && dm.Speichern() ? 1 : 2; }

    testsupport::TempFolder tmp;
};

// Takes two products through all steps. P is expected at 10 and counted as 8, Q is expected at 0
// and counted as 0. Closing therefore books -2 for P and nothing for Q, and the difference in
// value is -2 times 2.5, which is -5.0.
TEST_F(Inventur, FromCreationToClosing)
{
    std::int32_t idImFenster = 0;
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        idImFenster = dm.InventurID();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window shows the normal cursor";
        EXPECT_EQ(dm.Status(), tisGestartet);
        EXPECT_FALSE(dm.ZuVerwendendeInventurnummer.isEmpty()) << "the default rule numbers it";
        EXPECT_EQ(dm.kopf().field("INVENTORYLABEL").asString(), QStringLiteral("Inventur Nr. ") + dm.ZuVerwendendeInventurnummer);
        EXPECT_EQ(dm.kopf().field("PERIOD_END_DATE").asDate(), QDate(QDate::currentDate().year(), 12, 31));
        // Asked in the editor's own transaction, where the number's row exists while the window is
        // still open. The save that commits the inventory comes at the end of this step.
        EXPECT_EQ(FeldwertLesen(dm.ZuVerwendendeTransaktion, QStringLiteral("count(*)"), QStringLiteral("MOV_INVENTORIES_NUMERATIONS"),
                                QStringLiteral("INVENTORYID = %1").arg(dm.InventurID())),
                  QStringLiteral("1"))
            << "the number is taken from the start";
        // An empty selection is answered with 255 and a successful run with 0. In later tests 253
        // stands for a required column without a value and 252 for a row that could not be
        // written.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({}), 255);
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                  0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ESTIMATED_AMOUNT").toDouble(), 10) << "neither a booking after the key day nor a row off stock";
        EXPECT_DOUBLE_EQ(spalte(dm, Q, "ESTIMATED_AMOUNT").toDouble(), 0) << "no bookings";
        EXPECT_TRUE(spalte(dm, P, "PRICENET_P").isNull()) << "no individual price: empty until valued";

        // The entry is started explicitly here. A call of IstBestandEintragen on a new inventory
        // also moves the status to tisEintragungGestartet, as
        // ACountSetsTheDifferenceAndAnEmptyCountClearsIt shows.
        dm.pub_EintragungStarten();
        EXPECT_EQ(dm.Status(), tisEintragungGestartet);
        dm.IstBestandEintragen(position(dm, P), 8.0);
        // A count of 0 is a count and not a missing one, so the question about missing counts does
        // not come up for Q below.
        dm.IstBestandEintragen(position(dm, Q), 0.0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "DIFFERENCE_AMOUNT").toDouble(), -2);
        EXPECT_EQ(spalte(dm, P, "RECORDED_BY").toInt(), 7);
        EXPECT_EQ(spalte(dm, P, "COUNTED_BY").toInt(), 7) << "the clerk is the preset counter";
        EXPECT_EQ(spalte(dm, P, "COUNTED_AT").toDate(), QDate::currentDate());

        EXPECT_TRUE(dm.FehlendeIstBestaendeBehandeln()) << "every position counted: no dialog";
        // Valuation has to run before closing, because it fills the prices, the values and the
        // head's totals that are checked afterwards.
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "PRICENET_P").toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ESTIMATED_STOCKVALUE_P").toDouble(), 25.0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ACTUAL_STOCKVALUE_P").toDouble(), 20.0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "DIFFERENCE_STOCKVALUE_P").toDouble(), -5.0);
        EXPECT_DOUBLE_EQ(spalte(dm, Q, "PRICENET_P").toDouble(), 0) << "a price of 0 sets the side to 0";
        // The test calls the data module and not the window's step, so it sets the status itself
        // before closing.
        dm.StatusSetzen(tisBewertungDurchgefuehrt);
        EXPECT_EQ(dm.Abschliessen(), 0);
        EXPECT_EQ(dm.Status(), tisGebuchtAbgeschlossen);
        EXPECT_FALSE(dm.kopf().field("FINISHED_AT").isNull());
        EXPECT_EQ(dm.kopf().field("COUNTING_STARTED_AT").asDate(), QDate::currentDate());
        EXPECT_EQ(dm.kopf().field("COUNTING_FINISHED_AT").asDate(), QDate::currentDate());
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, idImFenster);
    // Bookings made by closing carry INSTANCE_TYPE 10 and the inventory's ID. That keeps them
    // apart from the fixture's own stock records, which have INSTANCE_TYPE -1.
    const QString bedingung = QStringLiteral("INSTANCE_TYPE = 10 and INSTANCE_ID = %1").arg(id);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_STOCK_RECORDS", bedingung), 1) << "a count equal to Soll books nothing";
    EXPECT_DOUBLE_EQ(zahl("AMOUNT", "MOV_STOCK_RECORDS", bedingung), -2);
    // RESULTING_AMOUNT is the stock after the booking: 10 minus 2 gives the counted 8.
    EXPECT_DOUBLE_EQ(zahl("RESULTING_AMOUNT", "MOV_STOCK_RECORDS", bedingung), 8);
    EXPECT_EQ(lies("RECORD_TYPE", "MOV_STOCK_RECORDS", bedingung), QStringLiteral("1"));
    const QString kopf = QStringLiteral("ID = %1").arg(id);
    // INVENTORY_STATE keeps the status as a number: 5 is the closed inventory here, while later
    // tests use 4 for a valued one and 3 for one whose counts are being entered.
    EXPECT_EQ(lies("INVENTORY_STATE", "MOV_INVENTORIES", kopf), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(zahl("TOTAL_ESTIMATED_STOCKVALUE_P", "MOV_INVENTORIES", kopf), 25.0);
    EXPECT_DOUBLE_EQ(zahl("TOTAL_DIFFERENCE_STOCKVALUE_P", "MOV_INVENTORIES", kopf), -5.0);
    EXPECT_DOUBLE_EQ(zahl("TOTAL_DIFFERENCE_AMOUNT", "MOV_INVENTORIES", kopf), -2);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "NUMERATION_RULEID", "MOV_INVENTORIES_NUMERATIONS", QStringLiteral("INVENTORYID = %1").arg(id)) > 0,
              true) << "the number is recorded with its rule";
}

TEST_F(Inventur, CancellingLeavesNothing)
{
    // The positions are written to the database while the window is open, so a cancel has to take
    // back both them and the head. The counts below read committed rows and must find neither.
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
        return 2;
    });
    EXPECT_EQ(id, -2);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID > 0"), 0);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES_POSITIONS", "ID > 0"), 0);
}

// P stays uncounted at an expected 10 in each case. Setting to zero gives 0 and a difference of
// -10, taking over the expected stock gives 10 and 0. Entering by hand and cancelling leave both
// columns empty and stop the valuation.
TEST_F(Inventur, MissingCountsAreSettledByTheChosenOption)
{
    struct Fall
    {
        // This is the dialog's return value, 0 for confirmed and 255 for cancelled. The last case
        // carries an option together with 255 and checks that the option is then ignored.
        std::uint8_t antwort;
        TFehlenderIstBestandBehandlungsOption option;
        bool erfolg;
        QVariant ist, differenz;
    };
    const Fall faelle[] = {
        {0, fibboAufNullSetzen, true, 0.0, -10.0},
        {0, fibboAufSollBestandSetzen, true, 10.0, 0.0},
        {0, fibboManuellEintragen, false, QVariant(), QVariant()},
        {255, fibboAufNullSetzen, false, QVariant(), QVariant()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.option) + 10 * f.antwort);
        int gefragt = 0;
        fehlenderIstBestandAbfrage() = [&](TFehlenderIstBestandBehandlungsOption &o) {
            ++gefragt;
            o = f.option;
            return f.antwort;
        };
        neu([&](TFO_InventurNeuBearbeitenDM &dm) {
            dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
            // The window is built over the data module so that its own steps run: the first starts
            // the entry, the second settles missing counts, values the positions and moves the
            // status on when that succeeded.
            TFO_InventurNeuBearbeiten01 w(dm);
            w.GezaehlteWerteEintragen();
            w.BewertungDurchfuehren();
            EXPECT_EQ(gefragt, 1);
            EXPECT_EQ(spalte(dm, P, "ACTUAL_AMOUNT"), f.ist);
            EXPECT_EQ(spalte(dm, P, "DIFFERENCE_AMOUNT"), f.differenz);
            EXPECT_EQ(dm.Status(), f.erfolg ? tisBewertungDurchgefuehrt : tisEintragungGestartet);
            EXPECT_EQ(spalte(dm, P, "PRICENET_P").isNull(), !f.erfolg) << "no valuation without every count";
            return 2;
        });
    }
}

// On the first call no button is checked although an option is passed in, and OK stays disabled
// until one is chosen. After a confirmed choice the next dialog opens with that choice checked and
// OK enabled.
TEST_F(Inventur, TheDialogPresetsTheLastChoice)
{
    const auto fragen = [](std::function<void(TFO_FehlenderIstBestandBehandlungsOptionen01 &)> handeln,
                           TFehlenderIstBestandBehandlungsOption &option) {
        // The dialog is modal and blocks the call below, so the handler is queued beforehand and
        // runs inside the dialog's event loop. The captured references stay valid because that
        // call does not return before the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFO_FehlenderIstBestandBehandlungsOptionen01 *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            handeln(*d);
        });
        return FehlenderIstBestandOptionenAbfragen(nullptr, option);
    };
    TFehlenderIstBestandBehandlungsOption option = fibboManuellEintragen;
    EXPECT_EQ(fragen(
                  [](TFO_FehlenderIstBestandBehandlungsOptionen01 &d) {
                      EXPECT_EQ(d.windowTitle(), QStringLiteral("Behandlungsoptionen für fehlende Ist-Bestände"));
                      EXPECT_FALSE(d.cxRadioButtonAufNull->isChecked() || d.cxRadioButtonAufSollBestand->isChecked()
                                   || d.cxRadioButtonManuell->isChecked());
                      EXPECT_FALSE(d.ButtonOK->isEnabled());
                      d.cxRadioButtonAufSollBestand->click();
                      d.ButtonOK->click();
                  },
                  option),
              0);
    EXPECT_EQ(option, fibboAufSollBestandSetzen);
    EXPECT_EQ(fragen(
                  [](TFO_FehlenderIstBestandBehandlungsOptionen01 &d) {
                      EXPECT_TRUE(d.cxRadioButtonAufSollBestand->isChecked());
                      EXPECT_TRUE(d.ButtonOK->isEnabled());
                      d.ButtonAbbrechen->click();
                  },
                  option),
              255);
}

// An apostrophe, a semicolon and a double hyphen all have a meaning in SQL. The texts have to
// reach their columns unchanged although the positions are created by a generated statement.
TEST_F(Inventur, ProductTextsAreStoredExactly)
{
    const QString nummer = QStringLiteral("P'1");
    const QString kurz = QStringLiteral("Schraube; M6 -- verzinkt");
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TAusgewaehltesProdukt p = produkt(P, nummer, kurz);
        // Only the purchase side gets an individual price, so PRICENET_P must come back as 1.25
        // while PRICENET_S stays empty.
        p.IndividuellerEKBewertungspreis = 1.25;
        // Cleared first, so that the check after the insert shows that creating positions raises
        // the flag by itself.
        dm.DatenWurdenGeaendert = false;
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({p}), 0);
        EXPECT_TRUE(dm.DatenWurdenGeaendert) << "new positions are a change the close box asks about";
        EXPECT_FALSE(dm.Gespeichert);
        const int ergebnis = speichern(dm);
        EXPECT_TRUE(dm.Gespeichert);
        return ergebnis;
    });
    ASSERT_GT(id, 0);
    const QString b = QStringLiteral("INVENTORYID = %1").arg(id);
    EXPECT_EQ(lies("PRODUCTNO", "MOV_INVENTORIES_POSITIONS", b), nummer);
    EXPECT_EQ(lies("PRODUCT_BRIEF_DESCRIPTION", "MOV_INVENTORIES_POSITIONS", b), kurz);
    EXPECT_DOUBLE_EQ(zahl("PRICENET_P", "MOV_INVENTORIES_POSITIONS", b), 1.25);
    EXPECT_TRUE(lies("PRICENET_S", "MOV_INVENTORIES_POSITIONS", b).isEmpty());
}

TEST_F(Inventur, ARequiredColumnWithoutValueStopsBeforeAnythingIsWritten)
{
    // Columns a later version might add: a required number gets 0, a required blob no value at all
    // (the engine adds required columns to an empty table only).
    sql("delete from MOV_INVENTORIES_POSITIONS");
    sql("alter table MOV_INVENTORIES_POSITIONS add EXTRA_COUNT integer not null");
    sql("alter table MOV_INVENTORIES_POSITIONS add EXTRA_DATA blob not null");
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dialoge->clear();
        // The required number alone would not stop the run, as it can be filled with 0. The blob
        // has no such value, so the answer is 253, no row exists and the message names EXTRA_DATA.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 253);
        EXPECT_EQ(dm.positionen().recordCount(), 0);
        EXPECT_FALSE(dialoge->requests().isEmpty());
        if (!dialoge->requests().isEmpty()) {
            EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Für das Feld \"EXTRA_DATA\", das nicht ohne Wert gespeichert")));
        }
        return 2;
    });
}

// Another connection holds the number in an uncommitted insert. This side cannot see that row but
// would collide with it on the unique number, so the editor has to move on to the next one, and
// without a dialog.
TEST_F(Inventur, ANumberTakenElsewhereGivesTheNextSilently)
{
    ferolt::documents::TNummernKreis nk;
    const std::int32_t regel = FeldwertLesenAlsInteger(nullptr, "ID", "SUP_NUMERATION_RULES", "ASSIGNED_TO = 13 and DEFAULT_RULE = -1");
    // Finds out which number the next inventory would get, so that the other connection can occupy
    // exactly that one.
    const QString erste = nk.ErmittleNaechsteNummer(nullptr, regel, nkaInventuren, 0, QDateTime::currentDateTime());
    ASSERT_FALSE(erste.isEmpty());
    auto andere = datenbank.attachAnother();
    db::FbTransaction t(andere.get());
    t.start();
    {
        // The query ends with this block while its transaction stays open. The insert is therefore
        // executed but still uncommitted when the new inventory is numbered.
        db::FbQuery q(andere.get(), &t);
        q.sql() << "insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL) values (900, :NR, 'fremd')";
        q.param("NR").setString(erste);
        q.execute();
    }
    QString gesehen;
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        gesehen = dm.ZuVerwendendeInventurnummer;
        return speichern(dm);
    });
    // Committed after the new inventory has been saved, so the competing row was pending during
    // both the numbering and the save.
    t.commit();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_NE(gesehen, erste);
    EXPECT_FALSE(gesehen.isEmpty());
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), gesehen);
}

// An inventory range that has given out its highest value makes no inventory: it says so once,
// shows no window, and no head stands under a number from the range's old running value.
TEST_F(Inventur, ARangeAtItsHighestValueMakesNoInventoryAndSaysWhy)
{
    const std::int32_t regel = FeldwertLesenAlsInteger(nullptr, "ID", "SUP_NUMERATION_RULES", "ASSIGNED_TO = 13 and DEFAULT_RULE = -1");
    const QString name = lies("RULE_LABEL", "SUP_NUMERATION_RULES", QStringLiteral("ID = %1").arg(regel));
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL) values (900, 'letzte', 'fremd')");
    // The value written is one below the largest signed 64-bit integer. With it used up, the range
    // has no further number to give.
    sql(QStringLiteral("insert into MOV_INVENTORIES_NUMERATIONS (ID, LOCATION, USED_AT, INVENTORYID, NUMERATION_RULEID, PART1_VALUE) "
                       "values (gen_id(MOV_INVENTORIES_NUM_PRIMARYKEY, 1), 1, current_date, 900, %1, 9223372036854775806)")
            .arg(regel));
    const int vorher = FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "1 = 1");
    dialoge->clear();
    const auto [ergebnis, gezeigt] = fensterProbe([] { return InventurNeu(nullptr); });
    EXPECT_EQ(ergebnis, -2);
    EXPECT_FALSE(gezeigt);
    // The count has to equal the one taken before the call: the foreign row with ID 900 is still
    // there and no head has been added to it.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "1 = 1"), vorher);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Nummernkreis \"%1\" hat keine freie Nummer mehr. Bitte legen Sie "
                                                   "einen neuen Nummernkreis an und verwenden Sie diesen.").arg(name));
}

// With no rule left for inventories, the rule ID is InventurOhneNummernKreis and the number field
// starts empty. The first save is refused for the number alone, since the label has been typed
// before, which is why exactly one field is marked.
TEST_F(Inventur, WithoutARuleTheUserTypesTheNumber)
{
    sql("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 13 and ID > 0");
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.ZuVerwendendeNummernKreisID, InventurOhneNummernKreis);
        TFO_InventurNeuBearbeiten01 w(dm);
        EXPECT_TRUE(w.cxMaskEditInventurnummer->text().isEmpty());
        tippen(w.cxTextEditBezeichnung, QStringLiteral("Jahresinventur"));
        w.ButtonSpeichern->click();
        EXPECT_NE(w.result(), int(QDialog::Accepted)) << "no number: the window stays";
        EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), 1);
        w.ButtonSpeichern->click();
        EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), 1) << "a second check marks the same field once";
        tippen(w.cxMaskEditInventurnummer, QStringLiteral("INV-2026"));
        w.ButtonSpeichern->click();
        EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), 0) << "the marks of the last check are gone";
        return w.result();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("INV-2026"));
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("Jahresinventur"));
    // The numbering row carries -113 where a number from a range carries its rule's ID. Later
    // tests insert the same value so that opening an inventory leaves its number as it is.
    EXPECT_EQ(lies("NUMERATION_RULEID", "MOV_INVENTORIES_NUMERATIONS", QStringLiteral("INVENTORYID = %1").arg(id)), QStringLiteral("-113"))
        << "recorded as typed: a rule made later leaves the number alone";
}

TEST_F(Inventur, ATypedNumberAnotherInventoryHoldsIsMarkedAtItsField)
{
    sql("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 13 and ID > 0");
    // Sends real key events, unlike the fixture's tippen(). Ctrl+A selects the old text so that
    // typing replaces it, and Tab leaves the field, which makes QLineEdit report the end of
    // editing. The keys depend on focus, hence the w.show() in front of each use.
    const auto eintippen = [](QLineEdit *e, const QString &text) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    // The first inventory is saved under INV-1, the number the second one then tries to take.
    ASSERT_GT(neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TFO_InventurNeuBearbeiten01 w(dm);
        w.show();
        eintippen(w.cxMaskEditInventurnummer, QStringLiteral("INV-1"));
        eintippen(w.cxTextEditBezeichnung, QStringLiteral("Erste"));
        w.ButtonSpeichern->click();
        return w.result();
    }), 0);
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TFO_InventurNeuBearbeiten01 w(dm);
        w.show();
        eintippen(w.cxMaskEditInventurnummer, QStringLiteral("INV-1"));
        eintippen(w.cxTextEditBezeichnung, QStringLiteral("Zweite"));
        dialoge->clear();
        w.ButtonSpeichern->click();
        EXPECT_NE(w.result(), int(QDialog::Accepted)) << "the number is taken: the window stays";
        EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), 1);
        EXPECT_TRUE(w.JvBalloonHintInfo->text().contains(QStringLiteral("Jede Inventurnummer muss eindeutig sein."))) << w.JvBalloonHintInfo->text().toStdString();
        // The word UNIQUE would come from the database's own message about the violated
        // constraint. The clash has to be explained at the field, in the program's words, and not
        // by passing that message on.
        for (const auto &r : dialoge->requests())
            EXPECT_FALSE(r.text.contains(QStringLiteral("UNIQUE"))) << r.text.toStdString();
        eintippen(w.cxMaskEditInventurnummer, QStringLiteral("INV-2"));
        w.ButtonSpeichern->click();
        EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), 0);
        return w.result();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("INV-2"));
}

// Inventory 5 has no row in MOV_INVENTORIES_NUMERATIONS, so no rule stands behind its number.
// Opening it gives it the default rule's next number and tells the user about the old one. Saving
// then writes the new number.
TEST_F(Inventur, ANumberWithoutRuleGetsTheDefaultRulesNext)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE, INSERTDATE) values (5, 'ALT-1', 'Alt', 1, "
        "CURRENT_TIMESTAMP)");
    QString gesehen;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        gesehen = dm.ZuVerwendendeInventurnummer;
        return speichern(dm);
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 5);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("\"ALT-1\""))) << dialoge->requests().first().text.toStdString();
    EXPECT_NE(gesehen, QStringLiteral("ALT-1"));
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", "ID = 5"), gesehen);
}

TEST_F(Inventur, TheWindowFollowsTheStates)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        {
            // This window lives in its own block and is gone before the positions are created. The
            // loop below then builds a fresh window for each status over the same data module.
            TFO_InventurNeuBearbeiten01 w(dm);
            EXPECT_TRUE(w.ButtonProdukteEinlesen->isEnabled());
            EXPECT_FALSE(w.ButtonWerteEintragen->isEnabled()) << "no positions yet";
            EXPECT_FALSE(w.ButtonZaehllisteDrucken->isEnabled());
            EXPECT_FALSE(w.ButtonInventurStarten->isEnabled());
        }
        dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
        struct Zeile
        {
            TInventurStatus status;
            bool einlesen, eintragen, bewertung, abschliessen, bewertungsliste, vorgaben, istEditierbar;
        };
        // Each line holds what the window offers in one status. Products can be read in until the
        // entry starts, the valuation belongs to the entry, and closing follows the valuation.
        // Counts can be edited in the grid during the entry and in no other status.
        const Zeile tabelle[] = {
            {tisGestartet, true, true, false, false, false, false, false},
            {tisZaehlungGestartet, true, true, false, false, false, false, false},
            {tisEintragungGestartet, false, false, true, false, false, true, true},
            {tisBewertungDurchgefuehrt, false, false, false, true, false, false, false},
            {tisGebuchtAbgeschlossen, false, false, false, false, false, false, false},
        };
        for (const Zeile &z : tabelle) {
            SCOPED_TRACE(int(z.status));
            dm.StatusSetzen(z.status);
            TFO_InventurNeuBearbeiten01 w(dm);
            EXPECT_EQ(w.ButtonProdukteEinlesen->isEnabled(), z.einlesen);
            EXPECT_EQ(w.ButtonWerteEintragen->isEnabled(), z.eintragen);
            EXPECT_EQ(w.ButtonBewertung->isEnabled(), z.bewertung);
            EXPECT_EQ(w.ButtonAbschliessen->isEnabled(), z.abschliessen);
            EXPECT_EQ(w.ActionBewertungsliste->isEnabled(), z.bewertungsliste) << "no list preview installed";
            EXPECT_EQ(w.PanelZaehlVorgaben->isVisibleTo(&w), z.vorgaben);
            // The property marks a step as done. The comparison relies on the status values rising
            // in the order of the work, so reading in products counts as done from
            // tisEintragungGestartet on.
            EXPECT_EQ(w.ButtonProdukteEinlesen->property("erledigt").toBool(), z.status >= tisEintragungGestartet);
            EXPECT_EQ(w.GroupBoxAllgemein->isEnabled(), z.status != tisGebuchtAbgeschlossen);
            EXPECT_EQ(w.windowTitle().endsWith(QStringLiteral(" - *gesperrt*")), z.status == tisGebuchtAbgeschlossen);
            QAbstractItemModel *m = w.AktuellerView->rowModel();
            if (m->rowCount() == 0) { ADD_FAILURE() << "no rows"; continue; }
            // Asks the model's item flags, which is where a Qt view looks before it opens an
            // editor. The view's column is translated to the model's column through
            // sourceColumn().
            const auto editierbar = [&](const char *feld) {
                return bool(m->flags(m->index(0, w.Spalte(QLatin1String(feld))->sourceColumn())) & Qt::ItemIsEditable);
            };
            EXPECT_EQ(editierbar("ACTUAL_AMOUNT"), z.istEditierbar);
            EXPECT_FALSE(editierbar("PRODUCTNO"));
            if (z.istEditierbar) {
                // The text has a decimal comma, as a German user types it. P is expected at 10, so
                // 7,5 has to give a difference of -2.5.
                EXPECT_TRUE(m->setData(m->index(0, w.Spalte("ACTUAL_AMOUNT")->sourceColumn()), QStringLiteral("7,5"), Qt::EditRole));
                EXPECT_DOUBLE_EQ(spalte(dm, P, "DIFFERENCE_AMOUNT").toDouble(), -2.5) << "typed in the grid";
            }
        }
        return 2;
    });
}

// Counting as a user does: click a row's count, type, Return; the next row's count is then
// ready for typing. Every row keeps what was typed in it.
TEST_F(Inventur, CountsTypedIntoAnyRowAreKept)
{
    // Three more products make five rows, so that rows 0, 2 and 4 can be counted with uncounted
    // rows lying between them.
    for (int i = 3; i <= 5; ++i)
        sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, KEEP_STOCK_RECORD) "
                           "values (%1, 'R-%1', 'Produkt %1', 1, 1, -1)")
                .arg(i));
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        QList<TAusgewaehltesProdukt> produkte{produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")};
        for (int i = 3; i <= 5; ++i)
            produkte << produkt(i, QStringLiteral("R-%1").arg(i), QStringLiteral("Produkt %1").arg(i));
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(produkte), 0);
        dm.StatusSetzen(tisEintragungGestartet);
        TFO_InventurNeuBearbeiten01 w(dm);
        w.show();
        QApplication::processEvents();
        grid::GridView *v = w.AktuellerView;
        EXPECT_EQ(v->rowCount(), 5);
        auto *body = w.findChild<QTreeView *>();
        EXPECT_NE(body, nullptr);
        // An EXPECT does not leave the lambda when it fails. Without this exit the code below
        // would address rows or a body that are not there.
        if (v->rowCount() != 5 || !body)
            return 2;
        const int ist = w.Spalte("ACTUAL_AMOUNT")->sourceColumn();
        // Column 0 merely serves to reach the row, and siblingAtColumn then gives the cell of the
        // count, whose rectangle is clicked.
        const auto produktIn = [&](int row) { return v->rowModel()->index(row, 0).siblingAtColumn(ist); };
        // Keys go where a user's keys go: to the widget that has the focus (the editor, once open).
        const auto tasten = [&](const QString &text) {
            // The focus is looked up again for each character, because the first one can open an
            // editor that takes the focus over. A widget remembered at the start would miss the
            // rest of the number.
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, Qt::Key_Return);
            QApplication::processEvents();
        };
        const auto tippen = [&](int row, const QString &text) {
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(produktIn(row)).center());
            QApplication::processEvents();
            tasten(text);
        };
        grid::DatasetModel *m = v->datasetModel();
        const auto produktDerZeile = [&](int row) { return m->value(v->rowRecordIndex(row), m->fieldIndex("PRODUCTID")).toInt(); };
        // The products are noted by row before anything is typed. The results are then looked up
        // by product, so the test does not depend on how the grid orders its rows.
        const int p0 = produktDerZeile(0), p1 = produktDerZeile(1), p2 = produktDerZeile(2), p4 = produktDerZeile(4);
        tippen(0, QStringLiteral("11"));
        tippen(2, QStringLiteral("33"));
        tippen(4, QStringLiteral("55"));
        // The product of row 1 lies between two counted rows and must stay empty. A value there
        // would mean that a count had slipped into the neighbouring row.
        const struct
        {
            int produkt;
            QVariant menge;
        } erwartet[] = {{p0, 11.0}, {p1, QVariant()}, {p2, 33.0}, {p4, 55.0}};
        for (const auto &e : erwartet) {
            SCOPED_TRACE(e.produkt);
            const QVariant gelesen = spalte(dm, e.produkt, "ACTUAL_AMOUNT");
            EXPECT_EQ(gelesen.isNull(), e.menge.isNull());
            if (!e.menge.isNull()) {
                EXPECT_DOUBLE_EQ(gelesen.toDouble(), e.menge.toDouble());
            }
        }

        // Return moves to the next row's count, ready for typing.
        tippen(1, QStringLiteral("22"));
        EXPECT_EQ(v->focusedRowIndex(), 2);
        // No click comes before these keys. The 34 reaches row 2 because Return moved there, and
        // it replaces the 33 typed earlier.
        tasten(QStringLiteral("34"));
        EXPECT_DOUBLE_EQ(spalte(dm, p1, "ACTUAL_AMOUNT").toDouble(), 22);
        EXPECT_DOUBLE_EQ(spalte(dm, p2, "ACTUAL_AMOUNT").toDouble(), 34);
        return 2;
    });
}

// Counting goes on another day: the window opens in the entry of counts, the counter clicks a row
// anywhere (its number, its description) or walks to it with the arrow keys and types the count.
TEST_F(Inventur, ACountTypedIntoARowEnteredByAnyCellIsItsCountedStock)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                  0);
        // The status is set directly, as if the entry had been started on an earlier day, and the
        // window is built afterwards so that it opens in that state.
        dm.StatusSetzen(tisEintragungGestartet);
        TFO_InventurNeuBearbeiten01 w(dm);
        w.show();
        QApplication::processEvents();
        grid::GridView *v = w.AktuellerView;
        auto *body = w.findChild<QTreeView *>();
        if (v->rowCount() != 2 || !body) {
            ADD_FAILURE() << "two rows in a body";
            return 2;
        }
        grid::DatasetModel *m = v->datasetModel();
        const auto produktDerZeile = [&](int row) { return m->value(v->rowRecordIndex(row), m->fieldIndex("PRODUCTID")).toInt(); };
        const auto tasten = [&](const QString &text) {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, Qt::Key_Return);
            QApplication::processEvents();
        };
        // The click lands on the description and not on the count. The 7 typed next still has to
        // end up in that row's ACTUAL_AMOUNT.
        const int kurz = w.Spalte("PRODUCT_BRIEF_DESCRIPTION")->sourceColumn();
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(v->rowModel()->index(1, kurz)).center());
        QApplication::processEvents();
        tasten(QStringLiteral("7"));
        EXPECT_DOUBLE_EQ(spalte(dm, produktDerZeile(1), "ACTUAL_AMOUNT").toDouble(), 7) << "the click on the description";
        // After Return the focus may rest in an editor, where the Up key would not move the row.
        // Giving it back to the grid's body makes the key lead from row 1 to row 0.
        body->setFocus();
        QTest::keyClick(body, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(v->focusedRowIndex(), 0);
        tasten(QStringLiteral("9"));
        EXPECT_DOUBLE_EQ(spalte(dm, produktDerZeile(0), "ACTUAL_AMOUNT").toDouble(), 9) << "the row reached by the arrow key";
        // Once valued the counts are closed: a click stays on the cell clicked.
        dm.StatusSetzen(tisBewertungDurchgefuehrt);
        // The status was changed on the data module while the window was open, so the window has
        // to be told to follow before the click is tried.
        w.SchritteAktualisieren();
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(v->rowModel()->index(1, kurz)).center());
        QApplication::processEvents();
        EXPECT_EQ(body->currentIndex().column(), kurz);
        return 2;
    });
}

// Product Q holds 0,1 and 0,2 (summed 0.30000000000000004): the counter types the shown 0,30 and
// P's 10 by keys, and closing books nothing; 0,31 books a difference of 0,01.
TEST_F(Inventur, ACountOfTheShownStockBooksNothing)
{
    const int jahr = QDate::currentDate().year();
    // In binary floating point 0.1 + 0.2 is not exactly 0.3, so the typed 0,3 differs from the
    // summed stock by about 5.6e-17. Compared digit by digit, closing would book that remainder as
    // a difference.
    buchen(Q, 0.1, QStringLiteral("%1-06-01 10:00").arg(jahr), -1);
    buchen(Q, 0.2, QStringLiteral("%1-06-01 11:00").arg(jahr), -1);
    // The order of the two counts matters. The 0,3 books nothing, so the second inventory starts
    // from the same stock, while 0,31 books 0.01 and would shift what a later one expects.
    for (const char *gezaehlt : {"0,3", "0,31"}) {
        SCOPED_TRACE(gezaehlt);
        const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
            EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                          {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                      0);
            dm.StatusSetzen(tisEintragungGestartet);
            {
                // The window is gone at the end of this block, before missing counts, valuation
                // and closing run directly on the data module.
                TFO_InventurNeuBearbeiten01 w(dm);
                w.show();
                QApplication::processEvents();
                grid::GridView *v = w.AktuellerView;
                auto *body = w.findChild<QTreeView *>();
                if (!body || v->rowCount() != 2) {
                    ADD_FAILURE() << "two rows in the grid";
                    return 2;
                }
                const int ist = w.Spalte("ACTUAL_AMOUNT")->sourceColumn();
                grid::DatasetModel *m = v->datasetModel();
                for (int row = 0; row < 2; ++row) {
                    // The grid decides the order of the rows, so the product is read before
                    // typing: Q gets the count under test and the other row, P, gets its expected
                    // 10.
                    const bool q = m->value(v->rowRecordIndex(row), m->fieldIndex("PRODUCTID")).toInt() == Q;
                    const QModelIndex zelle = v->rowModel()->index(row, 0).siblingAtColumn(ist);
                    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
                    QApplication::processEvents();
                    for (const QChar ch : QString::fromLatin1(q ? gezaehlt : "10"))
                        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, ch.toLatin1());
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : body, Qt::Key_Return);
                    QApplication::processEvents();
                }
            }
            // The stored number turns into text with a decimal point, so the typed comma is
            // replaced before the two are compared.
            EXPECT_EQ(spalte(dm, Q, "ACTUAL_AMOUNT").toString(), QString::fromLatin1(gezaehlt).replace(QLatin1Char(','), QLatin1Char('.')))
                << "typed into Q's count";
            EXPECT_TRUE(dm.FehlendeIstBestaendeBehandeln());
            EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 0);
            dm.StatusSetzen(tisBewertungDurchgefuehrt);
            EXPECT_EQ(dm.Abschliessen(), 0);
            return speichern(dm);
        });
        ASSERT_GT(id, 0);
        const QString bedingung = QStringLiteral("INSTANCE_TYPE = 10 and INSTANCE_ID = %1").arg(id);
        const bool gleich = QLatin1String(gezaehlt) == QLatin1String("0,3");
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_STOCK_RECORDS", bedingung), gleich ? 0 : 1)
            << "P counted as its 10, Q as its shown stock";
        if (!gleich) {
            EXPECT_NEAR(zahl("AMOUNT", "MOV_STOCK_RECORDS", bedingung), 0.01, 1e-12);
        }
        // The head's total follows the bookings: 0 for the shown stock and 0.01 for the count of
        // 0,31. The tolerance of 1e-12 leaves room for binary fractions and is far smaller than
        // the 0.01 that must be told apart from 0.
        EXPECT_NEAR(zahl("TOTAL_DIFFERENCE_AMOUNT", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), gleich ? 0 : 0.01, 1e-12);
    }
}

TEST_F(Inventur, NumbersTypedAndClosingTheWindow)
{
    QString ersteNummer;
    ASSERT_GT(neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        ersteNummer = dm.ZuVerwendendeInventurnummer;
        return speichern(dm);
    }), 0);
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TFO_InventurNeuBearbeiten01 w(dm);
        const QString vorher = w.cxMaskEditInventurnummer->text();
        EXPECT_FALSE(vorher.isEmpty());
        EXPECT_NE(vorher, ersteNummer);
        dialoge->clear();
        // The number belongs to the inventory saved at the start of the test. Finishing the field
        // sets off the check, which reports the clash and puts the earlier text back.
        tippen(w.cxMaskEditInventurnummer, ersteNummer);
        EXPECT_EQ(w.cxMaskEditInventurnummer->text(), vorher) << "a number in use brings back the previous one";
        EXPECT_FALSE(dialoge->requests().isEmpty()) << "after the range's message";

        emit w.PopupMenuPositionen->aboutToShow();
        EXPECT_FALSE(w.PopupMenuPositionen->actions().isEmpty()) << "the grid actions of the positions";

        // Clears the flag that earlier steps may have raised. The label typed a few lines further
        // down then has to raise it again by itself.
        dm.DatenWurdenGeaendert = false;
        w.ButtonAbbrechen->click();
        dialoge->clear();
        tippen(w.cxTextEditBezeichnung, QStringLiteral("geändert"));
        EXPECT_TRUE(dm.DatenWurdenGeaendert);
        // The answer is queued before the question comes up, because the call that asks does not
        // return without one.
        dialoge->queue(ferolt::ui::ButtonCancel);
        w.done(QDialog::Rejected);
        EXPECT_EQ(dialoge->requests().size(), 1) << "the close box asks after a change";
        EXPECT_EQ(w.result(), 0) << "and stays open on cancel";
        dialoge->clear();
        // Code 3 stands for the Abbrechen button. It gives up the changes without a question
        // although the label has been edited, whereas the close box asked in the same situation.
        w.done(3);
        EXPECT_TRUE(dialoge->requests().isEmpty()) << "Abbrechen never asks";
        return w.result();
    });
}

// Another connection holds the record lock on inventory 5. Declining answers 0 and shows no
// window. Opening read-only shows it but answers -2 even when the window is accepted, as nothing
// is saved. The other user's lock has to survive both attempts.
TEST_F(Inventur, ASecondUserGetsTheLockAndReadOnlyAllowsNoStep)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 3)");
    sql("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ESTIMATED_AMOUNT) values (51, 5, 1, 1, 10)");
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The answer 0 means that the record was free and is now held by this second connection, which
    // HaeltSperre confirms at the end of the test.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 5, QStringLiteral("MOV_INVENTORIES"), false, false), 0);
    bool geoeffnet = false;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        geoeffnet = true;
        EXPECT_TRUE(dm.SchreibschutzAktiv);
        TFO_InventurNeuBearbeiten01 w(dm);
        // The casts give the braced list a single element type, which a range-based for needs to
        // deduce it.
        for (QWidget *b : {static_cast<QWidget *>(w.ButtonProdukteEinlesen), static_cast<QWidget *>(w.ButtonZaehllisteDrucken),
                           static_cast<QWidget *>(w.ButtonWerteEintragen), static_cast<QWidget *>(w.ButtonBewertung),
                           static_cast<QWidget *>(w.ButtonAbschliessen)})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(w.ButtonAbbrechen->isEnabled());
        w.InventurAbschliessen();
        EXPECT_EQ(dm.Status(), tisEintragungGestartet) << "a step does nothing while read-only";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window shows the normal cursor";
        // The data module's steps refuse as well, and so does the database.
        EXPECT_FALSE(dm.Speichern());
        EXPECT_FALSE(dm.Gespeichert);
        // The refusals differ by step: Speichern and IstBestandEintragen answer false,
        // Abschliessen -1, the valuation 254 and new positions 255. For StatusSetzen the unchanged
        // status is the proof.
        EXPECT_EQ(dm.Abschliessen(), -1);
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 254);
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(Q, "Q-1", "Produkt Q")}), 255);
        EXPECT_FALSE(dm.IstBestandEintragen(51, 3.0));
        dm.StatusSetzen(tisGebuchtAbgeschlossen);
        EXPECT_EQ(dm.Status(), tisEintragungGestartet);
        EXPECT_ANY_THROW(dm.kopf().edit());
        EXPECT_ANY_THROW(dm.positionen().edit());
        // This goes past the data module and runs plain SQL in the inventory's transaction. It has
        // to fail as well, so that read-only does not depend on each step checking a flag.
        EXPECT_THROW(dm.ZuVerwendendeTransaktion->connection()->executeImmediate(
                         QStringLiteral("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID) values (52, 5, 1, 2)"),
                         dm.ZuVerwendendeTransaktion),
                     FeroltException);
        return int(QDialog::Accepted);
    };
    // Starts as true, so that the test also fails if the question is never asked and the inspector
    // never runs.
    bool sanduhrBeiFrage = true;
    // The cursor has to be looked at while the question is on the screen, and the inspector runs
    // at that moment. After InventurBearbeiten has returned it would be too late.
    dialoge->setInspector([&](const ferolt::ui::DialogRequest &) { sanduhrBeiFrage = QGuiApplication::overrideCursor() != nullptr; });
    dialoge->queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 0);
    dialoge->setInspector({});
    EXPECT_FALSE(sanduhrBeiFrage) << "the lock question shows the normal cursor";
    EXPECT_FALSE(geoeffnet);
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), -2);
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(andere.HaeltSperre(5, QStringLiteral("MOV_INVENTORIES")));
}

TEST_F(Inventur, AHeadHeldElsewhereAtSavingKeepsTheWindowOpen)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 1)");
    // The row with -113 marks I-5 as a typed number, so opening leaves it alone. Without the row a
    // message about a new number would come up, and the check for an error dialog below could pass
    // for the wrong reason.
    sql("insert into MOV_INVENTORIES_NUMERATIONS (ID, INVENTORYID, NUMERATION_RULEID) values (1, 5, -113)");
    auto zweite = datenbank.attachAnother();
    db::TransactionOptions o;
    // Without waiting, a lock conflict is reported to the other transaction at once. Both sides
    // run in this one thread, so a waiting transaction would wait for a release that cannot come.
    o.wait = false;
    db::FbTransaction fremd(zweite.get(), o);
    fremd.start();
    bool zweimal = false;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window shows the normal cursor";
        TFO_InventurNeuBearbeiten01 w(dm);
        // Executed after the editor has opened and left uncommitted, this update holds the head's
        // row. The editor's save has to change the same row and fails on it.
        zweite->executeImmediate(QStringLiteral("update MOV_INVENTORIES set NOTES = 'x' where ID = 5"), &fremd);
        tippen(w.cxTextEditBezeichnung, QStringLiteral("Neue Bezeichnung"));
        w.ButtonSpeichern->click();
        EXPECT_NE(w.result(), int(QDialog::Accepted));
        EXPECT_FALSE(dialoge->requests().isEmpty()) << "the error is shown";
        EXPECT_EQ(dm.kopf().field("INVENTORYLABEL").asString(), QStringLiteral("Neue Bezeichnung")) << "nothing typed is lost";
        // The rollback frees the row. The second click saves from the same window, with the label
        // still in it, and nothing is typed again.
        fremd.rollback();
        w.ButtonSpeichern->click();
        zweimal = true;
        return w.result();
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 5);
    EXPECT_TRUE(zweimal);
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", "ID = 5"), QStringLiteral("Neue Bezeichnung"));
}

} // namespace

#include "DemoCompany.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"

namespace {

// Works on the generated demo company and not on the fixture, so the test itself loads the session
// data and installs the hooks, and it empties and releases them at the end.
TEST(DemoInventur, TheDemoCompanyHasAnInventoryToCount)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    // State 2 comes one step before the entry of counts, which is stored as 3. That fits the
    // enabled button for entering them in the window further down.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "INVENTORY_STATE", "MOV_INVENTORIES", "ID = 1"), 2);
    EXPECT_GT(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES_POSITIONS", "INVENTORYID = 1"), 0);
    // The expected amount stored with the demo inventory has to be the sum of the stock-relevant
    // bookings of the same product, or the demo data would contradict itself.
    EXPECT_DOUBLE_EQ(FeldwertLesen(nullptr, "ESTIMATED_AMOUNT", "MOV_INVENTORIES_POSITIONS", "INVENTORYID = 1 and PRODUCTID = 1").toDouble(),
                     FeldwertLesen(nullptr, "sum(AMOUNT)", "MOV_STOCK_RECORDS", "PRODUCTID = 1 and STOCK_RELEVANT = -1 and ID > 0").toDouble());
    warenbuchungRechtPruefung() = [](const QString &) { return true; };
    QString nummer;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &d) {
        nummer = d.ZuVerwendendeInventurnummer;
        TFO_InventurNeuBearbeiten01 w(d);
        EXPECT_TRUE(w.ButtonWerteEintragen->isEnabled());
        return 2;
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 1), -2);
    EXPECT_EQ(nummer, QStringLiteral("1"));
    EXPECT_TRUE(firma.dialoge.requests().isEmpty()) << "the number has its rule";
    inventurFenster() = {};
    warenbuchungRechtPruefung() = {};
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace

// The rows of one call stand or fall together. When the second row is refused, the first is taken
// back as well, while the head and the transaction stay usable for another attempt.
TEST_F(Inventur, ARowThatCannotBeWrittenTakesBackTheRowsBeforeIt)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dialoge->clear();
        // Starts as true and is set by the inspector while the message is shown. If no message
        // came up at all, the check below would fail too.
        bool fortschrittBeiMeldung = true;
        dialoge->setInspector([&](const ferolt::ui::DialogRequest &) { fortschrittBeiMeldung = FortschrittsAnzeigeFenster() != nullptr; });
        // The second product's short text is longer than its column: the first row goes back too.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", QString(60, QLatin1Char('x')))}),
                  252);
        dialoge->setInspector({});
        EXPECT_FALSE(fortschrittBeiMeldung) << "the message is not hidden behind the progress window";
        EXPECT_TRUE(dm.pub_AuszufuehrendeSkriptAktion.isEmpty()) << "the statement's step is over";
        EXPECT_FALSE(dialoge->requests().isEmpty());
        // The transaction goes on: a second attempt writes exactly its own rows.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(Q, "Q-1", "Produkt Q")}), 0);
        EXPECT_EQ(dm.positionen().recordCount(), 1);
        EXPECT_EQ(position(dm, P), 0);
        EXPECT_NE(position(dm, Q), 0);
        return 2;
    });
}

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

namespace {

// A count sets the difference to the expected stock (10 for P); an emptied count empties it.
TEST_F(Inventur, ACountSetsTheDifferenceAndAnEmptyCountClearsIt)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                  0);
        EXPECT_TRUE(dm.pub_AuszufuehrendeSkriptAktion.isEmpty()) << "the statement's step is over";
        // Sorted so that the comparison does not depend on the order in which the products are
        // returned.
        QList<std::int32_t> ids = dm.ProduktIDs();
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (QList<std::int32_t>{P, Q}));
        db::FbQuery &pos = dm.positionen();
        EXPECT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), Q));
        // This edit goes through the same query that takes the counts, so its post runs into the
        // same handling. That handling has to tell a count from a change of another column.
        pos.edit();
        pos.field("PRODUCT_BRIEF_DESCRIPTION").setString(QStringLiteral("Produkt Q neu"));
        pos.post();
        // A change of another column is no count: nobody counted, nothing recorded.
        for (const char *feld : {"COUNTED_BY", "RECORDED_BY"}) {
            SCOPED_TRACE(feld);
            EXPECT_EQ(spalte(dm, Q, feld).toInt(), 0);
        }
        for (const char *feld : {"RECORDED_AT", "DIFFERENCE_AMOUNT"}) {
            SCOPED_TRACE(feld);
            EXPECT_TRUE(spalte(dm, Q, feld).isNull());
        }
        const std::int32_t p = position(dm, P);
        const struct
        {
            // The cases run one after the other on the same row: 8 gives -2, 12.5 gives 2.5, 0
            // gives -10 and 10 gives 0. Both times the count is cleared it follows a set value, so
            // a difference left over from before would show.
            QVariant ist, differenz;
        } faelle[] = {{8.0, -2.0}, {12.5, 2.5}, {0.0, -10.0}, {QVariant(), QVariant()}, {10.0, 0.0}, {QVariant(), QVariant()}};
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.ist.isNull() ? std::string("leer") : f.ist.toString().toStdString());
            // Cleared for each case, so that emptying a count has to raise the flag as well and
            // cannot inherit it from the case before.
            dm.DatenWurdenGeaendert = false;
            EXPECT_TRUE(dm.IstBestandEintragen(p, f.ist)) << "the positions stand on the written row";
            EXPECT_TRUE(dm.DatenWurdenGeaendert);
            EXPECT_EQ(dm.Status(), tisEintragungGestartet);
            const QVariant d = spalte(dm, P, "DIFFERENCE_AMOUNT");
            EXPECT_EQ(spalte(dm, P, "ACTUAL_AMOUNT").isNull(), f.ist.isNull());
            EXPECT_EQ(d.isNull(), f.differenz.isNull());
            if (!f.differenz.isNull()) {
                EXPECT_DOUBLE_EQ(d.toDouble(), f.differenz.toDouble());
            }
            EXPECT_TRUE(spalte(dm, Q, "ACTUAL_AMOUNT").isNull()) << "the other row is untouched";
        }
        EXPECT_FALSE(dm.IstBestandEintragen(-1, 3.0)) << "no such position";
        return 2;
    });
}

// A new inventory and its positions carry the installation, the clerk, the day and their
// inventory; the head starts on the main storage area as a full inventory, started today.
TEST_F(Inventur, NewRowsCarryWhoWroteThemAndWhen)
{
    // User 8 is the second clerk. After the change of user, EDITUSER and RECORDED_BY of the
    // touched rows become 8 while INSERTUSER stays 7.
    sql("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (8, 'Maier', 'maier', -3, 0)");
    // The installation's number is global, so it is kept here and put back after the call.
    // Otherwise later tests would write 4711 into their rows.
    const int vorher = Global()->glInstallation->isID;
    Global()->glInstallation->isID = 4711;
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_FALSE(dm.DatenWurdenGeaendert) << "nothing changed yet";
        TAusgewaehltesProdukt p = produkt(P, "P-1", "Produkt P");
        p.IndividuellerEKBewertungspreis = 0.5;
        p.IndividuellerVKBewertungspreis = 3.75;
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({p, produkt(Q, "Q-1", "Produkt Q")}), 0);
        // This save writes the rows as user 7. What the second clerk does afterwards has to change
        // these rows and keep who made them.
        EXPECT_EQ(speichern(dm), 1);
        // A second clerk counts and saves: the rows keep who made them.
        currentuser::setSource([] { return 8; });
        // The count is recorded by 8, yet COUNTED_BY stays 7, because the preset counter dates
        // from before the change of clerk.
        EXPECT_TRUE(dm.IstBestandEintragen(position(dm, P), 9.0));
        // Saved twice in a row: a second save without a new change has to succeed too and leave
        // the values checked below as they are.
        const int ergebnis = speichern(dm) == 1 ? speichern(dm) : 2;
        currentuser::setSource([] { return 7; });
        const std::int32_t id = dm.InventurID();
        // Refreshing reads the head again from the database. It has to find the new inventory by
        // its ID and not the state from before it was created.
        dm.kopf().refresh();
        EXPECT_EQ(dm.InventurID(), id) << "read again, the head is the new inventory";
        return ergebnis;
    });
    Global()->glInstallation->isID = vorher;
    ASSERT_GT(id, 0);
    const QString kopf = QStringLiteral("ID = %1").arg(id);
    const struct
    {
        const char *spalte, *wert;
    } kopfWerte[] = {{"LOCATION", "4711"},      {"INSERTUSER", "7"},     {"EDITUSER", "8"}, {"USERID", "7"},
                     {"STORAGE_AREA_ID", "1"},  {"INVENTORY_TYPE", "1"}, {"INVENTORY_STATE", "3"}}; // counting started
    for (const auto &w : kopfWerte) {
        SCOPED_TRACE(w.spalte);
        EXPECT_EQ(lies(w.spalte, "MOV_INVENTORIES", kopf), QLatin1String(w.wert));
    }
    for (const char *datum : {"INSERTDATE", "EDITDATE", "STARTED_AT"}) {
        SCOPED_TRACE(datum);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INVENTORIES"),
                                          kopf + QStringLiteral(" and cast(%1 as date) = current_date").arg(QLatin1String(datum))),
                  1);
    }
    // The key day runs to the last millisecond of the year, so bookings made in the course of that
    // day still lie inside the period.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INVENTORIES"),
                                      kopf + QStringLiteral(" and PERIOD_END_DATE = cast('%1-12-31 23:59:59.999' as timestamp)")
                                                 .arg(QDate::currentDate().year())),
              1)
        << "the key day ends with the year";
    const QString b = QStringLiteral("INVENTORYID = %1 and PRODUCTID = 1").arg(id);
    const QString bq = QStringLiteral("INVENTORYID = %1 and PRODUCTID = 2").arg(id);
    const struct
    {
        // The pointer selects the row: b is P's and bq is Q's. P was counted by clerk 8 after the
        // first save, Q was not touched again, so Q keeps EDITUSER 7.
        const QString *zeile;
        const char *spalte, *wert;
    } positionsWerte[] = {{&b, "LOCATION", "4711"},   {&b, "STORAGE_AREA_ID", "1"}, {&b, "INSERTUSER", "7"},
                          {&b, "EDITUSER", "8"},      {&b, "RECORDED_BY", "8"},     {&b, "COUNTED_BY", "7"},
                          {&bq, "INSERTUSER", "7"},   {&bq, "EDITUSER", "7"},       {&bq, "PRICENET_P", ""},
                          {&bq, "PRICENET_S", ""},    {&bq, "PRODUCTNO", "Q-1"},    {&bq, "LOCATION", "4711"}};
    for (const auto &w : positionsWerte) {
        SCOPED_TRACE(w.spalte);
        EXPECT_EQ(lies(w.spalte, "MOV_INVENTORIES_POSITIONS", *w.zeile), QLatin1String(w.wert));
    }
    EXPECT_DOUBLE_EQ(zahl("PRICENET_P", "MOV_INVENTORIES_POSITIONS", b), 0.5) << "an individual price below 1 is a price";
    EXPECT_DOUBLE_EQ(zahl("PRICENET_S", "MOV_INVENTORIES_POSITIONS", b), 3.75);
    // Dated today: P's every stamp; Q, written by the statement only, its two.
    const std::pair<const QString *, const char *> heute[] = {{&b, "INSERTDATE"},  {&b, "EDITDATE"},   {&b, "RECORDED_AT"},
                                                              {&b, "COUNTED_AT"},  {&bq, "INSERTDATE"}, {&bq, "EDITDATE"}};
    for (const auto &[zeile, datum] : heute) {
        SCOPED_TRACE(datum);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INVENTORIES_POSITIONS"),
                                          *zeile + QStringLiteral(" and cast(%1 as date) = current_date").arg(QLatin1String(datum))),
                  1);
    }
}

// A position still being edited is written by every step that needs the positions; one that
// cannot be written stops the step with a message and stays as typed.
TEST_F(Inventur, AnEditedPositionIsWrittenFirstOrStopsTheStep)
{
    struct Fall
    {
        const char *schritt;
        std::function<int(TFO_InventurNeuBearbeitenDM &)> ausfuehren;
        int abgelehnt; // the step's answer when the position cannot be written
    };
    // Speichern and FehlendeIstBestaendeBehandeln answer a bool, mapped here to 0 for success and
    // 1 for failure. The others return their own codes, so all the steps can be compared with one
    // number.
    const Fall faelle[] = {
        {"Speichern", [](TFO_InventurNeuBearbeitenDM &dm) { return dm.Speichern() ? 0 : 1; }, 1},
        {"Abschliessen", [](TFO_InventurNeuBearbeitenDM &dm) { return dm.Abschliessen(); }, 254},
        {"Bewertung", [](TFO_InventurNeuBearbeitenDM &dm) { return int(dm.pub_BewertungDurchfuehren()); }, 254},
        {"Positionen", [](TFO_InventurNeuBearbeitenDM &dm) {
             return int(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(Q, "Q-1", "Produkt Q")}));
         }, 252},
        {"Fehlende", [](TFO_InventurNeuBearbeitenDM &dm) { return dm.FehlendeIstBestaendeBehandeln() ? 0 : 1; }, 1},
    };
    // Each step meets a pending edit twice: once with a count of 7 that can be written, and once
    // with a description of 60 characters on top, which is too long for its column and makes the
    // write fail.
    for (const Fall &f : faelle)
        for (const bool schreibbar : {true, false}) {
            SCOPED_TRACE(std::string(f.schritt) + (schreibbar ? "" : ", refused"));
            neu([&](TFO_InventurNeuBearbeitenDM &dm) {
                EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
                db::FbQuery &p = dm.positionen();
                EXPECT_TRUE(p.locate(QStringLiteral("PRODUCTID"), P));
                // An edit without a post is the state in which a user presses a button while a
                // cell is still open in the grid.
                p.edit();
                p.field("ACTUAL_AMOUNT").setDouble(7);
                if (!schreibbar)
                    p.field("PRODUCT_BRIEF_DESCRIPTION").setString(QString(60, QLatin1Char('x')));
                dialoge->clear();
                EXPECT_EQ(f.ausfuehren(dm), schreibbar ? 0 : f.abgelehnt);
                if (schreibbar) {
                    EXPECT_FALSE(p.isEditing());
                    EXPECT_FALSE(p.eof()) << "the positions stand on a row for the grid";
                    EXPECT_EQ(p.field("PRODUCTID").asInteger(), P);
                    // Read through the inventory's transaction, because a row that a step has
                    // written need not be committed yet.
                    EXPECT_DOUBLE_EQ(FeldwertLesen(dm.ZuVerwendendeTransaktion, QStringLiteral("ACTUAL_AMOUNT"),
                                                  QStringLiteral("MOV_INVENTORIES_POSITIONS"), QStringLiteral("PRODUCTID = 1"))
                                         .toDouble(),
                                     7)
                        << "written in the inventory's transaction";
                    return 2;
                }
                EXPECT_EQ(dialoge->requests().size(), 1) << "the row's fault is shown";
                EXPECT_TRUE(p.isEditing()) << "nothing typed is lost";
                EXPECT_DOUBLE_EQ(p.field("ACTUAL_AMOUNT").asDouble(), 7);
                EXPECT_FALSE(dm.Gespeichert);
                // The refused edit is still open and holds a text that can never be written, so
                // the test drops it before the window step ends.
                p.cancel();
                return 2;
            });
        }
}

// Required columns a later version might add get the empty value of their type; a column with
// a default or one that may be empty is left to the database.
TEST_F(Inventur, RequiredColumnsOfEveryKindGetTheEmptyValueOfTheirType)
{
    sql("delete from MOV_INVENTORIES_POSITIONS");
    // The domain allows just -1 and 0, so X_FLAG shows that the value filled in also passes a
    // check constraint.
    sql("create domain DM_TEST_FLAG as smallint CHECK (VALUE IN (-1, 0))");
    // The last two lines are the counterparts to the rest: the 5 proves that a default is not
    // overwritten with 0, and the NULL proves that an optional column gets no value.
    const struct
    {
        const char *spalte, *typ, *erwartet; // erwartet: the condition the stored value meets
    } faelle[] = {
        {"X_VARCHAR", "varchar(20) not null", "X_VARCHAR = ''"},
        {"X_CHAR", "char(3) not null", "X_CHAR = ''"},
        {"X_INTEGER", "integer not null", "X_INTEGER = 0"},
        {"X_SMALLINT", "smallint not null", "X_SMALLINT = 0"},
        {"X_BIGINT", "bigint not null", "X_BIGINT = 0"},
        {"X_DOUBLE", "double precision not null", "X_DOUBLE = 0"},
        {"X_FLOAT", "float not null", "X_FLOAT = 0"},
        {"X_NUMERIC", "numeric(15, 2) not null", "X_NUMERIC = 0"},
        {"X_DECIMAL", "decimal(15, 2) not null", "X_DECIMAL = 0"},
        {"X_FLAG", "DM_TEST_FLAG not null", "X_FLAG = 0"},
        {"X_TIMESTAMP", "timestamp not null", "cast(X_TIMESTAMP as date) = current_date"},
        {"X_DEFAULT", "integer default 5 not null", "X_DEFAULT = 5"},
        {"X_OPTIONAL", "integer", "X_OPTIONAL is null"},
    };
    for (const auto &f : faelle)
        sql(QStringLiteral("alter table MOV_INVENTORIES_POSITIONS add %1 %2").arg(QLatin1String(f.spalte), QLatin1String(f.typ)));
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.spalte);
        // The database evaluates the condition itself, so one query serves texts, numbers and
        // timestamps. A count of 1 means that the single new row meets it.
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INVENTORIES_POSITIONS"),
                                          QStringLiteral("INVENTORYID = %1 and %2").arg(id).arg(QLatin1String(f.erwartet))),
                  1);
    }
}

// A firm in Germany whose Firebird server runs in UTC: a required time column gets the
// workstation's time, not the server's an hour or two early.
TEST_F(Inventur, ARequiredTimeColumnGetsTheWorkstationsTimeOnAServerInUtc)
{
    sql("delete from MOV_INVENTORIES_POSITIONS");
    sql("alter table MOV_INVENTORIES_POSITIONS add X_TIMESTAMP timestamp not null");
    // Without an installed server the situation cannot be produced, so the test is skipped and
    // does not count as failed.
    if (!amServerInUtc())
        GTEST_SKIP() << "no Firebird server installed";
    // One minute on either side covers the running time and any rounding. A shift by a time zone
    // is at least a good deal longer, for Germany one or two hours, and falls outside.
    const QDateTime von = QDateTime::currentDateTime().addSecs(-60);
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    const QDateTime bis = QDateTime::currentDateTime().addSecs(60);
    // A transaction begun before the save can go on showing the older state. Ending it and
    // starting anew lets the next read find the committed row.
    trans->commit();
    trans->start();
    const QDateTime geschrieben = wert(QStringLiteral("select X_TIMESTAMP from MOV_INVENTORIES_POSITIONS where INVENTORYID = %1").arg(id)).toDateTime();
    EXPECT_TRUE(geschrieben >= von && geschrieben <= bis)
        << geschrieben.toString(Qt::ISODate).toStdString() << " on a workstation at " << bis.addSecs(-60).toString(Qt::ISODate).toStdString();
}

// A required date has no empty value: nothing is written and the column is named.
TEST_F(Inventur, ARequiredDateStopsTheNewPositions)
{
    sql("delete from MOV_INVENTORIES_POSITIONS");
    sql("alter table MOV_INVENTORIES_POSITIONS add X_DATE date not null");
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dialoge->clear();
        bool fortschrittBeiMeldung = true;
        dialoge->setInspector([&](const ferolt::ui::DialogRequest &) { fortschrittBeiMeldung = FortschrittsAnzeigeFenster() != nullptr; });
        // A required timestamp is filled with the current time, but a required date is not filled
        // with today. It stops the run with 253 like the blob does, before a row is written.
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 253);
        dialoge->setInspector({});
        EXPECT_FALSE(fortschrittBeiMeldung) << "the message is not hidden behind the progress window";
        EXPECT_EQ(dm.positionen().recordCount(), 0);
        EXPECT_EQ(dialoge->requests().size(), 1);
        if (!dialoge->requests().isEmpty()) {
            EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Für das Feld \"X_DATE\", das nicht ohne Wert gespeichert")));
        }
        return 2;
    });
}

// A valuation that cannot be written says so and answers 254; nothing is left half-edited.
TEST_F(Inventur, AValuationThatCannotBeWrittenStopsWithAMessage)
{
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        EXPECT_TRUE(dm.IstBestandEintragen(position(dm, P), 8.0));
        // The head's label is longer than its column.
        dm.kopf().field("INVENTORYLABEL").setString(QString(200, QLatin1Char('x')));
        dialoge->clear();
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 254);
        // One message and a head that is still open: the user sees the fault once and can shorten
        // the label where it was typed.
        EXPECT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dm.kopf().isEditing()) << "nothing typed is lost";
        return 2;
    });
}

TEST_F(Inventur, AValuedRowTheDatabaseRefusesStopsWithAMessage)
{
    // The exception has to exist before the trigger below can name it.
    sql("create exception E_TEST_BEWERTUNG 'Bewertung abgelehnt'");
    // The trigger lets other updates pass and raises only when ESTIMATED_STOCKVALUE_P gets a
    // value. The count of 8 is therefore written, and the valuation is the first step to be
    // refused.
    sql("create trigger T_TEST_BEWERTUNG for MOV_INVENTORIES_POSITIONS before update as begin "
        "if (new.ESTIMATED_STOCKVALUE_P is not null) then exception E_TEST_BEWERTUNG; end");
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        EXPECT_TRUE(dm.IstBestandEintragen(position(dm, P), 8.0));
        dialoge->clear();
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 254) << "the database refuses the valued row";
        EXPECT_EQ(dialoge->requests().size(), 1);
        // A refused edit of the user stays open for correcting. A refused valued row is dropped
        // instead: the query is out of edit mode and the row shows its earlier values.
        EXPECT_FALSE(dm.positionen().isEditing());
        EXPECT_TRUE(spalte(dm, P, "ESTIMATED_STOCKVALUE_P").isNull()) << "the refused row keeps what it had";
        return 2;
    });
}

// A head the database refuses: the message, no window, nothing written, the normal cursor.
TEST_F(Inventur, AHeadThatCannotBeWrittenOpensNoWindow)
{
    sql("create exception E_TEST_KOPF 'Kopf abgelehnt'");
    // Each insert into the table is refused, so the head fails at its first write, before the
    // window hook can be reached.
    sql("create trigger T_TEST_KOPF for MOV_INVENTORIES before insert as begin exception E_TEST_KOPF; end");
    dialoge->clear();
    EXPECT_EQ(fensterProbe([] { return InventurNeu(nullptr); }), std::make_pair(-2, false));
    EXPECT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID > 0"), 0);
}

// Without the right no window opens.
TEST_F(Inventur, WithoutTheRightNothingOpens)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 1)");
    const struct
    {
        const char *recht;
        std::function<std::int32_t()> oeffnen;
    } faelle[] = {
        {"xInventuren_Neu", [] { return InventurNeu(nullptr); }},
        {"xInventuren_Bearbeiten", [] { return InventurBearbeiten(nullptr, 5); }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.recht);
        // Denies just the right of the case at hand and grants all others, so the refusal can be
        // traced to this one name.
        warenbuchungRechtPruefung() = [&](const QString &recht) { return recht != QLatin1String(f.recht); };
        dialoge->clear();
        EXPECT_EQ(fensterProbe(f.oeffnen), std::make_pair(-2, false));
        EXPECT_EQ(dialoge->requests().size(), 1) << "the missing right is shown";
    }
    // Inventory 5 was inserted by the test itself and is left out, so the count covers what
    // InventurNeu might have written in spite of the missing right.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID > 0 and ID <> 5"), 0);
}

// Which rule numbers an inventory: a rule of the kind (the first one created has ID 1), or the
// user types the number when the kind has none.
TEST_F(Inventur, TheRuleOfTheKindNumbersElseTheUserTypes)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE, INSERTDATE) values (5, 'ALT-1', 'Alt', 1, "
        "CURRENT_TIMESTAMP)");
    // The update below gives the default rule for inventories the ID 1, so the key has to be free
    // first.
    sql("delete from SUP_NUMERATION_RULES where ID = 1");
    sql("update SUP_NUMERATION_RULES set ID = 1 where ASSIGNED_TO = 13 and DEFAULT_RULE = -1");
    // A rule bound to a contact is no rule for an inventory, which has none.
    sql("update SUP_NUMERATION_RULES set CONTACTID = 1 where ASSIGNED_TO = 13 and RULE_LABEL = 'Fortlaufend Jahr'");
    const auto gesehen = [&](std::function<std::int32_t()> oeffnen) {
        // The start values stand for a window that was never reached. The question mark matches
        // none of the expected numbers, so a call that opens nothing cannot pass by accident.
        std::pair<std::int32_t, QString> r{0, QStringLiteral("?")};
        inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
            r = {dm.ZuVerwendendeNummernKreisID, dm.ZuVerwendendeInventurnummer};
            return 2;
        };
        oeffnen();
        return r;
    };
    EXPECT_EQ(gesehen([] { return InventurNeu(nullptr); }), std::make_pair(std::int32_t(1), QStringLiteral("1")));
    // The number 1 comes up again because the call before was cancelled, and a cancelled inventory
    // does not use up its number.
    EXPECT_EQ(gesehen([] { return InventurBearbeiten(nullptr, 5); }), std::make_pair(std::int32_t(1), QStringLiteral("1")))
        << "a number without rule gets the default rule's next";
    sql("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 13");
    EXPECT_EQ(gesehen([] { return InventurNeu(nullptr); }), std::make_pair(InventurOhneNummernKreis, QString()));
    dialoge->clear();
    EXPECT_EQ(gesehen([] { return InventurBearbeiten(nullptr, 5); }), std::make_pair(InventurOhneNummernKreis, QStringLiteral("ALT-1")))
        << "no rule to take a number from: the number stays";
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

// A number another inventory was given meanwhile: saving takes the range's next one.
TEST_F(Inventur, ANumberGivenElsewhereMeanwhileIsReplacedAtSaving)
{
    const std::int32_t regel = FeldwertLesenAlsInteger(nullptr, "ID", "SUP_NUMERATION_RULES", "ASSIGNED_TO = 13 and DEFAULT_RULE = -1");
    // Writes a head and its numbering row under the same ID. The number and the range value are
    // separate arguments, so two inventories can claim one range value under different numbers.
    // With a null transaction the rows stand for another workstation's committed work, with trans
    // they stay open in the caller's.
    const auto inventur = [&](int id, int wert, const QString &nummer, db::FbTransaction *t) {
        trans->connection()->executeImmediate(
            QStringLiteral("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (%1, '%2', 'Inventur', 1)")
                .arg(id)
                .arg(nummer),
            t);
        trans->connection()->executeImmediate(QStringLiteral("insert into MOV_INVENTORIES_NUMERATIONS (ID, INVENTORYID, NUMERATION_RULEID, "
                                                             "PART1_VALUE, USED_AT) values (%1, %1, %2, %3, CURRENT_TIMESTAMP)")
                                                  .arg(id)
                                                  .arg(regel)
                                                  .arg(wert),
                                              t);
    };
    QString gesehen;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        const int r = speichern(dm);
        // Read after the save, because it is the save that exchanges the number.
        gesehen = dm.ZuVerwendendeInventurnummer;
        return r;
    };
    // Committed by another workstation.
    inventur(5, 7, QStringLiteral("7"), nullptr);
    // Inventories 5 and 6 both claim value 7 of the range while their numbers differ, 7 and X-7.
    // The clash shows in the numbering table alone and not in the unique INVENTORYNO. The highest
    // value used is 7, so the next one is 8.
    inventur(6, 7, QStringLiteral("X-7"), nullptr);
    dialoge->clear();
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), 5);
    EXPECT_EQ(gesehen, QStringLiteral("8"));
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", "ID = 5"), QStringLiteral("8"));
    EXPECT_EQ(lies("PART1_VALUE", "MOV_INVENTORIES_NUMERATIONS", "INVENTORYID = 5"), QStringLiteral("8"));
    EXPECT_TRUE(std::any_of(dialoge->requests().begin(), dialoge->requests().end(), [](const ferolt::ui::DialogRequest &r) {
        return r.text.contains(QStringLiteral("nicht mehr frei"));
    }));
    // Given earlier in the caller's own transaction, not committed yet: the editor sees it too.
    inventur(15, 17, QStringLiteral("17"), trans.get());
    inventur(16, 17, QStringLiteral("X-17"), trans.get());
    // Seen from outside, the range stands at 8 and would offer 9. The 18 shows that the next
    // number is looked up in the caller's transaction, where 17 is already used.
    EXPECT_EQ(InventurBearbeiten(trans.get(), 15), 15);
    EXPECT_EQ(gesehen, QStringLiteral("18"));
    EXPECT_EQ(FeldwertLesen(trans.get(), QStringLiteral("INVENTORYNO"), QStringLiteral("MOV_INVENTORIES"), QStringLiteral("ID = 15")),
              QStringLiteral("18"));
}

// A count the database refuses is shown and not taken as written; the value stays for correcting.
TEST_F(Inventur, ACountTheDatabaseRefusesIsNotTakenAsWritten)
{
    // The check accepts an empty count, as new positions have one, but refuses 0 and anything
    // below. It covers both the typed -1 and the 0 that the option for missing counts enters.
    sql("alter table MOV_INVENTORIES_POSITIONS add constraint CK_TEST_IST check (ACTUAL_AMOUNT is null or ACTUAL_AMOUNT > 0)");
    fehlenderIstBestandAbfrage() = [](TFehlenderIstBestandBehandlungsOption &o) -> std::uint8_t {
        o = fibboAufNullSetzen;
        return 0;
    };
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                      {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                  0);
        const std::int32_t p = position(dm, P);
        dialoge->clear();
        EXPECT_FALSE(dm.IstBestandEintragen(p, -1.0));
        EXPECT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dm.positionen().isEditing());
        EXPECT_DOUBLE_EQ(dm.positionen().field("ACTUAL_AMOUNT").asDouble(), -1.0);
        // The refused count is still open in the query. Cancelling it lets the next one start from
        // the stored row.
        dm.positionen().cancel();
        // P now has a count, so Q is the one position left to settle.
        EXPECT_TRUE(dm.IstBestandEintragen(p, 4.0));
        // Settling Q's missing count with 0 is refused the same way: no valuation now.
        dialoge->clear();
        EXPECT_FALSE(dm.FehlendeIstBestaendeBehandeln());
        EXPECT_EQ(dialoge->requests().size(), 1);
        return 2;
    });
}

// Watches the progress window: what it shows when it opens and at every step, whether events
// were handled between two steps, and whether it was closed.
class FortschrittsBeobachter : public QObject
{
public:
    // One snapshot of the window. The defaulted comparison lets whole lists be compared in one
    // expectation, and GoogleTest finds PrintTo by its name and argument, so a mismatch is printed
    // in readable form.
    struct Stand
    {
        QString thema, vorgang;
        int maximum, wert;
        bool animation, abbrechen, ereignisse;
        bool operator==(const Stand &) const = default;
        friend void PrintTo(const Stand &s, std::ostream *os)
        {
            *os << s.thema.toStdString() << " / " << s.vorgang.toStdString() << " " << s.wert << " of " << s.maximum
                << (s.animation ? " animated" : "") << (s.abbrechen ? " cancel" : "") << (s.ereignisse ? " events" : "");
        }
    };
    QList<Stand> staende;
    // Set back to false whenever the window shows, so true means that the window opened last has
    // been hidden again.
    bool geschlossen = false;

    // A filter on the application sees the events of its widgets, so the progress window can be
    // created later than the observer and needs no hook of its own.
    FortschrittsBeobachter() { qApp->installEventFilter(this); }
    ~FortschrittsBeobachter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *f = qobject_cast<TFO_FortschrittsAnzeige01 *>(o);
        if (f && e->type() == QEvent::Show) {
            geschlossen = false;
            // Recorded before the connection is made, so the opening state comes first in the list
            // and each later change of the bar adds one entry.
            merken(*f, false);
            connect(f->AdvSmoothProgressBarFortschritt, &QProgressBar::valueChanged, this, [this, f] { merken(*f, true); });
        } else if (f && e->type() == QEvent::Hide) {
            geschlossen = true;
        }
        // False lets the event go on to its receiver. The observer watches and takes nothing away.
        return false;
    }

private:
    // Finds out whether events were handled between two steps. After a step it queues a timer with
    // no delay: if the program handles events before the next step, the timer fires and the next
    // snapshot says so. If it does not, m_ereignis stays false. The opening snapshot queues no
    // timer, so the measuring begins with the first step.
    void merken(TFO_FortschrittsAnzeige01 &f, bool schritt)
    {
        const QProgressBar *b = f.AdvSmoothProgressBarFortschritt;
        staende << Stand{f.RzLabelThema->text(), f.cxLabelAktuellerVorgang->text(), b->maximum(), b->value(), f.animation(),
                         f.cancelVisible(), schritt && m_ereignis};
        m_ereignis = false;
        if (schritt)
            QTimer::singleShot(0, this, [this] { m_ereignis = true; });
    }
    bool m_ereignis = false;
};

// Each step over the rows opens the progress window at 0 of the rows, counts every row without
// handling events in between (no click reaches the window meanwhile), and closes it.
TEST_F(Inventur, TheProgressWindowCountsTheRowsOfEachStep)
{
    fehlenderIstBestandAbfrage() = [](TFehlenderIstBestandBehandlungsOption &o) -> std::uint8_t {
        o = fibboAufNullSetzen;
        return 0;
    };
    using Stand = FortschrittsBeobachter::Stand;
    // The expected course for two rows: open at 0 of 2, then 1, then 2. The first text belongs to
    // the opening and the second to the steps. The three false values mean no animation, no cancel
    // button and no events handled in between.
    const auto ablauf = [](const QString &erst, const QString &dann) {
        const QString t = QStringLiteral("Inventur");
        return QList<Stand>{{t, erst, 2, 0, false, false, false}, {t, dann, 2, 1, false, false, false}, {t, dann, 2, 2, false, false, false}};
    };
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        {
            // Each step gets an observer of its own, which starts with an empty list and stops
            // watching at the end of the block.
            FortschrittsBeobachter b;
            EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
                          {produkt(P, "P-1", "Produkt P"), produkt(Q, "Q-1", "Produkt Q")}),
                      0);
            EXPECT_EQ(b.staende, ablauf(QStringLiteral("vorbereiten..."), QStringLiteral("Sollbestände werden ermittelt")));
            EXPECT_TRUE(b.geschlossen);
        }
        {
            FortschrittsBeobachter b;
            dm.DatenWurdenGeaendert = false;
            EXPECT_TRUE(dm.FehlendeIstBestaendeBehandeln());
            EXPECT_TRUE(dm.DatenWurdenGeaendert);
            EXPECT_EQ(dm.positionen().field("PRODUCTID").asInteger(), P) << "back on the first row";
            const QString v = QStringLiteral("Ist-Bestände werden aktualisiert");
            EXPECT_EQ(b.staende, ablauf(v, v));
            EXPECT_TRUE(b.geschlossen);
        }
        {
            FortschrittsBeobachter b;
            EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 0);
            const QString v = QStringLiteral("Bewertung wird durchgeführt");
            EXPECT_EQ(b.staende, ablauf(v, v));
            EXPECT_TRUE(b.geschlossen);
        }
        EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
        return 2;
    });
}

// Valuation: each side takes the position's own price, else the product's valuation price; the
// values are price times amount, the head sums amounts as they are and values to the cent.
TEST_F(Inventur, TheValuationPricesBothSidesAndTheHeadSumsThem)
{
    sql("update BAS_PRODUCTS set VALUATION_PRICE_SALE = 4 where ID = 1");
    buchen(Q, 2, QStringLiteral("%1-06-01 10:00").arg(QDate::currentDate().year()), -1);
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        TAusgewaehltesProdukt q = produkt(Q, "Q-1", "Produkt Q");
        // With a price of 1.004 the values carry fractions of a cent: 1.004 times 2 is 2.008
        // expected, 1.004 times 3.333 is 3.346332 counted. The rows keep them unrounded.
        q.IndividuellerEKBewertungspreis = 1.004;
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P"), q}), 0);
        EXPECT_TRUE(dm.IstBestandEintragen(position(dm, P), 8.0));
        EXPECT_TRUE(dm.IstBestandEintragen(position(dm, Q), 3.333));
        EXPECT_EQ(speichern(dm), 1) << "the valuation opens a head already written";
        dm.DatenWurdenGeaendert = false;
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 0);
        EXPECT_TRUE(dm.DatenWurdenGeaendert);
        EXPECT_FALSE(dm.positionen().isEditing());
        EXPECT_EQ(dm.positionen().field("PRODUCTID").asInteger(), P) << "back on the first row";
        EXPECT_TRUE(dm.kopf().isEditing()) << "the head stays open for typing";
        const struct
        {
            int produkt;
            const char *spalte;
            double wert;
        } werte[] = {
            {P, "PRICENET_S", 4},         {P, "ESTIMATED_STOCKVALUE_S", 40},       {P, "ACTUAL_STOCKVALUE_S", 32},
            {P, "DIFFERENCE_STOCKVALUE_S", -8}, {Q, "PRICENET_P", 1.004},        {Q, "ESTIMATED_STOCKVALUE_P", 2.008},
            {Q, "ACTUAL_STOCKVALUE_P", 3.346332}, {Q, "DIFFERENCE_STOCKVALUE_P", 1.338332}, {Q, "PRICENET_S", 0},
            {Q, "ACTUAL_STOCKVALUE_S", 0},
        };
        for (const auto &w : werte) {
            SCOPED_TRACE(std::to_string(w.produkt) + " " + w.spalte);
            EXPECT_NEAR(spalte(dm, w.produkt, w.spalte).toDouble(), w.wert, 1e-9);
        }
        // On the purchase side 25 + 2.008 = 27.008 becomes 27.01, 20 + 3.346332 becomes 23.35, and
        // -5 + 1.338332 = -3.661668 becomes -3.66. Amounts are not rounded: 8 + 3.333 stays
        // 11.333, and less the expected 12 that is -0.667.
        const struct
        {
            const char *spalte;
            double wert;
        } summen[] = {
            {"TOTAL_ESTIMATED_AMOUNT", 12},          {"TOTAL_ACTUAL_AMOUNT", 11.333},        {"TOTAL_DIFFERENCE_AMOUNT", -0.667},
            {"TOTAL_ESTIMATED_STOCKVALUE_P", 27.01}, {"TOTAL_ACTUAL_STOCKVALUE_P", 23.35},   {"TOTAL_DIFFERENCE_STOCKVALUE_P", -3.66},
            {"TOTAL_ESTIMATED_STOCKVALUE_S", 40},    {"TOTAL_ACTUAL_STOCKVALUE_S", 32},      {"TOTAL_DIFFERENCE_STOCKVALUE_S", -8},
        };
        for (const auto &w : summen) {
            SCOPED_TRACE(w.spalte);
            EXPECT_NEAR(dm.kopf().field(QLatin1String(w.spalte)).asDouble(), w.wert, 1e-9);
        }
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    EXPECT_NEAR(zahl("TOTAL_ACTUAL_AMOUNT", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), 11.333, 1e-9);
    EXPECT_NEAR(zahl("TOTAL_ACTUAL_STOCKVALUE_P", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), 23.35, 1e-9);
}

// With the caller's transaction the caller commits: a saved inventory stays in it, a cancelled
// one goes back to where it started, and what the caller did before stays.
TEST_F(Inventur, InTheCallersTransactionOnlyTheInventoryGoesBack)
{
    // Written in the caller's transaction and not committed, so it would be lost if cancelling the
    // inventory rolled the whole transaction back.
    trans->connection()->executeImmediate(QStringLiteral("update BAS_PRODUCTS set NOTES = 'vorher' where ID = 2"), trans.get());
    const auto zaehlen = [&](const char *tabelle) {
        // Counts through trans, because rows the editor leaves uncommitted there cannot be seen
        // from outside.
        return FeldwertLesenAlsInteger(trans.get(), QStringLiteral("count(*)"), QLatin1String(tabelle), QStringLiteral("ID > 0"));
    };
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.ZuVerwendendeTransaktion, trans.get());
        dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
        return 2;
    };
    // After the cancel the rows are gone from trans although it is still active. The editor goes
    // back to the point where it began and does not end a transaction that belongs to its caller.
    EXPECT_EQ(InventurNeu(trans.get()), -2);
    EXPECT_EQ(zaehlen("MOV_INVENTORIES"), 0);
    EXPECT_EQ(zaehlen("MOV_INVENTORIES_POSITIONS"), 0);
    EXPECT_TRUE(trans->isActive());
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")});
        return speichern(dm);
    };
    const std::int32_t id = InventurNeu(trans.get());
    ASSERT_GT(id, 0);
    EXPECT_EQ(zaehlen("MOV_INVENTORIES"), 1);
    EXPECT_EQ(zaehlen("MOV_INVENTORIES_POSITIONS"), 1);
    EXPECT_TRUE(lies("ID", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)).isEmpty()) << "not committed by the editor";
    EXPECT_EQ(FeldwertLesen(trans.get(), QStringLiteral("NOTES"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = 2")),
              QStringLiteral("vorher"));
    // The caller's commit is what makes the inventory visible to lies(), which reads in a
    // transaction of its own.
    trans->commit();
    EXPECT_EQ(lies("ID", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QString::number(id));
}

// Without an inventory open there is no ID and no state.
TEST_F(Inventur, ADataModuleWithoutAnInventoryHasNoIdAndNoState)
{
    // Built directly, without InventurNeu or InventurBearbeiten, the module has no head loaded,
    // and both questions still have to be answered.
    TFO_InventurNeuBearbeitenDM dm(nullptr);
    EXPECT_EQ(dm.InventurID(), 0);
    EXPECT_EQ(dm.Status(), int(tisKeineAngabe));
}

// An inventory that is not there opens no window.
TEST_F(Inventur, AMissingInventoryOpensNoWindow)
{
    // The answer is -2 as after a cancel, and the false beside it shows that the window hook was
    // not reached.
    EXPECT_EQ(fensterProbe([] { return InventurBearbeiten(nullptr, 999); }), std::make_pair(-2, false));
}

// A position added to the positions belongs to the inventory and carries its clerk and place.
TEST_F(Inventur, AnAddedPositionBelongsToTheInventory)
{
    const int vorher = Global()->glInstallation->isID;
    Global()->glInstallation->isID = 4711;
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        db::FbQuery &p = dm.positionen();
        // Appending alone has to fill the fields checked below, before anything is typed. A row
        // added by hand would otherwise not know which inventory it belongs to.
        p.append();
        EXPECT_GT(p.field("ID").asInteger(), 0) << "the key comes from the generator";
        EXPECT_EQ(p.field("INVENTORYID").asInteger(), dm.InventurID());
        EXPECT_EQ(p.field("LOCATION").asInteger(), 4711);
        EXPECT_EQ(p.field("INSERTUSER").asInteger(), 7);
        EXPECT_EQ(p.field("EDITUSER").asInteger(), 7);
        EXPECT_EQ(p.field("INSERTDATE").asDate(), QDate::currentDate());
        EXPECT_EQ(p.field("EDITDATE").asDate(), QDate::currentDate());
        // The row has no product and served to look at the preset values, so it is dropped and not
        // written.
        p.cancel();
        return 2;
    });
    Global()->glInstallation->isID = vorher;
}

// Ten numbers in a row taken elsewhere are a clash no more but a fault; nine give the tenth.
TEST_F(Inventur, TenNumbersTakenInARowAreAFault)
{
    // These numbers have no numbering rows, so the range still begins at 1 and runs into each of
    // them. After nine clashes the tenth try gives 10. Once 10 is taken as well, the tenth try
    // fails too, and the call ends with one message and no window.
    for (int i = 1; i <= 9; ++i)
        sql(QStringLiteral("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL) values (%1, '%2', 'fremd')").arg(900 + i).arg(i));
    QString gesehen;
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        gesehen = dm.ZuVerwendendeInventurnummer;
        return 2;
    });
    EXPECT_EQ(gesehen, QStringLiteral("10"));
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL) values (910, '10', 'fremd')");
    dialoge->clear();
    EXPECT_EQ(fensterProbe([] { return InventurNeu(nullptr); }), std::make_pair(-2, false));
    EXPECT_EQ(dialoge->requests().size(), 1);
}

// Without a rule the number to use is the typed one, trimmed, written into the head by the check.
TEST_F(Inventur, ATypedNumberGoesTrimmedIntoTheHead)
{
    sql("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 13 and ID > 0");
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dm.kopf().field("INVENTORYLABEL").setString(QStringLiteral("Inventur"));
        dm.ZuVerwendendeInventurnummer = QStringLiteral("  INV-7 ");
        // The check does more than ask: it carries the typed number into INVENTORYNO. It therefore
        // has to run before Speichern, which is called directly here.
        EXPECT_EQ(dm.DatensatzPruefung(), QString());
        EXPECT_EQ(dm.kopf().field("INVENTORYNO").asString(), QStringLiteral("INV-7"));
        return dm.Speichern() ? 1 : 2;
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("INV-7"));
}

// The check names each missing field of the head; a label of blanks is no label.
TEST_F(Inventur, TheCheckNamesTheMissingNumberAndLabel)
{
    sql("delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 13 and ID > 0");
    const struct
    {
        // The result names one field even when two are missing: with neither number nor label it
        // is the label's, while both fields are marked. Blanks count as missing in either field.
        const char *nummer, *bezeichnung, *ergebnis;
        int fehler;
    } faelle[] = {{"INV-7", "Inventur", "", 0},
                  {"INV-7", "   ", "MOV_INVENTORIES.INVENTORYLABEL", 1},
                  {" ", "Inventur", "MOV_INVENTORIES.INVENTORYNO", 1},
                  {"", "", "MOV_INVENTORIES.INVENTORYLABEL", 2}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(QStringLiteral("'%1' / '%2'").arg(QLatin1String(f.nummer), QLatin1String(f.bezeichnung)).toStdString());
        neu([&](TFO_InventurNeuBearbeitenDM &dm) {
            TFO_InventurNeuBearbeiten01 w(dm); // the window's fields take the marks
            dm.kopf().field("INVENTORYLABEL").setString(QLatin1String(f.bezeichnung));
            dm.ZuVerwendendeInventurnummer = QLatin1String(f.nummer);
            EXPECT_EQ(dm.DatensatzPruefung(), QLatin1String(f.ergebnis));
            EXPECT_EQ(dm.SteuerElementZuordnung.FehlerAnzahl(), f.fehler);
            return 2;
        });
    }
}

// "Speichern" of a window that had not saved yet saves now.
TEST_F(Inventur, AnAcceptedWindowIsSavedAlsoWhenItHadNotSaved)
{
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        dm.kopf().field("INVENTORYLABEL").setString(QStringLiteral("Ohne Zwischenspeichern"));
        EXPECT_FALSE(dm.Gespeichert);
        // The step accepts without having saved, so InventurNeu has to do the saving itself. The
        // label read back afterwards proves that it did.
        return int(QDialog::Accepted);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), QStringLiteral("Ohne Zwischenspeichern"));
}

// A caller's read-only transaction opens the inventory read-only, with the normal cursor.
TEST_F(Inventur, AReadOnlyCallersTransactionOpensItReadOnly)
{
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 1)");
    db::TransactionOptions o;
    o.readOnly = true;
    // Firebird refuses changes in a read-only transaction, so the inventory can be shown but
    // nothing in it could be stored. The editor has to notice this from the caller's transaction,
    // as nobody else holds a lock here.
    db::FbTransaction lesen(companycontext::require(nullptr).connection, o);
    bool gezeigt = false;
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        gezeigt = true;
        EXPECT_TRUE(dm.SchreibschutzAktiv);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window shows the normal cursor";
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(InventurBearbeiten(&lesen, 5), -2) << "nothing to save while read-only";
    EXPECT_TRUE(gezeigt);
}

// The range's next number, when the database refuses it too, is reported; nothing is saved.
TEST_F(Inventur, AReplacementNumberTheDatabaseRefusesIsReportedAndNothingSaved)
{
    const std::int32_t regel = FeldwertLesenAlsInteger(nullptr, "ID", "SUP_NUMERATION_RULES", "ASSIGNED_TO = 13 and DEFAULT_RULE = -1");
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, '7', 'Inventur', 1)");
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (6, 'X-7', 'Inventur', 1)");
    // Number 8 is taken, but not through the range.
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (7, '8', 'Inventur', 1)");
    // Inventories 5 and 6 share value 7, so saving 5 asks the range for the next one and gets 8.
    // The range does not know that inventory 7 already has this number, so it is the database that
    // refuses it.
    for (int id : {5, 6})
        sql(QStringLiteral("insert into MOV_INVENTORIES_NUMERATIONS (ID, INVENTORYID, NUMERATION_RULEID, PART1_VALUE, USED_AT) "
                           "values (%1, %1, %2, 7, CURRENT_TIMESTAMP)")
                .arg(id)
                .arg(regel));
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        // The label is changed together with the number, so the test can see that neither part of
        // the failed save remains.
        dm.kopf().field("INVENTORYLABEL").setString(QStringLiteral("Neu"));
        dialoge->clear();
        EXPECT_EQ(speichern(dm), 2);
        EXPECT_TRUE(std::any_of(dialoge->requests().begin(), dialoge->requests().end(), [](const ferolt::ui::DialogRequest &r) {
            return r.text.contains(QStringLiteral("Fehler beim Speichern der Inventurdaten aufgetreten."));
        }));
        return 2;
    };
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), -2);
    EXPECT_EQ(lies("INVENTORYNO", "MOV_INVENTORIES", "ID = 5"), QStringLiteral("7"));
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", "ID = 5"), QStringLiteral("Inventur"));
}

// A commit the database refuses is reported; the inventory is not saved.
TEST_F(Inventur, ACommitTheDatabaseRefusesIsReportedAndKeepsNothing)
{
    sql("create exception EX_TEST_COMMIT 'Abschluss abgelehnt'");
    // The trigger runs at the commit of each transaction but raises only for one that has set
    // ABLEHNEN to 1 in its own context. Other commits, such as those of the setup, go through.
    sql("create trigger TR_TEST_COMMIT on transaction commit as begin "
        "if (rdb$get_context('USER_TRANSACTION', 'ABLEHNEN') = '1') then exception EX_TEST_COMMIT; end");
    sql("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (5, 'I-5', 'Inventur', 1)");
    sql("insert into MOV_INVENTORIES_NUMERATIONS (ID, INVENTORYID, NUMERATION_RULEID) values (1, 5, -113)");
    // An attachment reads the database's triggers as it attaches.
    db::FbConnection *verbindung = companycontext::require(nullptr).connection;
    verbindung->detach();
    verbindung->attach();
    inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
        dm.kopf().field("INVENTORYLABEL").setString(QStringLiteral("Neu"));
        // The context variable belongs to a single transaction, so it has to be set in the
        // editor's. The execute block gives the function a variable to put its result in.
        dm.ZuVerwendendeTransaktion->connection()->executeImmediate(
            QStringLiteral("execute block as declare v integer; begin v = rdb$set_context('USER_TRANSACTION', 'ABLEHNEN', '1'); end"),
            dm.ZuVerwendendeTransaktion);
        dialoge->clear();
        return speichern(dm);
    };
    // The rows themselves can be written and the refusal comes with the commit. The answer still
    // has to be that of an inventory that was not saved.
    EXPECT_EQ(InventurBearbeiten(nullptr, 5), -2);
    EXPECT_TRUE(std::any_of(dialoge->requests().begin(), dialoge->requests().end(), [](const ferolt::ui::DialogRequest &r) {
        return r.text.contains(QStringLiteral("Fehler beim Speichern der Inventurdaten aufgetreten."));
    }));
    EXPECT_EQ(lies("INVENTORYLABEL", "MOV_INVENTORIES", "ID = 5"), QStringLiteral("Inventur"));
}

// The first and last count go into the head, also when it was written before.
TEST_F(Inventur, TheCountingDatesGoIntoAWrittenHead)
{
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        EXPECT_TRUE(dm.IstBestandEintragen(position(dm, P), 9.0));
        EXPECT_EQ(speichern(dm), 1);
        // The head has already been saved at this point, so taking over the dates has to change a
        // written row. The second save then stores them.
        dm.pub_ZaehlDatumswerteImKopfAktualisieren();
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    for (const char *datum : {"COUNTING_STARTED_AT", "COUNTING_FINISHED_AT"}) {
        SCOPED_TRACE(datum);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INVENTORIES"),
                                          QStringLiteral("ID = %1 and cast(%2 as date) = current_date").arg(id).arg(QLatin1String(datum))),
                  1);
    }
}

// The expected stock is that of the inventory's storage area on the key day: another area's
// stock does not count.
TEST_F(Inventur, TheExpectedStockIsThatOfTheInventorysStorageArea)
{
    sql("insert into BAS_STORAGE_AREAS (ID, STORAGE_AREA_NO, LABEL_L01) values (77, 'A-77', 'Aussenlager')");
    // These 4 lie in area 77 while P's 10 lie in area 1, the one named in the head. A sum over all
    // areas would give 14.
    sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                       "INSTANCE_TYPE, AMOUNT, STOCK_RELEVANT, INSERTDATE) values (gen_id(MOV_STOCK_RECORDS_PRIMARYKEY, 1), 1, 7, 77, 77, "
                       "-1, 4, -1, '%1-06-01 10:00')")
            .arg(QDate::currentDate().year()));
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        EXPECT_EQ(dm.kopf().field("STORAGE_AREA_ID").asInteger(), 1);
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ESTIMATED_AMOUNT").toDouble(), 10) << "the 4 in the other area are not counted";
        return 2;
    });
}

// A receipt entered today for a day before last year's key day, as a person dates it back in the
// booking window: that inventory's expected stock holds it, or closing books it a second time.
TEST_F(Inventur, ABookingDatedBackBeforeTheKeyDayIsPartOfItsExpectedStock)
{
    const int jahr = QDate::currentDate().year();
    warenbuchungFenster() = [&](TFO_WarenbuchungNeuBearbeitenDM &d) {
        TFO_WarenbuchungNeuBearbeiten01 w(d);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // The click goes to the left end at half the height, where the button's indicator sits. In
        // the middle of a wide radio button it could miss the part that reacts.
        QTest::mouseClick(w.RadioZugang, Qt::LeftButton, {}, QPoint(8, w.RadioZugang->height() / 2));
        w.cxTextEditMenge->setFocus();
        QTest::keyClicks(w.cxTextEditMenge, QStringLiteral("4"));
        w.cxDateEditDatum->setFocus();
        // The field opens with a preset date. Selecting it all makes the typed one replace it, and
        // Tab leaves the field so that the date is taken over before the click on save.
        w.cxDateEditDatum->selectAll();
        QTest::keyClicks(w.cxDateEditDatum, QStringLiteral("30.12.%1").arg(jahr - 1));
        QTest::keyClick(w.cxDateEditDatum, Qt::Key_Tab);
        QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
        return w.result();
    };
    const std::int32_t buchung = WarenbuchungNeu(nullptr, P);
    warenbuchungFenster() = {};
    ASSERT_GT(buchung, 0);
    // Makes sure that the typed day was stored as the booking's date. Otherwise the expected stock
    // checked below would say nothing about dating back.
    ASSERT_EQ(lies("cast(RECORD_DATE as date)", "MOV_STOCK_RECORDS", QStringLiteral("ID = %1").arg(buchung)),
              QStringLiteral("30.12.%1").arg(jahr - 1));
    neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        // The key day is moved before the positions are created, because creating them works out
        // the expected stock. The 4 lie one day before the new key day and the fixture's 10 from
        // this year lie after it.
        dm.kopf().field("PERIOD_END_DATE").setDateTime(QDateTime(QDate(jahr - 1, 12, 31), QTime(23, 59, 59)));
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(P, "P-1", "Produkt P")}), 0);
        EXPECT_DOUBLE_EQ(spalte(dm, P, "ESTIMATED_AMOUNT").toDouble(), 4) << "the dated-back receipt, none of this year's bookings";
        return 2;
    });
}

// Counted on the key day itself, the shelf already holds that day's receipts and sales: the
// expected stock must hold them too, or closing books them a second time.
TEST_F(Inventur, ACountOnTheKeyDayOfTheStockBooksNoDifference)
{
    buchen(Q, 4, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), -1);
    const std::int32_t id = neu([&](TFO_InventurNeuBearbeitenDM &dm) {
        // The booking carries the present time and the key day the midnight at which today began.
        // Compared by the instant, the booking would fall after the key day, so the key day has to
        // count as a whole.
        dm.kopf().field("PERIOD_END_DATE").setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_EQ(dm.pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren({produkt(Q, "Q-1", "Produkt Q")}), 0);
        EXPECT_DOUBLE_EQ(spalte(dm, Q, "ESTIMATED_AMOUNT").toDouble(), 4) << "the key day's receipt is on the shelf";
        dm.pub_EintragungStarten();
        dm.IstBestandEintragen(position(dm, Q), 4.0);
        EXPECT_EQ(dm.pub_BewertungDurchfuehren(), 0);
        dm.StatusSetzen(tisBewertungDurchgefuehrt);
        EXPECT_EQ(dm.Abschliessen(), 0);
        return speichern(dm);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_STOCK_RECORDS", QStringLiteral("INSTANCE_TYPE = 10 and INSTANCE_ID = %1").arg(id)), 0)
        << "the 4 counted are the 4 booked";
    // The stock view still shows 4. With an expected stock of 0, closing would have booked another
    // 4 and the view would show 8.
    EXPECT_DOUBLE_EQ(zahl("TOTAL_INSTOCK", "VIE_PRODUCTS_STOCKINFO_INSTOCK", QStringLiteral("PRODUCTID = %1").arg(Q)), 4);
}

} // namespace

// "Abschließen" books the counted differences into the stock: a user who may edit inventories but
// not book them is refused with the standard message, and the inventory stays valued, unbooked.
TEST_F(Inventur, ClosingBooksTheDifferencesOnlyWithTheRightToBook)
{
    struct Fall
    {
        const char *wer;
        QStringList rechte;
        bool gebucht;
    };
    const Fall faelle[] = {
        {"editing only", {"xInventuren_Bearbeiten"}, false},
        {"editing and booking", {"xInventuren_Bearbeiten", "xInventuren_Buchen"}, true},
    };
    // Raised before use, so the cases work on inventories 6 and 7. Each needs its own, because the
    // second case books and closes.
    int id = 5;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wer);
        ++id;
        sql(QStringLiteral("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE) values (%1, 'I-%1', 'Inventur', 4)")
                .arg(id));
        // The position is inserted as already counted, with 12 against an expected 10, so closing
        // has a difference of 2 to book. Together with state 4 in the head, the window opens at
        // the point where closing is offered.
        sql(QStringLiteral("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, ESTIMATED_AMOUNT, "
                           "ACTUAL_AMOUNT, DIFFERENCE_AMOUNT) values (%1, %2, 1, %3, 10, 12, 2)")
                .arg(id * 10)
                .arg(id)
                .arg(P));
        // Both cases hold the right to edit and therefore reach the window. The right to book is
        // what they differ in.
        warenbuchungRechtPruefung() = [&f](const QString &recht) { return f.rechte.contains(recht); };
        dialoge->clear();
        bool gezeigt = false;
        inventurFenster() = [&](TFO_InventurNeuBearbeitenDM &dm) {
            gezeigt = true;
            TFO_InventurNeuBearbeiten01 w(dm);
            w.show();
            QApplication::processEvents();
            EXPECT_TRUE(w.ButtonAbschliessen->isEnabled());
            QTest::mouseClick(w.ButtonAbschliessen, Qt::LeftButton);
            EXPECT_EQ(dm.Status(), f.gebucht ? tisGebuchtAbgeschlossen : tisBewertungDurchgefuehrt);
            return speichern(dm);
        };
        // The answer is the inventory's ID in both cases: the missing right stops the booking, not
        // the saving of the inventory, which then keeps state 4.
        EXPECT_EQ(InventurBearbeiten(nullptr, id), id);
        EXPECT_TRUE(gezeigt);
        const QString bedingung = QStringLiteral("INSTANCE_TYPE = 10 and INSTANCE_ID = %1").arg(id);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_STOCK_RECORDS", bedingung), f.gebucht ? 1 : 0);
        EXPECT_EQ(lies("INVENTORY_STATE", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(id)), f.gebucht ? "5" : "4");
        int verweigert = 0;
        // These inventories have no numbering row, so a message about a new number may be among
        // the requests as well. Comparing the caption counts the refusals alone.
        for (const auto &r : dialoge->requests())
            verweigert += r.caption == QStringLiteral("Fehlende Rechte...") ? 1 : 0;
        EXPECT_EQ(verweigert, f.gebucht ? 0 : 1);
    }
}
