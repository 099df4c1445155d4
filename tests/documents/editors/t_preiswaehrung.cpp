// A price in another currency switches the document's currency when the person answers so: the
// currency bar, the price columns and the rows priced before follow, as a currency picked in the
// bar does.

#include "GetipptFixture.h"
#include "documents/model/uUN_RechenFunktionen.h"

namespace {

using PreisWaehrung = Getippt;

TEST_F(PreisWaehrung, ThePickedDollarPriceSwitchesTheBarTheColumnsAndTheRowsBefore)
{
    // The demo's dollar price of P-30001 and the dollar's rate.
    const int dollarPreis = wert(QStringLiteral("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = (select ID from BAS_PRODUCTS "
                                                "where PRODUCTNO = 'P-30001') and CURRENCY = 2 and PRICETYPE = 2"))
                                .toInt();
    ASSERT_GT(dollarPreis, 0);
    // The customer's own dollar price of P-30001, as the product editor stores one: typed, the
    // row takes it from the lists.
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, "
                                  "PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS, "
                                  "PROFIT, IMPORTED) select 9001, 1000, -102, current_timestamp, "
                                  "-102, current_timestamp, 2, PRODUCTID, PRICELISTID, %1, 2, 5, 9.80, 11.662, 5.235, 0 "
                                  "from BAS_PRODUCTS_PRICES where ID = %2")
                         .arg(kunde)
                         .arg(dollarPreis);
        q.execute();
    }
    struct Fall
    {
        int art;
        bool gewaehlt; // picked in the price dialog, else typed
    };
    for (const Fall fall : {Fall{0, true}, Fall{1, true}, Fall{0, false}, Fall{1, false}}) {
        const int art = fall.art;
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(art == 0 ? "quote" : "order", fall.gewaehlt ? "picked" : "typed").toStdString());
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        const int id = k.field(QStringLiteral("ID")).asInteger();
        const QString tabelle = ferolt::documents::VorgangsArtTraits(art)->VorgangsPositionsTabelle;
        const QString kopfSpalte = ferolt::documents::VorgangsArtTraits(art)->VorgangsIDFeldname;
        // A euro row first, then the dollar price picked for a second row.
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30004"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        const auto zeile = [&](const char *produkt, const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where %3 = %4 and PRODUCTNO = '%5'")
                            .arg(QLatin1String(spalte), tabelle, kopfSpalte)
                            .arg(id)
                            .arg(QLatin1String(produkt)))
                .toDouble();
        };
        const double euroNetto = zeile("P-30004", "PRICENET_LC");
        ASSERT_GT(euroNetto, 0);
        ASSERT_DOUBLE_EQ(zeile("P-30004", "PRICENET_FC"), euroNetto) << "a euro document";
        const int zweite = g->view()->rowCount() - 1;
        firma->dialoge.clear();
        firma->dialoge.queue(100); // "Vorgangswährung umstellen"
        zelleTippen(*g, zweite, "PRODUCTID", QStringLiteral("P-30001"));
        if (!fall.gewaehlt) {
            // From five pieces on, the customer's dollar price.
            zelleTippen(*g, zweite, "AMOUNT", QStringLiteral("5"), Qt::Key_Return);
        } else {
            testsupport::ModalSteps schritte;
            bool gewaehlt = false;
            preisImDialogWaehlen(schritte, dollarPreis, gewaehlt);
            g->fokusSetzen(zweite);
            QAction *auswahl = f->findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
            ASSERT_NE(auswahl, nullptr);
            auswahl->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(gewaehlt);
        }
        ASSERT_FALSE(firma->dialoge.requests().isEmpty());
        EXPECT_TRUE(firma->dialoge.requests().first().text.contains(QStringLiteral("US-Dollar")))
            << firma->dialoge.requests().first().text.toStdString();
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2) << "the answer switched the document";
        const double kurs = k.field(QStringLiteral("EXCHANGERATE")).asDouble();
        ASSERT_GT(kurs, 1.0);

        // What the person sees: the bar names the dollar, the grid shows the dollar prices.
        EXPECT_EQ(f->Preisleiste()->cxDBImageComboBoxWaehrungen->value().toInt(), 2);
        EXPECT_TRUE(f->Preisleiste()->cxDBImageComboBoxWaehrungen->currentText().startsWith(QStringLiteral("US-Dollar")))
            << f->Preisleiste()->cxDBImageComboBoxWaehrungen->currentText().toStdString();
        EXPECT_TRUE(f->sichtbarePreisSpalten().contains(QStringLiteral("PRICENET_FC"))
                    || f->sichtbarePreisSpalten().contains(QStringLiteral("PRICEGROSS_FC")))
            << f->sichtbarePreisSpalten().join(QLatin1Char(' ')).toStdString();
        // The euro row is now priced in dollars too, its euro price kept.
        EXPECT_DOUBLE_EQ(zeile("P-30004", "PRICENET_LC"), euroNetto);
        EXPECT_NEAR(zeile("P-30004", "PRICENET_FC"), euroNetto * kurs, 0.005);
        EXPECT_NEAR(zeile("P-30001", "PRICENET_FC"), 9.80, 1e-9) << "the picked price as it stands";
        // The dollar total is the rows' dollar totals.
        const double summe = wert(QStringLiteral("select sum(TOTALNET_REDUCED_FC) from %1 where %2 = %3")
                                      .arg(tabelle, kopfSpalte)
                                      .arg(id))
                                 .toDouble();
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_FC")).asDouble(), summe, 0.005);
        EXPECT_NEAR(summe, zeile("P-30004", "TOTALNET_REDUCED_LC") * kurs + zeile("P-30001", "TOTALNET_REDUCED_FC"), 0.02);
        EXPECT_NEAR(zeile("P-30001", "TOTALNET_REDUCED_FC"), 9.80 * zeile("P-30001", "AMOUNT"), 0.005);
    }
}

