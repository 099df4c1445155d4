/*
 * Saves workbooks to memory, reads them back and compares the two models, then checks the HTML and
 * text output against expected bytes. One helper fills a model with many kinds of content, the
 * fixture's save and open carry it through a byte array, and a comparison helper walks both models
 * sheet by sheet. Encryption, file detection and damaged input build on the same filled workbook.
 * Code page, resolution and regional settings are shared state, so they have to be set before a
 * model is filled or written.
 */
#include "TestFiles.h"
#include "platform/workbook/XLSCrypto.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSReader.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSText.h"
#include "platform/workbook/XLSValueFormatter.h"
#include "platform/workbook/XLSWorkbook.h"
#include "platform/workbook/XLSWriterHTML.h"

#include "platform/core/FeroltException.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <gtest/gtest.h>

using namespace xls;

namespace {
QByteArray png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A QImage made from a size and a format starts with uninitialised pixels, so it is filled to
    // give the same PNG on each call.
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Everything the writer writes, on two sheets.
void fillWorkbook(TXLSFile &file)
{
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    sheet->SetName(QStringLiteral("Liste"));
    TCells &cells = sheet->Cells();
    for (int c = 0; c < 3; ++c) {
        TCell *cell = cells.GetCell(0, c);
        cell->SetValue(QStringLiteral("Kopf %1").arg(c));
        cell->SetFontBold(true);
        cell->SetFillPattern(xlPatternSolid);
        cell->SetFillPatternBGColorIndex(15);
    }
    // The dash is U+2013, which does not fit one byte, so this text needs two bytes per character
    // in the file. The same text is used again on the second sheet, which gives the reader and
    // writer a duplicate string to handle.
    cells.GetCell(1, 0)->SetValue(QStringLiteral("Größe – XL"));
    cells.GetCell(1, 1)->SetValue(1234.5);
    cells.GetCell(1, 2)->SetValue(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    // 9001 characters exceed the 8224 bytes one BIFF8 record can hold, so the string has to be
    // continued in a further record. Its characters all lie below U+0100, unlike those of the text
    // with the dash.
    cells.GetCell(2, 0)->SetValue(QString(9000, QLatin1Char('y')) + QStringLiteral("ß"));
    cells.GetCell(2, 1)->SetValue(true);
    cells.GetCell(2, 2)->SetValue(QByteArray("8bit \xFC"));
    TCell *sum = cells.GetCell(3, 1);
    // The formula's result is set by hand next to its text. The comparison checks formula and
    // value separately, so losing either one shows up.
    sum->SetFormula("SUM(B2:B3)*2");
    sum->SetValue(2471.0);
    TCell *text = cells.GetCell(3, 2);
    text->SetFormula("\"ab\"&\"c\"");
    text->SetValue(QStringLiteral("abc"));
    TCell *rich = cells.GetCell(4, 0);
    rich->SetValue(QStringLiteral("fett und normal"));
    // Positions in the markup count from 1 and include the end, so 1-4 covers "fett".
    rich->SetRichFormat("1-4(style:b;);");
    // This cell gets a link but no value, so the link alone has to bring it into the file.
    cells.GetCell(5, 0)->SetHyperlink(QStringLiteral("https://example.org/katalog"));
    sheet->Columns().GetColumn(0)->SetWidthPx(200);
    sheet->Rows().GetRow(2)->SetHeightPx(40);
    // Merging stores the cells of the area, so they count in the later comparison of cell numbers.
    // The range named next is not merged, which keeps the two features apart.
    sheet->Ranges().AddFromA1Ref("A8:C9")->MergeCells();
    sheet->Ranges().AddFromA1Ref("B2:B3")->SetName(QStringLiteral("Mengen"));
    sheet->Freeze(1, 0);
    QBuffer picture;
    // The data must be set before the buffer is opened, because QBuffer ignores setData on an open
    // buffer. The buffer ends with this function, so the image's bytes have to be taken over
    // during the add call.
    picture.setData(png(30, 20));
    picture.open(QIODevice::ReadOnly);
    sheet->Images().AddFromStreamPx(picture, 0, picture.size(), 4, 1, 0, 0);
    // The last argument puts the author in front of the text, so the stored comment reads "Anna:",
    // a line break and then the text.
    sheet->CellComments().Comment(1, 1)->Assign(QStringLiteral("Bitte prüfen"), QStringLiteral("Anna"), QByteArray(), true);
    TSheet *second = file.Workbook().Sheets().Add(QStringLiteral("Zweite"));
    second->Cells().GetCell(0, 0)->SetValue(42);
    second->Cells().GetCell(10, 5)->SetValue(QStringLiteral("Größe – XL"));
}

double serialOf(const QVariant &v) { return DateTimeToSerial(v); }

bool isDate(const QVariant &v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// The parts of two models that a reader and writer carry.
void expectEqualModels(TXLSFile &expected, TXLSFile &actual)
{
    // The ASSERT macros return from this function only, so a calling test carries on after a fatal
    // mismatch. They guard the steps that would otherwise use a null pointer or run past the
    // shorter list.
    TSheets &a = expected.Workbook().Sheets(), &b = actual.Workbook().Sheets();
    ASSERT_EQ(a.Count(), b.Count());
    for (int s = 0; s < a.Count(); ++s) {
        TSheet &x = *a.Item(s), &y = *b.Item(s);
        SCOPED_TRACE(x.Name().toStdString());
        EXPECT_EQ(x.Name(), y.Name());
        // The loop looks up each expected cell in the actual sheet. Extra cells there would go
        // unnoticed, which is why the counts are compared after the loop.
        for (int i = 0; i < x.Cells().Count(); ++i) {
            TCell &c = *x.Cells().Item(i);
            TCell *d = y.Cells().FindCell(c.Row(), c.Col());
            ASSERT_NE(d, nullptr) << c.Row() << "," << c.Col();
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.Row()).arg(c.Col()).toStdString());
            // Dates are compared as serial numbers, so a QDate that comes back as a QDateTime at
            // midnight still matches.
            if (isDate(c.Value())) {
                EXPECT_DOUBLE_EQ(serialOf(c.Value()), serialOf(d->Value()));
            } else if (c.Value().typeId() == QMetaType::QString || c.Value().typeId() == QMetaType::QByteArray) {
                // Text and byte strings both pass through toString, so a change from one type to
                // the other is not noticed here; the round-trip test checks the type of the 8-bit
                // cell itself.
                EXPECT_EQ(c.Value().toString(), d->Value().toString());
            } else if (c.Value().isValid()) {
                // Numbers and booleans meet here as doubles, with true as 1. A cell without a
                // value skips all three branches, and its formula, link and format are still
                // compared.
                EXPECT_EQ(c.Value().toDouble(), d->Value().toDouble());
            }
            EXPECT_EQ(c.Formula(), d->Formula());
            EXPECT_EQ(c.Hyperlink(), d->Hyperlink());
            EXPECT_EQ(c.FontBold(), d->FontBold());
            EXPECT_EQ(c.FillPattern(), d->FillPattern());
            EXPECT_EQ(c.FillPatternBGColorIndex(), d->FillPatternBGColorIndex());
            EXPECT_EQ(c.Merged(), d->Merged());
            if (!c.RichFormat().isEmpty()) {
                // Only the start is compared, because the entry that is read back may list further
                // font properties after the style.
                EXPECT_TRUE(d->RichFormat().startsWith("1-4(style:b;")) << d->RichFormat().constData();
            }
        }
        EXPECT_EQ(x.Cells().Count(), y.Cells().Count());
        for (int i = 0; i < x.Columns().Count(); ++i) {
            const TColumn *c = x.Columns().Item(i);
            // Widths are stored in units of 1/256 character, so the way back to pixels may be off
            // by one. Row heights are compared exactly: 40 pixels at 96 dpi are 30 points.
            EXPECT_NEAR(c->WidthPx(), y.Columns().GetColumn(c->Column())->WidthPx(), 1);
        }
        for (int i = 0; i < x.Rows().Count(); ++i) {
            const TRow *r = x.Rows().Item(i);
            EXPECT_EQ(r->HeightPx(), y.Rows().GetRow(r->Row())->HeightPx());
        }
        // Lists the rectangles of merged ranges in model order, so both sheets must also hold them
        // in the same order. Ranges that only have a name are left out and are looked up by name
        // below.
        auto merged = [](TSheet &sheet) {
            std::vector<std::array<int, 4>> out;
            for (int i = 0; i < sheet.Ranges().RangesCount(); ++i)
                if (sheet.Ranges().Range(i)->Merged())
                    for (int k = 0; k < sheet.Ranges().Range(i)->RectsCount(); ++k) {
                        const TRangeRect r = sheet.Ranges().Range(i)->GetRect(k);
                        out.push_back({r.RowFrom, r.RowTo, r.ColumnFrom, r.ColumnTo});
                    }
            return out;
        };
        EXPECT_EQ(merged(x), merged(y));
        for (int i = 0; i < x.Ranges().RangesCount(); ++i)
            if (!x.Ranges().Range(i)->Name().isEmpty()) {
                const TRange *named = y.Ranges().RangeByName(x.Ranges().Range(i)->Name());
                ASSERT_NE(named, nullptr);
                EXPECT_EQ(named->GetRect(0), x.Ranges().Range(i)->GetRect(0));
            }
        EXPECT_EQ(x.WindowOptions().FreezePoint.Row, y.WindowOptions().FreezePoint.Row);
        ASSERT_EQ(x.CellComments().Count(), y.CellComments().Count());
        for (int i = 0; i < x.CellComments().Count(); ++i) {
            const TCellComment *c = x.CellComments().Item(i);
            const TCellComment *d = y.CellComments().Find(c->Row(), c->Column());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(c->Text(), d->Text());
            EXPECT_EQ(c->Author(), d->Author());
            EXPECT_NEAR(c->WidthPx(), d->WidthPx(), 2);
            EXPECT_NEAR(c->HeightPx(), d->HeightPx(), 2);
        }
        ASSERT_EQ(x.Images().Count(), y.Images().Count());
        for (int i = 0; i < x.Images().Count(); ++i) {
            TXLSImage *p = x.Images().Item(i), *q = y.Images().Item(i);
            EXPECT_EQ(p->Bytes(), q->Bytes());
            EXPECT_EQ(p->LeftColumn(), q->LeftColumn());
            EXPECT_EQ(p->TopRow(), q->TopRow());
            // The expected size is that of the 30 by 20 test picture, not a value taken from the
            // first model, so this helper suits only workbooks with pictures of that size.
            EXPECT_EQ(q->StretchToWidthPx(), 30);
            EXPECT_EQ(q->StretchToHeightPx(), 20);
        }
    }
}

// The settings made here are not restored afterwards, so a test outside this fixture has to set
// the ones it depends on.
class Reader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetRegionalSettings(TRegionalSettings::English());
        SetScreenPixelsPerInch(96);
        SetLibraryCodePage(CP_WINDOWS_LATIN1);
    }
    // With the default empty password the workbook is saved without protection. The bytes are
    // returned by value and outlive the buffer.
    QByteArray save(TXLSFile &file, const QString &password = QString())
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        file.SaveToStreamProtected(buffer, password);
        return buffer.data();
    }
    // The buffer is gone when this returns, so the whole model must have been read by then.
    // Several tests pass the same file object in again, so opening also has to work on an object
    // that was used before.
    void open(TXLSFile &file, const QByteArray &bytes, const QString &password = QString())
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        file.OpenProtectedStream(buffer, password);
    }
};
} // namespace

