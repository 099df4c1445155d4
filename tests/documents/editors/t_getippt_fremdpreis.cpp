// A unit price typed into a free product of a quote in dollars: stored in the document's currency
// and in the own one, shown in dollars, the footer in euros. Typed before the row can be priced
// (no description yet), the price waits in the row until its description is typed; the print
// shows the dollars.

#include "GetipptFixture.h"

#include "documents/editors/PositionsGrid.h"

#include "ZelleTippen.h"
#include "print/BelegDruck.h"

#include <cmath>

namespace {

using FremdPreis = Getippt;

// The document's currency chosen by keys in the currency bar: opened, Down or Up to it, Return.
void waehrungWaehlen(DocumentEditingFrameBase *f, int waehrung)
{
    ferolt::ui::ImageComboBox *w = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
    const int ziel = w->items().indexOfValue(waehrung);
    ASSERT_GE(ziel, 0);
    w->setFocus();
    w->showPopup();
    while (w->view()->currentIndex().row() != ziel) {
        const int vorher = w->view()->currentIndex().row();
        QTest::keyClick(w->view(), vorher < ziel ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(w->view()->currentIndex().row(), vorher);
    }
    QTest::keyClick(w->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(FremdPreis, APriceTypedIntoADollarQuoteIsStoredInDollarsAndInEuros)
{
    // The demo's dollar: 1,10 $ for 1 €.
    struct Fall
    {
        const char *wie;
        // The price typed while the quote is still in euros, the currency switched before the type.
        bool inEuroGetippt;
        double netFC, netLC, grossFC, totalFC, totalLC;
        const char *preisGezeigt, *gesamtGezeigt, *netto;
        // The print: in dollars, the row's unit price and total, the gross amount.
        const char *zeileGedruckt, *bruttoGedruckt;
    } faelle[] = {
        {"10 $ typed in the dollar quote", false, 10.0, 10.0 / 1.1, 11.90, 20.0, 20.0 / 1.1, "$ 10,00", "$ 20,00", "18,18 €",
         "Sonderanfertigung 10,00 20,00", "Gesamtbetrag 23,80"},
        {"10 € typed, then dollars chosen", true, 11.0, 10.0, 13.09, 22.0, 20.0, "$ 11,00", "$ 22,00", "20,00 €",
         "Sonderanfertigung 11,00 22,00", "Gesamtbetrag 26,18"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wie);
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        g->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g->window()));
        db::DataSet &k = *f->Modul().KopfDaten();
        if (!fall.inEuroGetippt)
            waehrungWaehlen(f, 2);
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        zelleTippen(*g, 0, fall.inEuroGetippt ? "PRICENET_LC" : "PRICENET_FC", QStringLiteral("10"), Qt::Key_Return);
        if (fall.inEuroGetippt)
            waehrungWaehlen(f, 2);
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
        ASSERT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.1);
        typWaehlen(*g, 0, ptFreierArtikel);
        zelleTippen(*g, 0, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Sonderanfertigung"), Qt::Key_Return);
        grid::GridView *v = g->view();
        const int id = v->value(0, v->columnByName(QStringLiteral("ID"))).toInt();
        ASSERT_GT(id, 0);
        const auto gespeichert = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble();
        };
        EXPECT_NEAR(gespeichert("PRICENET_FC"), fall.netFC, 0.005);
        EXPECT_NEAR(gespeichert("PRICENET_LC"), fall.netLC, 0.005);
        EXPECT_NEAR(gespeichert("PRICEGROSS_FC"), fall.grossFC, 0.005);
        EXPECT_NEAR(gespeichert("PRICEGROSS_LC"), fall.grossFC / 1.1, 0.005);
        EXPECT_NEAR(gespeichert("TOTALNET_REDUCED_FC"), fall.totalFC, 0.005);
        EXPECT_NEAR(gespeichert("TOTALNET_REDUCED_LC"), fall.totalLC, 0.005);
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("PRICENET_FC"))), QString::fromUtf8(fall.preisGezeigt));
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("TOTALNET_REDUCED_FC"))), QString::fromUtf8(fall.gesamtGezeigt));
        EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QString::fromUtf8(fall.netto));
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_FC")).asDouble(), fall.totalFC, 0.005);
        const int kopfID = k.field(QStringLiteral("ID")).asInteger();
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), 0, kopfID, ordner.path()).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in USD"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.zeileGedruckt))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.bruttoGedruckt))) << text.toStdString();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace
