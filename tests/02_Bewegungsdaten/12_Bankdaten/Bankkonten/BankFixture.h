#pragma once

// The demo company with its session data and configuration, opened once for the binary; each
// test works in a transaction of its own (the callers' transaction) that is rolled back.

#include "DemoCompany.h"
#include "ModalSteps.h"

#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>
#include <memory>

class BankTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement);
    QVariant wert(const QString &select);
    int mandatID(const QString &referenz) { return wert(QStringLiteral("select ID from BAS_CONTACT_BANKING_MANDATES where MANDATE_REFERENCE = '%1'").arg(referenz)).toInt(); }
    int kontoID(int kontakt, const QString &label)
    {
        return wert(QStringLiteral("select ID from BAS_BANKINGACCOUNTS where CONTACTID = %1 and LABEL = '%2'").arg(kontakt).arg(label)).toInt();
    }

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    QString verweigert;
    testsupport::TempFolder export_;
    testsupport::TempFolder vorlagen_; // the company's templates folder
};
