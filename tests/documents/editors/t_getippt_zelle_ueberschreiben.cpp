// A number cell of a position entered by a click or by Tab takes what the person then types, as a
// spreadsheet's cell does: the value that stood there is replaced, not added to. In a cell opened
// by F2 a click places the cursor.

#include "GetipptFixture.h"

#include "documents/editors/PositionsGrid.h"

#include <QLineEdit>

namespace {

using ZelleUeberschreiben = Getippt;

// Each key goes to whatever has the focus, as the person's keyboard sends it.
void anDenFokus(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, ch.toLatin1());
    }
}

void tasteAnDenFokus(Qt::Key taste)
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, taste);
    QCoreApplication::processEvents();
}

// A click lands on what lies at the point: an open cell's editor, else the rows.
void klicken(QTreeView *body, const QPoint &p)
{
    QWidget *ziel = body->viewport()->childAt(p);
    ziel = ziel ? ziel : body->viewport();
    QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->mapFrom(body->viewport(), p));
    QCoreApplication::processEvents();
}

struct Beleg
{
    ferolt::editors::PositionsGrid *g = nullptr;
    grid::GridView *v = nullptr;
    QTreeView *body = nullptr;
    QRect zelle(const char *spalte) const
    {
        grid::GridColumn *c = v->columnByName(QLatin1String(spalte));
        const QModelIndex i = body->model()->index(0, c->sourceColumn());
        body->scrollTo(i);
        return body->visualRect(i);
    }
    QString offeneSpalte() const { return g->gridControl()->columnOfSection(body->currentIndex().column())->name(); }
};

TEST_F(ZelleUeberschreiben, ATypedNumberReplacesTheValueOfTheCellClickedOrTabbedInto)
{
    struct Fall
    {
        int art;             // the kind of document
        const char *partner; // its customer or supplier
        const char *spalte; // the cell typed into
        bool geklickt;      // clicked once after it was reached
    } faelle[] = {{0, "K-10001", "AMOUNT", true},          {0, "K-10001", "AMOUNT", false},
                  {0, "K-10001", "DISCOUNT_PERCENTAGE", true}, {0, "K-10001", "DISCOUNT_PERCENTAGE", false},
                  {0, "K-10001", "PRICENET_LC", true},         {2, "K-10001", "AMOUNT", true},
                  {3, "K-10001", "AMOUNT", true},              {3, "K-10001", "PRICENET_LC", true},
                  {7, "L-20001", "AMOUNT", true},              {7, "L-20001", "DISCOUNT_PERCENTAGE", true}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.art) + " " + fall.spalte + (fall.geklickt ? " clicked" : " tabbed"));
        DocumentEditingFrameBase *f = neuFuer(fall.art, fall.partner);
        ASSERT_NE(f, nullptr);
        Beleg b{grid(f)};
        ASSERT_NE(b.g, nullptr);
        b.v = b.g->view();
        b.body = b.g->gridControl()->body();
        QWidget *fenster = b.g->window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        // The product typed into the new row: the quantity's cell stands open with 1 in it.
        zelleTippen(*b.g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        ASSERT_NE(b.g->gridControl()->cellEditor(), nullptr);
        ASSERT_EQ(b.offeneSpalte(), QStringLiteral("AMOUNT"));
        grid::GridColumn *c = b.v->columnByName(QLatin1String(fall.spalte));
        if (!c->visible())
            c = b.v->columnByName(QStringLiteral("PRICEGROSS_LC"));
        ASSERT_TRUE(c->visible());
        for (int i = 0; i < 20 && b.offeneSpalte() != c->name(); ++i)
            tasteAnDenFokus(Qt::Key_Tab);
        ASSERT_EQ(b.offeneSpalte(), c->name());
        const double alt = b.v->value(0, c).toDouble();
        ASSERT_NE(alt, 4.0);
        if (fall.geklickt)
            klicken(b.body, b.zelle(c->name().toLatin1().constData()).center());
        anDenFokus(QStringLiteral("4"));
        tasteAnDenFokus(Qt::Key_Tab);
        // The Tab from the row's last cell goes on into the next row.
        EXPECT_DOUBLE_EQ(b.v->value(0, c).toDouble(), 4.0) << "stood there: " << alt;
    }
}

