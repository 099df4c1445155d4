/*
 * Tests the popup menu of the calendar list: which entries a selection brings, what they call when
 * triggered and which appointments a delete removes. The fixture puts three appointments into a
 * fresh database, shows the same three in an unbound grid, and hands the grid, a transaction and a
 * recording scheduler to the object under test. A test selects rows, rebuilds the menu and then
 * triggers entries, since the menu follows the selection it finds while it is built. Dialogs are
 * answered by a scripted responder.
 */
#include "FreshDatabase.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// Records the calls instead of opening anything. Only appointment 1 has visible occurrences (10
// and 11), so opening it must ask for both editors.
struct FakePlaner : TKalenderPlaner
{
    void NeuesEreignis(bool ganztaegig, bool wiederkehrend) override { neu << qMakePair(ganztaegig, wiederkehrend); }
    QList<int> SichtbareVorkommen(int id) const override { return id == 1 ? QList<int>{10, 11} : QList<int>{}; }
    void EreignisEditorZeigen(int vorkommen) override { editor << vorkommen; }
    QList<QPair<bool, bool>> neu;
    QList<int> editor;
};

// The calendar page's list of three appointments (IDs 1 to 3 in column 0) over the company
// database, its popup menu, the scheduler and the page's delete transaction.
class CalendarMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        // Code that reaches the active database through Global() works on the module's own
        // connection and transaction.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        for (int id = 1; id <= 3; ++id)
            datenbank.connection().executeImmediate(
                QStringLiteral("insert into MOV_CALENDAR_ENTRIES (ID, CAPTION) values (%1, 'Termin %1')").arg(id));
        rechte = {"xKalender_Loeschen", "xKalender_Seitenvorschau", "xKalender_OutlookSynchronisation"};
        // The set is looked up at each call, so a test can withdraw a right after the menu has
        // been built. The hook refers to this fixture and sits in shared services, which is why
        // TearDown resets them.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
        // The grid does not read the table; these IDs must match the rows inserted above, or a
        // delete would hit other appointments than the ones selected.
        model.setRows({{1, "Termin 1"}, {2, "Termin 2"}, {3, "Termin 3"}});
        view = grid.addView(ViewKind::Table, QStringLiteral("tvTermine"));
        view->setDataModel(&model);
        view->addColumn(QStringLiteral("colID"), QStringLiteral("ID"), QStringLiteral("Nr."));
        view->addColumn(QStringLiteral("colCaption"), QStringLiteral("CAPTION"), QStringLiteral("Betreff"));
        grid.setPopupMenu(&menu);
        transaktion = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain);
        transaktion->start();
        ASSERT_EQ(p.AktualisiereGridZeigerKalender(transaktion.get(), &grid, QStringLiteral("Termine"), &planer), 0);
    }
    void TearDown() override
    {
        // The code under test may already have ended the transaction. It goes before the data
        // module, whose connection it uses.
        if (transaktion->isActive())
            transaktion->rollback();
        transaktion.reset();
        gridAktionsDienste() = GridAktionsDienste();
        dm.reset();
    }
    // Builds the menu for the current selection with all view options on. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void bauen()
    {
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.Gruppierung = true;
        ASSERT_EQ(p.ErgaenzeMenuEintraegeKalender(o), 0);
    }
    QStringList namen(const QMenu *m) const
    {
        QStringList n;
        for (const QAction *a : m->actions())
            n << a->objectName();
        return n;
    }
    // Reads over the fixture's own connection, not the module's, so a deletion shows here only
    // once it has been committed.
    QList<int> uebrig()
    {
        db::FbCursor c(&datenbank.connection());
        c.sql() << QStringLiteral("select ID from MOV_CALENDAR_ENTRIES order by ID");
        c.open();
        QList<int> ids;
        for (; !c.eof(); c.next())
            ids << c.fieldByIndex(0).asInteger();
        return ids;
    }
    // Gives null when the menu has no such entry; the search covers the whole tree of children.
    QAction *eintrag(const char *name) const { return menu.findChild<QAction *>(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order, so the object under test goes before the grid, the
    // menu and the scheduler it was given, and the database goes after them.
    testsupport::TempFolder programm;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    QSet<QString> rechte;
    UnboundTableModel model{QStringList{"ID", "CAPTION"}};
    GridControl grid;
    GridView *view = nullptr;
    QMenu menu;
    FakePlaner planer;
    std::unique_ptr<db::FbTransaction> transaktion;
    TGridActionsBereitstellen p;
};

} // namespace

