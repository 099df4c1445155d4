// The stock overviews offscreen: every stock booking with the way to its source, and the
// inventories with the positions of the focused one, deleting and the counting-list state.
#include "ProcessingFixture.h"
#include "TestFiles.h"
#include "TestScreen.h"

#include "documents/processing/uFO_InventurNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uFR_Inventuren01.h"
#include "documents/processing/uFR_Warenbuchungen01.h"
#include "documents/processing/uFR_WarenbuchungenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "platform/db/DataSet.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace ferolt::processing;

namespace {

// Shows the stock bookings and inventories pages in a bare panel on the base fixture's database.
// buchen and inventur write rows through the other connection, buchungen and inventuren open a
// page and filter it, and zeile reads a cell by field name. Rights, edit windows and the print
// preview are replaced through global hooks that TearDown has to empty again.
class Bestandsuebersicht : public ProcessingTest
{
protected:
    void SetUp() override
    {
        ProcessingTest::SetUp();
        // Form layouts are stored in the temporary folder for user 7, so the tests neither read
        // nor change stored layouts elsewhere.
        setFormStorageLocation({QDir(tmp.path()).filePath(QStringLiteral("FormStorage/")), 7});
        sql("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)");
        rechte = [](const QString &) { return true; };
        // The hook calls through the member on each check, so a test can replace rechte later
        // without installing the hook again.
        warenbuchungRechtPruefung() = [this](const QString &r) { return rechte(r); };
        auto *l = new QVBoxLayout(&panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    void TearDown() override
    {
        // The pages are released first, while the panel, the hooks and the data module's
        // connection still exist. The hooks are then emptied because they hold references to this
        // fixture or to locals of the finished test.
        WarenbuchungenListeFreigeben();
        InventurenListeFreigeben();
        warenbuchungRechtPruefung() = {};
        warenbuchungFenster() = {};
        inventurFenster() = {};
        outputHooks().ListenVorschauAnzeigen = {};
        ferolt::documents::documentEditorEntries().Bearbeiten[2] = {};
        setFormStorageLocation({});
        ProcessingTest::TearDown();
    }
    // Books an amount and returns the booking's ID, counted up from 1. Product 0 or below is
    // written as null, which makes a booking without a product row. The date serves as record date
    // and insert date alike, and bestellPos goes into the statement as it stands, so it has to be
    // valid SQL.
    int buchen(int produkt, double menge, const QString &datum, int art, int vorgangsArt, int vorgang, const char *bestellPos = "null")
    {
        const int id = naechsteBuchung++;
        sql(QStringLiteral("insert into MOV_STOCK_RECORDS (ID, PRODUCTID, RECORD_TYPE, STORAGE_AREA_ID_SOURCE, STORAGE_AREA_ID_TARGET, "
                           "INSTANCE_TYPE, INSTANCE_ID, AMOUNT, STOCK_RELEVANT, RECORD_DATE, INSERTDATE, PURCHASEORDERPOSID) values "
                           "(%1, %2, %3, 1, 1, %4, %5, %6, -1, '%7', '%7', %8)")
                .arg(id)
                .arg(produkt > 0 ? QString::number(produkt) : QStringLiteral("null"))
                .arg(art)
                .arg(vorgangsArt)
                .arg(vorgang)
                .arg(menge)
                .arg(datum)
                .arg(QLatin1String(bestellPos)));
        return id;
    }
    // The whole year with both ends included: for 2026, from midnight on 1 January to 23:59:59.999
    // on 31 December.
    static TZeitraumGrenzen jahr(int j)
    {
        TZeitraumGrenzen g;
        g.eingeschraenkt = true;
        g.von = QDate(j, 1, 1).startOfDay();
        g.bis = QDateTime(QDate(j, 12, 31), QTime(23, 59, 59, 999));
        return g;
    }
    TFR_Warenbuchungen01 &buchungen()
    {
        WarenbuchungenListeAnzeigen(nullptr, &panel);
        TFR_Warenbuchungen01 *f = WarenbuchungenFrame();
        EXPECT_NE(f, nullptr);
        // A default TZeitraumGrenzen restricts nothing. Filtering with it here makes the rows
        // independent of the period the page opened with.
        f->FilterungStarten(TZeitraumGrenzen{});
        return *f;
    }
    // As buchungen, but the caller can give the period right away; without one, the inventories of
    // all years are listed.
    TFR_Inventuren01 &inventuren(const TZeitraumGrenzen &g = TZeitraumGrenzen{})
    {
        InventurenListeAnzeigen(nullptr, &panel);
        TFR_Inventuren01 *f = InventurenFrame();
        EXPECT_NE(f, nullptr);
        f->FilterungStarten(g);
        return *f;
    }
    static QVariant zeile(ListPageFrame &f, int row, const char *feld)
    {
        grid::DatasetModel *m = f.data().model();
        // A view row is not a record number: sorting and grouping move rows, so the view
        // translates the index before the model is asked.
        return m->value(f.view()->rowRecordIndex(row), m->fieldIndex(QLatin1String(feld)));
    }
    // Finds the view row that shows a given ID, or -1 if the row is filtered out or not loaded.
    static int zeileMitID(ListPageFrame &f, int id)
    {
        for (int r = 0; r < f.view()->rowCount(); ++r)
            if (zeile(f, r, "ID").toInt() == id)
                return r;
        return -1;
    }
    // Creates an inventory with two positions in storage area 1, whose IDs derive from the
    // inventory's. Inventory 2 gets position 20 (P-1, expected 10) and 21 (Q-1, expected 5), which
    // lets a test address a single position. IDs must stay distinct enough that id * 10 and id *
    // 10 + 1 do not meet, as they do for consecutive numbers.
    void inventur(int id, int status, const QString &begonnen)
    {
        sql(QStringLiteral("insert into MOV_INVENTORIES (ID, INVENTORYNO, INVENTORYLABEL, INVENTORY_STATE, STARTED_AT) values (%1, 'I-%1', "
                           "'Inventur %1', %2, '%3')")
                .arg(id)
                .arg(status)
                .arg(begonnen));
        sql(QStringLiteral("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, PRODUCTNO, ESTIMATED_AMOUNT) "
                           "values (%1, %2, 1, 1, 'P-1', 10)")
                .arg(id * 10)
                .arg(id));
        sql(QStringLiteral("insert into MOV_INVENTORIES_POSITIONS (ID, INVENTORYID, STORAGE_AREA_ID, PRODUCTID, PRODUCTNO, ESTIMATED_AMOUNT) "
                           "values (%1, %2, 1, 2, 'Q-1', 5)")
                .arg(id * 10 + 1)
                .arg(id));
    }

    testsupport::TempFolder tmp;
    QWidget panel;
    std::function<bool(const QString &)> rechte;
    int naechsteBuchung = 1;
};

// The three bookings are inserted oldest first, so the expected order, newest first, cannot come
// from the insert order.
TEST_F(Bestandsuebersicht, BookingsOfThePeriodNewestFirst)
{
    const int alt = buchen(1, 10, "2025-03-01 10:00", 7, -1, 0);
    const int neu = buchen(1, -2, "2026-05-01 10:00", 5, -1, 0);
    const int neuer = buchen(2, 4, "2026-06-01 10:00", 7, -1, 0);
    TFR_Warenbuchungen01 &f = buchungen();
    ASSERT_EQ(f.view()->rowCount(), 3) << "no date restriction: every booking";
    EXPECT_EQ(zeile(f, 0, "ID").toInt(), neuer);
    EXPECT_EQ(zeile(f, 2, "ID").toInt(), alt);
    f.view()->groupBy(f.view()->columnByFieldName("PRODUCTNO"));
    // The first group is P-1, whose bookings 10 and -2 add up to 8; the caption has to show that
    // sum in the configured quantity format.
    const QString summe = ferolt::format::formatFloat(AktiveGrundEinstellungen()->AnzeigeFormatMengen, 8);
    EXPECT_TRUE(f.view()->groupCaption(0).contains(summe)) << f.view()->groupCaption(0).toStdString() << " / " << summe.toStdString();
    f.view()->ungroupAll();
    // The booking of 2025 falls out and the order of the other two stays.
    f.FilterungStarten(jahr(2026));
    ASSERT_EQ(f.view()->rowCount(), 2);
    EXPECT_EQ(zeile(f, 0, "ID").toInt(), neuer);
    EXPECT_EQ(zeile(f, 1, "ID").toInt(), neu);
    f.FilterungStarten(jahr(2024));
    EXPECT_EQ(f.view()->rowCount(), 0);
    // An empty list leaves nothing to edit, while a new booking needs no row.
    EXPECT_FALSE(f.ActionReferenzVorgangBearbeiten->isEnabled());
    EXPECT_FALSE(f.ActionProduktBearbeiten->isEnabled());
    EXPECT_TRUE(f.ActionNeu->isEnabled());
    EXPECT_EQ(f.view()->columnByFieldName("AMOUNT")->editor().displayFormat, AktiveGrundEinstellungen()->AnzeigeFormatMengen)
        << "quantities in the quantity format";
    EXPECT_FALSE(f.view()->columnByFieldName("RESULTING_AMOUNT")->visible()) << "only for the built-in user";
}

// The page opened for the first time lists the rows of the period its strip names.
TEST_F(Bestandsuebersicht, TheStripsPeriodAndTheRowsFollowOneFilter)
{
    // The dates hang on today's year, so the test holds in whichever year it runs: one booking on
    // 1 March last year, one today at midnight.
    const int heute = QDate::currentDate().year();
    const int letztes = buchen(1, 10, QStringLiteral("%1-03-01 10:00").arg(heute - 1), 7, -1, 0);
    const int dieses = buchen(1, -2, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00")), 5, -1, 0);
    // As the configuration's default for the lists: the current year.
    tabellenfilterDienste().gespeicherteEinstellung = [](int, TTabellenfilterZeitraumAnsichtsOption &a, TTabellenfilterZeitraumDatumsOption &o) {
        a = tfzaoKomplett;
        o = tfzdoAktuellesJahr;
        return true;
    };
    // Resets the stored setting when the test ends, also when an ASSERT returns early; otherwise
    // later tests would open with this period.
    struct Zurueck
    {
        ~Zurueck() { tabellenfilterDienste().gespeicherteEinstellung = {}; }
    } zurueck;
    // Opened directly and not through buchungen, whose extra filtering would replace the period
    // under test.
    WarenbuchungenListeAnzeigen(nullptr, &panel);
    TFR_Warenbuchungen01 *f = WarenbuchungenFrame();
    ASSERT_NE(f, nullptr);
    auto *streifen = panel.findChild<TFR_TabellenfilterZeitraum01 *>();
    ASSERT_NE(streifen, nullptr);
    const QString text = streifen->RzLabelFilterzusammensetzung->text();
    static const QRegularExpression jahr(QStringLiteral("Jahr: (\\d{4})"));
    const QRegularExpressionMatch m = jahr.match(text);
    QList<int> ids;
    for (int r = 0; r < f->view()->rowCount(); ++r)
        ids << zeile(*f, r, "ID").toInt();
    // The strip's text decides what the rows must be. If it names a year, that has to be the
    // current one and just today's booking is listed; if it names none, both bookings are listed,
    // newest first. Either way, label and rows must agree.
    if (m.hasMatch()) {
        EXPECT_EQ(m.captured(1).toInt(), heute) << text.toStdString();
        EXPECT_EQ(ids, QList<int>{dieses}) << text.toStdString();
    } else {
        EXPECT_EQ(ids, (QList<int>{dieses, letztes})) << text.toStdString();
    }
}

// Both stock pages carry the period filter's button in their title bar: each click moves the strip
// to its next view, the menu names the four and ticks the one shown.
TEST_F(Bestandsuebersicht, BothPagesOfferThePeriodFiltersButton)
{
    const QString heute = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 09:00"));
    buchen(1, 10, heute, 7, -1, 0);
    buchen(1, -2, heute, 5, -1, 0);
    panel.resize(1200, 640);
    // The panel has to be shown, as the test clicks the button with the mouse.
    panel.show();
    for (const bool warenbuchungen : {true, false}) {
        SCOPED_TRACE(warenbuchungen ? "Warenbuchungen" : "Inventuren");
        ListPageFrame *f = nullptr;
        if (warenbuchungen)
            f = &buchungen();
        else
            f = &inventuren();
        ASSERT_NE(f, nullptr);
        auto *knopf = f->titleBar()->findChild<QToolButton *>(QStringLiteral("ButtonZeitraumfilter"));
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->text(), QStringLiteral("Zeitraumfilter"));
        ASSERT_NE(knopf->menu(), nullptr);
        QStringList eintraege;
        for (QAction *a : knopf->menu()->actions())
            eintraege << a->text();
        EXPECT_EQ(eintraege, (QStringList{"Ausblenden", "Komplett", "Detailliert", "Schnellauswahl"}));
        auto *streifen = panel.findChild<TFR_TabellenfilterZeitraum01 *>();
        ASSERT_NE(streifen, nullptr);
        TUebersichtsFilterKriterienZeitraum *k = glTabellenfilter()->tfAktuelleUebersichtsFilterKriterienZeitraum;
        ASSERT_NE(k, nullptr);
        // The order in which clicks go through the views, the same as the menu's entries.
        const TTabellenfilterZeitraumAnsichtsOption folge[] = {tfzaoAusgeblendet, tfzaoKomplett, tfzaoDetails, tfzaoSchnellauswahl};
        int i = 0;
        // The view at the start is looked up, not assumed, because it depends on the settings in
        // force.
        while (i < 4 && folge[i] != k->ufkzAnsichtsOption)
            ++i;
        ASSERT_LT(i, 4);
        // Four clicks make a full round. Starting at index 2, the views are 3, 0, 1 and 2 again,
        // by (i + n) % 4.
        for (int n = 1; n <= 4; ++n) {
            // The click lands near the left edge, clear of the right end, where a tool button may
            // have a separate arrow that opens the menu.
            QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(4, knopf->height() / 2));
            const TTabellenfilterZeitraumAnsichtsOption jetzt = folge[(i + n) % 4];
            EXPECT_EQ(k->ufkzAnsichtsOption, jetzt) << n;
            // The complete view shows both panels, the detailed and the quick view one each, and
            // the hidden view neither.
            EXPECT_EQ(streifen->AdvSmoothPanelDetailliert->isHidden(), jetzt != tfzaoDetails && jetzt != tfzaoKomplett) << n;
            EXPECT_EQ(streifen->AdvSmoothPanelSchnellauswahl->isHidden(), jetzt != tfzaoSchnellauswahl && jetzt != tfzaoKomplett) << n;
            if (warenbuchungen && jetzt == tfzaoKomplett)
                testsupport::bildSichern(&panel, "328-stock-bookings-period-filter");
        }
        // Releasing the page before the next round keeps the search for the strip under the shared
        // panel from finding the previous page's strip.
        if (warenbuchungen)
            WarenbuchungenListeFreigeben();
        else
            InventurenListeFreigeben();
    }
}

// The heading counts the rows of the period, and rows enable the actions that need one.
TEST_F(Bestandsuebersicht, TheHeadingCountsTheBookingsOfThePeriod)
{
    buchen(1, 10, "2025-03-01 10:00", 7, -1, 0);
    buchen(1, -2, "2026-05-01 10:00", 5, -1, 0);
    buchen(2, 4, "2026-06-01 10:00", 7, -1, 0);
    WarenbuchungenListeAnzeigen(nullptr, &panel);
    TFR_Warenbuchungen01 *f = WarenbuchungenFrame();
    ASSERT_NE(f, nullptr);
    // The page counts before it opens (to choose the grid mode): the period is part of that count.
    auto &dm = static_cast<TFR_WarenbuchungenDM &>(f->data());
    // The query is closed and rebuilt for 2026 without being opened, so the 2 can only come from
    // the count made ahead: the booking of 2025 is left out.
    dm.query()->close();
    dm.AbfrageAufbauen(jahr(2026));
    EXPECT_EQ(dm.model()->countAhead(), 2);
    const struct
    {
        TZeitraumGrenzen periode;
        int zeilen;
    } faelle[] = {{jahr(2026), 2}, {jahr(2025), 1}, {TZeitraumGrenzen{}, 3}, {jahr(2024), 0}, {jahr(2026), 2}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.zeilen);
        f->FilterungStarten(fall.periode);
        ASSERT_EQ(f->view()->rowCount(), fall.zeilen);
        EXPECT_EQ(f->titleBar()->title()->text(), fall.zeilen == 1 ? QStringLiteral("Warenbuchungen (1 Eintrag)")
                                                                   : QStringLiteral("Warenbuchungen (%1 Einträge)").arg(fall.zeilen));
        // These two actions need a row, so they follow the count in both directions.
        EXPECT_EQ(f->furtherFunctionsAction()->isEnabled(), fall.zeilen > 0);
        EXPECT_EQ(f->ActionProduktBearbeiten->isEnabled(), fall.zeilen > 0);
    }
}

// The list must pick up a booking by itself through a database event, without the test filtering
// again.
TEST_F(Bestandsuebersicht, ABookingOfAnotherWorkstationAppears)
{
    if (!Global()->glEventRegistrierung)
        GTEST_SKIP() << "no event registration in this set-up";
    buchen(1, 10, "2026-05-01 10:00", 7, -1, 0);
    TFR_Warenbuchungen01 &f = buchungen();
    ASSERT_EQ(f.view()->rowCount(), 1);
    EXPECT_TRUE(Global()->glEventRegistrierung->Aktivieren(true));
    // The engine's first answer to the registration only sets the base counts.
    QElapsedTimer anmeldung;
    anmeldung.start();
    // Events arrive through the application's event loop, so the wait has to process events; a
    // plain sleep would hold them back.
    while (anmeldung.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Committed on the other connection, as another workstation does.
    buchen(2, 4, "2026-05-02 10:00", 7, -1, 0);
    QElapsedTimer uhr;
    uhr.start();
    // Ends as soon as the second row is there; the 15 seconds are an upper limit, not a fixed
    // delay.
    while (f.view()->rowCount() < 2 && uhr.elapsed() < 15000) // a loaded machine delivers late
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Switched off before TearDown takes away the page and the connection the events arrive on.
    Global()->glEventRegistrierung->Deaktivieren();
    EXPECT_EQ(f.view()->rowCount(), 2);
}

// A free product has no row among the products, so its number and description have to come from
// the order position the booking names.
TEST_F(Bestandsuebersicht, AFreeProductsReceiptShowsItsOrderPosition)
{
    sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (7, 'E-7')");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, POSTYPE, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT) "
        "values (71, 7, 0, 'FREI-1', 'Sonderteil', 3)");
    // Product 0 becomes null, and "71" links the booking to the order position inserted above.
    buchen(0, 3, "2026-05-01 10:00", 2, 7, 7, "71");
    TFR_Warenbuchungen01 &f = buchungen();
    ASSERT_EQ(f.view()->rowCount(), 1) << "a booking without product row is listed too";
    EXPECT_EQ(zeile(f, 0, "PRODUCTNO").toString(), QStringLiteral("FREI-1"));
    EXPECT_EQ(zeile(f, 0, "BRIEF_DESCRIPTION_L01").toString(), QStringLiteral("Sonderteil"));
    f.view()->setFocusedRowIndex(0);
    // Earlier requests are dropped, so the count below belongs to this one action.
    dialoge->clear();
    f.ActionProduktBearbeiten->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Bei diesem Produkt handelt es sich um ein freies Produkt, das nicht in den "
                                                   "Stammdaten gespeichert ist.\n\nAus diesem Grund ist die Bearbeitung dieses "
                                                   "Produkts nicht möglich."));
}

