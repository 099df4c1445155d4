/*
 * Checks the constants and small parsers of ScheduledTaskFormat on a sample block: markers, line
 * prefixes, key=value fields and the quoting of words in a cron line. The tests reach the sample's
 * lines by index, so their order counts: 1 is the task, 2 the program, 3 the trigger, 4 the
 * settings and 5 the cron line.
 */
#include "platform/os/ScheduledTaskFormat.h"

#include <gtest/gtest.h>

namespace F = ScheduledTaskFormat;

namespace {

// The block as the program writes it; the tool reads exactly these lines.
const QByteArrayList Block = {
    "# >>> Ferolt Warenwirtschaft",
    "# task: Automatisches Backup 1",
    "# program: /opt/ferolt/Ferolt",
    "# trigger: kind=weekly start=2024-05-06T22:30 weeks=1 weekdays=34",
    "# settings: flags=16 limit=PT8H restart=PT15M count=3 expire= idlewait=PT0M idle=PT10M",
    "30 22 * * 1,5 cd '/home/u/.local/share/Ferolt' && QT_QPA_PLATFORM=offscreen '/opt/ferolt/Ferolt' '-ap_StartBackup=true'",
    "# <<< Ferolt Warenwirtschaft",
};

} // namespace

TEST(ScheduledTaskFormat, MarkersAndPrefixesReadTheBlock)
{
    EXPECT_EQ(Block.first(), QByteArray(F::BlockBegin));
    EXPECT_EQ(Block.last(), QByteArray(F::BlockEnd));
    EXPECT_EQ(F::valueAfter(Block[1], F::TaskPrefix), QByteArray(F::TaskBaseName) + "1");
    EXPECT_EQ(F::valueAfter(Block[2], F::ProgramPrefix), "/opt/ferolt/Ferolt");
    // A line with another prefix gives a null value, so a caller can go through the prefixes until
    // one fits.
    EXPECT_TRUE(F::valueAfter(Block[2], F::TaskPrefix).isNull());
    // The folder keeps its slash at the end; a program without a slash has an empty folder.
    EXPECT_EQ(F::programFolder(F::valueAfter(Block[2], F::ProgramPrefix)), "/opt/ferolt/");
    EXPECT_EQ(F::programFolder("Ferolt"), "");
    // 13 + 1 + 6 + 1 bytes: the blank before the number belongs to the name.
    EXPECT_EQ(QByteArray(F::TaskBaseName).size(), 21);
    EXPECT_EQ(QByteArray(F::CrontabFileVariable), "FEROLT_CRONTAB");
}

TEST(ScheduledTaskFormat, TriggerAndSettingsFields)
{
    const QByteArray trigger = F::valueAfter(Block[3], F::TriggerPrefix);
    EXPECT_EQ(F::fieldValue(trigger, F::KeyKind), QByteArray(F::TriggerWeekly));
    EXPECT_EQ(F::fieldValue(trigger, F::KeyStart), "2024-05-06T22:30");
    EXPECT_EQ(F::fieldValue(trigger, F::KeyWeeks), "1");
    EXPECT_EQ(F::fieldValue(trigger, F::KeyWeekdays), "34");
    // A key that is not in the line gives null.
    EXPECT_TRUE(F::fieldValue(trigger, F::KeyMonths).isNull());

    const QByteArray settings = F::valueAfter(Block[4], F::SettingsPrefix);
    EXPECT_EQ(F::fieldValue(settings, F::KeyFlags).toUInt(), unsigned(F::Enabled));
    EXPECT_EQ(F::fieldValue(settings, F::KeyLimit), "PT8H");
    EXPECT_EQ(F::fieldValue(settings, F::KeyRestart), "PT15M");
    EXPECT_EQ(F::fieldValue(settings, F::KeyCount), "3");
    EXPECT_EQ(F::fieldValue(settings, F::KeyIdleWait), "PT0M");
    // "idle" is no prefix match of "idlewait".
    EXPECT_EQ(F::fieldValue(settings, F::KeyIdle), "PT10M");
    // "expire=" is in the line with nothing after it, which reads as empty.
    EXPECT_TRUE(F::fieldValue(settings, F::KeyExpire).isEmpty());
    EXPECT_EQ(unsigned(F::NeedLogon), 1u << 12);
}

TEST(ScheduledTaskFormat, ActionLineWordsAndValues)
{
    EXPECT_EQ(F::quotedWord("/opt/ferolt/Ferolt"), "'/opt/ferolt/Ferolt'");
    // A quote cannot stand inside single quotes, so the word is closed, \' added and the word
    // opened again: it's becomes it'\''s. cron takes a bare % for a line end, so 100% becomes
    // 100\%.
    EXPECT_EQ(F::quotedWord("-bp_BackupPath=\"/home/u/it's 100%\""), "'-bp_BackupPath=\"/home/u/it'\\''s 100\\%\"'");
    EXPECT_TRUE(Block[5].contains(F::quotedWord("-ap_StartBackup=true").toUtf8()));
    EXPECT_TRUE(F::isPlainValue("/home/u/Sicherung ä"));
    // A line break in a value would split the crontab line in two.
    EXPECT_FALSE(F::isPlainValue("a\nb"));
    EXPECT_FALSE(F::isPlainValue("a\rb"));
    EXPECT_FALSE(F::isPlainValue(QString("a") + QChar(0x1b)));
}
