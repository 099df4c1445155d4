/*
 * Edits the script code of a report in two places: a page that stays open beside the design and a
 * modal dialog. Both work on a CodeTarget, which stands for the whole module, one event handler or
 * one variable's calculation, and turns the edited text back into the full value of the property
 * that stores it. Handlers have no storage of their own; they are functions found by name in the
 * report's code, so reading cuts a body out and writing splices it back in. The page keeps the
 * text it last loaded or stored and compares the editor with it to tell whether there is anything
 * to commit. Changes are written through the session's setProperty, and a flag keeps the page from
 * reacting to signals it causes itself.
 */
#include "DesignCode.h"

#include "DesignDialogs.h"
#include "DesignSession.h"

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportScript.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/ScriptFunction.h"
#include "platform/report/TextComponents.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// The index behind the brace that closes the one at open, skipping strings and comments; -1
// when it never closes.
int closingBrace(const QString &code, int open)
{
    // Depth is 0 before the opening brace is read, so open must point at it. For "{a{}}" with open
    // 0 the depth runs 1, 2, 1, 0 and the result is 5, one past the last brace.
    int depth = 0;
    for (int i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('/') && i + 1 < code.size() && code[i + 1] == QLatin1Char('/')) {
            const int nl = code.indexOf(QLatin1Char('\n'), i);
            if (nl < 0)
                return -1;
            // Jumps to the newline; the loop's own increment then steps past it. Braces in the
            // comment are not counted.
            i = nl;
        } else if (c == QLatin1Char('/') && i + 1 < code.size() && code[i + 1] == QLatin1Char('*')) {
            const int e = code.indexOf(QStringLiteral("*/"), i + 2);
            if (e < 0)
                return -1;
            // Lands on the slash that ends the comment, so the loop goes on with the character
            // behind it.
            i = e + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            // Stops on the matching quote and steps over the character after a backslash, so an
            // escaped quote does not end the string. An unterminated string runs to the end of the
            // code and gives -1.
            for (++i; i < code.size() && code[i] != c; ++i)
                if (code[i] == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}') && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// A variable's target has no event name, so its calculation needs a label of its own in the list.
QString eventText(const QString &event)
{
    return event.isEmpty() ? QStringLiteral("OnCalc") : event;
}

void insertAtCursor(CodeEditor *editor, const QString &text)
{
    editor->insertPlainText(text);
    editor->setFocus();
}

} // namespace

// Finds the function by its header and measures it. In "function f() {\nx\n}" start is 0,
// bodyStart 14 (behind the opening brace), bodyEnd 17 (the closing brace) and end 18. Without a
// header or a closing brace the span comes back untouched, which callers recognise by a negative
// start.
FunctionSpan findFunction(const QString &code, const QString &name)
{
    FunctionSpan span;
    // The name is escaped so that it matches literally, and the word boundary keeps "function"
    // from matching at the end of a longer word.
    const QRegularExpression re(QStringLiteral("\\bfunction\\s+%1\\s*\\(").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = re.match(code);
    if (!m.hasMatch())
        return span;
    // The search starts behind the opening parenthesis of the header, so the parameters are passed
    // over on the way to the brace.
    const int open = code.indexOf(QLatin1Char('{'), m.capturedEnd());
    const int end = open < 0 ? -1 : closingBrace(code, open);
    if (end < 0)
        return span;
    span.start = int(m.capturedStart());
    span.bodyStart = open + 1;
    span.bodyEnd = end - 1;
    span.end = end;
    return span;
}

QString functionBody(const QString &code, const QString &name)
{
    const FunctionSpan s = findFunction(code, name);
    if (s.start < 0)
        return QString();
    // One newline is taken off each end because withFunctionBody puts one there. A body stored as
    // "{\nx\n}" is therefore shown as "x", and repeated editing does not add blank lines.
    QString body = code.mid(s.bodyStart, s.bodyEnd - s.bodyStart);
    if (body.startsWith(QLatin1Char('\n')))
        body.remove(0, 1);
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    return body;
}

// Returns the whole code with one body exchanged. An existing header stays as it is, parameters
// included; a missing function is appended, and a blank body removes the function or leaves code
// without it unchanged.
QString withFunctionBody(const QString &code, const QString &name, const QString &body)
{
    const FunctionSpan s = findFunction(code, name);
    const bool blank = body.trimmed().isEmpty();
    if (s.start >= 0) {
        if (!blank)
            return code.left(s.bodyStart) + QLatin1Char('\n') + body + QLatin1Char('\n') + code.mid(s.bodyEnd);
        // The newline behind the closing brace goes too, otherwise removing a function would leave
        // an empty line in its place.
        int end = s.end;
        if (end < code.size() && code[end] == QLatin1Char('\n'))
            ++end;
        return code.left(s.start) + code.mid(end);
    }
    if (blank)
        return code;
    QString out = code;
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    // Both values go into one arg call, so a "%1" inside the body is kept as text and not
    // replaced.
    return out + QStringLiteral("function %1() {\n%2\n}\n").arg(name, body);
}

Report *CodeTarget::report() const
{
    return object ? object->report() : nullptr;
}

// The function name that ties a handler to its object: a band contributes its own prefix, the
// report the word "Report". Other objects have no handler and give an empty name.
QString CodeTarget::handlerName() const
{
    if (auto *band = qobject_cast<Band *>(object.data()))
        return bandHandlerPrefix(*band) + event;
    if (qobject_cast<Report *>(object.data()))
        return QStringLiteral("Report") + event;
    return QString();
}

// What the editor shows for the target. The variable is tested first because its calculation is
// stored on itself; everything else is read from the report's code, whole or as one function body.
QString CodeTarget::text() const
{
    if (auto *v = qobject_cast<Variable *>(object.data()))
        return v->calculation();
    Report *r = report();
    if (!r)
        return QString();
    return isModule() ? r->code() : functionBody(r->code(), handlerName());
}

// The object whose property is written. A band's handler is stored in the report's code, so for
// bands this is the report and not the band.
ReportObject *CodeTarget::holder() const
{
    if (qobject_cast<Variable *>(object.data()))
        return object.data();
    return report();
}

QString CodeTarget::property() const
{
    return qobject_cast<Variable *>(object.data()) ? QStringLiteral("calculation") : QStringLiteral("code");
}

// Gives the complete new property value, not just the edited piece. For a handler the body is
// merged into the report's code as it stands at the time of the call, so the other functions in it
// are kept.
QVariant CodeTarget::valueWith(const QString &text) const
{
    if (qobject_cast<Variable *>(object.data()) || isModule())
        return text;
    Report *r = report();
    return r ? withFunctionBody(r->code(), handlerName(), text) : QString();
}

// The name passed to the syntax check as the source of the code; a report without a name is called
// "Report".
QString CodeTarget::faultName() const
{
    if (qobject_cast<Variable *>(object.data()))
        return object->name();
    Report *r = report();
    return r ? (r->name().isEmpty() ? QStringLiteral("Report") : r->name()) : QString();
}

// The order matters because the event list stores positions in this list: the report's four
// events, then two for each band, then the variables. With two bands the report has 0 to 3, the
// bands 4 to 7, and variables start at 8. The module itself is not included.
QList<CodeTarget> codeTargets(Report &report)
{
    QList<CodeTarget> list;
    for (const char *e : {"BeforePrint", "AfterPrint", "OnStartPage", "OnEndPage"})
        list.append({&report, QString::fromLatin1(e)});
    for (Band *b : report.bands())
        for (const char *e : {"BeforePrint", "AfterPrint"})
            list.append({b, QString::fromLatin1(e)});
    forEachComponent(report, [&](Component *c, Band *) {
        if (qobject_cast<Variable *>(c))
            list.append({c, QString()});
    }, Depth::OwnReport);
    return list;
}

// A strip for the numbers that leaves its width and painting to the editor, since the positions of
// the text blocks are known there.
class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(CodeEditor *editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return {m_editor->lineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->paintLineNumbers(event); }

private:
    CodeEditor *m_editor;
};

CodeEditor::CodeEditor(QWidget *parent) : QPlainTextEdit(parent), m_numbers(new LineNumberArea(this))
{
    setObjectName(QStringLiteral("edtCode"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    setFont(mono);
    // The left margin keeps the text clear of the number strip. It follows the block count because
    // more digits need more room.
    auto update = [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); };
    connect(this, &QPlainTextEdit::blockCountChanged, this, update);
    // Keeps the strip level with the text: a vertical scroll moves its pixels by the same amount,
    // any other request repaints just the affected height.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy)
            m_numbers->scroll(0, dy);
        else
            m_numbers->update(0, rect.y(), m_numbers->width(), rect.height());
    });
    // Sets the margin once by hand, as no block count change has been signalled yet.
    update();
}

int CodeEditor::lineNumberWidth() const
{
    const int digits = QString::number(std::max(1, blockCount())).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

void CodeEditor::gotoLine(int line)
{
    // Lines count from 1 here and from 0 in the document. Zero and negative lines go to the first
    // line, and so does a line behind the end.
    const QTextBlock block = document()->findBlockByLineNumber(std::max(0, line - 1));
    QTextCursor c(block.isValid() ? block : document()->firstBlock());
    setTextCursor(c);
    centerCursor();
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    m_numbers->setGeometry(QRect(r.left(), r.top(), lineNumberWidth(), r.height()));
}

// Walks down from the first visible block, adding up block heights, and stops below the area to be
// repainted. Long documents therefore cost no more than what is on screen.
void CodeEditor::paintLineNumbers(QPaintEvent *event)
{
    QPainter p(m_numbers);
    p.fillRect(event->rect(), palette().window());
    p.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible())
            p.drawText(0, top, m_numbers->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
        top += height;
        block = block.next();
    }
}

// Builds a tree of owner, pipeline and field. The tree has no parent, so the caller must put it
// into a layout or splitter that takes it over; the editor must already exist, as double clicks
// insert into it.
QTreeWidget *makeCodeDataTree(Report &report, CodeEditor *editor, const char *objectName)
{
    auto *tree = new QTreeWidget;
    tree->setObjectName(QString::fromLatin1(objectName));
    tree->setHeaderHidden(true);
    QHash<QString, QTreeWidgetItem *> owners;
    // Pipelines come from the main report, so a subreport's code is offered the same data.
    for (DataPipeline *p : report.mainReport()->pipelines()) {
        if (!p->isVisible())
            continue;
        const QString owner = p->parent() ? p->parent()->objectName() : QString();
        // A reference into the hash: the first pipeline of an owner finds null and creates the
        // node in place, later ones reuse it.
        QTreeWidgetItem *&node = owners[owner];
        if (!node)
            node = new QTreeWidgetItem(tree, {owner});
        auto *pipe = new QTreeWidgetItem(node, {p->userName()});
        for (const PipelineField &f : p->fields()) {
            const QString alias = f.alias.isEmpty() ? f.fieldName : f.alias;
            auto *item = new QTreeWidgetItem(pipe, {alias});
            // The text a double click inserts, for example Orders['Total']. Only fields carry it,
            // so double clicks on owners and pipelines insert nothing.
            item->setData(0, Qt::UserRole, QStringLiteral("%1['%2']").arg(p->userName(), alias));
        }
    }
    tree->expandToDepth(0);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, editor, [editor](QTreeWidgetItem *item) {
        const QString text = item->data(0, Qt::UserRole).toString();
        if (!text.isEmpty())
            insertAtCursor(editor, text);
    });
    return tree;
}

