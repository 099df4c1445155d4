// The summary bar below the positions of quotes and orders as a person meets it: the legend of
// the position kinds under the pointer and the totals with their currency.

#include "EditorFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/FrameParts.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using ferolt::documenteditors::DocumentEditingFrameBase;

namespace {

// Opens quotes and orders in a bare host widget and reads the summary bar beneath their positions.
// Each case writes a document head with kopf, lets oeffnen load it through the registry of its
// kind, then checks the SummaryBar of the frame it gets back. The head has to be stored before
// oeffnen runs. Both tests release and clear the registries after each case, so the next one
// starts on the same host without the previous document.
class Zusammenfassung : public Bearbeitungsmodul
{
protected:
    void SetUp() override
    {
        Bearbeitungsmodul::SetUp();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
        host->resize(1200, 700);
    }
    void TearDown() override
    {
        // The modules go while host is still alive, because editDocument was handed that widget;
        // the base fixture is torn down last.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        Bearbeitungsmodul::TearDown();
    }
    // Gives nullptr when the registry has no first module or its frame is of another type. A
    // failed editDocument is only recorded here, so callers must assert the pointer before using
    // it.
    DocumentEditingFrameBase *oeffnen(int k, int id)
    {
        TVorgangsVerarbeitung &r = registry(k);
        EXPECT_EQ(r.editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        return m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }
    // Searches nested children too and counts hidden labels. The list keeps the order findChildren
    // yields, so comparing it checks order as well as wording.
    static QStringList texte(QWidget *w)
    {
        QStringList t;
        for (const QLabel *l : w->findChildren<QLabel *>())
            t << l->text();
        return t;
    }

    std::unique_ptr<QWidget> host;
};

TEST_F(Zusammenfassung, TheLegendShowsThePositionKindsWhileThePointerRestsOnItsLink)
{
    const QStringList beide = {"Stammdaten-Produkt", "Freies Produkt", "Freie Textposition"};
    const std::vector<std::pair<int, QStringList>> faelle = {
        {0, beide + QStringList{"Alternativ (Stammdaten-Produkt)", "Alternativ (Freies Produkt)"}},
        {1, beide},
    };
    for (const auto &[k, arten] : faelle) {
        SCOPED_TRACE(k);
        kopf(k, 60 + k, QStringLiteral("N-%1").arg(k));
        DocumentEditingFrameBase *f = oeffnen(k, 60 + k);
        ASSERT_TRUE(f);
        // isVisible is false for any child of a hidden window, so without this the hidden legend
        // below would prove nothing and the wait for it would time out.
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        ferolt::documenteditors::SummaryBar *s = f->Zusammenfassung();
        QLabel *link = s->RzLabelLegende;
        EXPECT_EQ(link->text().contains(QStringLiteral("Legende...")), true);
        EXPECT_FALSE(s->RzPanelLegende->isVisible());
        QTest::mouseMove(host.get(), link->mapTo(host.get(), link->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([s] { return s->RzPanelLegende->isVisible(); })) << "the legend after a short rest";
        EXPECT_EQ(texte(s->RzPanelLegende), arten);
        // Above the link, within the positions box.
        EXPECT_LE(s->RzPanelLegende->geometry().bottom(), link->mapTo(s->RzPanelLegende->parentWidget(), QPoint(0, 0)).y());
        // With the host 1200 wide this is the point (600, 5), at the top edge and off the link.
        QTest::mouseMove(host.get(), QPoint(host->width() / 2, 5));
        EXPECT_TRUE(QTest::qWaitFor([s] { return !s->RzPanelLegende->isVisible(); })) << "hidden when the pointer leaves";
        host->hide();
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

TEST_F(Zusammenfassung, TheOwnTotalsNameTheOwnCurrencyWithTwoDecimals)
{
    // The symbol stands where the own currency puts it.
    const auto &w = ferolt::lookups::LookupLists::current()->ksdWaehrungen.StandardWaehrung();
    // Builds the whole expected label: "12,35" becomes the number, a space and the symbol, or the
    // symbol, a space and the number.
    const auto mitSymbol = [&w](const QString &zahl) {
        return w.wrFormat == pfWaehrungszeichenAngehaengt ? zahl + QLatin1Char(' ') + w.wrSymbol : w.wrSymbol + QLatin1Char(' ') + zahl;
    };
    ASSERT_FALSE(w.wrSymbol.isEmpty());
    struct Fall
    {
        int art, waehrung;
        const char *werte;
        QString netto, brutto, rohertrag;
    };
    // Currency 0 and 1 (euro by its ID) are both the own currency.
    const std::vector<Fall> faelle = {
        {0, 0, "TOTALNET_LC = 1234.5, TOTALGROSS_REDUCED_LC = 1469.055, GROSSPROFIT_LC = 12.345", "1.234,50", "1.469,06", "12,35"},
        {1, 1, "TOTALNET_LC = 0, TOTALGROSS_REDUCED_LC = 0, GROSSPROFIT_LC = -3", "0,00", "0,00", "-3,00"},
    };
    int n = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(n);
        // The cases get IDs 70 and 71, and the trace above still shows 0 and 1.
        const int id = 70 + n++;
        kopf(c.art, id, QStringLiteral("S-%1").arg(id));
        // Runs before oeffnen so that the frame loads these amounts. Halves round up in the
        // expected texts: 1469.055 gives 1.469,06 and 12.345 gives 12,35.
        sql(QStringLiteral("update %1 set CURRENCY = %2, %3 where ID = %4").arg(art(c.art).VorgangsKopfTabelle).arg(c.waehrung).arg(QLatin1String(c.werte)).arg(id));
        DocumentEditingFrameBase *f = oeffnen(c.art, id);
        ASSERT_TRUE(f);
        ferolt::documenteditors::SummaryBar *s = f->Zusammenfassung();
        EXPECT_EQ(s->Nettobetrag->text(), mitSymbol(c.netto));
        EXPECT_EQ(s->Bruttobetrag->text(), mitSymbol(c.brutto));
        EXPECT_EQ(s->Rohertrag->text(), mitSymbol(c.rohertrag));
        // The host is never shown in this test, so isVisible would be false in any case;
        // isVisibleTo asks whether the label would appear once the bar does.
        EXPECT_FALSE(s->NettoGleich->isVisibleTo(s)) << "no foreign amount";
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

} // namespace
