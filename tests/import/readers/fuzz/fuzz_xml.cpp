// Runs both XML readers over mutated documents (the first byte chooses the document type): any
// bytes give rows or a German fault, never a crash, and every delivered row has the table's width.
#include "import/readers/XmlReaders.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ferolt::import;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    SourceOptions options;
    options.xmlDocumentType = data[0] & 1;
    std::unique_ptr<SourceReader> reader = makeXmlReader(options.xmlDocumentType);
    const SourceError e = reader->openData(bytes, options);
    if (e.failed()) {
        if (e.message.isEmpty())
            std::abort();
        return 0;
    }
    const int width = reader->tables().value(0).columnCount;
    reader->read(0, true, [&](int, const QStringList &cells) {
        if (cells.size() != width)
            std::abort();
        return true;
    });
    return 0;
}