TEST_F(CalendarMenu, NewEntriesOnceAndAReducedViewSubmenu)
{
    bauen();
    // The second build must replace the entries of the first; otherwise the list of names below
    // would hold them twice.
    bauen();
    EXPECT_EQ(namen(&menu), (QStringList{"NeuesEreignis", "NeuesGanztaegigesEreignis", "NeuesWiederkehrendesEreignis",
                                         "TrennerHaupt", "Ansichtsoptionen"}));
    EXPECT_EQ(eintrag("NeuesGanztaegigesEreignis")->text(), QStringLiteral("Neues ganztägiges Ereignis"));
    QMenu *ansicht = menu.findChild<QMenu *>(QStringLiteral("Ansichtsoptionen"));
    ASSERT_NE(ansicht, nullptr);
    const QStringList unter = namen(ansicht);
    EXPECT_FALSE(unter.contains(QStringLiteral("ZusammenfassungSummenFunktionen")));
    EXPECT_FALSE(unter.contains(QStringLiteral("TabellenfilterAnzeige")));
    EXPECT_FALSE(unter.contains(QStringLiteral("ExportXML")));
    EXPECT_TRUE(unter.contains(QStringLiteral("ExportPDF")));
    EXPECT_TRUE(unter.contains(QStringLiteral("Drucken")));
    eintrag("NeuesWiederkehrendesEreignis")->trigger();
    eintrag("NeuesGanztaegigesEreignis")->trigger();
    // The pairs are (all-day, recurring), in the order of the two triggers.
    EXPECT_EQ(planer.neu, (QList<QPair<bool, bool>>{{false, true}, {true, false}}));
}

TEST_F(CalendarMenu, OpeningAndTheDeleteQuestionFollowTheSelection)
{
    view->selectRow(0, false);
    bauen();
    ASSERT_NE(eintrag("EreignisOeffnen"), nullptr);
    EXPECT_TRUE(eintrag("EreignisOeffnen")->isEnabled());
    eintrag("EreignisOeffnen")->trigger();
    EXPECT_EQ(planer.editor, (QList<int>{10, 11}));

    // The second argument true adds the row to the selection, so rows 0 and 2 are now selected.
    view->selectRow(2, true);
    bauen();
    EXPECT_EQ(namen(&menu).count(QStringLiteral("EreignisOeffnen")), 1);
    EXPECT_FALSE(eintrag("EreignisOeffnen")->isEnabled());
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    eintrag("EreignisLoeschen")->trigger();
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Sollen die ausgewählten Termine wirklich gelöscht werden?"));
    EXPECT_EQ(uebrig(), (QList<int>{1, 2, 3}));

    // Without a selection the two entries are missing altogether, not merely disabled.
    view->clearSelection();
    bauen();
    EXPECT_EQ(eintrag("EreignisOeffnen"), nullptr);
    EXPECT_EQ(eintrag("EreignisLoeschen"), nullptr);
}

TEST_F(CalendarMenu, DeletingNeedsTheRightAndLeavesALockedAppointment)
{
    view->selectRow(0, false);
    view->selectRow(1, true);
    view->selectRow(2, true);
    bauen();
    // The menu was built while the right was still there, so the entry exists and the right has to
    // be checked when it is triggered. The answer Yes must not help: the only dialog is the one
    // about missing rights.
    rechte.remove(QStringLiteral("xKalender_Loeschen"));
    {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        eintrag("EreignisLoeschen")->trigger();
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().caption, QStringLiteral("Fehlende Rechte..."));
        EXPECT_EQ(uebrig(), (QList<int>{1, 2, 3}));
    }
    rechte.insert(QStringLiteral("xKalender_Loeschen"));
    // Another workstation edits appointment 2.
    auto andere = datenbank.attachAnother();
    // The lock is held over a second attachment and so belongs to a session other than the
    // module's.
    TBenutzerDatensatzSperrung sperre(andere.get());
    ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_CALENDAR_ENTRIES"), false, false), 0);
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
    eintrag("EreignisLoeschen")->trigger();
    // Only the first dialog is compared, as the locked appointment may bring further ones.
    EXPECT_EQ(antworten.requests().first().text, QStringLiteral("Sollen die ausgewählten Termine wirklich gelöscht werden?"));
    // The locked appointment is passed over without stopping the rest: 1 and 3 are gone although 2
    // lay between them.
    EXPECT_EQ(uebrig(), QList<int>{2});
}
