/*
 * Checks how the data module lends its temporary cursors and queries: dm hands out a wrapper that
 * holds the loan, and destroying the wrapper returns the object with its tag at 0. The tests drain
 * the cursor pool and the query pool, look at a reused query through the eyes of its next
 * borrower, and let an exception end a loan. dialoge records the messages shown, so its request
 * count tells a silent loan from one that raised a message.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"

#include <vector>

namespace {

using PoolTest = DatenmodulTest;

TEST_F(PoolTest, TwentyOneNestedCursorsGiveAnUnpooledOneWithItsMessage)
{
    // The wrappers must stay alive here; one dropped inside the loop would free its cursor at once
    // and the pool would never run empty.
    std::vector<TempCursor> geliehen;
    for (int i = 1; i <= 20; ++i) {
        geliehen.push_back(dm->HoleFreienTEMPCursor());
        EXPECT_TRUE(geliehen.back().isPooled());
        // Two digits with a leading zero: the seventh loan must be IB_CursorTEMP07, which also
        // pins the ascending order.
        EXPECT_EQ(geliehen.back()->objectName(), QStringLiteral("IB_CursorTEMP%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    EXPECT_TRUE(dialoge->requests().isEmpty());

    {
        TempCursor extra = dm->HoleFreienTEMPCursor();
        EXPECT_FALSE(extra.isPooled());
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Mehr TempCursor benötigt als vorhanden"));
        // It works like a pooled one, on the main transaction.
        extra->sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -10");
        extra->open();
        EXPECT_EQ(extra->field(QStringLiteral("SETTING_VALUE")).asString(), QStringLiteral("3.0.2.8"));
        EXPECT_EQ(extra->transaction(), &dm->IB_TransactionMain);
        // A routine still works while the pool is empty, and shows the message again.
        EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("SETTING_LABEL"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = -10")),
                  QStringLiteral("Datenbankversion"));
        EXPECT_EQ(dialoge->requests().size(), 2);
    }

    // Giving one back makes exactly that one free again.
    geliehen.erase(geliehen.begin() + 6);
    // Index 6 is the seventh loan, hence cursor 7. Erasing moves the later wrappers down one
    // place, so move assignment must release the old loan and pass on the new one without freeing
    // cursors 8 to 20.
    EXPECT_EQ(dm->IB_CursorTEMP(7).tag(), 0);
    TempCursor wieder = dm->HoleFreienTEMPCursor();
    EXPECT_TRUE(wieder.isPooled());
    EXPECT_EQ(wieder.get(), &dm->IB_CursorTEMP(7));
    EXPECT_EQ(dialoge->requests().size(), 2);
}

TEST_F(PoolTest, QueriesBeyondThePoolComeSilently)
{
    std::vector<TempQuery> geliehen;
    for (int i = 0; i < 21; ++i)
        geliehen.push_back(dm->HoleFreieTEMPQuery());
    EXPECT_FALSE(geliehen.back().isPooled());
    EXPECT_TRUE(dialoge->requests().isEmpty());
    geliehen.clear();
    for (int i = 1; i <= TFO_HauptdatenModulDM::PoolGroesse; ++i)
        EXPECT_EQ(dm->IBOQueryTEMP(i).tag(), 0);
}

TEST_F(PoolTest, LendingResetsTheObjectAndChoosesTheTransaction)
{
    db::FbTransaction ohneVerbindung;
    // A raw pointer that outlasts the wrapper; the pooled query still exists after its return and
    // can be inspected.
    db::FbQuery *zuerst = nullptr;
    {
        TempQuery q = dm->HoleFreieTEMPQuery(&ohneVerbindung);
        zuerst = q.get();
        EXPECT_EQ(q->transaction(), &ohneVerbindung);
        EXPECT_EQ(ohneVerbindung.connection(), &dm->IB_ConnectionMain);
        q->setLive(true);
        q->setReadOnly(false);
        q->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SYS_SETTINGS_GLOBAL_PRIMARYKEY"));
        q->sql() << QStringLiteral("select ID from SYS_SETTINGS_GLOBAL");
        q->open();
        EXPECT_EQ(q->tag(), 1);
        // Connected after open(), so it stays silent here; left connected, it would fail the test
        // at the next borrower's open().
        QObject::connect(q.get(), &db::DataSet::afterOpen, [] { FAIL() << "a former borrower's handler ran"; });
    }
    EXPECT_FALSE(zuerst->isOpen());
    EXPECT_EQ(zuerst->tag(), 0);

    TempQuery q = dm->HoleFreieTEMPQuery();
    ASSERT_EQ(q.get(), zuerst);
    EXPECT_EQ(q->transaction(), &dm->IB_TransactionMain);
    EXPECT_TRUE(q->sql().isEmpty());
    EXPECT_FALSE(q->isLive());
    EXPECT_TRUE(q->isReadOnly());
    EXPECT_TRUE(q->generatorLinks().isEmpty());
    q->sql() << QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL");
    q->open();
    EXPECT_GE(q->fieldByIndex(0).asInteger(), 1);
}

TEST_F(PoolTest, AnExceptionGivesTheObjectBack)
{
    db::FbCursor *benutzt = nullptr;
    try {
        TempCursor c = dm->HoleFreienTEMPCursor();
        benutzt = c.get();
        c->sql() << QStringLiteral("select * from GIBT_ES_NICHT");
        c->open();
    } catch (const FeroltException &) {
    }
    // Without a loan there would be no tag to read below.
    ASSERT_NE(benutzt, nullptr);
    EXPECT_EQ(benutzt->tag(), 0);
}

} // namespace
