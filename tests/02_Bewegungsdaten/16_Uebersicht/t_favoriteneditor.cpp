// "Favoriten bearbeiten": offering, assigning, removing and reordering, and how it is left.

#include "FavoritenFixture.h"
#include "ModalSteps.h"

#include "02_Bewegungsdaten/16_Uebersicht/uUN_Favoriten.h"
#include "configuration/favourites/uFO_FavoritenNeuBearbeiten01.h"
#include "configuration/favourites/uFO_FavoritenNeuBearbeitenDM.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <gtest/gtest.h>

using ferolt::ui::ScriptedResponder;

namespace {

// Drives the favourites editor through its list widgets and actions and checks what it does to the
// list it was given. For the fixture tests three favourites are set in memory, handed over through
// a pointer in the data module, and the dialog is shown without blocking. The tests then select
// rows, trigger actions or call the drop handler, and read the two lists, the change flag, the
// dialog result and the favourites file. The closing test goes through the modal entry function
// instead, where prepared steps operate each dialog as it opens.
QStringList namen(const QListWidget *l)
{
    QStringList n;
    for (int i = 0; i < l->count(); ++i)
        n << l->item(i)->text();
    return n;
}

class FavoritenEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set in memory only. No file exists until something saves, which the cancel test relies
        // on when it checks that none was written.
        favoriten.setListe({{QStringLiteral("Kunden - Übersicht"), 1, 0},
                            {QStringLiteral("Rechnungen - Übersicht"), 12, 1},
                            {QStringLiteral("Umsatz"), 38, 2}});
        dm.ZeigerAufFavoritenListe = &favoriten;
        fenster = std::make_unique<TFO_FavoritenNeuBearbeiten01>(&dm);
        fenster->show();
        // Lets the pending show and layout events run first, because the drop tests take their
        // positions from the row rectangles.
        QApplication::processEvents();
    }
    QListWidget *verfuegbar() const { return fenster->cxListViewVerfuegbareFavoriten; }
    QListWidget *angezeigt() const { return fenster->cxListViewAngezeigteFavoriten; }
    // Selects rows by their text, walking the list from the top, so the order of the names passed
    // in has no effect. A name that is not on offer on the current page is passed over silently.
    void waehlen(QListWidget *l, const QStringList &was)
    {
        l->clearSelection();
        for (int i = 0; i < l->count(); ++i)
            if (was.contains(l->item(i)->text()))
                l->item(i)->setSelected(true);
    }
    // Reads through a fresh object, so the answer comes from the stored file and not from the list
    // in memory that the dialog was given.
    QStringList gespeichert()
    {
        TFavoriten f;
        f.HoleFavoritenAusDatei();
        QStringList n;
        for (const TFavoritenItem &i : f.Liste())
            n << i.Name;
        return n;
    }

    // The order of these members matters: they are destroyed from the bottom up, so the window
    // goes before the data module it was built on, and that before the list it points to.
    FavoritenFixture fx;
    TFavoriten favoriten;
    TFO_FavoritenNeuBearbeitenDM dm;
    std::unique_ptr<TFO_FavoritenNeuBearbeiten01> fenster;
};

TEST_F(FavoritenEditor, AShownFavouriteIsNeverOfferedAndComesBackOnItsPageWhenRemoved)
{
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Favoriten bearbeiten"));
    EXPECT_EQ(namen(angezeigt()), QStringList({QStringLiteral("Kunden - Übersicht"), QStringLiteral("Rechnungen - Übersicht"),
                                               QStringLiteral("Umsatz")}));
    EXPECT_EQ(namen(verfuegbar()).first(), FavoritenTrennlinie());
    EXPECT_FALSE(namen(verfuegbar()).contains(QStringLiteral("Kunden - Übersicht")));
    EXPECT_TRUE(namen(verfuegbar()).contains(QStringLiteral("Kunden - Neu")));
    // The offered list follows the current tab, so each of the eight pages is checked against
    // everything that is shown.
    for (int s = 0; s < 8; ++s) {
        fenster->RzPageControlFavoriten->setCurrentIndex(s);
        for (const QString &n : namen(angezeigt()))
            EXPECT_FALSE(namen(verfuegbar()).contains(n)) << s;
    }
    // The removed favourite returns to the page it belongs to, so that page has to be the current
    // one before the removal.
    fenster->RzPageControlFavoriten->setCurrentIndex(4);
    EXPECT_EQ(fenster->RzPageControlFavoriten->tabText(4), QStringLiteral("Finanzen"));
    EXPECT_FALSE(namen(verfuegbar()).contains(QStringLiteral("Rechnungen - Übersicht")));
    EXPECT_FALSE(fenster->ActionFavoritenAufheben->isEnabled());
    angezeigt()->setCurrentRow(1);
    EXPECT_TRUE(fenster->ActionFavoritenAufheben->isEnabled());
    fenster->ActionFavoritenAufheben->trigger();
    EXPECT_EQ(namen(angezeigt()), QStringList({QStringLiteral("Kunden - Übersicht"), QStringLiteral("Umsatz")}));
    // Position 0 holds the separator, so 1 is the first real entry of the page.
    EXPECT_EQ(namen(verfuegbar()).at(1), QStringLiteral("Rechnungen - Übersicht"));
    EXPECT_TRUE(dm.DatenWurdenGeaendert);
}

