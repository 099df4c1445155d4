// The designer's code tab and dialogs, its File menu with the changed flag, the preview tab, the
// settings file and the owner hooks.

#include "DesignerTestUtil.h"

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/ScriptFunction.h"
#include "platform/report/Preview.h"
#include "platform/report/ReportPage.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DesignCode.h"
#include "platform/ui/DialogSeam.h"

#include <QFile>
#include <QTextCursor>
#include <QTreeWidgetItemIterator>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace report;
using designertest::Shown;
namespace ui = ferolt::ui;

namespace {

// Answers every dialog: file dialogs with the path given, messages recorded and answered.
struct Answers
{
    // The responder holds this object's address and reads the fields when a dialog comes up, so a
    // test may change file or answer between dialogs, and the object must not be copied or moved.
    Answers()
    {
        ui::setDialogResponder([this](const ui::DialogRequest &r) {
            ui::DialogAnswer a;
            if (r.kind == ui::DialogKind::OpenFile || r.kind == ui::DialogKind::SaveFile) {
                // File dialogs leave no entry in messages, so a test that counts messages counts
                // texts shown to the user and nothing else.
                if (!file.isEmpty())
                    a.files << file;
                return a;
            }
            messages << r.text;
            a.result = answer;
            return a;
        });
    }
    // Puts back an empty responder, not the one set earlier, so two of these must not be nested.
    ~Answers() { ui::setDialogResponder({}); }
    QString file;
    int answer = ui::ButtonOk;
    QStringList messages;
};

// A report with one detail band and one label in it, the starting point of nearly every test here.
// Scripts address the label as Label1, and the caption "Entwurf" is the design value that a
// preview run must not overwrite.
struct LabelReport
{
    LabelReport()
    {
        detail = report.addBand(Band::Detail);
        detail->setHeight(20000);
        label = detail->add<Label>(QStringLiteral("Label1"));
        label->setCaption(QStringLiteral("Entwurf"));
        label->setWidth(40000);
        label->setHeight(5000);
    }
    Report report;
    Band *detail;
    Label *label;
};

// Flattens the texts of all preview pages in page order. The list is empty both before there is a
// preview and after a run that gave no pages.
QStringList previewTexts(designer::ReportDesigner &d)
{
    QStringList texts;
    if (d.preview())
        for (const ReportPage &p : d.preview()->viewer()->pages())
            texts << p.texts();
    return texts;
}

// Finds a tab page by its object name. The search has to go down through the tab widget's
// children, since Qt keeps the pages inside an inner stacked widget; an unknown name gives null.
QWidget *tab(designer::ReportDesigner &d, const char *name)
{
    return d.tabs()->findChild<QWidget *>(QString::fromLatin1(name));
}

// Selects the row of an event and returns the target the page then shows, so the call also changes
// what the editor edits. A missing row records a failure and returns a default target, which the
// caller can catch with isValid().
designer::CodeTarget targetIn(designer::CodePage *page, const QString &object, const QString &event)
{
    QTreeWidget *list = page->events();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(0) == object && item->text(1) == event) {
            // The row has to be current before shownTarget() is read, or the answer would belong
            // to the row selected earlier.
            list->setCurrentItem(item);
            return page->shownTarget();
        }
    }
    ADD_FAILURE() << "no event " << object.toStdString() << " " << event.toStdString();
    return {};
}

} // namespace

