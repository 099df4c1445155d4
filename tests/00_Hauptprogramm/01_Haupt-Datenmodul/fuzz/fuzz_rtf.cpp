// Runs the RTF text extraction over mutated RTF: any text must give a result, never a crash or a
// hang.
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)RtfZuText(rtf);
    (void)IstRtfTextLeer(rtf);
    return 0;
}
