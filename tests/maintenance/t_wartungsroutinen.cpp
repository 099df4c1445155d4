/*
 * Runs the database maintenance routines against a fresh Firebird database per test and checks the
 * rows and generator values they leave behind. The fixture connects a main data module, makes it
 * the active company and opens a transaction of its own. The tests prepare rows through that
 * transaction, hand the same transaction to the routine and read the result back through it, so
 * uncommitted changes are visible all the way. Schema changes need a commit and a new transaction
 * before the steps that rely on them. The routines report success as 0.
 */
#include "OwnTransactionRead.h"
#include "TestFiles.h"
#include "FreshDatabase.h"

#include "maintenance/uUN_DatenbankWartungsRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The main data module on a fresh company database, as the active company.
class WartungsRoutinenTest : public ::testing::Test
{
protected:
    // The connection must be attached before neu() starts a transaction on it. Global()'s active
    // database outlives a single test, so each SetUp points it at the connection and transaction
    // of its own haupt. The tests themselves work in t, not in IB_TransactionMain.
    void SetUp() override
    {
        haupt = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        haupt->IB_ConnectionMain.attach(datenbank.params());
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &haupt->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &haupt->IB_TransactionMain;
        neu();
    }
    // t holds a pointer to the connection inside haupt, so it has to go first. The database and
    // the program folder are members declared earlier and are destroyed after both.
    void TearDown() override
    {
        t.reset();
        haupt.reset();
    }
    // Commits what is pending and continues in a new transaction. Firebird carries out DDL at
    // commit, so tests call this after creating or dropping a generator or trigger. On the first
    // call t is still empty and there is nothing to commit.
    void neu()
    {
        if (t && t->isActive())
            t->commit();
        t = std::make_unique<db::FbTransaction>(&haupt->IB_ConnectionMain);
        t->start();
    }
    void sql(const QString &s) { haupt->IB_ConnectionMain.executeImmediate(s, t.get()); }
    QVariant wert(const QString &s)
    {
        return firstValue(&haupt->IB_ConnectionMain, t.get(), s);
    }
    // A step of 0 reads the generator without moving it. Generators stand outside transaction
    // control, so the value read is the current one whatever t has committed.
    qint64 generator(const char *name)
    {
        return wert(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(name))).toLongLong();
    }

    testsupport::TempFolder programm;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<TFO_HauptdatenModulDM> haupt;
    std::unique_ptr<db::FbTransaction> t;
};

// The template tables that share the columns ID, IS_SYSTEM, PROGRAM_VERSION and EDITDATE, which
// lets one loop fill and check them all.
const char *const Vorlagentabellen[] = {"BAS_REPORTING_PRINTTEMPLATES", "BAS_REPORTING_LAYOUTS", "BAS_REPORTING_LISTS"};

} // namespace

TEST_F(WartungsRoutinenTest, TheGeneratorListNamesEachGeneratorOnce)
{
    QSet<QString> namen;
    for (const TGeneratorEintrag &e : GeneratorListe)
        namen.insert(QLatin1String(e.Generator));
    // A name listed twice would collapse in the set and make it smaller than GeneratorAnzahl. The
    // fixed positions below also pin the order of the list, so inserting an entry before them
    // shifts them and fails here.
    EXPECT_EQ(namen.size(), GeneratorAnzahl);
    EXPECT_STREQ(GeneratorListe[0].Generator, "BAS_BANKACC_PRIMARYKEY");
    EXPECT_STREQ(GeneratorListe[70].Generator, "SUP_ADDR_FROMATS_PRIMARYKEY");
    EXPECT_STREQ(GeneratorListe[70].Feld, "id");
    EXPECT_STREQ(GeneratorListe[18].Feld, "LAYOUT_GROUPID");
    EXPECT_STREQ(GeneratorListe[119].Tabelle, "SYS_USER_RIGHTS");
}