// One action serves two kinds of source: its text, its enabled state and what it opens change with
// the focused booking.
TEST_F(Bestandsuebersicht, TheReferenceActionFollowsTheRow)
{
    sql("insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')");
    // This booking refers to document 3 of kind 2, the delivery note just inserted. The correction
    // below has kind -1 and no document.
    const int lieferung = buchen(1, -1, "2026-05-02 10:00", 3, 2, 3);
    const int korrektur = buchen(1, 10, "2026-05-01 10:00", 7, -1, 0);
    TFR_Warenbuchungen01 &f = buchungen();
    ASSERT_EQ(f.view()->rowCount(), 2);

    f.view()->setFocusedRowIndex(zeileMitID(f, lieferung));
    EXPECT_EQ(f.ActionReferenzVorgangBearbeiten->text(), QStringLiteral("Lieferschein bearbeiten..."));
    EXPECT_FALSE(f.ActionReferenzVorgangBearbeiten->isEnabled()) << "no delivery-note editor yet";
    int geoeffnet = 0;
    // Index 2 is the kind stored with the booking. The replacement editor records the ID it was
    // asked to open, or -1 for an empty list.
    ferolt::documents::documentEditorEntries().Bearbeiten[2] = [&](db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &l,
                                                                   bool, const ferolt::documents::TErstellteVorgangsListe &) {
        geoeffnet = l.isEmpty() ? -1 : l.first().ID;
        return -2;
    };
    // Registering an editor does not refresh the page, so the actions are evaluated again by hand.
    f.ActionsDeAktivieren();
    ASSERT_TRUE(f.ActionReferenzVorgangBearbeiten->isEnabled());
    f.ActionReferenzVorgangBearbeiten->trigger();
    EXPECT_EQ(geoeffnet, 3) << "the registered editor opens the delivery note";

    f.view()->setFocusedRowIndex(zeileMitID(f, korrektur));
    EXPECT_EQ(f.ActionReferenzVorgangBearbeiten->text(), QStringLiteral("Bestandskorrektur bearbeiten..."));
    // Takes the place of the edit window: it changes the note in the record and accepts, leaving
    // the saving to the code that called it.
    warenbuchungFenster() = [](TFO_WarenbuchungNeuBearbeitenDM &d) {
        d.zeile().field(QStringLiteral("NOTES")).setString(QStringLiteral("nachgezählt"));
        return int(QDialog::Accepted);
    };
    f.ActionReferenzVorgangBearbeiten->trigger();
    // Read back from the table, not from the grid, to show that the note was really stored.
    EXPECT_EQ(FeldwertLesen(nullptr, "NOTES", "MOV_STOCK_RECORDS", QStringLiteral("ID = %1").arg(korrektur)), QStringLiteral("nachgezählt"));
    EXPECT_EQ(f.focusedId(), korrektur) << "the list stands on the booking after saving";

    f.view()->selectRow(0, false);
    // The second argument adds row 1 to the selection, so two rows are selected and it is no
    // longer clear which source is meant.
    f.view()->selectRow(1, true);
    f.ActionsDeAktivieren();
    EXPECT_FALSE(f.ActionReferenzVorgangBearbeiten->isEnabled()) << "two rows selected";
    EXPECT_FALSE(f.ActionProduktBearbeiten->isEnabled());
}

