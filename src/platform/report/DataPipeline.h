#pragma once

// A pipeline carries the rows of a dataset (an in-memory table or a Firebird query) into a
// report. It never opens or closes its dataset: the program fills and opens it. Templates
// refer to a pipeline by its user name, program code by its component name.

#include "platform/db/DataSet.h"

#include <QObject>
#include <QPair>
#include <QPointer>
#include <functional>
#include <optional>

namespace report {

struct PipelineField
{
    QString fieldName; // the dataset's column name
    QString alias;     // what the designer shows; the field name unless set
    bool visible = true;
    db::FieldType type = db::FieldType::Unknown;
    QString origin; // "TABLE.COLUMN" of the column, empty for an expression
};

class DataPipeline : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString userName READ userName WRITE setUserName)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
public:
    explicit DataPipeline(QObject *parent = nullptr);
    DataPipeline(const QString &name, const QString &userName, db::DataSet *dataSet, QObject *parent = nullptr);
    ~DataPipeline() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &userName() const { return m_userName; }
    void setUserName(const QString &name) { m_userName = name; }
    // Only visible pipelines are offered in the designer's data tree.
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }

    db::DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(db::DataSet *dataSet);
    // The dataset is open (the pipeline has rows to give).
    bool isActive() const;

    // The fields in the dataset's column order: every one, or the visible ones (those the
    // designer lists). A closed dataset gives its columns as far as it knows them without
    // opening: a query's prepared statement, a table's field definitions. Aliases and visible
    // flags stay with their field name while the dataset's columns change.
    QList<PipelineField> allFields() const;
    QList<PipelineField> fields() const;
    // The field of that alias (ignoring case), or none.
    std::optional<PipelineField> getFieldForAlias(const QString &alias) const;
    // The field of that field name (ignoring case), or none.
    std::optional<PipelineField> findField(const QString &fieldName) const;
    // The first visible field of that alias, else the first visible one of that field name
    // (ignoring case), or none: what a script reads under that key.
    const PipelineField *visibleField(const QString &key) const;
    // Unknown field names are ignored.
    void setFieldAlias(const QString &fieldName, const QString &alias);
    void setFieldVisible(const QString &fieldName, bool visible);
    // Shows or hides every field.
    void setAllFieldsVisible(bool visible);

    // The value of a field in the current row (null when closed, at the end or unknown).
    QVariant value(const QString &fieldName) const;

    // Row movement. A detail pipeline moves only over the rows that belong to its master's
    // current row. False when there is no such row.
    bool first();
    bool next();
    bool eof() const;
    bool bof() const;
    // Where it stands, to stand there again after reading rows ahead; none where the dataset
    // cannot go back (a cursor read only forwards, no current row).
    struct Position
    {
        db::Bookmark mark = -1;
        bool atStart = true;
    };
    std::optional<Position> position() const;
    void standAt(const Position &at);
    // A copy of the current row, for a band after the rows where the dataset cannot go back to it:
    // while it is shown, the fields give its values. Moving the rows puts it away.
    void holdRow();
    void showHeldRow(bool show);

    // Master/detail: pairs of (master field, detail field).
    using FieldLinks = QList<QPair<QString, QString>>;
    void setMaster(DataPipeline *master, const FieldLinks &links);
    DataPipeline *master() const { return m_master; }
    const FieldLinks &masterLinks() const { return m_links; }

private:
    void refreshFields() const;
    const PipelineField *fieldNamed(const QString &fieldName) const;
    // The fields of that name (ignoring case), each handed to the change.
    void changeFieldsNamed(const QString &fieldName, const std::function<void(PipelineField &)> &change);
    bool rowBelongsToMaster() const;
    bool skipToMasterRow();

    QString m_name;
    QString m_userName;
    bool m_visible = true;
    QPointer<db::DataSet> m_dataSet;
    QPointer<DataPipeline> m_master;
    FieldLinks m_links;
    bool m_atStart = true;
    QVariantList m_held; // by the dataset's column index
    bool m_showHeld = false;
    mutable QList<PipelineField> m_fields;
    mutable QStringList m_fieldNames; // of the dataset's columns m_fields was made from
    mutable QHash<QString, int> m_fieldIndex; // upper-case field name -> first index in m_fields
    // Every field name is ASCII and none comes twice: a name's one field is the indexed one.
    mutable bool m_namesUnique = true;
    // Case-folded alias and field name -> first visible index in m_fields; made when first asked
    // after the fields, an alias or a visible flag changed.
    mutable QHash<QString, int> m_visibleAliases, m_visibleNames;
    mutable QHash<QString, int> m_visibleKeys; // keys as asked -> their index there, -1 for none
    mutable bool m_visibleIndexed = false;
    mutable const db::FieldInfo *m_infosSeen = nullptr; // the dataset's column list last looked at
    // Settings by upper-case field name, kept over changes of the columns.
    QHash<QString, QString> m_aliases;
    QHash<QString, bool> m_visibility;
};

} // namespace report
