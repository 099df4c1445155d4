/*
 * Makes an SQLite in-memory table editable as a dataset. open() creates the table if it is
 * missing, and load() copies its rows, filtered by SQLite, into the cache of MemRowSet. Edits fill
 * m_buffer; post() checks it, writes it to the store or leaves an insert with MemDatabase for
 * later, then puts the row into the cache at its visible place. Rowids tie cached rows to stored
 * ones. Keeping inserts back depends on a known next rowid, so setNextRowid() is called after the
 * statement that names the table.
 */
#include "MemTable.h"

#include "MemDatabase.h"
#include "platform/db/DbError.h"

namespace memtable {

using db::DataSetState;
using db::DbError;
using db::FieldType;

MemTable::MemTable(const QString &tableName, QObject *parent) : MemTable(tableName, MemDatabase::standard(), parent) {}

MemTable::MemTable(const QString &tableName, MemDatabase &database, QObject *parent)
    : MemRowSet(database, parent), m_tableName(tableName)
{
}

MemTable::~MemTable() = default;

// The insert text and its prepared statement carry the old name, so both are dropped and built
// again on demand. The field definitions stay.
void MemTable::setTableName(const QString &name)
{
    if (isOpen())
        close();
    m_tableName = name;
    m_insert.reset();
    m_insertSql.clear();
}

// Takes effect at the next createTable() or open(); a table already open keeps its fields. A size
// is kept for strings only, and required is enforced by post(), not by the SQL column.
void MemTable::addFieldDef(const QString &name, FieldType type, int size, bool required)
{
    db::FieldInfo info;
    info.name = name;
    info.type = type;
    info.size = type == FieldType::String ? size : 0;
    info.relation = m_tableName;
    info.column = name;
    info.nullable = !required;
    m_fieldDefs.append(info);
}

// The key is upper case because open() looks the field up that way; the origin has the form
// "TABLE.COLUMN".
void MemTable::setFieldOrigin(const QString &fieldName, const QString &origin) { m_origins.insert(fieldName.toUpper(), origin); }

void MemTable::clearFieldDefs()
{
    if (isOpen())
        close();
    m_fieldDefs.clear();
    m_origins.clear();
}

void MemTable::addIndexDef(const QString &name, const QString &fields) { m_indexDefs.append({name, fields}); }

// A sort order already in force stays, since the index field names are not touched.
void MemTable::clearIndexDefs()
{
    m_indexDefs.clear();
    m_indexName.clear();
}

// An empty name goes back to rowid order. Other names are found without regard to case, and an
// unknown one raises an error before the order changes.
void MemTable::setIndexName(const QString &name)
{
    if (name.isEmpty()) {
        m_indexName.clear();
        setIndexFieldNames(QString());
        return;
    }
    for (const IndexDef &def : std::as_const(m_indexDefs)) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_indexName = def.name;
            setIndexFieldNames(def.fields);
            return;
        }
    }
    throw DbError(QStringLiteral("Index '%1' nicht gefunden").arg(name));
}

bool MemTable::exists() const { return !m_tableName.isEmpty() && database().tableExists(m_tableName); }

void MemTable::createTable()
{
    // Both checks come before anything is closed or dropped, so a failure here leaves an existing
    // table as it was.
    if (m_tableName.trimmed().isEmpty())
        throw DbError(QStringLiteral("Der Speichertabelle fehlt der Name"));
    if (m_fieldDefs.isEmpty())
        throw DbError(QStringLiteral("Die Speichertabelle '%1' hat keine Felddefinitionen").arg(m_tableName));
    if (isOpen())
        close();
    QStringList columns;
    for (const db::FieldInfo &def : std::as_const(m_fieldDefs))
        columns << MemDatabase::quoted(def.name) + QLatin1Char(' ') + declaredTypeName(def.type, def.size);
    m_insert.reset();
    m_insertSql.clear();
    // Rows still waiting for the old table go first; otherwise the SQL that names it would have
    // them written.
    database().dropDeferred(m_tableName);
    database().exec(QStringLiteral("drop table if exists %1").arg(MemDatabase::quoted(m_tableName)));
    database().exec(QStringLiteral("create table %1 (%2)").arg(MemDatabase::quoted(m_tableName), columns.join(QStringLiteral(", "))));
    database().touchSchema();
    // This comes last because SQL that names the table forgets its next rowid. Knowing it lets
    // post() keep the first rows for later and load() skip its read.
    database().setNextRowid(m_tableName, 1);
}