TEST_F(Bestandsuebersicht, WithoutTheRightTheNoRightsPageShows)
{
    buchen(1, 10, "2026-05-01 10:00", 7, -1, 0);
    // Just the right to see the list is refused and the others are granted, so the disabled
    // actions below follow from this one right.
    rechte = [](const QString &r) { return r != QLatin1String("xWarenbuchungen_ListeAnzeigen"); };
    WarenbuchungenListeAnzeigen(nullptr, &panel);
    TFR_Warenbuchungen01 *f = WarenbuchungenFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->KeineRechte());
    ASSERT_NE(f->LabelKeineRechte, nullptr);
    EXPECT_EQ(f->LabelKeineRechte->text(), QStringLiteral("Sie verfügen nicht über die nötigen Rechte,\n\num diese Aktion auszuführen."));
    for (QAction *a : {f->ActionNeu, f->ActionReferenzVorgangBearbeiten, f->ActionProduktBearbeiten})
        EXPECT_FALSE(a->isEnabled());
    // Activating the page again must not bring the actions back.
    f->FrameAktivieren(true);
    EXPECT_FALSE(f->ActionNeu->isEnabled());
}

// Checks the upper list, the positions below it and the actions together, first for a year without
// inventories and then for one with two.
TEST_F(Bestandsuebersicht, InventoriesOfThePeriodWithTheirPositions)
{
    inventur(1, 1, "2026-02-01 10:00");
    inventur(2, 3, "2026-03-01 10:00");
    // Inventory 2 keeps one position and inventory 1 has two, so the number of rows below tells
    // which inventory is shown.
    sql("delete from MOV_INVENTORIES_POSITIONS where ID = 21");
    TFR_Inventuren01 &f = inventuren(jahr(2025));
    EXPECT_EQ(f.view()->rowCount(), 0);
    EXPECT_TRUE(f.ActionNeu->isEnabled());
    for (QAction *a : {f.ActionBearbeiten, f.ActionLoeschen, f.furtherFunctionsAction(), f.ActionZaehllisteDrucken,
                       f.ActionBewertungslisteDrucken})
        EXPECT_FALSE(a->isEnabled());

    f.FilterungStarten(jahr(2026));
    ASSERT_EQ(f.view()->rowCount(), 2);
    // Without a click, the first inventory is already focused, and row, record, key and focused ID
    // agree on it.
    EXPECT_EQ(f.view()->focusedRowIndex(), 0);
    EXPECT_EQ(int(f.view()->rowKind(0)), int(grid::RowKind::Data));
    EXPECT_EQ(f.view()->rowRecordIndex(0), 0);
    EXPECT_EQ(f.data().model()->keyValue(0).toInt(), 1);
    EXPECT_EQ(f.focusedId(), 1);
    EXPECT_EQ(f.FokussierteInventur(), 1);
    EXPECT_EQ(f.cxGridPositionenDBTableView->rowCount(), 2);
    f.view()->setFocusedRowIndex(1);
    EXPECT_EQ(f.FokussierteInventur(), 2);
    EXPECT_EQ(f.cxGridPositionenDBTableView->rowCount(), 1) << "the positions below follow the focus";
    EXPECT_TRUE(f.ActionBearbeiten->isEnabled());
    EXPECT_FALSE(f.ActionZaehllisteDrucken->isEnabled()) << "no list preview installed";

    f.view()->groupBy(f.view()->columnByFieldName("INVENTORY_STATE"));
    f.view()->expandAll();
    ASSERT_EQ(f.view()->rowKind(0), grid::RowKind::Group);
    // Read while the groups are open: row 0 is the group's heading and row 1 its first inventory.
    // Once collapsed, that row can no longer be asked for its ID.
    const int erste = f.view()->rowCount() > 1 ? zeile(f, 1, "ID").toInt() : -1;
    f.view()->collapseAll();
    f.view()->setFocusedRowIndex(0);
    EXPECT_EQ(f.FokussierteInventur(), erste) << "a group row stands for its first inventory";
    // Inventory 1 has two positions and inventory 2 one, so the count has to match whichever comes
    // first.
    EXPECT_EQ(f.cxGridPositionenDBTableView->rowCount(), erste == 1 ? 2 : 1);
}

