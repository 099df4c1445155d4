/*
 * Drives the widgets and window helpers as real Qt objects and reads back their values, colours,
 * geometry and painted pixels. Key presses from pressKey and the balloon's mouse click go straight
 * to the receiving widget, without passing through the window system. The pick list tests start
 * from the same items in threeItems, and the form test compares the exact sequence of calls that
 * HookLog collects. Where painting, frames or positions count, the widget is shown or grabbed
 * first, and the balloon's layout is given a round of events before it is measured. The window
 * hooks are global state, so the test that sets them also clears them.
 */
#include "platform/ui/ActionBar.h"
#include "platform/ui/BalloonHint.h"
#include <QLayout>
#include "platform/ui/FeroltButton.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeypadSelectionKeys.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/QtGermanTranslations.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/WindowSize.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QImage>
#include <QToolButton>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {
// Delivers the press synchronously, so the caller can check the effect on the next line, and needs
// neither focus nor a shown window. No release event follows, so code under test must react to the
// press alone.
void pressKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The sign keys carry their character, as from a keyboard.
    const QString text = key == Qt::Key_Plus || key == Qt::Key_Minus ? QString(QChar(key)) : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
}

// The items differ on purpose: two integer values and one string, two image indexes and -1 for no
// picture. Only row 1, "Zwei" with value 2, starts ticked, so row numbers and values can't be
// mixed up unnoticed.
PickItemList threeItems()
{
    PickItemList items;
    items.add("Eins", 1, 0);
    items.add("Zwei", 2, 1);
    items.add("Drei", QStringLiteral("drei"), -1);
    items[1].checked = true;
    return items;
}

// Writes every hook call with the object name into one list, so a single comparison checks the
// number of calls, their order and the window they belong to.
struct HookLog : WindowHooks
{
    QStringList calls;
    void formCreated(QWidget *w) override { calls << "created " + w->objectName(); }
    void formShown(QWidget *w) override { calls << "shown " + w->objectName(); }
    void formClosed(QWidget *w) override { calls << "closed " + w->objectName(); }
    void frameCreated(QWidget *w) override { calls << "frame " + w->objectName(); }
};
} // namespace

