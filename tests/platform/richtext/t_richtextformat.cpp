/*
 * Checks the stored form of rich text by building documents with Qt's text classes, writing them
 * to bytes, reading them back and comparing the properties one by one. Hand-written XML covers
 * what the writer would not produce: the older version 1, damaged bytes and claims of huge sizes.
 * A refused read returns false but may still leave text in the document, so both the result and
 * the remaining text are checked. The same bytes also go through the plain-text reader, the HTML
 * export and the two tests for emptiness, which apply rules of their own to hidden runs, pictures
 * and tables.
 */
#include "platform/richtext/RichTextFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace rt = ferolt::richtext;

namespace {

// Gives the format of the character at a position counted from 0. A cursor reports the format of
// the character before it, so it is placed one further on: for position 13 it stands at 14.
QTextCharFormat runAt(const QTextDocument &d, int position)
{
    // QTextCursor takes a non-const document only; the cursor is used for reading alone, so the
    // document stays unchanged.
    QTextCursor c(const_cast<QTextDocument *>(&d));
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST(RichTextFormat, KeepsRunsBlocksListsAndTheProgramsRunProperties)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(6);
    // A new document already has one block, which is formatted here rather than inserted.
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("Arial")});
    bold.setFontPointSize(12.5);
    c.insertText(QStringLiteral("Sehr geehrte "), bold);
    QTextCharFormat variable;
    variable.setProperty(rt::TextVariableCode, QStringLiteral("PERSON_NAME1"));
    variable.setProperty(rt::ProtectedRun, true);
    variable.setForeground(QColor(0x12, 0x34, 0x56));
    variable.setProperty(rt::TextVariableInstance, 3);
    c.insertText(QStringLiteral("{PERSON_NAME1}"), variable);
    QTextCharFormat hidden;
    hidden.setProperty(rt::HiddenRun, true);
    hidden.setFontItalic(true);
    hidden.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    // U+2028 breaks the line inside the block, so it adds nothing to the block count checked
    // below.
    c.insertText(QStringLiteral(",\tÄß\u2028zweite Zeile"), hidden);

    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDecimal);
    bullets.setIndent(2);
    // The empty formats keep the centring of the first paragraph and the hidden, italic run from
    // carrying over into the list.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.createList(bullets);
    c.insertText(QStringLiteral("eins"));
    // Without a format, the new block takes over that of the current one and so becomes the next
    // item of the same list.
    c.insertBlock();
    c.insertText(QStringLiteral("zwei"));
    // An empty block format has no list attached, so this paragraph leaves the list.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("  danach  "));

    const QByteArray bytes = rt::toBytes(d);
    ASSERT_TRUE(rt::isRichTextBytes(bytes));

    QTextDocument back;
    ASSERT_TRUE(rt::fromBytes(bytes, back));
    EXPECT_EQ(back.toPlainText(), d.toPlainText());
    // One centred paragraph, two list items and the paragraph after them. The checks below step
    // through these blocks, hence the assertion.
    ASSERT_EQ(back.blockCount(), 4);

    const QTextBlock first = back.firstBlock();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(first.blockFormat().topMargin(), 6);
    const QTextCharFormat b = runAt(back, 0);
    EXPECT_EQ(b.fontWeight(), QFont::Bold);
    EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(b.fontPointSize(), 12.5);

    // "Sehr geehrte " takes positions 0 to 12, so the variable starts at 13; its 14 characters put
    // the start of the hidden run at 27.
    const QTextCharFormat v = runAt(back, 13);
    EXPECT_EQ(v.stringProperty(rt::TextVariableCode), QStringLiteral("PERSON_NAME1"));
    EXPECT_TRUE(v.boolProperty(rt::ProtectedRun));
    EXPECT_FALSE(v.boolProperty(rt::HiddenRun));
    EXPECT_EQ(v.intProperty(rt::TextVariableInstance), 3);
    EXPECT_EQ(v.foreground().color(), QColor(0x12, 0x34, 0x56));

    const QTextCharFormat h = runAt(back, 27);
    EXPECT_TRUE(h.boolProperty(rt::HiddenRun));
    EXPECT_TRUE(h.fontItalic());
    EXPECT_EQ(h.underlineStyle(), QTextCharFormat::SingleUnderline);

    const QTextBlock one = first.next();
    const QTextBlock two = one.next();
    ASSERT_NE(one.textList(), nullptr);
    // The same list object, not merely an equal format: two lists of one item each would both be
    // numbered 1.
    EXPECT_EQ(one.textList(), two.textList());
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(one.textList()->format().indent(), 2);
    EXPECT_EQ(two.next().textList(), nullptr);
    // Blanks at both ends have to survive, although XML readers often drop or collapse such
    // whitespace.
    EXPECT_EQ(two.next().text(), QStringLiteral("  danach  "));

    // The same document gives the same bytes again.
    EXPECT_EQ(rt::toBytes(back), bytes);
}

