// The formatting toolbars of a document's text pages at the window's opening size on the screen
// the program is made for: every button and box stands where a person can click it.

#include "GetipptFixture.h"

#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftNeuBearbeiten01.h"
#include "TestScreen.h"
#include "ToolbarReach.h"
#include "documents/KopfSeiten.h"
#include "documents/editors/FrameParts.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

// A static object, so the screen size is set up before the test body creates a window.
const testsupport::TestScreen screen{1280, 1024};

namespace {

using Textleisten = Getippt;

TEST_F(Textleisten, EveryControlOfTheTextPagesCanBeReachedAtTheOpeningSize)
{
    // The ASSERTs leave only this lambda. If the first window fails, the second is still checked.
    const auto pruefen = [](ferolt::documenteditors::DocumentEditorWindow &w, const char *name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        // Reachability is measured on real geometry, so the window has to be on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto *f = w.findChild<DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
        QTabWidget *seiten = f->Texte()->RzPageControlTextbausteine;
        for (int i = 0; i < seiten->count(); ++i) {
            QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(i).center());
            QCoreApplication::processEvents();
            // A second round picks up work that handlers of the first round only posted, such as a
            // late layout.
            QCoreApplication::processEvents();
            int gesehen = 0;
            // Entries may be null, and the bars of the pages not in front are hidden. Both are
            // skipped.
            for (QToolBar *leiste : f->Texte()->Werkzeugleisten)
                if (leiste && leiste->isVisible()) {
                    ++gesehen;
                    const QStringList fehlen = testsupport::unerreichbareControls(leiste);
                    EXPECT_TRUE(fehlen.isEmpty()) << seiten->tabText(i).toStdString() << ", window " << w.width()
                                                  << " wide, unreachable: " << fehlen.join(QStringLiteral(", ")).toStdString();
                }
            // Without this count a page that shows no bar would pass with nothing checked.
            EXPECT_EQ(gesehen, 1) << seiten->tabText(i).toStdString();
        }
        testsupport::bildSichern(&w, name);
        // Drops the new document before the window is destroyed at the end of its block.
        w.AlleAbbrechen();
    };
    {
        // Each window has its own block, so the first is gone before the second opens its
        // document.
        ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
        pruefen(w, "angebot-texte");
    }
    {
        ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
        pruefen(w, "gutschrift-texte");
    }
}

} // namespace
