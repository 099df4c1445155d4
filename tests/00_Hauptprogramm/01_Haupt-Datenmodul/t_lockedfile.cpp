/*
 * Exercises file locks between several LockedFile objects, against the in-use query of the file
 * routines and against a separate lock holder. Each test works on a file in its own temporary
 * folder, and the order of opening and closing decides which lock may be granted.
 */
#include "LockHolder.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"

#include "TestFiles.h"
#include "platform/core/LockedFile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Access = LockedFile::Access;
using Lock = LockedFile::Lock;

TEST(LockedFile, SharedReadersAndOneWriter)
{
    testsupport::TempFolder temp;
    const QString path = temp.write(QStringLiteral("f.ini"), "[Main]\n");
    LockedFile reader1, reader2, writer;
    ASSERT_TRUE(reader1.open(path, Access::Read, Lock::Shared));
    EXPECT_TRUE(reader2.open(path, Access::Read, Lock::Shared));
    EXPECT_FALSE(writer.open(path, Access::ReadWrite, Lock::Exclusive, 3));
    // Both shared locks must go before the exclusive one can be granted.
    reader1.close();
    reader2.close();
    ASSERT_TRUE(writer.open(path, Access::ReadWrite, Lock::Exclusive));
    // The writer is still open here, so its exclusive lock turns away even a shared reader.
    EXPECT_FALSE(reader1.open(path, Access::Read, Lock::Shared));
    QByteArray bytes;
    EXPECT_TRUE(writer.readAll(bytes));
    EXPECT_EQ(bytes, QByteArray("[Main]\n"));
    EXPECT_FALSE(LockedFile().open(temp.file(QStringLiteral("fehlt")), Access::Read, Lock::Shared));
}

TEST(LockedFile, OtherProgramsSeeOurLockAndWeSeeTheirs)
{
    testsupport::TempFolder temp;
    const QString path = temp.write(QStringLiteral("f.ini"), "x");
    {
        // The inner scope ends the lock through the destructor; the same query after it must then
        // answer false.
        LockedFile held;
        ASSERT_TRUE(held.open(path, Access::ReadWrite, Lock::Exclusive));
        // The file routines ask with the POSIX record-lock query.
        EXPECT_TRUE(IstDateiInBenutzung(path, false));
    }
    EXPECT_FALSE(IstDateiInBenutzung(path, false));

    LockHolder holder(path);
    // Without this check, the failed open below would prove nothing about the holder's lock.
    ASSERT_TRUE(holder.holding());
    EXPECT_FALSE(LockedFile().open(path, Access::Read, Lock::Shared, 10));
}

TEST(LockedFile, ReplacedFileIsNotLockedUnderItsOldIdentity)
{
    testsupport::TempFolder temp;
    const QString path = temp.write(QStringLiteral("f.ini"), "alt");
    LockedFile first;
    ASSERT_TRUE(first.open(path, Access::ReadWrite, Lock::Exclusive));
    const QString replacement = temp.write(QStringLiteral("f.neu"), "neu");
    // The rename puts another file under the same path while first still holds its lock on the
    // replaced one. The shared open must therefore succeed and read the new content.
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    LockedFile second;
    ASSERT_TRUE(second.open(path, Access::Read, Lock::Shared));
    QByteArray bytes;
    EXPECT_TRUE(second.readAll(bytes));
    EXPECT_EQ(bytes, QByteArray("neu"));
}

} // namespace
