// The grids of the number-range pages (rules of master data and documents, templates) keep the
// order and sorting a user gave their columns for that user.
#include "NummernKreisFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "configuration/numberranges/NumberRangeListPage.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridStoredPropertySwitches.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

using namespace ferolt::numberranges;
using ferolt::configurationdialog::TFO_KonfigurationAnzeigenDM;

namespace {

// Presses on a column's header section, drags it onto the section of another column and lets go.
void spalteVerschieben(grid::GridControl *g, grid::GridColumn *von, grid::GridColumn *auf)
{
    QHeaderView *h = g->body()->header();
    const int y = h->height() / 2;
    const QPoint start(h->sectionViewportPosition(von->sourceColumn()) + 5, y);
    const QPoint ziel(h->sectionViewportPosition(auf->sourceColumn()) + 5, y);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(h->viewport(), start + (ziel - start) * i / 5);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, ziel);
}

// The captions of the shown columns in header order.
QStringList kopf(grid::GridControl *g)
{
    QStringList l;
    for (grid::GridColumn *c : g->orderedColumns())
        if (c->visible())
            l << c->caption();
    return l;
}

} // namespace

class NummernKreisLayout : public NummernKreisTest
{
protected:
    void SetUp() override
    {
        NummernKreisTest::SetUp();
        dm = std::make_unique<TFO_KonfigurationAnzeigenDM>(aufrufer.get());
        ablageVorher = Global()->glPfade->pfSettingsFormStorage;
        Global()->glPfade->pfSettingsFormStorage = ablage.path() + QStringLiteral("/FormStorage/");
        QDir().mkpath(Global()->glPfade->pfSettingsFormStorage);
        schalterVorher = GridStoredPropertySwitches::ofCurrentUser();
        GridStoredPropertySwitches::ofCurrentUser() = GridStoredPropertySwitches::allOn();
        currentuser::setSource([this] { return benutzer; });
    }
    void TearDown() override
    {
        currentuser::setSource({});
        GridStoredPropertySwitches::ofCurrentUser() = schalterVorher;
        Global()->glPfade->pfSettingsFormStorage = ablageVorher;
        dm.reset();
        NummernKreisTest::TearDown();
    }

    QTemporaryDir ablage;
    QString ablageVorher;
    GridStoredPropertySwitches schalterVorher;
    int benutzer = 3;
    std::unique_ptr<TFO_KonfigurationAnzeigenDM> dm;
};

// One page pattern for the three pages: a column dragged to the front and a sort by a header
// click are back when the same user opens the page again, and not for another user.
TEST_F(NummernKreisLayout, AColumnMovedAndASortStayForTheUserWhoMadeThem)
{
    struct Fall
    {
        const char *seite;
        const NumberRangePageTraits &art;
        int kind;
        const char *verschoben, *davor, *sortiert;
    };
    const Fall faelle[] = {
        {"templates", VerwaltungSeite(), nkaRechnungen, "SEPERATOR1", "PART1_LABEL", "PART2_LABEL"},
        {"document rules", VorgaengeSeite(), nkaRechnungen, "L_SACHBEARBEITER", "RULE_LABEL", "RULE_LABEL"},
        {"master-data rules", StammdatenSeite(), nkaKunden, "L_KUNDE", "RULE_LABEL", "RULE_LABEL"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.seite);
        benutzer = 3;
        QStringList vorher, nachher;
        {
            NumberRangeListPage seite(*dm, f.art);
            const auto &g = seite.Gruppen().at(seite.GruppeZuArt(f.kind));
            seite.resize(900, 700);
            seite.show();
            QApplication::processEvents();
            vorher = kopf(g.Grid);
            spalteVerschieben(g.Grid, g.View->columnByFieldName(QLatin1String(f.verschoben)),
                              g.View->columnByFieldName(QLatin1String(f.davor)));
            grid::GridColumn *s = g.View->columnByFieldName(QLatin1String(f.sortiert));
            g.Grid->clickHeader(s);
            g.Grid->clickHeader(s);
            ASSERT_EQ(s->sortOrder(), grid::soDescending);
            nachher = kopf(g.Grid);
            ASSERT_NE(nachher, vorher) << "the header took the drag: " << nachher.join(QLatin1Char('|')).toStdString();
        }
        for (const int wer : {3, 4}) {
            SCOPED_TRACE(wer);
            benutzer = wer;
            NumberRangeListPage seite(*dm, f.art);
            const auto &g = seite.Gruppen().at(seite.GruppeZuArt(f.kind));
            const bool eigener = wer == 3;
            EXPECT_EQ(kopf(g.Grid), eigener ? nachher : vorher);
            EXPECT_EQ(g.View->columnByFieldName(QLatin1String(f.sortiert))->sortOrder(), eigener ? grid::soDescending : grid::soNone);
            // The page's own filter on the kind is no part of a layout: the group shows its kind only.
            grid::GridColumn *art = g.View->columnByFieldName(QStringLiteral("ASSIGNED_TO"));
            for (int r = 0; r < g.View->rowCount(); ++r)
                EXPECT_EQ(g.View->value(r, art).toInt(), f.kind);
        }
    }
}
