/*
 * Converts between Qt variants and the message buffers that Firebird exchanges with a prepared
 * statement. Layout::read() notes each column's type, length and offsets; decode() uses them to
 * read a column of a row, encode() to write a parameter. NULL is a flag of its own at nullOffset,
 * apart from the value at offset. A blob column has only an id in the buffer, so its content is
 * read or written through the connection and transaction during the conversion. lend() takes
 * statements from a connection, and StatementReturn gives them back.
 */
#include "FbStatement.h"

#include "DbError.h"
#include "FbBinding.h"
#include "FbConnection.h"

#include <QStringEncoder>

#include <cmath>
#include <cstring>
#include <ibase.h>

namespace db {

FbStatement::~FbStatement()
{
    // The metadata references go first, while the statement still exists.
    input.reset();
    output.reset();
    if (statement) {
        fb::Status st;
        statement->free(&st);
        // A successful free() also gives up the interface, so release() is due only when it
        // failed; calling it in both cases would release twice.
        if (st.failed())
            statement->release();
    }
}

bool FbStatement::isSelect() const
{
    // EXECUTE PROCEDURE has a statement type of its own and gives false here, even when it returns
    // values.
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

namespace fb {

// Takes over the caller's reference to `meta`: it is not counted up here, and reset() releases it.
// A null `meta` leaves an empty layout with no columns and length 0.
void Layout::read(Firebird::IMessageMetadata *meta)
{
    reset();
    metadata = meta;
    if (!meta)
        return;
    Status st;
    const unsigned n = meta->getCount(&st);
    st.check();
    columns.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        Column &c = columns[i];
        c.type = meta->getType(&st, i);
        c.subType = meta->getSubType(&st, i);
        c.length = meta->getLength(&st, i);
        c.scale = meta->getScale(&st, i);
        c.charset = meta->getCharSet(&st, i);
        c.offset = meta->getOffset(&st, i);
        // Both offsets count from the start of the message, so encode() and decode() must be given
        // the whole buffer, not a pointer to the column.
        c.nullOffset = meta->getNullOffset(&st, i);
        st.check();
    }
    length = meta->getMessageLength(&st);
    st.check();
}

void Layout::reset()
{
    if (metadata)
        metadata->release();
    metadata = nullptr;
    columns.clear();
    length = 0;
}

// Must agree with what decode() returns for the same column. NUMERIC and DECIMAL arrive as
// integers with a negative scale: a NUMERIC(9,2) is SQL_LONG with scale -2 and counts as Double.
FieldType fieldType(const Column &c)
{
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING: return FieldType::String;
    case SQL_SHORT: return c.scale < 0 ? FieldType::Double : FieldType::SmallInt;
    case SQL_LONG: return c.scale < 0 ? FieldType::Double : FieldType::Integer;
    case SQL_INT64: return c.scale < 0 ? FieldType::Double : FieldType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldType::Double;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::DateTime;
    case SQL_BOOLEAN: return FieldType::Boolean;
    // Subtype 1 is text; all other subtypes are treated as bytes.
    case SQL_BLOB: return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    default: return FieldType::Unknown;
    }
}

namespace {

constexpr unsigned CharsetOctets = 1;

// Gives 1 for zero or a negative `n`. The largest power a qint64 holds is 10^18, so `n` must not
// go above 18.
qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QDate decodeDate(ISC_DATE d)
{
    unsigned y = 0, m = 0, day = 0;
    util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

QTime decodeTime(ISC_TIME t)
{
    unsigned h = 0, m = 0, s = 0, frac = 0;
    util()->decodeTime(t, &h, &m, &s, &frac);
    // Firebird counts ten-thousandths of a second and QTime milliseconds, so the last digit is
    // dropped: 1239 becomes 123 ms.
    return QTime(int(h), int(m), int(s), int(frac / 10));
}

// A stored wall-clock time as a local one. A time the local clock skips (02:30 on the day summer
// time begins, written by a server or workstation in another zone) is read as the time the clock
// shows then, an hour on: as it stands it is no valid time, shown empty and sorted wrong.
QDateTime localDateTime(const QDate &d, const QTime &t)
{
    QDateTime dt(d, t);
    // Adds elapsed time to midnight: 02:30 is 9,000,000 ms, and as the clock jumps from 02:00 to
    // 03:00 on the way, the result is 03:30. The checks on `d` and `t` keep an invalid input from
    // being turned into some other time.
    if (!dt.isValid() && d.isValid() && t.isValid())
        dt = QDateTime(d, QTime(0, 0)).addMSecs(t.msecsSinceStartOfDay());
    return dt;
}

ISC_DATE encodeDate(const QDate &d) { return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day())); }

ISC_TIME encodeTime(const QTime &t)
{
    // The reverse of decodeTime(): milliseconds times ten give ten-thousandths, so 123 ms is
    // stored as 1230.
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec()) * 10);
}

