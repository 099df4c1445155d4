// Runs the INI reader over mutated files: any bytes must give a document that can be read and
// changed, and a value that was set must read back unchanged.
#include "platform/os/IniDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniDocument doc = IniDocument::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const QString &section : doc.sections())
        for (const QString &key : doc.keys(section)) {
            (void)doc.rawValue(section, key);
            (void)doc.value(section, key);
        }
    // The last line of the input as a value of a section that may exist already.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).section(QLatin1Char('\n'), -1);
    const QString section = doc.sections().value(0, QStringLiteral("Fuzz"));
    if (doc.setValue(section, QStringLiteral("FuzzKey"), text) && doc.value(section, QStringLiteral("FuzzKey")) != text)
        std::abort();
    doc.removeKey(section, QStringLiteral("FuzzKey"));
    while (doc.removeSection(section)) {
    }
    if (doc.hasSection(section))
        std::abort();
    return 0;
}
