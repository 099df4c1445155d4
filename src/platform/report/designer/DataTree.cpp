/*
 * Links two stacked trees through one string, m_pipeline. Choosing a pipeline in the upper tree
 * runs showFields, which stores the user name there and fills the lower list; a double click and
 * the drag payload then read that same string together with the field name kept in the row's
 * UserRole. refresh rebuilds the upper tree and tries to return to the pipeline shown before.
 */
#include "DataTree.h"

#include "DesignSession.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report::designer {

namespace {

QString typeText(db::FieldType t)
{
    switch (t) {
    case db::FieldType::String: return QStringLiteral("Text");
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt: return QStringLiteral("Ganzzahl");
    case db::FieldType::Double: return QStringLiteral("Zahl");
    case db::FieldType::Date: return QStringLiteral("Datum");
    case db::FieldType::Time: return QStringLiteral("Zeit");
    case db::FieldType::DateTime: return QStringLiteral("Datum/Zeit");
    case db::FieldType::Boolean: return QStringLiteral("Ja/Nein");
    case db::FieldType::Memo: return QStringLiteral("Memo");
    case db::FieldType::Blob: return QStringLiteral("Grafik");
    case db::FieldType::Unknown: break;
    }
    // Reached for Unknown, so such a field gets an empty type cell.
    return QString();
}

// The field list: dragging a field carries the pipeline and the field name.
class FieldList : public QTreeWidget
{
public:
    // Keeps a pointer to the owner's string rather than a copy, so a drag carries the pipeline
    // shown when it starts; the string must stay at its address as long as drags can start.
    explicit FieldList(const QString *pipeline) : m_pipeline(pipeline) {}

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto *mime = new QMimeData;
        // Only the first dragged item counts, and its UserRole holds the field name even where the
        // row shows an alias. DesignCanvas::dropEvent splits at the line feed and accepts exactly
        // two parts.
        mime->setData(QString::fromLatin1(FieldMimeType),
                      (*m_pipeline + QLatin1Char('\n') + items.first()->data(0, Qt::UserRole).toString()).toUtf8());
        return mime;
    }
    QStringList mimeTypes() const override { return {QString::fromLatin1(FieldMimeType)}; }

private:
    const QString *m_pipeline;
};

} // namespace

DataTree::DataTree(DesignSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("pnlDataTree"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("tvData"));
    m_tree->setHeaderHidden(true);
    m_fields = new FieldList(&m_pipeline);
    m_fields->setObjectName(QStringLiteral("lvFields"));
    m_fields->setColumnCount(2);
    m_fields->setHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Typ")});
    m_fields->setRootIsDecorated(false);
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_fields, 2);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        showFields(item ? item->data(0, Qt::UserRole).toString() : QString());
    });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        m_session.bindSelection(m_pipeline, item->data(0, Qt::UserRole).toString());
    });
    refresh();
}

DataTree::~DataTree() = default;

void DataTree::refresh()
{
    // A copy is needed because clearing the tree drops the current item, which runs showFields
    // with an empty name and so overwrites m_pipeline.
    const QString shown = m_pipeline;
    m_tree->clear();
    QHash<QString, QTreeWidgetItem *> owners;
    QTreeWidgetItem *select = nullptr;
    for (DataPipeline *p : m_session.report().mainReport()->pipelines()) {
        if (!p->isVisible())
            continue;
        const QString owner = p->parent() ? p->parent()->objectName() : QString();
        // The reference points into the hash: an owner met for the first time gets a null entry,
        // and assigning node below stores the new item for the pipelines that follow.
        QTreeWidgetItem *&node = owners[owner];
        if (!node) {
            node = new QTreeWidgetItem(m_tree, {owner});
            node->setFlags(Qt::ItemIsEnabled);
        }
        auto *item = new QTreeWidgetItem(node, {p->userName()});
        item->setData(0, Qt::UserRole, p->userName());
        if (p->userName() == shown)
            select = item;
    }
    m_tree->expandAll();
    // Setting the current item fills the field list through currentItemChanged; with nothing to
    // select the list has to be emptied by hand.
    if (select)
        m_tree->setCurrentItem(select);
    else
        showFields(QString());
}

void DataTree::showFields(const QString &pipeline)
{
    m_pipeline = pipeline;
    m_fields->clear();
    DataPipeline *p = pipeline.isEmpty() ? nullptr : m_session.report().pipelineByUserName(pipeline);
    if (!p || !p->isVisible())
        return;
    for (const PipelineField &f : p->fields()) {
        auto *item = new QTreeWidgetItem(m_fields, {f.alias.isEmpty() ? f.fieldName : f.alias, typeText(f.type)});
        // Binding and dragging read the field name from here, never the displayed text.
        item->setData(0, Qt::UserRole, f.fieldName);
    }
}

} // namespace report::designer
