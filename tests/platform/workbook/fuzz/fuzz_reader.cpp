// Runs the workbook reader over mutated workbooks. Damaged input must end in the library's error
// or a partial model, never in a crash, a hang or an unbounded allocation.
#include "platform/workbook/XLSPalette.h"
#include "platform/workbook/XLSRegional.h"
#include "platform/workbook/XLSWorkbook.h"

#include "platform/core/FeroltException.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdlib>

namespace {
QByteArray saved(xls::TXLSFile &file, const QString &password = QString())
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStreamProtected(buffer, password);
    return buffer.data();
}

// Seed workbooks from the writer: cells of every kind, merges, names, a picture, a comment.
void writeSeeds(const QString &folder)
{
    // Creates missing parent folders too and succeeds when the folder already exists.
    QDir().mkpath(folder);
    xls::TXLSFile file;
    xls::TSheet *sheet = file.Workbook().Sheets().Item(0);
    xls::TCells &cells = sheet->Cells();
    cells.GetCell(0, 0)->SetValue(QStringLiteral("Kopf"));
    cells.GetCell(0, 0)->SetFontBold(true);
    cells.GetCell(1, 0)->SetValue(12.5);
    cells.GetCell(1, 1)->SetValue(QDate(2024, 1, 1));
    cells.GetCell(1, 2)->SetValue(true);
    cells.GetCell(2, 0)->SetValue(QString(3000, QLatin1Char('x')));
    cells.GetCell(2, 1)->SetFormula("SUM(A2:A3)*2");
    cells.GetCell(3, 0)->SetHyperlink(QStringLiteral("https://example.org"));
    cells.GetCell(4, 0)->SetValue(QStringLiteral("fett"));
    cells.GetCell(4, 0)->SetRichFormat("1-2(style:b;);");
    sheet->Ranges().AddFromA1Ref("A6:B7")->MergeCells();
    sheet->Ranges().AddFromA1Ref("A2:A3")->SetName(QStringLiteral("Werte"));
    sheet->Freeze(1, 0);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::ReadWrite);
    image.save(&png, "PNG");
    // Saving the image leaves the buffer positioned at its end, so the start offset 0 and the full
    // length are passed explicitly.
    sheet->Images().AddFromStream(png, 0, png.size(), 3, 1);
    sheet->CellComments().Comment(1, 0)->Assign(QStringLiteral("Notiz"), QStringLiteral("Anna"), QByteArray(), true);
    file.Workbook().Sheets().Add(QStringLiteral("Zwei"))->Cells().GetCell(0, 0)->SetValue(1);
    auto put = [&](const char *name, const QByteArray &bytes) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    // The same workbook is saved twice, so these two seeds hold the same content and differ in the
    // password.
    put("full.xls", saved(file));
    // This is the default password Excel uses for files that open without a prompt, which matters
    // because the fuzz target passes no password.
    put("encrypted.xls", saved(file, QString::fromLatin1("VelvetSweatshop")));
    xls::TXLSFile small;
    small.Workbook().Sheets().Item(0)->Cells().GetCell(0, 0)->SetValue(1);
    put("small.xls", saved(small));
}
} // namespace

// libFuzzer calls this once before the first input. Regional settings and screen resolution are
// pinned first, so neither the seeds nor the later runs depend on the machine's own settings.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    xls::SetRegionalSettings(xls::TRegionalSettings::English());
    xls::SetScreenPixelsPerInch(96);
    // Seeds are written only when the variable names a folder; an ordinary fuzzing run leaves the
    // disk alone.
    if (const char *seeds = std::getenv("WORKBOOK_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(seeds));
    return 0;
}

// Called again for every input in the same process, so the buffer and the workbook are local and
// nothing of one input reaches the next. An exception of a type other than the one caught here
// escapes and counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer buffer;
    // Copies the fuzzer's bytes, which are const. It has to come before open, because QBuffer
    // ignores setData while it is open.
    buffer.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    xls::TXLSFile file;
    try {
        file.OpenStream(buffer);
    } catch (const FeroltException &) {
        // The reader's refusal of damaged data.
    }
    return 0;
}
