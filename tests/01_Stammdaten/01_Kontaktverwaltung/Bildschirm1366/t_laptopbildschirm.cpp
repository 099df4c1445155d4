/*
 * Opens the contact editor on a small test screen and measures whether its first page fits without
 * scrolling. KontaktBearbeiten does not return while the window is open, so the checks are handed
 * over beforehand with imFenster, run inside the open window and end by clicking its cancel
 * button.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "TestScreen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

using namespace ferolt::contacts;

namespace {

const testsupport::TestScreen bildschirm{1366, 768};

class KontaktFensterLaptopTest : public ContactTest
{
protected:
    // The base class comes first, since the inserts and Global() rely on what it sets up. The
    // session data are loaded last, after the rows are there.
    void SetUp() override
    {
        ContactTest::SetUp();
        installContactEditorWindow();
        sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
        kontakt(1, 1, 2, QStringLiteral("K-10001"), QStringLiteral("Zum Löwen GmbH"));
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        // Released before the base class takes down the data module.
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
};

// A customer opened with "Bearbeiten..." on a 1366x768 screen: the first page shows whole at the
// opening size, down to the check box of the conditions, and no scroll bar stands beside it.
TEST_F(KontaktFensterLaptopTest, TheBaseDataShowWholeDownToTheActiveBoxWithoutScrolling)
{
    // Shows that the step really ran; without it the test would pass even if no editor had
    // appeared.
    bool gesehen = false;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_KontakteNeuBearbeiten01 *>(w);
        ASSERT_NE(f, nullptr);
        gesehen = true;
        // Lets pending show and layout events run, so that the sizes below are final.
        QCoreApplication::processEvents();
        ASSERT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), f->TabSheetBasisdaten());
        // Room for the frame a window manager adds.
        EXPECT_LE(f->height() + 40, f->screen()->availableGeometry().height());
        // A scroll area puts its content into a viewport, so the area is two parents above the
        // page control.
        auto *rollbar = qobject_cast<QScrollArea *>(f->RzPageControlKontaktdaten()->parentWidget()->parentWidget());
        ASSERT_NE(rollbar, nullptr);
        EXPECT_FALSE(rollbar->verticalScrollBar()->isVisible());
        EXPECT_FALSE(rollbar->horizontalScrollBar()->isVisible());
        QCheckBox *aktiv = nullptr;
        for (QCheckBox *c : f->TabSheetBasisdaten()->findChildren<QCheckBox *>())
            if (c->text() == QStringLiteral("Kunde ist aktiv"))
                aktiv = c;
        ASSERT_NE(aktiv, nullptr);
        ASSERT_TRUE(aktiv->isVisible());
        // Both rectangles are converted to window coordinates. isVisible alone is not enough, as
        // it is also true for a box scrolled out of view.
        const QRect sichtbar(rollbar->viewport()->mapTo(f, QPoint(0, 0)), rollbar->viewport()->size());
        const QRect kasten(aktiv->mapTo(f, QPoint(0, 0)), aktiv->size());
        EXPECT_TRUE(sichtbar.contains(kasten)) << "box " << kasten.y() << "+" << kasten.height() << " in " << sichtbar.y() << "+"
                                               << sichtbar.height();
        // Its text whole at its width.
        EXPECT_GE(aktiv->width(), aktiv->sizeHint().width());
        EXPECT_GE(aktiv->height(), aktiv->sizeHint().height());
        f->ButtonAbbrechen()->click();
    });
    // -2 is the result of the cancelled window.
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), -2);
    EXPECT_TRUE(gesehen);
}

} // namespace
