/*
 * Holds what all datasets share: value conversions, SQL parameters, the column list and the state,
 * while the engines supply rows and values through virtual methods. A Field stores no value; it
 * asks its dataset by column index and converts the answer. Parameters are parsed lazily: each
 * access compares the revision of the SQL lines with the one last parsed and rebuilds the Param
 * objects when they differ. Columns arrive through setFieldInfos(), which replaces all Field
 * objects and the name index together, so pointers to either kind of object end with the SQL or
 * the columns they came from.
 */
#include "DataSet.h"

#include "DbError.h"

#include <QHash>

namespace db {

// ---- Field ----------------------------------------------------------------------------------

bool Field::isNull() const { return m_owner->fieldIsNull(m_index); }
QVariant Field::value() const { return m_owner->fieldValue(m_index); }
QVariant Field::oldValue() const { return m_owner->fieldOldValue(m_index); }
void Field::setValue(const QVariant &value) { m_owner->setFieldValue(m_index, value); }

QString Field::asString() const { return m_owner->fieldText(m_index); }
int Field::asInteger() const { return int(toInt64(value(), name())); }
qint64 Field::asInt64() const { return toInt64(value(), name()); }
double Field::asDouble() const { return toDouble(value(), name()); }
QDateTime Field::asDateTime() const { return toDateTime(value(), name()); }
QDate Field::asDate() const { return asDateTime().date(); }
bool Field::asBool() const { return toBool(value()); }

// Byte arrays pass through unchanged; any other type becomes the UTF-8 form of its toString()
// text, so a number gives its digits and not its memory layout.
QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return toString(v).toUtf8();
}

QString Field::toString(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDateTime: {
        // As the German date-time text: a time of midnight is left out.
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads as 0.3.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

qint64 Field::toInt64(const QVariant &v, const QString &name)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return v.toLongLong();
    // Rounds to the nearest whole number instead of cutting off: 2.7 gives 3.
    case QMetaType::Double: return qRound64(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: break;
    }
    // Types not handled above go through their text. An empty text does not count as 0 like NULL
    // does; it fails to parse and raises the error.
    bool ok = false;
    const QString text = toString(v).trimmed();
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert für das Feld '%2'").arg(text, name));
    return n;
}

double Field::toDouble(const QVariant &v, const QString &name)
{
    if (v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    default: break;
    }
    // The text is first read with a decimal point, so "1.5" is 1.5. Only if that fails are dots
    // taken as thousands separators: "1.234,56" becomes "1234,56", then "1234.56".
    QString text = toString(v).trimmed();
    bool ok = false;
    double d = text.toDouble(&ok);
    if (!ok) {
        // German decimal comma, as users type it.
        text.replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.'));
        d = text.toDouble(&ok);
    }
    if (!ok)
        throw DbError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert für das Feld '%2'").arg(toString(v), name));
    return d;
}

QDateTime Field::toDateTime(const QVariant &v, const QString &name)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    // A time alone is put on one fixed day, so such values still compare by their clock time.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: break;
    }
    const QString text = toString(v).trimmed();
    // A format has to match the whole text, so "24.12.2024 18:30" fails the first and is taken by
    // the second. ISO forms are tried only after all the German ones.
    for (const QString &format : {QStringLiteral("dd.MM.yyyy HH:mm:ss"), QStringLiteral("dd.MM.yyyy HH:mm"),
                                  QStringLiteral("dd.MM.yyyy")}) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid())
            return dt;
    }
    QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!iso.isValid())
        iso = QDateTime::fromString(text, Qt::ISODate);
    if (!iso.isValid())
        throw DbError(QStringLiteral("'%1' ist kein gültiges Datum für das Feld '%2'").arg(text, name));
    return iso;
}

// Unlike the other conversions this one has no error case: a text outside the list below, such as
// "yes" or "2", simply gives false.
bool Field::toBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return v.toLongLong() != 0;
    case QMetaType::Double: return v.toDouble() != 0.0;
    default: break;
    }
    const QString t = toString(v).trimmed().toUpper();
    return t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("Y") || t == QLatin1String("J")
        || t == QLatin1String("1") || t == QLatin1String("-1");
}

// ---- SqlLines, ParsedSql --------------------------------------------------------------------

void SqlLines::setText(const QString &text)
{
    // Splitting an empty text gives one empty line, so isEmpty() is false after setText(""). The
    // revision rises even if the text is the same, which makes the dataset parse again.
    m_lines = text.split(QLatin1Char('\n'));
    ++m_revision;
}

