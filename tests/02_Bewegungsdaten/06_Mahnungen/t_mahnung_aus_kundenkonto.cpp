// A dunning letter opened from the customer account of the main window: its row's edit action, by
// key and by button, brings up the dunning editor with that letter.
#include "DemoCompany.h"

#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "02_Bewegungsdaten/11_Kontostand/uFR_KontaktKontoStatus01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ferolt;
using namespace ferolt::contactaccount;

namespace {

// Runs the customer account page inside a plain window on the demo company, focuses the row of a
// dunning letter and triggers its edit action twice, by F3 and by the button. The editor opens
// modally and blocks the triggering call, so a GeoeffnetesFenster has to be set watching
// beforehand; it notes title and tab and closes the window. Session data and the dunning
// registration are set up once for the suite, while the grid services are global and are replaced
// and reset around each test.
class MahnungAusKundenkonto : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created()) {
            ferolt::lookups::loadSessionData(*Global());
            dunning::MahnwesenRegistrieren();
        }
    }
    static void TearDownTestSuite()
    {
        dunning::MahnwesenEntfernen();
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        // Each right is granted, so the edit action cannot be disabled for want of one.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        firma->dialoge.clear();
    }
    void TearDown() override { gridAktionsDienste() = GridAktionsDienste(); }

    static testsupport::DemoCompany *firma;
};

testsupport::DemoCompany *MahnungAusKundenkonto::firma = nullptr;

// What the modal window that opens shows, read while it is open and then closed by "Abbrechen".
struct GeoeffnetesFenster
{
    QString titel, reiter;
    // Asked again while nothing opens, for a bounded number of times.
    void beobachten(int versuche = 100)
    {
        // The modal window runs an event loop of its own, in which this timer still fires; the key
        // press or click returns only after the window is closed. Starting with 100 tries it looks
        // 101 times, 50 ms apart, about five seconds in all. If nothing opens, both strings stay
        // empty and the caller's expectations fail. The lambda holds this, so the object must
        // outlive the last timer.
        QTimer::singleShot(50, [this, versuche] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w) {
                if (versuche > 0)
                    beobachten(versuche - 1);
                return;
            }
            titel = w->windowTitle();
            if (auto *tabs = w->findChild<QTabWidget *>())
                reiter = tabs->tabText(tabs->currentIndex());
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        });
    }
};

} // namespace

TEST_F(MahnungAusKundenkonto, TheEditActionOfALettersRowOpensTheDunningEditorByKeyAndButton)
{
    QWidget panel;
    panel.resize(1200, 700);
    QWidget *seite = KontaktKontoStatusFrameErzeugen(nullptr, &panel, 0, false);
    ASSERT_NE(seite, nullptr);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(seite);
    ASSERT_NE(f, nullptr);
    // Shortcuts reach only an active window.
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    grid::GridView *v = f->view();
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("INSTANCETYPE"));
    int zeile = -1;
    // Stops at the first data row with INSTANCETYPE 2; rows of another kind are passed over before
    // their value is read.
    for (int r = 0; r < v->rowCount() && zeile < 0; ++r)
        if (v->rowKind(r) == grid::RowKind::Data && v->value(r, art).toInt() == 2)
            zeile = r;
    ASSERT_GE(zeile, 0) << "the demo company has a dunning letter in its account";
    v->setFocusedRowIndex(zeile);
    // Brings the actions in line with the row just focused, which gives the edit action its
    // caption for a letter.
    f->ActionsDeAktivieren();
    ASSERT_EQ(f->ActionReferenzVorgangBearbeiten->text(), QStringLiteral("Mahnung bearbeiten..."));
    ASSERT_TRUE(f->ActionReferenzVorgangBearbeiten->isEnabled());

    // F3 on the list, as a person presses it.
    GeoeffnetesFenster perTaste;
    perTaste.beobachten();
    QWidget *liste = f->findChild<grid::GridControl *>();
    ASSERT_NE(liste, nullptr);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_F3);
    EXPECT_EQ(perTaste.titel, QStringLiteral("Mahnung bearbeiten"));
    EXPECT_TRUE(perTaste.reiter.startsWith(QStringLiteral("MA ("))) << perTaste.reiter.toStdString();

    // The button of the lower panel.
    QAbstractButton *knopf = nullptr;
    // The caption alone is not enough: a hidden button with the same text could not be clicked.
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (b->text() == QStringLiteral("Mahnung bearbeiten...") && b->isVisible())
            knopf = b;
    ASSERT_NE(knopf, nullptr);
    GeoeffnetesFenster perKnopf;
    perKnopf.beobachten();
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(perKnopf.titel, QStringLiteral("Mahnung bearbeiten"));
    // Deleting the page takes it off its parent's list of children, so panel does not delete it
    // again.
    delete seite;
}
