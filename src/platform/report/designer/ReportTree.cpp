/*
 * Shows a report as a tree and keeps the tree's selection equal to the session's. A change in the
 * session builds all items anew and then takes the selection over again; a selection made in the
 * tree goes to the session and is read back from there. One flag, m_syncing, stops the two
 * directions from triggering each other. Items carry plain pointers to their objects, so they are
 * valid only until the report changes.
 */
#include "ReportTree.h"

#include "DesignSession.h"

#include "platform/report/Band.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

namespace report::designer {

namespace {

// Gives null for no item and for an object of another class.
ReportObject *objectOf(const QTreeWidgetItem *item)
{
    return item ? qobject_cast<ReportObject *>(item->data(0, Qt::UserRole).value<QObject *>()) : nullptr;
}

QTreeWidgetItem *makeItem(QTreeWidgetItem *parent, ReportObject *o, const QString &text)
{
    auto *item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(o));
    return item;
}

// Regions nest, so the function calls itself with the region's item as the parent.
void addComponents(QTreeWidgetItem *parent, const QList<Component *> &list)
{
    for (Component *c : list) {
        // A component "Text1" with the user name "Kunde" reads "Text1 (Kunde)". Both texts go in
        // with one arg call, so a "%2" inside the name is not replaced.
        QTreeWidgetItem *item = makeItem(parent, c, c->userName().isEmpty() ? c->name() : QStringLiteral("%1 (%2)").arg(c->name(), c->userName()));
        if (auto *r = qobject_cast<Region *>(c))
            addComponents(item, r->componentList());
    }
}

} // namespace

ReportTree::ReportTree(DesignSession &session, QWidget *parent) : QTreeWidget(parent), m_session(session), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("tvReportTree"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_menu->setObjectName(QStringLiteral("pmReportTree"));
    auto add = [this](const char *name, const QString &text) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connect(add("mniObjectInspector", QStringLiteral("Objektinspektor")), &QAction::triggered, this, &ReportTree::objectInspectorRequested);
    // The object is looked up when the action fires, not when the menu is built; it is null
    // without a current item.
    connect(add("mniNew", QStringLiteral("Neu")), &QAction::triggered, this, [this] { emit newRequested(currentObject()); });
    connect(add("mniRename", QStringLiteral("Umbenennen...")), &QAction::triggered, this, [this] { emit renameRequested(currentObject()); });
    connect(add("mniDelete", QStringLiteral("Löschen")), &QAction::triggered, this, [this] { emit deleteRequested(currentObject()); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ReportTree::toSelection);
    connect(&m_session, &DesignSession::changed, this, &ReportTree::rebuild);
    connect(&m_session, &DesignSession::selectionChanged, this, &ReportTree::fromSelection);
    setReport(&session.report());
}

ReportTree::~ReportTree() = default;

// The report is not owned. Null leaves the tree empty.
void ReportTree::setReport(Report *report)
{
    m_report = report;
    rebuild();
}

void ReportTree::rebuild()
{
    // Clearing a tree with selected items signals a selection change; without the flag,
    // toSelection would empty the session's selection.
    m_syncing = true;
    clear();
    if (m_report) {
        auto *root = new QTreeWidgetItem(this, {m_report->name().isEmpty() ? QStringLiteral("Bericht") : m_report->name()});
        root->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(m_report));
        QHash<Group *, QTreeWidgetItem *> groups;
        for (Band *b : m_report->bands()) {
            QTreeWidgetItem *parent = root;
            if (Group *g = b->group()) {
                // A reference into the hash: an unseen group yields a null slot, which the next
                // lines fill. With bands header (group A), detail, footer (group A), the root gets
                // the group first, holding header and footer, then the detail.
                QTreeWidgetItem *&gi = groups[g];
                if (!gi)
                    gi = makeItem(root, g, QStringLiteral("Gruppe [%1]").arg(g->breakName()));
                parent = gi;
            }
            addComponents(makeItem(parent, b, bandCaption(*b)), b->componentList());
        }
        expandAll();
    }
    // Must be reset before the next call, which does nothing while the flag is set.
    m_syncing = false;
    fromSelection();
}

// Walks the whole tree; null when the object is not in the report shown.
QTreeWidgetItem *ReportTree::itemOf(const ReportObject *object) const
{
    for (QTreeWidgetItemIterator it(const_cast<ReportTree *>(this)); *it; ++it)
        if (objectOf(*it) == object)
            return *it;
    return nullptr;
}

ReportObject *ReportTree::currentObject() const
{
    return objectOf(currentItem());
}

void ReportTree::fromSelection()
{
    if (m_syncing)
        return;
    m_syncing = true;
    clearSelection();
    for (Component *c : m_session.selection())
        if (QTreeWidgetItem *item = itemOf(c)) {
            item->setSelected(true);
            // NoUpdate moves only the current item. The default would reduce the selection to this
            // one item, losing those selected before it.
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
    m_syncing = false;
}

// Only components reach the session. Other selected items lose their highlight in the closing
// fromSelection, yet the current item stays, so currentObject still gives it.
void ReportTree::toSelection()
{
    if (m_syncing)
        return;
    QList<Component *> list;
    for (QTreeWidgetItem *item : selectedItems())
        if (auto *c = qobject_cast<Component *>(objectOf(item)))
            list << c;
    m_syncing = true;
    m_session.setSelection(list);
    m_syncing = false;
    // The filter may have kept some out: show what is selected.
    fromSelection();
}

void ReportTree::contextMenuEvent(QContextMenuEvent *event)
{
    // A click on an unselected item selects it alone; one on a selected item keeps a multiple
    // selection.
    if (QTreeWidgetItem *item = itemAt(event->pos()))
        if (!item->isSelected()) {
            clearSelection();
            item->setSelected(true);
            setCurrentItem(item);
        }
    // Runs before the visibility check, so the hook can suppress the menu by hiding every action.
    if (m_menuHook)
        m_menuHook(m_menu, currentObject());
    bool any = false;
    for (QAction *a : m_menu->actions())
        any = any || a->isVisible();
    if (any)
        m_menu->popup(event->globalPos());
}

} // namespace report::designer
