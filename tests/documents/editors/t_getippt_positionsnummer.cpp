// The position number typed into the grid: a number of one's own is kept, an emptied cell
// leaves the row's number as it was.
#include "PositionenFixture.h"
#include "ZelleTippen.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"

#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class GetipptePositionsnummer : public Positionen
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the kinds that the tests below open as 3, 4 and 8 are
        // registered. Kind 0 is opened by the same tests without a registration in this class.
        Positionen::SetUp();
        RechnungsBearbeitungRegistrieren();
        GutschriftsBearbeitungRegistrieren();
        PreisanfrageBearbeitungRegistrieren();
    }
};

TEST_F(GetipptePositionsnummer, AnEmptiedNumberCellKeepsTheRowsNumber)
{
    struct Fall
    {
        // Typed into the cell after it was emptied. The empty string sends no key, so Return then
        // ends an empty cell.
        const char *getippt;
        const char *nummer;
        // Whether POSNO_USER_EDITED has to be -1 afterwards; the emptied cell has to leave it at
        // another value.
        bool eigene;
    };
    // Price request, quote, invoice, credit note: the one grid of every kind.
    for (int k : {8, 0, 3, 4}) {
        // With 7a typed the row ends with number 7a and the flag set; with nothing typed it ends
        // with the 1 it had and the flag unset. A new document per case keeps the 7a of the first
        // case out of the second.
        for (const Fall &f : {Fall{"7a", "7a", true}, Fall{"", "1", false}}) {
            SCOPED_TRACE(QStringLiteral("kind %1, typed \"%2\"").arg(k).arg(QLatin1String(f.getippt)).toStdString());
            Editor &e = neu(k);
            ASSERT_GE(zeilen(e), 1);
            const int erste = id(e, 0);
            // The amount comes first so that the row is stored with number 1. The assertion after
            // it makes sure of the value that the emptied cell has to fall back to.
            zelleTippen(e.grid, 0, "AMOUNT", QStringLiteral("2"));
            ASSERT_EQ(gespeichert(k, erste, "POSNO").toString(), QStringLiteral("1"));
            grid::GridColumn *c = e.grid.view()->columnByName(QStringLiteral("POSNO"));
            ASSERT_TRUE(e.grid.gridControl()->editCell(0, c));
            QLineEdit *editor = qobject_cast<QLineEdit *>(e.grid.gridControl()->cellEditor());
            // The cell editor may be a composite widget; the keys have to go to the line edit
            // inside it.
            if (!editor)
                editor = e.grid.gridControl()->cellEditor()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, QLatin1String(f.getippt));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(gespeichert(k, erste, "POSNO").toString(), QLatin1String(f.nummer));
            EXPECT_EQ(gespeichert(k, erste, "POSNO_USER_EDITED").toInt() == -1, f.eigene);
            EXPECT_EQ(zelle(e, 0, "POSNO").toString(), QLatin1String(f.nummer));
        }
    }
}

} // namespace

namespace {

// "Neue Zeile einfügen" puts the new row before the focused one; on the last row it appends.
TEST_F(GetipptePositionsnummer, ANewRowGoesBeforeTheFocusedRow)
{
    struct Fall
    {
        int fokus;
        QList<double> mengen; // the amounts from the top after the insert
        int neu;
    };
    for (int k : {8, 0}) {
        // Rows with the amounts 2 and 3 stand in the grid. With row 0 focused the new row, which
        // has amount 1, lands at 0 and gives 1, 2, 3. With row 1, the last, focused it lands at 2
        // and gives 2, 3, 1.
        for (const Fall &f : {Fall{0, {1, 2, 3}, 0}, Fall{1, {2, 3, 1}, 2}}) {
            SCOPED_TRACE(QStringLiteral("kind %1, focus %2").arg(k).arg(f.fokus).toStdString());
            Editor &e = neu(k);
            QWidget fenster;
            auto *layout = new QVBoxLayout(&fenster);
            layout->addWidget(e.aktionen.toolBar());
            layout->addWidget(&e.grid);
            fenster.resize(1400, 500);
            fenster.show();
            QCoreApplication::processEvents();
            zelleTippen(e.grid, 0, "AMOUNT", QStringLiteral("2"));
            e.aktionen.LeerePositionEinfuegen();
            zelleTippen(e.grid, e.grid.fokusZeile(), "AMOUNT", QStringLiteral("3"));
            ASSERT_GE(zeilen(e), 2);
            ASSERT_DOUBLE_EQ(zelle(e, 1, "AMOUNT").toDouble(), 3.0);
            grid::GridView *v = e.grid.view();
            auto *body = e.grid.gridControl()->body();
            const QModelIndex z = body->model()->index(f.fokus, v->columnByName(QStringLiteral("POSTYPE"))->sourceColumn());
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(z).center());
            QCoreApplication::processEvents();
            ASSERT_EQ(e.grid.fokusZeile(), f.fokus);
            QAction *neueZeile = e.aktionen.action(QStringLiteral("ActionLeerePositionEinfuegen"));
            QToolButton *knopf = qobject_cast<QToolButton *>(e.aktionen.toolBar()->widgetForAction(neueZeile));
            ASSERT_NE(knopf, nullptr);
            // The button is clicked by mouse instead of triggering the action, so the focused row
            // has to survive the click on the tool bar.
            QTest::mouseClick(knopf, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(e.grid.fokusZeile(), f.neu) << "the new row is focused";
            for (int r = 0; r < f.mengen.size(); ++r) {
                EXPECT_DOUBLE_EQ(zelle(e, r, "AMOUNT").toDouble(), f.mengen[r]) << "row " << r;
                EXPECT_EQ(zelle(e, r, "POSNO").toString(), QString::number(r + 1)) << "row " << r;
                EXPECT_EQ(gespeichert(k, id(e, r), "POSID").toInt(), r + 1) << "row " << r;
            }
            // The grid is a member of the editor, and the tool bar is still handed out by its
            // actions. Both are taken out of the local window here, because a widget's destructor
            // deletes the children it still has.
            layout->removeWidget(&e.grid);
            e.grid.setParent(nullptr);
            e.aktionen.toolBar()->setParent(nullptr);
        }
    }
}

} // namespace
