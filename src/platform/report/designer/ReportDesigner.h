#pragma once

// The end-user report designer: one widget, embeddable in a panel or shown as a modal window,
// that edits a report in memory. Its frame keeps stable object names so that the program can
// hide, disable and strip what a kind of template does not need: menus "mnuFile", "mnuEdit",
// "mnuView", "mnuReport", "mnuHelp"; tool bars "Standard", "StandardComponents",
// "DataComponents", "AdvancedComponents", "Edit", "Format", "Align", "Size", "Nudge", "Draw";
// tool windows "DataTreeWindow" and "ReportTreeWindow"; actions "New", "Open", "Save"; the tab
// widget "tabsDesigner" with its "Design" tab. The designer tests no rights: whoever opens it
// and saves the template does.

#include <QMainWindow>
#include <functional>
#include <memory>

class QMenu;

namespace report {
class Band;
class Component;
class Report;
class ReportObject;
class SubReport;
} // namespace report

namespace report::designer {

class DataTree;
class DesignCanvas;
class DesignSession;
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

signals:
    void newRequested();
    void openRequested();
    void saveRequested();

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
    std::unique_ptr<Private> d;
};

} // namespace report::designer
