/*
 * Checks an INI document that is edited line by line: lookups ignore case, yet a change touches
 * only the line concerned and keeps comments, blank lines, spelling, line ends and encoding. Most
 * tests write a file with exact bytes, load it, change it in memory and compare the saved bytes.
 * Nothing reaches the disk before save(), except through change(), which loads, edits and saves in
 * one step. The saving tests add what must survive around the content: permissions, links and
 * files that may not be written.
 */
#include "platform/os/IniDocument.h"

#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(IniDocument, ChangesOneLineAndKeepsTheRestOfTheLayout)
{
    testsupport::TempFolder dir;
    // The oddities are deliberate: a byte order mark, CRLF line ends, blanks around "=", an
    // indented key, a blank line within the section and an empty section at the end.
    const QByteArray original = "\xEF\xBB\xBF; Kommentar\r\n[Database 0]\r\nName = Demo \r\n\r\n  Path=/x\r\n\r\n[Leer]\r\n";
    const QString path = dir.write(QStringLiteral("a.ini"), original);
    IniDocument doc = IniDocument::load(path);
    EXPECT_EQ(doc.value(QStringLiteral("database 0"), QStringLiteral("NAME")), QStringLiteral("Demo"));
    EXPECT_EQ(doc.value(QStringLiteral("Database 0"), QStringLiteral("path")), QStringLiteral("/x"));
    EXPECT_EQ(doc.keys(QStringLiteral("Database 0")), (QStringList{QStringLiteral("Name"), QStringLiteral("Path")}));
    // The line is written anew as "Name=Neu": the blanks around "=" go, but the key keeps the
    // file's spelling and not the caller's.
    ASSERT_TRUE(doc.setValue(QStringLiteral("DATABASE 0"), QStringLiteral("name"), QStringLiteral("Neu")));
    // A new key goes directly after the last entry of its section, before the blank line that
    // separates it from [Leer].
    ASSERT_TRUE(doc.setValue(QStringLiteral("Database 0"), QStringLiteral("Server"), QStringLiteral("localhost")));
    // A section not yet there is added at the end after a blank line. The value is put in quotes
    // because its outer blanks would be lost on reading, as those after "Demo" are.
    ASSERT_TRUE(doc.setValue(QStringLiteral("Neu"), QStringLiteral("A"), QStringLiteral(" mit Rand ")));
    ASSERT_TRUE(doc.save(path));
    EXPECT_EQ(testsupport::readFile(path),
              QByteArray("\xEF\xBB\xBF; Kommentar\r\n[Database 0]\r\nName=Neu\r\n\r\n  Path=/x\r\nServer=localhost\r\n\r\n"
                         "[Leer]\r\n\r\n[Neu]\r\nA=\" mit Rand \"\r\n"));
    EXPECT_EQ(IniDocument::load(path).value(QStringLiteral("Neu"), QStringLiteral("a")), QStringLiteral(" mit Rand "));
}

// A line break in the value, "=" in the key, "]" in the section name or a blank key would read
// back as something else, so setValue() refuses them. The empty section list shows that a refusal
// does not leave a new section S behind.
TEST(IniDocument, RefusesWhatCannotStandOnOneLine)
{
    IniDocument doc;
    EXPECT_FALSE(doc.setValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("zwei\nZeilen")));
    EXPECT_FALSE(doc.setValue(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("x")));
    EXPECT_FALSE(doc.setValue(QStringLiteral("S]"), QStringLiteral("K"), QStringLiteral("x")));
    EXPECT_FALSE(doc.setValue(QStringLiteral("S"), QStringLiteral(" "), QStringLiteral("x")));
    EXPECT_TRUE(doc.sections().isEmpty());
}

TEST(IniDocument, FirstOfDuplicateSectionsAndKeysWins)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("d.ini"), "[S]\nk=1\nK=2\n[s]\nk=3\n");
    IniDocument doc = IniDocument::load(path);
    EXPECT_EQ(doc.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(doc.sections(), QStringList{QStringLiteral("S")});
    // Removes only the first section of that name. The second one, hidden until then, takes its
    // place and its k=3 becomes visible, so a caller who wants the name gone has to repeat the
    // call until it returns false.
    EXPECT_TRUE(doc.removeSection(QStringLiteral("s")));
    EXPECT_EQ(doc.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("3"));
}

TEST(IniDocument, ReadOnlyFileOrMissingFolderIsNotWritten)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("ro.ini"), "[S]\nk=1\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    IniDocument doc = IniDocument::load(path);
    // Changes only the document in memory; both saves below must report failure, and the file must
    // still hold k=1.
    doc.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_FALSE(doc.save(dir.path() + QStringLiteral("/fehlt/x.ini")));
    EXPECT_FALSE(doc.save(path));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("[S]\nk=1\n"));
}