TEST(DesignerCode, FunctionsOfTheModuleAreFoundReplacedAddedAndRemoved)
{
    // Plain brace counting fails on this text: after the function's and the if's opening braces
    // the depth is 2, the quoted brace makes it 1 and the if's own closing brace 0, so the body
    // would end one line too early.
    const QString code = QStringLiteral("var n = 0; // { not a brace\n"
                                        "function DetailBeforePrint() {\n  if (n) { s = '}'; }\n}\n"
                                        "function Other() { return 1; }\n");
    // The line breaks next to the outer braces are not part of the body, while the indentation is.
    EXPECT_EQ(designer::functionBody(code, QStringLiteral("DetailBeforePrint")), QStringLiteral("  if (n) { s = '}'; }"));
    const QString replaced = designer::withFunctionBody(code, QStringLiteral("DetailBeforePrint"), QStringLiteral("  n = 2;"));
    EXPECT_EQ(designer::functionBody(replaced, QStringLiteral("DetailBeforePrint")), QStringLiteral("  n = 2;"));
    EXPECT_TRUE(replaced.endsWith(QStringLiteral("function Other() { return 1; }\n")));
    // A function the code does not have yet goes in after the existing text, which stays unchanged
    // character for character.
    const QString added = designer::withFunctionBody(code, QStringLiteral("ReportAfterPrint"), QStringLiteral("n = 3;"));
    EXPECT_TRUE(added.startsWith(code));
    EXPECT_EQ(designer::functionBody(added, QStringLiteral("ReportAfterPrint")), QStringLiteral("n = 3;"));
    // A blank body takes the function away; another function's name is not a prefix match.
    const QString removed = designer::withFunctionBody(code, QStringLiteral("DetailBeforePrint"), QStringLiteral("  "));
    // The line break after the closing brace goes too, so no empty line is left between the
    // neighbours.
    EXPECT_EQ(removed, QStringLiteral("var n = 0; // { not a brace\nfunction Other() { return 1; }\n"));
    // A start of -1 means not found.
    EXPECT_EQ(designer::findFunction(code, QStringLiteral("Oth")).start, -1);
}

TEST(DesignerCode, BracesInCommentsStringsAndDivisionsDoNotEndAFunction)
{
    // Each body has a brace that must not count, or a slash that could be misread. In the second,
    // taking the division for the start of a regular expression would swallow everything up to the
    // slash of the comment and leave the comment's brace counted. In the third, the escaped quote
    // must not close the string, or the brace after it would count.
    const struct
    {
        const char *body;
    } cases[] = {
        {"  /* } */ a = 1;"},
        {"  a = 4 / 2; /* { */ b = '}';"},
        {"  s = \"\\\"}\"; t = `}`;"},
        {"  // }\n  a = 1;"},
        {"  if (a) { b = c / d; }"},
    };
    for (const auto &c : cases) {
        const QString body = QString::fromUtf8(c.body).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // G stands behind F as a probe: if the scan ended F too early or too late, G's body would
        // be at risk as well.
        const QString code = QStringLiteral("function F() {\n") + body + QStringLiteral("\n}\nfunction G() { return 2; }\n");
        EXPECT_EQ(designer::functionBody(code, QStringLiteral("F")), body) << c.body;
        // On a single line there is no line break to drop, so the spaces inside the braces stay.
        EXPECT_EQ(designer::functionBody(code, QStringLiteral("G")), QStringLiteral(" return 2; ")) << c.body;
    }
    // An unclosed comment or function is no function.
    EXPECT_EQ(designer::findFunction(QStringLiteral("function F() { /* }"), QStringLiteral("F")).start, -1);
    // The text ends at depth 1 here. In the next case the only closing brace sits behind a line
    // comment, which comes to the same thing.
    EXPECT_EQ(designer::findFunction(QStringLiteral("function F() { a = 1;"), QStringLiteral("F")).start, -1);
    EXPECT_EQ(designer::findFunction(QStringLiteral("function F() { // }"), QStringLiteral("F")).start, -1);
}