TEST_F(Reader, WrittenWorkbookReadsBackIntoAnEqualModel)
{
    TXLSFile written;
    fillWorkbook(written);
    const QByteArray bytes = save(written);
    TXLSFile read;
    open(read, bytes);
    EXPECT_TRUE(read.DataFromFile());
    expectEqualModels(written, read);
    // The file holds a date as a plain number, here 45292.5, where the half is noon. The reader
    // needs the cell's number format to tell it from an ordinary number.
    EXPECT_EQ(read.Workbook().Sheets().Item(0)->Cells().FindCell(1, 2)->Value().toDateTime(),
              QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    EXPECT_EQ(read.Workbook().Sheets().Item(0)->Cells().FindCell(2, 2)->Value().typeId(), QMetaType::QByteArray);

    // The model read from a file is written again without the fixed formats and reads the same.
    TXLSFile again;
    // The second pass writes a model that came from a file instead of one built in code. It is
    // compared with the first model, so losses from both passes would show.
    open(again, save(read));
    expectEqualModels(written, again);
}

// The first days of the 1900 system and a time alone read back as written.
TEST_F(Reader, DatesAtTheStartOfThe1900SystemReadBackAsWritten)
{
    // The 1900 system counts a 29 February 1900 that did not exist. 1 January is therefore 1, 28
    // February 59 and 1 March 61, while counting days from 30 December 1899 gives 2, 60 and 61.
    // Dates before March need a shift by one, and the values lie on both sides of that step. The
    // first value has day number 0 and so stands for the time 8:30 alone.
    const QDateTime values[] = {QDateTime(QDate(1899, 12, 30), QTime(8, 30)), QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                QDateTime(QDate(1900, 1, 1), QTime(12, 0)), QDateTime(QDate(1900, 2, 28), QTime(0, 0)),
                                QDateTime(QDate(1900, 3, 1), QTime(0, 0))};
    TXLSFile written;
    for (int r = 0; r < 5; ++r)
        written.Workbook().Sheets().Item(0)->Cells().GetCell(r, 0)->SetValue(values[r]);
    TXLSFile read;
    open(read, save(written));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(read.Workbook().Sheets().Item(0)->Cells().FindCell(r, 0)->Value().toDateTime(), values[r]) << r;
}

// A sheet's visibility is 0 visible, 1 hidden, 2 "very hidden" (shown by no menu): both hidden
// kinds read as hidden.
TEST_F(Reader, AVeryHiddenSheetReadsAsHidden)
{
    TXLSFile written;
    written.Workbook().Sheets().Item(0)->SetName(QStringLiteral("Liste"));
    written.Workbook().Sheets().Add(QStringLiteral("Versteckt"))->SetVisible(false);
    QByteArray bytes = save(written);
    // The sheet's record: visibility, kind, the name's length, its wide-character flag, the name.
    QByteArray name(1, char(1));
    // The name has 9 characters, and the flag 1 announces two bytes for each. The single bytes are
    // added with a count, because a string literal would end at its first zero byte.
    name += QByteArray(1, '\0') + QByteArray(1, char(9)) + QByteArray(1, '\1');
    for (const QChar c : QStringLiteral("Versteckt"))
        name += QByteArray(1, char(c.unicode())) + QByteArray(1, '\0');
    // The pattern begins with the visibility byte 1, so finding it also proves that the hidden
    // sheet was written as hidden. This search works because the file was saved without a
    // password.
    const qsizetype at = bytes.indexOf(name);
    ASSERT_GE(at, 0);
    // One byte is replaced in place, so lengths and offsets elsewhere in the file stay valid.
    bytes[at] = char(2);
    TXLSFile read;
    open(read, bytes);
    ASSERT_EQ(read.Workbook().Sheets().Count(), 2);
    EXPECT_TRUE(read.Workbook().Sheets().Item(0)->Visible());
    EXPECT_EQ(read.Workbook().Sheets().Item(1)->Name(), QStringLiteral("Versteckt"));
    EXPECT_FALSE(read.Workbook().Sheets().Item(1)->Visible());
}

TEST_F(Reader, EncryptedWorkbooks)
{
    TXLSFile written;
    fillWorkbook(written);
    const QByteArray secret = save(written, QStringLiteral("Geheim"));
    TXLSFile read;
    open(read, secret, QStringLiteral("Geheim"));
    expectEqualModels(written, read);
    try {
        // The object already holds a model from the successful open. A wrong password must raise
        // the error with exactly this message, and FAIL is reached if nothing is thrown.
        open(read, secret, QStringLiteral("falsch"));
        FAIL();
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error: file is protected, and password is invalid!"));
    }
    // A workbook encrypted with the format's own default password opens without one.
    TXLSFile plain;
    // This file is encrypted as well, but the reader has to try the default password by itself
    // when none is given.
    open(plain, save(written, QString::fromLatin1(kDefaultWorkbookPassword)));
    EXPECT_EQ(plain.Workbook().Sheets().Item(1)->Name(), QStringLiteral("Zweite"));
}

TEST_F(Reader, VersionAndProtectionOfFiles)
{
    testsupport::TempFolder folder;
    TXLSFile written;
    fillWorkbook(written);
    // The functions under test take a path, so the bytes are written to files in a temporary
    // folder first.
    const QString plain = folder.write(QStringLiteral("plain.xls"), save(written));
    const QString own = folder.write(QStringLiteral("own.xls"), save(written, QStringLiteral("Geheim")));
    const QString standard = folder.write(QStringLiteral("default.xls"), save(written, QString::fromLatin1(kDefaultWorkbookPassword)));
    const QString text = folder.write(QStringLiteral("text.xls"), QByteArray("Artikel;Menge"));
    EXPECT_EQ(TXLSReader::GetFileVersion(plain), 8);
    EXPECT_EQ(TXLSReader::GetFileVersion(text), 0);
    EXPECT_EQ(TXLSReader::GetFileProtectionMethod(plain), 0);
    EXPECT_EQ(TXLSReader::GetFileProtectionMethod(own), 10);
    // A file encrypted with the default password reports 0 like an unprotected one, since a user
    // needs no password to open it.
    EXPECT_EQ(TXLSReader::GetFileProtectionMethod(standard), 0);
}

TEST_F(Reader, DamagedFilesRaiseTheLibraryError)
{
    TXLSFile written;
    fillWorkbook(written);
    const QByteArray bytes = save(written);
    TXLSFile read;
    // The cuts leave 600 bytes, just past the 512-byte header of the container, then a third of
    // the file, then all but the last 700 bytes. An exception of another type is not caught and
    // fails the test.
    EXPECT_THROW(open(read, QByteArray("not a workbook")), FeroltException);
    // Cutting or flipping bytes anywhere gives the library's error or a partial model, never a crash.
    for (qsizetype cut : {qsizetype(600), bytes.size() / 3, bytes.size() - 700}) {
        try {
            open(read, bytes.left(cut));
        } catch (const FeroltException &) {
        }
    }
    for (int step = 0; step < 80; ++step) {
        QByteArray damaged = bytes;
        // The offset starts after the header and moves on by 7919 per step, wrapping at the end of
        // the file, so the damage is spread widely but is the same for each run with equal bytes.
        const qsizetype at = 512 + (qint64(step) * 7919) % (damaged.size() - 512);
        // The mask runs from 90 to 169 and is never zero, so the byte changes in each step.
        damaged[at] = char(damaged[at] ^ (0x5A + step));
        try {
            open(read, damaged);
        } catch (const FeroltException &) {
        }
    }
    SUCCEED();
}

TEST(XLSWriterHTMLTest, TablesStylesAndSpans)
{
    SetScreenPixelsPerInch(96);
    TXLSFile file;
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    TCells &cells = sheet->Cells();
    cells.GetCell(0, 0)->SetValue(QStringLiteral("a<b>c"));
    cells.GetCell(0, 1)->SetHyperlink(QStringLiteral("https://example.org"));
    cells.GetCell(1, 1)->SetValue(QStringLiteral("Block"));
    sheet->Ranges().AddFromA1Ref("B2:C3")->MergeCells();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The area has 4 by 4 cells. Each column takes 64 + 1 pixels and each row 17 + 1, which gives
    // the table width 260 and, for the merged 2 by 2 block, 130 by 36.
    sheet->SaveRectToStreamAsHTML(out, TRangeRect{0, 3, 0, 3, 0});
    const QByteArray html = out.data();
    EXPECT_TRUE(html.startsWith("<html>\r\n<style>\r\n.xl0\r\n {font-family: Arial;\r\nfont-size: 10pt;\r\n"));
    EXPECT_TRUE(html.endsWith("</table>\r\n</html>"));
    EXPECT_TRUE(html.contains("<table cellpadding=0 cellspacing=0 border=0 width=260 style=\"border-collapse:collapse;\">"));
    // Angle brackets in a value come out as underscores, so cell text cannot open a tag.
    EXPECT_TRUE(html.contains(">a_b_c</td>"));
    EXPECT_TRUE(html.contains("<a href=\"https://example.org\">https://example.org</a></td>"));
    EXPECT_TRUE(html.contains(" colspan=2 rowspan=2  width=130 height=36>Block</td>")) << html.constData();
    // The merged block writes one table cell for four, which leaves 13. Three of these have
    // content, so 10 hold a blank.
    EXPECT_EQ(html.count("<td "), 16 - 3);
    EXPECT_EQ(html.count(">&nbsp;</td>"), 16 - 3 - 3);

    // Plain cells of the default font share one class.
    TXLSFile plain;
    TSheet *p = plain.Workbook().Sheets().Item(0);
    p->Cells().GetCell(0, 0)->SetValue(1);
    p->Cells().GetCell(1, 1)->SetValue(2);
    QBuffer small;
    small.open(QIODevice::WriteOnly);
    p->SaveToStreamAsHTML(small);
    // The used area spans both filled cells, so the two empty corners are written too: 2 by 2
    // makes 4 cells of one class.
    EXPECT_EQ(small.data().count("class=\"xl0\""), 4);
    EXPECT_FALSE(small.data().contains(".xl1"));
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    TXLSFile empty;
    empty.Workbook().Sheets().Item(0)->SaveToStreamAsHTML(none);
    // A sheet without cells writes nothing at all, not even the surrounding html tags.
    EXPECT_TRUE(none.data().isEmpty());
}

TEST(XLSWriterTXTTest, QuotedAndTabbedText)
{
    SetLibraryCodePage(CP_WINDOWS_LATIN1);
    TXLSFile file;
    TSheet *sheet = file.Workbook().Sheets().Item(0);
    sheet->Cells().GetCell(0, 0)->SetValue(QStringLiteral("1"));
    sheet->Cells().GetCell(0, 1)->SetValue(QStringLiteral("Müller"));
    sheet->Cells().GetCell(0, 2)->SetValue(QStringLiteral("2,5"));
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    sheet->SaveToStreamAsTXT(csv, txtCSV);
    // CSV puts quotes around each field, which keeps the comma in "2,5" from splitting it; tabbed
    // text has no quotes. The umlaut becomes the single byte FC of the code page set above.
    EXPECT_EQ(csv.data(), QByteArray("\"1\",\"M\xFCller\",\"2,5\"\r\n"));
    QBuffer tab;
    tab.open(QIODevice::WriteOnly);
    sheet->SaveToStreamAsTXT(tab, txtTab);
    EXPECT_EQ(tab.data(), QByteArray("1\tM\xFCller\t2,5\r\n"));
}
