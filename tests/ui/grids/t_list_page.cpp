#include "ui/grids/ListPage.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/GridServerSorting.h"
#include "ItemsDatabase.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ItemsData : public ListPageData
{
public:
    explicit ItemsData(db::FbConnection *c,
                       const QString &sql = QStringLiteral("select ID, NAME, COUNTRY, PRICE from GRID_ITEMS where COUNTRY <> :SKIP"))
        : ListPageData(c)
    {
        setSql(sql);
    }
};

class ItemsFrame : public ListPageFrame
{
public:
    ItemsFrame(ItemsData &d, QWidget *parent) : ListPageFrame(d, QStringLiteral("FR_Items01"), QStringLiteral("Artikel"), parent)
    {
        grid::GridView *v = addView(QStringLiteral("tvItems"));
        addColumn(v, QStringLiteral("ID"), QString(), NotOffered);
        addColumn(v, QStringLiteral("NAME"), QStringLiteral("Bezeichnung"));
        addColumn(v, QStringLiteral("COUNTRY"), QStringLiteral("Land"));
        addColumn(v, QStringLiteral("PRICE"), QStringLiteral("Preis"), Offered);
        neu = addBottomAction(QStringLiteral("Neu..."), Qt::Key_F2);
        bearbeiten = addBottomAction(QStringLiteral("Bearbeiten..."), Qt::Key_F3);
        furtherFunctionsMenu()->addAction(QStringLiteral("Datenblatt drucken..."));
        doubleClickAction = bearbeiten;
        connect(bearbeiten, &QAction::triggered, this, [this] { ++edits; });
        finishSetup();
    }
    void ActionsDeAktivieren() override
    {
        ListPageFrame::ActionsDeAktivieren();
        bearbeiten->setEnabled(recordCount() > 0 && view()->selectedRowCount() <= 1);
    }
    QString skip = QStringLiteral("--");
    QAction *neu, *bearbeiten;
    int edits = 0;

protected:
    void beforeOpen() override { data().query()->param(QStringLiteral("SKIP")).setValue(skip); }
};

class ListPage : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { database = makeItemsDatabase(30).release(); }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;
};
testsupport::FreshDatabase *ListPage::database = nullptr;

} // namespace

TEST_F(ListPage, HeadingCountsRecordsAndFollowsTheFilter)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (30 Einträge)"));
    EXPECT_TRUE(f->bearbeiten->isEnabled());
    EXPECT_TRUE(f->furtherFunctionsAction()->isEnabled());
    EXPECT_FALSE(f->titleBar()->resetAction()->isEnabled());

    f->view()->setFilterValue(f->view()->columnByFieldName(QStringLiteral("COUNTRY")), QStringLiteral("DE"));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (10 Einträge)"));
    EXPECT_TRUE(f->titleBar()->resetAction()->isEnabled());
    f->titleBar()->resetAction()->trigger();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (30 Einträge)"));
    EXPECT_FALSE(f->titleBar()->resetAction()->isEnabled());

    // A refresh reruns the statement with the page's parameter.
    f->skip = QStringLiteral("AT");
    f->FrameAktualisieren(2, 0);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (20 Einträge)"));
    delete f;
}

TEST_F(ListPage, EmptyListDisablesRowActionsAndRefreshFocusesTheNewRecord)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    f->FrameAktualisieren(1, 17);
    EXPECT_EQ(f->focusedId(), 17);
    EXPECT_EQ(f->focusedValue(QStringLiteral("NAME")).toString(), QStringLiteral("Artikel 17"));
    EXPECT_EQ(f->selectedIds(), QVector<int>{17});

    f->view()->setFilterValue(f->view()->columnByFieldName(QStringLiteral("NAME")), QStringLiteral("gibt es nicht"));
    EXPECT_EQ(f->recordCount(), 0);
    EXPECT_FALSE(f->bearbeiten->isEnabled());
    EXPECT_FALSE(f->furtherFunctionsAction()->isEnabled());
    EXPECT_TRUE(f->neu->isEnabled());

    // Before a modal editor everything is off, afterwards the rules decide again.
    f->FrameAktivieren(false);
    EXPECT_FALSE(f->neu->isEnabled());
    f->FrameAktivieren(true);
    EXPECT_TRUE(f->neu->isEnabled());
    EXPECT_FALSE(f->bearbeiten->isEnabled());
    delete f;
}

