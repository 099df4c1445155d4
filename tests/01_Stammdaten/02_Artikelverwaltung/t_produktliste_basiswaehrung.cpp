#include "ProductListPageFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "ui/grids/PreisRaster.h"
#include "ZellenEingabe.h"

#include <QTabBar>
#include <QTest>

using namespace ferolt::products;

namespace {

// A firm that keeps its books in dollars: the product list shows a product's price as it was
// typed, in the firm's own currency, right after the editor saved it.
class ProductListBaseCurrency : public ProductListPageTest
{
protected:
    void SetUp() override
    {
        ProductListPageTest::SetUp();
        // The firm chose the dollar as its currency; its row keeps the rate it had beside the euro.
        sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (503, '2') matching (ID)");
        sql("update SUP_CURRENCIES set DEFAULT_CURRENCY = 0 where ID > 0");
        sql("update SUP_CURRENCIES set DEFAULT_CURRENCY = -1 where ID = 2");
        sql("set generator BAS_PROD_PRIMARYKEY to 100");
        sitzungLaden();
    }
};

TEST_F(ProductListBaseCurrency, ADollarFirmsNewProductShowsTheTypedPriceNotItsEuroValue)
{
    ProdukteListeAnzeigen(nullptr, panel.get(), daProdukte);
    TFR_Produkte01 *f = ProdukteListe();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();

    bool gelaufen = false;
    imFenster<TFO_ProduktNeuBearbeiten01>([&gelaufen](TFO_ProduktNeuBearbeiten01 *w) {
        ASSERT_TRUE(w);
        gelaufen = true;
        tippen(w->DIRegExMaskEditProduktNummer, QStringLiteral("D-1"));
        w->DBRichViewEditProduktBeschreibung->setFocus();
        QTest::keyClicks(w->DBRichViewEditProduktBeschreibung, QStringLiteral("Tischleuchte"));
        w->cxDBImageComboBoxProdukttyp->setFocus();
        QTest::keyClick(w->cxDBImageComboBoxProdukttyp, Qt::Key_Down);
        QTabWidget *reiter = w->RzPageControlProduktDaten;
        const int i = reiter->indexOf(w->TabSheetVerkaufspreise);
        ASSERT_GE(i, 0);
        QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
        ferolt::ui::TPreisRaster *preise = w->cxGridPreise;
        ASSERT_EQ(preise->rowCount(), 1);
        // The new row is in the firm's currency.
        ASSERT_EQ(preise->wert(0, QStringLiteral("CURRENCY")).toInt(), 2);
        testsupport::tabellenZelleTippen(preise, preise->model()->index(0, preise->spalteZuFeld(QStringLiteral("PRICE_NET"))),
                                         QStringLiteral("24,50"));
        ASSERT_DOUBLE_EQ(preise->wert(0, QStringLiteral("PRICE_NET")).toDouble(), 24.5);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    QPushButton *neu = knopf(f, QStringLiteral("Neu..."));
    ASSERT_NE(neu, nullptr);
    QTest::mouseClick(neu, Qt::LeftButton);
    // Saved without a message on the way.
    for (const auto &r : dialoge->requests())
        ADD_FAILURE() << r.text.toStdString();
    ASSERT_TRUE(gelaufen);

    EXPECT_EQ(zelle(v, "D-1", "DEFAULTSALEPRICE").toStdString(), "24,50");
    EXPECT_EQ(wert("select DEFAULTSALEPRICE from BAS_PRODUCTS where PRODUCTNO = 'D-1'").value_or(0), 24.5);
}

} // namespace