TEST(RichTextFormat, EmptyPlainAndDamagedBytes)
{
    QTextDocument empty;
    // An untouched document is stored as no bytes at all, and no bytes are read back as a valid,
    // empty document.
    EXPECT_TRUE(rt::toBytes(empty).isEmpty());
    QTextDocument d;
    EXPECT_TRUE(rt::fromBytes(QByteArray(), d));
    EXPECT_TRUE(d.isEmpty());

    // Rows that hold plain text are read as that text.
    EXPECT_EQ(rt::toPlainText("Zahlbar sofort.\nDanke"), QStringLiteral("Zahlbar sofort.\nDanke"));
    // Characters with a meaning in XML have to be escaped on the way in and come back as typed.
    EXPECT_EQ(rt::toPlainText(rt::fromPlainText(QStringLiteral("Grüße & <Dank>"))), QStringLiteral("Grüße & <Dank>"));

    QByteArray damaged = rt::fromPlainText(QStringLiteral("Anfang")) ;
    // The closing tag of the root element has 18 characters, so cutting 20 bytes takes away more
    // than that tag.
    damaged.chop(20);
    EXPECT_FALSE(rt::fromBytes(damaged, d));
    // The read fails, yet what came before the cut stays in the document.
    EXPECT_TRUE(d.toPlainText().startsWith(QStringLiteral("Anf")));
}

} // namespace

namespace {

// Encodes a one-coloured picture in memory, so that the tests need no picture files. The buffer
// writes straight into the returned array.
QByteArray pngBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A letter body as the editors make it: tagged, protected and hidden runs, a table with a merged
// cell and a nested table, a picture and a horizontal rule.
struct RichDocument
{
    QTextDocument d;
    // Initialised before the constructor body runs, which hands these bytes to the document as a
    // resource.
    QByteArray png = pngBytes(4, 3, Qt::red);
    QTextTable *table = nullptr;