TEST(DesignerCode, TheDataTreeAndFunctionsInsertAtTheCursor)
{
    LabelReport r;
    designer::CodeEditor editor;
    editor.setPlainText(QStringLiteral("Value = ;"));
    QTextCursor cursor = editor.textCursor();
    // Position 8 lies between the space and the semicolon, so the inserted call lands before the
    // semicolon.
    cursor.setPosition(8);
    editor.setTextCursor(cursor);
    // The category becomes the parent row and the signature the visible text; what gets inserted
    // is the separate user data, the name with empty parentheses.
    struct Plain : ScriptFunction
    {
        QString category() const override { return QStringLiteral("Text"); }
        QString signature() const override { return QStringLiteral("FEPlainText(Text: String): String"); }
        QVariant execute(const QList<ScriptArgument> &) override { return QString(); }
    };
    // Registration has to come before the list is built, as the list is filled from the registry.
    // It is undone straight after so that other tests in the process do not meet this function;
    // the finished row stays.
    ScriptFunctionRegistry::registerFunction(QStringLiteral("FEPlainText"), std::make_shared<Plain>());
    std::unique_ptr<QTreeWidget> functions(designer::makeCodeFunctionList(&editor));
    ScriptFunctionRegistry::unregisterFunction(QStringLiteral("FEPlainText"));
    QTreeWidgetItem *item = nullptr;
    // The loop stops at the first match, so item keeps that row.
    for (QTreeWidgetItemIterator it(functions.get()); *it && !item; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("FEPlainText()"))
            item = *it;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(0), QStringLiteral("FEPlainText(Text: String): String"));
    EXPECT_EQ(item->parent()->text(0), QStringLiteral("Text"));
    // Emitting the signal stands in for the mouse and needs no visible widget.
    emit functions->itemDoubleClicked(item, 0);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Value = FEPlainText();"));

    // A field of a pipeline goes in by its alias.
    QObject owner;
    // The tree groups pipelines under the object name of their owner, so this name is the top row
    // and the pipeline's alias "Kopf" the child below it.
    owner.setObjectName(QStringLiteral("Daten"));
    DataPipeline pipe(QStringLiteral("plKopf"), QStringLiteral("Kopf"), nullptr, &owner);
    r.report.addPipeline(&pipe);
    std::unique_ptr<QTreeWidget> data(designer::makeCodeDataTree(r.report, &editor, "tvCodeData"));
    ASSERT_EQ(data->topLevelItemCount(), 1);
    EXPECT_EQ(data->topLevelItem(0)->text(0), QStringLiteral("Daten"));
    EXPECT_EQ(data->topLevelItem(0)->child(0)->text(0), QStringLiteral("Kopf"));
}

// Follows one event script all the way: typed in the code tab, run by the preview, saved, loaded
// into a second report and undone in the first.
TEST(DesignerCode, ABandEventShowsInThePreviewSurvivesReloadAndIsOneUndoStep)
{
    QTemporaryDir dir;
    LabelReport r;
    Shown s(r.report);
    designer::CodePage *page = s.designer->codePage();
    s.designer->tabs()->setCurrentWidget(page);
    // The list shows the band under its German label, while the function written to the module is
    // called DetailBandBeforePrint, as the check after loading shows.
    const designer::CodeTarget t = targetIn(page, QStringLiteral("Detailbereich"), QStringLiteral("BeforePrint"));
    ASSERT_TRUE(t.isValid());
    page->editor()->setPlainText(QStringLiteral("Label1.Caption = 'Aus dem Code';"));
    // Nothing here stores the editor's text explicitly. By the time the preview runs it must have
    // reached the report's code, and as exactly one undo command.
    s.designer->tabs()->setCurrentWidget(tab(*s.designer, "tabPreview"));
    EXPECT_TRUE(previewTexts(*s.designer).contains(QStringLiteral("Aus dem Code")));
    EXPECT_EQ(r.label->caption(), QStringLiteral("Entwurf")); // the run leaves the definition alone
    EXPECT_EQ(s.session().undoStack().count(), 1);
    EXPECT_TRUE(s.designer->isModified());

    const QString path = dir.filePath(QStringLiteral("code.fkrf"));
    // Set up only now, because saveAs() asks for a path and this answers with it.
    Answers answers;
    answers.file = path;
    ASSERT_TRUE(s.designer->saveAs());
    EXPECT_FALSE(s.designer->isModified());
    // A second report with its own designer makes sure the code compared below came from the file
    // and not from memory.
    LabelReport other;
    Shown t2(other.report);
    ASSERT_TRUE(t2.designer->loadFile(path));
    EXPECT_EQ(designer::functionBody(other.report.code(), QStringLiteral("DetailBandBeforePrint")),
              QStringLiteral("Label1.Caption = 'Aus dem Code';"));
    EXPECT_EQ(t2.designer->recentFiles(), QStringList{path});

    // Undo takes the code away again in one step.
    s.session().undoStack().undo();
    // Trimmed because whitespace may remain; undo still reaches back past the save.
    EXPECT_TRUE(r.report.code().trimmed().isEmpty());
}

