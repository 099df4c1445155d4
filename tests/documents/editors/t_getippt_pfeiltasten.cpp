// A person goes through a document's positions by the arrow keys: Up and Down onto another
// position open its quantity (a text row its description) to type into, Left and Right onto the
// product number or the description open that cell. Without an open cell the keys of the grid
// itself stay as they are.

#include "GetipptFixture.h"

#include "documents/editors/PositionsGrid.h"

#include "ZelleTippen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>

namespace {

class Pfeiltasten : public Getippt
{
protected:
    // A new quote for Müller with two products and a text row between them, shown and active,
    // no cell open.
    ferolt::editors::PositionsGrid *dreiZeilen()
    {
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        if (!f)
            return nullptr;
        ferolt::editors::PositionsGrid *g = grid(f);
        if (!g)
            return nullptr;
        QWidget *fenster = g->window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        if (!QTest::qWaitForWindowExposed(fenster))
            return nullptr;
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        typWaehlen(*g, 1, ptFreierText);
        zelleTippen(*g, 1, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Anfahrt inklusive"), Qt::Key_Return);
        zelleTippen(*g, 2, "PRODUCTID", QStringLiteral("P-30002"), Qt::Key_Return);
        zelleTippen(*g, 2, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        schliessen(*g);
        return g;
    }
    static void schliessen(ferolt::editors::PositionsGrid &g)
    {
        for (int i = 0; i < 3 && g.gridControl()->cellEditor(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
    }
    // The key where the person's keys go: the open cell, else the grid.
    static void taste(ferolt::editors::PositionsGrid &g, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *ziel = QApplication::focusWidget();
        if (!ziel || !g.isAncestorOf(ziel))
            ziel = g.gridControl()->body();
        QTest::keyClick(ziel, k, m);
        QCoreApplication::processEvents();
    }
    static QString offeneSpalte(ferolt::editors::PositionsGrid &g)
    {
        if (!g.gridControl()->cellEditor())
            return {};
        grid::GridColumn *c = g.gridControl()->columnOfSection(g.gridControl()->body()->currentIndex().column());
        return c ? c->name() : QString();
    }
};

// Up and Down go from position to position and open what the row takes first: the quantity of a
// product row, the description of a text row; from a closed grid as from an open quantity.
TEST_F(Pfeiltasten, UpAndDownOpenTheQuantityOfTheRowGoneTo)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->view()->rowCount(), 4);
    g->fokusSetzen(0);
    g->gridControl()->body()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(g->gridControl()->cellEditor(), nullptr);
    struct Schritt
    {
        Qt::Key taste;
        int zeile;
        const char *offen;
    } schritte[] = {{Qt::Key_Down, 1, "PRODUCT_DESCRIPTION_L01"},
                    {Qt::Key_Down, 2, "AMOUNT"},
                    {Qt::Key_Up, 1, "PRODUCT_DESCRIPTION_L01"},
                    {Qt::Key_Up, 0, "AMOUNT"},
                    {Qt::Key_Down, 1, "PRODUCT_DESCRIPTION_L01"},
                    {Qt::Key_Down, 2, "AMOUNT"}};
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.zeile);
        taste(*g, s.taste);
        EXPECT_EQ(g->fokusZeile(), s.zeile);
        EXPECT_EQ(offeneSpalte(*g), QString::fromLatin1(s.offen));
        if (QString::fromLatin1(s.offen) == QLatin1String("AMOUNT")) {
            QLineEdit *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(e, nullptr) << "the quantity takes the keys";
            EXPECT_EQ(e->selectedText(), e->text()) << "what is typed replaces the quantity";
        }
    }
    // Typed into the quantity opened by Down, and Up: the row keeps it, the row above opens.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    taste(*g, Qt::Key_Up);
    EXPECT_EQ(g->fokusZeile(), 1);
    const int id = g->view()->value(2, g->view()->columnByName(QStringLiteral("ID"))).toInt();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_OFFERS_POSITIONS where ID = %1").arg(id)).toDouble(), 7.0);
}

// A product number typed into a stored row and left by Down: the product is taken, the row
// below opens, and Tab goes on from there, not back to the quantity of the row left.
TEST_F(Pfeiltasten, DownAfterATypedProductNumberGoesOnFromTheRowBelow)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    ASSERT_EQ(v->rowCount(), 4);
    grid::GridColumn *produkt = v->columnByName(QStringLiteral("PRODUCTID"));
    ASSERT_TRUE(g->gridControl()->editCell(2, produkt));
    QLineEdit *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("P-30001"));
    taste(*g, Qt::Key_Down);
    EXPECT_EQ(v->displayText(2, produkt), QStringLiteral("P-30001"));
    EXPECT_EQ(g->fokusZeile(), 3);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("AMOUNT"));
    taste(*g, Qt::Key_Tab);
    EXPECT_EQ(g->fokusZeile(), 3);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("PRODUCTID"));
}

