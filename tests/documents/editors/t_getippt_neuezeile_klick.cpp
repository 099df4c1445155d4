// The empty last row of a document's positions, below the new-item row "Klicken Sie hier um einen
// neue Position anzulegen": a click opens a cell of it, and what the person then types makes the
// position. A click on a stored position opens the clicked cell as well.

#include "GetipptFixture.h"

#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "documents/editors/PositionsGrid.h"

#include "ZelleTippen.h"

#include <QImage>
#include <QLineEdit>

namespace {

using NeueZeileKlicken = Getippt;

// Each case clicks one cell of the empty row in a fresh quote window, types into the editor that
// opens and reads the result back from the view.
TEST_F(NeueZeileKlicken, AClickOnTheInvitingRowOpensACellForTheNewPosition)
{
    // The clicked cell, or the product number where the clicked one takes nothing (the row number).
    struct Fall
    {
        // In order: the column clicked, the column expected to open, the keys typed and the text
        // shown afterwards. A 3 typed into AMOUNT shows as 3,00; a click on POSID opens PRODUCTID
        // instead.
        const char *geklickt, *offen, *getippt, *gezeigt;
    } faelle[] = {{"AMOUNT", "AMOUNT", "3", "3,00"}, {"POSID", "PRODUCTID", "P-30001", "P-30001"}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.geklickt);
        ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto *f = w.findChild<DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        partnerTippen(*f, "K-10001");
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridView *v = g->view();
        // With nothing typed but the partner, the empty row is the only one, so it is row 0 in
        // everything below.
        ASSERT_EQ(v->rowCount(), 1);
        ASSERT_EQ(v->newItemRowText, QStringLiteral("Klicken Sie hier um einen neue Position anzulegen"));
        grid::GridControl *gc = g->gridControl();
        QTreeView *body = gc->body();
        // The model is addressed by the column's source column; for the way back from the current
        // section to a column, the test asks columnOfSection().
        const QModelIndex zelle = body->model()->index(0, v->columnByName(QString::fromLatin1(fall.geklickt))->sourceColumn());
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the tree view itself.
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        QWidget *editor = gc->cellEditor();
        ASSERT_NE(editor, nullptr) << "the click opens a cell to type into";
        EXPECT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QString::fromLatin1(fall.offen));
        // The cell editor may be a line edit itself or a compound widget with one inside; both are
        // accepted.
        QLineEdit *e = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        ASSERT_NE(e, nullptr);
        // keyClicks() sends its keys straight to the widget it is given, focused or not. Only this
        // check shows that a person's typing would arrive in the cell after the click alone.
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, QString::fromLatin1(fall.getippt));
        // Tab leaves the cell, so the text read next is the formatted value of the row and not
        // what stands in the editor.
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(v->displayText(0, v->columnByName(QString::fromLatin1(fall.offen))), QString::fromLatin1(fall.gezeigt));
        w.AlleAbbrechen();
    }
}