TEST(DesignerCode, CheckListsTheFaultyCalculationAndPutsTheCursorOnIt)
{
    LabelReport r;
    auto *v = r.detail->add<Variable>(QStringLiteral("Variable1"));
    // The fault is on the second line, so a check that always reported the first line would be
    // noticed.
    v->setCalculation(QStringLiteral("var a = 1;\nValue = a +* 2;"));
    Shown s(r.report);
    Answers answers;
    s.designer->action(QStringLiteral("mniCodeCheck"))->trigger();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages.first().contains(QStringLiteral("\"Variable1\" (Zeile 2)"))) << answers.messages.first().toStdString();
    designer::CodePage *page = s.designer->codePage();
    EXPECT_EQ(s.designer->tabs()->currentWidget(), page);
    EXPECT_EQ(page->shownTarget().object, v);
    EXPECT_EQ(page->editor()->textCursor().blockNumber(), 1);

    v->setCalculation(QStringLiteral("Value = 1;"));
    // The calculation was changed directly on the component, so the target is shown again to bring
    // the editor's text in line before the second check.
    page->showTarget(page->shownTarget());
    answers.messages.clear();
    s.designer->action(QStringLiteral("mniCodeCheck"))->trigger();
    EXPECT_EQ(answers.messages, QStringList{QStringLiteral("Die Berechnungen enthalten keine Fehler.")});
}

TEST(DesignerCode, InDialogModeOkCompilesFirstAndACalculationPreviews)
{
    LabelReport r;
    auto *v = r.detail->add<Variable>(QStringLiteral("Variable1"));
    // The label takes up 5000 of the band's 20000 in height; starting at 8000 keeps the variable
    // clear of it and, at 5000 high, inside the band.
    v->setTop(8000);
    v->setWidth(30000);
    v->setHeight(5000);
    Shown s(r.report);
    // In this mode both the code tab and the Code menu vanish, and calculations are reached
    // through the component's context menu.
    s.designer->setCodeOnlyThroughDialogs(true);
    QTabWidget *tabs = s.designer->tabs();
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(s.designer->codePage())));
    EXPECT_FALSE(s.designer->findChild<QMenu *>(QStringLiteral("mnuCode"))->menuAction()->isVisible());
    QMenu *menu = s.designer->contextMenuFor(v);
    ASSERT_TRUE(menu);
    QAction *calc = menu->findChild<QAction *>(QStringLiteral("Calculations..."));
    ASSERT_TRUE(calc);

    Answers answers;
    // The callback has to be registered before the action is triggered, since the trigger returns
    // only once the dialog is closed.
    designertest::onNextDialog([&](QDialog *dialog) {
        auto *editor = dialog->findChild<designer::CodeEditor *>();
        editor->setPlainText(QStringLiteral("Value = (2 *;"));
        // Accepting compiles the text first. On a fault it shows one message, stays open and
        // stores nothing, so the calculation is still empty below.
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible()); // the fault keeps it open
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages.first().startsWith(QStringLiteral("Die Berechnung enthält einen Fehler: ")));
        EXPECT_TRUE(answers.messages.first().endsWith(QStringLiteral("(Zeile 1)")));
        EXPECT_TRUE(v->calculation().isEmpty());
        // Accepted without a closing semicolon and stored exactly as typed; the preview then
        // prints 2 * 21 as 42.
        editor->setPlainText(QStringLiteral("Value = 2 * 21"));
        dialog->accept();
    });
    calc->trigger();
    EXPECT_EQ(v->calculation(), QStringLiteral("Value = 2 * 21"));
    // The rejected attempt left no undo step, so only the successful one is counted.
    EXPECT_EQ(s.session().undoStack().count(), 1);
    tabs->setCurrentWidget(tab(*s.designer, "tabPreview"));
    EXPECT_TRUE(previewTexts(*s.designer).contains(QStringLiteral("42")));
}