    RichDocument()
    {
        QTextCursor c(&d);
        QTextCharFormat variable;
        variable.setProperty(rt::TextVariableCode, QStringLiteral("KUNDE_NAME"));
        variable.setProperty(rt::ProtectedRun, true);
        c.insertText(QStringLiteral("An "));
        c.insertText(QStringLiteral("{KUNDE_NAME}"), variable);
        QTextCharFormat hidden;
        hidden.setProperty(rt::HiddenRun, true);
        c.insertText(QStringLiteral(" intern"), hidden);

        QTextTableFormat tf;
        tf.setBorder(1.5);
        tf.setBorderBrush(QColor(0x11, 0x22, 0x33));
        tf.setCellPadding(4);
        tf.setCellSpacing(0);
        // One column of each kind: a fixed width, a share in percent and, from the default
        // constructor, a variable width.
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::PercentageLength, 30),
                                      QTextLength()});
        tf.setHeaderRowCount(1);
        table = c.insertTable(2, 3, tf);
        // Joins columns 0 and 1 of the first row. From here on cellAt(0, 1) returns the same cell
        // as cellAt(0, 0), so the next text of that row goes into column 2.
        table->mergeCells(0, 0, 1, 2);
        QTextTableCellFormat head;
        head.setBackground(QColor(0xEE, 0xEE, 0xEE));
        head.setTopPadding(2);
        head.setBottomBorder(2);
        head.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
        head.setBottomBorderBrush(QColor(Qt::blue));
        table->cellAt(0, 0).setFormat(head);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Artikel"), bold);
        table->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("Preis"));
        table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Schraube"));
        QTextCursor inner = table->cellAt(1, 1).firstCursorPosition();
        inner.insertText(QStringLiteral("vor"));
        // Inserted behind "vor" in the same cell. Qt keeps a block after each table, so the cell
        // ends with an empty paragraph, which shows up as a line break in the plain text.
        QTextTable *nested = inner.insertTable(1, 2);
        nested->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A"));
        nested->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("B"));
        table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("1,50\u00A0€"));

        // insertTable() has left the cursor in the first cell. The position after the table's last
        // one is the block behind it; without this step the picture and the rule would end up
        // inside the table.
        c.setPosition(table->lastPosition() + 1);
        // The image format below holds only a name, and the document finds the bytes through the
        // resource of that name.
        d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png")), png);
        QTextImageFormat picture;
        picture.setName(QStringLiteral("logo.png"));
        picture.setWidth(40);
        picture.setHeight(30);
        c.insertText(QStringLiteral("Logo: "));
        c.insertImage(picture);
        QTextBlockFormat rule;
        // Qt keeps a horizontal rule as a property of a block. A width of 100 percent matches the
        // rule="p100" used in the hand-written bytes further down.
        rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
        c.insertBlock(rule);
        // The fresh format drops the rule property, which a plain insertBlock() would pass on to
        // the last paragraph.
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("Ende"));
    }
};

// Looks at the direct child frames only. A table is itself a frame and the parent of the tables in
// its cells, so a nested table is found by passing in the outer one.
QTextTable *firstTable(QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(child))
            return t;
    return nullptr;
}

// The index in the plain text serves as document position, because toPlainText() replaces special
// characters one for one. It turns a no-break space into a blank, so search texts must be written
// with a blank. The text has to occur in the document, and its first occurrence counts.
QTextCharFormat formatAt(const QTextDocument &d, const QString &text)
{
    return runAt(d, d.toPlainText().indexOf(text));
}

