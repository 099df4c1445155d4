#pragma once

// The processing company of the supplier documents' tests: the clerk of the test, registries of
// the kind made by the test, and statements in the test's transaction, where an open module sees
// them.

#include "OwnTransactionRead.h"
#include "ProcessingFixture.h"

#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbQuery.h"

#include <QVariant>

#include <memory>
#include <vector>

class EinkaufsTest : public ProcessingTest
{
protected:
    void SetUp() override
    {
        ProcessingTest::SetUp();
        sql("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, HIDDEN) values (7, 'Huber', 'Hans', 'huber', 0)");
    }
    void TearDown() override
    {
        registries.clear();
        ProcessingTest::TearDown();
    }
    void tsql(const QString &statement)
    {
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << statement;
        q.execute();
    }
    ferolt::processing::TVorgangsVerarbeitung &registry(int art)
    {
        registries.push_back(std::make_unique<ferolt::processing::TVorgangsVerarbeitung>(ferolt::processing::TVorgangsArt(art)));
        return *registries.back();
    }

    std::vector<std::unique_ptr<ferolt::processing::TVorgangsVerarbeitung>> registries;
};
