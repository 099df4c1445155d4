#include "platform/richtext/RichTextFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace rt = ferolt::richtext;

namespace {

QTextCharFormat runAt(const QTextDocument &d, int position)
{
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
    c.insertText(QStringLiteral("{PERSON_NAME1}"), variable);
    QTextCharFormat hidden;
    hidden.setProperty(rt::HiddenRun, true);
    hidden.setFontItalic(true);
    hidden.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    c.insertText(QStringLiteral(",\tÄß\u2028zweite Zeile"), hidden);

    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDecimal);
    bullets.setIndent(2);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.createList(bullets);
    c.insertText(QStringLiteral("eins"));
    c.insertBlock();
    c.insertText(QStringLiteral("zwei"));
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("  danach  "));

    const QByteArray bytes = rt::toBytes(d);
    ASSERT_TRUE(rt::isRichTextBytes(bytes));

    QTextDocument back;
    ASSERT_TRUE(rt::fromBytes(bytes, back));
    EXPECT_EQ(back.toPlainText(), d.toPlainText());
    ASSERT_EQ(back.blockCount(), 4);

    const QTextBlock first = back.firstBlock();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(first.blockFormat().topMargin(), 6);
    const QTextCharFormat b = runAt(back, 0);
    EXPECT_EQ(b.fontWeight(), QFont::Bold);
    EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(b.fontPointSize(), 12.5);

    const QTextCharFormat v = runAt(back, 13);
    EXPECT_EQ(v.stringProperty(rt::TextVariableCode), QStringLiteral("PERSON_NAME1"));
    EXPECT_TRUE(v.boolProperty(rt::ProtectedRun));
    EXPECT_FALSE(v.boolProperty(rt::HiddenRun));
    EXPECT_EQ(v.foreground().color(), QColor(0x12, 0x34, 0x56));

    const QTextCharFormat h = runAt(back, 27);
    EXPECT_TRUE(h.boolProperty(rt::HiddenRun));
    EXPECT_TRUE(h.fontItalic());
    EXPECT_EQ(h.underlineStyle(), QTextCharFormat::SingleUnderline);

    const QTextBlock one = first.next();
    const QTextBlock two = one.next();
    ASSERT_NE(one.textList(), nullptr);
    EXPECT_EQ(one.textList(), two.textList());
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(one.textList()->format().indent(), 2);
    EXPECT_EQ(two.next().textList(), nullptr);
    EXPECT_EQ(two.next().text(), QStringLiteral("  danach  "));

    // The same document gives the same bytes again.
    EXPECT_EQ(rt::toBytes(back), bytes);
}

TEST(RichTextFormat, EmptyPlainAndDamagedBytes)
{
    QTextDocument empty;
    EXPECT_TRUE(rt::toBytes(empty).isEmpty());
    QTextDocument d;
    EXPECT_TRUE(rt::fromBytes(QByteArray(), d));
    EXPECT_TRUE(d.isEmpty());

    // Rows that hold plain text are read as that text.
    EXPECT_EQ(rt::toPlainText("Zahlbar sofort.\nDanke"), QStringLiteral("Zahlbar sofort.\nDanke"));
    EXPECT_EQ(rt::toPlainText(rt::fromPlainText(QStringLiteral("Grüße & <Dank>"))), QStringLiteral("Grüße & <Dank>"));

    QByteArray damaged = rt::fromPlainText(QStringLiteral("Anfang")) ;
    damaged.chop(20);
    EXPECT_FALSE(rt::fromBytes(damaged, d));
    EXPECT_TRUE(d.toPlainText().startsWith(QStringLiteral("Anf")));
}

} // namespace