// Scans once from left to right and copies everything but parameters unchanged. "a = :X and b =
// ':Y' or c = :x" gives "a = ? and b = ':Y' or c = ?", with X and x in `order` but only X in
// `distinctNames`.
ParsedSql ParsedSql::parse(const QString &sql)
{
    ParsedSql r;
    r.positional.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A string or quoted name: copy it up to its closing quote (doubled quotes stay inside).
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // In 'it''s' the two middle quotes are skipped as a pair, so the scan goes on
                    // to the last one.
                    if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // Without a closing quote j ends at n; qMin then keeps the copy inside the text, and i
            // = n + 1 ends the loop.
            r.positional += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The line break itself is not part of the comment; the next pass copies it as an
            // ordinary character.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            r.positional += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.positional += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql.at(i + 1))
                   && !(i > 0 && sql.at(i - 1) == QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            r.order << name;
            bool known = false;
            // Names are compared without regard to case, and the first spelling met is the one the
            // Param gets.
            for (const QString &d : std::as_const(r.distinctNames))
                if (d.compare(name, Qt::CaseInsensitive) == 0) { known = true; break; }
            if (!known)
                r.distinctNames << name;
            r.positional += QLatin1Char('?');
            i = j;
        } else {
            r.positional += c;
            ++i;
        }
    }
    return r;
}

// ---- DataSet --------------------------------------------------------------------------------

namespace {

// A program's statements are few and come again (a pool cursor is given the same text at every
// borrow), so each text is parsed once per thread. Long texts (scripts, procedures) are rare and
// would only fill it.
ParsedSql parsedOnce(const QString &sql)
{
    if (sql.size() > 8192)
        return ParsedSql::parse(sql);
    // Each thread has its own table, so no lock is needed. Results are returned by value and stay
    // good when the table is cleared.
    thread_local QHash<QString, ParsedSql> parsed;
    auto it = parsed.constFind(sql);
    if (it != parsed.cend())
        return *it;
    // Texts with values written into them would let it grow without end.
    if (parsed.size() >= 512)
        parsed.clear();
    return *parsed.insert(sql, ParsedSql::parse(sql));
}

} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent) {}

QString DataSet::fieldText(int index) const { return Field::toString(fieldValue(index)); }
DataSet::~DataSet() = default;

// Every access to the parameters must come through here first. If the revision has changed, all
// Param objects are destroyed and made anew, so a reference or pointer from param() or findParam()
// must not be kept across a change of the SQL. While the revision stays the same, the objects and
// their values stay too.
void DataSet::ensureParams()
{
    if (m_parsedRevision == m_sql.revision())
        return;
    m_parsedRevision = m_sql.revision();
    if (m_paramCheck) {
        m_parsed = parsedOnce(m_sql.text());
    } else {
        // With parameter checking off the text goes through untouched, colons included, and there
        // are no parameters.
        m_parsed = ParsedSql();
        m_parsed.positional = m_sql.text();
    }
    // New SQL, new parameters: no value of an earlier statement carries over.
    m_params.clear();
    // One Param per distinct name, so a value set once serves every place where the name occurs.
    for (const QString &name : std::as_const(m_parsed.distinctNames))
        m_params.push_back(std::make_unique<Param>(name));
}

const ParsedSql &DataSet::parsedSql()
{
    ensureParams();
    return m_parsed;
}

std::vector<std::unique_ptr<Param>> &DataSet::params()
{
    ensureParams();
    return m_params;
}

void DataSet::setParamCheck(bool on)
{
    if (m_paramCheck == on)
        return;
    m_paramCheck = on;
    // Revisions start at 1 and only rise, so 0 matches none and forces a new parse at the next
    // access. That also drops the values set so far.
    m_parsedRevision = 0;
}

