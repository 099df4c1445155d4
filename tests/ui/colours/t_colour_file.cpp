/*
 * Tests how the colour engine loads a colour file: which items the sections become, how single
 * values are converted, and what is left after a missing, empty or damaged file. A test puts a
 * file into the fixture's folder, reads it through LeseIniDateiAus() and looks at the lists, the
 * active scheme, the availability and the warnings. Reading a plain file with sections leaves it
 * enciphered on disk, so some tests check the file afterwards as well. Availability does not come
 * back after a failed read; tests that go through several bad files therefore make a new engine
 * for each.
 */
#include "ColourFileFixture.h"

#include "ui/colours/ColourEngineService.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {

using Set = QMap<QString, QString>;

QString s(const char *text) { return QString::fromUtf8(text); }

// A file that is replaced by a new one gets another inode, even when the bytes are the same. When
// stat fails, the zeroed struct gives 0.
ino_t inode(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

TEST_F(ColourFileTest, ItemsOfEachKindComeInFileOrderWithTheirFields)
{
    writePlain(s("a.clr"),
               fileText({{s("TRzGroupBox"), 0, Set{{s("Color"), s("clbtnface")}, {s("Font_Style"), s("fsBold")}}},
                         {s("trzgroup"), 0}, // class names are compared exactly
                         {s("TUnbekannt"), 0, Set{{s("Color"), s("kaputt")}}},
                         {s("TRzGroupBox"), 3, Set{{s("Color"), s("$FF00000F")}, {s("Font_Name"), s("\"  Sans  \"")}}},
                         {s("TRzGroupBox"), 3, Set{{s("Color"), s("$00FF0000")}}},
                         {s("TRzToolBar"), 0,
                          Set{{s("BorderInner"), s("fsRaised")}, {s("BorderOuter"), s("fsGroove")}, {s("BorderColor"), s("clRed")},
                              {s("FlatColor"), s("clLime")}, {s("Font_Color"), s("clNavy")}, {s("GradientColorEnd"), s("12345")},
                              {s("GradientColorStart"), s("-1")}}},
                         {s("TcxStyle"), 0, Set{{s("Font_Color"), s("clRed")}, {s("Font_ColorDisabled"), s("clBlue")}}},
                         {s("TAdvOfficePagerOfficeStyler"), 0,
                          Set{{s("TabAppearance_Font_Color"), s("clRed")}, {s("TabAppearance_Font_ColorDisabled"), s("clBlue")},
                              {s("TabAppearance_Background_Direction"), s("gdVertical")}}},
                         {s("TcxSkin"), 4, Set{{s("FileName"), s("weis-weis.skinres")}}}}));
    ASSERT_EQ(read(s("a.clr")), 0);
    // The section of the unknown class holds a colour that cannot be read, yet there is no
    // warning: its values are not looked at.
    EXPECT_EQ(warnings(), 0);
    EXPECT_TRUE(engine->FarbeinstellungenVerfuegbar());
    EXPECT_EQ(engine->AktivesFarbSchema(), s("a.clr"));
    const TFarbListen &l = engine->Listen();
    // "trzgroup" was not taken for TRzGroup.
    EXPECT_TRUE(l.feRzGroupListe.empty());

    // The three sections stand apart in the file, with other classes between them; the list keeps
    // their order.
    ASSERT_EQ(l.feRzGroupBoxListe.size(), 3u);
    EXPECT_EQ(l.feRzGroupBoxListe[0].Tag, 0);
    EXPECT_EQ(l.feRzGroupBoxListe[0].ClassName, s("TRzGroupBox"));
    EXPECT_EQ(l.feRzGroupBoxListe[0].Font_Style, s("fsBold")); // stays text in the item
    // clbtnface, clBtnFace and its number are the same colour.
    EXPECT_EQ(l.feRzGroupBoxListe[0].Color, TColor(0xFF00000F));
    EXPECT_EQ(l.feRzGroupBoxListe[1].Color, TColor(0xFF00000F));
    EXPECT_EQ(l.feRzGroupBoxListe[1].Font_Name, s("  Sans  ")); // one pair of quotes dropped
    EXPECT_EQ(l.feRzGroupBoxListe[2].Color, 0x00FF0000);        // pure blue
    EXPECT_EQ(l.feRzGroupBoxListe[2].Tag, 3);
    // Two boxes have the tag 3; the lookup returns the first in file order, not the blue one.
    EXPECT_EQ(engine->RzGroupBoxVonTagHolen(3)->Color, TColor(0xFF00000F));

    ASSERT_EQ(l.feRzToolbarListe.size(), 1u);
    const TRzToolBarItem &tb = l.feRzToolbarListe[0];
    EXPECT_EQ(tb.BorderInner, TFrameStyleEx::fsRaised);
    EXPECT_EQ(tb.BorderOuter, TFrameStyleEx::fsGroove);
    // The lowest byte is red, the third blue: clRed is 0x0000FF, clLime 0x00FF00 and clNavy, a
    // darker blue, 0x800000.
    EXPECT_EQ(tb.BorderColor, 0x0000FF);
    EXPECT_EQ(tb.FlatColor, 0x00FF00);
    EXPECT_EQ(tb.Font.Color, 0x800000);
    // The key is GradientColorEnd, the field GradientColorStop. A colour may also be a plain
    // decimal number, even a negative one.
    EXPECT_EQ(tb.GradientColorStop, 12345);
    EXPECT_EQ(tb.GradientColorStart, -1);

    ASSERT_EQ(l.fecxStyleListe.size(), 1u);
    // Keys that start with "Font_" fill the nested font of the item.
    EXPECT_EQ(l.fecxStyleListe[0].Font.Color, 0x0000FF);
    EXPECT_EQ(l.fecxStyleListe[0].Font.ColorDisabled, 0xFF0000);
    ASSERT_EQ(l.feAdvOfficePagerOfficeStylerListe.size(), 1u);
    const TTabAppearanceItem &tab = l.feAdvOfficePagerOfficeStylerListe[0].TabAppearanceItem;
    EXPECT_EQ(tab.Font.Color, 0x0000FF);
    EXPECT_EQ(tab.Font.ColorDisabled, 0xFF0000);
    // The name of the direction becomes an enum value, while Font_Style above stays text.
    EXPECT_EQ(tab.GradientBackground.Direction, TAdvOfficePagerGradientDirection::gdVertical);
    ASSERT_EQ(l.fecxSkinListe.size(), 1u);
    // The key FileName fills DateiName; the name is kept as it stands, without a path.
    EXPECT_EQ(l.fecxSkinListe[0].DateiName, s("weis-weis.skinres"));
    EXPECT_EQ(l.fecxSkinListe[0].Tag, 4);
}

TEST_F(ColourFileTest, IntegerAndFlagValues)
{
    const struct
    {
        TestSection section;
        // Takes the whole lists, because each case looks at an item of another type.
        std::function<void(const TFarbListen &)> check;
    } cases[] = {
        {{s("TcxLabel"), 0, {}, {s("Font_Size"), s("Font_Height")}},
         [](const TFarbListen &l) {
             // Both keys are removed from the section, so these are the defaults of the class.
             EXPECT_EQ(l.fecxLabelListe.at(0).Font_Size, 10);
             EXPECT_EQ(l.fecxLabelListe.at(0).Font_Height, -13);
         }},
        {{s("TcxLabel"), 0, Set{{s("Font_Size"), s("abc")}, {s("Font_Height"), s("12abc")}}},
         [](const TFarbListen &l) {
             // "12abc" is not read as 12: text after the digits makes the whole value unreadable,
             // and the default counts, as for a missing key.
             EXPECT_EQ(l.fecxLabelListe.at(0).Font_Size, 10);
             EXPECT_EQ(l.fecxLabelListe.at(0).Font_Height, -13);
         }},
        {{s("TRzLabel"), 0, Set{{s("Font_Size"), s("abc")}}, {s("Font_Height")}},
         [](const TFarbListen &l) {
             // Defaults belong to the class: for TRzLabel both are 0, for an unreadable and for a
             // missing key.
             EXPECT_EQ(l.feRzLabelListe.at(0).Font_Size, 0);
             EXPECT_EQ(l.feRzLabelListe.at(0).Font_Height, 0);
         }},
        {{s("TLabel"), 0, Set{{s("font_size"), s(" +11 ")}, {s("FONT_HEIGHT"), s("$FFFFFFF3")}}, {s("Font_Size"), s("Font_Height")}},
         [](const TFarbListen &l) {
             // Keys are found in any letter case, and blanks and a plus sign around the number are
             // accepted. $FFFFFFF3 is taken as a signed 32-bit number: 0xFFFFFFF3 - 2^32 = -13.
             EXPECT_EQ(l.feLabelListe.at(0).Font_Size, 11);
             EXPECT_EQ(l.feLabelListe.at(0).Font_Height, -13);
         }},
        {{s("TLabel"), 0, Set{{s("Font_Size"), s("0x1F")}, {s("Font_Height"), s("2147483648")}}},
         [](const TFarbListen &l) {
             // 0x1F is 16 + 15 = 31. The decimal 2147483648 is one more than the largest signed
             // 32-bit number and is refused, although hexadecimal digits may fill all 32 bits, as
             // in the case before.
             EXPECT_EQ(l.feLabelListe.at(0).Font_Size, 31);
             EXPECT_EQ(l.feLabelListe.at(0).Font_Height, 0); // beyond 32 bits: the default
         }},
        {{s("TRzPageControl"), 0, Set{{s("ShowFullFrame"), s("TRUE")}, {s("ShowCardFrame"), s("0")}}},
         [](const TFarbListen &l) {
             // These flags are read from words in any letter case as well as from numbers.
             EXPECT_TRUE(l.feRzPageControlListe.at(0).ShowFullFrame);
             EXPECT_FALSE(l.feRzPageControlListe.at(0).ShowCardFrame);
         }},
        {{s("TRzPageControl"), 0, Set{{s("ShowFullFrame"), s("1")}, {s("ShowCardFrame"), s("-1")}}},
         [](const TFarbListen &l) {
             // Not just 1 counts as true; -1 does too.
             EXPECT_TRUE(l.feRzPageControlListe.at(0).ShowFullFrame);
             EXPECT_TRUE(l.feRzPageControlListe.at(0).ShowCardFrame);
         }},
        {{s("TcxEditStyleController"), 0, Set{{s("Style_HotTrack"), s("1")}, {s("Style_Shadow"), s("True")}},
          {s("Style_TransparentBorder"), s("Style_BorderStyle")}},
         [](const TFarbListen &l) {
             // The flags of this style are read as numbers only, unlike those of the page control.
             const TItemStyle &st = l.fecxEditStyleControllerListe.at(0).Style;
             EXPECT_TRUE(st.HotTrack);
             EXPECT_FALSE(st.Shadow); // "True" is no number: the default
             // Defaults for the two removed keys: a flag may be true without a line in the file,
             // and the border style is kept as text.
             EXPECT_TRUE(st.TransparentBorder);
             EXPECT_EQ(st.BorderStyle, s("ebsNone"));
         }},
        {{s("TAdvSmoothPanel"), 0, Set{{s("Border_Opacity"), s("200")}, {s("Caption_FontStyle"), s("fsBold,fsItalic")}}},
         [](const TFarbListen &l) {
             // The opacity is held in a signed byte: 200 does not fit and becomes 200 - 256 = -56.
             EXPECT_EQ(l.feAdvSmoothPanelListe.at(0).Fill.BorderOpacity, -56);
             // Names separated by commas are combined into one set of flags.
             EXPECT_EQ(l.feAdvSmoothPanelListe.at(0).CaptionFontStyle, TFontStyle::fsBold | TFontStyle::fsItalic);
         }},
        {{s("TAdvSmoothListBox"), 0, Set{{s("Border_Opacity"), s("100")}}, {s("Border_RoundingType"), s("Background_GradientType")}},
         [](const TFarbListen &l) {
             // 100 is below 128 and keeps its value in the signed byte.
             EXPECT_EQ(l.feAdvSmoothListBoxListe.at(0).Fill.BorderOpacity, 100);
             // The two removed keys give defaults that are enum values.
             EXPECT_EQ(l.feAdvSmoothListBoxListe.at(0).Fill.BorderRoundingType, TFillRoundingType::Both);
             EXPECT_EQ(l.feAdvSmoothListBoxListe.at(0).Fill.BackgroundGradientType, TAdvGradientType::Vertical);
         }},
        {{s("TdxNavBar"), 0, {}, {s("DefaultStyle_Hint_Font_Size"), s("DefaultStyle_NavigationPaneHeader_Font_Height")}},
         [](const TFarbListen &l) {
             // Each font of the item has defaults of its own; the header's height is -16, not the
             // -13 of the labels above.
             EXPECT_EQ(l.fedxNavBarListe.at(0).DefaultStyle_Hint_Font.Size, 10);
             EXPECT_EQ(l.fedxNavBarListe.at(0).DefaultStyle_NavigationPaneHeader_Font.Height, -16);
         }},
        {{s("TAdvMenuFantasyStyler"), 0,
          Set{{s("UseSystemFonts"), s("false")}, {s("RootItem_UseSystemFonts"), s("true")}, {s("SideBar_Caption"), QString(3000, QLatin1Char('x'))}}},
         [](const TFarbListen &l) {
             // The file has UseSystemFonts, the item UseSystemFont. The root item reads its own
             // key and does not follow the outer one.
             const TAdvMenuFantasyStylerItem &m = l.feAdvMenuFantasyStylerListe.at(0);
             EXPECT_FALSE(m.UseSystemFont);
             EXPECT_TRUE(m.RootItem.UseSystemFont);
             // Longer texts are cut without a warning: of 3000 characters 2047 stay.
             EXPECT_EQ(m.SideBar.Caption.size(), 2047);
         }},
    };
    int n = 0;
    // The engine is the same for all cases. A read replaces the lists instead of adding to them,
    // so item 0 is the one of the current file: the second TLabel case finds 31, not the 11 of the
    // first.
    for (const auto &c : cases) {
        const QString name = QStringLiteral("f%1.clr").arg(n++);
        writePlain(name, fileText({c.section}));
        // Stops the test here, because the check would reach into an empty list after a failed
        // read.
        ASSERT_EQ(read(name), 0) << c.section.className.toStdString();
        c.check(engine->Listen());
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(ColourFileTest, APlainFileIsReadAndLiesEncipheredAfterwards)
{
    const QByteArray text = fileText({{s("TForm"), 0}, {s("TRzPanel"), 1}, {s("TcxGrid"), 0}});
    const QString file = writePlain(s("a.clr"), text);
    ASSERT_EQ(read(s("a.clr")), 0);
    // A copy, because the second read fills the engine's lists anew.
    const TFarbListen first = engine->Listen();
    EXPECT_EQ(first.feFormListe.size(), 1u);
    // The read itself has enciphered the file that was written plain.
    EXPECT_EQ(PruefeDateiVerschluesselt(file, s("[TForm0]")), 1);
    QByteArray plain;
    ASSERT_EQ(readDecipheredFile(file, plain), 0);
    // Only the form on disk has changed: the text comes back byte for byte, not sorted or
    // formatted anew.
    EXPECT_EQ(plain, text);
    // No temporary or backup file is left beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{s("a.clr")});

    // Read again from its stored form: the same items, and the stored file is left as it lies.
    const QByteArray stored = testsupport::readFile(file);
    // Equal bytes alone would not tell whether the file was written again; the inode shows a
    // replaced file too.
    const ino_t before = inode(file);
    ASSERT_EQ(read(s("a.clr")), 0);
    EXPECT_EQ(engine->Listen(), first);
    EXPECT_EQ(testsupport::readFile(file), stored);
    EXPECT_EQ(inode(file), before); // not deciphered in place and enciphered again
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{s("a.clr")});
    EXPECT_EQ(warnings(), 0);
}

TEST_F(ColourFileTest, AMissingFileChangesNothingButTheAvailability)
{
    // A good file comes first, so that there are a scheme and items the failed read could lose.
    writeStored(s("gut.clr"), fileText({{s("TLabel"), 0}}));
    ASSERT_EQ(read(s("gut.clr")), 0);
    EXPECT_EQ(read(s("fehlt.clr")), FarbDateiNichtVorhanden);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(engine->AktivesFarbSchema(), s("gut.clr"));
    EXPECT_EQ(engine->Listen().feLabelListe.size(), 1u);
    EXPECT_FALSE(engine->FarbeinstellungenVerfuegbar());
    // The reader never makes the scheme available again.
    EXPECT_EQ(read(s("gut.clr")), 0);
    EXPECT_FALSE(engine->FarbeinstellungenVerfuegbar());
}

TEST_F(ColourFileTest, FilesWithoutSections)
{
    // "stored" says whether the text is put on disk enciphered or as it stands.
    const struct
    {
        const char *name;
        QByteArray text;
        bool stored;
    } cases[] = {
        {"leer.clr", QByteArray(), false},
        {"kommentar.clr", "; nur ein Kommentar\nSchluessel=Wert\n", false}, // taken for stored: deciphers to nothing
        {"gespeichert.clr", "; nur ein Kommentar\n", true},
        {"fremd.clr", "\x01\x02\x03\x04 irgendwas", false},
    };
    for (const auto &c : cases) {
        const QString name = s(c.name);
        const QString file = c.stored ? writeStored(name, c.text) : writePlain(name, c.text);
        // Taken after writing, so for the stored case these are the enciphered bytes.
        const QByteArray onDisk = testsupport::readFile(file);
        // The responder is shared by all cases; without this the warnings of the earlier ones
        // would be counted again.
        m_dialogs->clear();
        // A used engine would already be unavailable from the case before, and the check below
        // would prove nothing.
        TFarbEngine fresh;
        fresh.setPfad(folder());
        EXPECT_EQ(fresh.LeseIniDateiAus(name), FarbDateiOhneAbschnitte) << c.name;
        EXPECT_EQ(warnings(), 1) << c.name;
        EXPECT_FALSE(fresh.FarbeinstellungenVerfuegbar()) << c.name;
        // Unlike a missing file, one without sections still becomes the active scheme.
        EXPECT_EQ(fresh.AktivesFarbSchema(), name);
        // A file that is not ours is never rewritten by a read.
        EXPECT_EQ(testsupport::readFile(file), onDisk) << c.name;
    }
}

TEST_F(ColourFileTest, ASectionWithoutClassNameAddsNothing)
{
    // The first section has no ClassName, the second an empty one. Both are passed over, and the
    // read still counts as a success: result 0, no warning, scheme available.
    writePlain(s("a.clr"), "[TForm0]\nColor=clRed\n\n[TForm1]\nClassName=\nColor=clRed\n");
    EXPECT_EQ(read(s("a.clr")), 0);
    EXPECT_EQ(engine->Listen(), TFarbListen());
    EXPECT_TRUE(engine->FarbeinstellungenVerfuegbar());
    EXPECT_EQ(warnings(), 0);
}

TEST_F(ColourFileTest, AnUnreadableRequiredValueEmptiesTheListsAndWarnsOnce)
{
    // Each case puts a good TLabel before one section with a bad value: a colour missing, empty or
    // with an unknown name, a flag missing or with a word that is none. These values have no
    // default to fall back on, unlike the sizes in IntegerAndFlagValues.
    const QList<TestSection> cases[] = {
        {{s("TLabel"), 0}, {s("TRzGroup"), 0, {}, {s("CaptionHotColor")}}},
        {{s("TLabel"), 0}, {s("TRzPanel"), 0, Set{{s("Color"), QString()}}}},
        {{s("TLabel"), 0}, {s("TRzPanel"), 0, Set{{s("ColorDisabled"), s("clRosa")}}}},
        {{s("TLabel"), 0}, {s("TRzPageControl"), 0, {}, {s("ShowFullFrame")}}},
        {{s("TLabel"), 0}, {s("TAdvGlowButton"), 0, Set{{s("SystemFont"), s("ja")}}}},
    };
    int n = 0;
    for (const auto &sections : cases) {
        const QString name = QStringLiteral("kaputt%1.clr").arg(n++);
        const QString file = writePlain(name, fileText(sections));
        m_dialogs->clear();
        TFarbEngine fresh;
        fresh.setPfad(folder());
        EXPECT_EQ(fresh.LeseIniDateiAus(name), FarbDateiWertUngueltig) << name.toStdString();
        // One warning for the file, however the value is broken.
        EXPECT_EQ(warnings(), 1);
        // The good TLabel goes as well; a scheme is not kept in part.
        EXPECT_EQ(fresh.Listen(), TFarbListen());
        EXPECT_FALSE(fresh.FarbeinstellungenVerfuegbar());
        // A lookup in the emptied lists gives no value instead of some default item.
        EXPECT_FALSE(fresh.LabelVonTagHolen(0).has_value());
        // Read files end up stored, also a damaged one.
        EXPECT_EQ(PruefeDateiVerschluesselt(file, s("[TForm0]")), 1);
    }
}

TEST_F(ColourFileTest, TheShippedFileHasADefaultItemOfEveryKind)
{
    // Installing puts the file down enciphered, so the read below starts from the stored form.
    ASSERT_EQ(ferolt::colours::installShippedColourFile(folder()), 0);
    const QString file = path(QString::fromLatin1(StartFarbDatei));
    EXPECT_EQ(PruefeDateiVerschluesselt(file, s("[TForm0]")), 1);
    ASSERT_EQ(read(QString::fromLatin1(StartFarbDatei)), 0);
    EXPECT_EQ(warnings(), 0);
    const TFarbEngine &e = *engine;
    // The lookups run while the table is built; the loop then names each kind without an item of
    // tag 0 instead of stopping at the first.
    const struct
    {
        const char *kind;
        bool found;
    } kinds[] = {
        {"TRzGroup", e.RZGroupVonTagHolen(0).has_value()},
        {"TRzGroupBar", e.RzGroupBarVonTagHolen(0).has_value()},
        {"TRzPanel", e.RzPanelVonTagHolen(0).has_value()},
        {"TRzLabel", e.RzLabelVonTagHolen(0).has_value()},
        {"TLabel", e.LabelVonTagHolen(0).has_value()},
        {"TcxLabel", e.cxLabelVonTagHolen(0).has_value()},
        {"TcxListView", e.cxListViewVonTagHolen(0).has_value()},
        {"TRzGroupBox", e.RzGroupBoxVonTagHolen(0).has_value()},
        {"TRzTabSheet", e.RzTabSheetVonTagHolen(0).has_value()},
        {"TRzPageControl", e.RzPageControlVonTagHolen(0).has_value()},
        {"TRzSplitter", e.RzSplitterVonTagHolen(0).has_value()},
        {"TRzToolBar", e.RzToolBarVonTagHolen(0).has_value()},
        {"TRzToolButton", e.RzToolButtonVonTagHolen(0).has_value()},
        {"TcxPageControl", e.cxPageControlListeVonTagHolen(0).has_value()},
        {"TcxTabSheet", e.cxTabSheetListeVonTagHolen(0).has_value()},
        {"TcxEditStyleController", e.cxEditStyleControllerVonTagHolen(0).has_value()},
        {"TAdvGlassButtonFerolt", e.AdvGlassButtonFerolt(0).has_value()},
        {"TForm", e.FormVonTagHolen(0).has_value()},
        {"TcxSkin", e.cxSkinVonTagHolen(0).has_value()},
        {"TAdvSmoothPanel", e.AdvSmoothPanelVonTagHolen(0).has_value()},
        {"TAdvSmoothListBox", e.AdvSmoothListBoxVonTagHolen(0).has_value()},
        {"TJvWizard", e.JvWizardVonTagHolen(0).has_value()},
        {"TJvWizardInteriorPage", e.JvWizardInteriorPageVonTagHolen(0).has_value()},
        {"TcxImage", e.cxImageVonTagHolen(0).has_value()},
        {"TAdvShape", e.AdvShapeVonTagHolen(0).has_value()},
        {"TcxGroupBox", e.cxGroupBoxVonTagHolen(0).has_value()},
        {"TAdvOfficePagerOfficeStyler", e.AdvOfficePagerOfficeStylerVonTagHolen(0).has_value()},
        {"TcxGrid", e.cxGridVonTagHolen(0).has_value()},
        {"TcxStyle", e.cxStyleVonTagHolen(0).has_value()},
        {"TAdvMenuFantasyStyler", e.AdvMenuFantasyStylerVonTagHolen(0).has_value()},
        {"TAdvGlowButton", e.AdvGlowButtonVonTagHolen(0).has_value()},
        {"TdxNavBarGroupControl", e.dxNavBarGroupControlVonTagHolen(0).has_value()},
        {"TdxNavBar", e.dxNavBarVonTagHolen(0).has_value()},
    };
    for (const auto &k : kinds)
        EXPECT_TRUE(k.found) << k.kind;
    EXPECT_EQ(e.RzPanelVonTagHolen(0)->Tag, 0);
    EXPECT_EQ(e.FormVonTagHolen(0)->Color, 0xFFFFFF);

    // An existing file is left as it is.
    writePlain(QString::fromLatin1(StartFarbDatei), "[TForm0]\n");
    // 0 is also the result when nothing had to be written. The short plain text shows that the
    // file was neither replaced nor enciphered.
    EXPECT_EQ(ferolt::colours::installShippedColourFile(folder()), 0);
    EXPECT_EQ(testsupport::readFile(file), QByteArray("[TForm0]\n"));
}

} // namespace