TEST(RichTextFormat, TablesPicturesAndRulesRoundTripWithTheirProperties)
{
    RichDocument source;
    const QByteArray bytes = rt::toBytes(source.d);
    ASSERT_TRUE(bytes.contains("version=\"2\""));

    QTextDocument back;
    ASSERT_TRUE(rt::fromBytes(bytes, back));
    // Compared as std::string so that a failure prints the XML as text rather than as a list of
    // bytes.
    EXPECT_EQ(rt::toBytes(back).toStdString(), bytes.toStdString());

    const QTextCharFormat v = formatAt(back, QStringLiteral("{KUNDE_NAME}"));
    EXPECT_EQ(v.stringProperty(rt::TextVariableCode), QStringLiteral("KUNDE_NAME"));
    EXPECT_TRUE(v.boolProperty(rt::ProtectedRun));
    EXPECT_TRUE(formatAt(back, QStringLiteral(" intern")).boolProperty(rt::HiddenRun));

    QTextTable *t = firstTable(back.rootFrame());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 3);
    const QTextTableFormat tf = t->format();
    EXPECT_DOUBLE_EQ(tf.border(), 1.5);
    EXPECT_EQ(tf.borderBrush().color(), QColor(0x11, 0x22, 0x33));
    EXPECT_DOUBLE_EQ(tf.cellPadding(), 4);
    EXPECT_DOUBLE_EQ(tf.cellSpacing(), 0);
    EXPECT_EQ(tf.headerRowCount(), 1);
    // Compared with the source table, which covers kind and value of the three widths at once.
    EXPECT_EQ(tf.columnWidthConstraints(), source.table->format().columnWidthConstraints());

    const QTextTableCell head = t->cellAt(0, 0);
    EXPECT_EQ(head.columnSpan(), 2);
    EXPECT_EQ(t->cellAt(0, 1).column(), 0); // covered by the merged cell
    const QTextTableCellFormat hf = head.format().toTableCellFormat();
    EXPECT_EQ(hf.background().color(), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_DOUBLE_EQ(hf.topPadding(), 2);
    EXPECT_DOUBLE_EQ(hf.bottomBorder(), 2);
    EXPECT_EQ(hf.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Dashed);
    EXPECT_EQ(hf.bottomBorderBrush().color(), QColor(Qt::blue));
    EXPECT_EQ(head.firstCursorPosition().block().text(), QStringLiteral("Artikel"));
    EXPECT_EQ(formatAt(back, QStringLiteral("Artikel")).fontWeight(), QFont::Bold);

    QTextTable *nested = firstTable(t);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->columns(), 2);
    // Looks up the outer cell that contains the start of the nested table, which proves that it
    // came back in row 1, column 1 and not beside the table.
    EXPECT_EQ(t->cellAt(nested->firstPosition()).row(), 1);
    EXPECT_EQ(t->cellAt(nested->firstPosition()).column(), 1);
    EXPECT_EQ(nested->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("B"));

    // The picture: the same bytes, the same name and size.
    QTextImageFormat picture;
    // Steps through the blocks of the whole document, including those in table cells. If no
    // picture is found, the format stays empty and the name check below fails.
    for (QTextBlock b = back.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                picture = it.fragment().charFormat().toImageFormat();
    EXPECT_EQ(picture.name(), QStringLiteral("logo.png"));
    EXPECT_DOUBLE_EQ(picture.width(), 40);
    EXPECT_DOUBLE_EQ(picture.height(), 30);
    EXPECT_EQ(back.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png"))).toByteArray(), source.png);

    int rules = 0;
    // hasProperty() counts as 0 or 1. A sum of 1 means that the rule came back and did not spread
    // to the paragraph after it.
    for (QTextBlock b = back.begin(); b.isValid(); b = b.next())
        rules += b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    EXPECT_EQ(rules, 1);

    // A picture the program holds as an image (not as bytes) is stored as PNG.
    QTextDocument drawn;
    // Decoding first gives the document a QImage, whereas the document above held the encoded
    // bytes themselves.
    drawn.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("gemalt")), QImage::fromData(source.png));
    QTextImageFormat f;
    f.setName(QStringLiteral("gemalt"));
    QTextCursor(&drawn).insertImage(f);
    QTextDocument drawnBack;
    ASSERT_TRUE(rt::fromBytes(rt::toBytes(drawn), drawnBack));
    // Checks the decoded size, 4 by 3 pixels, since the encoded bytes were made anew by the
    // writer.
    EXPECT_EQ(QImage::fromData(drawnBack.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("gemalt"))).toByteArray()).size(),
              QSize(4, 3));
}