TEST_F(WartungsRoutinenTest, GeneratorsFollowTheirTablesWithTheTemplateFloors)
{
    sql(QStringLiteral("delete from SYS_BANKCODES"));
    // With the table emptied, the generator has to come down from 99 to 0, so the routine also
    // lowers values and treats a missing maximum as 0.
    sql(QStringLiteral("set generator SYS_BANKCODES_PRIMARYKEY to 99"));
    sql(QStringLiteral("insert into BAS_REPORTING_LISTS (ID, LIST_GROUPID) values (41, 37)"));
    // The larger of floor and highest key wins: ID 1200 lies above the layout floor of 1000 and is
    // taken, while group 3 lies below it and gives 1000. The lists have no floor, so 41 and 37
    // come through unchanged.
    sql(QStringLiteral("insert into BAS_REPORTING_LAYOUTS (ID, LAYOUT_GROUPID) values (1200, 3)"));
    EXPECT_EQ(AlleGeneratorenAufMaxIDSetzen(t.get()), 0);
    EXPECT_EQ(generator("SYS_BANKCODES_PRIMARYKEY"), 0);
    EXPECT_EQ(generator("BAS_REP_PRINTTEMPL_PRIMARYKEY"), 50000);
    EXPECT_EQ(generator("BAS_REP_PRINTTEMPL_GROUPID"), 50000);
    EXPECT_EQ(generator("BAS_REP_LAYOUTS_PRIMARYKEY"), 1200);
    EXPECT_EQ(generator("BAS_REP_LAYOUTS_GROUPID"), 1000);
    EXPECT_EQ(generator("BAS_REP_LISTS_PRIMARYKEY"), 41);
    EXPECT_EQ(generator("BAS_REP_LISTS_GROUPID"), 37);
    // Only the program's own backup templates: the next one a user makes is 23.
    EXPECT_EQ(generator("SUP_BACKUP_TEMPLATES_PRIMARYKEY"), 22);
    sql(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (30, 'Eigene', 2)"));
    EXPECT_EQ(AlleGeneratorenAufMaxIDSetzen(t.get()), 0);
    EXPECT_EQ(generator("SUP_BACKUP_TEMPLATES_PRIMARYKEY"), 30);

    // A listed generator that the database lacks (an older schema) is skipped.
    sql(QStringLiteral("drop generator SYS_BANKCODES_PRIMARYKEY"));
    // The drop only takes effect with this commit. The new list row with ID 60 then shows that the
    // run still handles the other generators and returns 0.
    neu();
    sql(QStringLiteral("insert into BAS_REPORTING_LISTS (ID, LIST_GROUPID) values (60, 8)"));
    EXPECT_EQ(AlleGeneratorenAufMaxIDSetzen(t.get()), 0);
    EXPECT_EQ(generator("BAS_REP_LISTS_PRIMARYKEY"), 60);
}

TEST_F(WartungsRoutinenTest, EveryGeneratorOfACompanyFollowsItsTable)
{
    // After a restore or transfer every generator of a company must stand at its table's highest key.
    QSet<QString> gelistet;
    for (const TGeneratorEintrag &e : GeneratorListe)
        gelistet.insert(QLatin1String(e.Generator));
    db::FbQuery q(&haupt->IB_ConnectionMain, t.get());
    // System generators are filtered out. RDB$ names are padded with blanks, so without trim none
    // would match the list.
    q.sql() << QStringLiteral("select trim(RDB$GENERATOR_NAME) as NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    int anzahl = 0;
    for (q.open(); !q.eof(); q.next(), ++anzahl)
        EXPECT_TRUE(gelistet.contains(q.field(QStringLiteral("NAME")).asString())) << q.field(QStringLiteral("NAME")).asString().toStdString();
    q.close();
    // Guards against an empty result, with which the loop above would pass without checking
    // anything.
    EXPECT_GT(anzahl, 100);

    const qint64 kontakt = wert(QStringLiteral("select min(ID) from BAS_CONTACTS")).toLongLong();
    // This table gets its row here because it is given an existing contact; the loop below
    // therefore skips it and fills only the others.
    sql(QStringLiteral("insert into SYS_CONTACT_USES (ID, CONTACTID) values (700, %1)").arg(kontakt));
    const struct { const char *Tabelle; const char *Generator; } Staging[] = {
        {"SYS_CONTACT_USES", "SYS_CONTACT_USES_PRIMARYKEY"},     {"SYS_IMPORT_CONTACTS", "SYS_IMPORT_CONTACTS_PRIMARYKEY"},
        {"SYS_IMPORT_PERSONS", "SYS_IMPORT_PERSONS_PRIMARYKEY"}, {"SYS_IMPORT_ADDRESSES", "SYS_IMPORT_ADDRESSES_PRIMARYKEY"},
        {"SYS_IMPORT_PRODUCTS", "SYS_IMPORT_PRODUCTS_PRIMARYKEY"}, {"SYS_IMPORT_PRICES", "SYS_IMPORT_PRICES_PRIMARYKEY"}};
    for (const auto &f : Staging) {
        if (QByteArray(f.Tabelle) != "SYS_CONTACT_USES")
            sql(QStringLiteral("insert into %1 (ID) values (700)").arg(QLatin1String(f.Tabelle)));
        // Starting from 0, a generator can reach 700 only through the run below.
        sql(QStringLiteral("set generator %1 to 0").arg(QLatin1String(f.Generator)));
    }
    EXPECT_EQ(AlleGeneratorenAufMaxIDSetzen(t.get()), 0);
    for (const auto &f : Staging)
        EXPECT_EQ(generator(f.Generator), 700) << f.Generator;
}

TEST_F(WartungsRoutinenTest, DatabaseVersionRowIsWrittenAndInsertedWhenMissing)
{
    // Two seconds of slack keep small differences in clock or rounding from failing the
    // comparisons with EDITDATE.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-2);
    // Clearing both fields first proves that the values read afterwards come from the call.
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set EDITUSER = null, EDITDATE = null where ID = -10"));
    EXPECT_EQ(DatenbankVersionSchreiben(t.get(), QStringLiteral("3.0.0.2")), 0);
    EXPECT_EQ(wert(QStringLiteral("select cast(SETTING_VALUE as varchar(20)) from SYS_SETTINGS_GLOBAL where ID = -10")).toString(),
              QStringLiteral("3.0.0.2"));
    EXPECT_GE(wert(QStringLiteral("select EDITDATE from SYS_SETTINGS_GLOBAL where ID = -10")).toDateTime(), vorher);
    EXPECT_EQ(wert(QStringLiteral("select EDITUSER from SYS_SETTINGS_GLOBAL where ID = -10")).toInt(), currentuser::id());

    // Without the row, the routine has to insert it, filling location, insert user and label as
    // well as the version. In SQL a null operand makes the whole concatenation null, so the one
    // comparison below also catches a column left empty.
    sql(QStringLiteral("delete from SYS_SETTINGS_GLOBAL where ID = -10"));
    EXPECT_EQ(DatenbankVersionSchreiben(t.get(), QStringLiteral("3.0.0.3")), 0);
    EXPECT_EQ(wert(QStringLiteral("select cast(SETTING_VALUE as varchar(20)) || '/' || LOCATION || '/' || INSERTUSER || '/' || "
                                  "SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = -10"))
                  .toString(),
              QStringLiteral("3.0.0.3/1000/-100/Datenbankversion"));
    EXPECT_EQ(wert(QStringLiteral("select EDITUSER from SYS_SETTINGS_GLOBAL where ID = -10")).toInt(), currentuser::id());
    EXPECT_GE(wert(QStringLiteral("select EDITDATE from SYS_SETTINGS_GLOBAL where ID = -10")).toDateTime(), vorher);

    // Without a connected company nothing can be written: 254.
    t->commit();
    haupt->IB_ConnectionMain.detach();
    EXPECT_EQ(DatenbankVersionSchreiben(t.get(), QStringLiteral("3.0.0.4")), 254);
}

TEST_F(WartungsRoutinenTest, SystemTemplatesGetTheVersionOthersStay)
{
    for (const char *tabelle : Vorlagentabellen) {
        // Row 1 is a system template (-1), row 2 is not (0). Neither insert sets EDITDATE, so it
        // stays null in row 2 unless the routine touches that row.
        sql(QStringLiteral("insert into %1 (ID, IS_SYSTEM, PROGRAM_VERSION) values (1, -1, '1.0')").arg(QLatin1String(tabelle)));
        sql(QStringLiteral("insert into %1 (ID, IS_SYSTEM, PROGRAM_VERSION) values (2, 0, '1.0')").arg(QLatin1String(tabelle)));
    }
    // A date far in the past cannot be mistaken for the current time, so finding it in row 1 shows
    // that a valid date is stored as given.
    const QDateTime fest(QDate(2020, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(SystemDruckvorlagenVersionSetzen(t.get(), QStringLiteral("3.0.0.1"), fest), 0);
    for (const char *tabelle : Vorlagentabellen)
        EXPECT_EQ(wert(QStringLiteral("select EDITDATE from %1 where ID = 1").arg(QLatin1String(tabelle))).toDateTime(), fest)
            << tabelle;
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-2);
    // The original's date 0 (30.12.1899) and an invalid date both stand for now.
    for (const QDateTime &null : {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QDateTime()}) {
        EXPECT_EQ(SystemDruckvorlagenVersionSetzen(t.get(), QStringLiteral("3.0.0.2"), null), 0);
        for (const char *tabelle : Vorlagentabellen) {
            SCOPED_TRACE(tabelle);
            const QString tab = QLatin1String(tabelle);
            EXPECT_EQ(wert(QStringLiteral("select PROGRAM_VERSION from %1 where ID = 1").arg(tab)).toString(), "3.0.0.2");
            EXPECT_GE(wert(QStringLiteral("select EDITDATE from %1 where ID = 1").arg(tab)).toDateTime(), vorher);
            EXPECT_EQ(wert(QStringLiteral("select PROGRAM_VERSION from %1 where ID = 2").arg(tab)).toString(), "1.0");
            EXPECT_TRUE(wert(QStringLiteral("select EDITDATE from %1 where ID = 2").arg(tab)).isNull());
        }
    }
}

TEST_F(WartungsRoutinenTest, BranchRowsGetTheirBanksBic)
{
    // Every update of the table counts, so a run that writes nothing is seen to write nothing.
    sql(QStringLiteral("create generator TEST_BIC_UPDATES"));
    // The trigger fires once per updated row, not per statement, and inserts do not count. The
    // neu() below commits it before the rows are written.
    sql(QStringLiteral("create trigger TEST_BIC_ZAEHLER for SYS_BANKCODES before update as declare x bigint; "
                       "begin x = gen_id(TEST_BIC_UPDATES, 1); end"));
    neu();
    sql(QStringLiteral("delete from SYS_BANKCODES"));
    // BANKGROUP 1 is the bank, 2 a branch with the same BANKCODE. Branches 2, 3 and 5 get a BIC,
    // whether theirs was null or empty. Row 7 has a bank without BIC, row 8 has no bank row, and
    // row 9 keeps its own BIC. The apostrophe in row 4 must survive being copied to row 5.
    const char *zeilen[] = {
        "(1, 1, 10010010, 'PBNKDEFFXXX')", "(2, 2, 10010010, null)", "(3, 2, 10010010, '')",
        "(4, 1, 20000000, 'O''BRIEN0XXX')", "(5, 2, 20000000, null)", "(6, 1, 30000000, null)",
        "(7, 2, 30000000, null)", "(8, 2, 40000000, null)", "(9, 2, 10010010, 'EIGENEBICXX')",
    };
    for (const char *z : zeilen)
        sql(QStringLiteral("insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values %1").arg(QLatin1String(z)));
    EXPECT_EQ(FehlendeBICsErgaenzen(t.get()), 0);
    // Null and empty both read as an empty string here, so rows 6 to 8 may hold either.
    const QStringList erwartet = {"PBNKDEFFXXX", "PBNKDEFFXXX", "PBNKDEFFXXX", "O'BRIEN0XXX", "O'BRIEN0XXX", "", "", "", "EIGENEBICXX"};
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(wert(QStringLiteral("select coalesce(BIC, '') from SYS_BANKCODES where ID = %1").arg(id)).toString(),
                  erwartet[id - 1])
            << id;
    // Exactly rows 2, 3 and 5 were updated. The counter is never reset, so the same 3 after the
    // second run means no further update.
    EXPECT_EQ(generator("TEST_BIC_UPDATES"), 3);
    // Rows still without BIC have no bank row with one: no update runs.
    EXPECT_EQ(FehlendeBICsErgaenzen(t.get()), 0);
    EXPECT_EQ(generator("TEST_BIC_UPDATES"), 3);
}

TEST_F(WartungsRoutinenTest, TheBankCodeExtractOfANewDatabase)
{
    EXPECT_EQ(wert(QStringLiteral("select BANKNAME || '/' || BIC from SYS_BANKCODES where BANKCODE = 10000000 and BANKGROUP = 1"))
                  .toString(),
              QStringLiteral("Bundesbank/MARKDEF1100"));
    // Branches carry their bank's BIC; a branch of a bank without BIC stays without.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_BANKCODES where BANKCODE = 10010010 and BANKGROUP = 2 "
                                  "and BIC = 'PBNKDEFFXXX'"))
                  .toInt(),
              2);
    EXPECT_TRUE(wert(QStringLiteral("select BIC from SYS_BANKCODES where BANKCODE = 87096214 and BANKGROUP = 2")).isNull());
    // This has to come before the next line, whose gen_id with step 1 really advances the
    // generator. There the difference of 1 means the next key directly follows the highest ID.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_BANKCODES")).toInt(), generator("SYS_BANKCODES_PRIMARYKEY"));
    EXPECT_EQ(wert(QStringLiteral("select gen_id(SYS_BANKCODES_PRIMARYKEY, 1) - max(ID) from SYS_BANKCODES")).toInt(), 1);
    // The names have room for the directory's lengths, no more.
    EXPECT_NO_THROW(sql(QStringLiteral("insert into SYS_BANKCODES (ID, BANKNAME) values (100, '%1')").arg(QString(58, QLatin1Char('x')))));
    // Uses another ID than the accepted row, so the failure cannot come from repeating 100. A name
    // of 58 characters fits, one of 60 is refused; 59 is not tried.
    EXPECT_ANY_THROW(sql(QStringLiteral("insert into SYS_BANKCODES (ID, BANKNAME) values (101, '%1')").arg(QString(60, QLatin1Char('x')))));
}
