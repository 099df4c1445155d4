/*
 * Pins down the text helpers by exact input and output: RTF turned into plain text, raw UTF-16
 * bytes read as text, special characters, blanks and line breaks replaced, a program path cut out
 * of a command line, and text split into groups. The tests share no state and can run in any
 * order. The larger ones walk a table of cases and put the failing case into the message. Expected
 * texts with umlauts are UTF-16 literals, so they do not depend on an 8-bit encoding.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"

#include <functional>
#include <gtest/gtest.h>

TEST(RtfText, ParagraphsJoinedByOneLineBreak)
{
    // Font table, colour table and generator group must leave no trace, and the raw line breaks of
    // the source do not count: only \par breaks a line. The blank after \b0 ends that control
    // word, so one of the two blanks before Absatz survives. The last \par adds no trailing break.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 Erster Absatz\\par\r\n"
        "Zweiter \\b fett\\b0  Absatz\\par\r\n}");
    EXPECT_EQ(RtfZuText(rtf), QStringLiteral("Erster Absatz\r\nZweiter fett Absatz"));
}

TEST(RtfText, EncodingsEscapesAndUnicode)
{
    struct Case { const char *rtf; const char16_t *text; };
    const Case cases[] = {
        {"{\\rtf1\\ansi M\\'fcller \\'80 \\'84x\\'93}", u"Müller € „x“"},
        {"{\\rtf1 Stra\\u223?e und \\uc2\\u8364??}", u"Straße und €"},
        {"{\\rtf1 a\\{b\\}c\\\\d}", u"a{b}c\\d"},
        {"{\\rtf1 Zeile\\line zwei\\tab Spalte}", u"Zeile\r\nzwei\tSpalte"},
        {"{\\rtf1\\par\\par Erst hier}", u"Erst hier"},
        {"{\\rtf1 A\\par\\par B}", u"A\r\n\r\nB"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Verweis}}}", u"Verweis"},
        {"{\\rtf1 {\\pict\\pngblip 89504e47}Bild}", u"Bild"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfZuText(QString::fromLatin1(c.rtf)), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(RtfText, NoRtfGivesEmptyText)
{
    // Neither a missing RTF header nor an unclosed group falls back to the raw input; the caller
    // gets an empty string.
    for (const char *t : {"", "Kein RTF", "{\\rtf1 offen", "{kein}", "\\rtf1 ohne Klammer"})
        EXPECT_EQ(RtfZuText(QLatin1String(t)), QString()) << t;
    EXPECT_TRUE(IstRtfTextLeer(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\par  }")));
    EXPECT_FALSE(IstRtfTextLeer(QStringLiteral("{\\rtf1 x}")));
    EXPECT_TRUE(IstRtfTextLeer(QStringLiteral("kaputt")));
}

TEST(TextRoutines, StreamsAndEmptiness)
{
    const QString text = QStringLiteral("  Hallo Ä \r\n");
    // QString holds UTF-16, so the byte count is twice size().
    const QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(StreamAlsText(&bytes), QStringLiteral("Hallo Ä"));
    EXPECT_EQ(StreamAlsText(nullptr), QString());
    EXPECT_TRUE(IstTextLeer(QStringLiteral(" \t\r\n ")));
    EXPECT_FALSE(IstTextLeer(QStringLiteral(" x ")));
}

TEST(TextRoutines, CleaningTable)
{
    struct Case { std::function<QString(const QString &)> f; const char16_t *in; const char16_t *out; };
    // Control characters become # plus their decimal code (0x1F gives #31), but CR and LF stay.
    // The first literal is split after \x01 because the hex escape would otherwise swallow the
    // following c.
    const Case cases[] = {
        {SteuerzeichenMaskieren, u"a\tb\x01" "c\r\nd\x1f", u"a#9b#1c\r\nd#31"},
        {UmlauteErsetzen, u"ÄäÜüÖöß", u"AeaeUeueOeoess"},
        {UmlauteUndLeerzeichenErsetzen, u"  Müller & Söhne ", u"Mueller_&_Soehne"},
        {UmlauteUndLeerzeichenErsetzen, u"Tab\tin mir", u"Tab#9in_mir"},
        {MehrfacheLeerzeichenEntfernen, u"a \u00A0 b    c ", u"a b c"},
        {MehrfacheLeerzeichenEntfernen, u"  ", u""},
        {ZeilenumbruecheDurchLeerzeichenErsetzen, u" Zeile1\r\nZeile2\r\n", u"Zeile1 Zeile2"},
        {ZeilenumbruecheDurchLeerzeichenErsetzen, u"", u""},
        {ProgrammPfadAusBefehlszeile, u"\"C:\\Program Files\\Mozilla Thunderbird\\thunderbird.exe\" -osint -compose \"%1\"",
         u"C:\\Program Files\\Mozilla Thunderbird\\thunderbird.exe"},
        {ProgrammPfadAusBefehlszeile, u"/usr/bin/thunderbird -compose %1", u"/usr/bin/thunderbird"},
        {ProgrammPfadAusBefehlszeile, u"/usr/bin/thunderbird", u"/usr/bin/thunderbird"},
        {ProgrammPfadAusBefehlszeile, u"\"/opt/mail programm/mail\"", u"/opt/mail programm/mail"},
        {ProgrammPfadAusBefehlszeile, u"", u""},
    };
    int row = 0;
    for (const Case &c : cases)
        EXPECT_EQ(c.f(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << "row " << row++;
}

TEST(TextRoutines, Groups)
{
    // 22 characters in fours give five full groups and a rest of two.
    EXPECT_EQ(TextInGruppenAufteilen(QStringLiteral("DE89370400440532013000"), 4), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(TextInGruppenAufteilen(QStringLiteral("12345678"), 4), QStringLiteral("1234 5678"));
    EXPECT_EQ(TextInGruppenAufteilen(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(TextInGruppenAufteilen(QStringLiteral("   "), 2), QString());
    EXPECT_EQ(TextInGruppenAufteilen(QStringLiteral(" ab"), 2), QStringLiteral("a b")); // the untrimmed text is grouped
}
