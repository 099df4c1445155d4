// The sales editor windows keep the room of their head pages and grid when a person drags them
// smaller; larger stays free.
#include "EditorsFixture.h"

#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragNeuBearbeiten01.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFO_LieferscheinNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "documents/editors/DocumentEditorWindow.h"

#include <QTest>

#include <functional>

using ferolt::documenteditors::DocumentEditorWindow;

namespace {

// Opens four sales editor windows in turn, asks each for a size below its minimum and then for a
// larger one, and checks the size it takes. The class adds nothing to its base; it gives the test
// its own suite name.
class Fenstergroesse : public EditorsTest
{
};

} // namespace

TEST_F(Fenstergroesse, TheSalesWindowsDoNotShrinkBelowTheirMinimum)
{
    using Fabrik = std::function<std::unique_ptr<DocumentEditorWindow>(db::FbTransaction *)>;
    // Holds factories, not windows, so that one window at a time exists, made with the test's
    // transaction.
    const std::pair<const char *, Fabrik> fenster[] = {
        {"quote", [](db::FbTransaction *t) { return std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(t); }},
        {"order", [](db::FbTransaction *t) { return std::make_unique<ferolt::orders::TFO_AuftragNeuBearbeiten01>(t); }},
        {"delivery note", [](db::FbTransaction *t) { return std::make_unique<ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01>(t); }},
        {"invoice", [](db::FbTransaction *t) { return std::make_unique<ferolt::invoices::TFO_RechnungNeuBearbeiten01>(t); }},
    };
    for (const auto &[was, machen] : fenster) {
        SCOPED_TRACE(was);
        std::unique_ptr<DocumentEditorWindow> w = machen(trans.get());
        w->show();
        // The size is checked once the window is on screen, when its layout has been applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_GE(w->width(), 1004);
        EXPECT_GE(w->height(), 704);
        // Both sides are below the minimum, so width and height must each be held.
        w->resize(700, 500);
        EXPECT_EQ(w->size(), QSize(1004, 704));
        w->resize(1200, 800);
        EXPECT_EQ(w->size(), QSize(1200, 800)) << "larger is free";
        w->hide();
    }
}
