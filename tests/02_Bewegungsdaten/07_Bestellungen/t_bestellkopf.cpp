// The head of a new purchase order typed as a person types it: the place of a free supplier, and
// another supplier taken over.
#include "EinkaufsDemo.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrame01.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace ferolt::processing;

namespace {

class BestellKopf : public EinkaufsDemo
{
protected:
    TFR_BestellungNeuBearbeitenFrame01 *neueBestellung() { return dynamic_cast<TFR_BestellungNeuBearbeitenFrame01 *>(neu(7)); }
    // Picks the entry of a list with the mouse from its opened list.
    static void waehlen(QComboBox *liste, const QString &Text)
    {
        const int zeile = liste->findText(Text);
        ASSERT_GE(zeile, 0) << Text.toStdString();
        liste->showPopup();
        QAbstractItemView *auswahl = liste->view();
        auswahl->scrollTo(auswahl->model()->index(zeile, 0));
        QTest::mouseClick(auswahl->viewport(), Qt::LeftButton, {}, auswahl->visualRect(auswahl->model()->index(zeile, 0)).center());
        QCoreApplication::processEvents();
        // A currency names its rate behind it.
        ASSERT_TRUE(liste->currentText().startsWith(Text)) << liste->currentText().toStdString();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "the list closed";
    }
    static void tippen(QLineEdit *e, const QString &Text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, Text);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    static void lieferantTippen(ferolt::documenteditors::PartnerPanel &p, const QString &Nummer)
    {
        QLineEdit *nummer = p.cxTextEditSucheKundennummer;
        nummer->setFocus();
        nummer->selectAll();
        QTest::keyClicks(nummer, Nummer);
        QTest::keyClick(nummer, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void sql(const char *befehl)
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << QString::fromUtf8(befehl);
        q.execute();
    }
    // A new order, shown, with the first supplier typed in; null when either is missing.
    struct Bestellung
    {
        TFR_BestellungNeuBearbeitenFrame01 *frame = nullptr;
        ferolt::editors::PositionsGrid *grid = nullptr;
    };
    Bestellung bestellungBeimErstenLieferanten()
    {
        Bestellung b;
        b.frame = neueBestellung();
        if (!b.frame)
            return b;
        host->show();
        lieferantTippen(*b.frame->Partner(), QStringLiteral("L-20001"));
        b.grid = b.frame->findChild<ferolt::editors::PositionsGrid *>();
        return b;
    }
};

// A postcode or town typed and left finds its place with the other field as it stands, and the
// place found brings its country: an Austrian postcode typed without a country is Austria's.
TEST_F(BestellKopf, ATypedPostcodeOrTownFindsItsPlaceWithItsCountry)
{
    const struct
    {
        const char *fall, *land;
        std::vector<std::pair<const char *, const char *>> eingaben; // field ("PLZ" or "Ort"), text
        const char *landDanach, *landText, *plz, *ort;
    } faelle[] = {
        {"a postcode without a country", "(Land auswählen)", {{"PLZ", "5020"}}, "AT", "Österreich", "5020", "Salzburg"},
        {"a town without a country", "(Land auswählen)", {{"Ort", "Potsdam"}}, "DE", "Deutschland", "14467", "Potsdam"},
        {"a postcode begun beside its town", "Österreich", {{"Ort", "Graz"}, {"PLZ", "80"}}, "AT", "Österreich", "8010", "Graz"},
        {"a postcode of another town", "Deutschland", {{"Ort", "Kiel"}, {"PLZ", "80331"}}, "DE", "Deutschland", "80331", "Kiel"},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
        ASSERT_TRUE(f);
        host->show();
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        ASSERT_TRUE(p.cxRadioButtonFreierKunde->isChecked()) << "a new order has a free supplier";
        waehlen(p.cxDBImageComboBoxLand, QString::fromUtf8(c.land));
        for (const auto &[feld, text] : c.eingaben)
            tippen(std::string_view(feld) == "PLZ" ? p.cxDBTextEditPLZ : p.cxDBTextEditOrt, QString::fromUtf8(text));
        db::DataSet &k = *f->Modul().KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QString::fromLatin1(c.landDanach));
        EXPECT_EQ(k.field(QStringLiteral("ZIPCODE")).asString(), QString::fromLatin1(c.plz));
        EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QString::fromUtf8(c.ort));
        EXPECT_EQ(p.cxDBImageComboBoxLand->currentText(), QString::fromUtf8(c.landText));
        EXPECT_EQ(p.cxDBTextEditPLZ->text(), QString::fromLatin1(c.plz));
        EXPECT_EQ(p.cxDBTextEditOrt->text(), QString::fromUtf8(c.ort));
        // The grid offers the VAT rates of the country the place brought.
        auto *grid = f->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_TRUE(grid);
        QStringList saetze;
        for (const auto &e : grid->view()->columnByName(QStringLiteral("VATCODE"))->editor().imageItems)
            saetze << e.description;
        EXPECT_EQ(saetze.contains(QStringLiteral("20,00 %")), std::string_view(c.landDanach) == "AT") << saetze.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(saetze.contains(QStringLiteral("19,00 %")), std::string_view(c.landDanach) == "DE") << saetze.join(QLatin1Char('|')).toStdString();
        host->hide();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// Another supplier taken over: his product data reach the rows, and a row whose VAT code they
// change is priced again with it, at its price when the prices are not determined anew; in an
// order in a foreign currency the row keeps its price in both currencies.
TEST_F(BestellKopf, AnotherSuppliersVatCodeRepricesTheRowAtItsPrice)
{
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set VATCODE = 2 where PRODUCTID = 1 and CONTACTID = 7");
    for (const char *waehrung : {"", "US-Dollar"}) {
        SCOPED_TRACE(waehrung);
        const auto [f, g] = bestellungBeimErstenLieferanten();
        ASSERT_TRUE(f && g);
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        if (*waehrung)
            waehlen(f->Preisleiste()->cxDBImageComboBoxWaehrungen, QString::fromLatin1(waehrung));
        // A price of the person's own, unlike the supplier's list, so that only the row's price can keep it.
        zelleTippen(*g, 0, *waehrung ? "PRICENET_FC" : "PRICENET_LC", QStringLiteral("9,90"));
        db::DataSet &pos = *f->Modul().PositionsDaten();
        ASSERT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), 1));
        ASSERT_EQ(pos.field(QStringLiteral("VATCODE")).asInteger(), 1);
        const double netto = pos.field(QStringLiteral("PRICENET_LC")).asDouble(), nettoFW = pos.field(QStringLiteral("PRICENET_FC")).asDouble();
        ASSERT_NEAR(*waehrung ? nettoFW : netto, 9.90, 0.006) << "the typed price";
        EXPECT_EQ(nettoFW > netto, *waehrung != 0) << "the dollar price is higher than the euro price";
        EXPECT_NEAR(pos.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), netto * 1.19, 0.006);

        firma.dialoge.clear();
        firma.dialoge.queue(ferolt::ui::ButtonNo); // the prices are not determined anew
        lieferantTippen(p, QStringLiteral("L-20002"));
        ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 7);
        ASSERT_FALSE(firma.dialoge.requests().isEmpty());
        EXPECT_EQ(firma.dialoge.requests().last().text,
                  QStringLiteral("Sollen die lieferantenspezifischen Preise für die Postionen neu ermittelt werden?"));
        ASSERT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), 1));
        EXPECT_EQ(pos.field(QStringLiteral("CONTACT_PRODUCTNO")).asString(), QStringLiteral("PC-4471"));
        EXPECT_EQ(pos.field(QStringLiteral("VATCODE")).asInteger(), 2);
        EXPECT_NEAR(pos.field(QStringLiteral("PRICENET_LC")).asDouble(), netto, 0.006) << "the price stays";
        EXPECT_NEAR(pos.field(QStringLiteral("PRICENET_FC")).asDouble(), nettoFW, 0.006) << "the price stays";
        EXPECT_NEAR(pos.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), netto * 1.07, 0.006);
        EXPECT_NEAR(f->Modul().KopfDaten()->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), netto * 1.07, 0.006)
            << "the document's gross total follows";
        const int zeile = g->zeileZuID(pos.field(QStringLiteral("ID")).asInteger());
        EXPECT_EQ(g->view()->displayText(zeile, g->view()->columnByName(QStringLiteral("VATCODE"))), QStringLiteral("7,00 %"));
        host->hide();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// The demo's cable is sold by the metre and bought by the metre from both its suppliers: typed in
