#include "MainWindowFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>

using namespace grid;

namespace {

QStringList namen(const QMenu *m)
{
    QStringList n;
    for (const QAction *a : m->actions())
        n << a->objectName();
    return n;
}

// A list page's grid: customers' account states, grouped by their state, with a group summary.
struct Liste
{
    Liste() : model(QStringList{"ID", "NAME", "STATE"})
    {
        model.setRows({{1, "Anna", "offen"}, {2, "Bernd", "offen"}, {3, "Clara", "bezahlt"}});
        view = grid.addView(ViewKind::Table, QStringLiteral("tv"));
        view->setDataModel(&model);
        id = view->addColumn(QStringLiteral("colID"), QStringLiteral("ID"), QStringLiteral("Nr."));
        view->addColumn(QStringLiteral("colName"), QStringLiteral("NAME"), QStringLiteral("Name"));
        GridColumn *state = view->addColumn(QStringLiteral("colState"), QStringLiteral("STATE"), QStringLiteral("Status"));
        view->groupSummaries.push_back({id, SummaryKind::Count, "Anzahl: %s"});
        view->groupBy(state);
    }
    UnboundTableModel model;
    GridControl grid;
    GridView *view;
    GridColumn *id;
};

} // namespace

TEST_F(MainWindowTest, AnsichtMenuMirrorsTheGridEntriesOfTheListInFront)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    ASSERT_FALSE(fenster->Ansicht1->isEnabled());
    ASSERT_TRUE(gridAktionsDienste().ansichtsMenuAktualisieren);
    Liste l;
    for (int i = 0; i < 2; ++i)
        gridAktionsDienste().ansichtsMenuAktualisieren(&l.grid, QStringLiteral("Kontostände"), daKontaktKontoStatus,
                                                       uaKontaktKontoStatus);
    EXPECT_TRUE(fenster->Ansicht1->isEnabled());
    const QStringList eintraege = namen(fenster->Ansicht1);
    EXPECT_FALSE(eintraege.contains(QStringLiteral("GruppierFeld")));
    EXPECT_FALSE(eintraege.contains(QStringLiteral("GruppierungAufheben")));
    EXPECT_FALSE(eintraege.contains(QStringLiteral("GruppierungsFunktionen")));
    EXPECT_EQ(eintraege.count(QStringLiteral("Drucken")), 1);
    // Only group summaries: "Zusammenfassung" with "Gruppe" alone.
    QMenu *z = fenster->Ansicht1->findChild<QMenu *>(QStringLiteral("ZusammenfassungSummenFunktionen"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(namen(z), QStringList{"GruppenFussZeile"});
    EXPECT_EQ(z->actions().first()->text(), QStringLiteral("Gruppe"));

    // Another list kind keeps the grouping entries; the entries act on the page's grid.
    gridAktionsDienste().ansichtsMenuAktualisieren(&l.grid, QStringLiteral("Kunden"), daKunden, uaKunden);
    EXPECT_TRUE(namen(fenster->Ansicht1).contains(QStringLiteral("GruppierFeld")));
    // Printing from the menu shows the print dialog, fitted to a landscape page.
    const TGridDruckOptionen &druck = fenster->GridAktionen()->gabDruckOptionen;
    EXPECT_TRUE(druck.DruckOptionenAnzeigen);
    EXPECT_FALSE(druck.SeitenVorschauAnzeigen);
    EXPECT_TRUE(druck.AufSeiteEinpassen);
    EXPECT_EQ(druck.SeitenAusrichtung, poLandscape);
    EXPECT_TRUE(druck.PDFNachErzeugungAnzeigen);
    fenster->Ansicht1->findChild<QAction *>(QStringLiteral("GruppierungAufheben"))->trigger();
    EXPECT_FALSE(l.view->grouped());

    // No grid: the menu is emptied and disabled.
    gridAktionsDienste().ansichtsMenuAktualisieren(nullptr, QString(), daKeineAngabe, uaKeineAngabe);
    EXPECT_FALSE(fenster->Ansicht1->isEnabled());
    EXPECT_TRUE(fenster->Ansicht1->actions().isEmpty());
}

// A switch to a page without a grid leaves nothing in "Ansicht" that could act on the list
// shown before: it stays empty and disabled, also when the controls are enabled again.
TEST_F(MainWindowTest, AnsichtMenuActsOnlyOnThePageInFront)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    Liste l;
    gridAktionsDienste().ansichtsMenuAktualisieren(&l.grid, QStringLiteral("Kunden"), daKunden, uaKunden);
    ASSERT_TRUE(fenster->Ansicht1->menuAction()->isEnabled());
    ASSERT_NE(fenster->GridAktionen()->gabGrid, nullptr);
    fenster->AnsichtsbereichWechseln(iabKalender, -1, false, 0, 0);
    EXPECT_FALSE(fenster->Ansicht1->menuAction()->isEnabled());
    EXPECT_TRUE(fenster->Ansicht1->actions().isEmpty());
    EXPECT_EQ(fenster->GridAktionen()->gabGrid, nullptr) << "the provider forgot the previous page's grid";
    fenster->BedienelementeFreigeben(false);
    fenster->BedienelementeFreigeben(true);
    EXPECT_FALSE(fenster->Ansicht1->menuAction()->isEnabled()) << "enabling the controls does not enable it";

    gridAktionsDienste().ansichtsMenuAktualisieren(&l.grid, QStringLiteral("Kunden"), daKunden, uaKunden);
    fenster->BedienelementeFreigeben(false);
    EXPECT_FALSE(fenster->Ansicht1->menuAction()->isEnabled());
    fenster->BedienelementeFreigeben(true);
    EXPECT_TRUE(fenster->Ansicht1->menuAction()->isEnabled()) << "with a grid in front it comes back";
}

