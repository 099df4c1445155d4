// What the positions grid shows a person typing into it: the cell the keys go to, and the rows of
// a new document (the empty row to fill, and the new-item row of the kinds that have one).

#include "GetipptFixture.h"

#include "documents/editors/PositionsGrid.h"

#include "ZelleTippen.h"

#include <QImage>
#include <QLineEdit>

namespace {

using GitterZelle = Getippt;

// The background of a cell as painted: a pixel inside its corner, clear of its text.
QRgb grundDerZelle(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte)
{
    QTreeView *body = g.gridControl()->body();
    const QModelIndex i = body->model()->index(zeile, g.view()->columnByName(QLatin1String(spalte))->sourceColumn());
    const QRect r = body->visualRect(i);
    const QImage bild = body->viewport()->grab().toImage();
    return bild.pixel(r.left() + 4, r.top() + 4);
}

QWidget *tastenZiel(ferolt::editors::PositionsGrid &g)
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : g.gridControl()->body();
}

TEST_F(GitterZelle, TheCellTheArrowKeysGoToStandsOutOfItsSelectedRow)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    QWidget *fenster = g->window();
    fenster->show();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    grid::GridControl *gc = g->gridControl();
    QTreeView *body = gc->body();
    // "Pos." clicked, left by Escape: no cell is open, the keys go on from "Pos.".
    const QModelIndex pos = body->model()->index(0, g->view()->columnByName(QStringLiteral("POSNO"))->sourceColumn());
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(pos).center());
    QCoreApplication::processEvents();
    ASSERT_NE(gc->cellEditor(), nullptr);
    QTest::keyClick(tastenZiel(*g), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->cellEditor(), nullptr);
    const QRgb zeile = grundDerZelle(*g, 0, "POSTYPE");
    EXPECT_NE(grundDerZelle(*g, 0, "POSNO"), zeile) << "the cell left by Escape is still shown as the current one";
    QTest::keyClick(tastenZiel(*g), Qt::Key_Right);
    QCoreApplication::processEvents();
    ASSERT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QStringLiteral("AMOUNT"));
    EXPECT_NE(grundDerZelle(*g, 0, "AMOUNT"), zeile) << "\"Menge\" is current: it must look it";
    EXPECT_EQ(grundDerZelle(*g, 0, "POSNO"), zeile) << "\"Pos.\" is no longer current";
    QTest::keyClick(tastenZiel(*g), Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_NE(grundDerZelle(*g, 0, "POSNO"), zeile);
    EXPECT_EQ(grundDerZelle(*g, 0, "AMOUNT"), zeile);
}

