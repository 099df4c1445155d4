/*
 * Tests the formula compiler, the token decoder and the link table they share. A formula becomes
 * tokens with operands ahead of their operator; a reference to another sheet becomes an index into
 * the link table, which compiling extends when needed. Decoding therefore needs the same table the
 * formula was compiled with. The last two tests work on the link table alone, with its records and
 * with the texts of links.
 */
#include "platform/workbook/XLSError.h"
#include "platform/workbook/XLSFormulaParser.h"
#include "platform/workbook/XLSLinkTable.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSText.h"
#include "platform/workbook/XLSTokenDecoder.h"

#include <gtest/gtest.h>

using namespace xls;

namespace {
class Formulas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetRegionalSettings(TRegionalSettings::English());
        SetLibraryListSeparator(',');
        // The order fixes the sheet indexes used below: Sheet1 is 0, Sheet2 is 1, My Sheet is 2
        // and Sheet3 is 3.
        for (const char *sheet : {"Sheet1", "Sheet2", "My Sheet", "Sheet3"})
            links.LocalDocument()->AddSheetName(QString::fromLatin1(sheet));
    }

    QByteArray compile(const QByteArray &formula) { return parser.Parse(formula); }
    // Parse returns 0 on success and leaves the text in Expression. Row and column matter only to
    // tokens that store offsets from a base cell. A new decoder for each call keeps shared
    // formulas from carrying over.
    QByteArray decode(const QByteArray &tokens, int row = 0, int column = 0)
    {
        TPtgParser decoder(&links);
        EXPECT_EQ(decoder.Parse(0, row, column, 0, tokens), 0) << tokens.toHex().constData();
        return decoder.Expression();
    }

    TXLSLinkTable links;
    TXLSFormulaParser parser{&links};
};

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
} // namespace

TEST_F(Formulas, SumTimesTwoCompilesToTheFormatsTokensAndBack)
{
    const QByteArray tokens = compile("=SUM(A1:A3)*2");
    // 25 is the area with rows 0 to 2 and column 0 twice; c0 marks row and column as relative. 42
    // calls function 4, SUM, with one argument, 1f holds the number 2 as a double and 05
    // multiplies. The leading equals sign leaves no token.
    EXPECT_EQ(tokens.toHex(), QByteArray("250000020000c000c0") + "42010400" + "1f0000000000000040" + "05");
    EXPECT_EQ(decode(tokens), QByteArray("SUM(A1:A3)*2"));
}