// The invitation stands in the new-item row alone, drawn across none of the empty row's cells,
// whether a cell of that row is open or not.
TEST_F(NeueZeileKlicken, TheInvitationIsNotDrawnUnderTheCellTheClickOpened)
{
    // The test measures the drawn letters of the new-item row before the click, with a cell open
    // and after Escape, and reads the empty row's own text at the start and at the end.
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    QWidget *fenster = g->window();
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    // The pixels of a widget's part that are not its background: the letters drawn into it.
    const auto schrift = [](QWidget *w, const QRect &r) {
        // Three pixels are cut off on each side so that a border is not counted as letters.
        const QImage bild = w->grab(r.adjusted(3, 3, -3, -3)).toImage();
        int anders = 0;
        // The bottom right pixel serves as the background colour, and each pixel that differs from
        // it adds one. An evenly filled area therefore gives 0. This holds only for a plain
        // background with no letter reaching that corner.
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                anders += bild.pixel(x, y) != bild.pixel(bild.width() - 1, bild.height() - 1);
        return anders;
    };
    // The rectangle is worked out anew at each call, so it fits the layout at the moment of the
    // click.
    const auto zelle = [&](const char *spalte) {
        return body->visualRect(body->model()->index(0, v->columnByName(QLatin1String(spalte))->sourceColumn()));
    };
    QWidget *neu = body->findChild<QWidget *>(QStringLiteral("NewItemRow"));
    ASSERT_NE(neu, nullptr);
    // This is the starting point for the later checks: the row must have letters while no cell is
    // open.
    ASSERT_GT(schrift(neu, neu->rect()), 0) << "the invitation stands in the new-item row";
    // The row shows what it holds, no invitation across it.
    EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, zelle("AMOUNT").center());
    QCoreApplication::processEvents();
    ASSERT_NE(gc->cellEditor(), nullptr);
    EXPECT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QStringLiteral("AMOUNT"));
    EXPECT_GT(schrift(neu, neu->rect()), 0);
    // The open editor has the focus, so Escape goes there and closes the cell with nothing typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->cellEditor(), nullptr);
    EXPECT_GT(schrift(neu, neu->rect()), 0);
    EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
}

