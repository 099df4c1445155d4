/*
 * Checks how a colour scheme reaches widgets, shared styles and the application's skin. In the
 * layout tests scheme() writes and reads a colour file, apply() runs LayoutSetzen over a window,
 * and the expectations read palettes, fonts and enabled states back from the widgets. The read has
 * to come before apply(), because the layout takes its values from the scheme last read. The
 * UserSkin tests go through the ini value and the skin folder instead, and the remaining ones
 * check colour resolution and the mixing of disabled text directly.
 */
#include "ColourFileFixture.h"
#include "TestFiles.h"

#include "ui/colours/ColourEngineService.h"
#include "ui/colours/ColourValues.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DPIAwareness.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PanelFrame.h"
#include "platform/ui/SharedStyles.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

// Stands for the main window's navigation bar, which the walk knows by its class name.
class TNavigationBar : public QWidget
{
    Q_OBJECT
public:
    explicit TNavigationBar(QWidget *parent = nullptr) : QWidget(parent), links(new QListWidget(this)) {}
    // The item font lands on this child list, so the tests compare its font and not the bar's.
    QListWidget *links;
};

namespace {

using Set = QMap<QString, QString>;
using ferolt::ui::FeroltButton;
using ferolt::ui::PanelFrame;

QString txt(const char *text) { return QString::fromUtf8(text); }
QColor rgb(int r, int g, int b) { return QColor(r, g, b); }
// A colour value of the file for a colour.
QString wert(const QColor &c) { return QStringLiteral("$00%1").arg(ferolt::ui::toWinColor(c), 6, 16, QLatin1Char('0')); }

// Sets the dynamic property by which the engine picks an entry. It hands the same widget back so
// that it can wrap a constructor call; callers that need the PanelFrame type cast the result.
QWidget *tagged(QWidget *w, int tag)
{
    w->setProperty("Tag", tag);
    return w;
}

QColor window(const QWidget *w) { return w->palette().color(QPalette::Window); }

// Holds no leading blank: the expected title is the caption, one blank, then this text.
const QString kMarker = txt("(* schreibgeschützt *)");

class LayoutTest : public ColourFileTest
{
protected:
    // Each call overwrites the same test.clr and replaces the scheme before it, so a test can run
    // through several schemes with one engine. A failing ASSERT_EQ leaves just this helper, not
    // the calling test.
    void scheme(const QList<TestSection> &sections)
    {
        writePlain(txt("test.clr"), fileText(sections));
        ASSERT_EQ(read(txt("test.clr")), 0);
    }
    // readOnly locks the widgets and marks the title; scaled chooses point sizes instead of pixel
    // heights for caption fonts.
    void apply(QWidget *w, bool readOnly = false, bool scaled = false) { engine->LayoutSetzen(w, readOnly, scaled); }
};

// A form of every mapped kind, with the shipped scheme's defaults and an entry of Tag 2 per kind.
class TestForm : public ferolt::ui::FeroltForm
{
public:
    // Apart from the ones passed through tagged(), no widget here carries a Tag, so those get the
    // default entry of their class. panel and panel2 are of the same kind and differ by Tag alone.
    TestForm()
    {
        setWindowTitle(txt("Testfenster"));
        auto *l = new QVBoxLayout(this);
        panel = new PanelFrame(PanelFrame::Kind::Panel, this);
        panel2 = static_cast<PanelFrame *>(tagged(new PanelFrame(PanelFrame::Kind::Panel, this), 2));
        label = new QLabel(txt("Name"), panel);
        group = new QGroupBox(txt("Gruppe"), this);
        inGroup = new QLineEdit(group);
        button = new FeroltButton(txt("OK"), this);
        tabs = new QTabWidget(this);
        // Made without a parent, like the two splitter panes below; addTab and addWidget take them
        // over, so they are deleted with the form.
        page = new QWidget;
        tabs->addTab(page, txt("Seite"));
        splitter = new QSplitter(this);
        left = new QWidget;
        right = new QWidget;
        splitter->addWidget(left);
        splitter->addWidget(right);
        grid = new grid::GridControl(this);
        view = grid->addView(grid::ViewKind::DBTable, txt("tv"));
        // Tag -1 exempts the panel along with everything inside it. The button and the label in it
        // have no Tag of their own, so they would get the default entries if the walk went into
        // the panel.
        exempt = static_cast<PanelFrame *>(tagged(new PanelFrame(PanelFrame::Kind::Panel, this), -1));
        exemptButton = new FeroltButton(txt("Hilfe"), exempt);
        exemptLabel = new QLabel(txt("frei"), exempt);
        // This one sits directly on the form, so its own Tag has to exempt it, not a parent's.
        exemptWidget = tagged(new QLabel(txt("ausgenommen"), this), -1);
        for (QWidget *w : {static_cast<QWidget *>(panel), static_cast<QWidget *>(panel2), static_cast<QWidget *>(group),
                           static_cast<QWidget *>(button), static_cast<QWidget *>(tabs), static_cast<QWidget *>(splitter),
                           static_cast<QWidget *>(grid), static_cast<QWidget *>(exempt), exemptWidget})
            l->addWidget(w);
    }
    PanelFrame *panel, *panel2, *exempt;
    QLabel *label, *exemptLabel;
    QGroupBox *group;
    QLineEdit *inGroup;
    FeroltButton *button, *exemptButton;
    QTabWidget *tabs;
    QWidget *page, *left, *right, *exemptWidget;
    QSplitter *splitter;
    grid::GridControl *grid;
    grid::GridView *view;
};

// All of these differ from one another, so a widget coloured from the wrong section or the wrong
// key fails its check.
const QColor kForm = rgb(250, 250, 240), kPanel = rgb(10, 20, 30), kPanel2 = rgb(200, 0, 0), kGroup = rgb(0, 90, 0),
             kButton = rgb(1, 2, 3), kButtonText = rgb(4, 5, 6), kTabs = rgb(7, 8, 9), kPage = rgb(11, 12, 13),
             kSplit = rgb(14, 15, 16), kUpper = rgb(17, 18, 19), kLower = rgb(21, 22, 23), kGridText = rgb(24, 25, 26);

// Each section is a class name, a Tag and its values. Colours are written with blue first: kPanel,
// rgb(10, 20, 30), becomes $001e140a. Font heights are negative character heights, so -15 means 15
// pixels. TRzPanel appears twice so that an entry for Tag 2 competes with the default.
QList<TestSection> fullScheme()
{
    return {{txt("TForm"), 0, Set{{txt("Color"), wert(kForm)}}},
            {txt("TRzPanel"), 0, Set{{txt("Color"), wert(kPanel)}}},
            {txt("TRzPanel"), 2, Set{{txt("Color"), wert(kPanel2)}}},
            {txt("TcxGroupBox"), 0, Set{{txt("Color"), wert(kGroup)}}},
            {txt("TAdvGlassButtonFerolt"), 0,
             Set{{txt("BackColor"), wert(kButton)}, {txt("Font_Color"), wert(kButtonText)}, {txt("Font_Height"), txt("-15")}}},
            {txt("TcxPageControl"), 0, Set{{txt("Color"), wert(kTabs)}}},
            {txt("TcxTabSheet"), 0, Set{{txt("Color"), wert(kPage)}}},
            {txt("TRzSplitter"), 0,
             Set{{txt("Color"), wert(kSplit)}, {txt("UpperLeftColor"), wert(kUpper)}, {txt("LowerRightColor"), wert(kLower)}}},
            {txt("TcxGrid"), 0, Set{{txt("Font_Color"), wert(kGridText)}, {txt("Font_Height"), txt("-17")}}},
            {txt("TRzLabel"), 0, Set{{txt("Font_Height"), txt("-13")}}}};
}

TEST_F(LayoutTest, EachWidgetOfAFormGetsTheEntryOfItsTag)
{
    scheme(fullScheme());
    TestForm f;
    // Their own colours, which the exemption keeps.
    f.exempt->setColor(rgb(90, 90, 90));
    ferolt::ui::setControlColor(f.exemptWidget, rgb(91, 91, 91));
    // Taken after the widgets got their own colours and before the layout runs, so the checks at
    // the end compare the exempt widgets with their real earlier state.
    const QColor before = window(f.exempt), beforeLabel = window(f.exemptWidget);
    const int exemptHeight = fontHeight(f.exemptLabel->font());
    apply(&f);

    EXPECT_EQ(window(&f), kForm);
    EXPECT_EQ(f.panel->color(), kPanel);
    EXPECT_EQ(f.panel2->color(), kPanel2) << "an entry of its own Tag wins over the default";
    EXPECT_EQ(window(f.group), kGroup);
    EXPECT_EQ(f.button->palette().color(QPalette::Button), kButton);
    EXPECT_EQ(f.button->palette().color(QPalette::ButtonText), kButtonText);
    EXPECT_EQ(fontHeight(f.button->font()), -15);
    EXPECT_EQ(window(f.tabs), kTabs);
    EXPECT_EQ(window(f.page), kPage);
    EXPECT_EQ(f.splitter->palette().color(QPalette::Window), kSplit);
    // UpperLeftColor goes to the first pane and LowerRightColor to the second, in the order in
    // which they were added; the splitter itself keeps Color.
    EXPECT_EQ(window(f.left), kUpper);
    EXPECT_EQ(window(f.right), kLower);
    EXPECT_EQ(f.grid->palette().color(QPalette::Text), kGridText);
    EXPECT_EQ(fontHeight(f.grid->font()), -17);
    EXPECT_FALSE(f.view->columnFiltering());
    EXPECT_EQ(fontHeight(f.label->font()), -13) << "a label on a panel is the form's too";

    EXPECT_EQ(window(f.exempt), before);
    EXPECT_EQ(window(f.exemptWidget), beforeLabel);
    EXPECT_EQ(fontHeight(f.exemptLabel->font()), exemptHeight) << "nothing inside an exempt panel is treated";
    EXPECT_NE(f.exemptButton->palette().color(QPalette::Button), kButton);
}

TEST_F(LayoutTest, ReadOnlyModeMarksTheCaptionOnceAndDisablesButTheExemptWidgets)
{
    scheme(fullScheme());
    TestForm f;
    apply(&f, true);
    // The second call must not add the marker again. It also finds the widgets already disabled
    // and must not take that for their own state, or f.button would stay disabled when the mode is
    // left.
    apply(&f, true);
    EXPECT_EQ(f.windowTitle(), txt("Testfenster ") + kMarker);
    EXPECT_FALSE(f.button->isEnabled());
    EXPECT_FALSE(f.group->isEnabled());
    // Qt reports a child of a disabled widget as disabled too, so the line edit follows its group
    // box.
    EXPECT_FALSE(f.inGroup->isEnabled());
    EXPECT_TRUE(f.exemptButton->isEnabled());
    EXPECT_TRUE(f.exempt->isEnabled());

    // Leaving the mode enables what it disabled, and only that.
    auto *designedOff = new FeroltButton(txt("Aus"), &f);
    // Switched off by hand and not by the read-only mode, so leaving the mode has to pass it by.
    designedOff->setEnabled(false);
    apply(&f, false);
    EXPECT_TRUE(f.button->isEnabled());
    EXPECT_TRUE(f.group->isEnabled());
    EXPECT_FALSE(designedOff->isEnabled());
}

TEST_F(LayoutTest, ReadOnlyModeWorksWithoutAColourScheme)
{
    // The failed read clears the availability flag. The lock and the title marker must work all
    // the same, since they take nothing from the colour file.
    EXPECT_EQ(read(txt("fehlt.clr")), FarbDateiNichtVorhanden);
    ASSERT_FALSE(engine->FarbeinstellungenVerfuegbar());
    TestForm f;
    const QColor panel = f.panel->color(), form = window(&f);
    apply(&f, true);
    EXPECT_EQ(f.windowTitle(), txt("Testfenster ") + kMarker);
    EXPECT_FALSE(f.button->isEnabled());
    EXPECT_FALSE(f.group->isEnabled());
    EXPECT_EQ(f.panel->color(), panel) << "no colour changes without a scheme";
    EXPECT_EQ(window(&f), form);
    // Qt sets this attribute once a widget is given a palette of its own, so the check also
    // catches a palette that was set with unchanged colours.
    EXPECT_FALSE(f.testAttribute(Qt::WA_SetPalette));
}

TEST_F(LayoutTest, ActionsOfTheWindowAreDisabledThoseOfAnotherWindowAreNot)
{
    scheme(fullScheme());
    // Owns the shared action. Disabling that action would also disable the button in this window,
    // so in the treated form the lock has to sit on the button and leave the action alone.
    QWidget otherWindow;
    auto *shared = new QAction(txt("Drucken"), &otherWindow);
    auto *otherButton = new FeroltButton(txt("Drucken"), &otherWindow);
    otherButton->setAction(shared);

    TestForm f;
    auto *own = new QAction(txt("Speichern"), &f);
    auto *ownButton = new FeroltButton(txt("Speichern"), &f);
    ownButton->setAction(own);
    auto *sharedButton = new FeroltButton(txt("Drucken"), &f);
    sharedButton->setAction(shared);

    apply(&f, true);
    // The form owns this action, so the action itself is disabled and its button follows.
    EXPECT_FALSE(own->isEnabled());
    EXPECT_FALSE(ownButton->isEnabled());
    EXPECT_TRUE(shared->isEnabled());
    EXPECT_TRUE(otherButton->isEnabled()) << "the other window stays usable";
    EXPECT_FALSE(sharedButton->isEnabled());
    // Off and on again, because setting an enabled action to true changes nothing. The button
    // follows its action's changes, so without a lock that holds, the second call would enable it
    // again.
    shared->setEnabled(false);
    shared->setEnabled(true);
    EXPECT_FALSE(sharedButton->isEnabled()) << "the lock holds when the action changes";

    apply(&f, false);
    EXPECT_TRUE(own->isEnabled());
    EXPECT_TRUE(sharedButton->isEnabled());
}

// Character heights as negative numbers, where the more negative one is the larger font. start is
// the label's own height, raize comes from the TRzLabel section and vcl from the TLabel section.
struct LabelCase
{
    int start, raize, vcl, expected;
};

TEST_F(LayoutTest, TheLabelRuleOnlyEverEnlargesTheFont)
{
    // The most negative of the three heights wins. With -11, -13, -12 the TRzLabel height gives
    // -13; with -11, -10, -12 the TRzLabel height would shrink the font, so TLabel gives -12; with
    // -14, -13, -12 both are smaller than the label's own -14, which stays.
    for (const LabelCase c : std::initializer_list<LabelCase>{{-11, -13, -12, -13}, {-11, -10, -12, -12}, {-14, -13, -12, -14}}) {
        scheme({{txt("TRzLabel"), 0, Set{{txt("Font_Height"), QString::number(c.raize)}}},
                {txt("TLabel"), 0, Set{{txt("Font_Height"), QString::number(c.vcl)}}}});
        // A new form and label for each row, so that no font enlarged by an earlier row becomes
        // the starting height of the next.
        QWidget form;
        auto *label = new QLabel(txt("x"), &form);
        QFont font = label->font();
        setFontHeight(font, c.start);
        label->setFont(font);
        apply(&form);
        EXPECT_EQ(fontHeight(label->font()), c.expected) << c.start << " " << c.raize << " " << c.vcl;
    }
}

TEST_F(LayoutTest, EmptyListsAndTheExplorerViewLeaveFontsAlone)
{
    // A scheme with nothing but a TForm section has no label entry, so the height of -11 must
    // survive.
    scheme({{txt("TForm"), 0}});
    QWidget form;
    auto *label = new QLabel(txt("x"), &form);
    QFont font = label->font();
    setFontHeight(font, -11);
    label->setFont(font);
    apply(&form);
    EXPECT_EQ(fontHeight(label->font()), -11);

    scheme({{txt("TdxNavBar"), 0, Set{{txt("DefaultStyle_Item_Font_Height"), txt("-19")}, {txt("DefaultStyle_Item_Font_Name"), txt("Serif")}}}});
    auto *vista = new TNavigationBar(&form);
    // The two bars differ in this property alone; it keeps the item font of the scheme away from
    // the first bar, while the second takes it.
    vista->setProperty("View", 19);
    auto *bar = new TNavigationBar(&form);
    const QFont links = vista->links->font();
    apply(&form);
    EXPECT_EQ(vista->links->font(), links);
    EXPECT_EQ(fontHeight(bar->links->font()), -19);
    EXPECT_EQ(bar->links->font().family(), txt("Serif"));
}

TEST_F(LayoutTest, BoldOnlyForTheExactStyleNameAndPointsOnScaledWindows)
{
    // The style name is compared with its case: "fsbold" is not recognised and the button stays at
    // normal weight.
    for (const auto &[style, bold] : std::initializer_list<std::pair<QString, bool>>{{txt("fsBold"), true}, {txt("fsbold"), false}}) {
        scheme({{txt("TAdvGlassButtonFerolt"), 0, Set{{txt("Font_Style"), style}}}});
        QWidget form;
        auto *b = new FeroltButton(txt("OK"), &form);
        apply(&form);
        EXPECT_EQ(b->font().bold(), bold) << style.toStdString();
    }

    // Both fonts are given a size and a height, so the result shows which one was used. On a
    // scaled window the caption takes its 14 points, otherwise the height of -20 as 20 pixels. The
    // body takes -16 as 16 pixels and ignores its size of 11.
    scheme({{txt("TRzGroup"), 0,
             Set{{txt("CaptionFont_Size"), txt("14")}, {txt("CaptionFont_Height"), txt("-20")}, {txt("Font_Height"), txt("-16")},
                 {txt("Font_Size"), txt("11")}}}});
    QWidget form;
    auto *g = new PanelFrame(PanelFrame::Kind::Group, &form);
    g->setCaption(txt("Stammdaten"));
    apply(&form, false, true);
    EXPECT_EQ(g->captionFont().pointSize(), 14);
    EXPECT_EQ(g->font().pixelSize(), 16) << "the body always in pixels";
    // Runs on the same panel, so the pixel height has to replace the point size set before;
    // pixelSize() gives -1 for a font set in points.
    apply(&form, false, false);
    EXPECT_EQ(g->captionFont().pixelSize(), 20);
}

TEST_F(LayoutTest, SmoothPanelsTakeTheirFillAndSystemColoursThePalette)
{
    // Three sorts of value at once: a system colour name taken from the application's palette, a
    // number with blue in its high byte, so $00FF0000 is rgb(0, 0, 255), and clNone, which yields
    // an invalid colour.
    scheme({{txt("TAdvSmoothPanel"), 0,
             Set{{txt("Background_StartColor"), txt("clBtnFace")}, {txt("Background_EndColor"), txt("$00FF0000")},
                 {txt("Border_Color"), txt("clNone")}}}});
    QWidget form;
    auto *p = new PanelFrame(PanelFrame::Kind::SmoothPanel, &form);
    apply(&form);
    EXPECT_EQ(p->fill().color, QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(p->fill().colorTo, rgb(0, 0, 255));
    EXPECT_FALSE(p->fill().borderColor.isValid()) << "clNone keeps the panel's own";
}

TEST(ColourValues, SystemColoursResolveToPaletteRoles)
{
    // A palette with colours of its own shows that the roles are looked up in the palette passed
    // in and not in the application's.
    QPalette pal;
    pal.setColor(QPalette::Button, rgb(1, 1, 1));
    pal.setColor(QPalette::Highlight, rgb(2, 2, 2));
    pal.setColor(QPalette::Base, rgb(3, 3, 3));
    // With 0xFF in the top byte the low byte picks a system colour: 0x0F gives Button, 0x0D
    // Highlight and 0x05 Base. The cast is needed because the literal does not fit a signed 32-bit
    // integer.
    EXPECT_EQ(ferolt::colours::farbe(TColor(0xFF00000F), pal), rgb(1, 1, 1));
    EXPECT_EQ(ferolt::colours::farbe(TColor(0xFF00000D), pal), rgb(2, 2, 2));
    EXPECT_EQ(ferolt::colours::farbe(TColor(0xFF000005), pal), rgb(3, 3, 3));
    // A plain value is split from the low byte up: 0x99 is red, 0x66 green and 0x33 blue.
    EXPECT_EQ(ferolt::colours::farbe(0x00336699, pal), rgb(0x99, 0x66, 0x33));
    // These three lead to no colour. They come back as an invalid QColor, not as black, so a
    // caller can tell "no colour" from a real one.
    EXPECT_FALSE(ferolt::colours::farbe(0x1FFFFFFF, pal).isValid());
    EXPECT_FALSE(ferolt::colours::farbe(0x20000000, pal).isValid());
    EXPECT_FALSE(ferolt::colours::farbe(TColor(0xFF0000FF), pal).isValid());
}

TEST_F(LayoutTest, SharedStylesAreColouredOnlyAfterASuccessfulRead)
{
    ferolt::ui::SharedStyles stile;
    // Color is valid here, but "rot" is no colour value, and that one bad key makes the whole read
    // fail.
    writePlain(s(StartFarbDatei), "[TForm0]\nClassName=TRzPanel\nColor=clRed\nColorDisabled=rot\n");
    ferolt::colours::farbenStarten(*engine, folder(), &stile);
    EXPECT_EQ(stile, ferolt::ui::SharedStyles()) << "a failed read leaves the four objects alone";

    // The same file name with valid content; the second start on the same stile object has to fill
    // it.
    writePlain(s(StartFarbDatei),
               fileText({{txt("TcxEditStyleController"), 0,
                          Set{{txt("Style_Color"), txt("$000000FF")}, {txt("Style_Font_Style"), txt("fsBold,fsItalic")},
                              {txt("Style_Font_Height"), txt("-13")}}},
                         {txt("TcxStyle"), 0, Set{{txt("Font_Height"), txt("-18")}, {txt("Font_Size"), txt("12")}}},
                         {txt("TAdvMenuFantasyStyler"), 0}, {txt("TAdvOfficePagerOfficeStyler"), 0}}));
    ferolt::colours::farbenStarten(*engine, folder(), &stile);
    const ferolt::ui::EditStyleController &c = stile.controllers[1];
    EXPECT_EQ(c.style.color, rgb(255, 0, 0));
    // The value is "fsBold,fsItalic", which is compared as a whole and so does not match.
    EXPECT_FALSE(c.font.bold()) << "only the exact text \"fsBold\" makes it bold";
    // Height -13 becomes 13 pixels. For the scheduler below, the height of -18 likewise wins over
    // the size of 12.
    EXPECT_EQ(stile.unscaledTwins[1].font.pixelSize(), 13);
    EXPECT_EQ(stile.contentScheduler.font.pixelSize(), 18);
    // The sections for the menu and the pager hold no values, yet their mere presence marks the
    // font as set.
    EXPECT_TRUE(stile.menuDropDown.fontSet);
    EXPECT_TRUE(stile.pagerVorgaenge.fontSet);
    EXPECT_TRUE(stile.styleSheet().contains(txt("*[StyleController=\"cxEditStyleControllerDBEdits\"]")));
    // A null target is answered with -1 instead of being dereferenced.
    EXPECT_EQ(engine->cxEditStyleControllerAktualisieren(nullptr, false), -1);
    EXPECT_EQ(engine->cxStyleAktualisieren(nullptr, false), -1);
    // The style sheet belongs to the application and outlives this test, so it is emptied for the
    // tests that follow.
    qApp->setStyleSheet(QString());
}

class UserSkin : public LayoutTest
{
protected:
    QString ini() const { return m_temp.path() + QStringLiteral("/Ferolt.ini"); }
    QString skins() const { return m_temp.path() + QStringLiteral("/Skins/"); }
};

TEST_F(UserSkin, OnlyExactlyMinusOneGivesTheNativeLook)
{
    // The sheet has to be in place first; without it UserSkinNutzen() would be false for every
    // value and the rows could not differ.
    ASSERT_EQ(ferolt::colours::installShippedSkin(skins()), 0);
    const QString sektion = txt("System Configuration");
    engine->UserSkinLaden(ini(), skins());
    EXPECT_TRUE(engine->UserSkinNutzen()) << "a missing key loads the skin";
    EXPECT_TRUE(engine->UserSkinStyleSheet().contains(txt("QGroupBox")));
    // The value is compared as text, neither trimmed nor turned into a number: " -1" with its
    // leading blank still loads the skin.
    for (const auto &[value, skin] :
         std::initializer_list<std::pair<QString, bool>>{{txt("-1"), false}, {txt("1"), true}, {txt("0"), true}, {txt(" -1"), true}}) {
        ASSERT_TRUE(IniWertSchreiben(ini(), sektion, txt("GUILayout"), value));
        // Reads the value back to be sure that the ini file kept the leading blank; otherwise the
        // last row would merely repeat the first.
        ASSERT_EQ(IniWertLesen(ini(), sektion, txt("GUILayout")), value);
        engine->UserSkinLaden(ini(), skins());
        EXPECT_EQ(engine->UserSkinNutzen(), skin) << value.toStdString();
        EXPECT_EQ(engine->UserSkinStyleSheet().isEmpty(), !skin) << value.toStdString();
    }
    EXPECT_TRUE(m_dialogs->requests().isEmpty());
}

// A sheet as an earlier build shipped it is renewed by the next start; one the user changed stays.
TEST_F(UserSkin, AnEarlierBuildsSheetIsRenewedAndAChangedOneKept)
{
    QFile frueher(testsupport::sourceDir() + QStringLiteral("/tests/ui/colours/weis-weis-frueher.qss"));
    ASSERT_TRUE(frueher.open(QIODevice::ReadOnly));
    const QByteArray alt = frueher.readAll();
    ASSERT_TRUE(QDir().mkpath(skins()));
    const QString datei = skins() + QStringLiteral("weis-weis.qss");
    // The file object closes at the end of the lambda, so the content is on disk before
    // installShippedSkin looks at it.
    const auto schreiben = [&](const QByteArray &inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    // Gives an empty array if the file cannot be opened, which then fails the comparison that
    // follows.
    const auto lesen = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    schreiben(alt);
    ASSERT_EQ(ferolt::colours::installShippedSkin(skins()), 0);
    const QByteArray neu = lesen();
    EXPECT_NE(neu, alt) << "the earlier build's sheet is renewed";
    EXPECT_TRUE(neu.contains("QGroupBox"));
    // One added comment is enough to make the sheet differ from the earlier one, so it counts as
    // the user's and is not overwritten.
    const QByteArray eigen = alt + "\n/* eigene Farben */\n";
    schreiben(eigen);
    ASSERT_EQ(ferolt::colours::installShippedSkin(skins()), 0);
    EXPECT_EQ(lesen(), eigen) << "a changed sheet stays";
    // Third case: the current sheet passes through another installation unchanged.
    schreiben(neu);
    ASSERT_EQ(ferolt::colours::installShippedSkin(skins()), 0);
    EXPECT_EQ(lesen(), neu);
}

TEST_F(UserSkin, AMissingSheetIsAnnouncedOnceAndTheWindowStillOpens)
{
    // No sheet was installed, so the load fails with one warning that names the file and leaves
    // the engine without a skin.
    engine->UserSkinLaden(ini(), skins());
    ASSERT_EQ(m_dialogs->requests().size(), 1);
    EXPECT_EQ(m_dialogs->requests().first().icon, ferolt::ui::DialogIcon::Warning);
    EXPECT_TRUE(m_dialogs->requests().first().text.contains(txt("weis-weis.qss")));
    EXPECT_FALSE(engine->UserSkinNutzen());
    EXPECT_TRUE(engine->UserSkinStyleSheet().isEmpty());

    scheme(fullScheme());
    // Setting the application's style sheet without a skin and without shared styles must not
    // bring the warning up again; the count at the end is still one.
    ferolt::colours::styleSheetSetzen(*engine, nullptr);
    TestForm f;
    f.show();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_dialogs->requests().size(), 1);
}

} // namespace

#include "t_layout.moc"

// A coloured scheme keeps disabled controls and menu entries visibly grey: the text colour of
// the disabled group lies between the scheme's text and its background.
TEST(DisabledLook, ColouredTextLeavesDisabledTextGrey)
{
    QListWidget liste;
    // Base is in place before Text, so the disabled text is mixed with white.
    ferolt::colours::rolleSetzen(&liste, QPalette::Base, QColor(255, 255, 255));
    ferolt::colours::rolleSetzen(&liste, QPalette::Text, QColor(0, 0, 128));
    const QPalette p = liste.palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Text), QColor(0, 0, 128));
    // The mean of text and background per channel, rounded down: (0 + 255) / 2 is 127 and (128 +
    // 255) / 2 is 191.
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), QColor(127, 127, 191));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 255)) << "backgrounds stay";

    ferolt::ui::MenuStyler menu;
    menu.textColor = QColor(0, 0, 0);
    menu.background = QColor(200, 200, 200);
    // Halfway between 0 and 200 is 100, which is 64 in hexadecimal.
    EXPECT_TRUE(menu.styleSheet().contains(QStringLiteral("QMenu::item:disabled { color: #646464; }"))) << menu.styleSheet().toStdString();
}