QByteArray readBlob(const ISC_QUAD &id, FbConnection *connection, Firebird::ITransaction *tra)
{
    Firebird::IAttachment *att = connection->handle();
    Status st;
    // openBlob() wants a pointer it may write through, hence the copy of the const id.
    ISC_QUAD quad = id;
    Owned<Firebird::IBlob> blob(att->openBlob(&st, tra, &quad, 0, nullptr));
    st.check(connection);
    QByteArray data;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof(chunk), chunk, &got);
        // RESULT_SEGMENT means that the segment is larger than the chunk and its rest comes with
        // the next call; the bytes received count all the same. Treating it as the end would cut
        // off long blobs.
        if (rc == Firebird::IStatus::RESULT_OK || rc == Firebird::IStatus::RESULT_SEGMENT) {
            data.append(chunk, int(got));
            continue;
        }
        break;
    }
    // The loop ends both at the end of the data and on an error; only this check tells them apart,
    // so it must come before the data is returned.
    st.check(connection);
    closeHandle(blob);
    return data;
}

// Stores the data as a new blob and gives its id, which is valid for use within `tra`. Empty data
// makes an empty blob, not NULL.
ISC_QUAD writeBlob(const QByteArray &data, FbConnection *connection, Firebird::ITransaction *tra)
{
    Firebird::IAttachment *att = connection->handle();
    Status st;
    ISC_QUAD id;
    std::memset(&id, 0, sizeof(id));
    Owned<Firebird::IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
    st.check(connection);
    qsizetype pos = 0;
    while (pos < data.size() && !st.failed()) {
        // A segment's length is limited to 16 bits, so the data goes out in pieces: 70,000 bytes
        // become 32,768, 32,768 and 4,464.
        const unsigned n = unsigned(qMin<qsizetype>(data.size() - pos, 32768));
        blob->putSegment(&st, n, data.constData() + pos);
        pos += n;
    }
    if (!st.failed()) {
        blob->close(&st);
        if (!st.failed())
            (void)blob.release(); // closed: the interface is gone
    }
    st.check(connection); // the handle cancels the unfinished blob
    return id;
}

// The bytes of a value for a text column. A byte array passes unchanged, so binary content is not
// recoded on its way into an OCTETS column.
QByteArray textBytes(const QVariant &v, const Column &c)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    if (c.charset == CharsetOctets && v.typeId() != QMetaType::QString)
        return Field::toString(v).toUtf8();
    switch (v.typeId()) {
    // 17 significant digits are enough to read back exactly the same double. The formats here
    // don't depend on the user's locale.
    case QMetaType::Double: return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    default: return v.toString().toUtf8();
    }
}

// Characters a column takes: UTF8 stores up to four bytes per character.
unsigned charsOf(const Column &c) { return c.charset == 4 ? c.length / 4 : (c.charset == 3 ? c.length / 3 : c.length); }

