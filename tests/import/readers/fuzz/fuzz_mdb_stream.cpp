// Feeds mutated helper streams to the parser in two pieces: any bytes give frames or a German
// fault, never a crash, and no frame breaks the contract's limits.
#include "import/readers/MdbSourceReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ferolt::import;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    MdbStreamParser parser;
    QList<MdbFrame> frames;
    const qsizetype half = bytes.size() / 2;
    SourceError e = parser.feed(bytes.left(half), frames);
    if (!e.failed())
        e = parser.feed(bytes.mid(half), frames);
    if (e.failed() && e.message.isEmpty())
        std::abort();
    for (const MdbFrame &f : frames)
        if (f.cells.size() > SourceLimits::maxColumns)
            std::abort();
    return 0;
}