QTreeWidget *makeCodeFunctionList(CodeEditor *editor)
{
    auto *list = new QTreeWidget;
    list->setObjectName(QStringLiteral("tvCodeFunctions"));
    list->setHeaderHidden(true);
    QHash<QString, QTreeWidgetItem *> groups;
    for (const QString &name : ScriptFunctionRegistry::names()) {
        const auto f = ScriptFunctionRegistry::function(name);
        if (!f)
            continue;
        QTreeWidgetItem *&group = groups[f->category()];
        if (!group)
            group = new QTreeWidgetItem(list, {f->category()});
        auto *item = new QTreeWidgetItem(group, {f->signature().isEmpty() ? name : f->signature()});
        // The row shows the signature when there is one, but the inserted text is just the name
        // with empty parentheses.
        item->setData(0, Qt::UserRole, name + QStringLiteral("()"));
    }
    list->expandAll();
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, editor, [editor](QTreeWidgetItem *item) {
        const QString text = item->data(0, Qt::UserRole).toString();
        if (!text.isEmpty())
            insertAtCursor(editor, text);
    });
    return list;
}

CodePage::CodePage(DesignSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("tabCode"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("splCode"));
    layout->addWidget(split);
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("pnlCodeSide"));
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // Created before the data tree and the function list, which both connect to it.
    m_editor = new CodeEditor;
    m_dataPanel = new QWidget;
    m_dataPanel->setObjectName(QStringLiteral("pnlCodeData"));
    new QVBoxLayout(m_dataPanel);
    m_dataPanel->layout()->setContentsMargins(0, 0, 0, 0);
    m_events = new QTreeWidget;
    m_events->setObjectName(QStringLiteral("lvCodeEvents"));
    m_events->setColumnCount(3);
    m_events->setHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("Ereignis"), QStringLiteral("Code")});
    m_events->setRootIsDecorated(false);
    m_events->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *functions = new QWidget;
    functions->setObjectName(QStringLiteral("pnlCodeFunctions"));
    auto *fl = new QVBoxLayout(functions);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(makeCodeFunctionList(m_editor));
    sideLayout->addWidget(m_dataPanel, 1);
    sideLayout->addWidget(m_events, 1);
    sideLayout->addWidget(functions, 1);
    split->addWidget(side);
    split->addWidget(m_editor);
    split->setStretchFactor(1, 1);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmCodeEvents"));
    QAction *module = menu->addAction(QStringLiteral("Code-Modul anzeigen"));
    module->setObjectName(QStringLiteral("mniCodeShowModule"));
    connect(module, &QAction::triggered, this, &CodePage::showModule);
    connect(m_events, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &at) {
        menu->popup(m_events->viewport()->mapToGlobal(at));
    });
    // Fires for the user's choice and also while refresh clears and refills the list; m_loading
    // filters out the latter.
    connect(m_events, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item || m_loading)
            return;
        // The position is read before showTarget runs, because its refresh clears the list and
        // deletes this item. The targets are built anew, so the position is checked against their
        // current number.
        const int i = item->data(0, Qt::UserRole).toInt();
        const QList<CodeTarget> all = m_report ? codeTargets(*m_report) : QList<CodeTarget>();
        if (i >= 0 && i < all.size())
            showTarget(all[i]);
    });
    // A changed report (undo, other edits) shows again what it now holds.
    connect(&m_session, &DesignSession::changed, this, [this] {
        // m_loading is set while the page stores its own text, so that change does not reload the
        // editor.
        if (m_loading || !isVisible())
            return;
        // Reloads only when the editor holds no uncommitted text; otherwise just the event list is
        // brought up to date and the typing stays.
        if (m_editor->toPlainText() == m_shownText)
            showTarget(m_target);
        refresh();
    });
    setReport(&session.report());
}

