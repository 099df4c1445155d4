/*
 * Wraps an in-memory SQLite connection and its prepared statements, and converts values between
 * field types and what SQLite stores. Inserts can be held back: after setNextRowid, deferInsert
 * hands out row ids itself and keeps the rows, and write later sends them through one prepared
 * statement. Both exec and the Statement constructor call writeDeferred first, so that SQL naming
 * a table finds its rows in place. That also ends the deferral for the table until setNextRowid is
 * called again. Dates and times are stored as text and parsed again on reading.
 */
#include "MemDatabase.h"

#include "platform/db/DbError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace memtable {
namespace {

// Fixed widths with the largest unit first, so that stored texts sort in order of time.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Reads the connection's latest error, so call it before another SQLite call can replace the
// message.
[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw db::DbError(QStringLiteral("Fehler in der Speichertabelle: %1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), what));
}

// Tries the stored form first, then shorter and ISO forms. A date alone comes out as the start of
// that day; an invalid result means that nothing matched.
QDateTime parseDateTime(const QString &text)
{
    QDateTime dt = QDateTime::fromString(text, dateTimeFormat);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, dateFormat), QTime(0, 0));
    return dt;
}

} // namespace

MemDatabase::MemDatabase()
{
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use one object
    // at the same time.
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        // SQLite normally hands out a handle even when opening fails. The message is read from it
        // first, and it must be closed here because the destructor does not run after a throwing
        // constructor.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw db::DbError(QStringLiteral("Die Speicherdatenbank kann nicht angelegt werden: %1").arg(message));
    }
}

MemDatabase::~MemDatabase()
{
    m_deferred.clear(); // its statements first
    // Rows still held back are dropped with the database. The v2 form lets a Statement that is
    // still alive be finalized later.
    sqlite3_close_v2(m_db);
}

MemDatabase &MemDatabase::standard()
{
    // One database per thread: a table made in one thread does not exist in another.
    thread_local MemDatabase database;
    return database;
}

void MemDatabase::exec(const QString &sql)
{
    // Must run before the SQL, which could otherwise miss rows or collide with their ids.
    writeDeferred(sql);
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed.
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw db::DbError(QStringLiteral("Fehler in der Speichertabelle: %1 (%2)").arg(message, sql));
    }
}