TEST(DesignerCode, ARunTimeErrorShowsInThePreviewTabAndLeavesTheDesign)
{
    LabelReport r;
    // The caption is set before the unknown function is called, so the run fails halfway with a
    // change already made. That change must not show up in the design.
    r.report.setCode(QStringLiteral("function DetailBandBeforePrint() {\n  Label1.Caption = 'X';\n  nichtDa();\n}\n"));
    Shown s(r.report);
    s.designer->tabs()->setCurrentWidget(tab(*s.designer, "tabPreview"));
    auto *error = s.designer->findChild<QLabel *>(QStringLiteral("lblPreviewError"));
    ASSERT_TRUE(error);
    // A widget counts as visible in Qt only if its parents are shown too, so this also needs the
    // preview tab to be the current one.
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(QStringLiteral("nichtDa"))) << error->text().toStdString();
    // A failed run shows no pages at all, not the part finished before the error.
    EXPECT_TRUE(previewTexts(*s.designer).isEmpty());
    EXPECT_EQ(r.label->caption(), QStringLiteral("Entwurf"));
    EXPECT_FALSE(s.designer->isModified());
    // Mended, the next visit shows pages and no error.
    r.report.setCode(QString());
    // Leaving the tab and coming back is what starts a new run; changing the code alone does not
    // refresh the preview.
    s.designer->tabs()->setCurrentWidget(tab(*s.designer, "tabDesign"));
    s.designer->tabs()->setCurrentWidget(tab(*s.designer, "tabPreview"));
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(previewTexts(*s.designer).contains(QStringLiteral("Entwurf")));
}

TEST(DesignerFile, AFailedSaveKeepsTheOldFileAndAForeignFileKeepsTheReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorlage.fkrf"));
    LabelReport r;
    Shown s(r.report);
    // With a file name set, save() needs no file dialog, which matters because no responder is
    // installed yet.
    s.designer->setFileName(path);
    ASSERT_TRUE(s.designer->save());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // The size limit further down is 64 bytes, so a smaller template would still fit and the save
    // would not fail.
    ASSERT_GT(before.size(), 64);
    f.close();

    // Marks the design as changed and makes its content differ from the saved bytes, so a save
    // that got through would show in the comparison.
    s.session().placeComponents({{r.label, QRect(20000, 2000, 40000, 5000), nullptr}}, QStringLiteral("Verschieben"));
    Answers answers;
    // Runs one save that must fail and checks three things: one message, the changed flag still
    // set and the old file unchanged byte for byte. The text in how names the case in a failure,
    // since both cases run the same lines.
    auto failedSaveKeepsTheFile = [&](const char *how) {
        answers.messages.clear();
        EXPECT_FALSE(s.designer->save()) << how;
        ASSERT_EQ(answers.messages.size(), 1) << how;
        EXPECT_TRUE(answers.messages.first().startsWith(QStringLiteral("Die Vorlage konnte nicht gespeichert werden: "))) << how;
        EXPECT_TRUE(s.designer->isModified()) << how;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << how;
        f.close();
    };
    // A folder the user may not write to (root writes anyway), and a disk that takes no more.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() != 0)
        failedSaveKeepsTheFile("read-only folder");
    // Write access comes back so that the next failure is due to the size limit alone and the
    // temporary folder can be removed at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        struct rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error instead, so this must come before the limit is lowered
        // and be undone after it is raised again.
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit drops. The hard limit stays, so a process without special rights can
        // raise the soft one again. The limit holds for the whole process, so nothing else should
        // write files in this block.
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
        failedSaveKeepsTheFile("file size limit");
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }

    // Not a template: the message, the report as it was.
    const QString pdf = dir.filePath(QStringLiteral("rechnung.pdf"));
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n");
    p.close();
    answers.messages.clear();
    answers.file = pdf;
    // With the flag cleared there are no changes to ask about, so the single message counted below
    // is the one about the foreign file.
    s.designer->setModified(false);
    EXPECT_FALSE(s.designer->openFile());
    EXPECT_EQ(answers.messages.size(), 1);
    // Comparing pointers shows that the band is still the same object and was not rebuilt. The
    // label's left edge of 20000 is the moved position, which no successful save ever wrote.
    EXPECT_EQ(r.report.band(Band::Detail), r.detail);
    EXPECT_EQ(r.label->left(), 20000);
    EXPECT_EQ(s.designer->fileName(), path);
}

