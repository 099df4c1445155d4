#include "TestFiles.h"
#include "platform/report/PageExport.h"
#include "platform/report/ReportPage.h"
#include "platform/richtext/RichTextFormat.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

DrawCommand text(int left, int top, int height, const QString &s)
{
    DrawCommand c;
    c.kind = DrawCommand::Text;
    c.box = QRect(left, top, 20000, height);
    c.text = s;
    return c;
}

} // namespace

// Texts join a line when their middle lies within the heights of the texts already in it; a
// rich text gives one line per line of it, stacked evenly in its box; empty texts and pictures
// give nothing.
TEST(PageExport, LinesOfAPage)
{
    ReportPage page;
    page.commands << text(60000, 10000, 4000, QStringLiteral("rechts"))
                  << text(10000, 10000, 4000, QStringLiteral("links"))
                  // middle 13500 inside 10000..13999: same line, though it starts lower
                  << text(35000, 11500, 4000, QStringLiteral("mitte"))
                  // middle 17000 below the line's bottom 15499: own line
                  << text(10000, 15000, 4000, QStringLiteral("zweite"))
                  << text(10000, 40000, 4000, QString());
    DrawCommand rich;
    rich.kind = DrawCommand::RichText;
    rich.box = QRect(10000, 30000, 50000, 9000);
    rich.bytes = ferolt::richtext::fromPlainText(QStringLiteral("Eins\n\nDrei"));
    page.commands << rich;
    DrawCommand picture;
    picture.kind = DrawCommand::Picture;
    picture.box = QRect(0, 0, 5000, 5000);
    page.commands << picture;

    const QList<QStringList> expected{
        {QStringLiteral("links"), QStringLiteral("mitte"), QStringLiteral("rechts")},
        {QStringLiteral("zweite")},
        {QStringLiteral("Eins")},
        {QStringLiteral("Drei")},
    };
    EXPECT_EQ(pageLines(page), expected);

    // The rich text's lines lie a third of its box apart: a text beside its third line joins it.
    page.commands << text(70000, 36000, 3000, QStringLiteral("daneben"));
    EXPECT_EQ(pageLines(page).last(), (QStringList{QStringLiteral("Drei"), QStringLiteral("daneben")}));

    // A middle on the line's last micrometre still belongs to it.
    ReportPage edge;
    edge.commands << text(10000, 10000, 4000, QStringLiteral("oben")) << text(40000, 12000, 3999, QStringLiteral("knapp"));
    EXPECT_EQ(pageLines(edge), (QList<QStringList>{{QStringLiteral("oben"), QStringLiteral("knapp")}}));
}

// RTF keeps its control characters out of the text: backslash and braces escaped, tabs as
// control words, other than ASCII as signed Unicode codes; pages parted by \page.
TEST(PageExport, RtfEscapes)
{
    ReportPage one;
    one.commands << text(10000, 10000, 4000, QStringLiteral("a\\b{c}d\te"))
                 << text(40000, 10000, 4000, QStringLiteral("Grüße € \uFB01"));
    ReportPage two;
    two.commands << text(10000, 10000, 4000, QStringLiteral("zwei"));
    testsupport::TempFolder dir;
    const QString path = dir.file(QStringLiteral("a.rtf"));
    writeRtf({one, two}, path);
    const QByteArray rtf = testsupport::readFile(path);
    EXPECT_TRUE(rtf.contains("a\\\\b\\{c\\}d\\tab e\\tab Gr\\u252?\\u223?e \\u8364? \\u-1279?\\par\n\\page\nzwei\\par\n}"))
        << rtf.constData();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
}
