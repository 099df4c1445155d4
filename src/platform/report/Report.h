#pragma once

// A report definition: its settings, page setup, bands, groups and code module. A sub-report
// holds a report of its own. Pipelines are not part of the definition: the program registers
// them with the report it prints, and templates refer to them by their user names.

#include "ReportObject.h"

#include <QVariantMap>
#include <functional>
#include <memory>

namespace report {

class Band;
class Group;
class DataPipeline;
class ReportRun;
class ReportTemplate;
class SubReport;

class Report : public ReportObject
{
    Q_OBJECT
    Q_CLASSINFO("lengths", "paperWidth,paperHeight,marginLeft,marginTop,marginRight,marginBottom,columnWidth")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString language READ language WRITE setLanguage)
    Q_PROPERTY(Units units READ units WRITE setUnits)
    Q_PROPERTY(int passCount READ passCount WRITE setPassCount)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int columnWidth READ columnWidth WRITE setColumnWidth)
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString paperName READ paperName WRITE setPaperName)
    Q_PROPERTY(int paperWidth READ paperWidth WRITE setPaperWidth)
    Q_PROPERTY(int paperHeight READ paperHeight WRITE setPaperHeight)
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int marginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(int marginTop READ marginTop WRITE setMarginTop)
    Q_PROPERTY(int marginRight READ marginRight WRITE setMarginRight)
    Q_PROPERTY(int marginBottom READ marginBottom WRITE setMarginBottom)
    Q_PROPERTY(QString printerName READ printerName WRITE setPrinterName)
    Q_PROPERTY(int copies READ copies WRITE setCopies)
    Q_PROPERTY(QString documentName READ documentName WRITE setDocumentName)
    Q_PROPERTY(bool outlineEnabled READ outlineEnabled WRITE setOutlineEnabled)
    Q_PROPERTY(bool outlineVisible READ outlineVisible WRITE setOutlineVisible)
    Q_PROPERTY(QVariantMap parameters READ parameters WRITE setParameters)
    Q_PROPERTY(QString code READ code WRITE setCode)