void MemTable::deleteTable()
{
    if (isOpen())
        close();
    m_insert.reset();
    m_insertSql.clear();
    if (!m_tableName.isEmpty()) {
        database().dropDeferred(m_tableName);
        database().exec(QStringLiteral("drop table if exists %1").arg(MemDatabase::quoted(m_tableName)));
        database().touchSchema();
    }
}

// The table keeps its structure and, if open, stays open with no rows. An edit in progress is
// cancelled, not posted, and rowids start at 1 again.
void MemTable::emptyTable()
{
    if (isEditing())
        cancel();
    database().dropDeferred(m_tableName);
    database().exec(QStringLiteral("delete from %1").arg(MemDatabase::quoted(m_tableName)));
    database().setNextRowid(m_tableName, 1);
    if (isOpen()) {
        clearRows();
        emit dataChanged();
        scrolled();
    }
}

void MemTable::open()
{
    if (isOpen())
        return;
    // Handlers can still add field definitions here, as these are first read below.
    emit beforeOpen();
    if (!exists()) {
        createTable();
    } else if (m_fieldDefs.isEmpty()) {
        // A table made by SQL: its columns become the definitions.
        Statement s(database(), QStringLiteral("select * from %1 limit 0").arg(MemDatabase::quoted(m_tableName)));
        for (int c = 0; c < s.columnCount(); ++c) {
            int size = 0;
            const FieldType type = fieldTypeOfDeclared(s.declaredType(c), &size);
            addFieldDef(s.columnName(c), type == FieldType::Unknown ? FieldType::String : type, size);
        }
    }
    QList<db::FieldInfo> infos = m_fieldDefs;
    for (db::FieldInfo &info : infos) {
        info.relation = m_tableName;
        const auto origin = m_origins.constFind(info.name.toUpper());
        if (origin == m_origins.cend())
            continue;
        // "CUSTOMER.NAME" gives relation CUSTOMER and column NAME. An origin without a point
        // leaves both empty, so the field belongs to no table column.
        const qsizetype point = origin->indexOf(QLatin1Char('.'));
        info.relation = point < 0 ? QString() : origin->left(point);
        info.column = point < 0 ? QString() : origin->mid(point + 1);
    }
    // load() builds its select from these infos. The state changes only after it, so a failed load
    // leaves the table closed.
    setFieldInfos(infos);
    load();
    setState(DataSetState::Browse);
    emit afterOpen();
    scrolled();
}

// Drops the cache and an unposted edit; posted rows stay with the database and are there at the
// next open().
void MemTable::close()
{
    if (!isOpen())
        return;
    emit beforeClose();
    if (isEditing())
        cancel();
    clearRows();
    m_buffer.clear();
    m_insert.reset();
    m_insertSql.clear();
    setState(DataSetState::Inactive);
    emit afterClose();
}

// The parentheses matter to rowPassesFilter(), which appends "and rowid = ?1": with the filter A =
// 1 or B = 2, the rowid test would otherwise bind to B = 2 alone. The leading space lets callers
// append the text directly.
QString MemTable::whereOfFilter() const
{
    return isFiltered() && !filter().trimmed().isEmpty() ? QStringLiteral(" where (%1)").arg(filter()) : QString();
}