TEST_F(FavoritenEditor, TheSeparatorAssignedWithOthersStaysOnOffer)
{
    EXPECT_FALSE(fenster->ActionFavoritenZuordnen->isEnabled());
    waehlen(verfuegbar(), {FavoritenTrennlinie(), QStringLiteral("Kunden - Neu"), QStringLiteral("Produkte - Neu")});
    EXPECT_TRUE(fenster->ActionFavoritenZuordnen->isEnabled());
    fenster->ActionFavoritenZuordnen->trigger();
    // The first three entries are the ones from SetUp; what was assigned is appended behind them.
    EXPECT_EQ(namen(angezeigt()).mid(3), QStringList({FavoritenTrennlinie(), QStringLiteral("Kunden - Neu"), QStringLiteral("Produkte - Neu")}));
    EXPECT_EQ(namen(verfuegbar()).first(), FavoritenTrennlinie());
    EXPECT_FALSE(namen(verfuegbar()).contains(QStringLiteral("Kunden - Neu")));
    // Assigning leaves nothing selected, not even the separator that stays in the list, so the
    // action is disabled again.
    EXPECT_FALSE(fenster->ActionFavoritenZuordnen->isEnabled());
    // A second separator.
    waehlen(verfuegbar(), {FavoritenTrennlinie()});
    fenster->ActionFavoritenZuordnen->trigger();
    EXPECT_EQ(namen(angezeigt()).count(FavoritenTrennlinie()), 2);
    EXPECT_TRUE(dm.DatenWurdenGeaendert);
}

TEST_F(FavoritenEditor, ThreeDroppedOntoTheSecondBecomeTheThirdToFifth)
{
    waehlen(verfuegbar(), {QStringLiteral("Produkte - Neu"), QStringLiteral("Lieferanten - Übersicht"), QStringLiteral("Kunden - Neu")});
    // Entries from the other list go in behind the row they are dropped on: dropped on index 1
    // they take 2, 3 and 4, and "Umsatz" moves from 2 to 5. Moving within the list, as the next
    // test does, inserts before the target instead.
    const QPoint zweites = angezeigt()->visualItemRect(angezeigt()->item(1)).center();
    fenster->cxListViewAngezeigteFavoriten->Ablegen(verfuegbar(), zweites);
    EXPECT_EQ(namen(angezeigt()),
              QStringList({QStringLiteral("Kunden - Übersicht"), QStringLiteral("Rechnungen - Übersicht"),
                           QStringLiteral("Lieferanten - Übersicht"), QStringLiteral("Kunden - Neu"), QStringLiteral("Produkte - Neu"),
                           QStringLiteral("Umsatz")}));
}

TEST_F(FavoritenEditor, ReorderingMovesBeforeTheTargetAndCountsAsAChange)
{
    angezeigt()->setCurrentRow(2);
    // Dropping a row onto itself leaves the order as it was and must not raise the change flag.
    fenster->cxListViewAngezeigteFavoriten->Ablegen(angezeigt(), angezeigt()->visualItemRect(angezeigt()->item(2)).center());
    EXPECT_FALSE(dm.DatenWurdenGeaendert);
    fenster->cxListViewAngezeigteFavoriten->Ablegen(angezeigt(), angezeigt()->visualItemRect(angezeigt()->item(0)).center());
    EXPECT_EQ(namen(angezeigt()), QStringList({QStringLiteral("Umsatz"), QStringLiteral("Kunden - Übersicht"),
                                               QStringLiteral("Rechnungen - Übersicht")}));
    EXPECT_TRUE(dm.DatenWurdenGeaendert);

    // The close box asks: "Abbrechen" keeps the window, "Ja" saves the new order.
    ScriptedResponder antworten;
    // Answers are used up in the order they are queued, one for each attempt to close.
    antworten.queue(ferolt::ui::ButtonCancel);
    antworten.queue(ferolt::ui::ButtonYes);
    fenster->close();
    EXPECT_TRUE(fenster->isVisible());
    fenster->close();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(antworten.requests().size(), 2);
    EXPECT_EQ(fenster->result(), 1);
    EXPECT_EQ(gespeichert(), QStringList({QStringLiteral("Umsatz"), QStringLiteral("Kunden - Übersicht"),
                                          QStringLiteral("Rechnungen - Übersicht")}));
}