// A page that listens to its own view, as the document and contact lists do.
class ListeningFrame : public ItemsFrame
{
public:
    ListeningFrame(ItemsData &d, QWidget *parent, bool &zuEnde, int &danach) : ItemsFrame(d, parent), m_zuEnde(zuEnde)
    {
        connect(view(), &grid::GridView::rowsChanged, this, [this, &danach] { danach += m_zuEnde ? 1 : 0; });
        connect(view(), &grid::GridView::focusChanged, this, &ListeningFrame::zeileGewechselt);
        connect(view(), &grid::GridView::rowsChanged, this, &ListeningFrame::zeileGewechselt);
    }
    ~ListeningFrame() override { m_zuEnde = true; }
    void zeileGewechselt() { ++m_wechsel; }

private:
    bool &m_zuEnde;
    int m_wechsel = 0;
};

// Leaving a list closes its page: what the page's own class hears of its views must stop with that
// class, or the closing page runs its slots on members already gone (the heap broke afterwards).
TEST_F(ListPage, AClosingPageNoLongerRunsItsOwnSlotsOnItsViews)
{
    QWidget panel;
    ItemsData data(&database->connection());
    bool zuEnde = false;
    int danach = 0;
    auto *f = new ListeningFrame(data, &panel, zuEnde, danach);
    ASSERT_EQ(f->recordCount(), 30);
    delete f;
    EXPECT_TRUE(zuEnde);
    EXPECT_EQ(danach, 0);
    // The data outlives the page and opens again for the next one.
    auto *wieder = new ItemsFrame(data, &panel);
    EXPECT_EQ(wieder->titleBar()->title()->text(), QStringLiteral("Artikel (30 Einträge)"));
    delete wieder;
}

// A filter typed into the filter row keeps the current row and the chosen rows it still shows.
TEST_F(ListPage, AFilterKeepsTheCurrentAndTheChosenRowsItStillShows)
{
    QWidget panel;
    panel.resize(800, 600);
    panel.show();
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    const auto weg = qScopeGuard([f] { delete f; });
    f->resize(800, 600);
    f->show();
    grid::GridView *v = f->view();
    const auto zeile = [v](const QString &name) {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("NAME"))).toString() == name)
                return r;
        return -1;
    };
    const auto filtern = [f, v](const QString &land) {
        QLineEdit *edit = f->grid()->body()->filterRow()->editorFor(v->columnByFieldName(QStringLiteral("COUNTRY")));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, land);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    f->titleBar()->showAction()->trigger();
    // Articles 2, 5, 8 ... lie in CH: the current one is the fourth of them.
    v->setFocusedRowIndex(zeile(QStringLiteral("Artikel 11")));
    ASSERT_NO_FATAL_FAILURE(filtern(QStringLiteral("CH")));
    ASSERT_EQ(f->recordCount(), 10);
    EXPECT_EQ(f->focusedValue(QStringLiteral("NAME")).toString(), QStringLiteral("Artikel 11"));

    // The first shown row current with a second one chosen beside it: both stay chosen.
    ASSERT_NO_FATAL_FAILURE(filtern(QString()));
    v->setFocusedRowIndex(zeile(QStringLiteral("Artikel 2")));
    v->selectRow(zeile(QStringLiteral("Artikel 5")), true);
    ASSERT_EQ(f->selectedValues(QStringLiteral("NAME")).size(), 2);
    ASSERT_NO_FATAL_FAILURE(filtern(QStringLiteral("CH")));
    QStringList gewaehlt;
    for (const QVariant &n : f->selectedValues(QStringLiteral("NAME")))
        gewaehlt << n.toString();
    gewaehlt.sort();
    EXPECT_EQ(gewaehlt, (QStringList{QStringLiteral("Artikel 2"), QStringLiteral("Artikel 5")}));
}