TEST(DesignerFile, TheChangedFlagFollowsUndoSaveAndTheCloseQuestion)
{
    QTemporaryDir dir;
    LabelReport r;
    auto designer = std::make_unique<designer::ReportDesigner>(r.report);
    designer->setFileName(dir.filePath(QStringLiteral("a.fkrf")));
    QList<bool> signalled;
    QObject::connect(designer.get(), &designer::ReportDesigner::modifiedChanged, [&](bool on) { signalled << on; });
    designer::DesignSession &session = designer->session();
    session.placeComponents({{r.label, QRect(5000, 2000, 40000, 5000), nullptr}}, QStringLiteral("Verschieben"));
    EXPECT_TRUE(designer->isModified());
    session.undoStack().undo();
    EXPECT_FALSE(designer->isModified());
    session.undoStack().redo();
    ASSERT_TRUE(designer->save());
    EXPECT_FALSE(designer->isModified());
    // One signal for each change of state: the move sets the flag, undo clears it, redo sets it
    // and the save clears it.
    EXPECT_EQ(signalled, (QList<bool>{true, false, true, false}));

    // Closing with changes asks: Abbrechen stays, Nein discards back to the saved state.
    QList<int> answers{ui::ButtonCancel, ui::ButtonNo};
    int asked = 0;
    // The question is a static setting shared by all designers, so it is cleared again after the
    // dialog.
    designer::ReportDesigner::setChangesQuestion([&] { return answers.at(asked++); });
    session.placeComponents({{r.label, QRect(9000, 2000, 40000, 5000), nullptr}}, QStringLiteral("Verschieben"));
    // The first Close gets Cancel and the dialog stays; the second gets No and ends it, which lets
    // showModal() return.
    designertest::onNextDialog([](QDialog *dialog) {
        dialog->findChild<QAction *>(QStringLiteral("mniFileClose"))->trigger();
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QAction *>(QStringLiteral("mniFileClose"))->trigger();
    });
    EXPECT_EQ(designer->showModal(), QDialog::Rejected);
    designer::ReportDesigner::setChangesQuestion({});
    EXPECT_EQ(asked, 2);
    // 5000 is the position saved above; discarding must go back to it and not keep the 9000 moved
    // to afterwards.
    EXPECT_EQ(r.label->left(), 5000);
    EXPECT_FALSE(designer->isModified());
}

TEST(DesignerSettings, ToolbarsAndWidthComeBackAndABadFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RBuilder.00007"));
    LabelReport r;
    {
        // The designer lives in its own block so that it is gone before a second one reads the
        // file.
        auto d = std::make_unique<designer::ReportDesigner>(r.report);
        d->setSettingsFile(path);
        // A missing file is not an error: the defaults apply, as the font name below shows.
        EXPECT_FALSE(d->settingsFileExisted());
        d->show();
        EXPECT_EQ(d->defaultFontName(), QStringLiteral("Arial"));
        // Adding a toolbar that the window already has moves it to the new area.
        d->addToolBar(Qt::LeftToolBarArea, d->findChild<QToolBar *>(QStringLiteral("Draw")));
        d->session().setGridVisible(false);
        d->setZoom(2.0);
        d->saveSettings();
    }
    ASSERT_TRUE(QFile::exists(path));
    {
        designer::ReportDesigner d(r.report);
        d.setSettingsFile(path);
        EXPECT_TRUE(d.settingsFileExisted());
        d.show();
        EXPECT_EQ(d.toolBarArea(d.findChild<QToolBar *>(QStringLiteral("Draw"))), Qt::LeftToolBarArea);
        // The toolbar nobody moved is the control: restoring must not shift it.
        EXPECT_EQ(d.toolBarArea(d.findChild<QToolBar *>(QStringLiteral("Align"))), Qt::TopToolBarArea);
        EXPECT_FALSE(d.session().gridVisible());
        EXPECT_DOUBLE_EQ(d.canvas()->zoom(), 2.0);
    }
    // Garbage: the defaults, no message.
    for (const QByteArray &junk : {QByteArray("\x00\x01garbage[[[\n=\xff", 15), QByteArray("[Designer]\nState=kaputt\nZoom=abc\n")}) {
        // The first junk value begins with a zero byte and therefore needs its explicit length of
        // 15; the second is a well-formed settings file with unusable values.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(junk);
        f.close();
        Answers answers;
        designer::ReportDesigner d(r.report);
        d.setSettingsFile(path);
        d.show();
        EXPECT_EQ(d.toolBarArea(d.findChild<QToolBar *>(QStringLiteral("Draw"))), Qt::TopToolBarArea);
        EXPECT_TRUE(d.session().gridVisible());
        // A zoom that is not a number must fall back to 1.0; a plain failed conversion to double
        // would give 0.
        EXPECT_DOUBLE_EQ(d.canvas()->zoom(), 1.0);
        EXPECT_TRUE(answers.messages.isEmpty());
    }
}

