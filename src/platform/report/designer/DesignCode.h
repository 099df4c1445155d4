#pragma once

// The designer's code: the "Berechnungen" tab ("tabCode") with its side panel (data tree, event
// list, registered functions) beside a code editor with line numbers, and the dialog that edits
// one handler when code is edited only through dialogs. Handlers are functions of the report's
// code module under the engine's names; a variable's code is its calculation. Every committed
// change is one undo step.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/report/ReportObject.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {
class Report;
class ReportObject;
} // namespace report

namespace report::designer {

class DesignSession;

// Where a function sits in a code module: from "function" to its closing brace, the body
// between the braces. start is -1 when the module has no such function.
struct FunctionSpan
{
    int start = -1;
    int bodyStart = -1;
    int bodyEnd = -1;
    int end = -1;
};
FunctionSpan findFunction(const QString &code, const QString &name);
// The body of the function without its first and last line break; empty when there is none.
QString functionBody(const QString &code, const QString &name);
// The module with the function's body replaced, the function added at the end when missing, or
// removed when the body is blank.
QString withFunctionBody(const QString &code, const QString &name, const QString &body);

// One piece of code: a report's or band's event, a variable's calculation (event empty), or a
// report's whole module (event "*").
struct CodeTarget
{
    QPointer<ReportObject> object;
    QString event;

    bool isValid() const { return object; }
    bool isModule() const { return event == QLatin1String("*"); }
    Report *report() const;
    // The engine's function name of an event ("ReportBeforePrint", "DetailBandAfterPrint").
    QString handlerName() const;
    QString text() const;
    // The object holding the text: the variable, else the report of the code module.
    ReportObject *holder() const;
    // The property holding the text ("code" or "calculation") and its value with the text in.
    QString property() const;
    QVariant valueWith(const QString &text) const;
    // The name faults of this code carry.
    QString faultName() const;
    bool operator==(const CodeTarget &o) const { return object == o.object && event == o.event; }
};
// The events and calculations of a report in list order.
QList<CodeTarget> codeTargets(Report &report);

class CodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodeEditor(QWidget *parent = nullptr);
    int lineNumberWidth() const;
    // Puts the cursor at the start of that line (from 1).
    void gotoLine(int line);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LineNumberArea;
    void paintLineNumbers(QPaintEvent *event);
    QWidget *m_numbers;
};

// "tvCodeData": pipelines under their owners with their fields; a double click inserts the field.
QTreeWidget *makeCodeDataTree(Report &report, CodeEditor *editor, const char *objectName);
// The registered functions by category; a double click inserts the call.
QTreeWidget *makeCodeFunctionList(CodeEditor *editor);

class CodePage : public QWidget
{
    Q_OBJECT
public:
    CodePage(DesignSession &session, QWidget *parent = nullptr);
    ~CodePage() override;

    CodeEditor *editor() const { return m_editor; }
    QTreeWidget *events() const { return m_events; }
    QTreeWidget *dataTree() const { return m_data; }
    // The report whose code is shown (the main report or a sub-report's).
    void setReport(Report *report);
    Report *shownReport() const { return m_report; }
    // Lists the events again (all, or only those with code).
    void refresh();
    void setAllEvents(bool all);
    void showTarget(const CodeTarget &target);
    CodeTarget shownTarget() const { return m_target; }
    void showModule();
    // Adds an empty function to the module and shows the module.
    void newFunction();
    // Writes the editor's text into the report when it changed (one undo step).
    void commit();
    // Compiles everything; a fault message names each, the cursor goes to the first. True
    // when all compiles.
    bool check();

private:
    DesignSession &m_session;
    Report *m_report = nullptr;
    CodeTarget m_target;
    QString m_shownText;
    bool m_all = true;
    bool m_loading = false;
    CodeEditor *m_editor;
    QTreeWidget *m_events;
    QTreeWidget *m_data = nullptr;
    QWidget *m_dataPanel;
};

// One handler in a dialog ("dlgCalculations"): editor, data tree and functions. OK compiles
// first and keeps the dialog open on a fault; then the code is one undo step.
class CalculationDialog : public QDialog
{
    Q_OBJECT
public:
    CalculationDialog(DesignSession &session, const CodeTarget &target, QWidget *parent = nullptr);
    CodeEditor *editor() const { return m_editor; }
    void accept() override;

private:
    DesignSession &m_session;
    CodeTarget m_target;
    CodeEditor *m_editor;
};

} // namespace report::designer
