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
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        Bearbeitungsmodul::TearDown();
    }
    DocumentEditingFrameBase *oeffnen(int k, int id)
    {
        TVorgangsVerarbeitung &r = registry(k);
        EXPECT_EQ(r.editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        return m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }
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
        QTest::mouseMove(host.get(), QPoint(host->width() / 2, 5));
        EXPECT_TRUE(QTest::qWaitFor([s] { return !s->RzPanelLegende->isVisible(); })) << "hidden when the pointer leaves";
        host->hide();
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

} // namespace