// "(Fremdwährung auswählen)" brings a document in a foreign currency back to the own one; in the
// own currency it is shown but offers nothing to choose.
TEST_F(PreisWaehrung, TheOwnCurrencyIsAChoiceOnlyInAForeignCurrencyDocument)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    QWidget *fenster = f->window();
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::ui::ImageComboBox *w = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
    const int eigen = w->items().indexOfValue(0);
    ASSERT_GE(eigen, 0);
    const auto waehlbar = [&] { return bool(w->model()->index(eigen, 0).flags() & Qt::ItemIsEnabled); };
    ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_EQ(w->currentText(), QStringLiteral("(Fremdwährung auswählen)"));
    EXPECT_FALSE(waehlbar());
    // A foreign currency chosen by keys: opened, Down to it, Return.
    int ziel = -1;
    for (int i = 0; i < w->items().count() && ziel < 0; ++i)
        if (w->items().at(i).value.toInt() > 0)
            ziel = i;
    ASSERT_GE(ziel, 0) << "the demo has a foreign currency";
    w->setFocus();
    w->showPopup();
    while (w->view()->currentIndex().row() < ziel) {
        const int vorher = w->view()->currentIndex().row();
        QTest::keyClick(w->view(), Qt::Key_Down);
        ASSERT_NE(w->view()->currentIndex().row(), vorher);
    }
    QTest::keyClick(w->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_GT(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_TRUE(waehlbar());
    // Back to the own currency by the same keys.
    w->showPopup();
    while (w->view()->currentIndex().row() > eigen) {
        const int vorher = w->view()->currentIndex().row();
        QTest::keyClick(w->view(), Qt::Key_Up);
        ASSERT_NE(w->view()->currentIndex().row(), vorher);
    }
    QTest::keyClick(w->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
    EXPECT_FALSE(waehlbar());
}

} // namespace

namespace {

// A dollar quote chosen in the bar at the dollar's 1,1, a product typed, net and gross: the
// summary bar, the head and the stored head carry the same totals, each the line of the document's
// price kind rounded to the cent (the euro line from the unrounded euro unit price, the dollar line
// from the rounded dollar one) and the other side from it at 19 %.
TEST_F(PreisWaehrung, ADollarQuotesBarHeadAndStoredHeadAgreeOnTheLinesRoundedTotals)
{
    const auto R = [](double x) { return ferolt::documents::KaufmaennischRunden(-2, x); };
    const QLocale de(QLocale::German);
    for (const int art : {1, 0})
        for (const char *produkt : {"P-30001", "P-30002", "P-30004", "P-30005", "P-30006"})
            for (const int menge : {1, 3, 7}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 x %3").arg(art == 1 ? "netto" : "brutto", QLatin1String(produkt)).arg(menge).toStdString());
                DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
                ASSERT_NE(f, nullptr);
                db::DataSet &k = *f->Modul().KopfDaten();
                const auto waehlen = [](ferolt::ui::ImageComboBox *w, int wert) {
                    const int ziel = w->items().indexOfValue(wert);
                    ASSERT_GE(ziel, 0);
                    w->setFocus();
                    w->showPopup();
                    while (w->view()->currentIndex().row() != ziel)
                        QTest::keyClick(w->view(), w->view()->currentIndex().row() < ziel ? Qt::Key_Down : Qt::Key_Up);
                    QTest::keyClick(w->view(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                };
                waehlen(f->Preisleiste()->cxDBImageComboBoxWaehrungen, 2);
                waehlen(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise, art);
                ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
                ASSERT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), art);
                ASSERT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.1);
                ferolt::editors::PositionsGrid *g = grid(f);
                zelleTippen(*g, 0, "PRODUCTID", QString::fromLatin1(produkt));
                zelleTippen(*g, 0, "AMOUNT", QString::number(menge), Qt::Key_Return);
                QCoreApplication::processEvents();
                const int id = k.field(QStringLiteral("ID")).asInteger();
                const auto zeile = [&](const char *spalte) {
                    return wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where OFFERID = %2 and PRODUCTNO = '%3'")
                                    .arg(QLatin1String(spalte))
                                    .arg(id)
                                    .arg(QLatin1String(produkt)))
                        .toDouble();
                };
                ASSERT_EQ(zeile("VATCODE"), 1);
                const auto brutto = [&](const char *einzel) {
                    const double z = R(menge * zeile(einzel));
                    return art == 1 ? R(z * 1.19) : z;
                };
                const double eigen = brutto(art == 1 ? "PRICENET_REDUCED_LC" : "PRICEGROSS_REDUCED_LC");
                const double fremd = brutto(art == 1 ? "PRICENET_REDUCED_FC" : "PRICEGROSS_REDUCED_FC");
                EXPECT_NEAR(zeile(art == 1 ? "PRICENET_REDUCED_LC" : "PRICEGROSS_REDUCED_LC") * 1.1,
                            zeile(art == 1 ? "PRICENET_REDUCED_FC" : "PRICEGROSS_REDUCED_FC"), 0.005)
                    << "the dollar price is the euro one at the rate, to the cent";
                EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), de.toString(eigen, 'f', 2) + QStringLiteral(" €"));
                EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), eigen);
                EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALGROSS_REDUCED_FC")).asDouble(), fremd);
                EXPECT_TRUE(f->Zusammenfassung()->BruttobetragFW->text().contains(de.toString(fremd, 'f', 2)))
                    << f->Zusammenfassung()->BruttobetragFW->text().toStdString();
                ASSERT_EQ(f->Modul().Speichern(false), 0);
                for (const auto &[spalte, soll] : {std::pair{"TOTALGROSS_REDUCED_LC", eigen}, std::pair{"TOTALGROSS_REDUCED_FC", fremd}})
                    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select %1 from MOV_OFFERS where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble(), soll)
                        << spalte;
                EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), de.toString(eigen, 'f', 2) + QStringLiteral(" €")) << "after the save";
            }
}

} // namespace
