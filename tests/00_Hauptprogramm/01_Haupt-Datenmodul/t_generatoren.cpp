/*
 * Tests setting a generator to the highest ID of a table and drawing the next value from it. The
 * fixture creates one table and fresh generators, and a helper reads a generator's current value
 * after each call. All generators are set from the same table, so differing results come from the
 * generator's name alone.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"

namespace {

class GeneratorTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        ausfuehren(QStringLiteral("create table T_GEN (ID integer)"));
        // Recreating also resets a sequence that already exists, so the tests start from known
        // values.
        for (const char *name : {"BAS_REP_PRINTTEMPL_PRIMARYKEY", "BAS_REP_PRINTTEMPL_GROUPID", "BAS_REP_LAYOUTS_PRIMARYKEY",
                                 "BAS_REP_LAYOUTS_GROUPID", "T_GEN_PRIMARYKEY"})
            ausfuehren(QStringLiteral("recreate sequence %1").arg(QLatin1String(name))); // the schema may have it
    }
    void zeilen(std::initializer_list<int> ids)
    {
        for (int id : ids)
            ausfuehren(QStringLiteral("insert into T_GEN (ID) values (%1)").arg(id));
    }
    qint64 stand(const QString &generator)
    {
        // A step of 0 makes gen_id return the current value without advancing it, so checking does
        // not disturb what is checked.
        return FeldwertLesen(nullptr, QStringLiteral("gen_id(%1, 0)").arg(generator), QStringLiteral("RDB$DATABASE"), QString())
            .toLongLong();
    }
};

TEST_F(GeneratorTest, MaxIdWithTheFloorsOfTheReportGenerators)
{
    struct Fall
    {
        const char *generator;
        qint64 leer;      // on an empty table
        qint64 mit70000;  // with a row of ID 70000
    };
    const Fall faelle[] = {
        {"T_GEN_PRIMARYKEY", 0, 70000},
        {"BAS_REP_PRINTTEMPL_PRIMARYKEY", 50000, 70000},
        {"BAS_REP_PRINTTEMPL_GROUPID", 50000, 70000},
        {"BAS_REP_LAYOUTS_PRIMARYKEY", 1000, 70000},
        {"BAS_REP_LAYOUTS_GROUPID", 1000, 70000},
    };
    for (const Fall &f : faelle) {
        const QString g = QString::fromLatin1(f.generator);
        // The table is still empty here, so there is no maximum: the plain generator goes to 0 and
        // the report generators to their floors.
        EXPECT_EQ(GeneratorAufMaxIDSetzen(nullptr, g, QStringLiteral("T_GEN"), QStringLiteral("ID")), 0);
        EXPECT_EQ(stand(g), f.leer) << f.generator;
    }
    // With a maximum of 300 the layout generator stays at its floor of 1000, while the plain one
    // takes 300.
    zeilen({-5, 300});
    EXPECT_EQ(GeneratorAufMaxIDSetzen(nullptr, QStringLiteral("BAS_REP_LAYOUTS_GROUPID"), QStringLiteral("T_GEN"), QStringLiteral("ID")), 0);
    EXPECT_EQ(stand(QStringLiteral("BAS_REP_LAYOUTS_GROUPID")), 1000); // 300 is below the floor
    EXPECT_EQ(GeneratorAufMaxIDSetzen(nullptr, QStringLiteral("T_GEN_PRIMARYKEY"), QStringLiteral("T_GEN"), QStringLiteral("ID")), 0);
    EXPECT_EQ(stand(QStringLiteral("T_GEN_PRIMARYKEY")), 300);
    zeilen({70000});
    for (const Fall &f : faelle) {
        const QString g = QString::fromLatin1(f.generator);
        GeneratorAufMaxIDSetzen(nullptr, g, QStringLiteral("T_GEN"), QStringLiteral("ID"));
        EXPECT_EQ(stand(g), f.mit70000) << f.generator;
    }

    // Only negative rows count as 0.
    ausfuehren(QStringLiteral("delete from T_GEN where ID > 0"));
    // Only -5 is left, and the generator goes from 70000 back to 0: setting it can also lower it.
    GeneratorAufMaxIDSetzen(nullptr, QStringLiteral("T_GEN_PRIMARYKEY"), QStringLiteral("T_GEN"), QStringLiteral("ID"));
    EXPECT_EQ(stand(QStringLiteral("T_GEN_PRIMARYKEY")), 0);
    // An unknown generator is left alone.
    EXPECT_EQ(GeneratorAufMaxIDSetzen(nullptr, QStringLiteral("GIBT_ES_NICHT"), QStringLiteral("T_GEN"), QStringLiteral("ID")), 0);
}

TEST_F(GeneratorTest, NextValue)
{
    // The first value drawn is 1, which leaves 0 free to mean that no value was obtained, as for
    // the blank name below.
    EXPECT_EQ(NaechstenGeneratorWertHolen(nullptr, QStringLiteral("T_GEN_PRIMARYKEY")), 1);
    EXPECT_EQ(NaechstenGeneratorWertHolen(nullptr, QStringLiteral("T_GEN_PRIMARYKEY")), 2);
    // The catalogue holds the name in capitals.
    EXPECT_EQ(NaechstenGeneratorWertHolen(nullptr, QStringLiteral("t_gen_primarykey")), 0);
    EXPECT_EQ(NaechstenGeneratorWertHolen(nullptr, QStringLiteral("  ")), 0);
}

} // namespace
