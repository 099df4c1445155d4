/*
 * Types a whole document of one kind into its editor the way a user would, then checks what became
 * of it. Partner, two product rows, a text row and the document discount go through the widgets,
 * and the rows are read back in the test's transaction even before saving. After saveAll the
 * stored head is compared with recalculated totals, the printed text and the customer's account.
 * The kind number decides which price, print and account checks apply.
 */
#include "GetipptFixture.h"

// Static, so the tests of this class share one company; it must be set before tippen runs, which
// reads its connection and its dialogs.
testsupport::DemoCompany *Getippt::firma = nullptr;

void Getippt::tippen(const TippArt &a, int &gespeichert)
{
    // Stays 0 when an ASSERT leaves the method early, so the caller can tell a broken run from a
    // stored document. A failed EXPECT does not stop the run, and the ID is still handed back.
    gespeichert = 0;
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
    DocumentEditingFrameBase *f = neu(a.art);
    ASSERT_NE(f, nullptr);
    PositionDocumentModule &m = f->Modul();
    db::DataSet &k = *m.KopfDaten();

    // The partner: its number typed, then Tab.
    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    EXPECT_TRUE(nummer->isEnabled()) << "a new document takes a typed number";
    nummer->setFocus();
    QTest::keyClicks(nummer, QString::fromLatin1(a.partner));
    QTest::keyClick(nummer, Qt::Key_Return);
    // The ID is looked up separately from the editor. An unknown number gives an empty value,
    // which toInt turns into 0, and the run stops there.
    const int partner = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = '%1'").arg(QLatin1String(a.partner))).toInt();
    ASSERT_GT(partner, 0);
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), partner) << "Return looked the number up";
    EXPECT_TRUE(f->Partner()->cxRadioButtonStammdatenKunde->isChecked());
    EXPECT_EQ(nummer->text(), QString::fromLatin1(a.partner));

    // Two products by their numbers, quantities 12 and 1,5, a line discount and a text row.
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("12"), Qt::Key_Return);
    fusszeilePruefen(f, a.art, "12");
    zelleTippen(*g, 0, "DISCOUNT_PERCENTAGE", QStringLiteral("10"));
    fusszeilePruefen(f, a.art, "10 %");
    // The second product needs a row to be typed into, hence a hard stop here.
    ASSERT_GE(g->view()->rowCount(), 2) << "the filled row appends the next";
    zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30004"), Qt::Key_Return);
    zelleTippen(*g, 1, "AMOUNT", QStringLiteral("1,5"));
    fusszeilePruefen(f, a.art, "1,5");
    // Kinds up to 4 also get a typed price: 25.5 pieces at 1.20 must give 30.60. This row has no
    // discount yet, so the reduced total is the plain product. The quantity then goes back to 1.5,
    // which later checks expect.
    if (a.art <= 4) {
        zelleTippen(*g, 1, "AMOUNT", QStringLiteral("25,5"));
        zelleTippen(*g, 1, "PRICENET_LC", QStringLiteral("1,20"));
        fusszeilePruefen(f, a.art, "25,5 x 1,20");
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select TOTALNET_REDUCED_LC from %1 where %2 = %3 and PRODUCTNO = 'P-30004'")
                                  .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                  .arg(k.field(QStringLiteral("ID")).asInteger()))
                             .toDouble(),
                         30.6);
        zelleTippen(*g, 1, "AMOUNT", QStringLiteral("1,5"));
    }
    ASSERT_GE(g->view()->rowCount(), 3);
    // The row is made a free text row first, then its description is typed.
    ASSERT_TRUE(g->eingeben(2, QStringLiteral("POSTYPE"), int(ptFreierText)));
    zelleTippen(*g, 2, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Lieferung frei Haus"));

    const QString positionen = t.VorgangsPositionsTabelle;
    const QString kopfId = t.VorgangsIDFeldname;
    const int id = k.field(QStringLiteral("ID")).asInteger();
    // Finds a line by its product number, which works because each product is typed into one row
    // only.
    const auto menge = [&](const char *produkt) {
        return wert(QStringLiteral("select AMOUNT from %1 where %2 = %3 and PRODUCTNO = '%4'").arg(positionen, kopfId).arg(id).arg(QLatin1String(produkt)));
    };
    EXPECT_DOUBLE_EQ(menge("P-30001").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(menge("P-30004").toDouble(), 1.5) << "the decimal comma is read as one";
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DISCOUNT_PERCENTAGE from %1 where %2 = %3 and PRODUCTNO = 'P-30001'").arg(positionen, kopfId).arg(id)).toDouble(), 10.0);
    // Kinds 7 and 8 are left out because they have no price for this product.
    if (a.art != 7 && a.art != 8)
        EXPECT_GT(wert(QStringLiteral("select PRICENET_LC from %1 where %2 = %3 and PRODUCTNO = 'P-30004'").arg(positionen, kopfId).arg(id)).toDouble(), 0)
            << "the typed number brought the product's price";

    // The document discount typed into its field.
    if (f->Preisleiste()) {
        QDoubleSpinBox *rabatt = f->Preisleiste()->cxDBCurrencyEditRabatt;
        rabatt->setFocus();
        rabatt->selectAll();
        QTest::keyClicks(rabatt, QStringLiteral("5"));
        // Tab leaves the field, and the head is expected to hold the 5 right afterwards.
        QTest::keyClick(rabatt, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), 5.0);
        // Every line is re-priced with the 5 % (its own 10 % included), the text row stays, and
        // the footer and head follow at once.
        auto zeilen = std::make_unique<db::FbQuery>(&firma->dm->IB_ConnectionMain, trans.get());
        zeilen->sql() << QStringLiteral("select POSTYPE, AMOUNT, DISCOUNT_PERCENTAGE, TOTALNET_LC, TOTALNET_REDUCED_LC from %1 where %2 = %3")
                             .arg(positionen, kopfId)
                             .arg(id);
        double netto = 0;
        int gerechnet = 0;
        for (zeilen->open(); !zeilen->eof(); zeilen->next()) {
            const double voll = zeilen->field(QStringLiteral("TOTALNET_LC")).asDouble();
            // Must come before the test for a zero total: a text row without an amount would
            // otherwise be taken for the empty row and be expected to carry 5 %.
            if (zeilen->field(QStringLiteral("POSTYPE")).asInteger() == int(ptFreierText)) {
                EXPECT_EQ(zeilen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 0) << "a text row takes no discount";
                continue;
            }
            // A product without a price also has a zero total and ends here, which is why the
            // purchase kinds count one priced line below instead of two.
            if (voll == 0) {
                // The empty row at the end takes the discount too, and is stored with it.
                EXPECT_DOUBLE_EQ(zeilen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5.0) << "the empty row";
                continue;
            }
            ++gerechnet;
            // P-30001 held its own 10 % a moment ago; the document discount replaces it, so 5 is
            // expected and not the 14.5 % both would give together.
            EXPECT_DOUBLE_EQ(zeilen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5.0);
            const double reduziert = zeilen->field(QStringLiteral("TOTALNET_REDUCED_LC")).asDouble();
            // The tolerance grows with the quantity, since a unit price rounded to cents can shift
            // the line by half a cent per piece. For 12 pieces it is 0.006 * 12 + 0.001 = 0.073,
            // for 1.5 pieces 0.010.
            EXPECT_NEAR(reduziert, voll * 0.95, 0.006 * zeilen->field(QStringLiteral("AMOUNT")).asDouble() + 0.001) << "the line is priced with it";
            netto += reduziert;
        }
        EXPECT_EQ(gerechnet, a.art == 7 || a.art == 8 ? 1 : 2) << "the purchase kinds have no price for P-30004";
        // The same column name means two things: in a row TOTALNET_LC is the amount before the
        // discount, in the head it is the sum of the reduced row amounts.
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_LC")).asDouble(), netto, 0.005) << "the head follows at once";
        fusszeilePruefen(f, a.art, "5 % on the document");
        // The grid shows what the rows now hold.
        QCoreApplication::processEvents();
        grid::GridView *v = g->view();
        for (int r = 0; r < v->rowCount(); ++r) {
            // Rows are matched by their ID, so the comparison does not depend on the order in
            // which the grid shows them.
            const int zeile = v->value(r, v->columnByName(QStringLiteral("ID"))).toInt();
            SCOPED_TRACE(r);
            for (const char *spalte : {"DISCOUNT_PERCENTAGE", "TOTALNET_REDUCED_LC"})
                EXPECT_NEAR(v->value(r, v->columnByName(QLatin1String(spalte))).toDouble(),
                            wert(QStringLiteral("select coalesce(%1, 0) from %2 where ID = %3").arg(QLatin1String(spalte), positionen).arg(zeile)).toDouble(),
                            0.005)
                    << spalte;
        }
    }

    // Nothing asked about the currency, the home currency and the settings' price kind kept.
    for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
        EXPECT_FALSE(r.text.startsWith(QStringLiteral("Die Währung des aktuellen Vorgangs"))) << r.text.toStdString();
    EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
    const TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    if (a.art != 7 && a.art != 8)
        EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), ge.PreisArtVorgang == paNetto ? 1 : 0);

    std::int8_t code = 0;
    // A result of -1 means no document stopped the saving. The registry asked is the one added
    // last, so it has to be the one this document was opened in.
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << "stopped at a document, code " << int(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(wert(QStringLiteral("select USERID from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt(), -102) << "the clerk is set";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where %2 = %3 and POSTYPE = %4").arg(positionen, kopfId).arg(id).arg(int(ptFreierText))).toInt(), 1);

    // The first column numbers every row once.
    for (const char *spalte : {"POSID", "POSNO"})
        EXPECT_EQ(wert(QStringLiteral("select count(%4) - count(distinct %4) from %1 where %2 = %3").arg(positionen, kopfId).arg(id).arg(QLatin1String(spalte))).toInt(), 0)
            << spalte;

    // The head holds what the document model adds up from the stored rows.
    ferolt::documents::TGesamtWerte g2;
    // Recalculates from the stored rows, using the price kind and date of the head, so the head's
    // totals are checked against a second result.
    ferolt::documents::ErmittleGesamtWerte(TVorgangsArt(a.art), trans.get(), id, IntZuPreisArt(k.field(QStringLiteral("PRICEKIND")).asInteger()),
                                           k.field(t.VorgangsDatumFeldname).asDateTime(), QStringLiteral("DE"), g2);
    // Keeps the comparisons below from passing with zero on both sides.
    EXPECT_GT(g2.GesamtBetragNettoEigen, 0);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toDouble(), g2.GesamtBetragNettoEigen, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toDouble(),
                g2.GesamtBetragReduziertBruttoEigen, 0.005);

    // The print of a kind that shows prices: the stored head's net, VAT and gross, which add up.
    if (a.art != 2 && a.art != 8) {
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), a.art, id, ordner.path());
        // Amounts are searched for in German notation, so 1234.5 becomes 1.234,50.
        const QLocale de(QLocale::German);
        // Takes any SQL expression over the head's columns, which the VAT part below uses for
        // coalesce and a difference.
        const auto kopf = [&](const QString &spalte) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(spalte, t.VorgangsKopfTabelle).arg(id)).toDouble();
        };
        const auto gedruckt = [&](const QString &vorne, double betrag) {
            // The label is used as a pattern, so a caller must escape special characters in it.
            // Only white space may stand between label and amount, and the word boundary keeps
            // 19,00 from matching the start of 19,005.
            const QString muster = vorne + QStringLiteral("\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b");
            EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
        };
        const double netto = kopf(QStringLiteral("TOTALNET_LC")), brutto = kopf(QStringLiteral("TOTALGROSS_REDUCED_LC"));
        gedruckt(QStringLiteral("Summe netto"), netto);
        double steuer = 0;
        // A head has four VAT slots; those without a rate or an amount are skipped, as no line is
        // expected for them.
        for (int n = 1; n <= 4; ++n) {
            const double satz = kopf(QStringLiteral("coalesce(VAT%1_PERCENT, 0)").arg(n));
            const double betrag = kopf(QStringLiteral("coalesce(VAT%1_AMOUNT_NET_LC, 0)").arg(n));
            if (satz <= 0 || betrag == 0)
                continue;
            // The NET column of a slot holds the tax itself and GROSS the taxed amount with it, so
            // the base is their difference: GROSS 119 and NET 19 at 19 % must print as 19,00 % on
            // 100,00 with 19,00 behind it.
            gedruckt(QRegularExpression::escape(QStringLiteral("zzgl. %1 % USt. auf %2").arg(de.toString(satz, 'f', 2),
                                                de.toString(kopf(QStringLiteral("VAT%1_AMOUNT_GROSS_LC - VAT%1_AMOUNT_NET_LC").arg(n)), 'f', 2))),
                     betrag);
            steuer += betrag;
        }
        // Shows that at least one VAT line was really looked for.
        EXPECT_GT(steuer, 0);
        gedruckt(QStringLiteral("Gesamtbetrag"), brutto);
        EXPECT_NEAR(netto + steuer, brutto, 0.005) << "the printed figures add up";
        // The payment condition's text the document took stands once: a closing text that said
        // the same printed it twice, and beside a condition that pays out said the contrary.
        const QString bedingung =
            ferolt::richtext::toPlainText(wert(QStringLiteral("select PAYMENT_CONDITION_TEXT_L01 from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id))
                                              .toByteArray())
                .simplified();
        // A document without a condition text has nothing to count. White space is collapsed on
        // both sides, so a line break in the print does not hide the text.
        if (!bedingung.isEmpty())
            EXPECT_EQ(text.simplified().count(bedingung), 1) << bedingung.toStdString() << "\n" << text.toStdString();
        // The customer's account counts the document with the amount it charges: owed for an invoice, due to him for a credit note.
        if (a.art == 3 || a.art == 4)
            EXPECT_NEAR(wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = %1 and ID = %2").arg(a.art == 3 ? 0 : 1).arg(id)).toDouble(),
                        a.art == 3 ? -brutto : brutto, 0.005);
    }
    // Set last, after every check that can end the method early.
    gespeichert = id;
}
