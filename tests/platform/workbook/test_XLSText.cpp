/*
 * Checks the helpers for text in the file's encodings, the tagged store and the error messages.
 * Conversions between bytes and characters use a code page that is shared state, so the tests set
 * it before they rely on bytes above 127. A tagged store is a byte array holding several values by
 * key; a change returns a new array, which the caller has to keep.
 */
#include "platform/workbook/XLSError.h"
#include "platform/workbook/XLSText.h"

#include <gtest/gtest.h>

using namespace xls;

TEST(XLSText, RangeChecks)
{
    EXPECT_TRUE(CheckWordRange(0));
    EXPECT_TRUE(CheckWordRange(65535));
    EXPECT_FALSE(CheckWordRange(65536));
    EXPECT_FALSE(CheckByteRange(-1));
    EXPECT_TRUE(CheckByteRange(255));
    EXPECT_FALSE(CheckByteRange(256));
}

TEST(XLSText, FlaggedTextIsCompressedOnlyWhenEveryCharacterFitsOneByte)
{
    SetLibraryCodePage(CP_WINDOWS_LATIN1);
    // The first byte is a flag: 0 for one byte per character, 1 for UTF-16 in little-endian order.
    // The length is given because the literal starts with a zero byte.
    EXPECT_EQ(AnsiToXLSString("Abc"), QByteArray("\0Abc", 4));
    // The euro sign is one byte in Windows-1252 but U+20AC in UTF-16.
    EXPECT_EQ(AnsiToXLSString("\x80"), QByteArray("\x01\xAC\x20", 3));

    QString wide = QStringLiteral("unchanged");
    // With flag 0 the function leaves the target alone, so a caller must handle compressed text
    // itself.
    XLSStringToWide(QByteArray("\0Ab", 3), wide);
    EXPECT_EQ(wide, QStringLiteral("unchanged"));
    // After the flag come two whole characters and a single byte, which is dropped. The literal is
    // split because \x01 would otherwise take in the A as a hex digit.
    XLSStringToWide(QByteArray("\x01" "A\0b\0c", 6), wide);
    EXPECT_EQ(wide, QStringLiteral("Ab"));
    EXPECT_EQ(ExpandCompressed("Ab"), QByteArray("A\0b\0", 4));
    EXPECT_EQ(BytesToWide(WideToBytes(QStringLiteral("grün €"))), QStringLiteral("grün €"));
    EXPECT_EQ(AnsiToWide(WideToAnsi(QStringLiteral("Größe €"))), QStringLiteral("Größe €"));
    EXPECT_EQ(UnicodeBytesToAnsi(AnsiToUnicodeBytes("\xE4rger")), QByteArray("\xE4rger"));
}

TEST(XLSText, ReplaceAllAndCaseFolding)
{
    EXPECT_EQ(ReplaceAll(QStringLiteral("a_-b_-c"), QStringLiteral("_-"), QStringLiteral(" ")), QStringLiteral("a b c"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("xAx"));
    EXPECT_EQ(ReplaceAll(QString(), QStringLiteral("a"), QStringLiteral("x")), QString());
    EXPECT_EQ(LowerCaseBytes(QStringLiteral("DD.MM.YYYY Ä")), QStringLiteral("dd.mm.yyyy ä"));
    // A character whose UTF-16 high byte looks like a capital letter stays itself.
    EXPECT_EQ(LowerCaseBytes(QString(QChar(0x4100))), QString(QChar(0x4100)));
    SetLibraryCodePage(CP_WINDOWS_LATIN1);
    // The sharp s has no capital in this code page and stays as it is.
    EXPECT_EQ(UpperCaseAnsi("iv65536 \xE4\xDF"), QByteArray("IV65536 \xC4\xDF"));
}

TEST(XLSText, TaggedStoreKeepsEntriesApart)
{
    QByteArray store = SetTaggedValue(QByteArray(), "F", "SUM(A1:A3)");
    store = SetTaggedValue(store, "H", "http://example.org");
    EXPECT_EQ(GetTaggedValue(store, "F"), QByteArray("SUM(A1:A3)"));
    EXPECT_EQ(GetTaggedValue(store, "H"), QByteArray("http://example.org"));
    store = SetTaggedValue(store, "F", "A1*2");
    EXPECT_EQ(GetTaggedValue(store, "F"), QByteArray("A1*2"));
    // An empty value removes the entry, and reading it then gives the same result as a key that
    // was never set.
    store = SetTaggedValue(store, "F", QByteArray());
    EXPECT_EQ(GetTaggedValue(store, "F"), QByteArray());
    EXPECT_EQ(GetTaggedValue(store, "H"), QByteArray("http://example.org"));
    EXPECT_EQ(GetTaggedValue(store, "X"), QByteArray());

    const QByteArray damaged = TaggedMarker() + "F" + TaggedMarker() + "no end";
    EXPECT_EQ(GetTaggedValue(damaged, "F"), QByteArray());
    // A store whose entry has no end cannot be split up, so setting a value returns an empty store
    // and the new value is not kept either.
    EXPECT_EQ(SetTaggedValue(damaged, "F", "x"), QByteArray());
}

TEST(XLSError, MessagesByCode)
{
    // CreateWithText adds its text after the finished message, while CreateFmt puts it into the
    // message's placeholder.
    EXPECT_EQ(EXLSError::CreateWithText(EXLS_BADFORMULA, "X").message(), QStringLiteral("Invalid formula. X"));
    const EXLSError e = EXLSError::CreateFmt(EXLS_BADFORMULAFUNCTION, "FOO");
    EXPECT_EQ(e.message(), QStringLiteral("Invalid function in formula: FOO."));
    EXPECT_EQ(e.ErrorCode(), EXLS_BADFORMULAFUNCTION);
    EXPECT_EQ(EXLSError::Create(EXLS_NOSHEETS).message(), QStringLiteral("There are no sheets in the workbook."));
    EXPECT_EQ(EListError(7, " !").message(), QStringLiteral("List index (7) out of bounds !"));
}
