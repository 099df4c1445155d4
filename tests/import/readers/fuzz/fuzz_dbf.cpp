// Runs the DBF reader over mutated tables with a memo file beside them: the input is the table, and
// after a line "--memo--" the .dbt. Any bytes give rows or a German fault, never a crash.
#include "import/readers/DbfReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ferolt::import;
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = all.indexOf("\n--memo--\n");
    DbfReader reader;
    reader.setCompanions(cut < 0 ? QByteArray() : all.mid(cut + 10), QStringLiteral("dbt"), QByteArray());
    const SourceError e = reader.openData(cut < 0 ? all : all.left(cut), {});
    if (e.failed()) {
        if (e.message.isEmpty())
            std::abort();
        return 0;
    }
    const int width = reader.tables().value(0).columnCount;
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
    return preview.size() > 10 ? (std::abort(), 0) : 0;
}