TEST_F(Formulas, TokenSequences)
{
    // In the IF case the empty argument is still there as token 16, so the function counts three.
    // Absolute $A$1 has the same token as A1 without the c0 bits. Brackets leave a 15 behind: it
    // calculates nothing but lets them be shown again. Strings carry a length and a flag for
    // 16-bit characters.
    struct Case { const char *formula; const char *tokens; } cases[] = {
        // Unary minus: tRef A1, tUminus, tRef B1, tAdd.
        {"-A1+B1", "44000000c01344000001c003"},
        {"IF(A1>0,,1)", "44000000c01f00000000000000000d161f000000000000f03f42030100"},
        {"$A$1", "4400000000"},
        {"TRUE", "1d01"},
        {"\"ab\"&\"c\"", "17020161006200170101630008"},
        {"sum(a1)", "44000000c042010400"},
        {"NOW()", "42004a00"},
        {"(1+2)*3", "1f000000000000f03f1f00000000000000400315" "1f000000000000084005"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(compile(c.formula).toHex(), QByteArray(c.tokens)) << c.formula;
}

TEST_F(Formulas, ReferencesToOtherSheetsUseTheLinkTable)
{
    ASSERT_EQ(links.ItemsCount(), 0);
    const QByteArray tokens = compile("Sheet2!B3");
    ASSERT_EQ(links.ItemsCount(), 1);
    EXPECT_EQ(links.Item(0).Document, links.LocalDocumentIndex());
    EXPECT_EQ(links.Item(0).SheetFrom, 1);
    EXPECT_EQ(links.Item(0).SheetTo, 1);
    // 5a is followed by link table entry 0, row 2 and column 1 with the relative bits.
    EXPECT_EQ(tokens.toHex(), QByteArray("5a0000020001c0"));
    // The decoder puts the sheet name in quotes even though the input had none.
    EXPECT_EQ(decode(tokens), QByteArray("'Sheet2'!B3"));

    // Two references to the same sheet share one entry, so the count rises by one only.
    compile("'My Sheet'!A1+'My Sheet'!A2");
    EXPECT_EQ(links.ItemsCount(), 2);
    EXPECT_EQ(compile("SUM('Sheet1:Sheet3'!B2:C4)").toHex(), QByteArray("3b020001000300" "01c002c0" "42010400"));
    // The range runs from Sheet1 to Sheet3 by position and so takes in the sheets between them, up
    // to index 3.
    EXPECT_EQ(links.Item(2).SheetTo, 3);
    EXPECT_THROW(compile("Nosheet!A1+Sheet2!"), EXLSError);
}

TEST_F(Formulas, RefusedFormulas)
{
    // The string token keeps its length in one byte, so 255 characters are the limit and 256 must
    // be refused.
    EXPECT_NO_THROW(compile("\"" + QByteArray(255, 'x') + "\""));
    for (const QByteArray &formula : {"\"" + QByteArray(256, 'x') + "\"", QByteArray("SUM(A1"), QByteArray("A1)"),
                                      QByteArray("1+"), QByteArray("\"open")}) {
        try {
            compile(formula);
            FAIL() << formula.constData();
        } catch (const EXLSError &e) {
            EXPECT_EQ(e.ErrorCode(), EXLS_BADFORMULA);
            // Only the beginning is compared, as the rest of the message may differ from case to
            // case.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Invalid formula. "))) << qPrintable(e.message());
        }
    }
}

TEST_F(Formulas, AddinFunctionsAndNames)
{
    // An unknown function is no error: its name is entered in an add-in document of the link
    // table. The name is itself the first argument of the call, so MYFUNC(A1) has two. The token
    // counts names from 1, GetName from 0.
    const QByteArray tokens = compile("MYFUNC(A1)");
    // tNameX MYFUNC, tRef A1, tFuncVar with two arguments and function 255.
    EXPECT_EQ(tokens.toHex(), QByteArray("390000010000004400000000c04202ff00").replace("4400000000c0", "44000000c0"));
    const TXLSLinkDocument *addin = links.Document(links.Item(0).Document);
    EXPECT_TRUE(addin->FIsAddin);
    EXPECT_EQ(addin->GetName(0)->FName, QStringLiteral("MYFUNC"));
    EXPECT_EQ(decode(tokens), QByteArray("MYFUNC(A1)"));

    TRangeRects area;
    area.AddRect(0, 1, 0, 1);
    links.LocalDocument()->AddName(QStringLiteral("Prices"), &area, binNoName, 0);
    // 23 refers to name 1, the first of the workbook's own names; MYFUNC belongs to the add-in
    // document and does not count here.
    EXPECT_EQ(compile("SUM(Prices)").toHex(), QByteArray("230100000042010400"));
    EXPECT_EQ(decode(compile("SUM(Prices)")), QByteArray("SUM(Prices)"));
}

TEST_F(Formulas, SharedFormulasAreRelativeToTheBaseCell)
{
    // B11 refers to B10: row offset -1 from the base row 10.
    const QByteArray tokens = parser.ParseForSharedFormula("B10", 10, 1);
    // ffff is the row offset -1 and 00 the column offset 0; c0 marks both as relative.
    EXPECT_EQ(tokens.toHex(), QByteArray("4cffff00c0"));
    EXPECT_EQ(decode(tokens, 10, 1), QByteArray("B10"));
    // The same offsets from base column 0 lead to A10: the row is 10 - 1 = 9, shown as 10.
    EXPECT_EQ(decode(hex("2cffff00c0"), 10, 0), QByteArray("A10"));
}

TEST_F(Formulas, DecoderLimits)
{
    TPtgParser decoder(&links);
    // Unary minus is not decoded.
    EXPECT_EQ(decoder.Parse(0, 0, 0, 0, compile("-A1")), -1);
    // A failed parse leaves no partial text behind.
    EXPECT_TRUE(decoder.Expression().isEmpty());
    // tAttrSpace tokens add nothing.
    EXPECT_EQ(decoder.Parse(0, 0, 0, 0, hex("194000021e0500" "1e0700" "03")), 0);
    EXPECT_EQ(decoder.Expression(), QByteArray("5+7"));
    // tAttrSum.
    EXPECT_EQ(decoder.Parse(0, 0, 0, 0, hex("250000020000c000c0191000" "00")), 0);
    // The attribute token with option 10 stands for SUM of the one operand before it, without a
    // function token.
    EXPECT_EQ(decoder.Expression(), QByteArray("SUM(A1:A3)"));

    // The head of ten bytes gives rows 10 to 11 and column 1 as the range; the tokens of the
    // shared formula follow it.
    decoder.SharedFormulas().AddSharedFormula(0, hex("0a000b00010100000000") + hex("2cffff00c0"));
    EXPECT_TRUE(decoder.SharedFormulas().GetSharedFormulaData(0, 20, 1).isEmpty());
    // Row 20 is outside the range, so the cell's own tokens count and give 1. Row 10 below is
    // inside, so the shared formula replaces them.
    EXPECT_EQ(decoder.Parse(0, 20, 1, TPtgParser::OptionSharedFormula, hex("1e0100")), 0);
    EXPECT_EQ(decoder.Expression(), QByteArray("1"));
    EXPECT_EQ(decoder.Parse(0, 10, 1, TPtgParser::OptionSharedFormula, hex("1e0100")), 0);
    EXPECT_EQ(decoder.Expression(), QByteArray("B10"));
}

TEST(XLSLinkTableTest, RecordsOfTheLinkTable)
{
    TXLSLinkTable links;
    links.LocalDocument()->AddSheetName(QStringLiteral("Data"));
    // Two external books before the workbook itself: the workbook ends up third.
    QByteArray external = QByteArray::fromHex("0100") + QByteArray::fromHex("090000") + "\x01" "Book.xls" +
                          QByteArray::fromHex("060000") + "Sheet1";
    // One sheet, then a name of 9 characters, the leading 01 of an encoded path plus the 8 of
    // Book.xls, then the sheet name of 6.
    links.AddSupbook(external);
    // Equal books stay separate entries, because other records refer to them by position.
    links.AddSupbook(external);
    links.AddSupbook(QByteArray::fromHex("01000104"));
    EXPECT_EQ(links.LocalDocumentIndex(), 2);
    EXPECT_EQ(links.Document(0)->FDocumentName, QStringLiteral("Book.xls"));
    EXPECT_EQ(links.Document(0)->GetSheetName(0), QStringLiteral("Sheet1"));
    // Announces two entries of six bytes but carries only five bytes in all.
    EXPECT_THROW(links.AddExternsheet(QByteArray::fromHex("02000000000000")), EXLSError);

    TXLSLinkTable table;
    table.LocalDocument()->AddSheetName(QStringLiteral("Data"));
    TRangeRects two;
    two.AddRect(0, 1, 0, 1);
    two.AddRect(4, 4, 2, 3);
    TXLSLinkName *name = table.LocalDocument()->AddName(QStringLiteral("Both"), &two, binNoName, 0);
    const QByteArray body = table.GetNameData(*name);
    EXPECT_EQ(body.mid(14, 5), QByteArray("\x01" "B\0o\0", 5));
    // Skips the 14 fixed bytes, the flag and the four 16-bit characters of "Both".
    const QByteArray formula = body.mid(14 + 1 + 8);
    // Token 29 gives the size of what follows: two areas of 11 bytes and one union operator, 23 =
    // 0x17. Hence the areas start at 3 and 14 and the operator stands at 25.
    EXPECT_EQ(formula.left(3).toHex(), QByteArray("291700"));
    EXPECT_EQ(quint8(formula[3]), 0x3B);
    EXPECT_EQ(quint8(formula[14]), 0x3B);
    EXPECT_EQ(quint8(formula[25]), 0x10);
    EXPECT_EQ(table.LocalDocument()->GetNameArea(0), QStringLiteral("'Data'!A1:B2,'Data'!C5:D5"));

    // Read back: the name gets its areas; a hidden name (option 1) keeps only its raw data.
    TXLSLinkTable reader;
    // Read before the name, whose areas refer to these entries by index.
    reader.AddExternsheet(table.GetExternsheetData());
    reader.AddName(body);
    EXPECT_EQ(reader.LocalDocument()->GetName(0)->FName, QStringLiteral("Both"));
    EXPECT_EQ(reader.LocalDocument()->GetName(0)->FArea.RectsCount(), 2);
    QByteArray hidden = body;
    hidden[0] = 1;
    reader.AddName(hidden);
    EXPECT_EQ(reader.LocalDocument()->GetName(1)->FArea.RectsCount(), 0);
    EXPECT_EQ(reader.LocalDocument()->GetName(1)->FRawData, hidden);
}

TEST(XLSLinkTableTest, LinkTexts)
{
    TXLSLinkTable links;
    links.LocalDocument()->AddSheetName(QStringLiteral("My Sheet"));
    TXLSLinkParameters link;
    link.LinkText = QStringLiteral("'My Sheet'!A1");
    ASSERT_TRUE(links.ParseLinkText(link));
    EXPECT_EQ(link.LinkType, tl3dRef);
    TXLSLinkParameters again;
    again.LinkText = link.LinkText;
    ASSERT_TRUE(links.ParseLinkText(again));
    // Parsing the same text again finds the existing entry instead of adding one.
    EXPECT_EQ(links.ItemsCount(), 1);

    TXLSLinkParameters foo;
    foo.LinkText = QStringLiteral("FOO");
    ASSERT_TRUE(links.ParseLinkText(foo));
    EXPECT_EQ(foo.LinkType, tlExternalName);
    // The second pass must find FOO again, so the document still has one name.
    ASSERT_TRUE(links.ParseLinkText(foo));
    EXPECT_EQ(links.Document(links.Item(foo.ExternSheetIndex).Document)->NamesCount(), 1);

    TXLSLinkParameters book;
    book.LinkText = QStringLiteral("'C:\\dir\\[Book.xls]Sheet1'!A1:B2");
    ASSERT_TRUE(links.ParseLinkText(book));
    EXPECT_EQ(book.LinkType, tlExternal3dRect);
    // With the type lowered to a sheet, the text is built anew without the cell area.
    book.LinkType = tlSheet;
    links.CompileLinkText(book);
    EXPECT_EQ(book.LinkText, QStringLiteral("'C:\\dir\\[Book.xls]Sheet1'"));

    EXPECT_EQ(DecodeVirtualPath(EncodeVirtualPath(QStringLiteral("C:\\dir\\Book.xls"))), QStringLiteral("C:\\dir\\Book.xls"));
    EXPECT_EQ(DecodeVirtualPath(EncodeVirtualPath(QStringLiteral("\\\\server\\share\\B.xls"))),
              QStringLiteral("\\\\server\\share\\B.xls"));
    // A bare file name gets the leading character 1 and nothing else.
    EXPECT_EQ(EncodeVirtualPath(QStringLiteral("Book.xls")), QString(QChar(1)) + QStringLiteral("Book.xls"));
}