// An entry of "Ansicht" asks its questions in event loops, and in them the list refreshes its
// headings and with them this menu: the entry and its submenu must outlive their own run, or
// the menu writes into freed memory when the question returns.
TEST_F(MainWindowTest, AnAnsichtEntryThatAsksAQuestionKeepsItsMenuWhileTheListRefreshes)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    Liste l;
    auto auffrischen = [&] {
        gridAktionsDienste().ansichtsMenuAktualisieren(&l.grid, QStringLiteral("Kunden"), daKunden, uaKunden);
    };
    auffrischen();
    QMenu *ansicht = fenster->Ansicht1;
    emit ansicht->aboutToShow();
    // An entry of the menu itself and one of a submenu.
    auto eintragVon = [&](int i) -> QAction * {
        if (i == 0)
            return ansicht->findChild<QAction *>(QStringLiteral("SpaltenbreiteOptimieren"));
        QMenu *g = ansicht->findChild<QMenu *>(QStringLiteral("GruppierungsFunktionen"));
        return g && !g->actions().isEmpty() ? g->actions().first() : nullptr;
    };
    for (int i = 0; i < 2; ++i) {
        QAction *eintrag = eintragVon(i);
        ASSERT_NE(eintrag, nullptr) << i;
        QPointer<QAction> laufend(eintrag);
        QPointer<QObject> menue(eintrag->parent());
        bool danachDa = false;
        const auto verbindung = QObject::connect(eintrag, &QAction::triggered, fenster.get(), [&] {
            // What a question box does while it is open: the list refreshes in its loop.
            QEventLoop frage;
            QTimer::singleShot(0, &frage, [&] {
                auffrischen();
                frage.quit();
            });
            frage.exec();
            danachDa = !laufend.isNull() && !menue.isNull();
        });
        // The menu hides first, then runs the clicked entry.
        emit ansicht->aboutToHide();
        eintrag->trigger();
        EXPECT_TRUE(danachDa) << i;
        if (laufend.isNull())
            continue;
        QObject::disconnect(verbindung);
        // The refreshed menu holds one of each entry; the old ones are gone at the next opening.
        EXPECT_EQ(namen(ansicht).count(QStringLiteral("Drucken")), 1);
        EXPECT_EQ(ansicht->findChildren<QMenu *>(QStringLiteral("GruppierungsFunktionen")).size(), 1);
        emit ansicht->aboutToShow();
        EXPECT_TRUE(laufend.isNull());
        EXPECT_TRUE(menue.isNull() || menue == ansicht);
    }
    // A refresh while no entry runs frees the old entries at once.
    QPointer<QAction> vorher = ansicht->findChild<QAction *>(QStringLiteral("Drucken"));
    auffrischen();
    EXPECT_TRUE(vorher.isNull());
    EXPECT_EQ(ansicht->findChildren<QAction *>(QStringLiteral("Drucken")).size(), 1);
}
