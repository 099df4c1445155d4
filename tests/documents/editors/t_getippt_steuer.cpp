// VAT and profit of typed documents: an exemption chosen, purchase prices stored with a line, the
// rates of a supplier abroad.

#include "GetipptFixture.h"

namespace {

using GetippteBefreiung = Getippt;

// An invoice to the Austrian company typed at its VAT rate, then the exemption chosen in its list
// by keyboard: every line loses its VAT at once, the footer and the stored head hold none; no
// exemption gives each line its product's code back.
TEST_F(GetippteBefreiung, AnExemptionChosenInTheListTakesTheVatOffEveryLine)
{
    {
        // A customer abroad whose own data holds no exemption: the invoice starts at the VAT rate.
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update BAS_CONTACTS set VATEXEMPTIONID = 0 where CONTACTNO = 'K-10003'");
        q.execute();
    }
    DocumentEditingFrameBase *f = neuFuer(3, "K-10003");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30003"), Qt::Key_Return);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto zeilen = [&](const char *was) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTID > 0").arg(QLatin1String(was)).arg(id));
    };
    const double netto = zeilen("sum(TOTALNET_REDUCED_LC)").toDouble();
    ASSERT_GT(netto, 0);
    ASSERT_GT(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto + 0.01) << "VAT before the exemption";
    const int codes = zeilen("sum(VATCODE)").toInt();
    ASSERT_GT(codes, 0);

    ferolt::ui::ImageComboBox *liste = f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung;
    liste->setFocus();
    QTest::keyClicks(liste, QStringLiteral("Steuerfrei"));
    QCoreApplication::processEvents();
    ASSERT_EQ(liste->value().toInt(), 2);
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 2);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), 0) << "every line takes the exempt code";
    QCoreApplication::processEvents();
    for (int r = 0; r < g->view()->rowCount(); ++r)
        EXPECT_EQ(g->view()->value(r, g->view()->columnByName(QStringLiteral("VATCODE"))).toInt(), 0) << "the grid shows it, row " << r;
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and VATCODE <> 0").arg(id)).toInt(), 0)
        << "the empty row at the end too, stored";
    EXPECT_NEAR(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto, 0.005) << "no VAT on a line";
    EXPECT_NEAR(zeilen("sum(TOTALNET_REDUCED_LC)").toDouble(), netto, 0.005) << "the net prices stay";
    fusszeilePruefen(f, 3, "exempt");
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), f->Zusammenfassung()->Nettobetrag->text());

    // No exemption: the product's codes again; then the exemption once more.
    const auto waehlen = [&](const QString &anfang, int erwartet) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not the last one continued
        QTest::keyClicks(liste, anfang);
        QCoreApplication::processEvents();
        ASSERT_EQ(liste->value().toInt(), erwartet);
    };
    waehlen(QStringLiteral("(keine"), 0);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), codes);
    EXPECT_GT(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto + 0.01);
    // The small-business rule's reason, the first of the list, alike: every line and the stored empty row.
    waehlen(QStringLiteral("Kleinunternehmer"), 1);
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and VATCODE <> 0").arg(id)).toInt(), 0);
    EXPECT_NEAR(zeilen("sum(TOTALGROSS_REDUCED_LC)").toDouble(), netto, 0.005);
    waehlen(QStringLiteral("(keine"), 0);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), codes);
    waehlen(QStringLiteral("Steuerfrei"), 2);
    EXPECT_EQ(zeilen("sum(VATCODE)").toInt(), 0);

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    EXPECT_EQ(code, 0);
    const auto kopf = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id));
    };
    EXPECT_EQ(kopf("VATEXEMPTIONID").toInt(), 2);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC").toDouble(), netto, 0.005);
    EXPECT_NEAR(kopf("coalesce(VAT1_AMOUNT_NET_LC, 0) + coalesce(VAT2_AMOUNT_NET_LC, 0) + coalesce(VAT3_AMOUNT_NET_LC, 0)").toDouble(), 0, 0.005)
        << "the stored head holds no VAT";
    EXPECT_EQ(kopf("TAXIDENTNO").toString(), QStringLiteral("ATU12345678")) << "the customer's VAT number";

    // The print: no VAT line, net and gross alike, and the VAT number the exemption needs.
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, id, ordner.path());
    ASSERT_FALSE(text.isEmpty());
    const QString betrag = QRegularExpression::escape(QLocale(QLocale::German).toString(netto, 'f', 2));
    EXPECT_FALSE(text.contains(QStringLiteral("USt. auf"))) << text.toStdString();
    for (const QString &muster : {QStringLiteral("Summe netto\\s+") + betrag, QStringLiteral("Gesamtbetrag\\s+") + betrag,
                                  QStringLiteral("USt-IdNr\\.\\s+ATU12345678")})
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
}

// The Austrian hotel's own data holds the intra-Community exemption: an invoice made for it takes
// the exemption and its VAT number when the hotel is chosen, every typed line goes without VAT.
TEST_F(GetippteBefreiung, TheAustrianHotelsNewInvoiceTakesItsOwnExemption)
{
    DocumentEditingFrameBase *f = neuFuer(3, "K-10003");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 2);
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->currentText(), QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung"));
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QStringLiteral("258,00 €"));
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), QStringLiteral("258,00 €"));
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0 and VATCODE = 0").arg(id)).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID || ' ' || TAXIDENTNO || ' ' || TOTALGROSS_REDUCED_LC from MOV_INVOICES where ID = %1").arg(id))
                  .toString(),
              QStringLiteral("2 ATU12345678 258.00"));
}

// A service (a fitter's hour) invoiced to the Austrian hotel, whose own data holds the
// intra-Community supply: a person picks the reverse charge in the invoice's list by keys, since
// a service is no delivery. Every line goes without VAT and the print states who owes it.
TEST_F(GetippteBefreiung, AServiceToTheAustrianHotelIsInvoicedUnderTheReverseCharge)
{
    DocumentEditingFrameBase *f = neuFuer(3, "K-10003");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 2);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30006"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
    ferolt::ui::ImageComboBox *liste = f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung;
    liste->setFocus();
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not one of before continued
    QTest::keyClicks(liste, QStringLiteral("Steuerschuldner"));
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->currentText(), QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers"));
    const int grund = liste->value().toInt();
    ASSERT_GT(grund, 2);
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), f->Zusammenfassung()->Nettobetrag->text());
    const int id = k.field(QStringLiteral("ID")).asInteger();
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from MOV_INVOICES where ID = %1").arg(id)).toInt(), grund);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and VATCODE <> 0").arg(id)).toInt(), 0);
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, id, ordner.path()).simplified();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("USt-IdNr. ATU12345678"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("innergemeinschaftliche Lieferung"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("USt. auf"))) << text.toStdString();
}

class GetippterRohertrag : public Getippt
{
protected:
    void ausfuehren(const QString &statement)
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << statement;
        q.execute();
    }
    // The product's sales rows without a margin of their own, as the product editor writes them.
    void ohneMarge(const char *produkt)
    {
        ausfuehren(QStringLiteral("update BAS_PRODUCTS_PRICES set PROFIT = null where PRICETYPE = 2 and "
                                  "PRODUCTID = (select ID from BAS_PRODUCTS where PRODUCTNO = '%1')")
                       .arg(QLatin1String(produkt)));
    }
    // A new invoice of K-10002 with the lines typed as a person types them (product, amount).
    DocumentEditingFrameBase *rechnungGetippt(const std::vector<std::pair<const char *, const char *>> &zeilen)
    {
        DocumentEditingFrameBase *f = neuFuer(3, "K-10002");
        ferolt::editors::PositionsGrid *g = f ? grid(f) : nullptr;
        if (!g)
            return nullptr;
        for (int i = 0; i < int(zeilen.size()); ++i) {
            zelleTippen(*g, i, "PRODUCTID", QString::fromLatin1(zeilen[size_t(i)].first));
            zelleTippen(*g, i, "AMOUNT", QString::fromLatin1(zeilen[size_t(i)].second), Qt::Key_Return);
        }
        return f;
    }
};

// Typed lines of products with purchase prices store them with their gross profit; the footer,
// the stored head (which the start page sums) and the evaluation's view give the same figure.
TEST_F(GetippterRohertrag, ATypedLineStoresItsProductsPurchasePriceAndEveryReaderTheSameProfit)
{
    DocumentEditingFrameBase *f = neuFuer(3, "K-10002");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    struct Zeile
    {
        const char *produkt, *menge;
        double einkauf; // the product's mean purchase price
    };
    const Zeile zeilen[] = {{"P-30001", "2", 4.15}, {"P-30003", "1", 80.75}, {"P-30005", "10", 0.535}};
    for (int i = 0; i < 3; ++i) {
        zelleTippen(*g, i, "PRODUCTID", QString::fromLatin1(zeilen[i].produkt));
        zelleTippen(*g, i, "AMOUNT", QString::fromLatin1(zeilen[i].menge), Qt::Key_Return);
    }
    const int id = k.field(QStringLiteral("ID")).asInteger();
    double summe = 0;
    for (const Zeile &z : zeilen) {
        SCOPED_TRACE(z.produkt);
        const auto spalte = [&](const char *s) {
            return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTNO = '%3'")
                            .arg(QLatin1String(s))
                            .arg(id)
                            .arg(QLatin1String(z.produkt)))
                .toDouble();
        };
        EXPECT_NEAR(spalte("PURCHASEPRICE_LC"), z.einkauf, 1e-9);
        const double gewinn = (spalte("PRICENET_REDUCED_LC") - z.einkauf) * spalte("AMOUNT");
        EXPECT_GT(gewinn, 0);
        EXPECT_NEAR(spalte("TOTALGROSS_PROFIT_LC"), gewinn, 1e-6);
        summe += gewinn;
    }
    fusszeilePruefen(f, 3, "three lines");
    EXPECT_EQ(f->Zusammenfassung()->Rohertrag->text(), QLocale(QLocale::German).toString(summe, 'f', 2) + QStringLiteral(" €"));

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    EXPECT_NEAR(wert(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), summe, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where INVOICE_ID = %1").arg(id)).toDouble(), summe,
                0.005);
}

// A line of a product without any purchase price has no gross profit: the stored line and head,
// the evaluation's view and the start page's day figure (the process information) say the same.
TEST_F(GetippterRohertrag, AProductWithoutPurchasePriceAddsNoProfitForEveryReader)
{
    ausfuehren(QStringLiteral("delete from BAS_PRODUCTS_PRICES where PRICETYPE = 1 and "
                              "PRODUCTID = (select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30003')"));
    ausfuehren(QStringLiteral("update BAS_PRODUCTS set DEFAULTPURCHASEPRICE = 0 where PRODUCTNO = 'P-30003'"));
    ohneMarge("P-30003");
    DocumentEditingFrameBase *f = rechnungGetippt({{"P-30001", "2"}, {"P-30003", "1"}});
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto zahl = [&](const QString &sql) { return wert(sql.arg(id)).toDouble(); };
    EXPECT_EQ(zahl(QStringLiteral("select PURCHASEPRICE_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30003'")), 0.0);
    EXPECT_EQ(zahl(QStringLiteral("select TOTALGROSS_PROFIT_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30003'")), 0.0);
    EXPECT_GT(zahl(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30003'")), 0.0);
    const double gewinn = zahl(QStringLiteral("select TOTALGROSS_PROFIT_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30001'"));
    ASSERT_GT(gewinn, 0);
    EXPECT_NEAR(zahl(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1")), gewinn, 0.005);
    EXPECT_NEAR(zahl(QStringLiteral("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where INVOICE_ID = %1")), gewinn, 1e-6);
    EXPECT_NEAR(zahl(QStringLiteral("select sum(PROCESSABLE_PROFIT_CREDITS) from MOV_PROCESS_INFO_INVOICES_POS where INSTANCE_ID = %1")), gewinn,
                1e-6)
        << "the start page's \"Rohertrag heute\"";
}

// A sales price picked in the price dialog from a row without a margin of its own (every row the
// product editor writes) measures the line against the product's purchase price, as a typed line.
TEST_F(GetippterRohertrag, APickedPriceWithoutMarginStoresThePurchasePriceAndProfitOfTheTypedLine)
{
    ohneMarge("P-30001");
    DocumentEditingFrameBase *f = rechnungGetippt({{"P-30001", "2"}});
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    const auto spalte = [&](const char *s) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTNO = 'P-30001'")
                        .arg(QLatin1String(s))
                        .arg(id))
            .toDouble();
    };
    const double einkauf = spalte("PURCHASEPRICE_LC");
    ASSERT_GT(einkauf, 0) << "the typed line";

    testsupport::ModalSteps schritte;
    int gewaehlt = 0;
    schritte.add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::products::TFO_PreisAuswahlAnzeigen01 *>(d);
        ASSERT_NE(w, nullptr);
        grid::GridView *v = w->AktuellerView();
        ASSERT_GT(v->rowCount(), 0);
        v->setFocusedRowIndex(0);
        gewaehlt = v->value(0, v->columnByFieldName(QStringLiteral("ID"))).toInt();
        w->uebernehmenAction()->trigger();
    });
    g->fokusSetzen(0);
    QAction *auswahl = f->findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
    ASSERT_NE(auswahl, nullptr);
    auswahl->trigger();
    ASSERT_GT(gewaehlt, 0);
    EXPECT_EQ(wert(QStringLiteral("select coalesce(PROFIT, 0) from BAS_PRODUCTS_PRICES where ID = %1").arg(gewaehlt)).toDouble(), 0.0)
        << "a row without a margin";

    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    EXPECT_NEAR(spalte("PURCHASEPRICE_LC"), einkauf, 1e-9);
    const double gewinn = (spalte("PRICENET_REDUCED_LC") - einkauf) * 2;
    EXPECT_GT(gewinn, 0);
    EXPECT_NEAR(spalte("TOTALGROSS_PROFIT_LC"), gewinn, 1e-6);
    EXPECT_NEAR(wert(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), gewinn, 0.005);
}

} // namespace

namespace {

class GetippteSaetze : public Getippt
{
protected:
    void TearDown() override
    {
        Global()->glKonfiguration->GrundEinstellungen()->PreisArtVorgang = preisArt;
        Getippt::TearDown();
    }
    void sql(const QString &s)
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << s;
        q.execute();
    }
    // The price kind of new sales documents, set back after the test.
    void preisArtSetzen(TPreisArt art) { Global()->glKonfiguration->GrundEinstellungen()->PreisArtVorgang = art; }
    // The one visible "Gesamtpreis" column of the grid (null when none or more are shown).
    static grid::GridColumn *gesamtSpalte(ferolt::editors::PositionsGrid &g)
    {
        grid::GridColumn *gefunden = nullptr;
        for (grid::GridColumn *c : g.view()->columns())
            if (c->visible() && c->caption() == QStringLiteral("Gesamtpreis")) {
                if (gefunden)
                    return nullptr;
                gefunden = c;
            }
        return gefunden;
    }
    QString druck(int art, int id)
    {
        testsupport::TempFolder ordner;
        return testsupport::belegDruckText(trans.get(), art, id, ordner.path());
    }
    static void gedruckt(const QString &text, const QString &muster)
    {
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    }

    const TPreisArt preisArt = Global()->glKonfiguration->GrundEinstellungen()->PreisArtVorgang;
};

// A supplier in Innsbruck (20 %) of a firm in Germany (19 %): the row typed, the price picked in
// the dialog and the dollar prices after the currency is chosen all take the 20 % that the
// totals take; the grid's row total is the dollar one; saved and printed, rows and head agree.
TEST_F(GetippteSaetze, AnAustrianSuppliersRowsTakeTheRateOfTheTotalsOnEveryPricingPath)
{
    sql("update BAS_CONTACT_ADDRESSES set COUNTRY = 'AT' where ID = 9");
    // Krause's price of P-30003: 100 net, 120 gross.
    sql("update BAS_PRODUCTS_PRICES set PRICE_NET = 100, PRICE_GROSS = 120 where ID = 21");
    for (int art : {7, 8}) {
        SCOPED_TRACE(art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        DocumentEditingFrameBase *f = neuFuer(art, "L-20003");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        ASSERT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("AT"));
        const int id = k.field(QStringLiteral("ID")).asInteger();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->nettoModus());
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);

        const auto zeile = [&](const QString &spalte) {
            return wert(QStringLiteral("select %1 from %2 where %3 = %4 and PRODUCTNO = 'P-30003'")
                            .arg(spalte, t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                            .arg(id))
                .toDouble();
        };
        // 100 net, 120 gross each; the head's gross before and after discounts 240, VAT 40.
        const auto pruefen = [&](const char *nach, const QString &w, double kurs) {
            SCOPED_TRACE(nach);
            EXPECT_NEAR(zeile(QStringLiteral("PRICENET_") + w), 100 * kurs, 0.005);
            EXPECT_NEAR(zeile(QStringLiteral("PRICEGROSS_") + w), 120 * kurs, 0.005);
            EXPECT_NEAR(zeile(QStringLiteral("TOTALGROSS_") + w), 240 * kurs, 0.005);
            EXPECT_NEAR(zeile(QStringLiteral("TOTALGROSS_REDUCED_") + w), 240 * kurs, 0.005);
            EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_") + w).asDouble(), 240 * kurs, 0.005);
            EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_REDUCED_") + w).asDouble(), 240 * kurs, 0.005);
            EXPECT_NEAR(k.field(QStringLiteral("VAT1_AMOUNT_NET_") + w).asDouble(), 40 * kurs, 0.005);
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("VAT1_PERCENT")).asDouble(), 20);
        };
        pruefen("typed", QStringLiteral("LC"), 1);

        // The same price row picked in the price dialog.
        testsupport::ModalSteps schritte;
        bool gewaehlt = false;
        preisImDialogWaehlen(schritte, 21, gewaehlt);
        g->fokusSetzen(0);
        QAction *auswahl = f->findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
        ASSERT_NE(auswahl, nullptr);
        auswahl->trigger();
        ASSERT_TRUE(gewaehlt);
        pruefen("picked", QStringLiteral("LC"), 1);

        // Dollars chosen by keys: the document-currency prices at 1,1 with the same rate.
        ferolt::ui::ImageComboBox *waehrung = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
        pruefen("in dollars", QStringLiteral("FC"), 1.1);
        // The row total beside the dollar price is the dollar net total, in the price's format.
        grid::GridColumn *gesamt = gesamtSpalte(*g);
        ASSERT_NE(gesamt, nullptr);
        EXPECT_EQ(gesamt->fieldName(), QStringLiteral("TOTALNET_REDUCED_FC"));
        const QString preisText = g->view()->displayText(0, g->view()->columnByName(QStringLiteral("PRICENET_FC")));
        ASSERT_TRUE(preisText.contains(QStringLiteral("110,00"))) << preisText.toStdString();
        EXPECT_TRUE(preisText.contains(QLatin1Char('$'))) << preisText.toStdString();
        EXPECT_EQ(g->view()->displayText(0, gesamt), QString(preisText).replace(QStringLiteral("110,00"), QStringLiteral("220,00")));
        EXPECT_TRUE(g->view()->columnByName(QStringLiteral("PRICENET_FC"))->visible());
        EXPECT_FALSE(g->view()->columnByName(QStringLiteral("PRICENET_LC"))->visible());
        // The column chooser offers the shown total only.
        EXPECT_TRUE(gesamt->visibleForCustomization());
        EXPECT_FALSE(g->view()->columnByName(QStringLiteral("TOTALNET_REDUCED_LC"))->visibleForCustomization());

        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const auto kopf = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), t.VorgangsKopfTabelle).arg(id)).toDouble();
        };
        EXPECT_NEAR(zeile(QStringLiteral("TOTALGROSS_LC")), 240, 0.005) << "stored";
        EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC"), 240, 0.005);
        EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_FC"), 264, 0.005);
        EXPECT_NEAR(kopf("VAT1_AMOUNT_NET_FC"), 44, 0.005);
        if (art == 7) {
            const QString text = druck(art, id);
            // The order prints its dollar amounts, the VAT block too, and names its currency.
            gedruckt(text, QStringLiteral("zzgl\\. 20,00 % USt\\. auf 220,00\\s+44,00\\b"));
            gedruckt(text, QStringLiteral("Gesamtbetrag\\s+264,00\\b"));
            gedruckt(text, QStringLiteral("Alle Beträge in USD"));
            EXPECT_FALSE(text.contains(QStringLiteral("19,00 %"))) << text.toStdString();
        }
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

// A new purchase order or price request for a supplier abroad: the typed row's "MwSt-Satz" shows
// the rate of the supplier's country, the one its totals take (Innsbruck 20 %; San Francisco none),
// not the firm's 19 % of the column the editor opened with.
TEST_F(GetippteSaetze, ASupplierAbroadsRowShowsTheRateItsTotalsTake)
{
    struct Fall
    {
        const char *land, *satz;
        double brutto; // 2 x 100 net
    };
    for (const Fall &c : {Fall{"AT", "20,00 %", 240}, Fall{"US", "", 200}}) {
        sql(QStringLiteral("update BAS_CONTACT_ADDRESSES set COUNTRY = '%1' where ID = 9").arg(QLatin1String(c.land)));
        sql("update BAS_PRODUCTS_PRICES set PRICE_NET = 100, PRICE_GROSS = 120 where ID = 21");
        for (int art : {7, 8}) {
            SCOPED_TRACE(std::string(c.land) + " " + std::to_string(art));
            DocumentEditingFrameBase *f = neuFuer(art, "L-20003");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("COUNTRY")).asString(), QLatin1String(c.land));
            ferolt::editors::PositionsGrid *g = grid(f);
            ASSERT_NE(g, nullptr);
            zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"));
            zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(g->view()->displayText(0, g->view()->columnByName(QStringLiteral("VATCODE"))), QLatin1String(c.satz));
            EXPECT_NEAR(f->Modul().KopfDaten()->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), c.brutto, 0.005);
            for (auto &r : registries)
                r->AlleDatenModuleFreigeben();
        }
    }
}

// A gross credit note: the row total beside the price is the gross one, and a price typed over a
// discounted row takes the discount off; saved and printed as typed.
TEST_F(GetippteSaetze, ACreditNotesTypedGrossPriceTakesTheDiscountOffAndItsRowTotalIsGross)
{
    preisArtSetzen(paBrutto);
    DocumentEditingFrameBase *f = neuFuer(4, "K-10001");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    const int id = k.field(QStringLiteral("ID")).asInteger();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->nettoModus());
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30004"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
    const auto zeile = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_CREDITS_POSITIONS where CREDITID = %2 and PRODUCTNO = 'P-30004'").arg(QLatin1String(spalte)).arg(id)).toDouble();
    };
    struct Eingabe
    {
        const char *spalte, *text;
        double rabatt, gesamt;
        const char *gezeigt;
    };
    const Eingabe eingaben[] = {
        {"PRICEGROSS_LC", "23,80", 0, 23.80, "23,80"},
        {"DISCOUNT_PERCENTAGE", "12,5", 12.5, 20.825, "20,83"},
        // The row kept its 12,5 % and stood at 26,25.
        {"PRICEGROSS_LC", "30", 0, 30.00, "30,00"},
    };
    for (const Eingabe &e : eingaben) {
        SCOPED_TRACE(e.text);
        zelleTippen(*g, 0, e.spalte, QString::fromUtf8(e.text));
        EXPECT_NEAR(zeile("DISCOUNT_PERCENTAGE"), e.rabatt, 1e-9);
        EXPECT_NEAR(zeile("TOTALGROSS_REDUCED_LC"), e.gesamt, 1e-9);
        QCoreApplication::processEvents();
        grid::GridColumn *gesamt = gesamtSpalte(*g);
        ASSERT_NE(gesamt, nullptr);
        EXPECT_EQ(gesamt->fieldName(), QStringLiteral("TOTALGROSS_REDUCED_LC"));
        EXPECT_TRUE(g->view()->displayText(0, gesamt).contains(QLatin1String(e.gezeigt))) << g->view()->displayText(0, gesamt).toStdString();
    }
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    EXPECT_NEAR(zeile("PRICEGROSS_LC"), 30, 1e-9);
    EXPECT_NEAR(zeile("DISCOUNT_PERCENTAGE"), 0, 1e-9);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_CREDITS where ID = %1").arg(id)).toDouble(), 30, 0.005);
    gedruckt(druck(4, id), QStringLiteral("Gesamtbetrag\\s+(\\S+\\s+)?30,00"));
}

// 19 % of a typed 17,50: the VAT of the rate is stored as 3,33 and printed so, and net and VAT add
// up to the gross total in the database and on the print.
TEST_F(GetippteSaetze, TheVatOfARateIsStoredAndPrintedInCentsThatAddUp)
{
    preisArtSetzen(paNetto);
    for (const TippArt &a : {TippArt{3, "K-10001"}, TippArt{7, "L-20001"}}) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        DocumentEditingFrameBase *f = neuFuer(a.art, a.partner);
        ASSERT_NE(f, nullptr);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->nettoModus());
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
        zelleTippen(*g, 0, "PRICENET_LC", QStringLiteral("17,50"));
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const auto kopf = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), t.VorgangsKopfTabelle).arg(id)).toDouble();
        };
        EXPECT_NEAR(kopf("TOTALNET_LC"), 17.50, 1e-9);
        EXPECT_NEAR(kopf("VAT1_AMOUNT_NET_LC"), 3.33, 1e-9);
        EXPECT_NEAR(kopf("VAT1_AMOUNT_GROSS_LC"), 20.83, 1e-9);
        EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC"), 20.83, 1e-9);
        const QString text = druck(a.art, id);
        gedruckt(text, QStringLiteral("zzgl\\. 19,00 % USt\\. auf 17,50\\s+(\\S+\\s+)?3,33\\b"));
        gedruckt(text, QStringLiteral("Gesamtbetrag\\s+(\\S+\\s+)?20,83\\b"));
        EXPECT_FALSE(text.contains(QStringLiteral("3,32"))) << text.toStdString();
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

// A quote, an invoice and a credit note with one rate: the total follows right under that rate's
// line, no empty rows of the rates the document does not use between them.
TEST_F(GetippteSaetze, OnlyTheRateADocumentUsesGetsARowAndTheTotalFollowsIt)
{
    preisArtSetzen(paNetto);
    for (int art : {0, 3, 4}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), art, id, ordner.path());
        gedruckt(text, QStringLiteral("zzgl\\. 19,00 % USt\\. auf"));
        const QList<testsupport::PdfWort> woerter = testsupport::pdfWoerter(ordner.path() + QStringLiteral("/Beleg-%1-%2.pdf").arg(art).arg(id));
        const testsupport::PdfWort *netto = testsupport::pdfWort(woerter, QStringLiteral("Summe"));
        const testsupport::PdfWort *satz = testsupport::pdfWort(woerter, QStringLiteral("zzgl."));
        const testsupport::PdfWort *gesamt = testsupport::pdfWort(woerter, QStringLiteral("Gesamtbetrag"));
        ASSERT_TRUE(netto && satz && gesamt);
        const double zeile = 4.5 / 25.4 * 72; // one summary row in points
        EXPECT_NEAR(satz->y0 - netto->y0, zeile, 0.5);
        EXPECT_NEAR(gesamt->y0 - satz->y0, zeile, 0.5);
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

// Krause's condition for P-30003 names 7 % while the product sells at 19 %: the purchase order's
// row is reckoned at the supplier's 7 %, and its "MwSt-Satz", its gross, the totals and the print
// all say 7 %.
TEST_F(GetippteSaetze, APurchaseRowShowsTheSuppliersConditionRateItsPricesTake)
{
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set VATCODE = 2 where PRODUCTID = 3 and CONTACTID = 8");
    sql("update BAS_PRODUCTS_PRICES set PRICE_NET = 100, PRICE_GROSS = 107 where ID = 21");
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(7);
    DocumentEditingFrameBase *f = neuFuer(7, "L-20003");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    const int id = k.field(QStringLiteral("ID")).asInteger();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->nettoModus());
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->view()->displayText(0, g->view()->columnByName(QStringLiteral("VATCODE"))), QStringLiteral("7,00 %"));
    const auto zeile = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from %2 where %3 = %4 and PRODUCTNO = 'P-30003'")
                        .arg(QLatin1String(spalte), t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                        .arg(id))
            .toDouble();
    };
    EXPECT_NEAR(zeile("PRICEGROSS_LC"), 107, 0.005);
    EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), 214, 0.005);
    fusszeilePruefen(f, 7, "typed");
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    const QString text = druck(7, id);
    gedruckt(text, QStringLiteral("zzgl\\. 7,00 % USt\\. auf 200,00\\s+14,00\\b"));
    gedruckt(text, QStringLiteral("Gesamtbetrag\\s+214,00\\b"));
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
}

// A gross purchase order to a supplier in San Francisco (no VAT) over a price for every supplier
// (100 net, 119 gross): the row is 100 net and 100 gross, not the German gross taken as its net.
TEST_F(GetippteSaetze, AGrossPurchaseAbroadOverAPriceForEverySupplierTakesItsNet)
{
    sql("update BAS_CONTACT_ADDRESSES set COUNTRY = 'US' where ID = 9");
    sql("update BAS_PRODUCTS_PRICES set PRICE_NET = 100, PRICE_GROSS = 119, CONTACTID = -1 where ID = 21");
    preisArtSetzen(paBrutto);
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(7);
    DocumentEditingFrameBase *f = neuFuer(7, "L-20003");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    const int id = k.field(QStringLiteral("ID")).asInteger();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->nettoModus());
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    QCoreApplication::processEvents();
    const auto zeile = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from %2 where %3 = %4 and PRODUCTNO = 'P-30003'")
                        .arg(QLatin1String(spalte), t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                        .arg(id))
            .toDouble();
    };
    EXPECT_NEAR(zeile("PRICENET_LC"), 100, 0.005);
    EXPECT_NEAR(zeile("PRICEGROSS_LC"), 100, 0.005);
    EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), 200, 0.005);
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
}

// An invoice and a purchase order whose one product is sold and bought at 7 %: saved and printed, they carry
// the 7 % line only, not "zzgl. 19,00 % USt. auf 0,00" for the empty row the grid kept below.
TEST_F(GetippteSaetze, ASavedDocumentPrintsNoRateOnlyItsEmptyRowHad)
{
    sql("update BAS_PRODUCTS set VATCODE = 2 where ID = 1");
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set VATCODE = 2 where PRODUCTID = 1");
    for (int art : {3, 7}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, art == 3 ? "K-10001" : "L-20001");
        ASSERT_NE(f, nullptr);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const QString text = druck(art, id);
        gedruckt(text, QStringLiteral("zzgl\\. 7,00 % USt\\. auf"));
        EXPECT_FALSE(text.contains(QStringLiteral("19,00 %"))) << text.toStdString();
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

} // namespace

namespace {

// A firm reckoning unit prices with three places: 1,005 at 5 % off is 0,95475, the invoice takes
// 0,95 into its net sum, and its print says 0,95 for the line too; the line is not rounded to
// 0,955 first and then to 0,96 by the template's cents.
TEST_F(GetippteSaetze, ALineOfThreePlacePricesPrintsTheCentsItsTotalTakes)
{
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    struct Stellen
    {
        TGrundEinstellungen &ge;
        const int vorher = ge.NachkommaStellenEinzelpreis;
        ~Stellen()
        {
            ge.NachkommaStellenEinzelpreis = vorher;
            ge.FormateAktualisieren();
        }
    } zurueck{ge};
    ge.NachkommaStellenEinzelpreis = 3;
    ge.FormateAktualisieren();
    preisArtSetzen(paNetto);
    DocumentEditingFrameBase *f = neuFuer(3, "K-10001");
    ASSERT_NE(f, nullptr);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"), Qt::Key_Return);
    zelleTippen(*g, 0, "PRICENET_LC", QStringLiteral("1,005"));
    zelleTippen(*g, 0, "DISCOUNT_PERCENTAGE", QStringLiteral("5"), Qt::Key_Return);
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), 0.95, 1e-9);
    const QString text = druck(3, id);
    gedruckt(text, QStringLiteral("\\b5\\s+0,95\\b"));
    gedruckt(text, QStringLiteral("Summe netto\\s+(\\S+\\s+)?0,95\\b"));
    EXPECT_FALSE(text.contains(QStringLiteral("0,96"))) << text.toStdString();
}

} // namespace