// The journal's 0.1 + 0.2 as an expected stock shows in both grids in the quantity format the
// inventory editor shows it in, not as 0,30000000000000004.
TEST_F(Bestandsuebersicht, InventoryQuantitiesShowInTheQuantityFormat)
{
    inventur(1, 3, "2026-02-01 10:00");
    // In binary floating point, this sum is slightly more than 0.3; the check below makes sure the
    // test really works with such a value.
    const double summe = 0.1 + 0.2;
    ASSERT_NE(summe, 0.3);
    // Position 11 is product Q-1 of inventory 1. Seventeen significant digits carry the double
    // into the statement without losing the difference.
    sql(QStringLiteral("update MOV_INVENTORIES_POSITIONS set ESTIMATED_AMOUNT = %1, ACTUAL_AMOUNT = 0.3, DIFFERENCE_AMOUNT = 0 "
                       "where ID = 11")
            .arg(summe, 0, 'g', 17));
    // The total matches the positions, 10 for P-1 and the inexact 0.3 for Q-1, and should read
    // like 10.3.
    sql(QStringLiteral("update MOV_INVENTORIES set TOTAL_ESTIMATED_AMOUNT = %1 where ID = 1").arg(10 + summe, 0, 'g', 17));
    TFR_Inventuren01 &f = inventuren();
    ASSERT_EQ(f.view()->rowCount(), 1);
    const QString format = AktiveGrundEinstellungen()->AnzeigeFormatMengen;
    const auto menge = [&](double v) { return ferolt::format::formatFloat(format, v).toStdString(); };
    EXPECT_EQ(f.view()->displayText(0, f.view()->columnByFieldName("TOTAL_ESTIMATED_AMOUNT")).toStdString(), menge(10.3));
    grid::GridView *p = f.cxGridPositionenDBTableView;
    int q = -1;
    // The position is searched by product number, so the test does not depend on the order of the
    // lower grid.
    for (int r = 0; r < p->rowCount(); ++r)
        if (p->displayText(r, p->columnByFieldName("PRODUCTNO")) == QStringLiteral("Q-1"))
            q = r;
    ASSERT_GE(q, 0);
    EXPECT_EQ(p->displayText(q, p->columnByFieldName("ESTIMATED_AMOUNT")).toStdString(), menge(0.3));
    EXPECT_EQ(p->displayText(q, p->columnByFieldName("ACTUAL_AMOUNT")).toStdString(), menge(0.3));
    EXPECT_EQ(p->displayText(q, p->columnByFieldName("DIFFERENCE_AMOUNT")).toStdString(), menge(0));
}