TEST(RichTextFormat, VersionOneBytesStillRead)
{
    // The list is declared ahead of the blocks, and both items refer to it by its id. The block's
    // align value has to come back as horizontal centring and the run weight 700 as bold.
    const QByteArray v1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ferolt-richtext version=\"1\">"
                          "<list id=\"1\" style=\"-3\" indent=\"1\"/>"
                          "<block align=\"4\"><char family=\"Arial\"/><run weight=\"700\">Fett </run>"
                          "<run variable=\"DATUM\" protected=\"1\">{DATUM}</run><run hidden=\"1\">\u00A0x</run></block>"
                          "<block list=\"1\"><run>eins</run></block><block list=\"1\"><run>zwei</run></block></ferolt-richtext>";
    QTextDocument d;
    ASSERT_TRUE(rt::fromBytes(v1, d));
    ASSERT_EQ(d.blockCount(), 3);
    EXPECT_EQ(d.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(runAt(d, 0).fontWeight(), QFont::Bold);
    // "Fett " fills positions 0 to 4 and {DATUM} positions 5 to 11. The hidden run starts at 12
    // with its no-break space, so 13 is its "x".
    EXPECT_EQ(runAt(d, 5).stringProperty(rt::TextVariableCode), QStringLiteral("DATUM"));
    EXPECT_TRUE(runAt(d, 13).boolProperty(rt::HiddenRun));
    EXPECT_EQ(d.lastBlock().textList(), d.firstBlock().next().textList());
    // The hidden run is no text.
    EXPECT_EQ(rt::toPlainText(v1), QStringLiteral("Fett {DATUM}\neins\nzwei"));
    EXPECT_FALSE(rt::isEmptyText(v1));
}

TEST(RichTextFormat, PlainTextAndHtmlAsDecided)
{
    RichDocument source;
    const QByteArray bytes = rt::toBytes(source.d);
    // In plain text a horizontal rule becomes a line of 80 hyphens.
    const QString rule(80, QLatin1Char('-'));
    // The hidden run " intern" is left out of plain text and HTML.
    const QString expected = QStringLiteral("An {KUNDE_NAME}\n"
                                            "Artikel\t\tPreis\n"
                                            "Schraube\tvor\nA\tB\n\t1,50 €\n"
                                            "Logo: \n")
                             + rule + QStringLiteral("\nEnde");
    QString text;
    ASSERT_TRUE(rt::readPlainText(bytes, text));
    // Cells are parted by tabs and rows by line breaks. The merged cell counts for both of its
    // columns, so two tabs precede "Preis" and it stays in the third column. The nested table puts
    // its row on a line of its own, and the picture leaves nothing behind "Logo: ".
    EXPECT_EQ(text, expected);
    EXPECT_EQ(rt::toPlainText(bytes), expected);

    struct Case { const char *what; QByteArray bytes; const char16_t *text; };
    // A carriage return with line feed counts as one break, and a no-break space comes out as a
    // blank. A block with text and a rule gives the text first and the hyphens on the next line.
    const Case cases[] = {
        {"plain UTF-8 text", QByteArray("Zeile 1\r\nZeile\u00A02"), u"Zeile 1\nZeile 2"},
        {"line separator in a run", rt::fromPlainText(QStringLiteral("a\u2028b")), u"a\nb"},
        {"rule with text", "<ferolt-richtext version=\"2\"><block rule=\"p100\"><run>Titel</run></block></ferolt-richtext>",
         u"Titel\n--------------------------------------------------------------------------------"},
        {"picture only", "<ferolt-richtext version=\"2\"><block><picture name=\"x\"/></block></ferolt-richtext>", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rt::toPlainText(c.bytes), QString::fromUtf16(c.text)) << c.what;

    const QString html = rt::toHtml(bytes);
    // The picture travels inside the HTML as a data URI. A reference to logo.png would lead
    // nowhere once the HTML leaves the document that holds the resource.
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"data:image/png;base64,")));
    EXPECT_FALSE(html.contains(QStringLiteral("src=\"logo.png\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<hr")));
    EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"2\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("intern")));
    EXPECT_TRUE(html.contains(QStringLiteral("{KUNDE_NAME}")));
}

TEST(RichTextFormat, Emptiness)
{
    QTextDocument pictureOnly;
    pictureOnly.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")), pngBytes(2, 2, Qt::green));
    QTextImageFormat f;
    f.setName(QStringLiteral("p"));
    QTextCursor(&pictureOnly).insertImage(f);
    QTextDocument tableOnly;
    // A table whose single cell has no text: there is structure to keep, yet nothing to see.
    QTextCursor(&tableOnly).insertTable(1, 1);
    QTextDocument oneBlock;
    QTextCursor(&oneBlock).insertText(QStringLiteral("x"));
    QTextCursor c(&oneBlock);
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());

    // The two flags are independent questions: empty is the result of isEmptyText(), unseen the
    // opposite of hasVisibleText().
    struct Case { const char *what; QByteArray bytes; bool empty; bool unseen; };
    // Empty means no block, or a single one without shown text, whatever its format. A second
    // paragraph, a single blank or a table already makes the text non-empty, though none of them
    // is visible. Pictures and rules count as visible. Damaged bytes count as non-empty and
    // visible, so a caller does not take an unreadable text for an absent one.
    const Case cases[] = {
        {"no bytes", QByteArray(), true, true},
        {"no block", "<ferolt-richtext version=\"2\"/>", true, true},
        {"one empty block", "<ferolt-richtext version=\"2\"><block><run></run></block></ferolt-richtext>", true, true},
        {"one block with a format only", "<ferolt-richtext version=\"2\"><block align=\"4\"><char size=\"12\"/></block></ferolt-richtext>", true, true},
        {"two empty blocks", "<ferolt-richtext version=\"2\"><block/><block/></ferolt-richtext>", false, true},
        {"a blank", rt::fromPlainText(QStringLiteral(" ")), false, true},
        {"blanks, a no-break space and empty paragraphs", rt::fromPlainText(QStringLiteral("  \n\n \u00A0\n")), false, true},
        {"a hidden run only", "<ferolt-richtext version=\"2\"><block><run hidden=\"1\">{DATUM}</run></block></ferolt-richtext>", true, true},
        {"a letter after empty paragraphs", rt::fromPlainText(QStringLiteral("\n\n x")), false, false},
        {"plain blanks", " \r\n ", false, true},
        {"only a picture", rt::toBytes(pictureOnly), false, false},
        {"only a table", rt::toBytes(tableOnly), false, true},
        {"only a rule", "<ferolt-richtext version=\"2\"><block rule=\"p100\"/></ferolt-richtext>", false, false},
        {"damaged", "<ferolt-richtext version=\"2\"><block>", false, false},
        {"plain text", "x", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::isEmptyText(c.bytes), c.empty) << c.what;
        // What a person sees: blanks, breaks and hidden runs are nothing to keep.
        EXPECT_EQ(rt::hasVisibleText(c.bytes), !c.unseen) << c.what;
    }
}