[[noreturn]] void tooLong(const QString &name, const Column &c)
{
    // The limit is given in characters, not bytes: a VARCHAR(20) in UTF8 has a length of 80 bytes
    // and the message says 20.
    throw DbError(QStringLiteral("Der Text für '%1' ist länger als die erlaubten %2 Zeichen").arg(name).arg(charsOf(c)));
}

// The conversions of Field; the value's name is made only when a value needs converting, so the
// common run (the type the column wants) allocates nothing.
qint64 integerOf(const QVariant &v, const InputValues &values, int pos)
{
    // The casts read the variant's storage directly, which is right only because the type id
    // matches exactly. Any other type goes through Field, which gets the name for its messages.
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(v.constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong *>(v.constData());
    default: return Field::toInt64(v, values.name(pos));
    }
}

double doubleOf(const QVariant &v, const InputValues &values, int pos)
{
    switch (v.typeId()) {
    case QMetaType::Double: return *static_cast<const double *>(v.constData());
    case QMetaType::Int: return *static_cast<const int *>(v.constData());
    default: return Field::toDouble(v, values.name(pos));
    }
}

QDateTime dateTimeOf(const QVariant &v, const InputValues &values, int pos)
{
    if (v.typeId() == QMetaType::QDateTime)
        return *static_cast<const QDateTime *>(v.constData());
    return Field::toDateTime(v, values.name(pos));
}

// A date taken as it is: through a local date and time each value would ask the time zone anew
// (mktime looks at the zone file for each).
QDate dateOf(const QVariant &v, const InputValues &values, int pos)
{
    if (v.typeId() == QMetaType::QDate)
        return *static_cast<const QDate *>(v.constData());
    return dateTimeOf(v, values, pos).date();
}

qint64 scaledInteger(const QVariant &v, const Column &c, const InputValues &values, int pos)
{
    // Without decimals the value stays an integer throughout; a detour through double would change
    // large numbers beyond 2^53.
    if (c.scale >= 0)
        return integerOf(v, values, pos);
    const double d = doubleOf(v, values, pos);
    // Rounds because a decimal fraction is seldom exact in binary: 19.99 * 100 gives
    // 1998.9999999999998, which a plain cast would store as 19.98. With llround it becomes 1999.
    return qint64(std::llround(d * double(power10(-c.scale))));
}

[[noreturn]] void outOfRange(qint64 v, const InputValues &values, int pos)
{
    throw DbError(QStringLiteral("Der Wert %1 für '%2' liegt außerhalb des gültigen Bereichs").arg(v).arg(values.name(pos)));
}

// A text into a VARCHAR or CHAR column; gives the bytes written. Texts are written as UTF-8
// straight into the message where they surely fit.
unsigned putText(const Column &c, unsigned char *p, const QVariant &value, const InputValues &values, int pos)
{
    if (value.typeId() == QMetaType::QString && c.charset != CharsetOctets) {
        const QString &s = *static_cast<const QString *>(value.constData());
        // A UTF-16 unit takes at most three bytes in UTF-8 (a surrogate pair takes four for two
        // units), so three times the size is a sure upper bound. With 80 bytes, texts of up to 26
        // units take this way; longer ones are converted first and then measured.
        if (unsigned(s.size()) * 3 <= c.length) {
            QStringEncoder utf8(QStringEncoder::Utf8);
            char *start = reinterpret_cast<char *>(p);
            return unsigned(utf8.appendToBuffer(start, s) - start);
        }
    }
    const QByteArray b = textBytes(value, c);
    if (unsigned(b.size()) > c.length)
        tooLong(values.name(pos), c);
    std::memcpy(p, b.constData(), size_t(b.size()));
    return unsigned(b.size());
}

} // namespace

// OCTETS columns have the same SQL types but hold bytes, so they don't count as text; decode()
// relies on this to return them as QByteArray.
bool isText(const Column &c) { return (c.type == SQL_VARYING || c.type == SQL_TEXT) && c.charset != CharsetOctets; }