TEST(PickListWidgets, ImageComboShowsPicturesAndKeepsValues)
{
    ImageList images(QSize(16, 16));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.add(red);
    images.add(red);
    ImageComboBox combo;
    combo.setImages(&images);
    combo.setItems(threeItems());
    ASSERT_EQ(combo.count(), 3);
    EXPECT_FALSE(combo.itemIcon(0).isNull());
    EXPECT_TRUE(combo.itemIcon(2).isNull());
    // Filling the list selects nothing, so there is no value until setValue finds one.
    EXPECT_FALSE(combo.value().isValid());
    EXPECT_TRUE(combo.setValue(2));
    EXPECT_EQ(combo.currentText(), "Zwei");
    EXPECT_TRUE(combo.setValue(QStringLiteral("drei")));
    EXPECT_EQ(combo.value().toString(), "drei");
    // An unknown value clears the selection instead of leaving "Drei" current, so the box can't
    // show an entry that doesn't match the value asked for.
    EXPECT_FALSE(combo.setValue(99));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(PickListWidgets, CheckListAndCheckComboReadTheStatesBack)
{
    CheckListBox list;
    list.setItems(threeItems());
    EXPECT_EQ(list.checkedValues(), QVariantList({2}));
    // The tick is set on the list's item as a user's click would do it; checkedValues and items
    // must both read it from there and not from the list passed to setItems.
    list.item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(list.checkedValues(), QVariantList({1, 2}));
    EXPECT_TRUE(list.items().at(0).checked);

    CheckComboBox combo;
    combo.setItems(threeItems());
    EXPECT_EQ(combo.checkedText(), "Zwei");
    int changes = 0;
    QObject::connect(&combo, &CheckComboBox::checkedChanged, [&] { ++changes; });
    // The first argument is the row, not the value: row 2 is "Drei" with the value "drei". One
    // change gives one signal.
    combo.setChecked(2, true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.checkedText(), "Zwei; Drei");
    EXPECT_EQ(combo.checkedValues(), QVariantList({2, QStringLiteral("drei")}));
    EXPECT_FALSE(combo.grab().isNull());

    // Nothing ticked: the closed box shows its placeholder, not a blank.
    combo.setPlaceholderText(QStringLiteral("Preiswährung: egal"));
    // Ticked entries win over the placeholder, which is displayed only after rows 1 and 2 are
    // cleared below.
    EXPECT_EQ(combo.displayText(), "Zwei; Drei");
    combo.resize(200, 24);
    const QImage mitHaken = combo.grab().toImage();
    combo.setChecked(1, false);
    combo.setChecked(2, false);
    EXPECT_EQ(combo.displayText(), "Preiswährung: egal");
    const QImage platzhalter = combo.grab().toImage();
    // With the placeholder emptied and still nothing ticked, the placeholder text is the one thing
    // that changed, so a differing picture proves that it was painted.
    combo.setPlaceholderText(QString());
    EXPECT_NE(combo.grab().toImage(), platzhalter) << "the placeholder is painted";
    EXPECT_NE(mitHaken, platzhalter);
}

// Nothing ticked, the placeholder reads as the "...: egal" choice of a plain box beside it, enabled
// and disabled alike: in its own colour it looked disabled beside enabled boxes and enabled beside
// disabled ones.
TEST(PickListWidgets, ACheckComboWithNothingTickedReadsLikeAPlainBoxInEitherState)
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *schlicht = new QComboBox(&panel);
    schlicht->addItem(QStringLiteral("Preiswährung: egal"));
    auto *combo = new CheckComboBox(&panel);
    combo->setItems(threeItems());
    combo->setChecked(1, false);
    combo->setPlaceholderText(QStringLiteral("Preiswährung: egal"));
    layout->addWidget(schlicht);
    layout->addWidget(combo);
    // Both boxes need the same size, since the pictures are compared pixel by pixel.
    schlicht->setFixedSize(200, 24);
    combo->setFixedSize(200, 24);
    panel.show();
    ASSERT_EQ(combo->displayText(), "Preiswährung: egal");
    for (const bool an : {true, false}) {
        // Switching the parent disables both boxes together, so each comparison is made in the
        // same state.
        panel.setEnabled(an);
        EXPECT_EQ(combo->grab().toImage(), schlicht->grab().toImage()) << (an ? "enabled" : "disabled");
    }
    panel.setEnabled(true);
    // Guards against a box that passes the comparison above only because neither state changes its
    // look.
    const QImage aktiv = combo->grab().toImage();
    panel.setEnabled(false);
    EXPECT_NE(combo->grab().toImage(), aktiv) << "a disabled box looks disabled";
}

TEST(FormBase, WindowsRegisterOnceWhenShownAndUnregisterWhenClosed)
{
    HookLog log;
    setWindowHooks(&log);
    {
        FeroltForm form;
        form.setObjectName("FO_A");
        auto *frame = new FeroltFrame(&form);
        frame->setObjectName("FR_B");
        new QVBoxLayout(&form);
        form.layout()->addWidget(frame);
        // The first show registers the form and then its frame; the second show and the hide and
        // show after it add nothing. Closing with accept ends the registration, so the next show
        // logs "created" and "shown" again, but the frame isn't reported a second time. The last
        // "closed" comes from the destructor at the end of the block.
        form.show();
        form.show();
        form.hide();
        form.show();
        form.accept();
        form.show();
    }
    // Must come before log goes out of scope, or windows of later tests would call into a
    // destroyed object.
    setWindowHooks(nullptr);
    EXPECT_EQ(log.calls, QStringList({"created FO_A", "shown FO_A", "frame FR_B", "closed FO_A", "created FO_A",
                                      "shown FO_A", "closed FO_A"}));
}

TEST(FeroltButton, EnterClicksTheDefaultButtonOnceAndOthersNever)
{
    QWidget w;
    FeroltButton def("OK", &w);
    FeroltButton other("X", &w);
    def.setDefaultButton(true);
    int clicks = 0, otherClicks = 0;
    QObject::connect(&def, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    pressKey(&def, Qt::Key_Return);
    pressKey(&other, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // A disabled default button must ignore Enter, so the count stays at 1.
    def.setEnabled(false);
    pressKey(&def, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

TEST(WinColor, EditsTakeTheColourInTheirEditingAreaOthersInTheBackground)
{
    QLineEdit edit;
    QCheckBox box;
    // The lowest byte is red and the highest blue: 0x8080FF is red 255, green 128, blue 128, and
    // 0xBBBBFF is red 255 with 187 for the other two.
    setControlColor(&edit, fromWinColor(0x8080FF));
    setControlColor(&box, fromWinColor(0xBBBBFF));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 128, 128));
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(255, 187, 187));
    // Without automatic filling the changed window colour would stand in the palette but not be
    // painted behind the check box.
    EXPECT_TRUE(box.autoFillBackground());
}

TEST(BalloonHint, EmptyHeaderTakesTheDefaultAndAClickCloses)
{
    QWidget w;
    QLineEdit edit(&w);
    w.show();
    BalloonHint balloon(&w);
    balloon.setDefaultHeader("Hinweis");
    int hidden = 0;
    QObject::connect(&balloon, &BalloonHint::hidden, [&] { ++hidden; });
    // No header is passed here, so the default one applies.
    balloon.showAt(&edit, "Text", 10000);
    EXPECT_EQ(balloon.header(), "Hinweis");
    EXPECT_EQ(balloon.control(), &edit);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&balloon, &click);
    EXPECT_FALSE(balloon.isShowing());
    // A counter rather than a flag, so a second signal for the same closing would show up.
    EXPECT_EQ(hidden, 1);
}

