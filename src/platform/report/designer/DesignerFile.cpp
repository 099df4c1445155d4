// The designer's File menu, changed flag, settings file, code and preview tabs and owner hooks.

#include "ReportDesigner.h"

#include "DataTree.h"
#include "DesignCode.h"
#include "DesignDialogs.h"
#include "ReportDesigner_p.h"
#include "ReportTree.h"

#include "platform/core/FeroltException.h"
#include "platform/report/Band.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TextComponents.h"
#include "platform/ui/DialogSeam.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <filesystem>

namespace report::designer {

namespace {

// Upper limit of the recent files list, applied when the list is set, loaded or extended.
constexpr int MaxRecentFiles = 8;
const char *const TemplateFilter = "Berichtsvorlagen (*.fkrf)|*.fkrf|Alle Dateien (*.*)|*.*";

// One question for the whole process, shared by every designer, because it lives in a
// function-local static. Returning a reference lets setChangesQuestion assign through it. While it
// is empty, canClose shows its own message box.
ReportDesigner::ChangesQuestion &changesQuestion()
{
    static ReportDesigner::ChangesQuestion question;
    return question;
}

// A FeroltException hands over its message as a QString directly; for other exceptions the bytes
// of what() are read as UTF-8.
QString errorText(const std::exception &e)
{
    if (auto *f = dynamic_cast<const FeroltException *>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

// Gives the first chosen path, or an empty string when the dialog returned no file. A current file
// presets the directory and name: "/berichte/a.fkrf" gives "/berichte" and "a.fkrf".
QString askFile(QWidget *owner, ferolt::ui::DialogKind kind, const QString &caption, const QString &current)
{
    ferolt::ui::DialogRequest r;
    r.kind = kind;
    r.owner = owner;
    r.caption = caption;
    r.filter = QString::fromLatin1(TemplateFilter);
    if (!current.isEmpty()) {
        r.directory = QFileInfo(current).absolutePath();
        r.fileName = QFileInfo(current).fileName();
    }
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    return a.files.isEmpty() ? QString() : a.files.first();
}

} // namespace

// Builds the menu and also the three actions New, Open and Save, which are not put into the menu
// here. Both sets lead to the same slots, so a change to newReport, openFile or save reaches them
// together.
void ReportDesigner::buildFileMenu(QMenu *file)
{
    auto named = [this, file](const char *name, const QString &text) {
        QAction *a = file->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // The action is also added to the designer itself, because a shortcut with this context
        // works only while the focus is in a widget the action belongs to or in one of its
        // children.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    // The tool bar's actions carry the shortcuts; the menu items do the same without.
    QAction *newAction = new QAction(QStringLiteral("Neu"), this);
    newAction->setObjectName(QStringLiteral("New"));
    QAction *openAction = new QAction(QStringLiteral("Öffnen..."), this);
    openAction->setObjectName(QStringLiteral("Open"));
    QAction *saveAction = new QAction(QStringLiteral("Speichern"), this);
    saveAction->setObjectName(QStringLiteral("Save"));
    // Only these three get the standard keys. If a menu item carried the same key in the same
    // context, Qt would report the shortcut as ambiguous and trigger neither. The context also
    // keeps the keys from acting while the focus is elsewhere in a surrounding window.
    const std::pair<QAction *, QKeySequence> keyed[] = {{newAction, QKeySequence::New}, {openAction, QKeySequence::Open}, {saveAction, QKeySequence::Save}};
    for (auto [a, key] : keyed) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(newAction, &QAction::triggered, this, &ReportDesigner::newReport);
    connect(openAction, &QAction::triggered, this, &ReportDesigner::openFile);
    connect(saveAction, &QAction::triggered, this, &ReportDesigner::save);
    connect(named("mniFileNew", QStringLiteral("Neu")), &QAction::triggered, this, &ReportDesigner::newReport);
    connect(named("mniFileNewReport", QStringLiteral("Neuer Bericht")), &QAction::triggered, this, &ReportDesigner::newReport);
    connect(named("mniFileOpen", QStringLiteral("Öffnen...")), &QAction::triggered, this, &ReportDesigner::openFile);
    QMenu *recent = file->addMenu(QStringLiteral("Zuletzt geöffnet"));
    recent->setObjectName(QStringLiteral("mnuFileRecent"));
    recent->menuAction()->setObjectName(QStringLiteral("mniFileRecent"));
    // Filled anew each time it opens, so it shows the list as loadFile, save or the settings last
    // left it. Each handler keeps its own copy of the path, as loading reorders the list.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        for (const QString &path : std::as_const(d->recent))
            connect(recent->addAction(QDir::toNativeSeparators(path)), &QAction::triggered, this, [this, path] {
                if (canClose())
                    loadFile(path);
            });
    });
    connect(named("mniFileClose", QStringLiteral("Schließen")), &QAction::triggered, this, [this] {
        // Closing applies only when the designer's window is a dialog; in another kind of window
        // the item does nothing.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->reject();
    });
    file->addSeparator();
    connect(named("mniFileSave", QStringLiteral("Speichern")), &QAction::triggered, this, &ReportDesigner::save);
    connect(named("mniFileSaveAs", QStringLiteral("Speichern unter...")), &QAction::triggered, this, &ReportDesigner::saveAs);
    // The undo stack is the only source of the changed flag. It reports clean, the designer
    // reports modified, hence the negation.
    connect(&d->session.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

// Adds the code page, its menu, the tree's calculation entry, the preview's error label and the
// forwarding of session and dock events. The tabs, the tree, the help menu, the data tree dock and
// the preview tab's layout must exist already, since they are used here without a check.
void ReportDesigner::buildCodeParts()
{
    d->codePage = new CodePage(d->session);
    d->tabs->insertTab(0, d->codePage, QStringLiteral("Berechnungen"));
    // Inserting at position 0 shifts the other tabs, so the design tab is made current explicitly
    // and recorded as the last one. The connection to tabChanged comes afterwards; otherwise this
    // set-up would already run the tab logic.
    d->tabs->setCurrentWidget(d->designTab);
    d->lastTab = d->designTab;
    connect(d->tabs, &QTabWidget::currentChanged, this, &ReportDesigner::tabChanged);

    QMenu *code = new QMenu(QStringLiteral("Be&rechnungen"), this);
    code->setObjectName(QStringLiteral("mnuCode"));
    menuBar()->insertMenu(findChild<QMenu *>(QStringLiteral("mnuHelp"))->menuAction(), code);
    auto item = [&](const char *name, const QString &text) {
        QAction *a = code->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connect(item("mniCodeModule", QStringLiteral("Code-Modul")), &QAction::triggered, this, [this] {
        // The tab is switched first: that runs tabChanged, which gives the code page the current
        // report before showModule works on it. The other two entries that open the page follow
        // the same order.
        d->tabs->setCurrentWidget(d->codePage);
        d->codePage->showModule();
    });
    QAction *all = item("mniCodeAllEvents", QStringLiteral("Alle Ereignisse"));
    all->setCheckable(true);
    // Checked before the connection is made, so this initial state does not call setAllEvents.
    all->setChecked(true);
    connect(all, &QAction::toggled, d->codePage, &CodePage::setAllEvents);
    connect(item("mniCodeNewFunction", QStringLiteral("Neue Funktion")), &QAction::triggered, this, [this] {
        d->tabs->setCurrentWidget(d->codePage);
        d->codePage->newFunction();
    });
    code->addSeparator();
    connect(item("mniCodeCheck", QStringLiteral("Prüfen")), &QAction::triggered, this, [this] {
        d->tabs->setCurrentWidget(d->codePage);
        d->codePage->check();
    });
    // Hidden until setCodeOnlyThroughDialogs at the end of this method sets the real state.
    code->menuAction()->setVisible(false);

    // "Berechnungen..." in the report tree for the object of its current item.
    QAction *calc = d->tree->contextMenu()->addAction(QStringLiteral("Berechnungen..."));
    calc->setObjectName(QStringLiteral("mniCalculations"));
    calc->setVisible(false);
    // Chooses what a calculation belongs to: a variable is its own target with no event name, a
    // band or a report is edited at its BeforePrint event. Anything else, including no object at
    // all, gives an empty target, so the entry is shown only where isValid accepts the result.
    auto targetOf = [](ReportObject *o) {
        return qobject_cast<Variable *>(o) ? CodeTarget{o, QString()}
               : (qobject_cast<Band *>(o) || qobject_cast<Report *>(o)) ? CodeTarget{o, QStringLiteral("BeforePrint")}
                                                                        : CodeTarget{};
    };
    connect(d->tree, &QTreeWidget::currentItemChanged, this, [this, calc, targetOf] {
        calc->setVisible(d->codeByDialog && targetOf(d->tree->currentObject()).isValid());
    });
    connect(calc, &QAction::triggered, this, [this, targetOf] { editCode(targetOf(d->tree->currentObject())); });

    d->previewError = new QLabel;
    d->previewError->setObjectName(QStringLiteral("lblPreviewError"));
    d->previewError->setWordWrap(true);
    d->previewError->setAlignment(Qt::AlignCenter);
    d->previewError->hide();
    d->previewTab->layout()->addWidget(d->previewError);

    // New text components take the default font.
    d->session.setCreationHook([this](Component *c) {
        // The session holds a single creation hook and the designer occupies it, passing each
        // component on to the owner's hook in d->creation. The default font comes first, so the
        // owner can still replace it. Only the family changes; size and style stay as the
        // component had them.
        if (c->hasProperty(QStringLiteral("font"))) {
            QFont f = c->font();
            f.setFamily(d->defaultFont);
            c->setFont(f);
        }
        if (d->creation)
            d->creation(c);
    });
    auto *dataDock = findChild<QDockWidget *>(QStringLiteral("DataTreeWindow"));
    // The hook is looked up when the event arrives, not when connecting, so it may be set,
    // replaced or cleared at any time. The same holds for the menu toggle below.
    connect(dataDock, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        if (d->dataTreeDock)
            d->dataTreeDock(area);
    });
    connect(action(QStringLiteral("mniViewDataTree")), &QAction::triggered, this, [this](bool checked) {
        if (d->dataTreeMenu)
            d->dataTreeMenu(checked);
    });
    // Must come after the code page and its menu have been created, because it looks up both.
    setCodeOnlyThroughDialogs(false);
}

QTabWidget *ReportDesigner::tabs() const
{
    return d->tabs;
}

CodePage *ReportDesigner::codePage() const
{
    return d->codePage;
}

Preview *ReportDesigner::preview() const
{
    return d->preview;
}

// Switches between two ways to calculations: with on, the code tab and its menu disappear and the
// report tree offers the dialog instead; with off, the tab and menu are back.
void ReportDesigner::setCodeOnlyThroughDialogs(bool on)
{
    d->codeByDialog = on;
    d->tabs->setTabVisible(d->tabs->indexOf(d->codePage), !on);
    d->tabs->setTabEnabled(d->tabs->indexOf(d->codePage), !on);
    findChild<QMenu *>(QStringLiteral("mnuCode"))->menuAction()->setVisible(!on);
    if (on && d->tabs->currentWidget() == d->codePage)
        d->tabs->setCurrentWidget(d->designTab);
}

bool ReportDesigner::codeOnlyThroughDialogs() const
{
    return d->codeByDialog;
}

// True only when the dialog was accepted. An invalid target opens nothing and gives false.
bool ReportDesigner::editCode(const CodeTarget &target)
{
    if (!target.isValid())
        return false;
    CalculationDialog dialog(d->session, target, this);
    return dialog.exec() == QDialog::Accepted;
}

// The signal tells only the new index, so the page being left is remembered in lastTab. The order
// is: commit the code, call the owner's before hook, do the page's own work, call the after hook.
// A before hook therefore already sees the committed code.
void ReportDesigner::tabChanged(int)
{
    QWidget *from = d->lastTab;
    QWidget *to = d->tabs->currentWidget();
    // Updated before any hook runs, so a tab change started from within a hook finds the right
    // page as its origin.
    d->lastTab = to;
    if (from == d->codePage)
        d->codePage->commit();
    if (d->beforeTab)
        d->beforeTab(from, to);
    if (to == d->codePage) {
        // The code page follows the report currently being designed, which may be a sub-report,
        // whereas runPreview prints the main report.
        d->codePage->setReport(&currentReport());
    } else if (to == d->previewTab) {
        runPreview();
    } else if (from == d->previewTab && d->preview) {
        d->preview->viewer()->reset();
    }
    if (d->afterTab)
        d->afterTab(from, to);
}

// Prints the report into the preview tab. The preview is created on the first run and reused
// afterwards. Either the preview or the error label is visible at the end, never both, and the
// result tells which.
bool ReportDesigner::runPreview()
{
    if (!d->preview) {
        d->preview = createPreview(d->previewTab);
        d->preview->setObjectName(QStringLiteral("pvwPreview"));
        d->previewTab->layout()->addWidget(d->preview);
        connect(d->preview, &Preview::closeRequested, this, [this] { d->tabs->setCurrentWidget(d->designTab); });
    }
    d->preview->setReport(&d->report);
    d->previewError->hide();
    d->preview->show();
    try {
        d->preview->printToPreview();
        return true;
    } catch (const std::exception &e) {
        // Pages from a run that broke off are dropped before the preview is hidden, so a later
        // showing does not start with a partial result.
        d->preview->viewer()->reset();
        d->preview->hide();
        d->previewError->setText(errorText(e));
        d->previewError->show();
        return false;
    }
}

QString ReportDesigner::fileName() const
{
    return d->fileName;
}

void ReportDesigner::setFileName(const QString &path)
{
    d->fileName = path;
}

// Brings everything that depended on the old definition in line with the new one. newReport and
// loadFile call it once the template has been replaced; it must not run after a failed load, since
// it drops the undo steps.
void ReportDesigner::afterLoad()
{
    d->session.clearSelection();
    d->session.undoStack().clear();
    // Sub-reports of the old definition are gone with it.
    while (d->reportTabs->count() > 1) {
        // Tab 0 is the main report and stays. Removing a tab moves the following ones down, so
        // index 1 is always the next sub-report: with three tabs the loop runs twice.
        QWidget *page = d->reportTabs->widget(1);
        d->reportTabs->removeTab(1);
        for (auto it = d->pages.begin(); it != d->pages.end(); ++it)
            if (it.value() == page) {
                // The search ends right after the erase, because the iterator is no longer valid
                // then.
                d->pages.erase(it);
                break;
            }
        // Deleted later from the event loop, as removing a tab does not delete its page and the
        // page may still be handling an event.
        page->deleteLater();
    }
    d->session.notifyChanged();
    d->tree->setReport(&d->report);
    refreshDataTree();
    d->codePage->setReport(&d->report);
    // Sent explicitly because the stack signals cleanChanged only on a change; loading over an
    // unmodified report would otherwise tell listeners nothing.
    emit modifiedChanged(false);
}

// Does not ask about unsaved changes; callers with a user in front of them run canClose first.
// After a failure the file name, the recent list and the undo stack are left as they were, and the
// user has seen the message.
bool ReportDesigner::loadFile(const QString &path)
{
    try {
        d->report.reportTemplate().loadFromFile(path);
    } catch (const std::exception &e) {
        designerWarning(this, QStringLiteral("Öffnen"), errorText(e));
        return false;
    }
    d->fileName = path;
    addRecent(path);
    afterLoad();
    return true;
}

// False when the user keeps the current report, picks no file, or the file cannot be loaded.
bool ReportDesigner::openFile()
{
    if (!canClose())
        return false;
    const QString path = askFile(this, ferolt::ui::DialogKind::OpenFile, QStringLiteral("Vorlage öffnen"), d->fileName);
    return !path.isEmpty() && loadFile(path);
}

void ReportDesigner::newReport()
{
    if (!canClose())
        return;
    d->report.reportTemplate().newTemplate();
    // With an empty name the next save without a save hook goes through saveAs.
    d->fileName.clear();
    afterLoad();
}

// Pending code is committed first, so it is part of what gets written. The stack is marked clean
// only after success, which keeps the report modified when the hook refuses or writing fails.
bool ReportDesigner::save()
{
    d->codePage->commit();
    // An owner's hook replaces the file completely: neither the file name nor the recent list is
    // touched.
    if (d->saveHook) {
        if (!d->saveHook())
            return false;
        d->session.undoStack().setClean();
        return true;
    }
    // No endless recursion: saveAs sets a name that is not empty before it calls save again.
    if (d->fileName.isEmpty())
        return saveAs();
    try {
        d->report.reportTemplate().saveToFile(d->fileName);
    } catch (const std::exception &e) {
        designerWarning(this, QStringLiteral("Speichern"), QStringLiteral("Die Vorlage konnte nicht gespeichert werden: %1").arg(errorText(e)));
        return false;
    }
    addRecent(d->fileName);
    d->session.undoStack().setClean();
    return true;
}

bool ReportDesigner::saveAs()
{
    QString path = askFile(this, ferolt::ui::DialogKind::SaveFile, QStringLiteral("Vorlage speichern unter"), d->fileName);
    if (path.isEmpty())
        return false;
    // Only a name without a suffix is extended: "Rechnung" becomes "Rechnung.fkrf", while
    // "Rechnung.v2" stays, because "v2" counts as its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fkrf");
    const QString before = d->fileName;
    d->fileName = path;
    // The save hook is taken out for the duration of the call, so save writes to the chosen file
    // instead of handing over to the owner. It is put back whether or not saving succeeded, and
    // after a failure the old file name returns too.
    SaveHook hook = std::exchange(d->saveHook, SaveHook());
    const bool saved = save();
    d->saveHook = std::move(hook);
    if (!saved)
        d->fileName = before;
    return saved;
}

void ReportDesigner::setSaveHook(SaveHook hook)
{
    d->saveHook = std::move(hook);
}

QStringList ReportDesigner::recentFiles() const
{
    return d->recent;
}

void ReportDesigner::setRecentFiles(const QStringList &files)
{
    d->recent = files.mid(0, MaxRecentFiles);
}

// The path is made absolute so that a relative and an absolute spelling of one file match. A known
// file moves to the front instead of appearing twice; with eight other entries a new one makes
// nine, and the oldest is dropped.
void ReportDesigner::addRecent(const QString &path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    d->recent.removeAll(full);
    d->recent.prepend(full);
    while (d->recent.size() > MaxRecentFiles)
        d->recent.removeLast();
}

bool ReportDesigner::isModified() const
{
    return !d->session.undoStack().isClean();
}

// Marks the state without touching the report. Switching on is done only from a clean stack; one
// that already counts as changed keeps its clean index, which canClose needs to go back to the
// saved state.
void ReportDesigner::setModified(bool on)
{
    QUndoStack &stack = d->session.undoStack();
    if (!on)
        stack.setClean();
    else if (stack.isClean())
        stack.resetClean(); // no clean state left: changed until saved
}

// Asks whether the report may be replaced or closed. Yes depends on the outcome of save, No
// discards, and any other answer, such as Cancel, gives false and leaves the changes in place.
bool ReportDesigner::canClose()
{
    // Text still in the code page is handed over before the stack is asked, so it counts as a
    // change as well.
    d->codePage->commit();
    if (!isModified())
        return true;
    int answer = ferolt::ui::ButtonNo;
    if (changesQuestion()) {
        answer = changesQuestion()();
    } else {
        ferolt::ui::DialogRequest r;
        r.owner = this;
        r.caption = QStringLiteral("Berichtsdesigner");
        r.text = QStringLiteral("Die Vorlage wurde geändert. Möchten Sie die Änderungen speichern?");
        r.icon = ferolt::ui::DialogIcon::Question;
        r.buttons = {ferolt::ui::ButtonYes, ferolt::ui::ButtonNo, ferolt::ui::ButtonCancel};
        answer = ferolt::ui::showDialog(r).result;
    }
    if (answer == ferolt::ui::ButtonYes)
        return save();
    if (answer != ferolt::ui::ButtonNo)
        return false;
    // Discarded: back to the last saved state where the undo stack still has it.
    QUndoStack &stack = d->session.undoStack();
    // Undoes or redoes to the clean position: saved at step 3 and now at step 5, two steps are
    // undone. The index is -1 when no such position exists, for instance after resetClean, or
    // after undoing past the save and then making a new change; the report then stays as it is.
    if (stack.cleanIndex() >= 0)
        stack.setIndex(stack.cleanIndex());
    return true;
}

void ReportDesigner::setChangesQuestion(ChangesQuestion question)
{
    changesQuestion() = std::move(question);
}

// Whether the file existed is recorded here, since saveSettings may create it later and a fresh
// check would then no longer show a first start.
void ReportDesigner::setSettingsFile(const QString &path)
{
    d->settingsFile = path;
    d->settingsExisted = !path.isEmpty() && QFileInfo::exists(path);
}

QString ReportDesigner::settingsFile() const
{
    return d->settingsFile;
}

bool ReportDesigner::settingsFileExisted() const
{
    return d->settingsExisted;
}

QString ReportDesigner::defaultFontName() const
{
    return d->defaultFont;
}

// Also opens the cycle for saveSettings, which writes only after a load. The flag is set before
// the file is checked, so a first start without a file still gets its settings written at the end.
void ReportDesigner::loadSettings()
{
    if (d->settingsFile.isEmpty())
        return;
    d->settingsPending = true;
    if (!QFileInfo::exists(d->settingsFile))
        return;
    // An unreadable file gives the defaults without a message.
    QSettings s(d->settingsFile, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return;
    s.beginGroup(QStringLiteral("Designer"));
    const QByteArray geometry = s.value(QStringLiteral("Geometry")).toByteArray();
    // Geometry belongs to a top-level window; an embedded designer takes only the size below. For
    // a window that size is applied after the geometry and so has the last word on it.
    if (!geometry.isEmpty() && isWindow())
        restoreGeometry(geometry);
    const QSize size = s.value(QStringLiteral("Size")).toSize();
    if (size.isValid() && size.width() > 100 && size.height() > 100)
        resize(size);
    const QByteArray state = s.value(QStringLiteral("State")).toByteArray();
    if (!state.isEmpty())
        restoreState(state);
    // A missing key would read as false, so the switches are taken over only when they are
    // present, and the session's defaults hold otherwise. For the step and the zoom a missing key
    // reads as 0, which the tests for positive values reject.
    if (s.contains(QStringLiteral("GridVisible")))
        d->session.setGridVisible(s.value(QStringLiteral("GridVisible")).toBool());
    if (s.contains(QStringLiteral("SnapToGrid")))
        d->session.setSnapToGrid(s.value(QStringLiteral("SnapToGrid")).toBool());
    const int step = s.value(QStringLiteral("GridStep")).toInt();
    if (step > 0)
        d->session.setGridStep(step);
    // The menu items are set from the session, so they show the state in force even when the file
    // had no entry.
    if (QAction *a = action(QStringLiteral("mniViewGrid")))
        a->setChecked(d->session.gridVisible());
    if (QAction *a = action(QStringLiteral("mniViewSnapToGrid")))
        a->setChecked(d->session.snapToGrid());
    const double zoom = s.value(QStringLiteral("Zoom")).toDouble();
    if (zoom > 0)
        setZoom(zoom);
    d->recent = s.value(QStringLiteral("RecentFiles")).toStringList().mid(0, MaxRecentFiles);
    s.endGroup();
    // Read after endGroup, because this key has its own section outside the designer's group. A
    // missing or blank name gives Arial.
    const QString font = s.value(QStringLiteral("Format/DefaultFontName")).toString().trimmed();
    d->defaultFont = font.isEmpty() ? QStringLiteral("Arial") : font;
}

// Writes once per load: the flag is cleared at once, so a second call does nothing until
// loadSettings has run again.
void ReportDesigner::saveSettings()
{
    if (d->settingsFile.isEmpty() || !d->settingsPending)
        return;
    d->settingsPending = false;
    // Written whole under a temporary name, then put in place: a failed write keeps the old file.
    const QString temp = d->settingsFile + QStringLiteral(".tmp");
    // A leftover temporary file has to go first, since QSettings would read it and keep its old
    // entries among the new ones.
    QFile::remove(temp);
    {
        // The block ends the life of the QSettings object before the rename, so it cannot write to
        // the temporary name afterwards.
        QSettings s(temp, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Designer"));
        if (isWindow())
            s.setValue(QStringLiteral("Geometry"), saveGeometry());
        s.setValue(QStringLiteral("Size"), size());
        s.setValue(QStringLiteral("State"), saveState());
        s.setValue(QStringLiteral("GridVisible"), d->session.gridVisible());
        s.setValue(QStringLiteral("SnapToGrid"), d->session.snapToGrid());
        s.setValue(QStringLiteral("GridStep"), d->session.gridStep());
        // Without a canvas the neutral zoom of 1.0 is stored.
        s.setValue(QStringLiteral("Zoom"), canvas() ? canvas()->zoom() : 1.0);
        s.setValue(QStringLiteral("RecentFiles"), d->recent);
        s.endGroup();
        s.setValue(QStringLiteral("Format/DefaultFontName"), d->defaultFont);
        s.sync();
        if (s.status() != QSettings::NoError) {
            QFile::remove(temp);
            return;
        }
    }
    std::error_code ec;
    // The temporary file lies beside the target, so this is a rename within one directory. The
    // error code variant reports failure without throwing, and the temporary file is then removed.
    std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(d->settingsFile).toStdString(), ec);
    if (ec)
        QFile::remove(temp);
}

void ReportDesigner::showEvent(QShowEvent *event)
{
    // Show events also come when a minimised window is restored. The flag keeps the settings from
    // being applied again then, which would undo the user's sizes; after saveSettings the next
    // showing loads them anew. The owner's hook runs on every show event, after the settings.
    QMainWindow::showEvent(event);
    if (!d->settingsPending)
        loadSettings();
    if (d->shown)
        d->shown();
}

void ReportDesigner::setBeforeTabChange(TabHook hook)
{
    d->beforeTab = std::move(hook);
}

void ReportDesigner::setAfterTabChange(TabHook hook)
{
    d->afterTab = std::move(hook);
}

void ReportDesigner::setReportSelectedHook(ReportHook hook)
{
    d->reportSelected = std::move(hook);
}

void ReportDesigner::setShownHook(Hook hook)
{
    d->shown = std::move(hook);
}

void ReportDesigner::setValidationHook(DesignSession::Validator hook)
{
    d->session.setValidator(std::move(hook));
}

// Stored here and not passed to the session, whose own hook sets the default font and then calls
// this one.
void ReportDesigner::setCreationHook(DesignSession::CreationHook hook)
{
    d->creation = std::move(hook);
}

void ReportDesigner::setSelectionFilter(DesignSession::SelectionFilter hook)
{
    d->session.setSelectionFilter(std::move(hook));
}

void ReportDesigner::setDeleteFilter(DesignSession::DeleteFilter hook)
{
    d->session.setDeleteFilter(std::move(hook));
}

void ReportDesigner::setDataTreeDockHook(DockHook hook)
{
    d->dataTreeDock = std::move(hook);
}

void ReportDesigner::setDataTreeMenuHook(ToggleHook hook)
{
    d->dataTreeMenu = std::move(hook);
}

// Detaches the owner, for example before the objects its hooks refer to go away. The session's
// creation hook stays, so new components still get the default font, and the question set by
// setChangesQuestion stays as well, as it does not belong to one designer.
void ReportDesigner::clearHooks()
{
    d->beforeTab = {};
    d->afterTab = {};
    d->reportSelected = {};
    d->shown = {};
    d->creation = {};
    d->dataTreeDock = {};
    d->dataTreeMenu = {};
    d->saveHook = {};
    d->menuHook = {};
    d->tree->setMenuAboutToShow({});
    d->session.setValidator({});
    d->session.setSelectionFilter({});
    d->session.setDeleteFilter({});
}

} // namespace report::designer