// Reads the whole visible table into the cache and puts the cursor on the first row. The rowid is
// selected ahead of the fields, hence c + 1 for the values.
void MemTable::load()
{
    // A print table is opened right after it is made: there is nothing to read.
    if (database().knownEmpty(m_tableName)) {
        setRows({});
        return;
    }
    QStringList columns;
    for (const db::FieldInfo &info : fieldInfos())
        columns << MemDatabase::quoted(info.name);
    Statement s(database(), QStringLiteral("select rowid, %1 from %2%3")
                                .arg(columns.join(QStringLiteral(", ")), MemDatabase::quoted(m_tableName), whereOfFilter()));
    std::vector<Row> rows;
    const int count = int(fieldInfos().size());
    qint64 last = 0;
    while (s.step()) {
        Row row;
        row.rowid = s.int64(0);
        // The select has no order by, so the highest rowid is tracked instead of taking the last
        // one read.
        last = std::max(last, row.rowid);
        row.values.reserve(size_t(count));
        for (int c = 0; c < count; ++c)
            row.values.push_back(s.value(c + 1, fieldInfos().at(c).type));
        rows.push_back(std::move(row));
    }
    // Only an unfiltered read has seen every rowid: 1, 2 and 5 give 6 as the next. A filter that
    // hides 5 would give 3, and counting on from there would run into the 5.
    if (whereOfFilter().isEmpty())
        database().setNextRowid(m_tableName, last + 1);
    setRows(std::move(rows));
}

// While filtering is off the expression is just stored. Otherwise a pending edit is posted first,
// since load() replaces the rows, and the cursor ends on the first row.
void MemTable::setFilter(const QString &expression)
{
    db::DataSet::setFilter(expression);
    if (isOpen() && isFiltered()) {
        if (isEditing())
            post();
        load();
        emit dataChanged();
        scrolled();
    }
}

void MemTable::setFiltered(bool on)
{
    // Compared before the base class takes the new value; setting the same value again then costs
    // no reload and leaves the cursor alone.
    const bool changed = on != isFiltered();
    db::DataSet::setFiltered(on);
    if (isOpen() && changed) {
        if (isEditing())
            post();
        load();
        emit dataChanged();
        scrolled();
    }
}

// Runs the SQL text set on this object, which need not concern this table. Rows already cached are
// not read again.
void MemTable::execute()
{
    const db::ParsedSql &parsed = parsedSql();
    if (parsed.positional.trimmed().isEmpty())
        throw DbError(QStringLiteral("Keine SQL-Anweisung angegeben"));
    Statement s(database(), parsed.positional);
    for (int i = 0; i < parsed.order.size(); ++i)
        s.bind(i + 1, param(parsed.order.at(i)).value());
    while (s.step()) {
    }
    m_rowsAffected = s.changes();
    database().touchSchema();
}

// Copies the current row into m_buffer, so the cached row stays as it was until post() and
// cancel() has nothing to restore. A second call during an edit does nothing.
void MemTable::edit()
{
    checkOpen();
    if (isEditing())
        return;
    if (isReadOnly())
        throw DbError(QStringLiteral("Die Speichertabelle '%1' ist schreibgeschützt").arg(m_tableName));
    const Row *row = currentRow();
    if (!row) {
        // Editing an empty table starts a new row, as users expect.
        append();
        return;
    }
    emit beforeEdit();
    m_buffer = row->values;
    m_modified = false;
    setState(DataSetState::Edit);
    emit afterEdit();
}

void MemTable::startNewRow(bool atEnd)
{
    checkOpen();
    if (isReadOnly())
        throw DbError(QStringLiteral("Die Speichertabelle '%1' ist schreibgeschützt").arg(m_tableName));
    // Posting can move rows and the cursor, so the insert position is worked out after it.
    if (isEditing())
        post();
    emit beforeInsert();
    m_appending = atEnd;
    m_insertPos = atEnd ? int(m_rows.size()) : (m_rows.empty() ? 0 : m_pos);
    m_buffer.assign(size_t(fieldCount()), QVariant());
    m_modified = false;
    // The state changes before newRecord so that its handlers can set default values:
    // setFieldValue() works only in an editing state.
    setState(DataSetState::Insert);
    emit newRecord();
    emit afterInsert();
}

void MemTable::insert() { startNewRow(false); }
void MemTable::append() { startNewRow(true); }