// Up from the first row, also from its open cell, goes to the new-item row; Down goes back.
// Return or Space there open the empty row to type into, as the click does.
TEST_F(NeueZeileKlicken, UpFromTheFirstRowReachesTheInvitingRowWhoseReturnOrSpaceOpensTheNewRow)
{
    // Each key gets its own document, because opening the empty row and typing into it changes the
    // positions.
    for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(taste);
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridView *v = g->view();
        grid::GridControl *gc = g->gridControl();
        // Declared with auto because newItemRowFocused() is no member of QTreeView; the control's
        // own body type is needed here.
        auto *body = gc->body();
        QWidget *fenster = g->window();
        fenster->show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // most keys below are sent to it.
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        // Return after the amount may leave a cell open. It is closed here, so that the clicks
        // below start without an editor.
        if (gc->cellEditor())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Row 0 is now the typed position and row 1 the empty row, the one that Return or Space
        // has to reach later.
        ASSERT_EQ(v->rowCount(), 2);
        const auto zelle = [&](const char *spalte) {
            const QModelIndex i = body->model()->index(0, v->columnByName(QLatin1String(spalte))->sourceColumn());
            // Scrolling comes before the rectangle is read: a column outside the visible part
            // would give a point that the click cannot hit, and scrolling afterwards would make
            // the point stale.
            body->scrollTo(i);
            return body->visualRect(i).center();
        };
        // From the first row's open amount cell.
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, zelle("AMOUNT"));
        QCoreApplication::processEvents();
        ASSERT_NE(gc->cellEditor(), nullptr);
        ASSERT_EQ(v->focusedRowIndex(), 0);
        // The key goes to the editor that has the focus, not to the body, so this covers the way
        // out of an open cell; the second half sends Up to the body.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCoreApplication::processEvents();
        EXPECT_TRUE(body->newItemRowFocused());
        EXPECT_EQ(gc->cellEditor(), nullptr);
        // The new-item row is no row of the model, so its focus is asked for separately, and the
        // selection of the first row must be gone at the same time.
        EXPECT_TRUE(body->selectionModel()->selectedRows().isEmpty()) << "only the new-item row stands out";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_FALSE(body->newItemRowFocused());
        EXPECT_EQ(v->focusedRowIndex(), 0);
        EXPECT_EQ(body->selectionModel()->selectedRows().size(), 1);
        // Whether Down opens the cell again is left open; the next part only needs it closed.
        if (gc->cellEditor())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // From the first row without an open cell.
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, zelle("POSID"));
        QCoreApplication::processEvents();
        // POSID takes no input, so the click focuses the first row without an editor and the body
        // itself receives the next keys.
        ASSERT_EQ(gc->cellEditor(), nullptr);
        ASSERT_TRUE(body->hasFocus());
        QTest::keyClick(body, Qt::Key_Up);
        ASSERT_TRUE(body->newItemRowFocused());
        QTest::keyClick(body, Qt::Key_Up);
        EXPECT_TRUE(body->newItemRowFocused()) << "nothing above it";
        QTest::keyClick(body, taste);
        QCoreApplication::processEvents();
        EXPECT_FALSE(body->newItemRowFocused());
        // The first row was focused last, yet the key must lead to row 1: the new position starts
        // in the empty row and the stored one stays untouched.
        EXPECT_EQ(v->focusedRowIndex(), 1) << "the empty row below the positions";
        QWidget *editor = gc->cellEditor();
        ASSERT_NE(editor, nullptr) << "its cell is open to type into";
        // The 2 goes into whichever cell has just opened. As it must show up under AMOUNT as 2,00,
        // this also fixes which cell that is.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(v->displayText(1, v->columnByName(QStringLiteral("AMOUNT"))), QStringLiteral("2,00"));
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// A single click on a cell of a stored position opens that cell to type into, in every kind of
// document; a click that selects rows (Ctrl) and a click on a cell that takes nothing open none.
TEST_F(NeueZeileKlicken, AClickOnACellOfAStoredPositionOpensIt)
{
    // Three kinds on the sales side with a customer and the purchase order (7) with a supplier, as
    // the partner number has to suit the kind.
    struct Fall
    {
        int art;
        const char *partner;
    } faelle[] = {{0, "K-10001"}, {1, "K-10001"}, {3, "K-10001"}, {7, "L-20001"}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.art);
        DocumentEditingFrameBase *f = neuFuer(fall.art, fall.partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridView *v = g->view();
        grid::GridControl *gc = g->gridControl();
        QTreeView *body = gc->body();
        QWidget *fenster = g->window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        if (gc->cellEditor())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_EQ(gc->cellEditor(), nullptr);
        ASSERT_GE(v->rowCount(), 2);
        const auto zelle = [&](const char *spalte) {
            const QModelIndex i = body->model()->index(0, v->columnByName(QLatin1String(spalte))->sourceColumn());
            body->scrollTo(i);
            return body->visualRect(i).center();
        };
        // Ctrl selects; the row number takes nothing.
        QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::ControlModifier, zelle("DISCOUNT_PERCENTAGE"));
        QCoreApplication::processEvents();
        // The same cell opens on the plain click further down, so it is the Ctrl key alone that
        // keeps it closed here.
        EXPECT_EQ(gc->cellEditor(), nullptr);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, zelle("POSID"));
        QCoreApplication::processEvents();
        EXPECT_EQ(gc->cellEditor(), nullptr);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, zelle("DISCOUNT_PERCENTAGE"));
        QCoreApplication::processEvents();
        ASSERT_NE(gc->cellEditor(), nullptr) << "the click opens the clicked cell";
        EXPECT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QStringLiteral("DISCOUNT_PERCENTAGE"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        // Return finishes the cell, and the changed row has to reach the database with it, since
        // no save is called before the select.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The positions' table differs by kind and comes from the traits; together with the ID of
        // row 0 it names the one record to read back.
        const QString tabelle = ferolt::documents::VorgangsArtTraits(fall.art)->VorgangsPositionsTabelle;
        const int id = v->value(0, v->columnByName(QStringLiteral("ID"))).toInt();
        // Read from the table and not from the grid, which would show the 5 even if it had not
        // been stored.
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DISCOUNT_PERCENTAGE from %1 where ID = %2").arg(tabelle).arg(id)).toDouble(), 5.0);
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// The description opened by a click shows its text, not the stored rich text's markup, and left
// as it was opened it keeps the stored description.
TEST_F(NeueZeileKlicken, ADescriptionOpenedByAClickShowsItsTextAndKeepsItsFormat)
{
    // The description exists twice: as the text the view displays and as the stored bytes with
    // their format. Both are noted before the click and compared after the cell was left without
    // typing.
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    QWidget *fenster = g->window();
    fenster->show();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    if (gc->cellEditor())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    grid::GridColumn *c = v->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L01"));
    const QString gezeigt = v->displayText(0, c);
    ASSERT_FALSE(gezeigt.isEmpty());
    // Taken as bytes because a lost format would not show in the displayed text.
    const QByteArray gespeichert = g->positionen().field(QStringLiteral("PRODUCT_DESCRIPTION_L01")).asBytes();
    const QModelIndex i = body->model()->index(0, c->sourceColumn());
    body->scrollTo(i);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(i).center());
    QCoreApplication::processEvents();
    auto *edit = qobject_cast<grid::PopupEdit *>(gc->cellEditor());
    ASSERT_NE(edit, nullptr);
    // The editor must start with the displayed text; markup in it would be shown to the person and
    // typed into.
    EXPECT_EQ(edit->lineEdit()->text(), gezeigt);
    // Tab leaves the cell with nothing changed. Writing the editor's plain text back at this point
    // would replace the rich text, which the comparison of the bytes would reveal.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->positionen().field(QStringLiteral("PRODUCT_DESCRIPTION_L01")).asBytes(), gespeichert);
    EXPECT_EQ(v->displayText(0, c), gezeigt);
}

} // namespace