// Builds tables of one cell, each inside the cell of the one before. The labels count from the
// outside: t0 is in the outermost table and t39 in the innermost at depth 40.
QByteArray nestedTables(int depth)
{
    QByteArray b = "<ferolt-richtext version=\"2\"><block><run>davor</run></block>";
    for (int i = 0; i < depth; ++i)
        b += "<table rows=\"1\" columns=\"1\"><cell row=\"0\" column=\"0\"><block><run>t" + QByteArray::number(i) + "</run></block>";
    // Closes the tables from the inside out and puts an empty block behind each.
    for (int i = 0; i < depth; ++i)
        b += "</cell></table><block/>";
    return b + "</ferolt-richtext>";
}

TEST(RichTextFormat, CraftedBytesAreRefusedWithoutACrash)
{
    const QByteArray picture = pngBytes(1, 1, Qt::black);
    // Claims 104857600 bytes, which is 100 times 1024 times 1024, while the content is a tiny
    // picture. The claim alone has to lead to refusal, and "vorher" stands before it so that the
    // test can see what was kept.
    const QByteArray hugeClaim = "<ferolt-richtext version=\"2\"><block><run>vorher</run></block>"
                                 "<image name=\"gross\" format=\"png\" bytes=\"104857600\">"
                                 + picture.toBase64() + "</image><block><picture name=\"gross\"/></block></ferolt-richtext>";
    // The opposite case: 3 bytes are claimed, but the content is a whole PNG, whose signature
    // alone takes 8.
    const QByteArray lyingClaim = "<ferolt-richtext version=\"2\"><image name=\"p\" format=\"png\" bytes=\"3\">"
                                  + picture.toBase64() + "</image><block><run>x</run><picture name=\"p\"/></block></ferolt-richtext>";
    // Here the claimed length of 5 is right, so only the check of the content can refuse the
    // picture.
    const QByteArray notAnImage = "<ferolt-richtext version=\"2\"><image name=\"p\" format=\"png\" bytes=\"5\">"
                                  + QByteArray("GIF89").toBase64() + "</image><block><run>x</run><picture name=\"p\"/></block></ferolt-richtext>";
    // The grid would have 10 to the power of 15 cells, more than an int can count, so the size has
    // to be checked before a table is made from it.
    const QByteArray hugeTable = "<ferolt-richtext version=\"2\"><block><run>vorher</run></block>"
                                 "<table rows=\"1000000000\" columns=\"1000000\"><cell row=\"0\" column=\"0\"/></table></ferolt-richtext>";
    // Row 5 does not exist in a table of one row, and a span of 9 does not fit into one column.
    // "danach" follows the table, so reading has to go on after the bad cells.
    const QByteArray badCell = "<ferolt-richtext version=\"2\"><block/><table rows=\"1\" columns=\"1\">"
                               "<cell row=\"5\" column=\"0\"><block><run>weg</run></block></cell>"
                               "<cell row=\"0\" column=\"0\" colspan=\"9\"/></table><block><run>danach</run></block></ferolt-richtext>";

    // The plain-text reader does not look into pictures, so their damage does not concern it.
    struct Case { const char *what; QByteArray bytes; const char *kept; bool plainTextRead; };
    // The two pictures with wrong content leave the plain text readable, while the 100 MB claim
    // makes that reader refuse as well. For the nested tables t31 is the last label kept, being
    // the 32nd level.
    const Case cases[] = {
        {"100 MB picture claim", hugeClaim, "vorher", false},
        {"picture bytes not as claimed", lyingClaim, "x", true},
        {"picture that is no PNG or JPEG", notAnImage, "x", true},
        {"table grid claim", hugeTable, "vorher", false},
        {"cells outside the table", badCell, "danach", false},
        {"nesting 40 deep", nestedTables(40), "t31", false},
    };
    for (const Case &c : cases) {
        QTextDocument d;
        // False reports that something was lost; the next check shows that the readable part was
        // still put into the document.
        EXPECT_FALSE(rt::fromBytes(c.bytes, d)) << c.what;
        EXPECT_TRUE(d.toPlainText().contains(QLatin1String(c.kept))) << c.what;
        QString text;
        EXPECT_EQ(rt::readPlainText(c.bytes, text), c.plainTextRead) << c.what;
        EXPECT_TRUE(text.contains(QLatin1String(c.kept))) << c.what;
        EXPECT_FALSE(rt::isEmptyText(c.bytes)) << c.what;
    }
    QTextDocument deep;
    ASSERT_FALSE(rt::fromBytes(nestedTables(40), deep));
    // With labels counted from 0, t32 belongs to the 33rd level, the first one beyond the limit.
    EXPECT_FALSE(deep.toPlainText().contains(QLatin1String("t32")));
    // 32 levels are still read.
    EXPECT_TRUE(rt::fromBytes(nestedTables(32), deep));
    EXPECT_TRUE(deep.toPlainText().contains(QLatin1String("t31")));
}

} // namespace