// A new document shows its empty row to fill with what it holds (number, type, amount); the kinds
// whose grid has a new-item row show it above, and a click on it opens the empty row's amount.
TEST_F(GitterZelle, ANewDocumentShowsItsEmptyRowAndTheNewItemRowAboveIt)
{
    struct Fall
    {
        int art;
        const char *partner;
        bool neueZeile;
    } faelle[] = {{0, "K-10001", true}, {1, "K-10001", true}, {3, "K-10001", false}, {7, "L-20001", true}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.art);
        DocumentEditingFrameBase *f = neuFuer(fall.art, fall.partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        QWidget *fenster = g->window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        grid::GridView *v = g->view();
        grid::GridControl *gc = g->gridControl();
        ASSERT_EQ(v->rowCount(), 1);
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSID"))), QStringLiteral("01"));
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSNO"))), QStringLiteral("1"));
        QWidget *neu = gc->body()->findChild<QWidget *>(QStringLiteral("NewItemRow"));
        if (!fall.neueZeile) {
            EXPECT_TRUE(!neu || !neu->isVisibleTo(gc));
            registries.back()->AlleDatenModuleFreigeben();
            continue;
        }
        ASSERT_NE(neu, nullptr) << "no new-item row";
        EXPECT_TRUE(neu->isVisibleTo(gc));
        // Its invitation drawn: letters on its background.
        const QImage bild = neu->grab().toImage();
        int schrift = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width() / 2; ++x)
                schrift += bild.pixel(x, y) != bild.pixel(bild.width() - 1, 1);
        EXPECT_GT(schrift, 20);
        // Between the header and the rows.
        const QRect ersteZeile = gc->body()->visualRect(gc->body()->model()->index(0, 0));
        const QPoint oben = gc->body()->viewport()->mapTo(gc, ersteZeile.topLeft());
        EXPECT_LE(neu->mapTo(gc, QPoint(0, neu->height())).y(), oben.y());
        EXPECT_GE(neu->mapTo(gc, QPoint(0, 0)).y(), gc->body()->header()->mapTo(gc, QPoint(0, gc->body()->header()->height())).y());
        // What the partner's Return set off has settled.
        QTest::qWait(100);
        QTest::mouseClick(neu, Qt::LeftButton, {}, neu->rect().center());
        QCoreApplication::processEvents();
        QWidget *editor = gc->cellEditor();
        ASSERT_NE(editor, nullptr) << "the click opens the empty row to type into";
        EXPECT_EQ(gc->columnOfSection(gc->body()->currentIndex().column())->name(), QStringLiteral("AMOUNT"));
        QLineEdit *e = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("3"));
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("AMOUNT"))), QStringLiteral("3,00"));
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// The demo quote AN-10004 carries a text row; it shows in the grid what a text row made in the
// program shows: no number, amount, unit, VAT, discount, price or total.
TEST_F(GitterZelle, TheDemoTextRowShowsWhatATextRowMadeInTheProgramShows)
{
    const QStringList spalten{QStringLiteral("POSNO"), QStringLiteral("AMOUNT"), QStringLiteral("PRODUCTID"),
                              QStringLiteral("ENTITYCODE"), QStringLiteral("VATCODE"), QStringLiteral("DISCOUNT_PERCENTAGE"),
                              QStringLiteral("PRICENET_LC"), QStringLiteral("TOTALNET_REDUCED_LC")};
    const auto gezeigt = [&](ferolt::editors::PositionsGrid &g, int zeile) {
        QStringList texte;
        for (const QString &s : spalten) {
            grid::GridColumn *c = g.view()->columnByName(s);
            EXPECT_TRUE(c && c->visible()) << s.toStdString();
            texte << (c ? s + QLatin1Char('=') + g.view()->displayText(zeile, c) : s);
        }
        return texte;
    };
    // Made as a person makes it: the new row set to "freie Textposition", its text typed.
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    g->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g->window()));
    typWaehlen(*g, 0, ptFreierText);
    zelleTippen(*g, 0, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Anfahrt und Entsorgung sind im Preis enthalten."), Qt::Key_Return);
    ASSERT_EQ(g->view()->displayText(0, g->view()->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("freie Textposition"));
    const QStringList gemacht = gezeigt(*g, 0);
    registries.back()->AlleDatenModuleFreigeben();
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(0)));
    const int id = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10004'")).toInt();
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    ferolt::editors::PositionsGrid *demo = grid(dynamic_cast<DocumentEditingFrameBase *>(m->Frame()));
    ASSERT_NE(demo, nullptr);
    int text = -1;
    for (int r = 0; r < demo->view()->rowCount(); ++r)
        if (demo->view()->value(r, demo->view()->columnByName(QStringLiteral("POSTYPE"))).toInt() == ptFreierText)
            text = r;
    ASSERT_GE(text, 0) << "AN-10004 has its text row";
    EXPECT_EQ(gezeigt(*demo, text).join(QStringLiteral(" | ")).toStdString(), gemacht.join(QStringLiteral(" | ")).toStdString());
    // Its neighbour, a product row, shows its values.
    EXPECT_EQ(demo->view()->displayText(0, demo->view()->columnByName(QStringLiteral("AMOUNT"))), QStringLiteral("1,00"));
}

} // namespace
