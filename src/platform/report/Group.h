#pragma once

// A group of a report: it breaks when the value of its break field changes and has its own
// header and footer band.

#include "ReportObject.h"

namespace report {

class Band;

class Group : public ReportObject
{
    Q_OBJECT
    Q_PROPERTY(QString breakName READ breakName WRITE setBreakName)
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(bool newPage READ newPage WRITE setNewPage)
    Q_PROPERTY(bool keepTogether READ keepTogether WRITE setKeepTogether)
    Q_PROPERTY(bool resetPageNo READ resetPageNo WRITE setResetPageNo)
    Q_PROPERTY(bool reprintHeader READ reprintHeader WRITE setReprintHeader)
public:
    explicit Group(QObject *parent = nullptr);
    ~Group() override;

    QString kind() const override { return QStringLiteral("Group"); }
    Report *report() const override;

    // The break field: a field of the pipeline (names such as TEXT_L01, TOTAL_LC, TOTAL_FC).
    const QString &breakName() const { return m_breakName; }
    void setBreakName(const QString &n) { m_breakName = n; }
    // User name of the pipeline of the break field; empty: the report's.
    const QString &dataPipeline() const { return m_dataPipeline; }
    void setDataPipeline(const QString &n) { m_dataPipeline = n; }
    bool newPage() const { return m_newPage; }
    void setNewPage(bool v) { m_newPage = v; }
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool v) { m_keepTogether = v; }
    bool resetPageNo() const { return m_resetPageNo; }
    void setResetPageNo(bool v) { m_resetPageNo = v; }
    // The header is printed again on each page the group goes on to.
    bool reprintHeader() const { return m_reprintHeader; }
    void setReprintHeader(bool v) { m_reprintHeader = v; }

    Band *header() const { return m_header; }
    Band *footer() const { return m_footer; }

private:
    QString m_breakName;
    QString m_dataPipeline;
    bool m_newPage = false;
    bool m_keepTogether = false;
    bool m_resetPageNo = false;
    bool m_reprintHeader = false;
    Band *m_header;
    Band *m_footer;
};

} // namespace report
