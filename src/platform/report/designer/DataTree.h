#pragma once

// The data tree: the visible pipelines by user name under one node per owning object (named by
// its object name), and the list of the chosen pipeline's visible fields by alias (else name)
// and type. A field dragged onto a band becomes a bound component; a double click binds the
// selected data component.

#include <QWidget>

class QTreeWidget;

namespace report::designer {

class DesignSession;

// The MIME type of a dragged field: "<pipeline user name>\n<field name>".
inline constexpr const char *FieldMimeType = "application/x-ferolt-report-field";

class DataTree : public QWidget
{
    Q_OBJECT
public:
    explicit DataTree(DesignSession &session, QWidget *parent = nullptr);
    ~DataTree() override;

    QTreeWidget *tree() const { return m_tree; }
    QTreeWidget *fields() const { return m_fields; }
    // Builds the tree again from the report's pipelines.
    void refresh();
    // Shows the fields of that pipeline (by user name).
    void showFields(const QString &pipeline);
    QString shownPipeline() const { return m_pipeline; }

private:
    DesignSession &m_session;
    QTreeWidget *m_tree;
    QTreeWidget *m_fields;
    QString m_pipeline;
};

} // namespace report::designer