// Goes through states 5, 3 and 1, from the strictest to the freest, and then through a record
// lock, checking the table after each attempt.
TEST_F(Bestandsuebersicht, DeletingFollowsTheState)
{
    inventur(1, 1, "2026-02-01 10:00");
    inventur(2, 3, "2026-03-01 10:00");
    inventur(3, 5, "2026-04-01 10:00");
    TFR_Inventuren01 &f = inventuren();
    // Focuses the inventory, queues the answer for the next question and triggers deletion.
    // Clearing first means that the requests counted afterwards belong to this attempt.
    const auto loeschen = [&](int id, int antwort) {
        f.view()->setFocusedRowIndex(zeileMitID(f, id));
        dialoge->clear();
        dialoge->queue(antwort);
        f.ActionLoeschen->trigger();
    };
    // Even with a Yes waiting, a closed inventory brings a single message and stays in the table.
    loeschen(3, ferolt::ui::ButtonYes);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Die ausgewählte Inventur wurde bereits abgeschlossen / gebucht")));
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID = 3"), 1);

    // In state 3, deletion is possible but asks with a warning; No keeps the inventory.
    loeschen(2, ferolt::ui::ButtonNo);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Die ausgewählte Inventur befindet sich in einem fortgeschrittenen Status.")));
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID = 2"), 1);

    // Held by an editor on the other workstation: not deleted.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The 0 shows that the other connection got the lock on inventory 1, without which the next
    // attempt would prove nothing.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("MOV_INVENTORIES"), false, false), 0);
    loeschen(1, ferolt::ui::ButtonYes);
    EXPECT_FALSE(dialoge->last().text.contains(QStringLiteral("fortgeschrittenen"))) << "state 1: the standard question";
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID = 1"), 1);
    // With the lock gone, the same deletion goes through, so the lock alone had held it back.
    andere.LoescheSperrDatensatz(1, QStringLiteral("MOV_INVENTORIES"));

    loeschen(1, ferolt::ui::ButtonYes);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES", "ID = 1"), 0);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES_POSITIONS", "INVENTORYID = 1"), 0) << "with its positions";
    // Three inventories less the deleted one: the list has been refreshed without filtering again.
    EXPECT_EQ(f.view()->rowCount(), 2);
}

// Printing the counting list is more than output: it moves the inventory from state 1 to state 2.
TEST_F(Bestandsuebersicht, TheCountingListMovesTheStateOn)
{
    inventur(1, 1, "2026-02-01 10:00");
    QVector<int> gedruckt;
    int art = 0, datenArt = 0, positionen = 0;
    // The hook stands in for the print preview and notes what it is given. It must be installed
    // before the page opens, as the print actions stay disabled without it.
    outputHooks().ListenVorschauAnzeigen = [&](db::FbTransaction *, db::DataSet *, db::DataSet *query, memtable::MemTable *,
                                               TAuswertungsDatenArt d, TAuswertungsArt a, const TReferenzIDs &ids) {
        gedruckt = ids;
        art = a;
        datenArt = d;
        // The list gets the inventory's positions.
        for (query->first(); !query->eof(); query->next())
            positionen += query->field(QStringLiteral("INVENTORYID")).asInteger() == 1 ? 1 : 0;
        return 1;
    };
    TFR_Inventuren01 &f = inventuren();
    ASSERT_TRUE(f.ActionZaehllisteDrucken->isEnabled());
    EXPECT_FALSE(f.ActionBewertungslisteDrucken->isEnabled()) << "not valued yet";
    f.ActionZaehllisteDrucken->trigger();
    EXPECT_EQ(gedruckt, QVector<int>{1});
    EXPECT_EQ(art, 31);
    EXPECT_EQ(datenArt, adaInventuren);
    // The expected number comes from the table, so it still holds if inventur creates other
    // positions.
    EXPECT_EQ(positionen, int(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_INVENTORIES_POSITIONS", "INVENTORYID = 1")));
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "INVENTORY_STATE", "MOV_INVENTORIES", "ID = 1"), 2);
}