bool MemDatabase::tableExists(const QString &table)
{
    // The name is bound and not written into the SQL, so that asking for a table does not match
    // its name in writeDeferred and end its deferral.
    Statement s(*this, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?1 collate nocase"));
    s.bind(1, table);
    return s.step() && s.int64(0) > 0;
}

// A row held back by deferInsert does not count here until it is written; its id is what
// deferInsert returned.
qint64 MemDatabase::lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

QString MemDatabase::quoted(const QString &identifier)
{
    QString q = identifier;
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

MemDatabase::Deferred *MemDatabase::deferred(const QString &table)
{
    // Keys are upper case, so the spelling of a table name does not matter, as in SQLite.
    const auto it = m_deferred.find(table.toUpper());
    return it == m_deferred.end() ? nullptr : &*it;
}

// Starts deferral for the table. The caller must pass an id from which all higher ones are free,
// because deferInsert counts up from it without asking SQLite.
void MemDatabase::setNextRowid(const QString &table, qint64 next)
{
    if (m_seesAround)
        return;
    Deferred &d = m_deferred[table.toUpper()];
    d.table = table;
    d.nextRowid = next;
}

qint64 MemDatabase::deferInsert(const QString &table, const QString &insertSql, const QList<db::FieldInfo> &columns,
                                const std::vector<QVariant> &values)
{
    Deferred *d = deferred(table);
    // 0 tells the caller that the row was not taken.
    if (!d || d->nextRowid <= 0)
        return 0;
    if (d->insertSql != insertSql) {
        // Another column list (another dataset over the same table): the rows kept go first.
        if (!d->rows.empty())
            write(*d);
        d->insertSql = insertSql;
        d->insert.reset();
        d->types.clear();
        // write looks up types by the index of a value, so columns and values must have the same
        // order and length.
        for (const db::FieldInfo &c : columns)
            d->types.push_back(c.type);
    }
    // The id is fixed now, long before the row is written: with nextRowid at 8 the caller gets 8
    // and the next row 9.
    const qint64 rowid = d->nextRowid++;
    d->rows.emplace_back(rowid, values);
    return rowid;
}

// Discards the waiting rows without writing them. The SQL and types stay, so write can prepare the
// statement again if deferral restarts.
void MemDatabase::dropDeferred(const QString &table)
{
    if (Deferred *d = deferred(table)) {
        d->rows.clear();
        d->insert.reset();
        d->nextRowid = 0;
    }
}

bool MemDatabase::knownEmpty(const QString &table)
{
    const Deferred *d = deferred(table);
    // Holds from setNextRowid with 1 until the first id is handed out or SQL names the table.
    // False means not known, not that there are rows.
    return d && d->nextRowid == 1;
}

void MemDatabase::write(Deferred &d)
{
    // Preparing the insert below calls writeDeferred with SQL that names this table. The flag
    // makes that call return at once; otherwise it would end the deferral in the middle of the
    // write. The former value is restored on both ways out.
    const bool writing = std::exchange(m_writing, true);
    std::vector<std::pair<qint64, std::vector<QVariant>>> rows;
    rows.swap(d.rows);
    try {
        if (!d.insert)
            d.insert = std::make_shared<Statement>(*this, d.insertSql);
        Statement &s = *d.insert;
        for (const auto &[rowid, values] : rows) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            s.reset();
            s.bind(1, rowid);
            // Parameter 1 is the row id, so the value at index 0 goes to parameter 2. The insert
            // SQL must list its parameters in that order.
            for (std::size_t i = 0; i < values.size(); ++i)
                s.bind(int(i) + 2, values[i], d.types[i]);
            s.step();
        }
    } catch (...) {
        m_writing = writing;
        throw;
    }
    m_writing = writing;
}

void MemDatabase::writeDeferred(const QString &sql)
{
    if (m_writing || m_deferred.isEmpty())
        return;
    // Views and triggers can reach tables that the SQL does not name. Once one is noticed here,
    // each later statement writes out every table, and setNextRowid takes no new deferrals.
    if (!m_seesAround && sql.trimmed().startsWith(QLatin1String("create"), Qt::CaseInsensitive)) {
        static const QRegularExpression viewOrTrigger(QStringLiteral("^\\s*create\\s+(temp\\s+|temporary\\s+)?(view|trigger)\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
        m_seesAround = viewOrTrigger.match(sql).hasMatch();
    }
    for (Deferred &d : m_deferred) {
        // A plain substring search, which errs on the side of writing: SQL about "Artikel" also
        // writes out a table "Art".
        if (!m_seesAround && !sql.contains(d.table, Qt::CaseInsensitive))
            continue;
        if (!d.rows.empty())
            write(d);
        // Done even without waiting rows, since the SQL may insert rows itself and make the
        // counted id stale.
        d.nextRowid = 0;
    }
}

// ---- Statement

Statement::Statement(MemDatabase &database, const QString &sql) : m_database(database)
{
    database.writeDeferred(sql);
    const QByteArray text = sql.toUtf8();
    // Compiles just the first statement of the text, while exec runs them all.
    if (sqlite3_prepare_v2(database.handle(), text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(database.handle(), sql);
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// Positions start at 1. Numbers and booleans are bound directly; the other types are first turned
// into text or bytes in v and bound by the second switch.
void Statement::bind(int position, const QVariant &value, db::FieldType type)
{
    int rc = SQLITE_OK;
    // Comes first, so that null stays NULL for each type and is not converted to 0 or empty text.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        using FT = db::FieldType;
        QVariant v = value;
        switch (type) {
        case FT::SmallInt:
        case FT::Integer:
        case FT::BigInt:
            rc = sqlite3_bind_int64(m_stmt, position, db::Field::toInt64(v, QString()));
            break;
        case FT::Boolean:
            rc = sqlite3_bind_int64(m_stmt, position, db::Field::toBool(v) ? 1 : 0);
            break;
        case FT::Double:
            rc = sqlite3_bind_double(m_stmt, position, db::Field::toDouble(v, QString()));
            break;
        case FT::Date:
            v = db::Field::toDateTime(v, QString()).date().toString(dateFormat);
            break;
        case FT::Time:
            v = v.typeId() == QMetaType::QTime ? v.toTime().toString(timeFormat)
                                                 : db::Field::toDateTime(v, QString()).time().toString(timeFormat);
            break;
        case FT::DateTime:
            v = db::Field::toDateTime(v, QString()).toString(dateTimeFormat);
            break;
        case FT::Blob:
            v = v.toByteArray();
            break;
        case FT::String:
        case FT::Memo:
            v = db::Field::toString(v);
            break;
        case FT::Unknown:
            switch (v.typeId()) {
            case QMetaType::QDateTime: v = v.toDateTime().toString(dateTimeFormat); break;
            case QMetaType::QDate: v = v.toDate().toString(dateFormat); break;
            case QMetaType::QTime: v = v.toTime().toString(timeFormat); break;
            case QMetaType::Bool: v = v.toBool() ? 1 : 0; break;
            default: break;
            }
            break;
        }
        if (type == FT::SmallInt || type == FT::Integer || type == FT::BigInt || type == FT::Boolean || type == FT::Double) {
            // bound above
        } else {
            // Goes by what v holds now, not by the field type: a date has become a string by this
            // point and takes the default branch.
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UInt:
                rc = sqlite3_bind_int64(m_stmt, position, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, position, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // TRANSIENT makes SQLite copy the bytes, which is needed because the local array
                // is gone before the statement is stepped.
                rc = sqlite3_bind_blob64(m_stmt, position, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text64(m_stmt, position, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
    }
    if (rc != SQLITE_OK)
        fail(m_database.handle(), QStringLiteral("Parameter %1").arg(position));
}

// True means a row is ready to read, false that the statement has finished; errors throw.
bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    // Ends the failed run so that the statement can be used again. The reset reports the same
    // error once more, so fail still finds its message.
    sqlite3_reset(m_stmt);
    fail(m_database.handle(), sql);
}

void Statement::reset() { sqlite3_reset(m_stmt); }

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }

QString Statement::declaredType(int column) const
{
    // Null for a computed column such as count(*). The empty text given for it maps to Unknown in
    // fieldTypeOfDeclared.
    const char *t = sqlite3_column_decltype(m_stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

qint64 Statement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }

// SQLite counts per connection, so read this before another statement changes rows.
int Statement::changes() const { return sqlite3_changes(m_database.handle()); }

QVariant Statement::value(int column, db::FieldType type) const
{
    // Must be asked before the value is read, because a converting read leaves the reported type
    // undefined.
    const int stored = sqlite3_column_type(m_stmt, column);
    if (stored == SQLITE_NULL)
        return {};
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)), sqlite3_column_bytes(m_stmt, column));
    };
    using FT = db::FieldType;
    switch (type) {
    case FT::SmallInt:
    case FT::Integer:
        // SQLite can keep text in a number column. Such text is returned as it is, where a numeric
        // read would turn "abc" into 0.
        return stored == SQLITE_TEXT ? QVariant(text()) : QVariant(int(sqlite3_column_int64(m_stmt, column)));
    case FT::BigInt:
        return stored == SQLITE_TEXT ? QVariant(text()) : QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case FT::Boolean:
        return QVariant(sqlite3_column_int64(m_stmt, column) != 0);
    case FT::Double:
        return stored == SQLITE_TEXT ? QVariant(text()) : QVariant(sqlite3_column_double(m_stmt, column));
    case FT::Date: {
        // Ten characters are the date part, so a stored timestamp is readable as a date too. Text
        // that does not parse is returned unchanged, also for times below.
        const QDate d = QDate::fromString(text().left(10), dateFormat);
        return d.isValid() ? QVariant(d) : QVariant(text());
    }
    case FT::Time: {
        QTime t = QTime::fromString(text(), timeFormat);
        if (!t.isValid())
            t = QTime::fromString(text(), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? QVariant(t) : QVariant(text());
    }
    case FT::DateTime: {
        const QDateTime dt = parseDateTime(text());
        return dt.isValid() ? QVariant(dt) : QVariant(text());
    }
    case FT::Blob: {
        const void *data = sqlite3_column_blob(m_stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column)));
    }
    case FT::String:
    case FT::Memo:
        return QVariant(text());
    case FT::Unknown:
        break;
    }
    // Without a field type the storage class decides, and integers come back as 64 bits.
    switch (stored) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(m_stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column)));
    }
    default: return QVariant(text());
    }
}

