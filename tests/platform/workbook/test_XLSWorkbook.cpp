/*
 * Exercises the in-memory workbook model without writing a file: the defaults of a new file, the
 * rules for sheet names, sheet indexes after structural changes, and password protection. The name
 * checks pass lambdas to one helper that turns a thrown EXLSError into its code, so refusals and
 * successes are compared alike.
 */
#include "platform/workbook/XLSError.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSText.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace xls;

namespace {
// EXLS_NOERROR means that f returned normally. An exception of another type is not caught here and
// fails the calling test.
TXLSErrorCode codeOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EXLSError &e) {
        return e.ErrorCode();
    }
    return EXLS_NOERROR;
}
} // namespace

TEST(XLSWorkbookTest, NewFileHasOneSelectedSheet)
{
    TXLSFile file;
    TSheets &sheets = file.Workbook().Sheets();
    ASSERT_EQ(sheets.Count(), 1);
    EXPECT_EQ(sheets.Item(0)->Name(), QStringLiteral("Sheet1"));
    EXPECT_TRUE(sheets.Item(0)->Selected());
    EXPECT_FALSE(file.DataFromFile());
    EXPECT_TRUE(file.ReaderOptions().ReadEmptyCells);
    EXPECT_FALSE(file.ReaderOptions().RaiseErrorOnReadUnknownFormula);
    try {
        sheets.Item(1);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("List index (1) out of bounds !"));
    }
    file.SetListSeparator(';');
    EXPECT_EQ(LibraryListSeparator(), ';');
    // LibraryListSeparator() takes no file, so the separator is shared state; the comma is put
    // back for later tests.
    file.SetListSeparator(',');
    // Clear removes the first sheet too, so the count is 0 and not the 1 of a new file.
    file.Clear();
    EXPECT_EQ(file.Workbook().Sheets().Count(), 0);
    EXPECT_FALSE(file.DataFromFile());
}

TEST(XLSWorkbookTest, SheetNames)
{
    TWorkbook book(1);
    TSheets &sheets = book.Sheets();
    // Blanks count as a bad name, while the empty string below is a bad length.
    EXPECT_EQ(codeOf([&] { sheets.Add(QStringLiteral("   ")); }), EXLS_BADSHEETNAME);
    EXPECT_EQ(codeOf([&] { sheets.Add(QStringLiteral("Sheet1")); }), EXLS_BADSHEETNAME);
    EXPECT_EQ(codeOf([&] { sheets.Add(QString()); }), EXLS_BADSHEETNAMELENGTH);
    EXPECT_EQ(codeOf([&] { sheets.Add(QString(256, QLatin1Char('x'))); }), EXLS_BADSHEETNAMELENGTH);
    // None of the four refused names may leave a sheet behind.
    EXPECT_EQ(sheets.Count(), 1);
    EXPECT_EQ(codeOf([&] { sheets.Add(QString(255, QLatin1Char('x'))); }), EXLS_NOERROR);
    // Names differ by case: SHEET1 is accepted beside Sheet1 and gets index 2, behind the sheet
    // with 255 characters.
    EXPECT_EQ(codeOf([&] { sheets.Add(QStringLiteral("SHEET1")); }), EXLS_NOERROR);
    EXPECT_EQ(book.SheetByName(QStringLiteral("SHEET1"))->Index(), 2);
    EXPECT_EQ(book.SheetByName(QStringLiteral("sheet1")), nullptr);
    EXPECT_EQ(codeOf([&] { sheets.Item(2)->SetName(QStringLiteral("Sheet1")); }), EXLS_BADSHEETNAME);
}

TEST(XLSWorkbookTest, MovingCopyingAndDeletingRenumbers)
{
    TWorkbook book(3);
    TSheets &sheets = book.Sheets();
    sheets.Item(0)->Cells().GetCell(0, 0)->SetValue(42);
    sheets.Move(0, 2);
    EXPECT_EQ(sheets.Item(2)->Name(), QStringLiteral("Sheet1"));
    for (int i = 0; i < sheets.Count(); ++i)
        EXPECT_EQ(sheets.Item(i)->Index(), i);
    // The order becomes Copy, Sheet2, Sheet3, Sheet1, so Sheet1 goes from index 2 to 3.
    TSheet *copy = sheets.Copy(2, 0, QStringLiteral("Copy"));
    EXPECT_EQ(copy->Index(), 0);
    EXPECT_EQ(copy->Cells().GetCell(0, 0)->Value(), QVariant(42));
    EXPECT_EQ(sheets.Item(3)->Name(), QStringLiteral("Sheet1"));
    sheets.DeleteByName(QStringLiteral("Sheet2"));
    // An unknown name is ignored: four sheets become three, not two.
    sheets.DeleteByName(QStringLiteral("Nothing"));
    ASSERT_EQ(sheets.Count(), 3);
    for (int i = 0; i < sheets.Count(); ++i)
        EXPECT_EQ(sheets.Item(i)->Index(), i);
    sheets.AddTo(1, QStringLiteral("Inserted"));
    EXPECT_EQ(sheets.Item(1)->Name(), QStringLiteral("Inserted"));
    EXPECT_EQ(sheets.Item(3)->Index(), 3);
}

TEST(XLSWorkbookTest, Protection)
{
    TWorkbook book;
    EXPECT_FALSE(book.IsProtected());
    book.Protect("abc");
    EXPECT_TRUE(book.IsProtected());
    EXPECT_FALSE(book.UnProtect("abd"));
    EXPECT_TRUE(book.IsProtected());
    EXPECT_TRUE(book.UnProtect("abc"));
    EXPECT_FALSE(book.IsProtected());
    // Sixteen bytes are refused with an exception, and the workbook must stay unprotected.
    EXPECT_THROW(book.Protect(QByteArray(16, 'p')), FeroltException);
    EXPECT_FALSE(book.IsProtected());
}
