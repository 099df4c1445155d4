/*
 * Checks reading and converting formatted text in database columns, with a real table in a fresh
 * database. Source values are written to a row, a routine converts them into the target column,
 * and the stored result is read back through a second query and compared as a QTextDocument. The
 * fixture supplies the basic settings from which the routines take their font when the source
 * names none. The last tests need no database and feed the RTF reader and the editor's plain text
 * routine directly.
 */
#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/RtfDocumentReader.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace rt = ferolt::richtext;

namespace {

// Source and target exist both as binary and as text BLOB, since the routines must handle either
// kind; NAME is the column that is no BLOB.
const QString kTabelle = QStringLiteral(
    "CREATE TABLE RT_TEXTE (ID INTEGER NOT NULL PRIMARY KEY, QUELLE BLOB SUB_TYPE 0, QUELLTEXT BLOB SUB_TYPE TEXT,\n"
    "  ZIEL BLOB SUB_TYPE 0, ZIELTEXT BLOB SUB_TYPE TEXT, NAME VARCHAR(40));\n");

// Encodes a picture of 3 by 2 pixels in memory, so the tests need no image file.
QByteArray pngBytes()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray utf16(const QString &text)
{
    // Copies the code units in the byte order of the host, two bytes each; the FF FE mark that the
    // caller puts in front fits a little-endian one.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// A cursor reports the format of the character before it, hence the + 1: "fett" starts at 7 in
// "Erster fett ä", and position 8 gives the format of its "f". The const_cast is needed because
// QTextCursor takes a non-const document; nothing is written through it.
QTextCharFormat formatOf(const QTextDocument &d, const QString &text)
{
    QTextCursor c(const_cast<QTextDocument *>(&d));
    c.setPosition(d.toPlainText().indexOf(text) + 1);
    return c.charFormat();
}

class RichTextFelderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Differs from Arial 10, the settings' own default, so a result shows which of the two was
        // used.
        grund.geSchriftArtTextbausteine = QStringLiteral("DejaVu Sans");
        grund.geSchriftGroesseTextbausteine = 13;
        setGrundEinstellungenQuelle([this] { return &grund; });
    }
    // The source set above captures this fixture, so it has to be removed before the fixture is
    // gone.
    void TearDown() override { setGrundEinstellungenQuelle(nullptr); }

    // A row with the given source values; the target holds a stored text of its own.
    void zeile(int id, const QByteArray &quelle, const QString &quellText = QString())
    {
        db::FbTransaction t(&datenbank.connection());
        db::FbQuery q(&datenbank.connection(), &t);
        q.sql() << "insert into RT_TEXTE (ID, QUELLE, QUELLTEXT, ZIEL, NAME) values (:ID, :Q, :QT, :Z, 'Name')";
        q.param("ID") = id;
        q.param("Q").setBytes(quelle);
        // A null string is stored as NULL, which is different from an empty text.
        q.param("QT").setValue(quellText.isNull() ? QVariant() : QVariant(quellText));
        q.param("Z").setBytes(vorher);
        q.execute();
        // Committed in a transaction of its own, so that the queries of the shared transaction can
        // see the row.
        t.commit();
    }

    std::unique_ptr<db::FbQuery> oeffnen(int id)
    {
        auto q = std::make_unique<db::FbQuery>(&datenbank.connection(), transaktion.get());
        // The query must be live, because the tests edit and post through it.
        q->setLive(true);
        q->sql() << "select ID, QUELLE, QUELLTEXT, ZIEL, ZIELTEXT, NAME from RT_TEXTE where ID = :ID";
        q->param("ID") = id;
        q->open();
        return q;
    }

    // Converts the row's source into the target column and reads the stored target back.
    quint8 umwandeln(int id, quint8 (*routine)(const db::Field *, db::Field *, const TRvfStilVorlage *), const char *quelle,
                     const char *ziel, QTextDocument &gelesen, const TRvfStilVorlage *stil = nullptr)
    {
        auto q = oeffnen(id);
        q->edit();
        const quint8 ergebnis = routine(&q->field(QLatin1String(quelle)), &q->field(QLatin1String(ziel)), stil);
        q->post();
        // Keeps the transaction usable for the next query, which runs on the same one.
        transaktion->commitRetaining();
        // A second query fetches the row again, so the check sees the stored value and not the
        // field buffer of the first.
        auto zurueck = oeffnen(id);
        EXPECT_TRUE(rt::fromBytes(zurueck->field(QLatin1String(ziel)).asBytes(), gelesen));
        return ergebnis;
    }