TEST_F(ListPage, PopupMenuEndsInViewOptionsAndDoubleClickRunsTheEditAction)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    f->popupMenu()->addAction(QStringLiteral("Bearbeiten"));
    emit f->popupMenu()->aboutToShow();
    const QList<QAction *> entries = f->popupMenu()->actions();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.last()->text(), QStringLiteral("Ansicht-Optionen"));
    ASSERT_TRUE(entries.last()->menu());
    EXPECT_FALSE(entries.last()->menu()->isEmpty());
    // The entries themselves, not a second "Ansicht-Optionen" inside.
    QStringList texte;
    for (QAction *a : entries.last()->menu()->actions())
        texte << a->text();
    EXPECT_FALSE(texte.contains(QStringLiteral("Ansicht-Optionen"))) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Drucken..."))) << texte.join(u'|').toStdString();
    emit f->popupMenu()->aboutToHide();
    emit f->popupMenu()->aboutToShow();
    int viewOptions = 0;
    for (QAction *a : f->popupMenu()->actions())
        viewOptions += a->text() == QStringLiteral("Ansicht-Optionen");
    EXPECT_EQ(viewOptions, 1);

    emit f->grid()->rowDoubleClicked(0);
    EXPECT_EQ(f->edits, 1);
    delete f;
}

// An entry of "Ansicht-Optionen" runs after the pop-up hid, and an export asks modal questions
// (its event loops): the submenu must still exist when the entry returns into the menu's code,
// or the menu writes into freed memory ("malloc(): unaligned fastbin chunk detected" later).
TEST_F(ListPage, AViewOptionsEntryThatAsksAQuestionKeepsItsMenuUntilItReturns)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    const auto weg = qScopeGuard([f] { delete f; });
    emit f->popupMenu()->aboutToShow();
    QMenu *optionen = nullptr;
    for (QAction *a : f->popupMenu()->actions())
        if (a->text() == QStringLiteral("Ansicht-Optionen"))
            optionen = a->menu();
    ASSERT_NE(optionen, nullptr);
    QAction *eintrag = nullptr;
    for (QAction *a : optionen->actions())
        if (a->text() == QStringLiteral("Spaltenbreite optimieren"))
            eintrag = a;
    ASSERT_NE(eintrag, nullptr);
    QPointer<QMenu> menue(optionen);
    bool danachDa = false;
    QObject::connect(eintrag, &QAction::triggered, f, [&] {
        // What a question box does while it is open.
        QEventLoop frage;
        QTimer::singleShot(0, &frage, &QEventLoop::quit);
        frage.exec();
        danachDa = !menue.isNull();
    });
    // The menu hides first, then runs the clicked entry, as QMenu does on a click.
    emit f->popupMenu()->aboutToHide();
    eintrag->trigger();
    EXPECT_TRUE(danachDa);
    QCoreApplication::processEvents();
    // The next opening has one "Ansicht-Optionen" again, the old one gone.
    emit f->popupMenu()->aboutToShow();
    int anzahl = 0;
    for (QAction *a : f->popupMenu()->actions())
        anzahl += a->text() == QStringLiteral("Ansicht-Optionen");
    EXPECT_EQ(anzahl, 1);
    EXPECT_TRUE(menue.isNull());
}

TEST_F(ListPage, AnEmptyListOpensWithItsRecordActionsDisabled)
{
    QWidget panel;
    ItemsData data(&database->connection(), QStringLiteral("select ID, NAME, COUNTRY, PRICE from GRID_ITEMS where ID < 0 and COUNTRY <> :SKIP"));
    auto *f = new ItemsFrame(data, &panel);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (0 Einträge)"));
    EXPECT_FALSE(f->bearbeiten->isEnabled());
    EXPECT_FALSE(f->furtherFunctionsAction()->isEnabled());
    EXPECT_TRUE(f->neu->isEnabled());
    delete f;
}

class BigListPage : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { database = makeItemsDatabase(5000).release(); }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;
};
testsupport::FreshDatabase *BigListPage::database = nullptr;

namespace {

// Waits until the count that decides the mode has arrived and the page has followed it.
bool modeDecided(grid::DatasetModel *model)
{
    return QTest::qWaitFor([model] { return !model->openRowsCountPending(); }, 10000);
}

} // namespace

