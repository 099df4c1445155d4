/*
 * Checks what databasePlace reports about a target path and that moveIntoFreePlace fills it only
 * when nothing is there. Each row of one table prepares a fresh folder, and the same steps then
 * run on all of them.
 */
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyDatabasePlace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same result as an empty one, so the comparisons below use
// texts that are not empty.
QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// What lies at the place is told without following a link, and the finished file goes there only
// while the place is free: whatever appeared there stays as it was, and the new file stays beside it.
TEST(CompanyDatabasePlace, AFinishedFileGoesOnlyIntoAFreePlace)
{
    struct Case
    {
        const char *was;
        // Puts the row's obstacle at the place; the row for the free place does nothing.
        std::function<void(const testsupport::TempFolder &, const QString &platz)> belegen;
        DatabasePlace platz;
    };
    const Case faelle[] = {
        {"free", [](const testsupport::TempFolder &, const QString &) {}, DatabasePlace::Free},
        {"dangling link",
         [](const testsupport::TempFolder &o, const QString &platz) { QFile::link(o.file(QStringLiteral("anderswo.fdb")), platz); },
         DatabasePlace::Link},
        {"link to a file",
         [](const testsupport::TempFolder &o, const QString &platz) {
             o.write(QStringLiteral("fremd.fdb"), "fremde Firma");
             QFile::link(o.file(QStringLiteral("fremd.fdb")), platz);
         },
         DatabasePlace::Link},
        {"existing file", [](const testsupport::TempFolder &o, const QString &) { o.write(QStringLiteral("KOPUDB2.fdb"), "alt"); },
         DatabasePlace::File},
        {"pipe", [](const testsupport::TempFolder &, const QString &platz) { ::mkfifo(QFile::encodeName(platz).constData(), 0600); },
         DatabasePlace::Other},
    };
    for (const Case &c : faelle) {
        SCOPED_TRACE(c.was);
        testsupport::TempFolder ordner;
        const QString platz = ordner.file(QStringLiteral("KOPUDB2.fdb"));
        c.belegen(ordner, platz);
        EXPECT_EQ(databasePlace(platz), c.platz);
        // The refusal text is empty exactly for a free place, and otherwise has to name the path.
        EXPECT_EQ(databasePlaceRefusal(platz).isEmpty(), c.platz == DatabasePlace::Free);
        if (c.platz != DatabasePlace::Free)
            EXPECT_TRUE(databasePlaceRefusal(platz).contains(platz)) << qPrintable(databasePlaceRefusal(platz));
        const QString neu = ordner.write(QStringLiteral("KOPUDB2.fdb.neu"), "neue Datenbank");
        // Taken before the move for comparison afterwards. For a place that is not a link it is
        // empty both times.
        const QString zielVorher = QFileInfo(platz).symLinkTarget();
        const bool frei = c.platz == DatabasePlace::Free;
        EXPECT_EQ(moveIntoFreePlace(neu, platz), frei);
        // The new file is gone from its old name only after a successful move.
        EXPECT_EQ(QFileInfo::exists(neu), !frei);
        if (frei) {
            EXPECT_EQ(inhalt(platz), QByteArray("neue Datenbank"));
            continue;
        }
        EXPECT_EQ(databasePlace(platz), c.platz) << "the place stays what it was";
        EXPECT_EQ(QFileInfo(platz).symLinkTarget(), zielVorher);
        // Following the dangling link would create its target, so the target must still be
        // missing.
        EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("anderswo.fdb"))));
        if (c.platz == DatabasePlace::Link && QFileInfo::exists(ordner.file(QStringLiteral("fremd.fdb"))))
            EXPECT_EQ(inhalt(ordner.file(QStringLiteral("fremd.fdb"))), QByteArray("fremde Firma"));
        // Content is compared only where a regular file is expected. Opening the pipe for reading
        // would wait for a writer.
        if (c.platz == DatabasePlace::File)
            EXPECT_EQ(inhalt(platz), QByteArray("alt"));
    }
}
