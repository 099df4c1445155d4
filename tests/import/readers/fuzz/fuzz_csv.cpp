// Runs the CSV reader over mutated files in every encoding option: any bytes give rows or a
// German fault, never a crash, and every delivered row has the table's width.
#include "import/readers/CsvReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ferolt::import;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SourceOptions options;
    if (size > 0) {
        options.separator = QChar(char16_t(";,\t |"[data[0] % 5]));
        options.encoding = static_cast<TextEncoding>(data[0] / 5 % 7);
    }
    CsvReader reader;
    const SourceError e = reader.openData(bytes, options);
    if (e.failed()) {
        if (e.message.isEmpty())
            std::abort();
        return 0;
    }
    if (reader.tables().size() != 1)
        std::abort();
    const int width = reader.tables().first().columnCount;
    qint64 count = 0, seen = 0;
    reader.dataRowCount(0, false, count);
    reader.read(0, false, [&](int, const QStringList &cells) {
        if (cells.size() != width)
            std::abort();
        ++seen;
        return true;
    });
    if (seen != count)
        std::abort();
    QList<PreviewRow> preview;
    reader.preview(0, 10, preview);
    if (preview.size() > 10)
        std::abort();
    return 0;
}