// Converts into a local value first, so a failed conversion leaves the buffer and m_modified
// untouched. A null value skips conversion and clears the field.
void MemTable::setFieldValue(int index, const QVariant &value)
{
    checkEditing();
    const db::FieldInfo &info = fieldInfos().at(index);
    QVariant v;
    if (!value.isNull()) {
        // Values take the field's type at once, so a bad text fails where it is set.
        switch (info.type) {
        case FieldType::SmallInt:
        case FieldType::Integer: v = int(db::Field::toInt64(value, info.name)); break;
        case FieldType::BigInt: v = db::Field::toInt64(value, info.name); break;
        case FieldType::Double: v = db::Field::toDouble(value, info.name); break;
        case FieldType::Boolean: v = db::Field::toBool(value); break;
        case FieldType::Date: v = db::Field::toDateTime(value, info.name).date(); break;
        case FieldType::Time:
            v = value.typeId() == QMetaType::QTime ? value : QVariant(db::Field::toDateTime(value, info.name).time());
            break;
        case FieldType::DateTime: v = db::Field::toDateTime(value, info.name); break;
        case FieldType::Blob: v = value.typeId() == QMetaType::QByteArray ? value : QVariant(db::Field::toString(value).toUtf8()); break;
        case FieldType::String:
        case FieldType::Memo: {
            QString text = db::Field::toString(value);
            // Text that is too long is cut without an error: size 5 turns "Hamburg" into "Hambu".
            // Size 0 means no limit.
            if (info.type == FieldType::String && info.size > 0 && text.size() > info.size)
                text.truncate(info.size);
            v = text;
            break;
        }
        case FieldType::Unknown: v = value; break;
        }
    }
    m_buffer[size_t(index)] = v;
    m_modified = true;
    emit fieldChanged(info.name);
}

