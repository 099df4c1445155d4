#pragma once

// The end-user report designer: one widget, embeddable in a panel or shown as a modal window,
// that edits a report in memory. Its frame keeps stable object names so that the program can
// hide, disable and strip what a kind of template does not need: menus "mnuFile", "mnuEdit",
// "mnuView", "mnuReport", "mnuHelp"; tool bars "Standard", "StandardComponents",
// "DataComponents", "AdvancedComponents", "Edit", "Format", "Align", "Size", "Nudge", "Draw";
// tool windows "DataTreeWindow" and "ReportTreeWindow"; actions "New", "Open", "Save"; the tab
// widget "tabsDesigner" with its tabs "tabCode" ("Berechnungen"), "tabDesign" ("Design") and
// "tabPreview" ("Vorschau"). The designer tests no rights: whoever opens it and saves the
// template does. Owners configure it through one hook per event; clearHooks() drops them all,
// so a designer outliving its owner calls nothing.

#include "DesignSession.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QMenu;
class QTabWidget;

namespace report {
class Band;
class Component;
class Preview;
class Report;
class ReportObject;
class SubReport;
} // namespace report

namespace report::designer {

class CodePage;
struct CodeTarget;
class DataTree;
class DesignCanvas;
class ObjectInspector;
class ReportTree;

class ReportDesigner : public QMainWindow
{
    Q_OBJECT
public:
    explicit ReportDesigner(Report &report, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    Report &report() const;
    DesignSession &session() const;
    // The canvas of the report tab shown, and that of a report (main or sub-report).
    DesignCanvas *canvas() const;
    DesignCanvas *canvasOf(const Report *report) const;
    ReportTree *reportTree() const;
    // "ObjectInspector" in the report-tree window.
    ObjectInspector *objectInspector() const;
    // "pnlDataTree" of "DataTreeWindow", with "tvData" and "lvFields".
    DataTree *dataTree() const;
    // Builds the data tree again from the report's pipelines.
    void refreshDataTree();
    // The report of the tab shown (the main report or a sub-report's).
    Report &currentReport() const;
    // An action of the frame by its object name, or none.
    QAction *action(const QString &objectName) const;

    // Shows the designer as a modal window; gives the dialog's result.
    int showModal(QWidget *parent = nullptr);
    // Shows it inside the panel (filling it).
    void embedIn(QWidget *panel);

    // The report of a sub-report on a further tab (made once), shown.
    DesignCanvas *openSubReport(SubReport *subReport);

    // The kinds the palette offers.
    void setPaletteKinds(const QStringList &kinds);

    void setZoom(double zoom);
    void fitPage();
    void fitWidth();

    // Context menus of the design controls. Items are named by key ("BringToFront", "Visible",
    // "GraphicType" ...). The owner may remove an object's whole menu or single items, and a
    // hook may change every menu before it shows.
    QMenu *contextMenuFor(ReportObject *object);
    void removeContextMenu(const ReportObject *object);
    void removeContextMenuItem(const ReportObject *object, const QString &key);
    using ContextMenuHook = std::function<void(ReportObject *object, QMenu *menu)>;
    void setContextMenuHook(ContextMenuHook hook);

    // The tabs; the code page; the preview (made when the preview tab is first entered).
    QTabWidget *tabs() const;
    CodePage *codePage() const;
    Preview *preview() const;
    // Code only through dialogs: no code tab, "Berechnungen..." on variables, bands and the
    // report instead.
    void setCodeOnlyThroughDialogs(bool on);
    bool codeOnlyThroughDialogs() const;
    // Opens the dialog on one piece of code; true after OK.
    bool editCode(const CodeTarget &target);
    // Lays the report out into the preview tab; false (the error shown there) when it fails.
    bool runPreview();

    // The template file; loading shows its error and keeps the report (false).
    QString fileName() const;
    void setFileName(const QString &path);
    bool loadFile(const QString &path);
    // Save: the owner's hook when set, else the file (Save As without a name). False when not
    // saved.
    bool save();
    bool saveAs();
    bool openFile();
    void newReport();
    using SaveHook = std::function<bool()>;
    void setSaveHook(SaveHook hook);
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList &files);

    // Changed since the last save or load.
    bool isModified() const;
    void setModified(bool on);
    // Whether the designer may close: with changes the question of the program (Ja saves, Nein
    // discards, Abbrechen stays). The program registers its question once.
    bool canClose();
    using ChangesQuestion = std::function<int()>;
    static void setChangesQuestion(ChangesQuestion question);

    // The per-user settings file: read when shown, written whole when closed.
    void setSettingsFile(const QString &path);
    QString settingsFile() const;
    bool settingsFileExisted() const;
    void loadSettings();
    void saveSettings();
    // The font of new text components ("Format"/"DefaultFontName", Arial when missing).
    QString defaultFontName() const;

    // Owner hooks.
    using TabHook = std::function<void(QWidget *from, QWidget *to)>;
    void setBeforeTabChange(TabHook hook);
    void setAfterTabChange(TabHook hook);
    using ReportHook = std::function<void(Report &report)>;
    void setReportSelectedHook(ReportHook hook);
    using Hook = std::function<void()>;
    void setShownHook(Hook hook);
    void setValidationHook(DesignSession::Validator hook);
    void setCreationHook(DesignSession::CreationHook hook);
    void setSelectionFilter(DesignSession::SelectionFilter hook);
    void setDeleteFilter(DesignSession::DeleteFilter hook);
    using DockHook = std::function<void(Qt::DockWidgetArea area)>;
    void setDataTreeDockHook(DockHook hook);
    using ToggleHook = std::function<void(bool checked)>;
    void setDataTreeMenuHook(ToggleHook hook);
    void clearHooks();

signals:
    void modifiedChanged(bool modified);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Private;
    void buildMenus();
    void buildToolBars();
    void buildDocks();
    void buildReportMenu();
    void buildEditBar(class QToolBar *bar);
    void updateEditBar();
    void applyFont(const std::function<void(QFont &)> &change, const QString &text);
    void updateActions();
    void buildFileMenu(QMenu *file);
    void buildCodeParts();
    void tabChanged(int index);
    void afterLoad();
    void addRecent(const QString &path);
    std::unique_ptr<Private> d;
};

} // namespace report::designer
