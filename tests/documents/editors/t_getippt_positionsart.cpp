// A row's type changed after its amount and price were typed: what a person typed into the row
// stays and adds up.

#include "GetipptFixture.h"

namespace {

class GetippteTypAenderung : public Getippt
{
protected:
    // The price column the document shows (net or gross, own or foreign currency).
    static QString preisSpalte(ferolt::editors::PositionsGrid &g)
    {
        for (const char *s : {"PRICENET_LC", "PRICEGROSS_LC", "PRICENET_FC", "PRICEGROSS_FC"})
            if (grid::GridColumn *c = g.view()->columnByName(QLatin1String(s)); c && c->visible())
                return QLatin1String(s);
        return {};
    }
};

// Typed as "normale Position" (the default), amount 3 and price 12,50, then changed to "freies
// Produkt" and described: the row is saved at 3 x 12,50, as one typed free from the start is.
TEST_F(GetippteTypAenderung, AFreeProductTypedAsANormalPositionFirstKeepsItsAmountAndPrice)
{
    struct Fall
    {
        int art;
        const char *partner;
    };
    for (const Fall &c : {Fall{0, "K-10001"}, Fall{1, "K-10001"}, Fall{2, "K-10001"}, Fall{3, "K-10001"},
                          Fall{4, "K-10001"}, Fall{7, "L-20001"}}) {
        SCOPED_TRACE(c.art);
        DocumentEditingFrameBase *f = neuFuer(c.art, c.partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid &g = *grid(f);
        grid::GridColumn *typ = g.view()->columnByName(QStringLiteral("POSTYPE"));
        ASSERT_EQ(g.view()->value(0, typ).toInt(), int(ptNormal));
        const QString preis = preisSpalte(g);
        ASSERT_FALSE(preis.isEmpty());
        zelleTippen(g, 0, "AMOUNT", QStringLiteral("3"));
        zelleTippen(g, 0, preis.toLatin1().constData(), QStringLiteral("12,50"), Qt::Key_Return);
        typWaehlen(g, 0, ptFreierArtikel);
        ASSERT_EQ(g.view()->value(0, typ).toInt(), int(ptFreierArtikel));
        zelleTippen(g, 0, "PRODUCTNO_FREE", QStringLiteral("FA-1"));
        zelleTippen(g, 0, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Sonderanfertigung"), Qt::Key_Return);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(c.art);
        const QString wo = QStringLiteral(" from %1 where %2 = %3 and POSTYPE = 1")
                               .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                               .arg(id);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT") + wo).toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ") + preis + wo).toDouble(), 12.5);
        const QString gesamt = preis.startsWith(QLatin1String("PRICENET")) ? QStringLiteral("TOTALNET_REDUCED_LC")
                                                                            : QStringLiteral("TOTALGROSS_REDUCED_LC");
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ") + gesamt + wo).toDouble(), 37.5) << preis.toStdString();
        fusszeilePruefen(f, c.art, "after saving");
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

// A new "normale Position" has no unit of its own (its product brings one): tabbing through the
// empty unit cell leaves it empty, where it wrote the first name of the list ("Meter"). A free
// product starts with the standard unit "Stück".
TEST_F(GetippteTypAenderung, TabbingThroughTheEmptyUnitOfANewRowLeavesItEmpty)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid &g = *grid(f);
    grid::GridColumn *einheit = g.view()->columnByName(QStringLiteral("ENTITYCODE"));
    ASSERT_NE(einheit, nullptr);
    zelleTippen(g, 0, "AMOUNT", QStringLiteral("2"));
    ASSERT_TRUE(g.gridControl()->editCell(0, einheit));
    auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
    ASSERT_NE(liste, nullptr);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_LT(g.view()->value(0, einheit).toInt(), 1) << g.view()->displayText(0, einheit).toStdString();
    EXPECT_NE(g.view()->displayText(0, einheit), QStringLiteral("Meter"));
    zelleTippen(g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    EXPECT_EQ(g.view()->displayText(0, einheit), QStringLiteral("Stück")) << "the product's unit";
    const int leer = g.view()->rowCount() - 1;
    typWaehlen(g, leer, ptFreierArtikel);
    EXPECT_EQ(g.view()->displayText(leer, einheit), QStringLiteral("Stück"));
}

} // namespace

namespace {

// The type's list opened by Alt+Down, the item gone to by Down and taken by Return: the row takes
// it at once (a text row loses its amount), as a click on the item does, not only when the cell is left.
TEST_F(GetippteTypAenderung, ATypeChosenFromTheListOpenedByKeysIsTakenAtOnce)
{
    for (const auto &[art, partner] : {std::pair{0, "K-10001"}, std::pair{3, "K-10001"}, std::pair{7, "L-20001"}}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid &g = *grid(f);
        QWidget *fenster = g.window();
        fenster->show();
        QApplication::setActiveWindow(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        grid::GridColumn *typ = g.view()->columnByName(QStringLiteral("POSTYPE"));
        ASSERT_TRUE(g.gridControl()->editCell(0, typ));
        auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
        ASSERT_NE(liste, nullptr);
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();
        ASSERT_TRUE(liste->view()->isVisible()) << "Alt+Down opens the list";
        QWidget *eintraege = liste->view();
        for (int i = liste->currentIndex(); i >= 0 && i < liste->count() && liste->itemData(i).toInt() != int(ptFreierText); ++i)
            QTest::keyClick(eintraege, Qt::Key_Down);
        QTest::keyClick(eintraege, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.view()->value(0, typ).toInt(), int(ptFreierText)) << "taken at once";
        EXPECT_TRUE(g.view()->value(0, g.view()->columnByName(QStringLiteral("AMOUNT"))).isNull()) << "a text row has no amount";
        QWidget *fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_TRUE(g.isAncestorOf(fokus)) << "the keys went to " << fokus->metaObject()->className();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace

namespace {

// A choice taken from a cell's list opened by keys (Alt+Down, Down, Return): the next Tab goes on
// to the cell that a Tab from the cell without a choice reaches, not to the same cell once more.
TEST_F(GetippteTypAenderung, TheFirstTabAfterAChoiceFromTheListGoesOnToTheNextCell)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid &g = *grid(f);
    QWidget *fenster = g.window();
    fenster->show();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    zelleTippen(g, 0, "AMOUNT", QStringLiteral("2"));
    auto fokusSpalte = [&g]() -> QString {
        grid::GridColumn *c = g.gridControl()->columnOfSection(g.gridControl()->body()->currentIndex().column());
        return c ? c->fieldName() : QString();
    };
    auto zelleOeffnen = [&g](const char *spalte) -> QComboBox * {
        if (!g.gridControl()->editCell(0, g.view()->columnByName(QLatin1String(spalte))))
            return nullptr;
        auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
        if (liste)
            liste->setFocus();
        return liste;
    };
    for (const char *spalte : {"ENTITYCODE", "POSTYPE"}) {
        SCOPED_TRACE(spalte);
        QComboBox *liste = zelleOeffnen(spalte);
        ASSERT_NE(liste, nullptr);
        QTest::keyClick(liste, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();
        ASSERT_TRUE(liste->view()->isVisible());
        const int vorher = liste->currentIndex();
        QTest::keyClick(liste->view(), vorher + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(liste->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget *fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QString nachWahl = fokusSpalte();
        QWidget *editorNachWahl = g.gridControl()->cellEditor();
        const QString artNachWahl = editorNachWahl ? QString::fromLatin1(editorNachWahl->metaObject()->className()) : QString();
        if (QWidget *editor = g.gridControl()->cellEditor())
            QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();

        // The same cell, now holding the choice, left by Tab alone.
        liste = zelleOeffnen(spalte);
        ASSERT_NE(liste, nullptr);
        QTest::keyClick(liste, Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QString ohneWahl = fokusSpalte();
        EXPECT_NE(ohneWahl, QLatin1String(spalte)) << "a Tab without a choice leaves the cell";
        EXPECT_EQ(nachWahl.toStdString(), ohneWahl.toStdString()) << "one Tab after the choice";
        QWidget *editorOhneWahl = g.gridControl()->cellEditor();
        ASSERT_NE(editorOhneWahl, nullptr);
        EXPECT_EQ(artNachWahl.toStdString(), editorOhneWahl->metaObject()->className()) << "the next cell is edited as after a Tab in the editor";
        if (QWidget *editor = g.gridControl()->cellEditor())
            QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    registries.back()->AlleDatenModuleFreigeben();
}

} // namespace
