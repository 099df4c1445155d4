/*
 * A pipeline wraps a dataset it does not own and keeps its own copy of the column list, with
 * aliases and visible flags laid over it. Field look-ups first go through refreshFields(), which
 * rebuilds that copy only when the columns have changed. Row movement runs on the dataset itself:
 * first() and next() step over the rows that do not match the master's current row, and eof() also
 * answers true on such a row. A row can be copied aside with holdRow(), and value() then reads
 * from the copy while it is shown.
 */
#include "DataPipeline.h"

#include "platform/memtable/MemTable.h"
#include "platform/db/FbQuery.h"

namespace report {

DataPipeline::DataPipeline(QObject *parent) : QObject(parent) {}

DataPipeline::DataPipeline(const QString &name, const QString &userName, db::DataSet *dataSet, QObject *parent)
    : QObject(parent), m_name(name), m_userName(userName), m_dataSet(dataSet)
{
}

DataPipeline::~DataPipeline() = default;

void DataPipeline::setDataSet(db::DataSet *dataSet)
{
    m_dataSet = dataSet;
    // An empty field list makes the next refreshFields() rebuild everything. Aliases and visible
    // flags stay in their own maps and are applied again to columns of the same name in the new
    // dataset.
    m_fields.clear();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_visibleIndexed = false;
}

bool DataPipeline::isActive() const
{
    return m_dataSet && m_dataSet->isOpen();
}

static QList<db::FieldInfo> columnsOf(db::DataSet *ds)
{
    if (!ds)
        return {};
    // Only a closed dataset that knows no columns yet needs help; otherwise its own list is used.
    if (!ds->isOpen() && ds->fieldInfos().isEmpty()) {
        if (auto *table = qobject_cast<memtable::MemTable *>(ds)) {
            QList<db::FieldInfo> infos = table->fieldDefs();
            // The table name is filled in so that the origin of the column can name its table.
            for (db::FieldInfo &info : infos)
                info.relation = table->tableName();
            return infos;
        }
        // A query knows its columns once prepared; preparing does not open it.
        if (!ds->sql().isEmpty())
            ds->prepare();
    }
    return ds->fieldInfos();
}

void DataPipeline::refreshFields() const
{
    // The dataset's column list is shared and replaced as a whole when the columns change.
    if (m_dataSet && !m_fields.isEmpty() && m_dataSet->fieldInfos().constData() == m_infosSeen
        && m_dataSet->fieldInfos().size() == m_fields.size())
        return;
    const QList<db::FieldInfo> infos = columnsOf(m_dataSet);
    QStringList names;
    for (const db::FieldInfo &info : infos)
        names << info.name;
    // Taken after columnsOf(), because preparing a query there may have replaced the dataset's
    // list.
    m_infosSeen = m_dataSet ? m_dataSet->fieldInfos().constData() : nullptr;
    // A new list with the same names in the same order leaves the fields and their indexes as they
    // are.
    if (names == m_fieldNames && m_fields.size() == infos.size())
        return;
    m_fieldNames = names;
    m_fields.clear();
    m_fieldIndex.clear();
    m_visibleIndexed = false;
    m_namesUnique = true;
    for (const db::FieldInfo &info : infos) {
        PipelineField f;
        f.fieldName = info.name;
        const QString key = info.name.toUpper();
        f.alias = m_aliases.value(key, info.name);
        f.visible = m_visibility.value(key, true);
        f.type = info.type;
        f.origin = info.origin();
        // The first of several equal names gets the index entry. Columns "ID" and "id" share the
        // key "ID", so the second only clears m_namesUnique.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, int(m_fields.size()));
        else
            m_namesUnique = false;
        // Upper-casing and comparing without case can disagree outside ASCII: "ß" becomes "SS" in
        // upper case but does not compare equal to it. Such names therefore rule out the short way
        // in changeFieldsNamed().
        if (!QtPrivate::isAscii(info.name))
            m_namesUnique = false;
        m_fields << f;
    }
}

QList<PipelineField> DataPipeline::allFields() const
{
    refreshFields();
    return m_fields;
}

QList<PipelineField> DataPipeline::fields() const
{
    QList<PipelineField> list;
    for (const PipelineField &f : allFields())
        if (f.visible)
            list << f;
    return list;
}

std::optional<PipelineField> DataPipeline::getFieldForAlias(const QString &alias) const
{
    refreshFields();
    for (const PipelineField &f : m_fields)
        if (f.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

const PipelineField *DataPipeline::fieldNamed(const QString &fieldName) const
{
    // Asked for every value the layout prints: a look-up, not a walk through the columns.
    refreshFields();
    // A name written in capitals (as most are) is found without upper-casing it.
    auto it = m_fieldIndex.constFind(fieldName);
    // Reached for names with small letters, such as "Name", which is stored under "NAME", and for
    // unknown names.
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(fieldName.toUpper());
    // The pointer leads into m_fields, so use it at once: a rebuild of the list makes it invalid.
    return it == m_fieldIndex.constEnd() ? nullptr : &m_fields.at(it.value());
}

const PipelineField *DataPipeline::visibleField(const QString &key) const
{
    // Scripts read fields row by row: looked up, not searched through the columns each time.
    refreshFields();
    // Hidden fields are left out of both hashes, so a hidden field does not block a visible one of
    // the same alias or name. Any change of alias, visibility or columns clears the flag and
    // brings the code back here.
    if (!m_visibleIndexed) {
        m_visibleAliases.clear();
        m_visibleNames.clear();
        for (int i = 0; i < m_fields.size(); ++i) {
            const PipelineField &f = m_fields.at(i);
            if (!f.visible)
                continue;
            if (const QString a = f.alias.toCaseFolded(); !m_visibleAliases.contains(a))
                m_visibleAliases.insert(a, i);
            if (const QString n = f.fieldName.toCaseFolded(); !m_visibleNames.contains(n))
                m_visibleNames.insert(n, i);
        }
        // The remembered keys hold positions found with the old hashes and must go with them.
        m_visibleKeys.clear();
        m_visibleIndexed = true;
    }
    // The same few keys come for every row: each folded and looked up once per index.
    auto known = m_visibleKeys.constFind(key);
    if (known == m_visibleKeys.constEnd()) {
        const QString folded = key.toCaseFolded();
        int i = -1;
        // Aliases go before names. If field A has the alias "Name" and field Name has the alias
        // "Kunde", the key "name" gives field A.
        if (const auto it = m_visibleAliases.constFind(folded); it != m_visibleAliases.constEnd())
            i = it.value();
        else if (const auto it = m_visibleNames.constFind(folded); it != m_visibleNames.constEnd())
            i = it.value();
        // Clearing costs only repeated look-ups. It has to come before the insertion, whose
        // iterator is used below.
        if (m_visibleKeys.size() >= 4096) // a script making up keys
            m_visibleKeys.clear();
        // A miss is remembered too, as -1, so an unknown key is not searched again for every row.
        known = m_visibleKeys.insert(key, i);
    }
    return known.value() < 0 ? nullptr : &m_fields.at(known.value());
}

std::optional<PipelineField> DataPipeline::findField(const QString &fieldName) const
{
    if (const PipelineField *f = fieldNamed(fieldName))
        return *f;
    return std::nullopt;
}

void DataPipeline::changeFieldsNamed(const QString &fieldName, const std::function<void(PipelineField &)> &change)
{
    refreshFields();
    // The print run sets the visibility of each language's fields by name: a look-up where
    // ASCII names make the index exact, else a walk through the columns.
    if (m_namesUnique && QtPrivate::isAscii(fieldName)) {
        if (const auto it = m_fieldIndex.constFind(fieldName.toUpper()); it != m_fieldIndex.constEnd())
            change(m_fields[it.value()]);
        return;
    }
    for (PipelineField &f : m_fields)
        if (f.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            change(f);
}

void DataPipeline::setFieldAlias(const QString &fieldName, const QString &alias)
{
    changeFieldsNamed(fieldName, [&](PipelineField &f) {
        f.alias = alias;
        // The map entry is what survives a rebuild of the columns. It is made inside the callback,
        // so a name without a column leaves no trace.
        m_aliases.insert(f.fieldName.toUpper(), alias);
        m_visibleIndexed = false;
    });
}

void DataPipeline::setFieldVisible(const QString &fieldName, bool visible)
{
    changeFieldsNamed(fieldName, [&](PipelineField &f) {
        f.visible = visible;
        m_visibility.insert(f.fieldName.toUpper(), visible);
        m_visibleIndexed = false;
    });
}

void DataPipeline::setAllFieldsVisible(bool visible)
{
    // Only the columns known now are covered; one that turns up later with no setting of its own
    // starts visible.
    refreshFields();
    for (PipelineField &f : m_fields) {
        f.visible = visible;
        m_visibility.insert(f.fieldName.toUpper(), visible);
    }
    m_visibleIndexed = false;
}

QVariant DataPipeline::value(const QString &fieldName) const
{
    // The held copy is read before the dataset's end is tested, as it is needed just when the rows
    // have run out.
    if (m_showHeld && isActive()) {
        const int i = m_dataSet->fieldIndex(fieldName);
        return i >= 0 && i < m_held.size() ? m_held.at(i) : QVariant();
    }
    if (!isActive() || m_dataSet->eof())
        return QVariant();
    db::Field *f = m_dataSet->findField(fieldName);
    return f ? f->value() : QVariant();
}

static bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return false; // NULL links nothing
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db_ = b.toDouble(&nb);
    // Two numbers are compared by value, so an integer 5 matches a double 5.0. Once a string is
    // involved the texts are compared: 5 matches "5" but not "05".
    const bool numeric = a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString;
    if (numeric && na && nb)
        return da == db_;
    return a.toString() == b.toString();
}

bool DataPipeline::rowBelongsToMaster() const
{
    // With no master, or one that has been deleted, every row belongs. The caller must have made
    // sure that the own dataset is open and stands on a row.
    if (!m_master)
        return true;
    // The master's eof() takes its own master into account, so a chain of details is checked up to
    // the top.
    if (m_master->eof())
        return false;
    for (const auto &link : m_links) {
        db::Field *own = m_dataSet->findField(link.second);
        if (!own || !sameValue(m_master->value(link.first), own->value()))
            return false;
    }
    return true;
}

bool DataPipeline::skipToMasterRow()
{
    // Detail rows need not be sorted by the link. With keys 1, 2, 1 and master 1, first() stops at
    // the first row, next() jumps over the 2 to the third, and another next() runs to the end and
    // gives false.
    while (!m_dataSet->eof() && !rowBelongsToMaster())
        m_dataSet->next();
    return !m_dataSet->eof();
}

bool DataPipeline::first()
{
    m_atStart = true;
    m_showHeld = false;
    m_held.clear();
    if (!isActive())
        return false;
    m_dataSet->first();
    return skipToMasterRow();
}

bool DataPipeline::next()
{
    // When the master has moved on, the detail's current row normally no longer matches and this
    // gives false; call first() on the detail after each move of the master.
    if (eof())
        return false;
    m_atStart = false;
    m_showHeld = false;
    m_dataSet->next();
    return skipToMasterRow();
}

std::optional<DataPipeline::Position> DataPipeline::position() const
{
    if (!isActive() || eof())
        return std::nullopt;
    // A forward-only query cannot return to a row, so the caller has to fall back on holdRow().
    if (auto *q = qobject_cast<const db::FbQuery *>(m_dataSet.data()); q && q->isUnidirectional())
        return std::nullopt;
    const db::Bookmark mark = m_dataSet->bookmark();
    if (mark < 0)
        return std::nullopt;
    return Position{mark, m_atStart};
}

void DataPipeline::standAt(const Position &at)
{
    m_showHeld = false;
    // Needs the same dataset, still open, and the master on the row it had when the position was
    // taken, since nothing is skipped here.
    m_dataSet->gotoBookmark(at.mark);
    m_atStart = at.atStart;
}

void DataPipeline::holdRow()
{
    m_held.clear();
    if (!isActive() || m_dataSet->eof())
        return;
    // Values are stored in column order because value() finds them by the dataset's column index.
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        m_held << m_dataSet->fieldByIndex(i).value();
}

void DataPipeline::showHeldRow(bool show)
{
    // Without a held row this stays off, and value() goes on reading the dataset.
    m_showHeld = show && !m_held.isEmpty();
}

bool DataPipeline::eof() const
{
    // The order counts: the master test reads the current row and must not run on a closed dataset
    // or past its end.
    return !isActive() || m_dataSet->eof() || !rowBelongsToMaster();
}

bool DataPipeline::bof() const
{
    // True until next() has left the first row, even if first() found no row at all.
    return m_atStart;
}

void DataPipeline::setMaster(DataPipeline *master, const FieldLinks &links)
{
    m_master = master;
    m_links = master ? links : FieldLinks();
}

} // namespace report
