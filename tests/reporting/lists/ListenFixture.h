#pragma once

// The demo company opened once for the suite; every test works in a transaction of its own
// that is rolled back afterwards.

#include "DemoCompany.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

#include <gtest/gtest.h>
#include <memory>

class ListenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement);
    QVariant wert(const QString &select);
    // An open query over the statement in the test's transaction.
    std::unique_ptr<db::FbQuery> abfrage(const QString &select);
    static QVariant feld(memtable::MemTable &t, const QString &name);
    static QString origin(memtable::MemTable &t, const QString &name);
    // The values of a column over the rows, in the table's order.
    static QVariantList spalte(memtable::MemTable &t, const QString &name);

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    memtable::MemTable tabelle{QStringLiteral("ListenTestTabelle")};
};
