#pragma once

// The report tree: the report, its bands (group bands under their group) and their components.
// Selecting there selects on the canvas and back. Its context menu holds "mniObjectInspector",
// "mniNew", "mniRename" and "mniDelete"; the owner may change it each time it opens.

#include <QTreeWidget>
#include <functional>

class QMenu;

namespace report {
class Report;
class ReportObject;
} // namespace report

namespace report::designer {

class DesignSession;

class ReportTree : public QTreeWidget
{
    Q_OBJECT
public:
    ReportTree(DesignSession &session, QWidget *parent = nullptr);
    ~ReportTree() override;

    // The report shown (the main report or a sub-report's).
    void setReport(Report *report);
    Report *shownReport() const { return m_report; }
    void rebuild();

    QMenu *contextMenu() const { return m_menu; }
    using MenuHook = std::function<void(QMenu *menu, ReportObject *object)>;
    void setMenuAboutToShow(MenuHook hook) { m_menuHook = std::move(hook); }
    // The object of the current item.
    ReportObject *currentObject() const;
    QTreeWidgetItem *itemOf(const ReportObject *object) const;

signals:
    void objectInspectorRequested();
    void newRequested(report::ReportObject *object);
    void renameRequested(report::ReportObject *object);
    void deleteRequested(report::ReportObject *object);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void fromSelection();
    void toSelection();
    DesignSession &m_session;
    Report *m_report = nullptr;
    QMenu *m_menu;
    MenuHook m_menuHook;
    bool m_syncing = false;
};

} // namespace report::designer
