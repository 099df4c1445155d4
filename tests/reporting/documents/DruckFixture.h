#pragma once

// The demo company with its session data, opened once for the binary; every test reads and
// writes in a transaction of its own that is rolled back afterwards, so fixture rows never
// reach the next test.

#include "DemoCompany.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "reporting/documents/uUN_Vorgangsdruck.h"

#include <gtest/gtest.h>
#include <memory>

class DruckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement);
    QVariant wert(const QString &select);
    // A print object on the test's transaction for a document.
    std::unique_ptr<ferolt::reporting::TVorgangsdruck> druck(int art, int id);
    // The value of a field in the table's current row; fails the test for an unknown field.
    static QVariant feld(memtable::MemTable &t, const QString &name);
    static bool hatFeld(memtable::MemTable &t, const QString &name) { return t.fieldIndex(name) >= 0; }
    static QString origin(memtable::MemTable &t, const QString &name);

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    memtable::MemTable tabelle{QStringLiteral("DruckTestTabelle")};
};