CodePage::~CodePage() = default;

// Switches the page to another report, which must not be null. The commit comes first, while the
// target still refers to the old report; the data tree is then rebuilt and the new module shown.
void CodePage::setReport(Report *report)
{
    commit();
    m_report = report;
    auto *layout = m_dataPanel->layout();
    if (m_data)
        delete m_data;
    m_data = makeCodeDataTree(*report, m_editor, "tvCodeData");
    layout->addWidget(m_data);
    m_target = {};
    refresh();
    showModule();
}

void CodePage::refresh()
{
    if (!m_report)
        return;
    // Clearing the list and setting the current row both emit currentItemChanged, which would
    // otherwise open a target in the middle of the rebuild.
    m_loading = true;
    m_events->clear();
    const QList<CodeTarget> all = codeTargets(*m_report);
    for (int i = 0; i < all.size(); ++i) {
        const CodeTarget &t = all[i];
        const bool has = !t.text().trimmed().isEmpty();
        if (!m_all && !has)
            continue;
        QString object = t.object->name();
        if (auto *b = qobject_cast<Band *>(t.object.data()))
            object = bandCaption(*b);
        else if (qobject_cast<Report *>(t.object.data()))
            object = QStringLiteral("Report");
        auto *item = new QTreeWidgetItem(m_events, {object, eventText(t.event), has ? QStringLiteral("Ja") : QString()});
        // Stores the position in the full list, not the row. If only the AfterPrint of the first
        // band has code and empty events are hidden, row 0 stores 5.
        item->setData(0, Qt::UserRole, i);
        if (t == m_target)
            m_events->setCurrentItem(item);
    }
    m_loading = false;
}