TEST(DesignerSettings, TheDefaultFontNameGivesNewLabelsTheirFont)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RBuilder.00003"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds a single key, so a partly filled settings file has to be accepted too.
    f.write("[Format]\nDefaultFontName=Verdana\n");
    f.close();
    LabelReport r;
    designer::ReportDesigner d(r.report);
    d.setSettingsFile(path);
    d.show();
    EXPECT_EQ(d.defaultFontName(), QStringLiteral("Verdana"));
    // Placed at 10000, below the label; the rectangle has no width or height.
    Component *c = d.session().placeComponent(QStringLiteral("Label"), r.detail, QRect(0, 10000, 0, 0));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->font().family(), QStringLiteral("Verdana"));
}

TEST(DesignerHooks, OwnersHearTabChangesAndClearedHooksCallNothing)
{
    LabelReport r;
    Shown s(r.report);
    QStringList heard;
    s.designer->setBeforeTabChange([&](QWidget *from, QWidget *to) { heard << QStringLiteral("vor ") + from->objectName() + QStringLiteral(">") + to->objectName(); });
    // The number of preview texts is added to the entry. "tabPreview1" therefore shows that the
    // preview had already run, with its one label, when the hook was called.
    s.designer->setAfterTabChange([&](QWidget *, QWidget *to) { heard << QStringLiteral("nach ") + to->objectName() + QString::number(previewTexts(*s.designer).size()); });
    s.designer->setCreationHook([&](Component *) { heard << QStringLiteral("neu"); });
    // The list the filter returns is the selection that counts, so passing it on unchanged leaves
    // the selection alone.
    s.designer->setSelectionFilter([&](const QList<Component *> &l) { heard << QStringLiteral("auswahl"); return l; });
    s.designer->setDataTreeMenuHook([&](bool on) { heard << QStringLiteral("datenbaum %1").arg(on); });
    s.designer->tabs()->setCurrentWidget(tab(*s.designer, "tabPreview"));
    s.session().placeComponent(QStringLiteral("Label"), r.detail, QRect(0, 10000, 0, 0));
    s.designer->action(QStringLiteral("mniViewDataTree"))->trigger();
    // The order is part of the check: the new component is reported before it is selected. The 0
    // at the end is false, as the action switches off a data tree that was showing.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("vor tabDesign>tabPreview"), QStringLiteral("nach tabPreview1"),
                                  QStringLiteral("neu"), QStringLiteral("auswahl"), QStringLiteral("datenbaum 0")}));
    heard.clear();
    // The hooks refer to heard, which is destroyed before s because it was declared later, so they
    // have to be gone by the end of the test. The same three kinds of action then run again and
    // must add nothing.
    s.designer->clearHooks();
    s.designer->tabs()->setCurrentWidget(tab(*s.designer, "tabDesign"));
    s.session().placeComponent(QStringLiteral("Label"), r.detail, QRect(0, 12000, 0, 0));
    s.designer->action(QStringLiteral("mniViewDataTree"))->trigger();
    EXPECT_TRUE(heard.isEmpty());
}