// A message's line breaks, however the message writes them, start the next line with its first
// letter: the label shows no carriage return, the balloon keeps the message as given.
TEST(BalloonHint, EveryKindOfLineBreakStartsTheNextLineWithItsText)
{
    QWidget w;
    QLineEdit edit(&w);
    w.show();
    BalloonHint balloon(&w);
    // Each spelling counts as one break. The pair "\n\r" is the awkward one: handled as two breaks
    // it would leave an empty line, and with only "\r\n" replaced the carriage return would stay
    // in front of "angezeigt.".
    for (const char *bruch : {"\n\r", "\r\n", "\n", "\r"}) {
        // Percent-encoding makes the control characters readable in a failure message, for example
        // "%0A%0D" for "\n\r".
        SCOPED_TRACE(QString::fromLatin1(bruch).toUtf8().toPercentEncoding().toStdString());
        const QString text = QStringLiteral("Die Hauptanschrift wird nur zur Einsicht") + QLatin1String(bruch) + QStringLiteral("angezeigt.");
        balloon.showAt(&edit, text, 10000);
        EXPECT_EQ(balloon.text(), text);
        QStringList gezeigt;
        for (QLabel *l : balloon.findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("Einsicht")))
                gezeigt << l->text();
        ASSERT_EQ(gezeigt.size(), 1);
        EXPECT_EQ(gezeigt.first(), QStringLiteral("Die Hauptanschrift wird nur zur Einsicht\nangezeigt."));
        balloon.hideBalloon();
    }
}

