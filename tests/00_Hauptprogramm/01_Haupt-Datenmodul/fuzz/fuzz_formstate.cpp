// Runs the reader of the windows' settings files over mutated files, plain and enciphered: the
// read gives a code and a settings text, never a crash; the text written back reads the same.
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir *folder = nullptr;
const QString Header = QStringLiteral("[Main]");
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = new QTemporaryDir;
    cipherkeys::setKeyFile(folder->filePath(QStringLiteral("keys/Ferolt.key")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SettingsText text = SettingsText::parse(bytes);
    const SettingsText again = SettingsText::parse(text.toBytes());
    if (again.sections() != text.sections())
        std::abort();
    for (const QString &s : text.sections())
        for (const QString &k : text.keys(s))
            if (again.value(s, k) != text.value(s, k))
                std::abort();

    // The same bytes as a file, enciphered or not as they happen to look.
    const QString path = folder->filePath(QStringLiteral("Form.ini"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
        f.close();
        SettingsText read;
        (void)formstorage::load(path, Header, read);
    }
    return 0;
}
