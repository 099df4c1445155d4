// A product's second number as long as the product editor takes it (255 characters) typed there,
// the product typed into a row of every kind and the document saved: the stored row holds the
// number whole.

#include "GetipptFixture.h"

#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"

namespace {

class GetippteProduktnummer2 : public Getippt
{
protected:
    void SetUp() override
    {
        Getippt::SetUp();
        ferolt::products::installProductEditorWindow();
        ferolt::offers::registerOfferParts();
        ferolt::invoices::registerInvoiceParts();
    }
    void TearDown() override
    {
        ferolt::products::produktEditorFenster() = {};
        Getippt::TearDown();
    }
    // P-30001 opened in the product editor, the text typed into "Produktnummer 2 (optional):"
    // over what stands there, "Speichern" clicked; what the field held before the click.
    QString imProdukteditorTippen(const QString &text)
    {
        const int produkt = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
        EXPECT_GT(produkt, 0);
        QString imFeld;
        bool offen = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ferolt::products::TFO_ProduktNeuBearbeiten01 *>(QApplication::activeModalWidget());
            if (!w)
                return;
            offen = true;
            QLineEdit *feld = w->cxDBMaskEditKontaktnummerExtern;
            feld->setFocus();
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(feld, text);
            imFeld = feld->text();
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            if (w->isVisible())
                w->abbrechenAction()->trigger();
        });
        EXPECT_EQ(ferolt::products::ProduktBearbeiten(trans.get(), produkt, true, true), produkt);
        EXPECT_TRUE(offen);
        return imFeld;
    }
    // No message since the count given, and the document's row of P-30001 holds the number.
    void gespeichertPruefen(int art, int id, const QString &nummer2, std::size_t meldungen)
    {
        for (std::size_t i = meldungen; i < firma->dialoge.requests().size(); ++i)
            ADD_FAILURE() << firma->dialoge.requests()[i].text.toStdString();
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        EXPECT_EQ(wert(QStringLiteral("select PRODUCTNO_EXTERNAL from %1 where %2 = %3 and PRODUCTNO = 'P-30001'")
                           .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                           .arg(id))
                      .toString(),
                  nummer2);
    }
    // Digits to the length, each tenth one a letter, so a cut anywhere shows.
    static QString nummer(int laenge)
    {
        QString s;
        for (int i = 1; s.size() < laenge; ++i)
            s += i % 10 == 0 ? QChar(QLatin1Char('A' + (i / 10) % 26)) : QChar(QLatin1Char('0' + i % 10));
        return s;
    }
};

// Five characters past the column's 255 are refused by the field, not by the save; every kind's
// row then takes the 255 of the product.
TEST_F(GetippteProduktnummer2, TheProductsSecondNumberOfTheColumnsFullLengthIsStoredWholeInEveryKindsRow)
{
    const QString lang = nummer(255);
    EXPECT_EQ(imProdukteditorTippen(lang + QStringLiteral("WXYZ5")), lang) << "the field stops at the column's length";
    ASSERT_EQ(wert(QStringLiteral("select PRODUCTNO_EXTERNAL from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toString(), lang);

    for (const TippArt &a : {TippArt{0, "K-10001"}, TippArt{1, "K-10001"}, TippArt{2, "K-10001"}, TippArt{3, "K-10001"},
                             TippArt{4, "K-10001"}, TippArt{7, "L-20001"}, TippArt{8, "L-20001"}}) {
        SCOPED_TRACE(testing::Message() << "kind " << a.art);
        const std::size_t meldungen = firma->dialoge.requests().size();
        DocumentEditingFrameBase *f = neuFuer(a.art, a.partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        std::int8_t code = 0;
        EXPECT_EQ(registries.back()->saveAll(false, &code), -1) << "stopped at a document, code " << int(code);
        gespeichertPruefen(a.art, f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger(), lang, meldungen);
    }
}

// A quote and an invoice in their windows: the customer's number and Return, the product's number
// and Return in the first row, "Speichern".
TEST_F(GetippteProduktnummer2, AQuoteAndAnInvoiceSavedInTheirWindowsKeepTheWholeSecondNumber)
{
    const QString lang = nummer(255);
    ASSERT_EQ(imProdukteditorTippen(lang), lang);
    struct Art
    {
        int art;
        std::function<int(db::FbTransaction *)> neu;
    };
    for (const Art &a : {Art{0, [](db::FbTransaction *t) { return ferolt::offers::AngebotNeu(t, nullptr, nullptr); }},
                         Art{3, [](db::FbTransaction *t) { return ferolt::invoices::RechnungNeu(t, nullptr, nullptr); }}}) {
        SCOPED_TRACE(testing::Message() << "kind " << a.art);
        const std::size_t meldungen = firma->dialoge.requests().size();
        bool getippt = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
            if (!w)
                return;
            auto *f = w->findChild<DocumentEditingFrameBase *>();
            ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
            if (f && g) {
                partnerTippen(*f, "K-10001");
                zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
                getippt = true;
                QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            }
            if (w->isVisible())
                w->ButtonAbbrechen->click();
        });
        const int id = a.neu(trans.get());
        EXPECT_TRUE(getippt);
        ASSERT_GT(id, 0) << "saved";
        gespeichertPruefen(a.art, id, lang, meldungen);
    }
}

// Typed into a cell of the positions grid whose column is narrower than the typing: the cell stops
// at the column's length, as the editor's fields do, and the row is stored with what it shows.
TEST_F(GetippteProduktnummer2, ACellOfThePositionsStopsAtItsColumnsLength)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid &g = *grid(f);
    zelleTippen(g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    const int zeile = g.view()->rowCount() - 1;
    typWaehlen(g, zeile, ptFreierArtikel);
    zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Sonderanfertigung"));
    struct Fall
    {
        const char *spalte; // the grid's column
        const char *feld;   // the position's column behind it
        int laenge;         // what the column holds
    };
    for (const Fall &c : {Fall{"PRODUCTNO_FREE", "PRODUCTNO", 100}, Fall{"POSNO", "POSNO", 20}}) {
        SCOPED_TRACE(c.spalte);
        const std::size_t meldungen = firma->dialoge.requests().size();
        const QString lang = nummer(c.laenge);
        grid::GridColumn *spalte = g.view()->columnByName(QLatin1String(c.spalte));
        ASSERT_NE(spalte, nullptr);
        ASSERT_TRUE(g.gridControl()->editCell(zeile, spalte));
        auto *e = qobject_cast<QLineEdit *>(g.gridControl()->cellEditor());
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, lang + QStringLiteral("VWXYZ"));
        EXPECT_EQ(e->text(), lang) << "the cell takes no more than the column holds";
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        for (std::size_t i = meldungen; i < firma->dialoge.requests().size(); ++i)
            ADD_FAILURE() << firma->dialoge.requests()[i].text.toStdString();
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where OFFERID = %2 and POSTYPE = 1").arg(QLatin1String(c.feld)).arg(id))
                      .toString(),
                  lang);
    }
}

} // namespace