void CodePage::setAllEvents(bool all)
{
    m_all = all;
    refresh();
}

void CodePage::showTarget(const CodeTarget &target)
{
    // Text is written back only when moving to a different target. Showing the same one again
    // loads what the report holds, as needed after an undo.
    if (!(target == m_target))
        commit();
    m_loading = true;
    m_target = target;
    m_shownText = target.isValid() ? target.text() : QString();
    m_editor->setPlainText(m_shownText);
    m_editor->setEnabled(target.isValid());
    m_loading = false;
    refresh();
}

void CodePage::showModule()
{
    if (m_report)
        showTarget({m_report, QStringLiteral("*")});
}

void CodePage::newFunction()
{
    showModule();
    if (!m_report)
        return;
    QString name;
    // The empty name forces the first pass, then numbers are tried until one is free: with
    // NeueFunktion1 present the result is NeueFunktion2.
    for (int n = 1; name.isEmpty() || findFunction(m_editor->toPlainText(), name).start >= 0; ++n)
        name = QStringLiteral("NeueFunktion%1").arg(n);
    QString text = m_editor->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += QStringLiteral("function %1() {\n}\n").arg(name);
    m_editor->setPlainText(text);
    commit();
    // The text ends with the header line and the brace line, so the newline count less one is the
    // header's line. In an empty module that is 2 - 1 = 1.
    m_editor->gotoLine(int(text.count(QLatin1Char('\n'))) - 1);
}