// Up in a drop-down cell of the first row (type, unit, VAT rate) leaves the cell for the new-item
// row above as from the amount, and the cell keeps its value; the list steps only while it is open.
TEST_F(NeueZeileKlicken, UpFromAClosedListInTheFirstRowReachesTheInvitingRowAndKeepsTheValue)
{
    // Runs for a quote and a purchase order, each with one typed position and the empty row below
    // it.
    for (const auto &[art, partner] : {std::pair{0, "K-10001"}, std::pair{7, "L-20001"}}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridView *v = g->view();
        grid::GridControl *gc = g->gridControl();
        auto *body = gc->body();
        QWidget *fenster = g->window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        if (gc->cellEditor())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_EQ(v->rowCount(), 2);
        // The three cells are tried one after another in the same row. Each pass ends on row 0
        // with the editor closed, so the next click starts from the same state.
        for (const char *spalte : {"ENTITYCODE", "VATCODE", "POSTYPE"}) {
            SCOPED_TRACE(spalte);
            grid::GridColumn *c = v->columnByName(QLatin1String(spalte));
            ASSERT_NE(c, nullptr);
            const QString vorher = v->displayText(0, c);
            const QModelIndex i = body->model()->index(0, c->sourceColumn());
            body->scrollTo(i);
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(i).center());
            QCoreApplication::processEvents();
            auto *liste = qobject_cast<QComboBox *>(gc->cellEditor());
            ASSERT_NE(liste, nullptr) << "the click opens the cell's list";
            // The list must have an entry chosen, otherwise there would be no value for Up to
            // keep.
            ASSERT_GT(liste->currentIndex(), -1);
            // The list itself has the focus, so the key sent to it takes the way a person's key
            // press would.
            ASSERT_EQ(QApplication::focusWidget(), liste);
            // A closed QComboBox by itself takes Up as a step to the previous entry. The grid has
            // to act on the key first, or the row's type, unit or VAT rate would change on the way
            // out.
            QTest::keyClick(liste, Qt::Key_Up);
            QCoreApplication::processEvents();
            EXPECT_TRUE(body->newItemRowFocused());
            EXPECT_EQ(gc->cellEditor(), nullptr);
            // Compared only after the editor has closed, when a changed choice would already have
            // been taken into the row.
            EXPECT_EQ(v->displayText(0, c), vorher) << "Up changed the value";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCoreApplication::processEvents();
            EXPECT_FALSE(body->newItemRowFocused());
            EXPECT_EQ(v->focusedRowIndex(), 0);
            // Down may have opened the cell again; Escape closes it without taking a value, ready
            // for the next column.
            if (gc->cellEditor())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        registries.back()->AlleDatenModuleFreigeben();
    }
}