// Which print the overview offers for each state: the counting list until the counts are entered,
// the valuation list once valued, also after closing, and it prints that inventory unchanged.
TEST_F(Bestandsuebersicht, TheListsOfferedByTheState)
{
    int art = 0;
    QVector<int> gedruckt;
    outputHooks().ListenVorschauAnzeigen = [&](db::FbTransaction *, db::DataSet *, db::DataSet *, memtable::MemTable *,
                                               TAuswertungsDatenArt, TAuswertungsArt a, const TReferenzIDs &ids) {
        art = a;
        gedruckt = ids;
        return 1;
    };
    // Each state with the two prints it should offer. In state 3, neither is offered.
    const struct
    {
        int status;
        bool zaehlliste, bewertungsliste;
    } faelle[] = {{1, true, false}, {2, true, false}, {3, false, false}, {4, false, true}, {5, false, true}};
    // The state doubles as ID and month: state 4 is inventory 4, begun on 1 April 2026. This lets
    // locateKey find the row by the state.
    for (const auto &fall : faelle)
        inventur(fall.status, fall.status, QStringLiteral("2026-0%1-01 10:00").arg(fall.status));
    TFR_Inventuren01 &f = inventuren(jahr(2026));
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.status);
        ASSERT_TRUE(f.view()->locateKey(fall.status));
        f.ActionsDeAktivieren();
        EXPECT_EQ(f.ActionZaehllisteDrucken->isEnabled(), fall.zaehlliste);
        EXPECT_EQ(f.ActionBewertungslisteDrucken->isEnabled(), fall.bewertungsliste);
        if (!fall.bewertungsliste)
            continue;
        // Reset before each print, or the 32 from the previous round would satisfy the check by
        // itself.
        art = 0;
        f.ActionBewertungslisteDrucken->trigger();
        EXPECT_EQ(art, 32);
        EXPECT_EQ(gedruckt, QVector<int>{fall.status});
        // Unlike the counting list, this print leaves the state as it was.
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "INVENTORY_STATE", "MOV_INVENTORIES", QStringLiteral("ID = %1").arg(fall.status)),
                  fall.status);
    }
}

// Covers an empty table, the range widened to whole days, and the exact times.
TEST_F(Bestandsuebersicht, TheYearRangeOfTheInventories)
{
    // The start values are deliberately neither 0 nor invalid, so the checks show that the call
    // itself resets them when there are no inventories.
    std::int16_t von = -1, bis = -1;
    QDateTime erstes = QDateTime::currentDateTime(), letztes = erstes;
    EXPECT_EQ(HoleJahresBereichInventuren(von, bis, erstes, letztes, QString(), true), 0);
    EXPECT_EQ(von, 0);
    EXPECT_EQ(bis, 0);
    EXPECT_FALSE(erstes.isValid());
    EXPECT_FALSE(letztes.isValid());
    inventur(1, 1, "2024-02-01 10:00");
    inventur(2, 1, "2026-03-05 11:30");
    // With true, the limits are widened to whole days: 10:00 on the first day becomes midnight,
    // and 11:30 on the last becomes 23:59:59.999.
    EXPECT_EQ(HoleJahresBereichInventuren(von, bis, erstes, letztes, QString(), true), 0);
    EXPECT_EQ(von, 2024);
    EXPECT_EQ(bis, 2026);
    EXPECT_EQ(erstes, QDate(2024, 2, 1).startOfDay());
    EXPECT_EQ(letztes, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999)));
    // With false, the last start keeps its own time, 11:30.
    EXPECT_EQ(HoleJahresBereichInventuren(von, bis, erstes, letztes, QString(), false), 0);
    EXPECT_EQ(letztes, QDateTime(QDate(2026, 3, 5), QTime(11, 30)));
}

} // namespace
