/*
 * Calls ensureDemoInstallation on empty or prepared temporary program folders and checks the
 * files, INI entries, database rows and dialogs that come of it. A ScriptedResponder lists the
 * dialogs in place of a user, and the returned DemoInstallation carries the paths that the later
 * steps read, delete or open. The first test goes on to open the new database through
 * TFO_HauptdatenModulDM and queries it. The other two vary what lies in the folder before a call:
 * an INI without its database file, or an INI written ahead of the first start.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "platform/db/FbQuery.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "platform/ui/DialogSeam.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(DemoInstallation, CreatesWhatIsMissingAndStartsOnIt)
{
    // Declared first and so destroyed last: the data module further down works on the database in
    // this folder and has to be gone before the folder is.
    testsupport::TempFolder programm;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    const DemoInstallation demo = ensureDemoInstallation(programm.path());
    EXPECT_TRUE(demo.databaseCreated);
    // The first start of an installation makes its demo database without a word.
    EXPECT_TRUE(dialoge.requests().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(demo.fipFile));
    // The mask keeps just the read bits of group and others, so the owner's bits play no part. A
    // file of mode 0640 would leave ReadGroup and fail; 0600 leaves nothing and passes.
    EXPECT_EQ(QFileInfo(demo.iniFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("DBName")), QStringLiteral("Demodaten"));
    EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("DatabasePath")), QStringLiteral("KOPUDB0"));
    // A finished first start leaves no second file with the ending .neu beside the database.
    EXPECT_FALSE(QFileInfo::exists(demo.databaseFile + QStringLiteral(".neu")));

    // A second start keeps what is there, settings the user changed included.
    IniWertSchreiben(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("DBName"), QStringLiteral("Meine Firma"));
    // Taken between the two calls: an equal time after the second one shows that the database file
    // was not written again.
    const QDateTime erstellt = QFileInfo(demo.databaseFile).lastModified();
    const DemoInstallation wieder = ensureDemoInstallation(programm.path());
    EXPECT_FALSE(wieder.databaseCreated);
    EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("DBName")), QStringLiteral("Meine Firma"));
    EXPECT_EQ(QFileInfo(demo.databaseFile).lastModified(), erstellt);

    // The program opens it with its own database user.
    TFO_HauptdatenModulDM dm(programm.path());
    // The global paths must name the INI that ensureDemoInstallation returned, or the module would
    // work with other settings than those checked above.
    EXPECT_EQ(Global()->glPfade->iniDateiName(), demo.iniFile);
    // The test wrote no Installationsart, so this is the kind a plain first start ends up with.
    EXPECT_EQ(Global()->glInstallation->isInstallationsart, isaEinzelplatz);
    // Has to come before the queries below, which run on dm.IB_ConnectionMain.
    openDemoCompany(dm, demo);
    EXPECT_EQ(dm.IB_ConnectionMain.params().user, QStringLiteral("FEROLT"));
    EXPECT_EQ(Global()->glDatenbanken->dbAktiveDatenbank->dbVersion, QStringLiteral("3.0.2.8"));
    EXPECT_TRUE(DatensaetzeAktualisieren(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("CATEGORY = 'System'"),
                                         QStringLiteral("ID = -10")));

    // The document store's sample files lie in the documents folder the users' settings name.
    const QString dokumente = programm.path() + QStringLiteral("/Dokumente/");
    const QString vertrag = dokumente + QStringLiteral("0/01/0002/1/Rahmenvertrag 2026.pdf");
    // An ASSERT, because the hash comparison below reads this file and would mean nothing without
    // it.
    ASSERT_TRUE(QFileInfo::exists(vertrag));
    EXPECT_TRUE(QFileInfo::exists(dokumente + QStringLiteral("0/09/0001/2/Lieferfoto.png")));
    db::FbCursor c(&dm.IB_ConnectionMain);
    // The two tables share no join column; each is narrowed by its own conditions, document 1 on
    // one side and the type 5 setting of user -102 on the other, so one row carries both the hash
    // and the folder.
    c.sql() << QStringLiteral("select d.FILEHASH, s.SETTING_VALUE from BAS_CONTACT_DOCUMENTS d, SYS_SETTINGS_LOCAL s "
                              "where d.ID = 1 and s.USERID = -102 and s.SETTING_TYPE = 5");
    c.open();
    // Ends the test on an empty result, before fields are read from a row that is not there.
    ASSERT_FALSE(c.eof());
    // Compares the stored hash with the bytes on disk, so a sample file changed without its
    // database row fails here.
    EXPECT_EQ(c.field(QStringLiteral("FILEHASH")).asString(), DateiMD5Ermitteln(vertrag));
    // The whole text is compared, closing slash included.
    EXPECT_EQ(c.field(QStringLiteral("SETTING_VALUE")).asString(), dokumente);

    // Every visible user has the templates folder, so the shipped templates can be written, and the
    // export and archive folders, so a document's PDF export and an invoice's archive copy have a place.
    for (const auto &[art, ordner] :
         std::initializer_list<std::pair<int, const char *>>{{1, "/Reports/"}, {58, "/Export/"}, {6, "/Archiv/"}}) {
        SCOPED_TRACE(art);
        db::FbCursor r(&dm.IB_ConnectionMain);
        // Counts the visible users who lack the setting, not those who have it, so the expected 0
        // holds for however many users there are. One user without the path gives 1, and so does a
        // path stored without its closing slash.
        r.sql() << QStringLiteral("select count(*) as OHNE from BAS_USERS u where u.HIDDEN = 0 and not exists (select 1 from "
                                  "SYS_SETTINGS_LOCAL s where s.USERID = u.ID and s.SETTING_TYPE = :ART and s.SETTING_VALUE = :PFAD)");
        r.param(QStringLiteral("ART")).setInteger(art);
        r.param(QStringLiteral("PFAD")).setString(programm.path() + QLatin1String(ordner));
        r.open();
        // count(*) returns a row even when no user matches, so there is no eof() check before the
        // field is read.
        EXPECT_EQ(r.field(QStringLiteral("OHNE")).asInteger(), 0);
    }
    // The settings above only name paths; these two must also exist on disk as folders.
    EXPECT_TRUE(QFileInfo(programm.path() + QStringLiteral("/Export/")).isDir());
    EXPECT_TRUE(QFileInfo(programm.path() + QStringLiteral("/Archiv/")).isDir());
}

TEST(DemoInstallation, AMissingDatabaseOfAnInstallationIsMadeAnewWithAMessage)
{
    testsupport::TempFolder programm;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    const DemoInstallation demo = ensureDemoInstallation(programm.path());
    // Only the database file goes. The INI stays and still names the demo, which is the state the
    // second call has to recognise as a loss.
    ASSERT_TRUE(QFile::remove(demo.databaseFile));
    const DemoInstallation wieder = ensureDemoInstallation(programm.path());
    EXPECT_TRUE(wieder.databaseCreated);
    EXPECT_TRUE(QFileInfo::exists(wieder.databaseFile));
    // One responder covers both calls, so a count of 1 means the first was silent and the second
    // spoke once. The ASSERT also protects last(), which needs an entry.
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Die Datenbank des Demo-Mandanten \"Demodaten\" wurde nicht gefunden:")));
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("Sie wurde leer neu angelegt.")));
}

// An installation whose INI its administrator wrote before the first start (a network workstation)
// never had a demo: its first start makes one without the message about a lost database, keeps
// what the INI says and names the demo in slot 0 as any first start does.
TEST(DemoInstallation, AnInstallationPreparedBeforeItsFirstStartGetsItsDemoWithoutAMessage)
{
    // One prepared installation: wie labels the case in failure output, ini is the complete text
    // of the file.
    struct Fall
    {
        const char *wie;
        QString ini;
    };
    // The first case has no database section at all; in the second, slot 1 is taken, and the demo
    // must still go to slot 0.
    const Fall faelle[] = {
        {"only the workstation kind", QStringLiteral("[System Configuration]\nInstallationsart=isaArbeitsplatz\n")},
        {"a server already named in slot 1",
         QStringLiteral("[System Configuration]\nInstallationsart=isaArbeitsplatz\n[Database 1]\nServerIP=192.0.2.7/3050\n"
                        "ServerType=Remote\n")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wie);
        // Folder and responder are new in each pass, so the second case is a first start too and
        // its requests count from zero.
        testsupport::TempFolder programm;
        QFile ini(programm.path() + QStringLiteral("/Ferolt.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(fall.ini.toUtf8());
        // Closed before the call, so that the buffered text is on disk when the INI is read.
        ini.close();
        ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
        const DemoInstallation demo = ensureDemoInstallation(programm.path());
        EXPECT_TRUE(demo.databaseCreated);
        EXPECT_TRUE(QFileInfo::exists(demo.databaseFile));
        EXPECT_TRUE(dialoge.requests().isEmpty());
        EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("System Configuration"), QStringLiteral("Installationsart")),
                  QStringLiteral("isaArbeitsplatz"));
        EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("DBName")), QStringLiteral("Demodaten"));
        // The demo is local even though the installation is a workstation and slot 1 may name a
        // remote server.
        EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("ServerType")), QStringLiteral("Local"));
        EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 0"), QStringLiteral("DatabaseCompletePath")), demo.databaseFile);
        // Only the second case wrote this section; the first has no value to compare.
        if (fall.ini.contains(QStringLiteral("Database 1")))
            EXPECT_EQ(IniWertLesen(demo.iniFile, QStringLiteral("Database 1"), QStringLiteral("ServerIP")), QStringLiteral("192.0.2.7/3050"));

        // Lost later, it is a lost demo again.
        ASSERT_TRUE(QFile::remove(demo.databaseFile));
        ensureDemoInstallation(programm.path());
        // The first start asked nothing, so this one request comes from the call just made.
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Die Datenbank des Demo-Mandanten \"Demodaten\" wurde nicht gefunden:")));
    }
}

} // namespace