// For a table T with fields A and B this is insert into "T" (rowid, "A", "B") values (?, ?, ?). It
// is built from the open fields and kept until the table is closed, renamed or created again.
const QString &MemTable::insertSql()
{
    if (m_insertSql.isEmpty()) {
        // The rowid first: bound null it is the next one, bound a number the row keeps it.
        QStringList columns{QStringLiteral("rowid")}, marks{QStringLiteral("?")};
        for (const db::FieldInfo &info : fieldInfos()) {
            columns << MemDatabase::quoted(info.name);
            marks << QStringLiteral("?");
        }
        m_insertSql = QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(MemDatabase::quoted(m_tableName), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    return m_insertSql;
}

// Prepared at the first insert that is written at once, then reused by later posts.
Statement &MemTable::insertStatement()
{
    if (!m_insert)
        m_insert = std::make_unique<Statement>(database(), insertSql());
    return *m_insert;
}

// SQLite judges the row, because the filter is an SQL expression; the row must therefore be
// written already. Without a filter no SQL runs, so a kept insert can go on waiting.
bool MemTable::rowPassesFilter(qint64 rowid)
{
    const QString where = whereOfFilter();
    if (where.isEmpty())
        return true;
    Statement s(database(), QStringLiteral("select count(*) from %1%2 and rowid = ?1").arg(MemDatabase::quoted(m_tableName), where));
    s.bind(1, rowid);
    return s.step() && s.int64(0) > 0;
}

void MemTable::post()
{
    checkEditing();
    // Handlers may still change fields here: the required check and the copy of the buffer come
    // later. If that check raises, the edit stays open with its values.
    emit beforePost();
    for (int i = 0; i < fieldCount(); ++i) {
        const db::FieldInfo &info = fieldInfos().at(i);
        if (!info.nullable && m_buffer[size_t(i)].isNull())
            throw DbError(QStringLiteral("Das Feld '%1' muss einen Wert haben").arg(info.name));
    }
    Row row;
    row.values = m_buffer;
    if (state() == DataSetState::Insert) {
        // A filtered table asks the store at once whether the row passes: it is written at once.
        row.rowid = whereOfFilter().isEmpty() ? database().deferInsert(m_tableName, insertSql(), fieldInfos(), m_buffer) : 0;
        // With 0 the row is written now and SQLite picks the rowid. If it picks 8, the next one is
        // known to be 9, and a later unfiltered post can be kept back.
        if (row.rowid == 0) {
            Statement &s = insertStatement();
            // SQLite refuses to bind on a statement that has run and was not reset. Old bindings
            // survive the reset, so every position is bound anew.
            s.reset();
            s.bind(1, QVariant());
            for (int i = 0; i < fieldCount(); ++i)
                s.bind(i + 2, m_buffer[size_t(i)], fieldInfos().at(i).type);
            s.step();
            row.rowid = database().lastInsertRowid();
            database().setNextRowid(m_tableName, row.rowid + 1);
        }
    } else {
        // The update sets all fields, changed or not, and takes the rowid last: with 3 fields the
        // values are at 1 to 3 and the rowid at 4.
        row.rowid = currentRow()->rowid;
        QStringList sets;
        for (const db::FieldInfo &info : fieldInfos())
            sets << MemDatabase::quoted(info.name) + QStringLiteral(" = ?");
        Statement s(database(), QStringLiteral("update %1 set %2 where rowid = ?")
                                    .arg(MemDatabase::quoted(m_tableName), sets.join(QStringLiteral(", "))));
        int i = 0;
        for (; i < fieldCount(); ++i)
            s.bind(i + 1, m_buffer[size_t(i)], fieldInfos().at(i).type);
        s.bind(i + 1, row.rowid);
        s.step();
        // The old version leaves the cache only after the store has taken the new one, and before
        // sortedPosition() searches, which needs the remaining rows in order.
        m_rows.erase(m_rows.begin() + m_pos);
        m_insertPos = m_pos;
    }
    const bool visible = rowPassesFilter(row.rowid);
    if (visible) {
        // Without an index the row goes where the insert began or where it stood before the edit,
        // even if its rowid would sort elsewhere; a reload restores rowid order.
        const int at = hasIndexOrder() ? sortedPosition(row) : std::min(m_insertPos, int(m_rows.size()));
        m_rows.insert(m_rows.begin() + at, std::move(row));
        m_pos = at;
    } else {
        // A row the filter hides is stored but not shown, and the cursor goes to a neighbour:
        // hiding the last of 3 rows moves it from 2 to 1.
        m_pos = std::min(m_pos, std::max(0, int(m_rows.size()) - 1));
    }
    m_bof = m_eof = m_rows.empty();
    m_buffer.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    emit afterPost();
    scrolled();
}

// Nothing was written yet, so dropping the buffer is enough. Starting a new row did not move
// m_pos, so the earlier row is current again.
void MemTable::cancel()
{
    if (!isEditing())
        return;
    m_buffer.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    emit afterCancel();
    scrolled();
}

void MemTable::remove()
{
    checkOpen();
    if (isReadOnly())
        throw DbError(QStringLiteral("Die Speichertabelle '%1' ist schreibgeschützt").arg(m_tableName));
    // A row being inserted is not stored yet, so giving it up is the whole removal. In Edit state
    // the changes are dropped and the stored row is deleted below.
    if (state() == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEditing())
        cancel();
    const Row *row = currentRow();
    if (!row)
        throw DbError(QStringLiteral("Die Speichertabelle '%1' ist leer").arg(m_tableName));
    emit beforeDelete();
    Statement s(database(), QStringLiteral("delete from %1 where rowid = ?1").arg(MemDatabase::quoted(m_tableName)));
    s.bind(1, row->rowid);
    s.step();
    // Only after the delete has succeeded; if step() raises, the cache still shows the row.
    m_rows.erase(m_rows.begin() + m_pos);
    // The same index now holds the following row. After deleting the last of 3 rows, the cursor
    // steps back from 2 to 1.
    m_pos = std::min(m_pos, std::max(0, int(m_rows.size()) - 1));
    m_bof = m_eof = m_rows.empty();
    emit afterDelete();
    scrolled();
}

} // namespace memtable