QString decodeText(const Column &c, const unsigned char *buffer)
{
    // A null QString stands for NULL; an empty text in the column also gives an empty string, so a
    // caller that must tell them apart has to use isNull().
    if (*reinterpret_cast<const short *>(buffer + c.nullOffset))
        return QString();
    const unsigned char *p = buffer + c.offset;
    // A VARCHAR starts with a two-byte length and keeps its trailing spaces, which were really
    // stored.
    if (c.type == SQL_VARYING)
        return QString::fromUtf8(reinterpret_cast<const char *>(p + 2), *reinterpret_cast<const unsigned short *>(p));
    unsigned n = c.length;
    // A CHAR is filled with spaces to its full length, and stored spaces can't be told from the
    // filling, so all at the end go: "ab   " gives "ab". A column of nothing but spaces gives an
    // empty string.
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return QString::fromUtf8(reinterpret_cast<const char *>(p), int(n));
}

QVariant decode(const Column &c, const unsigned char *buffer, FbConnection *connection, Firebird::ITransaction *tra)
{
    if (*reinterpret_cast<const short *>(buffer + c.nullOffset))
        return QVariant();
    if (isText(c))
        return decodeText(c, buffer);
    const unsigned char *p = buffer + c.offset;
    switch (c.type) {
    // isText() has already taken the character columns, so this case and the next see only OCTETS.
    // The bytes of a fixed-length column come back in full, without trimming.
    case SQL_VARYING: return QByteArray(reinterpret_cast<const char *>(p + 2), *reinterpret_cast<const unsigned short *>(p));
    case SQL_TEXT: return QByteArray(reinterpret_cast<const char *>(p), int(c.length));
    case SQL_SHORT: {
        const short v = *reinterpret_cast<const short *>(p);
        // The scale is the negative number of decimals: 1234 with scale -2 is divided by 100 and
        // gives 12.34.
        return c.scale < 0 ? QVariant(double(v) / double(power10(-c.scale))) : QVariant(int(v));
    }
    case SQL_LONG: {
        const ISC_LONG v = *reinterpret_cast<const ISC_LONG *>(p);
        return c.scale < 0 ? QVariant(double(v) / double(power10(-c.scale))) : QVariant(int(v));
    }
    case SQL_INT64: {
        const ISC_INT64 v = *reinterpret_cast<const ISC_INT64 *>(p);
        return c.scale < 0 ? QVariant(double(v) / double(power10(-c.scale))) : QVariant(qlonglong(v));
    }
    case SQL_FLOAT: return double(*reinterpret_cast<const float *>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return *reinterpret_cast<const double *>(p);
    case SQL_TYPE_DATE: return decodeDate(*reinterpret_cast<const ISC_DATE *>(p));
    case SQL_TYPE_TIME: return decodeTime(*reinterpret_cast<const ISC_TIME *>(p));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP *ts = reinterpret_cast<const ISC_TIMESTAMP *>(p);
        return localDateTime(decodeDate(ts->timestamp_date), decodeTime(ts->timestamp_time));
    }
    case SQL_BOOLEAN: return bool(*p);
    case SQL_BLOB: {
        // The row holds only the blob's id. Reading the content takes further calls to the server
        // for each blob, and the transaction must still be active.
        const QByteArray data = readBlob(*reinterpret_cast<const ISC_QUAD *>(p), connection, tra);
        if (c.subType == 1)
            return QString::fromUtf8(data);
        return data;
    }
    default: return QVariant();
    }
}

