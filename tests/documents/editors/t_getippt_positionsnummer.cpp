// The position number typed into the grid: a number of one's own is kept, an emptied cell
// leaves the row's number as it was.
#include "PositionenFixture.h"
#include "ZelleTippen.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"

#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"

#include <QLineEdit>
#include <QTest>

namespace {

class GetipptePositionsnummer : public Positionen
{
protected:
    void SetUp() override
    {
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
        const char *getippt;
        const char *nummer;
        bool eigene;
    };
    // Price request, quote, invoice, credit note: the one grid of every kind.
    for (int k : {8, 0, 3, 4}) {
        for (const Fall &f : {Fall{"7a", "7a", true}, Fall{"", "1", false}}) {
            SCOPED_TRACE(QStringLiteral("kind %1, typed \"%2\"").arg(k).arg(QLatin1String(f.getippt)).toStdString());
            Editor &e = neu(k);
            ASSERT_GE(zeilen(e), 1);
            const int erste = id(e, 0);
            zelleTippen(e.grid, 0, "AMOUNT", QStringLiteral("2"));
            ASSERT_EQ(gespeichert(k, erste, "POSNO").toString(), QStringLiteral("1"));
            grid::GridColumn *c = e.grid.view()->columnByName(QStringLiteral("POSNO"));
            ASSERT_TRUE(e.grid.gridControl()->editCell(0, c));
            QLineEdit *editor = qobject_cast<QLineEdit *>(e.grid.gridControl()->cellEditor());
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