// A product number typed into the empty last row and left by Down is taken as Return takes it:
// the product comes in, the next empty row is appended and Down goes on into its quantity.
TEST_F(Pfeiltasten, DownAfterAProductNumberTypedIntoTheNewRowTakesItAndGoesOnBelow)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    ASSERT_EQ(v->rowCount(), 4);
    grid::GridColumn *produkt = v->columnByName(QStringLiteral("PRODUCTID"));
    ASSERT_TRUE(g->gridControl()->editCell(3, produkt));
    QLineEdit *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("P-30002"));
    taste(*g, Qt::Key_Down);
    EXPECT_EQ(v->displayText(3, produkt), QStringLiteral("P-30002"));
    EXPECT_NE(v->displayText(3, v->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L01"))), QString()) << "the product came in";
    ASSERT_EQ(v->rowCount(), 5) << "the next empty row";
    EXPECT_EQ(g->fokusZeile(), 4);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("AMOUNT"));
    // Down in the untouched new row stays there and leaves no further row.
    taste(*g, Qt::Key_Down);
    EXPECT_EQ(v->rowCount(), 5);
    EXPECT_EQ(g->fokusZeile(), 4);
}

// Left and Right with no cell open go along the cells of the row; the product number and the
// description open as they are reached, the other cells do not.
TEST_F(Pfeiltasten, LeftAndRightOpenTheProductNumberAndTheDescription)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    g->fokusSetzen(0);
    body->setFocus();
    body->setCurrentIndex(body->model()->index(0, v->columnByName(QStringLiteral("POSNO"))->sourceColumn()));
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->cellEditor(), nullptr);
    taste(*g, Qt::Key_Right);
    EXPECT_EQ(gc->cellEditor(), nullptr) << "the quantity is reached, not opened";
    EXPECT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QStringLiteral("AMOUNT"));
    taste(*g, Qt::Key_Right);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("PRODUCTID"));
    schliessen(*g);
    ASSERT_EQ(gc->cellEditor(), nullptr);
    taste(*g, Qt::Key_Right);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("PRODUCT_DESCRIPTION_L01"));
    schliessen(*g);
    taste(*g, Qt::Key_Right);
    EXPECT_EQ(gc->cellEditor(), nullptr);
    EXPECT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QStringLiteral("ENTITYCODE"));
    taste(*g, Qt::Key_Left);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("PRODUCT_DESCRIPTION_L01"));
    schliessen(*g);
    taste(*g, Qt::Key_Left);
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("PRODUCTID"));
    EXPECT_EQ(g->fokusZeile(), 0);
}

// With no cell open, Ctrl+C copies the focused cell's text as in every grid, and a row gone to by
// the mouse opens the clicked cell, not the quantity.
TEST_F(Pfeiltasten, WithoutAnOpenCellCtrlCStillCopiesTheCell)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    g->fokusSetzen(0);
    body->setFocus();
    body->setCurrentIndex(body->model()->index(0, v->columnByName(QStringLiteral("POSNO"))->sourceColumn()));
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->cellEditor(), nullptr);
    QGuiApplication::clipboard()->clear();
    taste(*g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), v->displayText(0, v->columnByName(QStringLiteral("POSNO"))));
    const QModelIndex rabatt = body->model()->index(2, v->columnByName(QStringLiteral("DISCOUNT_PERCENTAGE"))->sourceColumn());
    body->scrollTo(rabatt);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(rabatt).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(offeneSpalte(*g), QStringLiteral("DISCOUNT_PERCENTAGE"));
}

} // namespace