TEST_F(BigListPage, GridModeShowsMoreThanTheBorderUntilTheExactCountArrives)
{
    QWidget panel;
    ItemsData data(&database->connection());
    QSignalSpy arrived(data.model(), &grid::DatasetModel::countArrived);
    auto *f = new ItemsFrame(data, &panel);
    EXPECT_TRUE(f->view()->gridMode());
    EXPECT_LT(f->view()->rowCount(), 1000);
    ASSERT_TRUE(modeDecided(data.model()));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (mehr als 4000 Einträge)"));
    // The record actions go by the rows known to be there.
    EXPECT_TRUE(f->bearbeiten->isEnabled());
    EXPECT_TRUE(f->furtherFunctionsAction()->isEnabled());
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (5000 Einträge)"));
    EXPECT_EQ(f->recordCount(), 5000);

    // A header sort keeps the rows: the count holds, nothing is counted again.
    f->grid()->show();
    f->grid()->clickHeader(f->view()->columnByFieldName(QStringLiteral("NAME")));
    f->AnsichtAktualisieren();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (5000 Einträge)"));
    EXPECT_FALSE(data.model()->countPending());
    delete f;
}

TEST_F(BigListPage, AFilterTypedWhileTheCountRunsCancelsItAndTheHeadingGetsTheFilteredCount)
{
    QWidget panel;
    ItemsData data(&database->connection());
    QSignalSpy arrived(data.model(), &grid::DatasetModel::countArrived);
    auto *f = new ItemsFrame(data, &panel);
    // Shown as in the program: the grid reads rows as far as it shows them.
    f->resize(800, 600);
    f->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(modeDecided(data.model()));
    ASSERT_TRUE(data.model()->countPending());
    struct Case { const char *name; int rows; };
    // Fewer rows than the grid has read are counted by reading them; more wait for the count.
    for (const Case &c : {Case{"artikel", 4990}, Case{"gibt es nicht", 0}}) {
        arrived.clear();
        f->view()->setFilterValue(f->view()->columnByFieldName(QStringLiteral("NAME")), QLatin1String(c.name));
        const QString counted = QStringLiteral("Artikel (%1 Einträge)").arg(c.rows);
        EXPECT_EQ(f->bearbeiten->isEnabled(), c.rows > 0) << c.name;
        if (c.rows == 0) {
            EXPECT_EQ(f->titleBar()->title()->text(), counted);
            continue;
        }
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (mehr als %1 Einträge)").arg(data.model()->rowCount()));
        ASSERT_TRUE(arrived.wait(10000)) << c.name;
        QTest::qWait(50);
        // Only the filtered count arrives; the first one was cancelled.
        EXPECT_EQ(arrived.size(), 1);
        EXPECT_EQ(f->titleBar()->title()->text(), counted);
    }
    delete f;
}

// A filter typed into the filter row before the page's count has arrived filters on the database
// and keeps grid mode; taking it back through "Filter zurücksetzen" brings every row back.
TEST_F(BigListPage, AFilterTypedBeforeThePagesCountArrivedIsResetToEveryRow)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    const auto weg = qScopeGuard([f] { delete f; });
    f->resize(800, 600);
    f->show();
    ASSERT_TRUE(data.model()->openRowsCountPending());
    f->titleBar()->showAction()->trigger();
    grid::GridColumn *name = f->view()->columnByFieldName(QStringLiteral("NAME"));
    QLineEdit *edit = f->grid()->body()->filterRow()->editorFor(name);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("spezial"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(modeDecided(data.model()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->view()->gridMode());
    EXPECT_EQ(f->view()->rowCount(), 10);
    ASSERT_TRUE(f->titleBar()->resetAction()->isEnabled());
    f->titleBar()->resetAction()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->titleBar()->title()->text() == QStringLiteral("Artikel (5000 Einträge)"); }, 10000))
        << f->titleBar()->title()->text().toStdString();
    EXPECT_EQ(f->recordCount(), 5000);
    EXPECT_TRUE(f->view()->filterText().isEmpty());
}

