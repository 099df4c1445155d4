/*
 * Checks how database field names are tied to the widgets that edit them, and how a refused input
 * is shown to the person. The form tests share one path: register widgets with field names, report
 * bad names with AddFehler, then let SetzeFokusBeiSteuerElement colour the widgets, uncover the
 * first bad one and focus it. The fixture holds widgets and map, so each test starts with four
 * entries and no errors. The remaining tests cover the colour conversion, the balloon and its
 * display time, the sorting of pick lists and the timed tab hints.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickList.h"
#include "platform/ui/WinColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {

// A dialog with the bad fields on the second of two tab pages.
class Dialog : public ::testing::Test
{
protected:
    // The order of the Add calls fixes the entry indexes that tests rely on: name 0, street 1,
    // town 2, active 3. The first page is in front at the end, so a later switch to index 1 can
    // only come from the code under test.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        auto *page1 = new QWidget;
        auto *page2 = new QWidget;
        tabs->addTab(page1, "Allgemein");
        tabs->addTab(page2, "Adresse");
        auto *l1 = new QVBoxLayout(page1);
        auto *l2 = new QVBoxLayout(page2);
        name = new QLineEdit(page1);
        l1->addWidget(name);
        street = new QLineEdit(page2);
        town = new QLineEdit(page2);
        active = new QCheckBox("Aktiv", page2);
        l2->addWidget(street);
        l2->addWidget(town);
        l2->addWidget(active);
        map.Add(name, "BAS_USERS.NAME1");
        // The blanks around the name are deliberate: the tests report this field without them and
        // still expect a match.
        map.Add(street, " BAS_USERS.STREET ");
        map.Add(town, "BAS_USERS.TOWN");
        map.Add(active, "BAS_USERS.ACTIVE");
        window.show();
        tabs->setCurrentIndex(0);
    }

    // Gives the colour as the same kind of integer as FehlerFarbe, so expectations can be written
    // in one notation; a field without a mark is expected to give 0xFFFFFF.
    static int colourOf(QWidget *w) { return toWinColor(controlColor(w)); }

    // Owns the widgets below through Qt's parent links, hence the raw pointers. Members are
    // destroyed in reverse order, so the map goes before the widgets it refers to.
    QWidget window;
    QTabWidget *tabs = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *street = nullptr;
    QLineEdit *town = nullptr;
    QCheckBox *active = nullptr;
    TSteuerElementFeldNamenZuOrdnung map;
};

} // namespace

TEST(WinColorForm, ProgramColoursKeepRedInTheLowByte)
{
    // The integer is laid out as 0xBBGGRR: in 0x8080FF the low byte FF is red, and 80 is both
    // green and blue.
    const QColor first = fromWinColor(0x8080FF);
    EXPECT_EQ(first, QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(fromWinColor(0xBBBBFF), QColor(0xFF, 0xBB, 0xBB));
    EXPECT_EQ(toWinColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

// A bad field in a closed group of a group bar: its group opens and the field gets the focus.
TEST(FeldNamenZuordnung, TheClosedGroupOfTheFirstBadFieldOpens)
{
    QWidget fenster;
    auto *l = new QVBoxLayout(&fenster);
    auto *offen = new CollapsibleSection(QStringLiteral("Allgemein"), &fenster);
    auto *zu = new CollapsibleSection(QStringLiteral("Netzwerk"), &fenster);
    l->addWidget(offen);
    l->addWidget(zu);
    auto *name = new QLineEdit;
    offen->setContent(name);
    auto *inhalt = new QWidget;
    auto *il = new QVBoxLayout(inhalt);
    auto *server = new QLineEdit(inhalt);
    il->addWidget(server);
    zu->setContent(inhalt);
    zu->setExpanded(false);
    fenster.show();
    // QApplication::focusWidget only reports a widget of the active window, so the window must be
    // active before the focus is checked at the end.
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    TSteuerElementFeldNamenZuOrdnung map;
    map.Add(name, "SYS_SETTINGS.NAME");
    map.Add(server, "SYS_SETTINGS.SERVER");
    ASSERT_EQ(map.AddFehler("SYS_SETTINGS.SERVER"), 0);
    EXPECT_EQ(map.SetzeFokusBeiSteuerElement(), server);
    EXPECT_TRUE(zu->isExpanded());
    // isVisible is true only when every ancestor is shown too, so this proves that the group
    // really uncovered the field.
    EXPECT_TRUE(server->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), server);
}

TEST_F(Dialog, BadFieldsAreColouredFirstFocusedAndItsPageBroughtToTheFront)
{
    // Blanks at the ends and letter case do not matter when a reported name is looked up; 0 means
    // the error was taken.
    EXPECT_EQ(map.AddFehler("  bas_users.town "), 0);
    EXPECT_EQ(map.AddFehler("BAS_USERS.STREET"), 0);
    EXPECT_EQ(map.AddFehler("BAS_USERS.ACTIVE"), 0);
    // A name nobody registered gives 255 and leaves no entry, so the count below is 3 after four
    // calls.
    EXPECT_EQ(map.AddFehler("BAS_USERS.UNKNOWN"), 255);
    ASSERT_EQ(map.FehlerAnzahl(), 3);
    // The order of reporting decides which error is first, not the order of registration: town has
    // index 2 but was reported before street, so it gets the stronger colour and later the focus.
    EXPECT_EQ(map.FehlerEintraege().at(0).FehlerFarbe, 0x8080FF);
    EXPECT_EQ(map.FehlerEintraege().at(1).FehlerFarbe, 0xBBBBFF);

    QWidget *focused = map.SetzeFokusBeiSteuerElement();
    EXPECT_EQ(focused, town);
    EXPECT_EQ(colourOf(town), 0x8080FF);
    EXPECT_EQ(colourOf(street), 0xBBBBFF);
    EXPECT_EQ(colourOf(active), 0xBBBBFF);
    EXPECT_EQ(colourOf(name), 0xFFFFFF);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Asks the window for its focus widget, which Qt keeps even while the window is not active, so
    // no activation is needed here.
    EXPECT_EQ(window.focusWidget(), town);

    // A new round resets the colours of the fields no longer bad.
    map.FehlerEintraegeLoeschen();
    map.AddFehler("BAS_USERS.NAME1");
    EXPECT_EQ(map.SetzeFokusBeiSteuerElement(), name);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(colourOf(name), 0x8080FF);
    EXPECT_EQ(colourOf(town), 0xFFFFFF);
}

// A refused field that the person corrects loses its mark as soon as it changes; the other marks
// stay until the next check. A dialog that checks again as the person types keeps its own marks.
TEST_F(Dialog, AMarkGoesWhenThePersonChangesItsField)
{
    map.AddFehler("BAS_USERS.TOWN");
    map.AddFehler("BAS_USERS.STREET");
    map.AddFehler("BAS_USERS.ACTIVE");
    ASSERT_EQ(map.SetzeFokusBeiSteuerElement(), town);
    QTest::keyClicks(town, "Kiel");
    EXPECT_EQ(colourOf(town), 0xFFFFFF);
    EXPECT_EQ(colourOf(street), 0xBBBBFF);
    EXPECT_EQ(colourOf(active), 0xBBBBFF);
    active->setFocus();
    QTest::keyClick(active, Qt::Key_Space);
    ASSERT_TRUE(active->isChecked());
    EXPECT_EQ(colourOf(active), 0xFFFFFF);
    EXPECT_EQ(colourOf(street), 0xBBBBFF);

    // The next refusal marks anew, and its marks go the same way.
    map.FehlerEintraegeLoeschen();
    map.AddFehler("BAS_USERS.TOWN");
    ASSERT_EQ(map.SetzeFokusBeiSteuerElement(), town);
    EXPECT_EQ(colourOf(street), 0xFFFFFF);
    // The field still holds "Kiel" from above, so Backspace really changes the text; in an empty
    // field it would change nothing.
    QTest::keyClick(town, Qt::Key_Backspace);
    EXPECT_EQ(colourOf(town), 0xFFFFFF);

    // Checked again on every key (the street must hold at least three letters): its mark stays
    // while the check refuses and goes when it passes.
    map.FehlerEintraegeLoeschen();
    // textEdited fires for typing but not for setText. With each key the handler empties the error
    // list, checks and recolours: "H" and "Ha" are too short and report the street again, "Hau"
    // has three letters and leaves the list empty.
    QObject::connect(street, &QLineEdit::textEdited, street, [this] {
        map.FehlerEintraegeLoeschen();
        if (street->text().size() < 3)
            map.AddFehler("BAS_USERS.STREET");
        // Must run with an empty list as well, since that is what brings the field back to white
        // after the third letter.
        map.FehlerFarbenSetzen();
    });
    map.AddFehler("BAS_USERS.STREET");
    ASSERT_EQ(map.SetzeFokusBeiSteuerElement(), street);
    QTest::keyClicks(street, "Ha");
    EXPECT_EQ(colourOf(street), 0x8080FF);
    QTest::keyClicks(street, "u");
    EXPECT_EQ(colourOf(street), 0xFFFFFF);
}

TEST_F(Dialog, OnlyTheFirstMatchingLiveEntryGetsTheErrorAndRemovedEntriesRevive)
{
    QLineEdit second(&window);
    map.Add(&second, "BAS_USERS.NAME1");
    map.AddFehler("bas_users.name1");
    ASSERT_EQ(map.FehlerAnzahl(), 1);
    // Entries 0 and 4 now carry the same field name; the lower index wins.
    EXPECT_EQ(map.FehlerEintraege().first().SteuerElementIndex, 0);

    EXPECT_EQ(map.Remove(name), 0);
    map.FehlerEintraegeLoeschen();
    map.AddFehler("BAS_USERS.NAME1");
    // Remove only flags entry 0 and keeps its place, so the second widget is still found at index
    // 4 and indexes stay valid.
    EXPECT_EQ(map.FehlerEintraege().first().SteuerElementIndex, 4);

    // Reviving keeps the old field name, whatever name is passed.
    EXPECT_EQ(map.Add(name, "OTHER.FIELD"), 0);
    EXPECT_EQ(map.Eintraege().at(0).FeldName, "BAS_USERS.NAME1");
    EXPECT_FALSE(map.Eintraege().at(0).Geloescht);

    QLineEdit unknown;
    EXPECT_EQ(map.Remove(&unknown), 255);
    // 254 stands for unusable arguments, a null widget or a blank field name, while 255 above
    // means the widget is not registered.
    EXPECT_EQ(map.Add(nullptr, "X.Y"), 254);
    EXPECT_EQ(map.Add(&unknown, "   "), 254);
    map.FehlerEintraegeLoeschen();
    EXPECT_EQ(map.SetzeFokusBeiSteuerElement(), nullptr);
}

TEST(BalloonHintDuration, HundredMillisecondsPerCharacterThenFifty)
{
    // The rate changes at 50 characters: 49 * 100 = 4900, but 50 * 50 = 2500, so a slightly longer
    // text is shown for less time.
    EXPECT_EQ(BalloonHintAnzeigeDauer(49), 4900);
    EXPECT_EQ(BalloonHintAnzeigeDauer(50), 2500);
    EXPECT_EQ(BalloonHintAnzeigeDauer(0), 0);
}

TEST_F(Dialog, HintOfTheFirstBadFieldShowsInAnErrorBalloonForItsTime)
{
    town->setToolTip("Ort!");
    BalloonHint balloon(&window);
    map.AddFehler("BAS_USERS.TOWN");
    // Records message requests; the empty list checked below proves that the balloon took the
    // place of a message box.
    ScriptedResponder responder;
    EXPECT_EQ(showValidationErrors(map, balloon, "Ort"), town);
    EXPECT_TRUE(responder.requests().isEmpty());
    EXPECT_TRUE(balloon.isShowing());
    EXPECT_EQ(balloon.icon(), BalloonHint::Icon::Error);
    EXPECT_EQ(balloon.header(), "Dieses Feld ist nicht korrekt ausgefüllt!");
    EXPECT_EQ(balloon.text(), "Ort!");
    // Four characters in "Ort!" at 100 ms each.
    EXPECT_EQ(balloon.durationMs(), 400);

    // Waits for the hint to go by itself after its duration; the bound only ends the wait.
    QElapsedTimer waitingForTheHintToGo;
    waitingForTheHintToGo.start();
    while (balloon.isShowing() && waitingForTheHintToGo.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(balloon.isShowing());
}

TEST_F(Dialog, WithoutHintTheIncompleteInputMessageNamesTheLabel)
{
    BalloonHint balloon(&window);
    map.AddFehler("BAS_USERS.STREET");
    // The street has no tooltip, so a message box is expected; the scripted OK answers it and must
    // be in place before the call.
    ScriptedResponder responder(ButtonOk);
    EXPECT_EQ(showValidationErrors(map, balloon, "Straße"), street);
    ASSERT_EQ(responder.requests().size(), 1);
    EXPECT_EQ(responder.last().caption, "Daten unvollständig...");
    EXPECT_TRUE(responder.last().text.contains("'Straße'"));
    EXPECT_FALSE(balloon.isShowing());
}

TEST(ImageComboSort, SortsByDescriptionKeepsIntegersAndTextsDropsOthers)
{
    PickItemList items;
    items.add("beta", 2);
    items.add("Alpha", QStringLiteral("*.a"));
    items.add("gamma", QVariant());
    items.add("Delta", QVariant(qlonglong(4)));
    ImageComboBoxEintraegeSortieren(items);
    // The order ignores case, otherwise "Delta" would come before "beta". "gamma" is dropped
    // because its value is an invalid QVariant.
    EXPECT_EQ(items.descriptions(), QStringList({"Alpha", "beta", "Delta"}));
    EXPECT_EQ(items.at(0).value.typeId(), QMetaType::QString);
    // The 64-bit value of "Delta" comes back as a plain int.
    EXPECT_EQ(items.at(2).value.typeId(), QMetaType::Int);
}

TEST(TabSheetHints, HintAppearsAfterTheWaitAndGoesAfterTheDisplayTime)
{
    QWidget owner;
    owner.show();
    TTabSheetHints hints(&owner);
    // A blank text is refused with -1 and takes no place, so the next hint gets index 0.
    EXPECT_EQ(hints.HinweisHinzufuegen("   "), -1);
    EXPECT_EQ(hints.HinweisHinzufuegen(" Erste Seite "), 0);
    EXPECT_EQ(hints.HinweisHinzufuegen("Zweite Seite"), 1);
    hints.setTimerInterval(10);
    hints.HinweisWarteZeit = 2;
    hints.HinweisAnzeigeZeit = 3;
    EXPECT_EQ(hints.Aktivieren(1, QPoint(5, 5)), 0);
    EXPECT_EQ(hints.AktuellerHinweis(), "Zweite Seite");
    // The text is set at once, but the hint itself shows only after the waiting time.
    EXPECT_FALSE(hints.HintWirdAngezeigt());

    // Runs the event loop so that timers can fire, for at most two seconds. The condition is
    // evaluated once more at the end, so a timeout gives false.
    auto waitFor = [](auto condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    };
    // Seeing the hint first matters: without this step the next check would already pass before
    // the hint had ever appeared.
    EXPECT_TRUE(waitFor([&] { return hints.HintWirdAngezeigt(); }));
    EXPECT_TRUE(waitFor([&] { return !hints.HintWirdAngezeigt(); }));

    // A text of its own replaces the list entry; switching off hides it at once.
    hints.Aktivieren(0, QPoint(1, 1), "Eigener Text");
    EXPECT_EQ(hints.AktuellerHinweis(), "Eigener Text");
    EXPECT_TRUE(waitFor([&] { return hints.HintWirdAngezeigt(); }));
    hints.Deaktivieren();
    EXPECT_FALSE(hints.HintWirdAngezeigt());
}