namespace {

// While the quantity of a row is open, the row's other cells keep the colour of the focused row,
// left of the open cell as right of it.
TEST_F(Pfeiltasten, TheCellsBesideTheOpenQuantityKeepTheRowsColour)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    // The colour a cell is filled with: a pixel at its inner edge, away from its text.
    const auto farbe = [&](int zeile, const char *spalte) {
        const QRect r = body->visualRect(body->model()->index(zeile, v->columnByName(QLatin1String(spalte))->sourceColumn()));
        const QImage bild = body->viewport()->grab(r).toImage();
        return QColor(bild.pixel(bild.width() - 3, 2)).name();
    };
    for (int zeile : {0, v->rowCount() - 1}) {
        SCOPED_TRACE(zeile);
        const QModelIndex menge = body->model()->index(zeile, v->columnByName(QStringLiteral("AMOUNT"))->sourceColumn());
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(menge).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(offeneSpalte(*g), QStringLiteral("AMOUNT"));
        const QString rechts = farbe(zeile, "VATCODE");
        EXPECT_NE(rechts, farbe(zeile == 0 ? 2 : 0, "VATCODE")) << "the focused row has a colour of its own";
        for (const char *spalte : {"POSID", "POSTYPE", "POSNO"})
            EXPECT_EQ(farbe(zeile, spalte), rechts) << spalte;
        schliessen(*g);
    }
}

} // namespace