// A file written on Windows (Windows-1252, as its editors and the system's own INI routines write
// it) is read with its umlauts, and a change keeps the file in its code page while every line fits.
TEST(IniDocument, AWindowsFileKeepsItsUmlautsAndItsCodePage)
{
    testsupport::TempFolder dir;
    // The literal is split after \xE4 because a hex escape takes in every hex digit that follows,
    // and the "c" of "ckerei" is one.
    const QString path = dir.write(QStringLiteral("Ferolt.ini"), "[Database 1]\r\nDBName=M\xFCller B\xE4" "ckerei \x80\r\n");
    EXPECT_EQ(IniDocument::load(path).value(QStringLiteral("Database 1"), QStringLiteral("DBName")),
              QStringLiteral("Müller Bäckerei €"));
    // The callback's result decides about the writing: a value that setValue() refuses is passed
    // on as Refused, not saved as if it had been set.
    ASSERT_TRUE(IniDocument::change(path, [](IniDocument &d) {
        return d.setValue(QStringLiteral("Database 1"), QStringLiteral("Ort"), QStringLiteral("Görlitz")) ? IniDocument::Edit::Save
                                                                                                       : IniDocument::Edit::Refused;
    }));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("[Database 1]\r\nDBName=M\xFCller B\xE4" "ckerei \x80\r\nOrt=G\xF6rlitz\r\n"));
    // A letter beyond the code page: the whole file goes over to UTF-8, no letter lost.
    ASSERT_TRUE(IniDocument::change(path, [](IniDocument &d) {
        return d.setValue(QStringLiteral("Database 1"), QStringLiteral("Ort"), QStringLiteral("Łódź")) ? IniDocument::Edit::Save
                                                                                                    : IniDocument::Edit::Refused;
    }));
    const IniDocument neu = IniDocument::load(path);
    EXPECT_EQ(neu.value(QStringLiteral("Database 1"), QStringLiteral("DBName")), QStringLiteral("Müller Bäckerei €"));
    EXPECT_EQ(neu.value(QStringLiteral("Database 1"), QStringLiteral("Ort")), QStringLiteral("Łódź"));
    // The two bytes C3 BC are ü in UTF-8, so the old line has been converted along with the new
    // one.
    EXPECT_TRUE(testsupport::readFile(path).contains("M\xC3\xBCller"));
    // A UTF-8 file stays one.
    const QString utf8 = dir.write(QStringLiteral("u.ini"), "[S]\nk=M\xC3\xBCller\n");
    EXPECT_EQ(IniDocument::load(utf8).value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("Müller"));
}

TEST(IniDocument, SavingKeepsTheFilePermissions)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("privat.ini"), "[S]\nk=1\n");
    // Owner only: a save that created a new file with default permissions could open a private
    // file to others.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    IniDocument doc = IniDocument::load(path);
    doc.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    ASSERT_TRUE(doc.save(path));
    // QFile::permissions() also reports bits for the current user; the mask leaves owner, group
    // and others for the comparison.
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(IniDocument::load(path).value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("2"));
}

// The save has to follow the link. Replacing the link by a regular file would leave the target at
// k=1, while reading through the old path would look right.
TEST(IniDocument, SavingThroughALinkWritesTheLinkedFile)
{
    testsupport::TempFolder dir;
    const QString target = dir.write(QStringLiteral("echt.ini"), "[S]\nk=1\n");
    const QString link = dir.file(QStringLiteral("verweis.ini"));
    ASSERT_TRUE(QFile::link(target, link));
    IniDocument doc = IniDocument::load(link);
    doc.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    ASSERT_TRUE(doc.save(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readFile(target), QByteArray("[S]\nk=2\n"));
}

// entries() gives the lines of a section in file order with duplicates and their own spelling,
// whereas value() answers with the first match. Comments, lines without "=" and lines with an
// empty key are left out. Quotes keep the blanks inside them, and the blank after the closing
// quote is dropped.
TEST(IniDocument, EntriesOfASectionFromBytesInMemory)
{
    const IniDocument doc = IniDocument::fromBytes("\xEF\xBB\xBF[Farben]\r\n; Kommentar\r\nColor = \"  clRed \" \r\nohne Gleich\r\n"
                                                   "color=clBlue\r\n=leer\r\n[Andere]\r\nx=1\r\n");
    using Entry = std::pair<QString, QString>;
    EXPECT_EQ(doc.entries(QStringLiteral("FARBEN")),
              (QList<Entry>{{QStringLiteral("Color"), QStringLiteral("  clRed ")}, {QStringLiteral("color"), QStringLiteral("clBlue")}}));
    EXPECT_EQ(doc.value(QStringLiteral("farben"), QStringLiteral("COLOR")), QStringLiteral("  clRed "));
    EXPECT_TRUE(doc.entries(QStringLiteral("fehlt")).isEmpty());
    EXPECT_EQ(doc.sections(), (QStringList{QStringLiteral("Farben"), QStringLiteral("Andere")}));
}