void encode(const Column &c, unsigned char *buffer, const InputValues &values, int pos, FbConnection *connection,
            Firebird::ITransaction *tra)
{
    const QVariant &value = values.value(pos);
    short *nullFlag = reinterpret_cast<short *>(buffer + c.nullOffset);
    // Only the flag is written for NULL; the value's bytes keep what they held and the server
    // ignores them. In Qt 6 a variant holding a null QString is not null itself, so it is written
    // as an empty text. SQL_NULL is the type of a parameter tested only for NULL and has no value
    // to write.
    if (value.isNull() || c.type == SQL_NULL) {
        *nullFlag = -1;
        return;
    }
    *nullFlag = 0;
    unsigned char *p = buffer + c.offset;
    switch (c.type) {
    case SQL_VARYING:
        *reinterpret_cast<unsigned short *>(p) = static_cast<unsigned short>(putText(c, p + 2, value, values, pos));
        break;
    case SQL_TEXT: {
        const unsigned n = putText(c, p, value, values, pos);
        // Fills up the rest of the fixed length, since the buffer may still hold an earlier value:
        // "ab" in five bytes gets three spaces. OCTETS is filled with zero bytes.
        std::memset(p + n, c.charset == CharsetOctets ? 0 : ' ', c.length - n);
        break;
    }
    case SQL_SHORT: {
        const qint64 v = scaledInteger(value, c, values, pos);
        // Checked after scaling and before the cast, which would wrap silently: 400.00 with scale
        // -2 is 40000, and as a short that would be -25536.
        if (v < -32768 || v > 32767)
            outOfRange(v, values, pos);
        *reinterpret_cast<short *>(p) = short(v);
        break;
    }
    case SQL_LONG: {
        const qint64 v = scaledInteger(value, c, values, pos);
        if (v < INT32_MIN || v > INT32_MAX)
            outOfRange(v, values, pos);
        *reinterpret_cast<ISC_LONG *>(p) = ISC_LONG(v);
        break;
    }
    case SQL_INT64: *reinterpret_cast<ISC_INT64 *>(p) = scaledInteger(value, c, values, pos); break;
    case SQL_FLOAT: *reinterpret_cast<float *>(p) = float(doubleOf(value, values, pos)); break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: *reinterpret_cast<double *>(p) = doubleOf(value, values, pos); break;
    case SQL_TYPE_DATE: *reinterpret_cast<ISC_DATE *>(p) = encodeDate(dateOf(value, values, pos)); break;
    case SQL_TYPE_TIME: {
        // A plain time is taken directly; anything else is converted to a date and time first, and
        // its date is dropped.
        const QTime t = value.typeId() == QMetaType::QTime ? value.toTime() : dateTimeOf(value, values, pos).time();
        *reinterpret_cast<ISC_TIME *>(p) = encodeTime(t);
        break;
    }
    case SQL_TIMESTAMP: {
        // The column has no time zone. The date and time are stored as the value shows them in its
        // own zone, so a UTC value is written with its UTC figures and not converted to local
        // time.
        const QDateTime dt = dateTimeOf(value, values, pos);
        ISC_TIMESTAMP *ts = reinterpret_cast<ISC_TIMESTAMP *>(p);
        ts->timestamp_date = encodeDate(dt.date());
        ts->timestamp_time = encodeTime(dt.time());
        break;
    }
    case SQL_BOOLEAN: *p = Field::toBool(value) ? 1 : 0; break;
    case SQL_BLOB: {
        // Everything but a byte array is stored as UTF-8 text, which is what decode() expects of a
        // subtype 1 blob.
        const QByteArray data = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                       : Field::toString(value).toUtf8();
        *reinterpret_cast<ISC_QUAD *>(p) = writeBlob(data, connection, tra);
        break;
    }
    default:
        throw DbError(QStringLiteral("Der Datentyp von '%1' wird nicht unterstützt").arg(values.name(pos)));
    }
}

// Gives a lent statement back to its connection, or deletes it when no connection is set.
void StatementReturn::operator()(FbStatement *statement) const
{
    if (connection)
        connection->releaseStatement(statement);
    else
        delete statement;
}

LentStatement lend(FbConnection &connection, FbTransaction &transaction, const QString &sql)
{
    // The result keeps the connection's address for the return, so the connection must outlive it.
    return LentStatement(connection.acquireStatement(transaction, sql), StatementReturn{&connection});
}

} // namespace fb
} // namespace db
