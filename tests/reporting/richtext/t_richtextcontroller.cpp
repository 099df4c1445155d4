// The rich-text controller: its toolbars as the options build them, default fonts and the font
// boxes, the protection of variable fields, the variable commands, the import, and the picker.
#include "RichTextFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "ModalSteps.h"
#include "configuration/Konfiguration.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "reporting/richtext/uFO_TextvariablenAuswahlAnzeigen01.h"
#include "reporting/richtext/uUN_RichViewEditToolBar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QFontComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

using namespace ferolt::reporting;
namespace rt = ferolt::richtext;

namespace {

// GoogleTest builds a new fixture object for each test, so the controller is new too and its
// registrations start again at index 0. The tests that send keys or mouse clicks to an editor show
// the window first; the others work on it unseen.
class Controller : public DemoTest
{
protected:
    // Gives the two uses with settings of their own different fonts, sizes and colours (Courier
    // New 11 in dark blue, Calibri 12 in black), so that a toolbar reading the wrong set fails
    // DefaultFontsAndTheFontBoxes. The values have to be in place before neu() is called, because
    // a newly registered empty editor already carries its default font.
    void SetUp() override
    {
        DemoTest::SetUp();
        // A reference, not a copy: the assignments change the global settings themselves.
        TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
        g.SchriftArtProduktbeschreibungen = QStringLiteral("Courier New");
        g.SchriftGroesseProduktbeschreibungen = 11;
        // Just the blue channel is filled. If red and blue were swapped on one of the two
        // conversions, the colour check would see (128, 0, 0) instead of (0, 0, 128).
        g.SchriftFarbeProduktbeschreibungen = ferolt::ui::toWinColor(QColor(0, 0, 128));
        g.geSchriftArtTextbausteine = QStringLiteral("Calibri");
        g.geSchriftGroesseTextbausteine = 12;
        g.SchriftFarbeTextbausteine = 0;
        fenster.resize(800, 400);
    }
    // Registers an editor and a panel with the fixture's controller and returns the toolbar found
    // under the index it got. A null editor or panel is replaced by a new child of the window.
    // Calling it again adds a further toolbar and leaves the earlier ones registered.
    TRichViewEditToolBar &neu(TRichViewEditToolBarOptionen o = RichViewEditToolBarStandardOptionen(),
                              TRichViewEditToolBarVerwendung v = rvetbvProduktbeschreibung, QTextEdit *e = nullptr, QToolBar *p = nullptr)
    {
        // A test passes its own editor when the text must be there before the registration, since
        // a filled editor keeps its font while an empty one takes the default.
        e = e ? e : new QTextEdit(&fenster);
        p = p ? p : new QToolBar(&fenster);
        const int i = controller.RichViewEditToolbarRegistrieren(e, p, {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, o, v);
        return *controller.toolbar(i);
    }
    // A text with the field "{Kontakt: Nummer}" between "Nr. " and " Ende".
    static void mitFeld(QTextEdit &e)
    {
        // The new cursor stands at position 0. "Nr. " takes 0 to 4, the 17 characters of the label
        // 4 to 21 and " Ende" 21 to 26; the tests below calculate with these positions.
        QTextCursor c(e.document());
        c.insertText(QStringLiteral("Nr. "));
        feld(c, QStringLiteral("CONTACT_CONTACTNO"), QStringLiteral("{Kontakt: Nummer}"), 1);
        c.insertText(QStringLiteral(" Ende"));
    }
    // Returns the variable code of the character at this index, or an empty string if the
    // character belongs to no field.
    static QString codeAn(const QTextEdit &e, int position)
    {
        QTextCursor c(e.document());
        // QTextCursor::charFormat() describes the character before the cursor, hence the + 1:
        // codeAn(e, 4) puts the cursor at 5 and reads the "{". The index must be that of an
        // existing character, because setPosition() ignores a position beyond the end.
        c.setPosition(position + 1);
        return c.charFormat().stringProperty(rt::TextVariableCode);
    }

    QWidget fenster;
    // Declared after the window and therefore destroyed before it, while the registered editors
    // and panels still exist.
    TFO_RichViewControllerDM controller;
};

// Runs a table of option changes, each on a toolbar of its own, then checks the standard toolbar's
// shortcuts, a panel with controls of its own, the numbering of registrations and the panel's
// menu.
TEST_F(Controller, TheElementTableAsTheOptionsSay)
{
    struct Fall
    {
        const char *was;
        std::function<void(TRichViewEditToolBarOptionen &)> aendern;
        // One element that must be in the table and one that must not; an empty second name means
        // there is nothing to look for.
        const char *da, *fehlt;
        // The expected group number of the special-characters button. It shows whether the groups
        // in front of it moved up: without bullets it falls from 7 to 6, while without undo and
        // clipboard it stays at 7.
        int sonderzeichenGruppe;
    };
    const Fall faelle[] = {
        {"defaults", [](auto &) {}, "rvActionParaBullets1", "rvActionInsertPageBreak1", 7},
        {"page break on", [](auto &o) { o.rvetboSeitenumbruchOptionenVerfuegbar = true; }, "rvActionInsertPageBreak1", "", 7},
        {"bullets off", [](auto &o) { o.rvetboAufzaehlungsOptionenVerfuegbar = false; }, "rvetSeperator5", "rvActionParaBullets1", 6},
        {"no undo, no clipboard", [](auto &o) { o.rvetboAenderungsOptionenVerfuegbar = o.rvetboEditierOptionenVerfuegbar = false; },
         "rvActionFontBold1", "rvActionPaste1", 7},
        {"colour boxes", [](auto &o) { o.rvetboFarbAuswahlUebercxColorComboBox = true; }, "rvetcxColorComboBoxSchriftfarbe", "", 7},
    };
    for (const Fall &f : faelle) {
        // Every case starts from fresh standard options, so a change made by one case does not
        // reach the next.
        TRichViewEditToolBarOptionen o = RichViewEditToolBarStandardOptionen();
        f.aendern(o);
        TRichViewEditToolBar &t = neu(o);
        const QStringList e = t.elemente();
        EXPECT_TRUE(e.contains(QLatin1String(f.da))) << f.was;
        // Tests the first character: for an empty name that is the terminating zero, and the
        // absence check is skipped.
        if (*f.fehlt)
            EXPECT_FALSE(e.contains(QLatin1String(f.fehlt))) << f.was;
        EXPECT_EQ(TRichViewEditToolBar::gruppe(t.aktion(QStringLiteral("rvActionShowSpecialCharacters1"))), f.sonderzeichenGruppe) << f.was;
        // The order of the table: undo first (when present), the variables last.
        EXPECT_EQ(e.last(), QStringLiteral("rvetToolButtonTextvariablen")) << f.was;
        EXPECT_LT(e.indexOf(QStringLiteral("rvActionFontBold1")), e.indexOf(QStringLiteral("rvActionAlignLeft1"))) << f.was;
        EXPECT_LT(e.indexOf(QStringLiteral("rvetcxFontNameComboBoxSchriftArt")), e.indexOf(QStringLiteral("rvetcxSpinEditSchriftGroesse")));
    }
    TRichViewEditToolBarOptionen mitUmbruch = RichViewEditToolBarStandardOptionen();
    mitUmbruch.rvetboSeitenumbruchOptionenVerfuegbar = true;
    // Looks through the whole list of shortcuts, so Ctrl+Return may stand at any place in it;
    // shortcut() would give just the first.
    EXPECT_TRUE(neu(mitUmbruch).aktion(QStringLiteral("rvActionInsertPageBreak1"))->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));