TEST(RichTextFormat, ReadingKeepsNoUndoStepsAndRefusesTextsOverTheBound)
{
    QTextDocument quelle;
    QTextCursor c(&quelle);
    for (int i = 0; i < 2000; ++i) {
        // The new document already has its first block, so only 1999 are inserted and the count
        // comes to 2000.
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Zeile %1").arg(i));
    }
    const QByteArray bytes = rt::toBytes(quelle);
    // The document of a shown window: laid out, with undo on.
    QTextDocument d;
    // Asking for the layout creates it, so the text is read into a document that has to follow
    // each change, as in an open editor.
    d.documentLayout();
    ASSERT_TRUE(d.isUndoRedoEnabled());
    ASSERT_TRUE(rt::fromBytes(bytes, d));
    EXPECT_EQ(d.blockCount(), 2000);
    // Undo has to be on again after the read, with an empty history: the user can undo later edits
    // but not the loading itself.
    EXPECT_TRUE(d.isUndoRedoEnabled());
    EXPECT_FALSE(d.isUndoAvailable()) << "one undo step per insert is what made large texts slow";
    EXPECT_EQ(d.toPlainText(), quelle.toPlainText());

    QByteArray riesig = "<ferolt-richtext version=\"2\"><block><run>";
    // The letters alone reach the bound, and the tags around them push the total over it.
    riesig += QByteArray(rt::MaxStoredTextBytes, 'a');
    riesig += "</run></block></ferolt-richtext>";
    QTextDocument gross;
    EXPECT_FALSE(rt::fromBytes(riesig, gross));
    // Unlike damaged bytes, a text over the bound leaves no part of itself: the document holds a
    // notice in German that names the size.
    EXPECT_TRUE(gross.toPlainText().startsWith(QStringLiteral("Dieser Text ist mit 16,0 MB zu groß"))) << gross.toPlainText().toStdString();
}
