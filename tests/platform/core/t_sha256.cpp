// SHA-256 against the published test vectors and against Qt's own, fed in uneven pieces.

#include "platform/core/Sha256.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(Sha256, KnownVectorsAndUnevenPiecesAndAFreshStartAfterTheResult)
{
    const std::pair<QByteArray, QByteArray> faelle[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    // One object takes the three messages in turn: hexResult has to leave it ready for a new one,
    // or the second digest would cover the first message too.
    Sha256 h;
    for (const auto &[daten, summe] : faelle) {
        h.addData(daten.constData(), daten.size());
        EXPECT_EQ(h.hexResult(), summe) << daten.constData();
    }
    // 3 MiB are whole 64-byte blocks; the 17 bytes more leave a partial block for the end.
    QByteArray gross(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    QRandomGenerator g(7);
    for (char &c : gross)
        c = char(g.bounded(256));
    h.addData("verworfen", 9);
    h.reset();
    // The pieces grow 1, 4, 13, 40, 121 and so on. The offset moves on by the piece just added
    // before n grows, and std::min cuts the last piece to what is left.
    for (qsizetype o = 0, n = 1; o < gross.size(); o += n, n = n * 3 + 1)
        h.addData(gross.constData() + o, std::min<qsizetype>(n, gross.size() - o));
    EXPECT_EQ(h.hexResult(), QCryptographicHash::hash(gross, QCryptographicHash::Sha256).toHex());
}
