/*
 * Provides the shared database and the read helpers the list tests build on. The company and the
 * session data loaded from it live in a static pointer across tests, while each test gets a new
 * transaction on the company's connection. Statements and queries run in that transaction, so they
 * see a test's own changes until the rollback.
 */
#include "ListenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "reporting/lists/uFR_ListendruckVorgangDM.h"
#include "reporting/uFO_ReportingDM.h"

testsupport::DemoCompany *ListenTest::firma = nullptr;

void ListenTest::SetUpTestSuite()
{
    if (firma)
        return;
    firma = new testsupport::DemoCompany;
    // If creation fails the object stays set, and the assertion in SetUp then fails each test.
    if (firma->created())
        ferolt::lookups::loadSessionData(*Global());
}

void ListenTest::TearDownTestSuite()
{
    // The reporting module reads the dictionary of this company's connection.
    ferolt::reporting::ListendruckVorgangDatenmodulFreigeben();
    ReportingDatenmodulFreigeben();
    delete firma;
    firma = nullptr;
}

void ListenTest::SetUp()
{
    ASSERT_TRUE(firma && firma->created());
    trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
    trans->start();
}

void ListenTest::TearDown()
{
    tabelle.close();
    // TearDown also runs after a failed SetUp, when no transaction exists yet.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
}

void ListenTest::sql(const QString &statement) { firma->dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }

QVariant ListenTest::wert(const QString &select)
{
    auto q = abfrage(select);
    return q->eof() ? QVariant() : q->fieldByIndex(0).value();
}

std::unique_ptr<db::FbQuery> ListenTest::abfrage(const QString &select)
{
    auto q = std::make_unique<db::FbQuery>(&firma->dm->IB_ConnectionMain, trans.get());
    q->sql() << select;
    q->open();
    return q;
}

QVariant ListenTest::feld(memtable::MemTable &t, const QString &name)
{
    db::Field *f = t.findField(name);
    // Non-fatal, since ASSERT needs a void function; a missing column yields an invalid value.
    EXPECT_TRUE(f) << name.toStdString();
    return f ? f->value() : QVariant();
}

QString ListenTest::origin(memtable::MemTable &t, const QString &name)
{
    db::Field *f = t.findField(name);
    EXPECT_TRUE(f) << name.toStdString();
    return f ? f->info().origin() : QString();
}

QVariantList ListenTest::spalte(memtable::MemTable &t, const QString &name)
{
    QVariantList werte;
    // Leaves the table at its end, so reposition before calling feld.
    for (t.first(); !t.eof(); t.next())
        werte << feld(t, name);
    return werte;
}