// ---- type names

QString declaredTypeName(db::FieldType type, int size)
{
    using FT = db::FieldType;
    switch (type) {
    // The size travels in the name: 30 gives VARCHAR(30), from which fieldTypeOfDeclared reads 30
    // again.
    case FT::String: return size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("VARCHAR");
    case FT::SmallInt: return QStringLiteral("SMALLINT");
    case FT::Integer: return QStringLiteral("INTEGER");
    case FT::BigInt: return QStringLiteral("BIGINT");
    case FT::Double: return QStringLiteral("DOUBLE");
    case FT::Date: return QStringLiteral("DATE");
    case FT::Time: return QStringLiteral("TIME");
    case FT::DateTime: return QStringLiteral("TIMESTAMP");
    case FT::Boolean: return QStringLiteral("BOOLEAN");
    // The name carries "TEXT" so SQLite keeps digits of a memo as text.
    case FT::Memo: return QStringLiteral("MEMOTEXT");
    case FT::Blob: return QStringLiteral("BLOB");
    case FT::Unknown: break;
    }
    // Unknown is declared like a string without a size, so it reads back as String.
    return QStringLiteral("VARCHAR");
}

db::FieldType fieldTypeOfDeclared(const QString &declared, int *size)
{
    using FT = db::FieldType;
    const QString t = declared.trimmed().toUpper();
    if (size)
        *size = 0;
    // Anchored at the start only and run on upper-case text. VARCHAR(30) gives size 30; a bare
    // VARCHAR leaves it at 0.
    static const QRegularExpression withSize(QStringLiteral("^(?:VAR)?CHAR(?:ACTER)?\\s*(?:\\((\\d+)\\))?"));
    const auto m = withSize.match(t);
    if (m.hasMatch()) {
        if (size && !m.captured(1).isEmpty())
            *size = m.captured(1).toInt();
        return FT::String;
    }
    if (t == QLatin1String("SMALLINT"))
        return FT::SmallInt;
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT"))
        return FT::Integer;
    if (t == QLatin1String("BIGINT"))
        return FT::BigInt;
    // Prefixes, because these names usually carry digits, as in NUMERIC(10,2).
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("REAL") || t == QLatin1String("FLOAT") || t.startsWith(QLatin1String("NUMERIC"))
        || t.startsWith(QLatin1String("DECIMAL")))
        return FT::Double;
    if (t == QLatin1String("DATE"))
        return FT::Date;
    if (t == QLatin1String("TIME"))
        return FT::Time;
    if (t == QLatin1String("TIMESTAMP") || t == QLatin1String("DATETIME"))
        return FT::DateTime;
    if (t == QLatin1String("BOOLEAN"))
        return FT::Boolean;
    if (t == QLatin1String("MEMOTEXT") || t == QLatin1String("TEXT"))
        return FT::Memo;
    if (t == QLatin1String("BLOB"))
        return FT::Blob;
    return FT::Unknown;
}

} // namespace memtable
