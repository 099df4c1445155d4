/*
 * Follows validation rules from a TCellValidations list through the record body written by
 * BuildDVBody to the rule ParseDVBody reads back. Formula parser and decoder work on the same link
 * table of the fixture, so what one compiles the other can resolve. Flags are checked as bits of
 * the first four bytes, texts and formulas mostly by the round trip. Regional settings, list
 * separator and code page are set through free functions and outlast a test, so SetUp sets them
 * before each one.
 */
#include "platform/workbook/XLSDataValidation.h"
#include "platform/workbook/XLSError.h"
#include "platform/workbook/XLSFormulaParser.h"
#include "platform/workbook/XLSLinkTable.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSText.h"
#include "platform/workbook/XLSTokenDecoder.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace xls;

namespace {
class DataValidation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetRegionalSettings(TRegionalSettings::English());
        SetLibraryListSeparator(',');
        // The tests write umlauts as single bytes, such as \xFC for ü, which holds only in this
        // code page.
        SetLibraryCodePage(CP_WINDOWS_LATIN1);
    }
    std::unique_ptr<TCellValidation> roundTrip(const TCellValidation &v)
    {
        TPtgParser decoder(&links);
        return ParseDVBody(BuildDVBody(v, parser), decoder, true, 0);
    }
    // The temporary body lives until the end of the full expression, so the pointer is still valid
    // while the four bytes are read.
    quint32 options(const TCellValidation &v) { return qFromLittleEndian<quint32>(BuildDVBody(v, parser).constData()); }

    // Declared before the parser, which takes its address: members are built in this order and
    // destroyed in reverse.
    TXLSLinkTable links;
    TXLSFormulaParser parser{&links};
    TCellValidations list;
};
} // namespace

TEST_F(DataValidation, ListTypesNeedTheirOwnMethods)
{
    try {
        list.AddValidation(cvtInList, cvoNone, "A1:A3", "", true, true, true, cveStop, {}, 0, 0, 0, 0);
        FAIL();
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Use AddListValidation method for list validations."));
    }
    EXPECT_THROW(list.AddValidation(cvtInExplicitList, cvoNone, "", "", true, true, true, cveStop, {}, 0, 0, 0, 0),
                 FeroltException);
    // Both refusals must come before anything is stored, so the list is still empty.
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DataValidation, WholeNumberRuleBody)
{
    TCellValidation *v = list.AddValidation(cvtIsInteger, cvoBetween, "1", "10", true, true, true, cveStop,
                                            {QString(), QStringLiteral("Menge"), QString(), QStringLiteral("1 bis 10")},
                                            1, 19, 1, 1);
    // 0x1 is the whole number type, 0x100 allows blanks, 0x40000 shows the input message and
    // 0x80000 the error message. The stop style and the between operator are coded as zero and add
    // no bits.
    EXPECT_EQ(options(*v), 0x1u | 0x100u | 0x40000u | 0x80000u);
    const QByteArray body = BuildDVBody(*v, parser);
    // Empty input title as one NUL character.
    EXPECT_EQ(body.mid(4, 4).toHex(), QByteArray("01000000"));
    // The tail holds the number of areas, then first row, last row, first column and last column
    // as little-endian 16-bit values: 1, 1, 19 (0x13), 1, 1.
    EXPECT_EQ(body.right(10).toHex(), QByteArray("0100" "0100" "1300" "0100" "0100"));
    const auto back = roundTrip(*v);
    EXPECT_EQ(back->ValidationType, cvtIsInteger);
    EXPECT_EQ(back->ValidationOperation, cvoBetween);
    // The NUL character that stands for an empty title must not come back as a text of length one.
    EXPECT_TRUE(back->InputTitle.isEmpty());
    EXPECT_EQ(back->InputMessage, QStringLiteral("Menge"));
    EXPECT_EQ(back->ErrorMessage, QStringLiteral("1 bis 10"));
    EXPECT_EQ(back->Expression1, QByteArray("1"));
    EXPECT_EQ(back->Expression2, QByteArray("10"));
    ASSERT_EQ(back->Rects.RectsCount(), 1);
    EXPECT_EQ(back->Rects.GetRect(0).RowTo, 19);
}

TEST_F(DataValidation, ExplicitListsAreTextConstants)
{
    SetLibraryListSeparator(';');
    TCellValidation *v = list.AddExplicitListValidation("rot|gr\xFCn|blau", '|', true, false, false, true, cveWarning,
                                                        {}, 0, 4, 2, 2);
    // The items arrive split by '|' but are kept joined by the library's list separator.
    EXPECT_EQ(v->Expression1, QByteArray("rot;gr\xFCn;blau"));
    // In the bytes sought below, 0x17 is the string token, 0x0D its length of 3 + 1 + 4 + 1 + 4 =
    // 13 characters and 0x01 the mark of 16-bit text.
    const QByteArray body = BuildDVBody(*v, parser);
    // Items are separated by a zero character in the file, as other readers expect.
    EXPECT_TRUE(body.contains(QByteArray("\x17\x0D\x01", 3) + WideToBytes(QStringLiteral("rot%1grün%1blau").arg(QChar(0)))));
    const quint32 flags = options(*v);
    // Type 3 is a list and 0x80 says that its items are written out in the formula. Below, 0x200
    // suppresses the dropdown and 0x10 is the warning style.
    EXPECT_EQ(flags & 0x8F, 0x83u);
    EXPECT_TRUE(flags & 0x200);
    EXPECT_TRUE(flags & 0x10);
    const auto back = roundTrip(*v);
    EXPECT_EQ(back->ValidationType, cvtInExplicitList);
    EXPECT_FALSE(back->InCellDropdown);
    EXPECT_EQ(back->ErrorStyle, cveWarning);
    // The zero characters turn back into the current separator, so it must still be ';' during the
    // round trip.
    EXPECT_EQ(back->Expression1, QByteArray("rot;gr\xFCn;blau"));
    SetLibraryListSeparator(',');
}

TEST_F(DataValidation, ListAreasAndOperations)
{
    TCellValidation *v = list.AddListValidation("$D$1:$D$5", false, true, true, false, cveInfo, {}, 2, 3, 1, 1);
    EXPECT_EQ(v->ValidationOperation, cvoNone);
    // The operator sits in the bits from 20 up. cvoNone has no code of its own and is written as
    // 0, which reads back as cvoBetween, so this field does not survive the round trip.
    EXPECT_EQ(options(*v) >> 20 & 7, 0u);
    const auto back = roundTrip(*v);
    EXPECT_EQ(back->ValidationOperation, cvoBetween);
    EXPECT_EQ(back->Expression1, QByteArray("$D$1:$D$5"));
    EXPECT_EQ(back->ErrorStyle, cveInfo);
    EXPECT_FALSE(back->AllowBlank);

    // Rows and columns count from 0, so row 2 and column 1 make B3 the first cell of the rule, the
    // very cell its formula refers to.
    TCellValidation *relative = list.AddValidation(cvtCustomFormula, cvoNone, "B3>0", "", true, true, true, cveStop,
                                                   {}, 2, 10, 1, 1);
    EXPECT_EQ(roundTrip(*relative)->Expression1, QByteArray("B3>0"));
    TCellValidation *lte = list.AddValidation(cvtTextLength, cvoLTE, "20", "", true, true, true, cveStop, {}, 0, 0, 0, 0);
    EXPECT_EQ(options(*lte) >> 20 & 7, 7u);
    EXPECT_EQ(roundTrip(*lte)->ValidationOperation, cvoLTE);
    EXPECT_EQ(list.Count(), 3);
}
