#pragma once

// The demo company opened once for the binary, with the fixture templates of the number-range
// tests, the clock at 15.03.2024 and the global right that each test may take away. Most tests
// work in a caller's transaction that is rolled back afterwards.

#include "DemoCompany.h"
#include "ModalSteps.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace db { class FbTransaction; }

class NummernKreisTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static QString text(const QString &select, db::FbTransaction *t = nullptr);
    static void sql(const QString &statement, db::FbTransaction *t = nullptr);
    // The ID of the rule of that label and kind.
    static int regel(const QString &label, int art, db::FbTransaction *t = nullptr);

    static testsupport::DemoCompany *firma;
    QSet<QString> rechte;
    std::unique_ptr<testsupport::ModalSteps> schritte;
    std::unique_ptr<db::FbTransaction> aufrufer;
};

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

extern const QString GlobalesRecht;
extern const QString FehlendeRechte;
// The invoice template "Kürzel" (values RE and AN), "Jahr" and the running number with "-" and
// "/"; a quote template with a user-bound part ("A" for user -101, "B" for none).
constexpr int FallVorlage = 9100;
constexpr int BenutzerVorlage = 9101;
// An invoice template of four parts ("X" or "Y", year, quarter, month) and the running number, with
// the separators "#", "/", "." and "_".
constexpr int VierTeileVorlage = 9102;