// Without a header the text stands at the top beside the icon; with one, below it.
TEST(BalloonHint, WithoutAHeaderTheTextStartsAtTheTop)
{
    QWidget w;
    QLineEdit edit(&w);
    w.show();
    BalloonHint balloon(&w);
    // Finds the label by its text, so the test doesn't depend on how the balloon names or orders
    // its children. The pointer is fetched once and used after the later showAt calls, which
    // requires the balloon to keep its label.
    const auto textLabel = [&] {
        for (QLabel *l : balloon.findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Systemgruppe"))
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    balloon.showAt(&edit, QStringLiteral("Systemgruppe"), 10000);
    // The layout sets its positions when events are processed; read earlier, the geometry could
    // still be that of the previous showing.
    QCoreApplication::processEvents();
    QLabel *text = textLabel();
    ASSERT_NE(text, nullptr);
    const int ohne = text->geometry().top();
    EXPECT_LE(ohne, balloon.layout()->contentsMargins().top() + 1) << "no blank line above the text";
    balloon.showAt(&edit, QStringLiteral("Systemgruppe"), 10000, QStringLiteral("Hinweis"));
    QCoreApplication::processEvents();
    // Half a line is enough to tell a header row above the text from small shifts in spacing.
    EXPECT_GT(text->geometry().top(), ohne + text->fontMetrics().height() / 2);
    // Shown again without one, the header's line goes again.
    balloon.showAt(&edit, QStringLiteral("Systemgruppe"), 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(text->geometry().top(), ohne);
}

// Qt's own dialogs come in German once its translations are loaded.
TEST(QtGerman, QtsOwnDialogTextsAreGerman)
{
    ASSERT_TRUE(installGermanQtTranslations(*QCoreApplication::instance())) << "qt6-translations-l10n installed?";
    const struct
    {
        const char *context, *source, *german;
    } faelle[] = {{"QPrintDialog", "Print", "Drucken"}, {"QPageSetupWidget", "Portrait", "Hochformat"},
                  {"QColorDialog", "Select Color", "Farbauswahl"}, {"QPlatformTheme", "Cancel", "Abbrechen"}};
    // translate returns the source text when it finds no entry for that context, so a missing
    // translation shows up as the English word in the comparison.
    for (const auto &f : faelle)
        EXPECT_EQ(QCoreApplication::translate(f.context, f.source), QString::fromUtf8(f.german)) << f.context << " " << f.source;
}

// Each language slot shows its own flag: the colours at telling places of each picture.
TEST(LanguageFlags, EachSlotShowsItsOwnFlag)
{
    QToolBar leiste;
    TSprachauswahlToolBar sprachen(&leiste, [](QAbstractButton *, int) {}, nullptr);
    // Asks for the picture at 24 by 16, the size to which the points in the table below refer.
    const auto bild = [&](int sprache) { return sprachen.Button(sprache)->icon().pixmap(24, 16).toImage(); };
    // Adds up the differences of the three channels and accepts less than 90, which leaves room
    // for smoothed edges and scaling. White against 0xe30a17 gives 28 + 245 + 232 = 505 and fails,
    // while the two golds 0xffce00 and 0xffde00 are only 16 apart and count as equal.
    const auto naehe = [](QColor ist, QRgb soll) {
        const QColor s = QColor::fromRgb(soll);
        return std::abs(ist.red() - s.red()) + std::abs(ist.green() - s.green()) + std::abs(ist.blue() - s.blue()) < 90;
    };
    const struct
    {
        int sprache;
        QPoint stelle;
        QRgb farbe;
    } faelle[] = {
        {1, {12, 2}, 0x000000}, {1, {12, 13}, 0xffce00},                          // Deutsch: black over gold
        {2, {12, 8}, 0xc8102e}, {2, {8, 14}, 0x012169},                           // Englisch: red cross, blue field
        {3, {3, 8}, 0x0055a4},  {3, {20, 8}, 0xef4135},                           // Französisch
        {4, {12, 2}, 0xffffff}, {4, {12, 8}, 0x0039a6},                           // Russisch
        {5, {21, 3}, 0xe30a17}, {5, {4, 8}, 0xffffff},  {5, {12, 14}, 0xe30a17}, // Türkisch: crescent on red
        {6, {5, 5}, 0xffde00},  {6, {20, 12}, 0xde2910},                          // Chinesisch: star on red
        {7, {12, 8}, 0xf1bf00}, {8, {3, 8}, 0x009246},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.sprache);
        const QColor ist = bild(f.sprache).pixelColor(f.stelle);
        EXPECT_TRUE(naehe(ist, f.farbe)) << ist.name().toStdString() << " at " << f.stelle.x() << "," << f.stelle.y();
    }
    // Compares each pair of slots once, which also catches two slots with the same picture where
    // the sample points are too coarse to tell them apart.
    for (int a = 1; a <= TSprachauswahlToolBar::AnzahlSprachen; ++a)
        for (int b = a + 1; b <= TSprachauswahlToolBar::AnzahlSprachen; ++b)
            EXPECT_NE(bild(a), bild(b)) << a << " and " << b;
}

TEST(ActionBar, GroupsOfLargeButtonsFollowTheirActions)
{
    ActionBar leiste(nullptr, QSize(48, 48));
    const int ausgabe = leiste.addGroup(QStringLiteral("Ausgabe"));
    const int export_ = leiste.addGroup(QStringLiteral("Export"));
    QAction drucken(QStringLiteral("Drucken")), pdf(QStringLiteral("PDF")), fremd(QStringLiteral("fremd"));
    QToolButton *b = leiste.addAction(ausgabe, &drucken);
    leiste.addAction(export_, &pdf);
    // Only two groups were added, so 7 names none: the action gets no button, and the lookup by
    // action further down returns null too.
    EXPECT_EQ(leiste.addAction(7, &fremd), nullptr);
    ASSERT_EQ(leiste.groupCount(), 2);
    EXPECT_EQ(leiste.groupCaption(export_), QStringLiteral("Export"));
    EXPECT_EQ(leiste.button(&drucken), b);
    EXPECT_EQ(leiste.button(&fremd), nullptr);
    EXPECT_EQ(b->iconSize(), QSize(48, 48));
    EXPECT_EQ(b->text(), QStringLiteral("Drucken"));
    // A long caption takes two lines; the action keeps its text.
    QAction lang(QStringLiteral("Im MS Excel-Format exportieren"));
    // The break is made in the button's text alone, so menus and tooltips that use the action keep
    // the caption on one line.
    EXPECT_EQ(leiste.addAction(export_, &lang)->text(), QStringLiteral("Im MS Excel-Format\nexportieren"));
    EXPECT_EQ(lang.text(), QStringLiteral("Im MS Excel-Format exportieren"));
    // State set on the action reaches its button, and a click on a button triggers its action;
    // callers therefore work with the action and needn't keep the button.
    drucken.setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    int ausgeloest = 0;
    QObject::connect(&pdf, &QAction::triggered, [&] { ++ausgeloest; });
    leiste.button(&pdf)->click();
    EXPECT_EQ(ausgeloest, 1);
    leiste.setGroupVisible(export_, false);
    EXPECT_FALSE(leiste.groupVisible(export_));
    EXPECT_TRUE(leiste.groupVisible(ausgabe));
}

TEST(KeypadSelectionKeys, NumpadPlusAndMinusTriggerTheWindowsActionsButNotInFieldsOrOtherWindows)
{
    QWidget window, other;
    auto *list = new QTableWidget(&window);
    auto *edit = new QLineEdit(&window);
    auto *spin = new QSpinBox(&window);
    auto *foreign = new QTableWidget(&other);
    QAction plus(&window), minus(&window);
    QString fired;
    QObject::connect(&plus, &QAction::triggered, [&] { fired += '+'; });
    QObject::connect(&minus, &QAction::triggered, [&] { fired += '-'; });
    KeypadSelectionKeys::install(&window, &plus, &minus);
    // Each row names the receiver, the key with its modifiers and the sign expected in fired,
    // where an empty string means that neither action ran. Shift together with the keypad is let
    // through; Ctrl and Alt are not.
    const struct {
        QWidget *target;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *fires;
    } cases[] = {
        {list, Qt::Key_Plus, Qt::KeypadModifier, "+"},
        {list, Qt::Key_Minus, Qt::KeypadModifier, "-"},
        {list, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, "+"},
        {list, Qt::Key_Plus, Qt::NoModifier, ""},                         // the main keyboard's "+"
        {list, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, ""}, // the grid's column sizing
        {list, Qt::Key_Minus, Qt::KeypadModifier | Qt::AltModifier, ""},
        {list, Qt::Key_Asterisk, Qt::KeypadModifier, ""},
        {edit, Qt::Key_Minus, Qt::KeypadModifier, ""},  // a typed sign
        {spin, Qt::Key_Minus, Qt::KeypadModifier, ""},
        {foreign, Qt::Key_Plus, Qt::KeypadModifier, ""},
    };
    for (const auto &c : cases) {
        // Cleared for each row, so a sign left from the row before can't pass for this one's.
        fired.clear();
        pressKey(c.target, c.key, c.modifiers);
        EXPECT_EQ(fired, QString::fromLatin1(c.fires)) << c.target->metaObject()->className() << " " << c.key << " " << int(c.modifiers);
    }
    // A read-only field ignores the sign; with the focus in it the key still ticks nothing.
    edit->setReadOnly(true);
    // The window isn't shown, so this only makes the field the window's focusWidget. The second
    // press below goes to the window itself, the way a key travels on when the read-only field
    // doesn't accept it.
    edit->setFocus();
    fired.clear();
    pressKey(edit, Qt::Key_Minus, Qt::KeypadModifier);
    pressKey(&window, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(fired, QString());
    // Takes the focus out of the field, so that the next check fails to fire because of the
    // disabled action and not because of the field.
    list->setFocus();
    // A disabled action swallows its key and does nothing.
    plus.setEnabled(false);
    fired.clear();
    pressKey(list, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(fired, QString());
}

// A stored placement comes back on the screen: no larger than its free area and inside it, the
// window's frame too once it has one.
TEST(WindowSize, AStoredPlacementIsKeptOnTheScreenWithItsFrame)
{
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fenster;
    // QRect's right and bottom are the last pixels inside, so a width of 300 ending at
    // frei.right() starts at frei.right() - 299, and a height of 200 starts 199 above the bottom.
    // A placement that fits is returned unchanged, one that is too large shrinks to the free area,
    // and one that only sticks out is moved with its size kept.
    const struct
    {
        const char *fall;
        QRect gespeichert, erwartet;
    } faelle[] = {
        {"inside", QRect(frei.left() + 100, frei.top() + 120, 300, 200), QRect(frei.left() + 100, frei.top() + 120, 300, 200)},
        {"larger and off the top left", QRect(frei.left() - 300, frei.top() - 200, frei.width() + 400, frei.height() + 300), frei},
        {"beyond the bottom right", QRect(frei.right() - 100, frei.bottom() - 50, 300, 200),
         QRect(frei.right() - 299, frei.bottom() - 199, 300, 200)},
    };
    // The window hasn't been shown yet and has no frame, so the whole free area is available to
    // it.
    for (const auto &f : faelle)
        EXPECT_EQ(keptOnScreen(f.gespeichert, &fenster), f.erwartet) << f.fall;

    fenster.setGeometry(frei.left() + 40, frei.top() + 30, 200, 100);
    fenster.show();
    // Left and top are taken as inside minus outside, right and bottom the other way round, so all
    // four widths come out positive.
    const QMargins rahmen(fenster.geometry().left() - fenster.frameGeometry().left(),
                          fenster.geometry().top() - fenster.frameGeometry().top(),
                          fenster.frameGeometry().right() - fenster.geometry().right(),
                          fenster.frameGeometry().bottom() - fenster.geometry().bottom());
    ASSERT_FALSE(rahmen.isNull()) << "the platform gives shown windows a frame";
    // The stored rectangle describes the window without its frame, so the largest one allowed is
    // the free area less the frame on each side.
    EXPECT_EQ(keptOnScreen(QRect(frei.left() - 300, frei.top() - 200, frei.width() + 400, frei.height() + 300), &fenster),
              frei.marginsRemoved(rahmen));
    EXPECT_EQ(keptOnScreen(QRect(frei.right() - 100, frei.bottom() - 50, 300, 200), &fenster),
              QRect(frei.right() - rahmen.right() - 299, frei.bottom() - rahmen.bottom() - 199, 300, 200));
}

// Controls made in one order and laid out in another: Tab follows the layout, into a group
// box, a form's rows, a grid's cells and the pages of a tab widget.
TEST(TabOrder, TabWalksTheControlsAsTheyAreLaidOut)
{
    QWidget w;
    auto *oben = new QVBoxLayout(&w);
    // Made first but last in the layout; in Qt's default order, which follows creation, it would
    // come too early.
    auto *zuletzt = new QCheckBox(QStringLiteral("zuletzt"), &w);
    oben->addWidget(zuletzt);
    auto *box = new QGroupBox(&w);
    auto *form = new QFormLayout(box);
    auto *zweite = new QLineEdit(box);
    auto *erste = new QLineEdit(box);
    form->addRow(QStringLiteral("Erste"), erste);
    form->addRow(QStringLiteral("Zweite"), zweite);
    // The label in the new top row takes no focus, so the walk must pass over it.
    form->insertRow(0, QStringLiteral("Ganz oben"), new QLabel(box));
    oben->insertWidget(0, box);
    auto *raster = new QGridLayout;
    auto *rechts = new QLineEdit(&w);
    auto *unten = new QLineEdit(&w);
    auto *links = new QLineEdit(&w);
    // Added in the order bottom, right, left; read row by row the cells give links, rechts, unten.
    raster->addWidget(unten, 1, 0);
    raster->addWidget(rechts, 0, 1);
    raster->addWidget(links, 0, 0);
    oben->insertLayout(1, raster);
    auto *seiten = new QTabWidget(&w);
    auto *seite = new QWidget;
    auto *aufSeite = new QLineEdit(seite);
    (new QVBoxLayout(seite))->addWidget(aufSeite);
    seiten->addTab(seite, QStringLiteral("Seite"));
    oben->insertWidget(2, seiten);
    // Called after the last insertion, because the order is taken from the layout as it stands at
    // this moment. From top to bottom that is now the group box, the grid, the tab widget and the
    // check box.
    ferolt::ui::orderTabsAsLaidOut(oben);
    w.show();
    erste->setFocus();
    QList<QWidget *> folge;
    // The focus starts on erste, so seven steps reach the other seven stops without wrapping
    // round.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        folge << w.focusWidget();
    }
    // The tab bar is a stop of its own and comes before the controls on its page.
    const QList<QWidget *> erwartet{zweite, links, rechts, unten, seiten->tabBar(), aufSeite, zuletzt};
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(folge.value(i), erwartet.at(i)) << "step " << i + 1 << ": " << folge.value(i)->metaObject()->className();
}
