#include "AlteVersionenFixture.h"

#include "maintenance/uUN_GBak.h"
#include "maintenance/uUN_UpdateSicherung.h"
#include "maintenance/updates/uFR_UpdatesVersion2DM.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A company at an old version taken through the program's real steps; when the update does not
// end cleanly, the backup of the old version is where the message says and restores as it was.
class UpdateSicherungBewahrtTest : public AlteVersionTest
{
protected:
    // The one message path the pattern captures, as a file name.
    QString genannt(const QString &muster)
    {
        const QRegularExpression re(muster);
        for (const QString &m : meldungen())
            if (const QRegularExpressionMatch t = re.match(m); t.hasMatch())
                return QDir::fromNativeSeparators(t.captured(1));
        return QString();
    }
    // The backup restored into a database of its own, as the support would.
    QString zurueckgespielt(const QString &sicherung)
    {
        const QString ziel = zaehler.file(QStringLiteral("zurueck.fdb"));
        QFile::remove(ziel);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/usr/bin/gbak"), {QStringLiteral("-c"), sicherung, ziel});
        if (!p.waitForFinished(300000) || p.exitCode() != 0) {
            ADD_FAILURE() << p.readAll().toStdString();
            return QString();
        }
        return ziel;
    }
    void erwarteAlteVersionUnter(const QString &sicherung, const QMap<QString, QStringList> &alt, const char *version)
    {
        ASSERT_TRUE(QFileInfo(sicherung).isFile()) << sicherung.toStdString();
        EXPECT_TRUE(sicherung.startsWith(inst.safetyFolder())) << sicherung.toStdString();
        const QString db = zurueckgespielt(sicherung);
        ASSERT_FALSE(db.isEmpty());
        EXPECT_EQ(zeilenText(db, QStringLiteral("select trim(SETTING_VALUE) from SYS_SETTINGS_GLOBAL where ID = -10")),
                  QLatin1String(version));
        EXPECT_TRUE(export_(db) == alt) << "the kept backup holds the rows of the old version";
    }
};

} // namespace

// A second program opens the file when the check takes the updated database down: the update
// stands unchecked, and the backup made before it is kept, named in the message.
TEST_F(UpdateSicherungBewahrtTest, AnUncheckedUpdateKeepsTheBackupOfTheOldVersionWhereTheMessageSays)
{
    auf("2.0.2.5");
    inst.execute(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT) values (7, 'P-7', -1)"));
    const auto alt = export_();
    UpdateModuleRegistrieren();
    testsupport::ZweitesProgramm zweites;
    bool geoeffnet = false;
    // at the check's logoff: after the safety cycle and the steps
    const int ergebnis = durchlaufMitZweitemProgramm(zweites, [&] { return version() == QStringLiteral("3.0.2.8"); }, geoeffnet);
    ASSERT_TRUE(geoeffnet);
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    const QString sicherung = genannt(QStringLiteral("^Die aktualisierte Datenbank konnte nicht abschließend überprüft werden: "
                                                     "[^\\n]*\\r\\n\\r\\nDas Update wurde vollständig durchgeführt\\..*\\r\\n\\r\\n"
                                                     "Die Sicherung der Datenbank vor dem Update \\(Version 2\\.0\\.2\\.5\\) bleibt "
                                                     "unter (.+) erhalten\\.$"));
    ASSERT_FALSE(sicherung.isEmpty()) << meldungen().join(QStringLiteral(" | ")).toStdString();
    erwarteAlteVersionUnter(sicherung, alt, "2.0.2.5");
    EXPECT_TRUE(QFileInfo::exists(PruefsummenDatei(sicherung)));
    EXPECT_FALSE(QFileInfo::exists(inst.safetyFolder() + QStringLiteral("Vorher"))) << "the waiting folder goes";

    // The next run of the check or an update writes the working names; the kept one stays.
    const QByteArray inhalt = testsupport::readFile(sicherung);
    EXPECT_EQ(DatenbankSichernUndZuruecksichern(0), 0);
    EXPECT_EQ(testsupport::readFile(sicherung), inhalt);
}

// The check fails and so does the way back: the message names the file that holds the old
// version, and it is there, under a name the next update does not write.
TEST_F(UpdateSicherungBewahrtTest, AFailedWayBackAfterTheCheckNamesTheFileThatHoldsTheOldVersion)
{
    auf("2.0.2.5");
    const auto alt = export_();
    UpdateModuleRegistrieren();
    // gbak calls: 1-2 safety cycle, 3 the check's backup, 4 the way back's restore
    werkzeuge(QList<int>{3, 4});
    EXPECT_EQ(durchlauf(), 251);
    const QString sicherung = genannt(QStringLiteral("^Die zuvor gesicherte Datenbank konnte nicht wieder aufgespielt werden\\. "
                                                     "Die Sicherung liegt unter (.+); bitte kontaktieren Sie den Support\\.$"));
    ASSERT_FALSE(sicherung.isEmpty()) << meldungen().join(QStringLiteral(" | ")).toStdString();
    werkzeuge();
    erwarteAlteVersionUnter(sicherung, alt, "2.0.2.5");
    EXPECT_FALSE(QFileInfo::exists(inst.safetyFolder() + QStringLiteral("Vorher"))) << "the waiting folder goes";
}

// A failed way back after a failed step leaves a half-updated database; the next attempt's
// safety backup must not take the place of the one that holds the old version.
TEST_F(UpdateSicherungBewahrtTest, AFailedWayBackAfterAStepKeepsTheOldVersionFromTheNextAttempt)
{
    auf("2.0.2.8");
    // a version no step leads on from: the chain fails at once and goes back
    inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.2.9' where ID = -10"));
    const auto alt = export_();
    UpdateModuleRegistrieren();
    // gbak calls: 1-2 safety cycle, 3 the way back's restore
    werkzeuge(3);
    EXPECT_EQ(durchlauf(), 255);
    const QString sicherung = genannt(QStringLiteral("^Die zuvor gesicherte Datenbank konnte nicht wieder aufgespielt werden\\. "
                                                     "Die Sicherung liegt unter (.+); bitte kontaktieren Sie den Support\\.$"));
    ASSERT_FALSE(sicherung.isEmpty()) << meldungen().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(QFileInfo(sicherung).isFile());
    const QByteArray inhalt = testsupport::readFile(sicherung);

    // The person tries again on the database as the failure left it.
    inst.execute(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT) values (8, 'halb aktualisiert', -1)"));
    werkzeuge();
    antworten.clear();
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(testsupport::readFile(sicherung), inhalt);
    erwarteAlteVersionUnter(sicherung, alt, "2.0.2.9");
}
