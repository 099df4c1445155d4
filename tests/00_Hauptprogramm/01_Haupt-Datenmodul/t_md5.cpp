/*
 * Checks the MD5 routines against known digests, against themselves with the input cut into
 * pieces, and for whole files against the md5sum program. The helpers at the top reduce each way
 * to a lower-case hex text, so the results can be compared directly.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/md5filehash.h"

#include "TestFiles.h"
#include "platform/core/FeroltException.h"

#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
// A context has to be started, fed and then finished in this order. The length is passed along, so
// zero bytes in the data count too.
QString md5OfBytes(const QByteArray &bytes)
{
    TMD5Kontext k;
    MD5Starten(k);
    MD5Aktualisieren(k, bytes.constData(), std::size_t(bytes.size()));
    return MD5AlsText(MD5Abschliessen(k));
}

// The program prints the digest, blanks and the file name, so the text before the first blank is
// the digest. If it cannot run, the result is empty and the comparison fails.
QString md5sum(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("md5sum"), {path});
    p.waitForFinished();
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}
} // namespace

TEST(MD5, Rfc1321TestSuite)
{
    struct Case { const char *input; const char *digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(md5OfBytes(QByteArray(c.input)), QLatin1String(c.digest)) << c.input;
}

TEST(MD5, PiecesOfAnySizeGiveTheSameDigest)
{
    QByteArray data(1000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 3);
    const QString whole = md5OfBytes(data);
    // MD5 works on blocks of 64 bytes and ends with padding and an 8-byte length, so 55 bytes
    // still fit one last block and 56 do not. The other sizes lie around a full block or far from
    // it.
    for (int piece : {1, 3, 55, 56, 63, 64, 65, 127}) {
        TMD5Kontext k;
        MD5Starten(k);
        for (int pos = 0; pos < data.size(); pos += piece) {
            // The last piece is shorter: with 127, the one at position 889 has 111 bytes.
            MD5Aktualisieren(k, data.constData() + pos, std::size_t(qMin(piece, int(data.size()) - pos)));
            // An update with no bytes must leave the digest unchanged.
            MD5Aktualisieren(k, data.constData(), 0);
        }
        EXPECT_EQ(MD5AlsText(MD5Abschliessen(k)), whole) << piece;
    }
}

TEST(MD5, FilesAroundTheBlockSizeMatchMd5sum)
{
    testsupport::TempFolder dir;
    // The fixed seed gives the same bytes in each run.
    QRandomGenerator gen(4711);
    // The sizes lie around 512 KiB (524288) and at and just above twice that, besides an empty
    // file and a single byte.
    for (int size : {0, 1, 524287, 524288, 524289, 1048576, 1048577}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(gen.bounded(256));
        const QString path = dir.write(QStringLiteral("f%1.bin").arg(size), bytes);
        EXPECT_EQ(MD5AlsText(MD5DerDatei(path)), md5sum(path)) << size;
    }
    // A missing file must throw and not give the digest of empty input.
    EXPECT_THROW(MD5DerDatei(dir.file(QStringLiteral("fehlt"))), FeroltException);
}
