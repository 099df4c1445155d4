/*
 * Lets the print tests of a suite share one demo company, while each test works in its own
 * transaction that is rolled back at the end. The query helpers and the print objects use that
 * transaction, so they see rows the test has inserted but not committed.
 */
#include "DruckFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "OwnTransactionRead.h"

testsupport::DemoCompany *DruckTest::firma = nullptr;

void DruckTest::SetUpTestSuite()
{
    if (firma)
        return;
    firma = new testsupport::DemoCompany;
    // If creation failed, firma stays set and the assertion in SetUp stops each test.
    if (firma->created())
        ferolt::lookups::loadSessionData(*Global());
}

// The demo company is the program's one main data module: it goes with its suite, so that other
// suites of the binary can make their own.
void DruckTest::TearDownTestSuite()
{
    delete firma;
    firma = nullptr;
}

void DruckTest::SetUp()
{
    ASSERT_TRUE(firma && firma->created());
    trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
    trans->start();
}

void DruckTest::TearDown()
{
    tabelle.close();
    // trans is null when SetUp stopped at its assertion, and inactive when the test ended the
    // transaction itself.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
}

void DruckTest::sql(const QString &statement) { firma->dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }

QVariant DruckTest::wert(const QString &select)
{
    return firstValue(&firma->dm->IB_ConnectionMain, trans.get(), select);
}

std::unique_ptr<ferolt::reporting::TVorgangsdruck> DruckTest::druck(int art, int id)
{
    auto d = std::make_unique<ferolt::reporting::TVorgangsdruck>(trans.get(), nullptr);
    d->vdAktuelleVorgangsArt = art;
    d->vdAktuelleVorgangsID = id;
    return d;
}

QVariant DruckTest::feld(memtable::MemTable &t, const QString &name)
{
    db::Field *f = t.findField(name);
    // A missing field is reported, but the test goes on with an invalid QVariant; ASSERT_TRUE
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(f) << name.toStdString();
    return f ? f->value() : QVariant();
}

QString DruckTest::origin(memtable::MemTable &t, const QString &name)
{
    db::Field *f = t.findField(name);
    EXPECT_TRUE(f) << name.toStdString();
    return f ? f->info().origin() : QString();
}