// F2 opens the cell for changing its value: a click into it places the cursor there.
TEST_F(ZelleUeberschreiben, AClickIntoACellOpenedByF2PlacesTheCursor)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    Beleg b{grid(f)};
    ASSERT_NE(b.g, nullptr);
    b.v = b.g->view();
    b.body = b.g->gridControl()->body();
    QWidget *fenster = b.g->window();
    fenster->show();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    zelleTippen(*b.g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    anDenFokus(QStringLiteral("2"));
    tasteAnDenFokus(Qt::Key_Return);
    ASSERT_EQ(b.g->gridControl()->cellEditor(), nullptr);
    // The click opens the cell for a new value; Escape leaves it as it stood.
    klicken(b.body, b.zelle("AMOUNT").center());
    ASSERT_NE(b.g->gridControl()->cellEditor(), nullptr);
    tasteAnDenFokus(Qt::Key_Escape);
    ASSERT_EQ(b.g->gridControl()->cellEditor(), nullptr);
    tasteAnDenFokus(Qt::Key_F2);
    ASSERT_NE(b.g->gridControl()->cellEditor(), nullptr);
    const QRect r = b.zelle("AMOUNT");
    klicken(b.body, QPoint(r.right() - 2, r.center().y()));
    anDenFokus(QStringLiteral("4"));
    tasteAnDenFokus(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(b.g->positionen().field(QStringLiteral("AMOUNT")).asDouble(), 24.0);
}

} // namespace

namespace {

// A cell opened (F2) and left by Tab as it stood changes nothing of the row: a typed price stays,
// a discount stays (a credit note's price typed anew would clear it).
TEST_F(ZelleUeberschreiben, ACellLeftAsItWasOpenedKeepsTheRowsPriceAndDiscount)
{
    struct Fall
    {
        int art;
        const char *spalte; // opened and left unchanged
    } faelle[] = {{0, "AMOUNT"}, {0, "PRICENET_LC"}, {4, "PRICENET_LC"}, {4, "AMOUNT"}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.art) + " " + fall.spalte);
        DocumentEditingFrameBase *f = neuFuer(fall.art, "K-10001");
        ASSERT_NE(f, nullptr);
        Beleg b{grid(f)};
        ASSERT_NE(b.g, nullptr);
        b.v = b.g->view();
        b.body = b.g->gridControl()->body();
        QWidget *fenster = b.g->window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        zelleTippen(*b.g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        zelleTippen(*b.g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        zelleTippen(*b.g, 0, "PRICENET_LC", QStringLiteral("5"), Qt::Key_Return);
        zelleTippen(*b.g, 0, "DISCOUNT_PERCENTAGE", QStringLiteral("10"), Qt::Key_Return);
        const int zeile = b.v->value(0, b.v->columnByName(QStringLiteral("ID"))).toInt();
        const QString tabelle = ferolt::documents::VorgangsArtTraits(fall.art)->VorgangsPositionsTabelle;
        const auto gespeichert = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), tabelle).arg(zeile)).toDouble();
        };
        ASSERT_DOUBLE_EQ(gespeichert("PRICENET_LC"), 5.0);
        ASSERT_DOUBLE_EQ(gespeichert("DISCOUNT_PERCENTAGE"), 10.0);
        klicken(b.body, b.zelle(fall.spalte).center());
        tasteAnDenFokus(Qt::Key_F2);
        ASSERT_NE(b.g->gridControl()->cellEditor(), nullptr);
        ASSERT_EQ(b.offeneSpalte(), QLatin1String(fall.spalte));
        tasteAnDenFokus(Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(gespeichert("AMOUNT"), 3.0);
        EXPECT_DOUBLE_EQ(gespeichert("PRICENET_LC"), 5.0);
        EXPECT_DOUBLE_EQ(gespeichert("DISCOUNT_PERCENTAGE"), 10.0);
        EXPECT_NEAR(gespeichert("TOTALNET_REDUCED_LC"), 13.5, 0.005);
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace
