// What a person reads in the demo company's documents: who made them and each row's list price.
#include "GetipptFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "documents/processing/uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"

#include <QLabel>

namespace {

class DemoGelesen : public Getippt
{
protected:
    int id(const char *tabelle, const char *nummernfeld, const char *nummer)
    {
        return wert(QStringLiteral("select ID from %1 where %2 = '%3'")
                        .arg(QLatin1String(tabelle), QLatin1String(nummernfeld), QLatin1String(nummer)))
            .toInt();
    }
    // The stored document opened in its editor, as a double click in its list opens it.
    DocumentEditingFrameBase *oeffnen(int art, const char *tabelle, const char *nummernfeld, const char *nummer)
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        const int beleg = id(tabelle, nummernfeld, nummer);
        if (beleg <= 0 || registries.back()->editDocument(trans.get(), beleg, host.get(), 1, false, false) != 0)
            return nullptr;
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        auto *f = m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
        QCoreApplication::processEvents();
        return f;
    }
    // Each row as "product list price", the way the positions grid shows them.
    QString zeilen(DocumentEditingFrameBase *f, const char *feld = "PRICENET_LC")
    {
        ferolt::editors::PositionsGrid *g = grid(f);
        if (!g)
            return {};
        grid::GridColumn *spalte = g->view()->columnByFieldName(QLatin1String(feld));
        grid::GridColumn *produkt = g->view()->columnByFieldName(QStringLiteral("PRODUCTNO"));
        if (!spalte || !produkt)
            return QStringLiteral("no column ") + QLatin1String(feld);
        QStringList z;
        for (int i = 0; i < g->view()->rowCount(); ++i)
            if (!g->view()->displayText(i, produkt).isEmpty())
                z << g->view()->displayText(i, produkt) + QLatin1Char(' ') + g->view()->displayText(i, spalte);
        return z.join(QLatin1Char('|'));
    }
};

// Every demo document was made by the demo's Administrator: the dialog of its linked documents
// names him after "von", as for a document a person saved.
TEST_F(DemoGelesen, TheLinkedDocumentsDialogNamesWhoMadeTheDocument)
{
    struct Fall
    {
        int art;
        const char *tabelle, *feld, *nummer;
    };
    for (const Fall &c : {Fall{3, "MOV_INVOICES", "INVOICENO", "RE-40002"}, Fall{1, "MOV_ORDERS", "ORDERNO", "AU-10002"},
                          Fall{0, "MOV_OFFERS", "OFFERNO", "AN-10001"}}) {
        SCOPED_TRACE(c.nummer);
        const int beleg = id(c.tabelle, c.feld, c.nummer);
        ASSERT_GT(beleg, 0);
        QString gelesen;
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            gelesen = w->cxLabelQuelle->text();
            w->ActionAbbrechen->trigger();
        });
        TErstellteVorgangsListe liste;
        VerknuepfteVorgaengeAuswaehlen(trans.get(), beleg, TVorgangsArt(c.art), liste);
        EXPECT_TRUE(gelesen.contains(QStringLiteral(" erstellt am "))) << gelesen.toStdString();
        EXPECT_TRUE(gelesen.endsWith(QStringLiteral(" von Administrator"))) << gelesen.toStdString();
    }
}

// The demo invoices' rows show the list price typed for them, and the totals stay as stored.
TEST_F(DemoGelesen, TheDemoInvoicesRowsShowTheirListPrice)
{
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(3)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id("MOV_INVOICES", "INVOICENO", "RE-40002"), host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(f, nullptr);
    QCoreApplication::processEvents();
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    grid::GridColumn *preis = g->view()->columnByFieldName(QStringLiteral("PRICENET_LC"));
    grid::GridColumn *produkt = g->view()->columnByFieldName(QStringLiteral("PRODUCTNO"));
    ASSERT_NE(preis, nullptr);
    ASSERT_NE(produkt, nullptr);
    EXPECT_EQ(preis->caption(), QStringLiteral("Listenpreis"));
    QStringList zeilen;
    for (int i = 0; i < g->view()->rowCount(); ++i)
        zeilen << g->view()->displayText(i, produkt) + QLatin1Char(' ') + g->view()->displayText(i, preis);
    EXPECT_EQ(zeilen.join(QLatin1Char('|')).toStdString(), "P-30005 0,95 €|P-30006 52,00 €");
    EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QStringLiteral("324,50 €"));
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), QStringLiteral("386,16 €"));
}

// Klara Weber buys from the standard price list: the invoice's rows carry its prices for their
// amounts, as typing the rows prices them, and its totals, payment and print follow.
TEST_F(DemoGelesen, KlaraWebersInvoiceCarriesHerPriceListsPricesForItsAmounts)
{
    DocumentEditingFrameBase *f = oeffnen(3, "MOV_INVOICES", "INVOICENO", "RE-40001");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(zeilen(f).toStdString(), "P-30001 7,90 €|P-30004 19,90 €");
    const int kunde = wert(QStringLiteral("select CONTACTID from MOV_INVOICES where INVOICENO = 'RE-40001'")).toInt();
    for (const auto &[produkt, menge] : {std::pair{"P-30001", 10.0}, std::pair{"P-30004", 1.0}}) {
        ferolt::products::TPreisZeile z;
        ferolt::products::HolePreisZuProduktIDUndKontaktID(trans.get(), 2, id("BAS_PRODUCTS", "PRODUCTNO", produkt), kunde, menge, true, z);
        EXPECT_NEAR(wert(QStringLiteral("select PRICENET_REDUCED_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = '%2'")
                             .arg(id("MOV_INVOICES", "INVOICENO", "RE-40001"))
                             .arg(QLatin1String(produkt)))
                        .toDouble(),
                    z.PreisNetto, 1e-9)
            << produkt << ": the price the program finds for the customer and amount";
    }
    EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QStringLiteral("98,90 €"));
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), QStringLiteral("117,69 €"));
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, id("MOV_INVOICES", "INVOICENO", "RE-40001"), ordner.path());
    for (const char *s : {"Summe netto 98,90", "19,00 % USt. auf 98,90 18,79", "Gesamtbetrag 117,69", "Offener Betrag 0,00"})
        EXPECT_TRUE(text.simplified().contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

// A demo row of a product bought from several suppliers carries the purchase price typing the row
// stores (the mean of its purchase prices), in every kind of document: the footer's gross profit
// of the invoice and of the quote are worked out from it.
TEST_F(DemoGelesen, EveryDemoRowOfALampCarriesThePurchasePriceATypedRowStores)
{
    // 4,15 = the mean of Schmid's 4,20 and 3,90 and Papier & Co.'s 4,35, as a typed row stores it;
    // the other goods alike (a product without purchase price is left out).
    int zeilenDerLampe = 0;
    for (const char *tabelle : {"MOV_OFFERS_POSITIONS", "MOV_ORDERS_POSITIONS", "MOV_DELIVERIES_POSITIONS", "MOV_INVOICES_POSITIONS"}) {
        SCOPED_TRACE(tabelle);
        const auto zaehlen = [&](const char *bedingung) {
            return wert(QStringLiteral("select count(*) from %1 where PRODUCTNO = 'P-30001' and %2").arg(QLatin1String(tabelle), QLatin1String(bedingung)))
                .toInt();
        };
        EXPECT_EQ(zaehlen("abs(coalesce(PURCHASEPRICE_LC, 0) - 4.15) >= 0.0001"), 0);
        zeilenDerLampe += zaehlen("1 = 1");
        // The fitter's hours have no purchase price: their rows carry none, not their sales price.
        EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where PRODUCTNO = 'P-30006' and coalesce(PURCHASEPRICE_LC, 0) <> 0")
                           .arg(QLatin1String(tabelle)))
                      .toInt(),
                  0);
        EXPECT_EQ(wert(QStringLiteral("select list(P.PRODUCTNO || ' ' || P.PURCHASEPRICE_LC) from %1 P where abs(coalesce(P.PURCHASEPRICE_LC, 0) - "
                                      "(select avg(E.PRICE_NET) from BAS_PRODUCTS_PRICES E where E.PRICETYPE = 1 and E.PRODUCTID = P.PRODUCTID)) > 0.0001")
                           .arg(QLatin1String(tabelle)))
                      .toString()
                      .toStdString(),
                  "");
    }
    EXPECT_EQ(zeilenDerLampe, 3) << "a quote, an order and an invoice";
    DocumentEditingFrameBase *re = oeffnen(3, "MOV_INVOICES", "INVOICENO", "RE-40001");
    ASSERT_NE(re, nullptr);
    EXPECT_EQ(re->Zusammenfassung()->Rohertrag->text(), QStringLiteral("47,60 €")) << "10 x (7,90 - 4,15) + 19,90 - 9,80";
    DocumentEditingFrameBase *an = oeffnen(0, "MOV_OFFERS", "OFFERNO", "AN-10002");
    ASSERT_NE(an, nullptr);
    EXPECT_EQ(an->Zusammenfassung()->Rohertrag->text(), QStringLiteral("69,30 €")) << "10 x (7,90 - 4,15) + 2 x (39,90 - 24,00)";
}

// Nordlicht Medien buys from the resellers' list: the invoice's rows carry the prices the program
// finds for him and the amounts (the cable, which that list lacks, from the standard list's tier),
// its totals and print follow, and the credit note for part of its hours credits them at that price.
TEST_F(DemoGelesen, NordlichtsInvoiceAndItsCreditNoteCarryHisResellerPrices)
{
    const int rechnung = id("MOV_INVOICES", "INVOICENO", "RE-40002");
    const int kunde = wert(QStringLiteral("select CONTACTID from MOV_INVOICES where ID = %1").arg(rechnung)).toInt();
    for (const auto &[produkt, menge] : {std::pair{"P-30005", 150.0}, std::pair{"P-30006", 3.5}}) {
        ferolt::products::TPreisZeile z;
        ferolt::products::HolePreisZuProduktIDUndKontaktID(trans.get(), 2, id("BAS_PRODUCTS", "PRODUCTNO", produkt), kunde, menge, true, z);
        EXPECT_NEAR(wert(QStringLiteral("select PRICENET_REDUCED_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = '%2'")
                             .arg(rechnung)
                             .arg(QLatin1String(produkt)))
                        .toDouble(),
                    z.PreisNetto, 1e-9)
            << produkt << ": the price the program finds for the customer and amount";
    }
    EXPECT_NEAR(wert(QStringLiteral("select GROSSPROFIT_LC from MOV_INVOICES where ID = %1").arg(rechnung)).toDouble(), 62.25, 1e-9)
        << "150 x (0,95 - 0,535); the hours at cost";
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, rechnung, ordner.path()).simplified();
    for (const char *s : {"Summe netto 324,50", "19,00 % USt. auf 324,50 61,66", "Gesamtbetrag 386,16"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();

    DocumentEditingFrameBase *gu = oeffnen(4, "MOV_CREDITS", "CREDITNO", "GU-70001");
    ASSERT_NE(gu, nullptr);
    EXPECT_EQ(zeilen(gu).toStdString(), "P-30006 52,00 €") << "the invoice's price of the hour";
    EXPECT_EQ(gu->Zusammenfassung()->Nettobetrag->text(), QStringLiteral("78,00 €"));
    EXPECT_EQ(gu->Zusammenfassung()->Bruttobetrag->text(), QStringLiteral("92,82 €"));
    const QString gutschrift = testsupport::belegDruckText(trans.get(), 4, id("MOV_CREDITS", "CREDITNO", "GU-70001"), ordner.path()).simplified();
    for (const char *s : {"Summe netto 78,00", "19,00 % USt. auf 78,00 14,82", "Gesamtbetrag 92,82"})
        EXPECT_TRUE(gutschrift.contains(QLatin1String(s))) << s << "\n" << gutschrift.toStdString();
}

// Every demo document sells its goods at the price the program finds for its customer and amount
// (the cable drum's list price worked out from Schmid's purchase price, the lamps' tier or the
// resellers' price), the invoice of today prints it and its payment covers the invoice's total.
TEST_F(DemoGelesen, EveryDemoDocumentSellsItsGoodsAtTheCustomersListPrice)
{
    int zeilen = 0;
    for (const auto &[tabelle, kopf] : {std::pair{"MOV_OFFERS", "OFFERID"}, std::pair{"MOV_ORDERS", "ORDERID"},
                                        std::pair{"MOV_DELIVERIES", "DELIVERYID"}, std::pair{"MOV_INVOICES", "INVOICEID"}}) {
        SCOPED_TRACE(tabelle);
        const QStringList liste = wert(QStringLiteral("select list(H.CONTACTID || ':' || P.PRODUCTID || ':' || P.AMOUNT || ':' || P.PRICENET_REDUCED_LC, ' ') "
                                                      "from %1_POSITIONS P join %1 H on H.ID = P.%2 join BAS_PRODUCTS A on A.ID = P.PRODUCTID "
                                                      "where A.PRODUCTTYPE = 1")
                                           .arg(QLatin1String(tabelle), QLatin1String(kopf)))
                                      .toString()
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &z : liste) {
            const QStringList t = z.split(QLatin1Char(':'));
            ferolt::products::TPreisZeile preis;
            ferolt::products::HolePreisZuProduktIDUndKontaktID(trans.get(), 2, t.at(1).toInt(), t.at(0).toInt(), t.at(2).toDouble(), true, preis);
            EXPECT_NEAR(t.at(3).toDouble(), preis.PreisNetto, 1e-9) << "customer " << t.at(0).toStdString() << ", product " << t.at(1).toStdString();
            ++zeilen;
        }
    }
    EXPECT_EQ(zeilen, 17) << "the goods rows of the quotes, orders, delivery notes and invoices";
    const int re = id("MOV_INVOICES", "INVOICENO", "RE-40006");
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, re, ordner.path()).simplified();
    for (const char *s : {"4 Stück P-30002 Kabeltrommel 25 m 39,90 159,60", "19,00 % USt. auf 159,60 30,32", "Gesamtbetrag 189,92",
                          "Offener Betrag 0,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(re)).toString(), QStringLiteral("189.92"));
}

// The Austrian hotel's quote and order are tax-free intra-Community supplies as its invoice is:
// its own data holds the exemption, each document shows it with no VAT, stores the hotel's country
// and VAT number, and prints the exemption's note instead of a VAT line.
TEST_F(DemoGelesen, TheAustrianHotelsQuoteAndOrderAreIntraCommunitySuppliesWithoutVat)
{
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from BAS_CONTACTS where CONTACTNO = 'K-10003'")).toInt(), 2);
    struct Fall
    {
        int art;
        const char *tabelle, *feld, *nummer, *betrag, *zeilen;
    };
    for (const Fall &c : {Fall{0, "MOV_OFFERS", "OFFERNO", "AN-10003", "483,90", "P-30004 0,00 %|P-30006 0,00 %"},
                          Fall{1, "MOV_ORDERS", "ORDERNO", "AU-10002", "258,00", "P-30003 0,00 %"}}) {
        SCOPED_TRACE(c.nummer);
        DocumentEditingFrameBase *f = oeffnen(c.art, c.tabelle, c.feld, c.nummer);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->currentText(),
                  QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung"));
        EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QString::fromUtf8(c.betrag) + QStringLiteral(" €"));
        EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), QString::fromUtf8(c.betrag) + QStringLiteral(" €"));
        EXPECT_EQ(zeilen(f, "VATCODE").toStdString(), c.zeilen);
        const int beleg = id(c.tabelle, c.feld, c.nummer);
        EXPECT_EQ(wert(QStringLiteral("select COUNTRY || ' ' || TAXIDENTNO from %1 where ID = %2").arg(QLatin1String(c.tabelle)).arg(beleg)).toString(),
                  QStringLiteral("AT ATU12345678"));
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), c.art, beleg, ordner.path()).simplified();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QStringLiteral("USt. auf"))) << text.toStdString();
        for (const QString &s : {QStringLiteral("Gesamtbetrag ") + QString::fromUtf8(c.betrag),
                                 QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung gemäß § 4 Nr. 1b UStG."),
                                 QStringLiteral("USt-IdNr. ATU12345678")})
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}

// The Austrian business customer with a VAT number is invoiced a service without VAT, under the
// exemption a person chooses in the invoice for it: a service is no delivery, the hotel owes the
// VAT. The editor shows it and no VAT, the print its note, the payment reminder the invoice's amount.
TEST_F(DemoGelesen, TheAustrianHotelsServiceInvoiceIsUnderTheReverseChargeWithoutVat)
{
    DocumentEditingFrameBase *f = oeffnen(3, "MOV_INVOICES", "INVOICENO", "RE-40004");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->value().toInt(), 3);
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->currentText(), QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers"));
    EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QStringLiteral("400,00 €"));
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), QStringLiteral("400,00 €"));
    EXPECT_EQ(zeilen(f, "VATCODE").toStdString(), "P-30006 0,00 %");
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 3, id("MOV_INVOICES", "INVOICENO", "RE-40004"), ordner.path()).simplified();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("USt. auf"))) << text.toStdString();
    for (const char *s : {"Gesamtbetrag 400,00", "Steuerschuldnerschaft des Leistungsempfängers.", "USt-IdNr. ATU12345678"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lieferung"))) << text.toStdString();
    const QString mahnung = testsupport::belegDruckText(trans.get(), 5, id("MOV_DUNNINGS", "DUNNINGNO", "MA-60001"), ordner.path()).simplified();
    EXPECT_FALSE(mahnung.contains(QStringLiteral("476,00"))) << mahnung.toStdString();
    EXPECT_TRUE(mahnung.contains(QStringLiteral("400,00"))) << mahnung.toStdString();
}

} // namespace