    TRichViewEditToolBar &standard = neu();
    const QStringList e = standard.elemente();
    // Counts by part of the name, so "rvetSeperator5" is one of the ten.
    EXPECT_EQ(e.filter(QStringLiteral("rvetSeperator")).size(), 10);
    EXPECT_EQ(standard.aktion(QStringLiteral("rvActionFontBold1"))->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(standard.aktion(QStringLiteral("rvActionFontItalic1"))->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(standard.aktion(QStringLiteral("rvActionFontUnderline1"))->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_U));
    EXPECT_EQ(standard.aktion(QStringLiteral("rvActionRedo1"))->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(standard.schriftArt()->maxVisibleItems(), 12);

    // A panel with two controls keeps them at its end.
    auto *panel = new QToolBar(&fenster);
    // The two actions are on the panel before it is registered. Their object names are set because
    // elemente() reports names, and the check compares the last two of them.
    panel->addAction(QStringLiteral("eigen1"))->setObjectName(QStringLiteral("eigen1"));
    panel->addAction(QStringLiteral("eigen2"))->setObjectName(QStringLiteral("eigen2"));
    const QStringList mitEigenen = neu(RichViewEditToolBarStandardOptionen(), rvetbvKeineAngabe, nullptr, panel).elemente();
    EXPECT_EQ(mitEigenen.mid(mitEigenen.size() - 2), (QStringList{QStringLiteral("eigen1"), QStringLiteral("eigen2")}));

    // Registrations count from 0; the panel's right-click menu mirrors the buttons.
    TFO_RichViewControllerDM zwei;
    EXPECT_EQ(zwei.RichViewEditToolbarRegistrieren(new QTextEdit(&fenster), new QToolBar(&fenster), {}, {}, rvetbvKeineAngabe), 0);
    EXPECT_EQ(zwei.RichViewEditToolbarRegistrieren(new QTextEdit(&fenster), new QToolBar(&fenster), {}, {}, rvetbvKeineAngabe), 1);
    EXPECT_TRUE(zwei.toolbar(1)->arten().contains(tvaSonstiges)) << "the empty set of kinds means date and time";
    QMenu *m = standard.toolbarMenu();
    // Compares pointers: the menu holds the toolbar's own QAction objects, so enabled state, check
    // mark and shortcut are the same in both places.
    EXPECT_TRUE(m->actions().contains(standard.aktion(QStringLiteral("rvActionFontBold1"))));
    EXPECT_TRUE(m->actions().contains(standard.aktion(QStringLiteral("rvActionInsertTable1"))));
    QMenu *sub = nullptr;
    for (QAction *a : m->actions())
        if (a->menu() && a->text() == QStringLiteral("Textvariablen verwalten..."))
            sub = a->menu();
    // Ends the test here if no entry with that text has a sub-menu, because the next lines
    // dereference the pointer.
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 3);
    EXPECT_EQ(sub->actions()[1]->text(), QStringLiteral("Textvariablen in Markierung entfernen"));
    EXPECT_EQ(sub->actions()[2]->text(), QStringLiteral("Alle Textvariablen entfernen"));
}

// Checks the default font for each use, then an editor filled beforehand, then the way back from
// the size box to the text.
TEST_F(Controller, DefaultFontsAndTheFontBoxes)
{
    struct Fall { TRichViewEditToolBarVerwendung verwendung; const char *schrift; int groesse; QColor farbe; };
    const Fall faelle[] = {
        {rvetbvProduktbeschreibung, "Courier New", 11, QColor(0, 0, 128)},
        {rvetbvTextbaustein, "Calibri", 12, QColor(Qt::black)},
        {rvetbvKeineAngabe, "Arial", 10, QColor(Qt::black)},
    };
    for (const Fall &f : faelle) {
        TRichViewEditToolBar &t = neu(RichViewEditToolBarStandardOptionen(), f.verwendung);
        // In an empty editor this is the format the next typed character will get.
        const QTextCharFormat c = t.editor()->currentCharFormat();
        // value(0) gives an empty string for an empty list, so a missing font family shows as a
        // failed comparison and not as a crash.
        EXPECT_EQ(c.fontFamilies().toStringList().value(0), QLatin1String(f.schrift));
        EXPECT_EQ(c.fontPointSize(), f.groesse);
        EXPECT_EQ(c.foreground().color(), f.farbe);
        EXPECT_EQ(t.schriftGroesse()->value(), f.groesse);
        // Setting the default font must not leave an undo step; otherwise a user's first undo
        // would take back the font.
        EXPECT_FALSE(t.editor()->document()->isUndoAvailable());
    }

    // A filled editor keeps its font; the boxes follow the cursor.
    auto *e = new QTextEdit(&fenster);
    // The text goes in before the registration. "Groß" takes positions 0 to 4 with 20 points and
    // "klein" 4 to 9 with 8 points, so position 2 lies in the first word and position 7 in the
    // second.
    QTextCursor c(e->document());
    QTextCharFormat gross;
    gross.setFontPointSize(20);
    gross.setFontFamilies({QStringLiteral("Times New Roman")});
    c.insertText(QStringLiteral("Groß"), gross);
    QTextCharFormat klein;
    klein.setFontPointSize(8);
    c.insertText(QStringLiteral("klein"), klein);
    TRichViewEditToolBar &t = neu(RichViewEditToolBarStandardOptionen(), rvetbvProduktbeschreibung, e);
    QTextCursor bei(e->document());
    bei.setPosition(2);
    e->setTextCursor(bei);
    EXPECT_EQ(t.schriftGroesse()->value(), 20);
    // Counted after the registration and the first cursor move, so the comparison below covers the
    // second move alone. Filling the boxes must not be taken for a user's choice, or moving the
    // cursor would format text.
    const int schritte = e->document()->availableUndoSteps();
    bei.setPosition(7);
    e->setTextCursor(bei);
    EXPECT_EQ(t.schriftGroesse()->value(), 8);
    EXPECT_EQ(e->document()->availableUndoSteps(), schritte) << "setting the boxes does not change the text";
    EXPECT_EQ(e->toPlainText(), QStringLiteral("Großklein"));

    // The size box sets the size of the selection.
    bei.setPosition(0);
    // The anchor stays at 0 while the cursor goes to 4, which selects exactly "Groß".
    bei.setPosition(4, QTextCursor::KeepAnchor);
    e->setTextCursor(bei);
    // QSpinBox signals a change just for a new value; 14 differs from both sizes in the text, so
    // the signal is certain to come.
    t.schriftGroesse()->setValue(14);
    QTextCursor pruef(e->document());
    pruef.setPosition(2);
    EXPECT_EQ(pruef.charFormat().fontPointSize(), 14);
    // Position 7 was outside the selection and keeps its 8 points.
    pruef.setPosition(7);
    EXPECT_EQ(pruef.charFormat().fontPointSize(), 8);
}

// Sends real key events at three places: inside the field, directly behind it, and Backspace at
// its end.
TEST_F(Controller, FieldsStayWhole)
{
    TRichViewEditToolBar &t = neu();
    QTextEdit &e = *t.editor();
    fenster.show();
    mitFeld(e);
    const QString vorher = e.toPlainText();
    // 4 and 21, the positions before the "{" and after the "}".
    const int feldAnfang = 4, feldEnde = 4 + int(QStringLiteral("{Kontakt: Nummer}").size());

    // Typing inside changes nothing.
    QTextCursor c(e.document());
    c.setPosition(feldAnfang + 3);
    e.setTextCursor(c);
    QTest::keyClicks(&e, QStringLiteral("x"));
    EXPECT_EQ(e.toPlainText(), vorher);
    // Return is tried as well as a letter, because it would split the paragraph in the middle of
    // the label.
    QTest::keyClick(&e, Qt::Key_Return);
    EXPECT_EQ(e.toPlainText(), vorher);

    // Typed right after it: plain text.
    c.setPosition(feldEnde);
    // The boundary case: the character before the cursor is the "}", and Qt gives typed text the
    // format of the character before it. Without a correction the "y" would become part of the
    // field.
    e.setTextCursor(c);
    QTest::keyClicks(&e, QStringLiteral("y"));
    EXPECT_EQ(e.toPlainText(), QStringLiteral("Nr. {Kontakt: Nummer}y Ende"));
    // Index 21 is now the "y". It must have taken over neither the code nor, as the next lines
    // check, the background and the protection.
    EXPECT_TRUE(codeAn(e, feldEnde).isEmpty());
    QTextCursor y(e.document());
    y.setPosition(feldEnde + 1);
    EXPECT_NE(y.charFormat().background().color(), TextvariablenFeldHintergrund);
    EXPECT_FALSE(y.charFormat().boolProperty(rt::ProtectedRun));

    // One Backspace at its end removes the whole field.
    QTest::keyClick(&e, Qt::Key_Backspace); // the "y"
    // The cursor is back at 21, right behind the "}". All 17 characters go at once, and the blanks
    // from both sides meet, hence the two in the expected text.
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.toPlainText(), QStringLiteral("Nr.  Ende"));
}

TEST_F(Controller, DoubleClickSelectsAVariableAndMarksGoFromHalfOfIt)
{
    TRichViewEditToolBar &t = neu();
    QTextEdit &e = *t.editor();
    fenster.show();
    // A value in three fragments of different styles.
    QTextCursor c(e.document());
    c.insertText(QStringLiteral("An "));
    // The three pieces share one field format and differ in their font weight alone. That makes
    // the document store them as separate fragments, at 3 to 6, 6 to 9 and 9 to 12, although they
    // are one variable.
    QTextCharFormat f = TTextvariablenKonvertierung::FeldFormat(QTextCharFormat(), QStringLiteral("ADDRESS_STREET"), 1);
    for (const int gewicht : {QFont::Bold, QFont::Normal, QFont::Light}) {
        f.setFontWeight(gewicht);
        c.insertText(QStringLiteral("abc"), f);
    }
    // Back to a plain format first; insertText() without a format would otherwise continue the
    // field.
    c.setCharFormat(QTextCharFormat());
    c.insertText(QStringLiteral(" Ende"));

    QTextCursor mitte(e.document());
    mitte.setPosition(7);
    // cursorRect() answers in viewport coordinates, which is why the double click goes to the
    // viewport and not to the editor.
    const QPoint p = e.cursorRect(mitte).center();
    QTest::mouseDClick(e.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(e.textCursor().selectionStart(), 3);
    EXPECT_EQ(e.textCursor().selectionEnd(), 12);
    // Position 10 lies in the third fragment and must lead to the same span, 3 to 12, as the click
    // in the second.
    EXPECT_TRUE(t.TextvariableMarkieren(10));
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("abcabcabc"));

    // Half of it: the first two fragments lose their marks, the third keeps them.
    QTextCursor halb(e.document());
    halb.setPosition(3);
    // Covers the characters 3 to 6: the whole first fragment and a single character of the second.
    halb.setPosition(7, QTextCursor::KeepAnchor);
    e.setTextCursor(halb);
    // popup() returns at once, where exec() would block the test. The menu is opened because the
    // entry's state is checked as the user would find it.
    t.textvariablenMenu()->popup(QPoint(0, 0));
    EXPECT_TRUE(t.aktion(QStringLiteral("ActionTextvariablenEntfernen"))->isEnabled());
    t.textvariablenMenu()->hide();
    t.aktion(QStringLiteral("ActionTextvariablenEntfernen"))->trigger();
    EXPECT_TRUE(codeAn(e, 3).isEmpty());
    EXPECT_TRUE(codeAn(e, 6).isEmpty());
    EXPECT_EQ(codeAn(e, 9), QStringLiteral("ADDRESS_STREET"));
    EXPECT_EQ(e.toPlainText(), QStringLiteral("An abcabcabc Ende"));
    // Without a selection the menu item is off.
    e.moveCursor(QTextCursor::End);
    // Moving to the end has dropped the selection, so the same entry must now be off. Removing all
    // variables needs no selection and clears the third fragment's mark.
    t.textvariablenMenu()->popup(QPoint(0, 0));
    EXPECT_FALSE(t.aktion(QStringLiteral("ActionTextvariablenEntfernen"))->isEnabled());
    t.textvariablenMenu()->hide();
    t.aktion(QStringLiteral("ActionAlleTextvariablenEntfernen"))->trigger();
    EXPECT_TRUE(codeAn(e, 9).isEmpty());
}

TEST_F(Controller, InsertedFieldsAreSilverProtectedAndApart)
{
    TRichViewEditToolBar &t = neu();
    QTextEdit &e = *t.editor();
    TVerfuegbareTextvariablen gefragt;
    // Replaces the modal picker by a function that notes the kinds it was asked for and returns a
    // fixed variable with a positive ID. It holds a reference to a local variable, so it must not
    // stay installed after the test.
    textvariablenAuswahl() = [&gefragt](TTextvariable &v, TVerfuegbareTextvariablen arten, QWidget *) {
        gefragt = arten;
        v.tvID = 1;
        v.tvCode = QStringLiteral("POSITION_PRODUCTNO");
        v.tvBezeichnung = QStringLiteral("Produkt: Nummer");
        return 1;
    };
    t.aktion(QStringLiteral("ActionTextvariablenEinfuegen"))->trigger();
    t.aktion(QStringLiteral("ActionTextvariablenEinfuegen"))->trigger();
    // -2 is what the picker returns on cancel. The third trigger must insert nothing, and the text
    // below still has two fields.
    textvariablenAuswahl() = [](TTextvariable &, TVerfuegbareTextvariablen, QWidget *) { return -2; };
    t.aktion(QStringLiteral("ActionTextvariablenEinfuegen"))->trigger();
    // The real picker is put back before the first check, since the ASSERT below can leave the
    // test early and the replacement would remain for later tests.
    textvariablenAuswahl() = [](TTextvariable &v, TVerfuegbareTextvariablen a, QWidget *o) { return TextvariableAuswaehlen(v, a, o); };

    EXPECT_TRUE(gefragt.contains(tvaProduktdaten));
    EXPECT_EQ(e.toPlainText(), QStringLiteral("{Produkt: Nummer}{Produkt: Nummer}"));
    const auto felder = variablen(*e.document());
    ASSERT_EQ(felder.size(), 2) << "two fields side by side stay two";
    QTextCursor c(e.document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().background().color(), TextvariablenFeldHintergrund);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(c.charFormat().boolProperty(rt::ProtectedRun));
    EXPECT_FALSE(e.currentCharFormat().hasProperty(rt::TextVariableCode)) << "the text after a field is plain";

    // Saved and read again: still one protected field each.
    QTextDocument wieder;
    // The comparison afterwards covers codes and labels in their order, so two fields merged into
    // one by saving or reading would be noticed.
    ASSERT_TRUE(rt::fromBytes(rt::toBytes(*e.document()), wieder));
    EXPECT_EQ(variablen(wieder), felder);
}

TEST_F(Controller, ImportOfDocuments)
{
    TRichViewEditToolBar &t = neu();
    QTextEdit &e = *t.editor();
    testsupport::TempFolder ordner;
    // The ending is in capitals, so the import has to recognise the type regardless of case. In
    // the RTF text, \'80 is the byte 0x80, the euro sign in the Windows ANSI code page, and the
    // bold type ends with its braces.
    const QString rtf = ordner.write(QStringLiteral("Brief.RTF"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Normal {\\b Fett} 12 \\'80\\par}");
    // Queues the answer to the file dialog. It has to be there before the action is triggered,
    // because the action asks for it while it runs.
    const auto waehlen = [&](const QString &datei) {
        ferolt::ui::DialogAnswer a;
        a.result = ferolt::ui::ButtonOk;
        a.files = QStringList{datei};
        firma.dialoge.queue(a);
    };
    // Forgets earlier requests, so the count of 1 below is the file dialog alone.
    firma.dialoge.clear();
    waehlen(rtf);
    t.aktion(QStringLiteral("ActionDokumentImportieren"))->trigger();
    EXPECT_EQ(firma.dialoge.requests().size(), 1) << "no question for an empty editor";
    EXPECT_TRUE(e.toPlainText().contains(QStringLiteral("Normal Fett 12 €"))) << e.toPlainText().toStdString();
    QTextCursor c(e.document());
    c.setPosition(e.toPlainText().indexOf(QStringLiteral("Fett")) + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(e.document()->isModified());

    // Answering "Nein" keeps the text; a missing file does nothing.
    const QString html = ordner.write(QStringLiteral("x.html"), "<p>Neu</p>");
    const QString jetzt = e.toPlainText();
    // The answers are taken in the order of queueing: first the file, then the button for the
    // question about overwriting.
    waehlen(html);
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    t.aktion(QStringLiteral("ActionDokumentImportieren"))->trigger();
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Möchten Sie den aktuellen Inhalt mit dem Importierten überschreiben?"));
    EXPECT_EQ(firma.dialoge.last().caption, QStringLiteral("Dokumentenimport"));
    EXPECT_EQ(e.toPlainText(), jetzt);
    // This path is queued without a file having been written there.
    waehlen(ordner.file(QStringLiteral("fehlt.rtf")));
    t.aktion(QStringLiteral("ActionDokumentImportieren"))->trigger();
    EXPECT_EQ(e.toPlainText(), jetzt);
    waehlen(html);
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    t.aktion(QStringLiteral("ActionDokumentImportieren"))->trigger();
    // An exact comparison: the old text is replaced, not added to.
    EXPECT_EQ(e.toPlainText(), QStringLiteral("Neu"));
}

TEST_F(Controller, ThePickerOffersTheActiveVariablesOfTheKinds)
{
    TFO_TextvariablenAuswahlAnzeigenDM dm;
    // The kinds are set before the query opens, and the query is open before the form is built on
    // it.
    dm.pub_VerfuegbareTextvariablen = {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert};
    dm.IBOQueryTextvariablen->open();
    TFO_TextvariablenAuswahlAnzeigen01 form(dm);
    form.show();
    QTabWidget &tabs = *form.RzPageControlTextvariablen;
    // Three kinds are offered, yet tabs 0 and 2 alone are visible.
    EXPECT_TRUE(tabs.isTabVisible(0));
    EXPECT_FALSE(tabs.isTabVisible(1));
    EXPECT_TRUE(tabs.isTabVisible(2));
    EXPECT_FALSE(tabs.isTabVisible(3));
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Produktdaten"));
    // The expected number comes from the database, so the test does not depend on a fixed count of
    // demo variables. The check after it prevents a comparison of nothing with nothing.
    const int n = wert("select count(*) from SUP_TEXT_VARIABLES where ID > 0 and IS_ACTIVE = -1 and KIND = 1").toInt();
    ASSERT_GT(n, 10);
    EXPECT_EQ(form.titel->text(), QStringLiteral("Textvariablen (%1 Einträge)").arg(n));
    grid::GridView &v = *form.AktuellerView;
    grid::GridColumn *code = v.columnByFieldName(QStringLiteral("CODE"));
    QStringList codes;
    // The list is grouped and its rows include group headings, so just the data rows are
    // collected.
    for (int r = 0; r < v.rowCount(); ++r)
        if (v.rowKind(r) == grid::RowKind::Data)
            codes << v.value(r, code).toString();
    EXPECT_EQ(codes.size(), n);
    EXPECT_FALSE(codes.contains(QStringLiteral("POSITION_AMOUNT")));
    EXPECT_TRUE(v.grouped());

    // "?" stands for one character, anywhere in the label.
    const int gewichte = wert("select count(*) from SUP_TEXT_VARIABLES where ID > 0 and IS_ACTIVE = -1 and KIND = 1 "
                              "and upper(LABEL) like '%GEW_CHT%'").toInt();
    ASSERT_GT(gewichte, 0);
    // "Gew?cht" corresponds to the pattern '%GEW_CHT%' of the query above: "?" and "_" both stand
    // for one character, and the query compares in capitals.
    v.setFilterValue(v.columnByFieldName(QStringLiteral("LABEL")), QStringLiteral("Gew?cht"));
    EXPECT_EQ(v.recordCount(), gewichte);
    EXPECT_EQ(form.titel->text(), QStringLiteral("Textvariablen (%1 Einträge)").arg(gewichte));
    v.clearFilter();

    // Two rows selected: nothing to take over.
    int erste = -1, zweite = -1;
    // Finds the first two data rows. With a heading in row 0 and data in rows 1 and 2, erste
    // becomes 1, zweite becomes 2 and the loop ends.
    for (int r = 0; r < v.rowCount() && zweite < 0; ++r)
        if (v.rowKind(r) == grid::RowKind::Data)
            (erste < 0 ? erste : zweite) = r;
    // false replaces the selection and true adds to it, so after both calls two rows are selected.
    v.selectRow(erste, false);
    v.selectRow(zweite, true);
    EXPECT_FALSE(form.ButtonUebernehmen->isEnabled());
    v.selectRow(erste, false);
    EXPECT_TRUE(form.ButtonUebernehmen->isEnabled());

    // The tab "Sonstiges" lists kind 3.
    tabs.setCurrentIndex(2);
    EXPECT_EQ(form.titel->text(), QStringLiteral("Textvariablen (%1 Einträge)")
                                      .arg(wert("select count(*) from SUP_TEXT_VARIABLES where ID > 0 and IS_ACTIVE = -1 and KIND = 3").toInt()));
}

TEST_F(Controller, ThePickerReturnsTheChosenVariableOrMinusTwo)
{
    TTextvariable v;
    v.tvCode = QStringLiteral("UNVERAENDERT");
    {
        testsupport::ModalSteps schritte;
        // The step has to be registered first, because the call below blocks until the dialog
        // closes. F11 cancels, and the variable passed in must keep its old code.
        schritte.add([](QDialog *d) { QTest::keyClick(d, Qt::Key_F11); });
        EXPECT_EQ(TextvariableAuswaehlen(v, {tvaSonstiges}), -2);
    }
    EXPECT_EQ(v.tvCode, QStringLiteral("UNVERAENDERT"));

    QString gewaehlt;
    {
        testsupport::ModalSteps schritte;
        schritte.add([&gewaehlt](QDialog *d) {
            auto *f = static_cast<TFO_TextvariablenAuswahlAnzeigen01 *>(d);
            grid::GridView &view = *f->AktuellerView;
            // Read before F10, which takes over the focused row and closes the dialog.
            gewaehlt = view.value(view.focusedRowIndex(), view.columnByFieldName(QStringLiteral("CODE"))).toString();
            QTest::keyClick(d, Qt::Key_F10);
        });
        const int id = TextvariableAuswaehlen(v, {tvaSonstiges});
        EXPECT_GT(id, 0);
        EXPECT_EQ(v.tvID, id);
    }
    EXPECT_FALSE(gewaehlt.isEmpty());
    EXPECT_EQ(v.tvCode, gewaehlt);
    EXPECT_EQ(v.tvArt, tvaSonstiges);
    EXPECT_EQ(v.tvKategorie, tvkDatumUndZeit);
    EXPECT_FALSE(v.tvBezeichnung.isEmpty());
}

} // namespace

// A field copied and pasted, by keys or by the toolbar, is a variable of its own, also right
// beside the one it was copied from; cut and pasted it moves. It never becomes its bare label,
// which would be printed as "{Kontakt: Nummer}".
TEST_F(Controller, CopiedAndPastedFieldsStayVariables)
{
    TRichViewEditToolBar &t = neu();
    QTextEdit &e = *t.editor();
    fenster.show();
    mitFeld(e);
    e.setFocus();
    const int feldAnfang = 4, feldEnde = 4 + int(QStringLiteral("{Kontakt: Nummer}").size());
    // Selects from von to bis; equal values just place the cursor.
    const auto setzen = [&](int von, int bis) {
        QTextCursor c(e.document());
        c.setPosition(von);
        c.setPosition(bis, QTextCursor::KeepAnchor);
        e.setTextCursor(c);
    };
    // Writes each variable as "code=label". A pasted field that kept its text but lost its code
    // would be missing from this list, though toPlainText() would look right.
    const auto codes = [&] {
        QStringList l;
        for (const auto &v : variablen(*e.document()))
            l << v.first + QLatin1Char('=') + v.second;
        return l;
    };
    const QString feld = QStringLiteral("CONTACT_CONTACTNO={Kontakt: Nummer}");

    setzen(feldAnfang, feldEnde);
    QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier);
    // Position 21, directly behind the original; the copy then takes 21 to 38.
    setzen(feldEnde, feldEnde);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.toPlainText(), QStringLiteral("Nr. {Kontakt: Nummer}{Kontakt: Nummer} Ende"));
    EXPECT_EQ(codes(), (QStringList{feld, feld})) << "two variables side by side";

    // The toolbar's "Kopieren" and "Einfügen", a selection with text around the field.
    setzen(0, feldEnde);
    t.aktion(QStringLiteral("rvActionCopy1"))->trigger();
    QTextCursor ende(e.document());
    ende.movePosition(QTextCursor::End);
    e.setTextCursor(ende);
    t.aktion(QStringLiteral("rvActionPaste1"))->trigger();
    EXPECT_EQ(e.toPlainText(), QStringLiteral("Nr. {Kontakt: Nummer}{Kontakt: Nummer} EndeNr. {Kontakt: Nummer}"));
    EXPECT_EQ(codes(), (QStringList{feld, feld, feld}));

    // Cut and pasted at the start: it moves.
    setzen(feldAnfang, feldEnde);
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    setzen(0, 0);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.toPlainText(), QStringLiteral("{Kontakt: Nummer}Nr. {Kontakt: Nummer} EndeNr. {Kontakt: Nummer}"));
    EXPECT_EQ(codes(), (QStringList{feld, feld, feld}));

