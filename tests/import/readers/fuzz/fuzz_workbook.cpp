// Runs one workbook reader (FEROLT_FUZZ_WORKBOOK: 0 .xlsx, 1 .ods, 2 .xls) over mutated files: any
// bytes give tables or a German fault, never a crash, and every row has its table's width.
#include "import/readers/WorkbookReaders.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ferolt::import;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
#if FEROLT_FUZZ_WORKBOOK == 0
    XlsxReader reader;
#elif FEROLT_FUZZ_WORKBOOK == 1
    OdsReader reader;
#else
    XlsReader reader;
#endif
    const SourceError e = reader.openData(bytes, {});
    if (e.failed()) {
        if (e.message.isEmpty() || !reader.tables().isEmpty())
            std::abort();
        return 0;
    }
    for (int t = 0; t < reader.tables().size(); ++t) {
        const int width = reader.tables().at(t).columnCount;
        if (reader.tables().at(t).captions.size() != width)
            std::abort();
        reader.read(t, false, [&](int, const QStringList &cells) {
            if (cells.size() != width)
                std::abort();
            return true;
        });
        QList<PreviewRow> preview;
        reader.preview(t, 10, preview);
        if (preview.size() > 10)
            std::abort();
    }
    return 0;
}
