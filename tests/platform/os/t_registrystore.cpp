/*
 * Checks a file-backed store of registry keys and typed values, with one file for each root.
 * Writing a value creates its key and the parents above it, names are matched without regard to
 * case, and deleting a key takes its subkeys along. The store is reached through static functions,
 * so the fixture points it at a temporary folder for each test.
 */
#include "platform/os/RegistryStore.h"

#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
class RegistryStoreTest : public ::testing::Test
{
protected:
    // The root folder is static state shared by all tests. TearDown() resets it while the
    // temporary folder still exists, since the fixture's members are destroyed only after it.
    void SetUp() override { RegistryStore::setRootFolder(dir.path() + QStringLiteral("/reg")); }
    void TearDown() override { RegistryStore::setRootFolder(QString()); }
    testsupport::TempFolder dir;
    const QString key = QStringLiteral("Software\\Ferolt Software\\Warenwirtschaft");
};
} // namespace

TEST_F(RegistryStoreTest, ValuesKeepTheirTypeAndEveryCharacter)
{
    // Outer blanks, backslashes, quotes and a line break in one value, each of which a line-based
    // file could lose or misread.
    const QString text = QStringLiteral("  C:\\Programme\\Ferolt \"x\"\r\nzweite Zeile ");
    ASSERT_TRUE(RegistryStore::writeString(RegistryRoot::CurrentUser, key, QStringLiteral("Pfad"), text));
    ASSERT_TRUE(RegistryStore::writeExpandString(RegistryRoot::CurrentUser, key, QStringLiteral("Exp"), QStringLiteral("%HOME%")));
    // The largest unsigned 32-bit number; it would not fit a signed one.
    ASSERT_TRUE(RegistryStore::writeDWord(RegistryRoot::CurrentUser, key, QStringLiteral("Zahl"), 4294967295u));
    ASSERT_TRUE(RegistryStore::writeBinary(RegistryRoot::CurrentUser, key, QStringLiteral("Bin"), QByteArray("a\0b", 3)));
    // An empty name is allowed and addresses a value of its own in the key.
    ASSERT_TRUE(RegistryStore::writeString(RegistryRoot::CurrentUser, key, QString(), QStringLiteral("Standard")));

    auto v = RegistryStore::readValue(RegistryRoot::CurrentUser, key.toUpper(), QStringLiteral("pfad"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, RegistryValue::String);
    EXPECT_EQ(v->text, text);
    EXPECT_EQ(RegistryStore::readValue(RegistryRoot::CurrentUser, key, QStringLiteral("Exp"))->type, RegistryValue::ExpandString);
    EXPECT_EQ(RegistryStore::readValue(RegistryRoot::CurrentUser, key, QStringLiteral("Zahl"))->dword, 4294967295u);
    EXPECT_EQ(RegistryStore::readValue(RegistryRoot::CurrentUser, key, QStringLiteral("Bin"))->bytes, QByteArray("a\0b", 3));
    EXPECT_EQ(RegistryStore::readValue(RegistryRoot::CurrentUser, key, QString())->text, QStringLiteral("Standard"));
    // A missing value in an existing key still gives a result, of type Missing; a missing key, as
    // in the next check, gives none.
    EXPECT_EQ(RegistryStore::readValue(RegistryRoot::CurrentUser, key, QStringLiteral("fehlt"))->type, RegistryValue::Missing);
    EXPECT_FALSE(RegistryStore::readValue(RegistryRoot::CurrentUser, QStringLiteral("Software\\Fehlt"), QStringLiteral("x")));
    // The other roots are separate files.
    EXPECT_FALSE(RegistryStore::keyExists(RegistryRoot::LocalMachine, key));
    EXPECT_TRUE(QFile::exists(RegistryStore::fileOf(RegistryRoot::CurrentUser)));
}

TEST_F(RegistryStoreTest, ParentsExistAndListTheirDirectChildren)
{
    // Backslashes at either end of the path are ignored, so this is the key Software\A\B.
    RegistryStore::writeString(RegistryRoot::LocalMachine, QStringLiteral("\\Software\\A\\B\\"), QStringLiteral("x"), QStringLiteral("1"));
    RegistryStore::createKey(RegistryRoot::LocalMachine, QStringLiteral("Software\\C"));
    // The lower-case "a" finds the key A from the first write, so D joins B there and the spelling
    // A stays.
    RegistryStore::writeString(RegistryRoot::LocalMachine, QStringLiteral("Software\\a\\D"), QStringLiteral("y"), QStringLiteral("2"));

    EXPECT_TRUE(RegistryStore::keyExists(RegistryRoot::LocalMachine, QStringLiteral("software")));
    EXPECT_TRUE(RegistryStore::keyExists(RegistryRoot::LocalMachine, QStringLiteral("Software\\C")));
    // A key is matched by whole path parts; the beginning of a name is not enough.
    EXPECT_FALSE(RegistryStore::keyExists(RegistryRoot::LocalMachine, QStringLiteral("Soft")));
    EXPECT_EQ(RegistryStore::subKeys(RegistryRoot::LocalMachine, QStringLiteral("Software")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(RegistryStore::subKeys(RegistryRoot::LocalMachine, QStringLiteral("Software\\A")),
              (QStringList{QStringLiteral("B"), QStringLiteral("D")}));
    EXPECT_EQ(RegistryStore::valueNames(RegistryRoot::LocalMachine, QStringLiteral("Software\\A\\B")), QStringList{QStringLiteral("x")});

    EXPECT_TRUE(RegistryStore::deleteKey(RegistryRoot::LocalMachine, QStringLiteral("Software\\A")));
    EXPECT_FALSE(RegistryStore::keyExists(RegistryRoot::LocalMachine, QStringLiteral("Software\\A\\D")));
    EXPECT_TRUE(RegistryStore::keyExists(RegistryRoot::LocalMachine, QStringLiteral("Software\\C")));
}