    TGrundEinstellungen grund;
    // Must stay declared before transaktion, which takes its connection from here when it is
    // created and has to be destroyed first.
    testsupport::FreshDatabase datenbank{{db::SqlScript{QStringLiteral("001_rt.sql"), kTabelle}}};
    std::unique_ptr<db::FbTransaction> transaktion = std::make_unique<db::FbTransaction>(&datenbank.connection());
    const QByteArray vorher = rt::fromPlainText(QStringLiteral("bisher"));
};

TEST_F(RichTextFelderTest, PlainTextAndEmptinessOfStoredColumns)
{
    QTextDocument d;
    QTextCursor c(&d);
    // The blanks in front fall to the trim of the whole text; the two after "Kopf" stand before a
    // line break inside the text and stay.
    c.insertText(QStringLiteral("  Kopf\u00A0 "));
    QTextTable *t = c.insertTable(1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("links"));
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("rechts"));
    // One past the table's last position is the first place behind it, so the picture does not
    // land in a cell.
    c.setPosition(t->lastPosition() + 1);
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild")), pngBytes());
    QTextImageFormat bild;
    bild.setName(QStringLiteral("bild"));
    c.insertImage(bild);
    QTextDocument nurBild;
    nurBild.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild")), pngBytes());
    QTextCursor(&nurBild).insertImage(bild);

    // Text and emptiness are separate expectations because they can differ: a lone picture and
    // damaged content both give no text, yet neither counts as empty. Treating such a column as
    // empty could lose what it holds.
    struct Case { const char *what; QByteArray bytes; const char16_t *text; bool empty; };
    const Case cases[] = {
        {"table and picture", rt::toBytes(d), u"Kopf  \nlinks\trechts", false}, // only the whole text is trimmed
        {"only a picture", rt::toBytes(nurBild), u"", false},
        {"one empty block", "<ferolt-richtext version=\"2\"><block/></ferolt-richtext>", u"", true},
        {"no bytes", QByteArray(), u"", true},
        {"plain text of an older row", "  alt \r\n", u"alt", false},
        {"damaged", "<ferolt-richtext version=\"2\"><block><run>halb", u"", false},
    };
    int id = 0;
    for (const Case &k : cases) {
        zeile(++id, QByteArray());
        {
            auto q = oeffnen(id);
            q->edit();
            q->field(QStringLiteral("ZIEL")).setBytes(k.bytes);
            // Without bytes the text column gets NULL while the binary one gets an empty value;
            // both must read as empty.
            q->field(QStringLiteral("ZIELTEXT")).setValue(k.bytes.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(k.bytes)));
            q->post();
        }
        transaktion->commitRetaining();
        auto q = oeffnen(id);
        for (const char *spalte : {"ZIEL", "ZIELTEXT"}) {
            const db::Field &f = q->field(QLatin1String(spalte));
            EXPECT_EQ(RvfFeldAlsText(&f), QString::fromUtf16(k.text)) << k.what << " " << spalte;
            EXPECT_EQ(IstRvfFeldLeer(&f), k.empty) << k.what << " " << spalte;
        }
        // No field, or a field that is no BLOB.
        EXPECT_EQ(RvfFeldAlsText(nullptr), QString());
        EXPECT_EQ(RvfFeldAlsText(&q->field(QStringLiteral("NAME"))), QString());
        // Only a BLOB column can be reported as empty; a missing field gives false, not true.
        EXPECT_FALSE(IstRvfFeldLeer(nullptr));
        EXPECT_FALSE(IstRvfFeldLeer(&q->field(QStringLiteral("NAME"))));
    }
}