// In grid mode too, where the filter goes to the database, the one row a typed filter leaves
// is the current one: F3 edits it without a click on the row first.
TEST_F(BigListPage, TheOneRowAFilterLeavesInGridModeIsCurrent)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    const auto weg = qScopeGuard([f] { delete f; });
    panel.resize(800, 600);
    panel.show();
    f->resize(800, 600);
    f->show();
    ASSERT_TRUE(modeDecided(data.model()));
    ASSERT_TRUE(f->view()->gridMode());
    f->titleBar()->showAction()->trigger();
    QLineEdit *edit = f->grid()->body()->filterRow()->editorFor(f->view()->columnByFieldName(QStringLiteral("NAME")));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Artikel 4999"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(modeDecided(data.model()));
    QCoreApplication::processEvents();
    ASSERT_EQ(f->view()->rowCount(), 1);
    EXPECT_EQ(f->focusedValue(QStringLiteral("NAME")).toString(), QStringLiteral("Artikel 4999"));
    QTest::keyClick(f->grid()->body(), Qt::Key_F3);
    EXPECT_EQ(f->edits, 1);
}

namespace {

// The frame built on the list's data and taken down again as its holder does.
struct BuiltPage
{
    BuiltPage(ItemsData &d, QWidget *panel) : data(d), frame(new ItemsFrame(d, panel)) {}
    ~BuiltPage()
    {
        delete frame;
        data.close();
    }
    ItemsData &data;
    ItemsFrame *frame;
};

// Waits for the mode's count, then for the exact count when the list is in grid mode.
QString finalHeading(ItemsFrame *f, QSignalSpy &arrived)
{
    EXPECT_TRUE(modeDecided(f->data().model()));
    if (f->view()->gridMode() && f->data().model()->countPending())
        arrived.wait(10000);
    return f->titleBar()->title()->text();
}

} // namespace

// The decision's count runs aside while the page builds and opens in grid mode: the page shows
// its first rows before that count is known, then ends in the mode, rows and headings of the
// count in place, on the first page (whose worker attaches meanwhile) and on the next.
TEST_F(BigListPage, TheFirstRowsShowBeforeTheCountAsideWhichEndsInTheModeRowsAndHeadingsOfTheCountInPlace)
{
    struct Case { int rows; bool gridMode; };
    for (const Case c : {Case{30, false}, Case{150, false}, Case{4000, false}, Case{4001, true}, Case{5000, true}}) {
        QWidget panel;
        ItemsData data(&database->connection(),
                       QStringLiteral("select ID, NAME, COUNTRY, PRICE from GRID_ITEMS where COUNTRY <> :SKIP and ID <= %1").arg(c.rows));
        int inPlace = 0;
        for (int built = 0; built < 2; ++built) {
            if (built == 1) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return data.model()->countsAsideAtOnce(); }, 10000)) << c.rows;
                db::FbConnection *con = &database->connection();
                data.model()->setCountProvider([&inPlace, con] {
                    ++inPlace;
                    return std::make_shared<db::FbCursor>(con);
                });
            }
            QSignalSpy arrived(data.model(), &grid::DatasetModel::countArrived);
            BuiltPage page(data, &panel);
            ItemsFrame *f = page.frame;
            // Fewer rows than a buffer are counted by reading them.
            const bool undecided = c.rows > 100;
            EXPECT_EQ(data.model()->openRowsCountPending(), undecided) << c.rows << " " << built;
            if (undecided) {
                EXPECT_TRUE(f->view()->gridMode()) << c.rows;
                EXPECT_EQ(f->view()->rowCount(), 100) << c.rows;
                EXPECT_EQ(f->view()->focusedRowIndex(), 0) << c.rows;
                EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Artikel (mehr als 100 Einträge)")) << c.rows;
                // Where the person moved to stays focused when the rest of the rows come.
                f->view()->setFocusedRowIndex(42);
                ASSERT_TRUE(modeDecided(data.model())) << c.rows;
                EXPECT_EQ(f->view()->focusedRowIndex(), 42) << c.rows;
            }
            EXPECT_EQ(f->view()->gridMode(), c.gridMode) << c.rows << " " << built;
            EXPECT_EQ(f->view()->gridModeBufferCount(), c.gridMode ? 100 : 0) << c.rows;
            EXPECT_EQ(f->view()->rowCount(), c.gridMode ? 100 : c.rows) << c.rows << " " << built;
            EXPECT_EQ(data.model()->allFetched(), !c.gridMode) << c.rows;
            EXPECT_EQ(f->titleBar()->title()->text(), c.gridMode ? QStringLiteral("Artikel (mehr als 4000 Einträge)")
                                                                 : QStringLiteral("Artikel (%1 Einträge)").arg(c.rows))
                << c.rows << " " << built;
            EXPECT_EQ(finalHeading(f, arrived), QStringLiteral("Artikel (%1 Einträge)").arg(c.rows)) << c.rows;
            EXPECT_EQ(f->recordCount(), c.rows);
        }
        EXPECT_EQ(inPlace, 0) << c.rows;
    }
}