// an order at Schmid or at Krause its row reads "Meter", as his price per metre means.
TEST_F(BestellKopf, TheDemoCableIsOrderedByTheMetreFromEitherSupplier)
{
    for (const char *lieferant : {"L-20001", "L-20003"}) {
        SCOPED_TRACE(lieferant);
        TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
        ASSERT_TRUE(f);
        host->show();
        lieferantTippen(*f->Partner(), QString::fromLatin1(lieferant));
        auto *g = f->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_TRUE(g);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30005"));
        db::DataSet &pos = *f->Modul().PositionsDaten();
        ASSERT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), 5));
        const int zeile = g->zeileZuID(pos.field(QStringLiteral("ID")).asInteger());
        EXPECT_EQ(g->view()->displayText(zeile, g->view()->columnByName(QStringLiteral("ENTITYCODE"))), QStringLiteral("Meter"));
        host->hide();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// A row priced at the first supplier's dollar price keeps its own currency in a euro order; taken
// over by another supplier without new prices it keeps its typed price, converted at its own rate.
TEST_F(BestellKopf, ARowInTheSuppliersOwnCurrencyKeepsItsPriceWhenAnotherSupplierIsTakenOver)
{
    sql("update BAS_PRODUCTS_PRICES set CURRENCY = 2 where PRODUCTID = 1 and PRICETYPE = 1 and CONTACTID = 6");
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set CURRENCY = 2, VATCODE = 1 where PRODUCTID = 1 and CONTACTID = 6");
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set VATCODE = 2 where PRODUCTID = 1 and CONTACTID = 7");
    const auto [f, g] = bestellungBeimErstenLieferanten();
    ASSERT_TRUE(f && g);
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Vorgangswährung beibehalten"
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 0) << "the order stays in euro";
    db::DataSet &pos = *f->Modul().PositionsDaten();
    ASSERT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), 1));
    ASSERT_EQ(pos.field(QStringLiteral("CURRENCY")).asInteger(), 2) << "the row keeps the dollar price's currency";
    ASSERT_NEAR(pos.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.1, 1e-9);
    zelleTippen(*g, 0, "PRICENET_LC", QStringLiteral("9,90"));
    ASSERT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), 1));
    ASSERT_NEAR(pos.field(QStringLiteral("PRICENET_LC")).asDouble(), 9.90, 0.006) << "the typed price";

    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::ButtonNo); // the prices are not determined anew
    lieferantTippen(p, QStringLiteral("L-20002"));
    ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 7);
    ASSERT_TRUE(pos.locate(QStringLiteral("PRODUCTID"), 1));
    EXPECT_EQ(pos.field(QStringLiteral("VATCODE")).asInteger(), 2);
    EXPECT_NEAR(pos.field(QStringLiteral("PRICENET_LC")).asDouble(), 9.90, 0.006) << "the price stays";
    EXPECT_NEAR(pos.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), 9.90 * 1.07, 0.006);
    host->hide();
    registries.back()->AlleDatenModuleFreigeben();
}

} // namespace