TEST_F(RichTextFelderTest, ConversionsWriteTheStoredFormIntoTheTarget)
{
    // Font sizes in RTF count half points, so fs20 means 10 and fs28 means 14. Colour 1 is red
    // because entry 0 of the colour table is left blank. The escape 'e4 is ä in code page 1252,
    // and u8364 is the euro sign, with the question mark after it as the substitute to be skipped.
    // The closing par must not add a third block.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern Courier New;}}"
                           "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\pard\\f0\\fs20 Erster \\b fett\\b0  \\'e4\\par\r\n"
                           "\\pard\\qr\\cf1\\f1\\fs28 Zweiter \\u8364?\\par\r\n}";
    zeile(1, rtf);
    QTextDocument d;
    ASSERT_EQ(umwandeln(1, RtfFeldInRvfFeldUmwandeln, "QUELLE", "ZIEL", d), 0);
    ASSERT_EQ(d.blockCount(), 2);
    EXPECT_EQ(d.firstBlock().text(), QStringLiteral("Erster fett ä"));
    EXPECT_EQ(d.lastBlock().text(), QStringLiteral("Zweiter €"));
    EXPECT_EQ(formatOf(d, QStringLiteral("fett")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(d, QStringLiteral("Erster")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(d, QStringLiteral("Erster")).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(formatOf(d, QStringLiteral("Erster")).fontPointSize(), 10);
    const QTextCharFormat zweiter = formatOf(d, QStringLiteral("Zweiter"));
    EXPECT_EQ(zweiter.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_DOUBLE_EQ(zweiter.fontPointSize(), 14);
    EXPECT_EQ(zweiter.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(d.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // RTF held in a text column, written into a text column; without a font table and size the
    // text-module font of the basic settings holds.
    zeile(2, QByteArray(), QStringLiteral("{\\rtf1 Nur \\i Text\\i0 .}"));
    QTextDocument t;
    ASSERT_EQ(umwandeln(2, RtfFeldInRvfFeldUmwandeln, "QUELLTEXT", "ZIELTEXT", t), 0);
    EXPECT_EQ(t.toPlainText(), QStringLiteral("Nur Text."));
    EXPECT_TRUE(formatOf(t, QStringLiteral("Text")).fontItalic());
    EXPECT_EQ(formatOf(t, QStringLiteral("Nur")).fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
    EXPECT_DOUBLE_EQ(formatOf(t, QStringLiteral("Nur")).fontPointSize(), 13);

    // The literal is split before the "e" because a hex escape takes all hex digits that follow,
    // and "e" is one. Byte 80 is the euro sign in code page 1252, where Latin-1 has a control
    // character.
    zeile(3, QByteArray("Gr\xfc\xdf" "e\r\nZeile \xe4 \x80"));
    QTextDocument a;
    ASSERT_EQ(umwandeln(3, AnsiTextFeldInRvfFeldUmwandeln, "QUELLE", "ZIEL", a), 0);
    ASSERT_EQ(a.blockCount(), 2);
    EXPECT_EQ(a.lastBlock().text(), QStringLiteral("Zeile ä €"));
    EXPECT_EQ(formatOf(a, QStringLiteral("Zeile")).fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});

    // A passed style: its character properties over the settings' font, its paragraph format.
    TRvfStilVorlage stil;
    stil.Textstil.setFontItalic(true);
    stil.Absatzstil.setAlignment(Qt::AlignHCenter);
    // Starts with the little-endian byte order mark, which must not show up in the text. The
    // Chinese character lies outside code page 1252, so the text cannot have passed through it
    // unharmed.
    zeile(4, QByteArray("\xFF\xFE") + utf16(QStringLiteral("Zeile 1\nZeile €\u4e2d")));
    QTextDocument u;
    ASSERT_EQ(umwandeln(4, UnicodeTextFeldInRvfFeldUmwandeln, "QUELLE", "ZIEL", u, &stil), 0);
    EXPECT_EQ(u.toPlainText(), QStringLiteral("Zeile 1\nZeile €\u4e2d"));
    const QTextCharFormat uf = formatOf(u, QStringLiteral("Zeile €"));
    EXPECT_TRUE(uf.fontItalic());
    // The style sets only italics, so the size still comes from the settings; a style adds to the
    // base font and does not replace it.
    EXPECT_DOUBLE_EQ(uf.fontPointSize(), 13);
    EXPECT_EQ(u.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Without basic settings the settings' own defaults hold.
    setGrundEinstellungenQuelle(nullptr);
    zeile(5, QByteArray("ohne"));
    QTextDocument o;
    ASSERT_EQ(umwandeln(5, AnsiTextFeldInRvfFeldUmwandeln, "QUELLE", "ZIEL", o), 0);
    // grund still holds DejaVu Sans 13, but no source delivers it any more.
    EXPECT_EQ(formatOf(o, QStringLiteral("ohne")).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(formatOf(o, QStringLiteral("ohne")).fontPointSize(), 10);
}

TEST_F(RichTextFelderTest, FailedConversionsLeaveTheTargetAsItWas)
{
    zeile(1, QByteArray("Kein RTF"));
    using Routine = quint8 (*)(const db::Field *, db::Field *, const TRvfStilVorlage *);
    // A null column name stands for a null field pointer passed to the routine.
    struct Case { const char *what; Routine routine; const char *quelle; const char *ziel; };
    const Case cases[] = {
        {"source is no RTF", RtfFeldInRvfFeldUmwandeln, "QUELLE", "ZIEL"},
        {"source is no BLOB", AnsiTextFeldInRvfFeldUmwandeln, "NAME", "ZIEL"},
        {"target is no BLOB", UnicodeTextFeldInRvfFeldUmwandeln, "QUELLE", "NAME"},
        {"no source", RtfFeldInRvfFeldUmwandeln, nullptr, "ZIEL"},
        {"no target", AnsiTextFeldInRvfFeldUmwandeln, "QUELLE", nullptr},
    };
    for (const Case &c : cases) {
        auto q = oeffnen(1);
        // Edit mode is on, so each failure comes from the listed cause and not from a dataset that
        // cannot be written.
        q->edit();
        db::Field *quelle = c.quelle ? &q->field(QLatin1String(c.quelle)) : nullptr;
        db::Field *ziel = c.ziel ? &q->field(QLatin1String(c.ziel)) : nullptr;
        EXPECT_EQ(c.routine(quelle, ziel, nullptr), 255) << c.what;
        // Posting after the failure would store anything the routine had already put into the
        // target, so the comparison below also catches a target cleared too early.
        q->post();
        transaktion->commitRetaining();
        auto zurueck = oeffnen(1);
        EXPECT_EQ(zurueck->field(QStringLiteral("ZIEL")).asBytes(), vorher) << c.what;
        EXPECT_EQ(zurueck->field(QStringLiteral("NAME")).asString(), QStringLiteral("Name")) << c.what;
    }
    // A target whose dataset is not being edited cannot be written.
    auto q = oeffnen(1);
    // This source converts well as plain ANSI text, which leaves the missing edit() as the reason
    // for 255.
    EXPECT_EQ(AnsiTextFeldInRvfFeldUmwandeln(&q->field(QStringLiteral("QUELLE")), &q->field(QStringLiteral("ZIEL"))), 255);
}

TEST(RtfReader, ReadableTextOfDamagedAndUnknownRtf)
{
    // The block count is needed beside the text, because a line break inside a paragraph and a new
    // paragraph both read as a line feed: "Zeile" and "zwei" share one block, "vor" and "nach" are
    // two.
    struct Case { const char *what; const char *rtf; const char16_t *text; int blocks; };
    // In the binary case bin4 covers the four characters }{}{ and the next brace closes the
    // picture group, which leaves "ab"; counting those braces would upset the nesting. Negative
    // unicode numbers come from signed 16-bit values: -3913 + 65536 = 61623, which is F0B7. A
    // group marked with a star is dropped if unknown, while the text of another unknown group
    // stays.
    const Case cases[] = {
        {"unbalanced groups", "{\\rtf1 {\\b fett} offen", u"fett offen", 1},
        {"unknown groups", "{\\rtf1 {\\foo sichtbar} {\\*\\bar weg}Text}", u"sichtbar Text", 1},
        {"broken escape", "{\\rtf1 vor\\par nach\\'z", u"vor\nnach", 2},
        {"binary data with braces", "{\\rtf1 a{\\pict\\bin4 }{}{}b}", u"ab", 1},
        {"empty paragraphs stay, the closing one adds none", "{\\rtf1\\par\\par Erst\\par}", u"\n\nErst", 3},
        {"line break inside the paragraph", "{\\rtf1 Zeile\\line zwei\\tab Spalte}", u"Zeile\nzwei\tSpalte", 1},
        {"font code page", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Times;}{\\f1 Arial;}}\\f0 \\'c0\\'e1 \\f1\\'e4}", u"Аб ä", 1},
        {"two-byte code page", "{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'93\\'fa\\'96\\'7b}", u"日本", 1},
        {"unicode with a negative number", "{\\rtf1 \\u-3913?}", u"\uF0B7", 1},
    };
    for (const Case &c : cases) {
        QTextDocument d;
        // Damaged input must still succeed and yield what is readable; only text that is no RTF at
        // all is refused, as checked after the loop.
        ASSERT_TRUE(readRtfIntoDocument(QString::fromLatin1(c.rtf), d, QTextCharFormat(), QTextBlockFormat())) << c.what;
        EXPECT_EQ(d.toPlainText(), QString::fromUtf16(c.text)) << c.what;
        EXPECT_EQ(d.blockCount(), c.blocks) << c.what;
    }
    QTextDocument d;
    EXPECT_FALSE(readRtfIntoDocument(QStringLiteral("Kein RTF"), d, QTextCharFormat(), QTextBlockFormat()));
    // The plain-text extraction reads the font's code page too.
    EXPECT_EQ(RtfZuText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset204 Times;}}\\f0 \\'c0\\'e1}")), QStringLiteral("Аб"));
}

TEST(RichTextEditor, PlainTextOfTheEditorsDocument)
{
    QTextEdit editor;
    // The rule becomes a line of 80 hyphens and the cells are joined by a tab. The blank after
    // "Oben" stays, being inside the text, while the one after "unten" is trimmed at the end.
    editor.setHtml(QStringLiteral("<p> Oben </p><hr/><table><tr><td>a</td><td>b</td></tr></table><p>unten&nbsp;</p>"));
    // The HTML reader leaves the empty block that follows every table before the next paragraph.
    EXPECT_EQ(RichViewEditAlsText(&editor).toStdString(),
              (QStringLiteral("Oben \n") + QString(80, QLatin1Char('-')) + QStringLiteral("\na\tb\n\nunten")).toStdString());
    EXPECT_EQ(RichViewEditAlsText(nullptr), QString());
}

} // namespace
