#pragma once

#include "CompanyInstallation.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"

#include <gtest/gtest.h>

namespace lookuptest {

// A fresh company database, logged on, with helpers to put rows into the lookup tables.
class LookupTestDatabase : public ::testing::Test
{
protected:
    LookupTestDatabase() : inst({{0, QStringLiteral("Demodaten")}}) {}

    void logon() { ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0)); }
    void sql(const QString &statement) { inst.ownerExecute(0, statement); }
    // The first column of the first row, read on the program's own connection.
    int scalar(const QString &select)
    {
        const auto d = companycontext::active(nullptr);
        const auto v = firstRowValue(d.connection, d.transaction, select);
        return v ? int(db::Field::toInt64(*v, QString())) : 0;
    }

    // A row of a ten-slot table: slot n gets "<label> L<n>" unless only slot 1 is asked for,
    // which leaves the other slots empty. extraColumns / extraValues are appended as given.
    void labelRow(const QString &table, int id, const QString &label, const QString &extraColumns = QString(),
                  const QString &extraValues = QString(), bool allSlots = false)
    {
        QString cols = QStringLiteral("ID");
        QString vals = QString::number(id);
        for (int slot = 1; slot <= 10; ++slot) {
            cols += QStringLiteral(", LABEL_L%1").arg(slot, 2, 10, QLatin1Char('0'));
            const QString text = slot == 1 ? label : allSlots ? label + QStringLiteral(" L%1").arg(slot) : QString();
            vals += QStringLiteral(", '") + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        }
        if (!extraColumns.isEmpty()) {
            cols += QStringLiteral(", ") + extraColumns;
            vals += QStringLiteral(", ") + extraValues;
        }
        sql(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols, vals));
    }

    testsupport::CompanyInstallation inst;
};

} // namespace lookuptest