TEST_F(FavoritenEditor, CancelDiscardsWithoutAQuestionAndTheCloseBoxNoDiscardsAfterAsking)
{
    // Answers "No" to whatever is asked, so the number of requests alone tells whether a question
    // came up.
    ScriptedResponder antworten(ferolt::ui::ButtonNo);
    angezeigt()->setCurrentRow(0);
    fenster->ActionFavoritenAufheben->trigger();
    fenster->ActionAbbrechen->trigger();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->result(), 2);
    EXPECT_TRUE(antworten.requests().isEmpty());
    EXPECT_EQ(favoriten.Liste().size(), 3);
    EXPECT_FALSE(QFile::exists(fx.datei()));

    // The removal is still pending in the dialog after the cancel, so closing it a second time has
    // something to ask about.
    fenster->show();
    fenster->close();
    EXPECT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().caption, QStringLiteral("Daten geändert..."));
    EXPECT_EQ(fenster->result(), 2);
    EXPECT_FALSE(QFile::exists(fx.datei()));
}

TEST_F(FavoritenEditor, TheCloseBoxWithoutChangesClosesWithoutAsking)
{
    // If a question did come up, "Yes" would save and give result 1, so the 2 below also shows
    // that nothing was asked.
    ScriptedResponder antworten(ferolt::ui::ButtonYes);
    fenster->close();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(antworten.requests().isEmpty());
    EXPECT_EQ(fenster->result(), 2);
}

TEST_F(FavoritenEditor, SavingAnEmptyListLeavesNoFavourites)
{
    // Puts three favourites into the file first. Without this the empty result at the end would
    // also hold if saving had done nothing.
    favoriten.SpeichereFavoritenInDatei();
    for (int i = 0; i < 3; ++i) {
        // Each removal moves the rest up, so row 0 is the next one to go.
        angezeigt()->setCurrentRow(0);
        fenster->ActionFavoritenAufheben->trigger();
    }
    fenster->ActionSpeichern->trigger();
    EXPECT_EQ(fenster->result(), 1);
    EXPECT_TRUE(favoriten.Liste().isEmpty());
    EXPECT_TRUE(gespeichert().isEmpty());
}

TEST(FavoritenBearbeiten, SavedGivesOneAndCancelledMinusTwo)
{
    FavoritenFixture fx;
    TFavoriten f;
    testsupport::ModalSteps steps;
    // One step serves one modal dialog, in the order added: the first assigns and saves, the
    // second cancels.
    steps.add([](QDialog *d) {
        auto *e = qobject_cast<TFO_FavoritenNeuBearbeiten01 *>(d);
        ASSERT_NE(e, nullptr);
        // The list starts empty, so everything is on offer; item 0 is the separator and item 1 is
        // "Kunden - Übersicht".
        e->cxListViewVerfuegbareFavoriten->item(1)->setSelected(true);
        e->ActionFavoritenZuordnen->trigger();
        e->ActionSpeichern->trigger();
    });
    steps.add([](QDialog *d) { qobject_cast<TFO_FavoritenNeuBearbeiten01 *>(d)->ActionAbbrechen->trigger(); });
    EXPECT_EQ(FavoritenBearbeiten(nullptr, faoHauptfenster, &f), 1);
    ASSERT_EQ(f.Liste().size(), 1);
    EXPECT_EQ(f.Liste()[0].Name, QStringLiteral("Kunden - Übersicht"));
    EXPECT_EQ(f.Liste()[0].ImageIndex, 1);
    // The dialog's own result for a cancel is 2; the function reports it to its caller as -2.
    EXPECT_EQ(FavoritenBearbeiten(nullptr, faoHauptfenster, &f), -2);
    // A step left over would mean that one of the two dialogs never opened.
    EXPECT_EQ(steps.pending(), 0);
}

} // namespace