// Stores the editor's text if it differs from what was last loaded or stored; unchanged text
// causes no change in the session.
void CodePage::commit()
{
    if (!m_target.isValid())
        return;
    const QString text = m_editor->toPlainText();
    if (text == m_shownText)
        return;
    m_loading = true;
    // Updated before the property is set, so the editor already counts as unchanged when the
    // session reports the change.
    m_shownText = text;
    m_session.setProperty({m_target.holder()}, m_target.property(), m_target.valueWith(text), QStringLiteral("Berechnung"));
    m_loading = false;
    refresh();
}

bool CodePage::check()
{
    // The check reads the report, not the editor, so pending text has to be stored first.
    commit();
    const QList<ScriptFault> faults = checkScriptSyntax(m_session.report());
    if (faults.isEmpty()) {
        designerWarning(this, QStringLiteral("Prüfen"), QStringLiteral("Die Berechnungen enthalten keine Fehler."));
        return true;
    }
    // The cursor goes to the first fault: a variable's calculation, else the module.
    const ScriptFault &first = faults.first();
    CodeTarget target;
    forEachComponent(m_session.report(), [&](Component *c, Band *) {
        if (!target.isValid() && qobject_cast<Variable *>(c) && c->name() == first.name)
            target = {c, QString()};
    });
    // The variable may belong to a different report than the one on the page. The switch must come
    // before showTarget, because setReport resets the target and shows the module.
    if (target.isValid() && target.report() != m_report)
        setReport(target.report());
    if (target.isValid())
        showTarget(target);
    else
        showModule();
    m_editor->gotoLine(first.line);
    designerWarning(this, QStringLiteral("Prüfen"),
                    QStringLiteral("Die Berechnungen enthalten Fehler:\r\n%1").arg(scriptFaultsText(faults)));
    return false;
}

// Edits a copy of the target's text; the session is touched only in accept, so Cancel simply drops
// it. The target must have a report, as the data tree is built from it.
CalculationDialog::CalculationDialog(DesignSession &session, const CodeTarget &target, QWidget *parent)
    : QDialog(parent), m_session(session), m_target(target)
{
    setObjectName(QStringLiteral("dlgCalculations"));
    setWindowTitle(QStringLiteral("Berechnungen"));
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal);
    m_editor = new CodeEditor;
    m_editor->setPlainText(target.text());
    auto *side = new QSplitter(Qt::Vertical);
    side->setObjectName(QStringLiteral("pnlCodeSide"));
    side->addWidget(makeCodeDataTree(*target.report(), m_editor, "tvCodeData"));
    side->addWidget(makeCodeFunctionList(m_editor));
    split->addWidget(side);
    split->addWidget(m_editor);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CalculationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(800, 500);
}

void CalculationDialog::accept()
{
    // The object can disappear while the dialog is open; then there is nowhere to store the text
    // and the dialog closes as cancelled.
    if (!m_target.isValid())
        return QDialog::reject();
    const QString text = m_editor->toPlainText();
    const QVariant value = m_target.valueWith(text);
    // Checks the value as it would be stored, so a handler's body is tried together with the
    // module around it. A fault keeps the dialog open and stores nothing.
    const QList<ScriptFault> faults = checkScriptSource(m_target.faultName(), value.toString());
    if (!faults.isEmpty()) {
        m_editor->gotoLine(faults.first().line);
        designerWarning(this, windowTitle(),
                        QStringLiteral("Die Berechnung enthält einen Fehler: %1 (Zeile %2)").arg(faults.first().message).arg(faults.first().line));
        return;
    }
    // Accepting unchanged text closes the dialog without a change in the session.
    if (text != m_target.text())
        m_session.setProperty({m_target.holder()}, m_target.property(), value, QStringLiteral("Berechnung"));
    QDialog::accept();
}

} // namespace report::designer
