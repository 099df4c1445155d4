// The empty last row of a document's positions after the person looked at the preview: back on
// the document's tab, the next position is typed into it.

#include "GetipptFixture.h"

#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "documents/editors/DocumentEditorPages.h"
#include "documents/editors/PositionsGrid.h"

#include <QTabBar>

namespace {

using GetippteLeerzeile = Getippt;

TEST_F(GetippteLeerzeile, BackFromThePreviewTheDocumentEndsWithAnEmptyRowAgain)
{
    ferolt::documenteditors::VorschauSeiteInstallieren();
    {
        ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto *f = w.findChild<DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        partnerTippen(*f, "K-10001");
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        ASSERT_EQ(g->view()->rowCount(), 2) << "the product row and the empty one";

        // To the preview and back, by clicking the tabs.
        QTabBar *reiter = w.tabs()->tabBar();
        const int dokument = w.tabs()->currentIndex();
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(w.tabs()->indexOf(w.vorschauSeite())).center());
        EXPECT_EQ(w.tabs()->currentWidget(), w.vorschauSeite());
        QCoreApplication::processEvents();
        db::DataSet &positionen = *f->Modul().PositionsDaten();
        EXPECT_EQ(positionen.recordCount(), 1) << "the preview shows no empty row";
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(dokument).center());
        ASSERT_EQ(w.tabs()->currentIndex(), dokument);
        QCoreApplication::processEvents();
        ASSERT_EQ(positionen.recordCount(), 2) << "the empty row is back";
        ASSERT_EQ(g->view()->rowCount(), 2);
        grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
        EXPECT_TRUE(g->view()->value(1, produkt).toString().isEmpty());

        // The next position goes into it, and the row after it is there for the one after.
        zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30004"));
        EXPECT_EQ(g->view()->displayText(1, produkt), QStringLiteral("P-30004"));
        EXPECT_EQ(positionen.recordCount(), 3);
        w.AlleAbbrechen();
    }
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
}

} // namespace