    // Pasted inside a field, or cut from inside one: refused.
    const QString vorher = e.toPlainText();
    // The moved field now takes 0 to 17, so 3 lies inside it. The clipboard still holds the cut
    // field.
    setzen(3, 3);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.toPlainText(), vorher);
    // Begins inside the field and runs to the end of the text. The whole cut is refused, not just
    // the part within the field.
    setzen(3, int(vorher.size()));
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.toPlainText(), vorher);

    // Text from another program (a word processor gives HTML) is pasted with its formats.
    auto *fremd = new QMimeData;
    fremd->setHtml(QStringLiteral("<p><b>Fett</b> aus Writer</p>"));
    fremd->setText(QStringLiteral("Fett aus Writer"));
    // The clipboard takes ownership of the data object, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(fremd);
    QTextCursor schluss(e.document());
    schluss.movePosition(QTextCursor::End);
    e.setTextCursor(schluss);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(e.toPlainText().endsWith(QStringLiteral("Fett aus Writer"))) << e.toPlainText().toStdString();
    QTextCursor fett(e.document());
    fett.setPosition(int(e.toPlainText().lastIndexOf(QStringLiteral("Fett"))) + 1);
    EXPECT_EQ(fett.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(codes(), (QStringList{feld, feld, feld}));

    // Copied from a locked text into another editor.
    e.setReadOnly(true);
    // After the move the text begins with a field, so these four characters are the start of its
    // label and not "Nr. ". Their copy still carries the code, which is what the second editor is
    // checked for.
    setzen(0, feldAnfang);
    const QString gesperrt = e.toPlainText();
    t.aktion(QStringLiteral("rvActionCut1"))->trigger();
    t.aktion(QStringLiteral("rvActionPaste1"))->trigger();
    EXPECT_EQ(e.toPlainText(), gesperrt) << "a locked text is not cut or pasted into";
    setzen(0, feldAnfang);
    QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier);
    // A further editor on the same controller; the variable reaches it through the clipboard
    // alone.
    TRichViewEditToolBar &zweite = neu();
    QTextEdit &z = *zweite.editor();
    z.setFocus();
    QTest::keyClick(&z, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(variablen(*z.document()).size(), 1);
    EXPECT_EQ(variablen(*z.document()).first().first, QStringLiteral("CONTACT_CONTACTNO"));
}
