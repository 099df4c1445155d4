#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

using namespace grid;

namespace {

// One row with a decimal, an amount and a whole number, each cell editable.
struct NumberGrid
{
    NumberGrid()
    {
        model = new UnboundTableModel({QStringLiteral("MENGE"), QStringLiteral("BETRAG"), QStringLiteral("ANZAHL")}, &grid);
        model->appendRow({QVariant(4.0), QVariant(10.0), QVariant(7)});
        view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        menge = view->addColumn(QStringLiteral("vMENGE"), QStringLiteral("MENGE"), QStringLiteral("Menge"));
        betrag = view->addColumn(QStringLiteral("vBETRAG"), QStringLiteral("BETRAG"), QStringLiteral("Betrag"));
        betrag->setEditorKind(EditorKind::Currency);
        anzahl = view->addColumn(QStringLiteral("vANZAHL"), QStringLiteral("ANZAHL"), QStringLiteral("Anzahl"));
        view->setDataModel(model);
        view->editing = true;
        grid.resize(600, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
    }
    // A click on the cell, then F2, as a person opens it.
    void oeffnen(GridColumn *c)
    {
        const QModelIndex zelle = view->rowModel()->index(0, c->sourceColumn());
        QTest::mouseClick(grid.body()->viewport(), Qt::LeftButton, {}, grid.body()->visualRect(zelle).center());
        QTest::keyClick(grid.body(), Qt::Key_F2);
    }
    // Opens the cell and types the text over its value, then Return.
    void tippen(GridColumn *c, const QString &text)
    {
        oeffnen(c);
        auto *zeile = qobject_cast<QLineEdit *>(grid.cellEditor());
        ASSERT_NE(zeile, nullptr) << "a number cell is edited as a line of text";
        zeile->selectAll();
        if (text.isEmpty())
            QTest::keyClick(zeile, Qt::Key_Delete);
        QTest::keyClicks(zeile, text);
        QTest::keyClick(zeile, Qt::Key_Return);
        QApplication::processEvents();
    }

    GridControl grid;
    UnboundTableModel *model = nullptr;
    GridView *view = nullptr;
    GridColumn *menge = nullptr, *betrag = nullptr, *anzahl = nullptr;
};

// Every message shown while it lives, answered with OK.
struct Meldungen
{
    Meldungen()
        : alt(ferolt::ui::setDialogResponder([this](const ferolt::ui::DialogRequest &r) {
              texte << r.text;
              ferolt::ui::DialogAnswer a;
              a.result = ferolt::ui::ButtonOk;
              return a;
          }))
    {
    }
    ~Meldungen() { ferolt::ui::setDialogResponder(alt); }
    QStringList texte;
    ferolt::ui::DialogResponder alt;
};

QVariant wert(const NumberGrid &g, int spalte) { return g.model->row(0)[spalte]; }

} // namespace

// Typed into a number cell, a text is read as the program reads every typed number (a German
// decimal comma, a point where it cannot be a thousands separator), or refused with its message
// while the cell keeps its value.
TEST(NumberCells, ATypedNumberIsReadAsThePositionsGridReadsIt)
{
    struct Fall
    {
        const char *getippt;
        double dezimal; // what a decimal cell holds after it; NAN: refused
        double ganz;    // what a whole-number cell holds after it
    };
    const double nein = std::nan("");
    const Fall faelle[] = {
        {"1.5", 1.5, nein}, {"2.50", 2.5, nein}, {"12.5", 12.5, nein}, {"1,125", 1.125, nein},
        {"1.000", 1000, 1000}, {"2x5", nein, nein}, {"-3", -3, -3}, {"3", 3, 3},
    };
    for (const Fall &f : faelle) {
        for (const bool ganzeZahl : {false, true}) {
            for (const bool betragsSpalte : {false, true}) {
                if (ganzeZahl && betragsSpalte)
                    continue;
                SCOPED_TRACE(std::string(f.getippt) + (ganzeZahl ? " whole" : betragsSpalte ? " amount" : " decimal"));
                NumberGrid g;
                Meldungen dialoge;
                GridColumn *c = ganzeZahl ? g.anzahl : betragsSpalte ? g.betrag : g.menge;
                const int spalte = ganzeZahl ? 2 : betragsSpalte ? 1 : 0;
                const QVariant vorher = wert(g, spalte);
                g.tippen(c, QString::fromLatin1(f.getippt));
                const double erwartet = ganzeZahl ? f.ganz : f.dezimal;
                if (std::isnan(erwartet)) {
                    EXPECT_EQ(wert(g, spalte), vorher);
                    ASSERT_EQ(dialoge.texte.size(), 1);
                    EXPECT_EQ(dialoge.texte.front(),
                              QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(QString::fromLatin1(f.getippt)));
                } else {
                    EXPECT_DOUBLE_EQ(wert(g, spalte).toDouble(), erwartet);
                    EXPECT_TRUE(dialoge.texte.isEmpty());
                }
            }
        }
    }
}

// The editor shows the value as it is typed (a decimal comma, no grouping), and a cell left as it
// was or emptied writes what the person sees.
TEST(NumberCells, TheEditorShowsTheValueAsTypedAndAnEmptiedCellHoldsNothing)
{
    NumberGrid g;
    g.model->setData(g.model->index(0, 0), 1234.5);
    g.oeffnen(g.menge);
    auto *zeile = qobject_cast<QLineEdit *>(g.grid.cellEditor());
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->text(), QStringLiteral("1234,5"));
    QTest::keyClick(zeile, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(wert(g, 0).toDouble(), 1234.5);
    g.tippen(g.menge, QString());
    EXPECT_TRUE(wert(g, 0).isNull());
}

// A user's ID shown as the user's name ("Erstellt von") is a text and stands left, on screen
// and in print, as a code shown by an image combo does; the bare number stands right.
TEST(NumberCells, ANumberShownAsItsLookedUpNameStandsLeft)
{
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("INSERTUSER"), QStringLiteral("ANZAHL")}, &grid);
    model->appendRow({QVariant(-102), QVariant(7)});
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    GridColumn *benutzer = view->addColumn(QStringLiteral("vINSERTUSER"), QStringLiteral("INSERTUSER"), QStringLiteral("Erstellt von"));
    benutzer->setEditorKind(EditorKind::LookupComboBox);
    benutzer->editor().lookupItems.push_back({QVariant(-102), QStringLiteral("Administrator")});
    GridColumn *anzahl = view->addColumn(QStringLiteral("vANZAHL"), QStringLiteral("ANZAHL"), QStringLiteral("Anzahl"));
    view->setDataModel(model);
    EXPECT_EQ(view->displayText(0, benutzer), QStringLiteral("Administrator"));
    EXPECT_EQ(benutzer->cellAlignment(view->value(0, benutzer)) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(anzahl->cellAlignment(view->value(0, anzahl)) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}
