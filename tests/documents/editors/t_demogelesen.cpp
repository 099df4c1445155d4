// What a person reads in the demo company's documents: who made them and each row's list price.
#include "GetipptFixture.h"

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
    EXPECT_EQ(zeilen.join(QLatin1Char('|')).toStdString(), "P-30005 0,87 €|P-30006 60,00 €");
    EXPECT_EQ(f->Zusammenfassung()->Nettobetrag->text(), QStringLiteral("340,50 €"));
    EXPECT_EQ(f->Zusammenfassung()->Bruttobetrag->text(), QStringLiteral("405,20 €"));
}

} // namespace
