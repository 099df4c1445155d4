#include "md5filehash.h"

#include "platform/core/FeroltException.h"

#include <QFile>
#include <vector>

void MD5Starten(TMD5Kontext &k) { k.md5 = ferolt::core::Md5(); }

void MD5Aktualisieren(TMD5Kontext &k, const void *daten, std::size_t anzahl) { k.md5.update(daten, anzahl); }

TMD5Digest MD5Abschliessen(TMD5Kontext &k) { return k.md5.final(); }

TMD5Digest MD5DerDatei(const QString &pfad)
{
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly))
        throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(pfad));
    constexpr qint64 blockSize = 524288;
    std::vector<char> block(blockSize);
    TMD5Kontext k;
    MD5Starten(k);
    for (;;) {
        const qint64 n = file.read(block.data(), blockSize);
        if (n < 0)
            throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(pfad));
        if (n == 0)
            break;
        MD5Aktualisieren(k, block.data(), std::size_t(n));
    }
    return MD5Abschliessen(k);
}

QString MD5AlsText(const TMD5Digest &digest) { return ferolt::core::Md5::hex(digest); }
