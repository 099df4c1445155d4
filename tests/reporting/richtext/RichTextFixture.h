#pragma once

// The demo company opened with its lookup lists, a transaction of the test's own, and helpers
// that build rich texts with text variables.

#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/db/FbTransaction.h"

#include <QTextCharFormat>
#include <gtest/gtest.h>
#include <memory>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class QTextCursor;
class QTextDocument;

class DemoTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement);
    // Reloads the lookup lists and the configuration after fixture rows changed.
    void sitzungLaden();
    QVariant wert(const QString &select);
    // A value from a list by code; fails the test when missing.
    static const TTextvariableWert &wertZu(const TTextvariablenWerte &werte, const QString &code);

    // A field of a variable at the cursor ("{label}", black on silver).
    static void feld(QTextCursor &c, const QString &code, const QString &text, int instanz = 0);
    // The variables of a document: code and text of each run, in order.
    static QList<QPair<QString, QString>> variablen(const QTextDocument &d);

    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> trans;
};