public:
    // The unit the designer shows lengths in; the model keeps micrometres, the file millimetres.
    enum Units { Millimetres, Inches, ScreenPixels, PrinterPixels, Micrometres };
    Q_ENUM(Units)
    enum Orientation { Portrait, Landscape };
    Q_ENUM(Orientation)

    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    QString kind() const override { return QStringLiteral("Report"); }
    Report *report() const override { return const_cast<Report *>(this); }
    // The sub-report whose report this is, or none for a main report.
    SubReport *subReport() const;
    // The outermost report (the one printed).
    Report *mainReport() const;

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &v) { m_caption = v; }
    // The report language ("Default", "German", "English", "French", "Spanish", "Italian"): the
    // language of the texts the engine prints itself, such as "Seite 1 von 2".
    const QString &language() const { return m_language; }
    void setLanguage(const QString &v) { m_language = v; }
    Units units() const { return m_units; }
    void setUnits(Units v) { m_units = v; }
    int passCount() const { return m_passCount; }
    void setPassCount(int v) { m_passCount = v; }
    int columns() const { return m_columns; }
    void setColumns(int v) { m_columns = v; }
    int columnWidth() const { return m_columnWidth; }
    void setColumnWidth(int v) { m_columnWidth = v; }
    // User name of the pipeline the detail band runs over.
    const QString &dataPipeline() const { return m_dataPipeline; }
    void setDataPipeline(const QString &v) { m_dataPipeline = v; }

    const QString &paperName() const { return m_paperName; }
    void setPaperName(const QString &v) { m_paperName = v; }
    int paperWidth() const { return m_paperWidth; }
    void setPaperWidth(int v) { m_paperWidth = v; }
    int paperHeight() const { return m_paperHeight; }
    void setPaperHeight(int v) { m_paperHeight = v; }
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation v) { m_orientation = v; }
    int marginLeft() const { return m_marginLeft; }
    void setMarginLeft(int v) { m_marginLeft = v; }
    int marginTop() const { return m_marginTop; }
    void setMarginTop(int v) { m_marginTop = v; }
    int marginRight() const { return m_marginRight; }
    void setMarginRight(int v) { m_marginRight = v; }
    int marginBottom() const { return m_marginBottom; }
    void setMarginBottom(int v) { m_marginBottom = v; }
    const QString &printerName() const { return m_printerName; }
    void setPrinterName(const QString &v) { m_printerName = v; }
    int copies() const { return m_copies; }
    void setCopies(int v) { m_copies = v; }
    const QString &documentName() const { return m_documentName; }
    void setDocumentName(const QString &v) { m_documentName = v; }
    // Printable area of the page in micrometres (paper less margins).
    int printableWidth() const { return m_paperWidth - m_marginLeft - m_marginRight; }
    int printableHeight() const { return m_paperHeight - m_marginTop - m_marginBottom; }

    bool outlineEnabled() const { return m_outlineEnabled; }
    void setOutlineEnabled(bool v) { m_outlineEnabled = v; }
    bool outlineVisible() const { return m_outlineVisible; }
    void setOutlineVisible(bool v) { m_outlineVisible = v; }

    // Parameters by name (texts, numbers, booleans, dates).
    const QVariantMap &parameters() const { return m_parameters; }
    void setParameters(const QVariantMap &v) { m_parameters = v; }
    // The code module: the report's functions and event code as text.
    const QString &code() const { return m_code; }
    void setCode(const QString &v) { m_code = v; }

    // Bands other than those of groups: at most one of each type.
    Band *band(int type) const;
    // The band of that type, made when missing (group bands come with their group).
    Band *addBand(int type);
    void removeBand(int type);
    // The band handed to the caller (no longer owned), or none; and a band put back in its
    // place (the designer's undo).
    Band *takeBand(int type);
    void insertBand(Band *band);
    // Every band in print order: title, header, group headers (outer first), detail, group
    // footers (inner first), summary, footer, page summary, page style.
    QList<Band *> bands() const;

    const QList<Group *> &groups() const { return m_groups; }
    // A new innermost group.
    Group *addGroup(const QString &breakName = QString());
    void removeGroup(Group *group);
    // The same for groups, at a position of the group order.
    Group *takeGroup(Group *group);
    void insertGroup(int index, Group *group);

    // The component of that component name among this report's own (regions included,
    // sub-reports' reports not), or none.
    class Component *ownComponent(const QString &name) const;
    // A free component name "<base><n>" in this report.
    QString freeComponentName(const QString &base) const;

    // Pipelines registered by the program (not owned; a pipeline deleted drops out).
    void addPipeline(DataPipeline *pipeline);
    void removePipeline(DataPipeline *pipeline);
    QList<DataPipeline *> pipelines() const;
    // Look-ups through the main report's registry: by user name (what templates refer to) and
    // by component name (what program code uses). A user name without an exact match finds the
    // pipeline whose user name equals it ignoring case and "_" (the two spellings older templates
    // name one pipeline by); component names are exact.
    DataPipeline *pipelineByUserName(const QString &userName) const;
    DataPipeline *pipelineByName(const QString &name) const;

    // Page events every run of this report starts with (a run may set its own instead), so a
    // print, a preview and an export all see them.
    using PageEvent = std::function<void(ReportRun &)>;
    void setPageEvents(PageEvent onStartPage, PageEvent onEndPage);
    const PageEvent &startPageEvent() const;
    const PageEvent &endPageEvent() const;

    // Loading, saving and the template events.
    ReportTemplate &reportTemplate();

    // Empties the definition: settings to their defaults, no bands, no groups, no code.
    void clearDefinition();
    // Takes over the definition of another report (settings, bands, groups, kept properties),
    // leaving that one empty. Pipelines and template stay.
    void takeDefinition(Report &from);

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString m_caption;
    QString m_language = QStringLiteral("Default");
    Units m_units = Millimetres;
    int m_passCount = 2;
    int m_columns = 1;
    int m_columnWidth = 0;
    QString m_dataPipeline;
    QString m_paperName = QStringLiteral("A4");
    int m_paperWidth = 210000;
    int m_paperHeight = 297000;
    Orientation m_orientation = Portrait;
    int m_marginLeft = 6350;
    int m_marginTop = 6350;
    int m_marginRight = 6350;
    int m_marginBottom = 6350;
    QString m_printerName;
    int m_copies = 1;
    QString m_documentName;
    bool m_outlineEnabled = true;
    bool m_outlineVisible = true;
    QVariantMap m_parameters;
    QString m_code;
    QList<Group *> m_groups;
};

} // namespace report