Param *DataSet::findParam(const QString &name)
{
    ensureParams();
    for (auto &p : m_params)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param &DataSet::param(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw DbError(QStringLiteral("Der Parameter '%1' ist in der Abfrage nicht vorhanden").arg(name));
}

int DataSet::paramCount()
{
    ensureParams();
    return int(m_params.size());
}

Param &DataSet::paramByIndex(int index)
{
    ensureParams();
    if (index < 0 || index >= int(m_params.size()))
        throw DbError(QStringLiteral("Parameterindex %1 außerhalb des gültigen Bereichs").arg(index));
    return *m_params[size_t(index)];
}

void DataSet::setSqlKeepingParams(const QString &text)
{
    // An equal text leaves the revision alone, so neither the parse nor the parameters are
    // disturbed.
    if (text == m_sql.text())
        return;
    // Brings the parameters in line with the old text first; after a pending change m_params would
    // still belong to an earlier statement.
    ensureParams();
    std::vector<std::unique_ptr<Param>> old;
    // Moved out because the first findParam() below parses the new text and clears m_params. Going
    // from ":A, :B" to ":B, :C", B keeps its value, A is dropped and C starts as null.
    old.swap(m_params);
    m_sql.setText(text);
    for (const auto &p : old)
        if (Param *now = findParam(p->name()))
            now->setValue(p->value());
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    names.reserve(m_fieldInfos.size());
    for (const FieldInfo &f : m_fieldInfos)
        names << f.name;
    return names;
}

int DataSet::fieldIndex(const QString &name) const
{
    // The name as written first (a hash look-up, no upper-casing in the common case): rows are
    // read field by field, and a scan over two hundred columns cost more than the fetch.
    if (const auto i = m_fieldIndex.constFind(name); i != m_fieldIndex.constEnd())
        return *i;
    // Covers spellings found neither in upper case nor as in the result: for a column "Name", a
    // request for "nAME" is looked up as "NAME".
    return m_fieldIndex.value(name.toUpper(), -1);
}

QList<QVariant> DataSet::rowValues() const
{
    QList<QVariant> values;
    values.reserve(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        values << fieldValue(i);
    return values;
}

Field *DataSet::findField(const QString &name)
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : m_fields[size_t(i)].get();
}

// Scopes form a stack through m_outer, with the newest one in use. They must therefore end in
// reverse order of their creation, and before the dataset does, since the destructor writes to it.
DataSet::SameOrderReads::SameOrderReads(DataSet &d) : m_d(d), m_outer(d.m_sameOrder) { d.m_sameOrder = this; }

DataSet::SameOrderReads::~SameOrderReads() { m_d.m_sameOrder = m_outer; }

Field &DataSet::field(const QString &name)
{
    if (SameOrderReads *o = m_sameOrder) {
        // The comparison is exact, including case; another spelling of the same column takes the
        // look-up below.
        if (o->m_turn < o->m_order.size() && o->m_order[o->m_turn].first == name)
            return *o->m_order[o->m_turn++].second;
        Field *f = findField(name);
        // The first row also comes this way, appending name after name. If A, B, C were learnt and
        // the next row reads A, C, the list is cut to A and C is appended. An unknown name leaves
        // the list as it was and raises the error at the end.
        if (f) {
            // Out of turn: the order is learnt anew from here.
            o->m_order.resize(o->m_turn);
            o->m_order.emplace_back(name, f);
            ++o->m_turn;
            return *f;
        }
    } else if (Field *f = findField(name))
        return *f;
    throw DbError(QStringLiteral("Das Feld '%1' ist in der Datenmenge '%2' nicht vorhanden").arg(name, objectName()));
}

Field &DataSet::fieldByIndex(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError(QStringLiteral("Feldindex %1 außerhalb des gültigen Bereichs").arg(index));
    return *m_fields[size_t(index)];
}

void DataSet::setFieldDisplay(const QString &name, const QString &label, const QString &format)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Das Feld '%1' ist in der Datenmenge '%2' nicht vorhanden").arg(name, objectName()));
    m_fieldInfos[i].displayLabel = label;
    m_fieldInfos[i].displayFormat = format;
    // The Field holds its own copy of the info, so both copies have to change together.
    m_fields[size_t(i)]->m_info = m_fieldInfos[i];
}

// The Field objects are rebuilt even if the columns are the same, so references from field() do
// not survive this call. Display labels and formats set earlier are replaced by those in infos. An
// empty list leaves the dataset without columns.
void DataSet::setFieldInfos(const QList<FieldInfo> &infos)
{
    m_fieldInfos = infos;
    // The learnt orders hold plain pointers to the Field objects deleted below, so the outer
    // scopes must be emptied as well as the current one.
    for (SameOrderReads *o = m_sameOrder; o; o = o->m_outer) {
        o->m_order.clear();
        o->m_turn = 0;
    }
    m_fields.clear();
    m_fieldIndex.clear();
    m_fields.reserve(size_t(infos.size()));
    for (int i = 0; i < int(infos.size()); ++i) {
        m_fields.push_back(std::make_unique<Field>(this, i, infos[i]));
        // The first of two equal names wins, as in the result's order.
        m_fieldIndex.insert(infos[i].name.toUpper(), m_fieldIndex.value(infos[i].name.toUpper(), i));
    }
    // A name that is not upper case is found as written too.
    for (int i = 0; i < int(infos.size()); ++i)
        if (!m_fieldIndex.contains(infos[i].name))
            m_fieldIndex.insert(infos[i].name, i);
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    // Set before the signal, so that a receiver asking state() sees the new one. Setting the same
    // state again emits nothing.
    m_state = state;
    emit stateChanged();
}

void DataSet::checkEditing() const
{
    if (!isEditing())
        throw DbError(QStringLiteral("Die Datenmenge '%1' ist nicht im Bearbeitungs- oder Einfügemodus").arg(objectName()));
}

void DataSet::checkOpen() const
{
    if (!isOpen())
        throw DbError(QStringLiteral("Die Datenmenge '%1' ist nicht geöffnet").arg(objectName()));
}

// A signal held back here is not kept for later; receivers catch up through dataChanged from
// enableControls().
void DataSet::scrolled()
{
    if (m_controlsDisabled == 0)
        emit afterScroll();
}

void DataSet::enableControls()
{
    // Only the call that takes the count from 1 to 0 emits: after two disables the first enable is
    // silent. A call without a matching disable changes nothing, so the count never goes negative.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0)
        emit dataChanged();
}

// These three only store the setting and emit nothing; an engine that filters or sorts has to
// override them to act on it.
void DataSet::setFilter(const QString &expression) { m_filter = expression; }
void DataSet::setFiltered(bool on) { m_filtered = on; }
void DataSet::setIndexFieldNames(const QString &names) { m_indexFieldNames = names; }

} // namespace db