namespace {

// At the keyboard the row functions of the tool bar (whose buttons take no focus) are reached by
// keys while the grid has the focus: Ctrl+Up and Ctrl+Down move the position, also from its open
// quantity, which keeps what was typed; Insert puts an empty row above, Ctrl+Delete asks and deletes.
TEST_F(Pfeiltasten, TheRowFunctionsAreReachedByKeys)
{
    ferolt::editors::PositionsGrid *g = dreiZeilen();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    ASSERT_EQ(v->rowCount(), 4);
    const auto id = [&](int zeile) { return v->value(zeile, v->columnByName(QStringLiteral("ID"))).toInt(); };
    const auto posid = [&](int positionsId) {
        return wert(QStringLiteral("select POSID from MOV_OFFERS_POSITIONS where ID = %1").arg(positionsId)).toInt();
    };
    const int zweites = id(2);
    g->fokusSetzen(2);
    g->gridControl()->body()->setFocus();
    QCoreApplication::processEvents();
    taste(*g, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(id(1), zweites) << "moved up";
    EXPECT_EQ(posid(zweites), 2);
    EXPECT_EQ(g->fokusZeile(), 1);
    // From the open quantity: typed, then moved down again.
    taste(*g, Qt::Key_Down);
    taste(*g, Qt::Key_Up);
    ASSERT_EQ(g->fokusZeile(), 1);
    ASSERT_EQ(offeneSpalte(*g), QStringLiteral("AMOUNT"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    taste(*g, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(id(2), zweites) << "moved down";
    EXPECT_EQ(posid(zweites), 3);
    EXPECT_EQ(g->fokusZeile(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_OFFERS_POSITIONS where ID = %1").arg(zweites)).toDouble(), 5.0)
        << "the typed quantity kept";
    // Insert: an empty row above the focused one; Ctrl+Delete asks and takes it away again.
    g->gridControl()->body()->setFocus();
    taste(*g, Qt::Key_Insert);
    ASSERT_EQ(v->rowCount(), 5);
    EXPECT_EQ(id(3), zweites) << "the empty row stands above";
    const int leer = id(2);
    EXPECT_NE(leer, zweites);
    g->fokusSetzen(2);
    g->gridControl()->body()->setFocus();
    QCoreApplication::processEvents();
    const int fragen = int(firma->dialoge.requests().size());
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    taste(*g, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(int(firma->dialoge.requests().size()), fragen + 1);
    EXPECT_EQ(firma->dialoge.requests().last().text, QStringLiteral("Wollen Sie die ausgewählten Zeilen wirklich löschen?"));
    EXPECT_EQ(v->rowCount(), 4);
    EXPECT_EQ(g->zeileZuID(leer), -1);
    EXPECT_EQ(posid(zweites), 3);
    // The keys belong to the grid: Insert in a field of the head inserts no row.
    QWidget *kopfFeld = g->window()->findChild<QLineEdit *>(QStringLiteral("cxTextEditSucheKundennummer"));
    ASSERT_NE(kopfFeld, nullptr);
    kopfFeld->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), kopfFeld);
    QTest::keyClick(kopfFeld, Qt::Key_Insert);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->rowCount(), 4);
}

} // namespace

namespace {

// A price typed into its cell and taken by Return, in a stored row and in the empty last row (which
// the price fills, so the next empty row comes): the keys stay in the grid, so Ctrl+Up still moves
// the position and Escape does not reach the window (which would ask to close the document).
TEST_F(Pfeiltasten, AfterReturnInThePriceTheKeysStayInTheGrid)
{
    for (const bool letzte : {false, true}) {
        SCOPED_TRACE(letzte);
        ferolt::editors::PositionsGrid *g = dreiZeilen();
        ASSERT_NE(g, nullptr);
        grid::GridView *v = g->view();
        grid::GridControl *gc = g->gridControl();
        QTreeView *body = gc->body();
        grid::GridColumn *preis = v->columnByName(QStringLiteral("PRICENET_LC"));
        ASSERT_TRUE(preis && preis->visible());
        const int zeile = letzte ? v->rowCount() - 1 : 0;
        const int zeilen = v->rowCount();
        if (!letzte) {
            // From the unit's list up to the new-item row, down again, right to the price, typed:
            // the first key opens the cell, the others go into it.
            ASSERT_TRUE(gc->editCell(zeile, v->columnByName(QStringLiteral("ENTITYCODE"))));
            QApplication::focusWidget()->setFocus();
            taste(*g, Qt::Key_Up);
            ASSERT_TRUE(gc->body()->newItemRowFocused());
            taste(*g, Qt::Key_Down);
            ASSERT_EQ(g->fokusZeile(), zeile);
            for (int i = 0; i < 6 && gc->columnOfSection(body->currentIndex().column()) != preis; ++i)
                taste(*g, Qt::Key_Right);
            ASSERT_EQ(gc->columnOfSection(body->currentIndex().column()), preis);
            ASSERT_EQ(gc->cellEditor(), nullptr);
        } else {
            // Quantity, Tab, a product without a price for the customer (the message is answered),
            // then Tab on to the price.
            zelleTippen(*g, zeile, "AMOUNT", QStringLiteral("2"), Qt::Key_Tab);
            ASSERT_EQ(offeneSpalte(*g), QStringLiteral("PRODUCTID"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("P-30003"));
            taste(*g, Qt::Key_Return);
            for (int i = 0; i < 8 && offeneSpalte(*g) != QLatin1String("PRICENET_LC"); ++i)
                taste(*g, Qt::Key_Tab);
            ASSERT_EQ(offeneSpalte(*g), QStringLiteral("PRICENET_LC"));
            QApplication::focusWidget()->setFocus();
            static_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
        }
        for (const QChar c : QStringLiteral("12,50"))
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        ASSERT_EQ(offeneSpalte(*g), QStringLiteral("PRICENET_LC")) << "typing opens the price";
        taste(*g, Qt::Key_Return);
        EXPECT_EQ(v->displayText(zeile, preis), QStringLiteral("12,50 €"));
        EXPECT_EQ(v->rowCount(), letzte ? zeilen + 1 : zeilen);
        QWidget *fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_TRUE(g->isAncestorOf(fokus)) << "the keys went to " << fokus->metaObject()->className() << " "
                                            << fokus->objectName().toStdString();
        const int id = v->value(zeile, v->columnByName(QStringLiteral("ID"))).toInt();
        QTest::keyClick(fokus, Qt::Key_Up, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(g->zeileZuID(id), zeile > 0 ? zeile - 1 : 0) << "Ctrl+Up moved the position";
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace
