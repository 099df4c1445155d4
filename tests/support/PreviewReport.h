#pragma once

// A report of three A4 pages for the preview tests: six rows of an in-memory table, two detail
// bands of 120 mm to a page, each showing the row's text. Header-only: only tests that link the
// report engine and the in-memory tables include it.

#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/DataComponents.h"

namespace testsupport {

struct PreviewReport
{
    static constexpr int Rows = 6;
    static constexpr int Pages = 3;

    memtable::MemDatabase database;
    memtable::MemTable rows{QStringLiteral("Zeilen"), database};
    report::DataPipeline pipeline{QStringLiteral("ppDBPipelineZeilen"), QStringLiteral("Zeilen"), &rows};
    report::Report report;

    explicit PreviewReport(const QString &prefix = QStringLiteral("Zeile"))
    {
        rows.addFieldDef(QStringLiteral("NR"), db::FieldType::Integer);
        rows.addFieldDef(QStringLiteral("TEXT"), db::FieldType::String, 60);
        rows.open();
        for (int i = 1; i <= Rows; ++i) {
            rows.append();
            rows.field(QStringLiteral("NR")) = i;
            rows.field(QStringLiteral("TEXT")) = QStringLiteral("%1 %2").arg(prefix).arg(i);
            rows.post();
        }
        report.setName(QStringLiteral("ppReport") + prefix);
        report.setDataPipeline(pipeline.userName());
        report.addPipeline(&pipeline);
        report::Band *detail = report.addBand(report::Band::Detail);
        detail->setHeight(120000);
        text(QStringLiteral("TEXT"));
    }

    // A text of the detail band showing that field (an unknown one makes the run fail).
    void text(const QString &field)
    {
        report::Band *detail = report.band(report::Band::Detail);
        auto *t = detail->add<report::DBText>(report.freeComponentName(QStringLiteral("ppDBText")));
        t->setDataPipeline(pipeline.userName());
        t->setDataField(field);
        t->setWidth(80000);
        t->setHeight(6000);
    }

    void setText(int nr, const QString &value)
    {
        rows.locate(QStringLiteral("NR"), nr);
        rows.edit();
        rows.field(QStringLiteral("TEXT")) = value;
        rows.post();
    }
};

} // namespace testsupport
