#pragma once

// A sub-report: a report of its own printed inside a band, either as a child (within the band's
// space) or as a section (on pages of its own). Its layout comes with the main definition or is
// loaded by its caller from a template file (loadFromStream, e.g. a letterhead before the run);
// the run itself loads nothing.

#include "Component.h"

class QIODevice;

namespace report {

class SubReport : public Component
{
    Q_OBJECT
    Q_PROPERTY(PrintBehavior printBehavior READ printBehavior WRITE setPrintBehavior)
    Q_PROPERTY(QString templateFileName READ templateFileName WRITE setTemplateFileName)
    Q_PROPERTY(bool parentWidth READ parentWidth WRITE setParentWidth)
    Q_PROPERTY(bool resetPageNo READ resetPageNo WRITE setResetPageNo)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    enum PrintBehavior { Child, Section, Fixed };
    Q_ENUM(PrintBehavior)

    explicit SubReport(QObject *parent = nullptr);
    ~SubReport() override;
    QString kind() const override { return QStringLiteral("SubReport"); }

    // Its own report (owned; never none).
    Report *childReport() const { return m_report; }

    PrintBehavior printBehavior() const { return m_behavior; }
    void setPrintBehavior(PrintBehavior b) { m_behavior = b; }
    const QString &templateFileName() const { return m_templateFileName; }
    void setTemplateFileName(const QString &f) { m_templateFileName = f; }
    // Takes the width of the band it lies in.
    bool parentWidth() const { return m_parentWidth; }
    void setParentWidth(bool v) { m_parentWidth = v; }
    bool resetPageNo() const { return m_resetPageNo; }
    void setResetPageNo(bool v) { m_resetPageNo = v; }

    // Loads its report from a definition stream (at the stream's template offset, with its
    // template's events); on any error the report stays as it was.
    void loadFromStream(QIODevice &stream);

private:
    Report *m_report;
    PrintBehavior m_behavior = Child;
    QString m_templateFileName;
    bool m_parentWidth = true;
    bool m_resetPageNo = false;
};

} // namespace report
