#include "ProductListPageFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace ferolt::products;

namespace {

// The category, unit and VAT columns of the product list name what the lookup lists hold now,
// also entries made after the list was built (in the product editor or by another workstation).
class ProductListLookupColumns : public ProductListPageTest
{
};

TEST_F(ProductListLookupColumns, ACategoryAndUnitMadeAfterTheListWasBuiltShowInTheSavedProductsRow)
{
    ProdukteListeAnzeigen(nullptr, panel.get(), daProdukte);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    // Both made while the list stands, as the lookup editor or another workstation makes them.
    sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01) values (7, 'Zubehör')");
    sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (40, 'Karton', 0)");

    imFenster<TFO_ProduktNeuBearbeiten01>([](TFO_ProduktNeuBearbeiten01 *w) {
        ASSERT_TRUE(w);
        // The person picks both by typing their first letters into the closed lists.
        w->cxDBImageComboBoxProduktKategorie->setFocus();
        QTest::keyClicks(w->cxDBImageComboBoxProduktKategorie, QStringLiteral("Zub"));
        ASSERT_EQ(w->cxDBImageComboBoxProduktKategorie->value().toInt(), 7);
        w->cxDBImageComboBoxProduktEinheit->setFocus();
        QTest::keyClicks(w->cxDBImageComboBoxProduktEinheit, QStringLiteral("Kar"));
        ASSERT_EQ(w->cxDBImageComboBoxProduktEinheit->value().toInt(), 40);
        // The sample product has no description, which saving needs.
        w->DBRichViewEditProduktBeschreibung->setFocus();
        QTest::keyClicks(w->DBRichViewEditProduktBeschreibung, QStringLiteral("Schraube"));
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    v->clearSelection();
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, v->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString() == QLatin1String("P-1")) {
            v->setFocusedRowIndex(r);
            v->selectRow(r, false);
        }
    QPushButton *bearbeiten = knopf(f, QStringLiteral("Bearbeiten..."));
    ASSERT_NE(bearbeiten, nullptr);
    QTest::mouseClick(bearbeiten, Qt::LeftButton);

    ASSERT_EQ(*wert("select PRODUCTCATEGORY from BAS_PRODUCTS where ID = 1"), 7.0);
    EXPECT_EQ(zelle(v, "P-1", "PRODUCTCATEGORY"), QStringLiteral("Zubehör"));
    EXPECT_EQ(zelle(v, "P-1", "ENTITYCODE"), QStringLiteral("Karton"));
}

TEST_F(ProductListLookupColumns, TheVatColumnNamesTheRateNotItsCode)
{
    ProdukteListeAnzeigen(nullptr, panel.get(), daProdukte);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    EXPECT_EQ(zelle(v, "P-1", "VATCODE"), QStringLiteral("19,00 %"));
    EXPECT_EQ(zelle(v, "Q-1", "VATCODE"), QStringLiteral("7,00 %"));
}

} // namespace