// Rows another workstation adds while the count runs: whichever rows the count saw, the heading
// ends with the rows the list holds, and a list outside grid mode shows all of them.
TEST_F(BigListPage, RowsAddedWhileTheCountRunsEndInTheHeading)
{
    std::unique_ptr<db::FbConnection> other = database->attachAnother();
    const auto cleanUp = qScopeGuard([&other] { other->executeImmediate(QStringLiteral("delete from GRID_ITEMS where ID > 100000")); });
    QWidget panel;
    ItemsData data(&database->connection(), QStringLiteral("select ID, NAME, COUNTRY, PRICE from GRID_ITEMS "
                                                           "where COUNTRY <> :SKIP and (ID <= 3990 or ID > 100000)"));
    {
        BuiltPage warm(data, &panel);
        ASSERT_TRUE(modeDecided(data.model()));
        EXPECT_EQ(warm.frame->recordCount(), 3990);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.model()->countsAsideAtOnce(); }, 10000));
    for (const int added : {20, 40}) {
        data.query()->param(QStringLiteral("SKIP")).setValue(QStringLiteral("--"));
        data.countAheadAside();
        other->executeImmediate(QStringLiteral("insert into GRID_ITEMS (ID, NAME, COUNTRY) "
                                               "select 100000 + ID, 'Neu ' || ID, 'DE' from GRID_ITEMS where ID <= %1 and ID > %2")
                                    .arg(added).arg(added - 20));
        QSignalSpy arrived(data.model(), &grid::DatasetModel::countArrived);
        BuiltPage page(data, &panel);
        ItemsFrame *f = page.frame;
        const int rows = 3990 + added;
        if (!f->view()->gridMode())
            EXPECT_EQ(f->view()->rowCount(), rows) << added;
        EXPECT_EQ(finalHeading(f, arrived), QStringLiteral("Artikel (%1 Einträge)").arg(rows)) << added;
        EXPECT_EQ(f->recordCount(), rows) << added;
    }
}

// A person clicks the captions of a big list: the rows of the new order take the place of the
// old ones in one step, laid out once per click (not after an empty list and an unchanged
// order in between), and the record actions stay on throughout.
TEST_F(BigListPage, AHeaderClickReplacesTheRowsInOneStepAndKeepsTheRecordActionsOn)
{
    QWidget panel;
    panel.resize(900, 600);
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_TRUE(modeDecided(data.model()));
    ASSERT_TRUE(f->view()->gridMode());
    ASSERT_TRUE(f->bearbeiten->isEnabled());
    grid::GridBody *body = f->grid()->body();
    QHeaderView *h = body->header();
    QList<bool> enabled;
    QObject::connect(f->bearbeiten, &QAction::changed, f, [&] { enabled << f->bearbeiten->isEnabled(); });
    QSignalSpy resets(body->model(), &QAbstractItemModel::modelReset);
    struct Fall
    {
        const char *field;
        const char *order;
    };
    for (const Fall c : {Fall{"NAME", "asc"}, Fall{"NAME", "desc"}, Fall{"COUNTRY", "asc"}}) {
        enabled.clear();
        resets.clear();
        const int s = f->view()->columnByFieldName(QLatin1String(c.field))->sourceColumn();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, {h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2});
        QCoreApplication::processEvents();
        EXPECT_EQ(data.model()->serverQuery().orderByText(), QStringLiteral("GRID_ITEMS.%1 %2").arg(c.field, c.order)) << c.field;
        EXPECT_FALSE(enabled.contains(false)) << c.field << " " << c.order;
        EXPECT_TRUE(f->bearbeiten->isEnabled()) << c.field;
        EXPECT_EQ(resets.count(), 1) << c.field << " " << c.order;
        // The rows the window shows, no more of the buffer.
        EXPECT_EQ(f->view()->rowCount(), data.model()->screenRows()) << c.field;
        EXPECT_GT(f->view()->rowCount() * f->grid()->rowHeight(), body->viewport()->height()) << c.field;
        EXPECT_EQ(f->view()->focusedRowIndex(), 0) << c.field;
    }
    delete f;
}

// Return on the focused row opens it as F3 and a double click do; Return typed into the filter
// row filters and opens nothing, and without an open action the key goes on.
TEST_F(ListPage, ReturnOnTheFocusedRowRunsTheEditActionButNotFromTheFilterRow)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    panel.resize(800, 600);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    grid::GridBody *body = f->grid()->body();
    body->setFocus();
    QApplication::setActiveWindow(&panel);
    QCoreApplication::processEvents();
    ASSERT_TRUE(body->hasFocus());
    ASSERT_GE(f->view()->focusedRowIndex(), 0);
    QTest::keyClick(body, Qt::Key_Down);
    QTest::keyClick(body, Qt::Key_Return);
    EXPECT_EQ(f->edits, 1);
    QTest::keyClick(body, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f->edits, 2);
    // With Ctrl it is no opening.
    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f->edits, 2);
    // In the filter row's field Return belongs to the filter.
    QLineEdit *filter = body->filterRow()->findChild<QLineEdit *>();
    ASSERT_NE(filter, nullptr);
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("a"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(f->edits, 2);
    // Disabled, the action does not run.
    body->setFocus();
    f->bearbeiten->setEnabled(false);
    QTest::keyClick(body, Qt::Key_Return);
    EXPECT_EQ(f->edits, 2);
    delete f;
}

// Down in a field of the filter row goes on to the rows, Up from the first row back into the
// filter row: the keys alone walk from the filter to the rows and back.
TEST_F(ListPage, DownLeavesTheFilterRowForTheRowsAndUpFromTheFirstRowGoesBack)
{
    QWidget panel;
    ItemsData data(&database->connection());
    auto *f = new ItemsFrame(data, &panel);
    panel.resize(800, 600);
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    grid::GridBody *body = f->grid()->body();
    grid::GridColumn *name = f->view()->columnByName(QStringLiteral("tvItemsNAME"));
    ASSERT_NE(name, nullptr);
    QLineEdit *filter = body->filterRow()->editorFor(name);
    ASSERT_NE(filter, nullptr);
    filter->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(filter->hasFocus());
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_TRUE(body->hasFocus()) << "Down goes to the rows";
    ASSERT_GE(f->view()->focusedRowIndex(), 0);
    QTest::keyClick(body, Qt::Key_Down);
    EXPECT_EQ(f->view()->focusedRowIndex(), 1) << "and on in them";
    QTest::keyClick(body, Qt::Key_Up);
    EXPECT_EQ(f->view()->focusedRowIndex(), 0);
    EXPECT_TRUE(body->hasFocus());
    QTest::keyClick(body, Qt::Key_Up);
    QWidget *zurueck = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit *>(zurueck), nullptr) << "Up from the first row goes into the filter row";
    EXPECT_TRUE(body->filterRow()->isAncestorOf(zurueck));
    // What is typed there filters, and Down goes back to the rows it left.
    QTest::keyClicks(zurueck, QStringLiteral("zz-nichts"));
    QTest::keyClick(zurueck, Qt::Key_Down);
    EXPECT_EQ(f->view()->rowCount(), 0);
    EXPECT_TRUE(body->hasFocus());
    delete f;
}
