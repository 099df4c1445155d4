#pragma once

// The one dataset interface of the program: Firebird queries (FbQuery) and in-memory tables
// (MemTable) implement it, so grids, report pipelines and routines work on either.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class DataSet;

enum class FieldType {
    Unknown,
    String,   // CHAR, VARCHAR
    SmallInt, // 16 bit
    Integer,  // 32 bit
    BigInt,   // 64 bit
    Double,   // FLOAT, DOUBLE PRECISION, NUMERIC/DECIMAL with a scale
    Date,
    Time,
    DateTime,
    Boolean,
    Memo, // text BLOB
    Blob  // binary BLOB
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

// Metadata of one column of a dataset.
struct FieldInfo
{
    QString name;         // the column's name or alias in the result, as the engine reports it
    FieldType type = FieldType::Unknown;
    int size = 0;         // characters of a text column, bytes otherwise
    int scale = 0;        // decimal places of an exact numeric (a positive number)
    QString relation;     // table the column comes from, empty for an expression
    QString column;       // column name in that table
    bool nullable = true;
    bool readOnly = false;
    QString displayLabel; // caption for grids; empty means the name
    QString displayFormat;

    // "TABLE.COLUMN", or empty for an expression.
    QString origin() const { return relation.isEmpty() ? QString() : relation + QLatin1Char('.') + column; }
};

// One column of the current row of a dataset. Owned by the dataset; a reference stays valid
// until the dataset's columns change (new SQL, or a table's structure).
class Field
{
public:
    Field(DataSet *owner, int index, const FieldInfo &info) : m_owner(owner), m_index(index), m_info(info) {}

    const QString &name() const { return m_info.name; }
    FieldType type() const { return m_info.type; }
    const FieldInfo &info() const { return m_info; }
    int index() const { return m_index; }
    DataSet *dataSet() const { return m_owner; }

    bool isNull() const;
    QVariant value() const;    // null QVariant for NULL
    QVariant oldValue() const; // the stored value while the row is edited
    // Readers with the usual conversions; NULL gives the empty value (empty text, 0, invalid
    // date-time, false, no bytes). A text that does not convert raises DbError.
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asDouble() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    bool asBool() const; // numbers: non-zero; texts: "T", "TRUE", "Y", "J", "1" in any case
    QByteArray asBytes() const;

    // Writers: the dataset must be in Edit or Insert state.
    void setValue(const QVariant &value);
    void clear() { setValue(QVariant()); }
    void setString(const QString &v) { setValue(v); }
    void setInteger(int v) { setValue(v); }
    void setInt64(qint64 v) { setValue(v); }
    void setDouble(double v) { setValue(v); }
    void setDateTime(const QDateTime &v) { setValue(v); }
    void setDate(const QDate &v) { setValue(v); }
    void setBool(bool v) { setValue(v); }
    void setBytes(const QByteArray &v) { setValue(v); }
    Field &operator=(const QVariant &v) { setValue(v); return *this; }

    // Conversions shared by fields and parameters.
    static QString toString(const QVariant &v);
    static qint64 toInt64(const QVariant &v, const QString &name);
    static double toDouble(const QVariant &v, const QString &name);
    static QDateTime toDateTime(const QVariant &v, const QString &name);
    static bool toBool(const QVariant &v);

private:
    DataSet *m_owner;
    int m_index;
    FieldInfo m_info;
    friend class DataSet;
};

// A named parameter (":NAME" in the SQL). Holds a value; the engine binds it with the type
// the statement expects, so values never enter the SQL text.
class Param
{
public:
    explicit Param(const QString &name) : m_name(name) {}
    const QString &name() const { return m_name; }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

    void setValue(const QVariant &v) { m_value = v; }
    void clear() { m_value = QVariant(); }
    void setString(const QString &v) { m_value = v; }
    void setInteger(int v) { m_value = v; }
    void setInt64(qint64 v) { m_value = v; }
    void setDouble(double v) { m_value = v; }
    void setDateTime(const QDateTime &v) { m_value = v; }
    void setDate(const QDate &v) { m_value = v; }
    void setBool(bool v) { m_value = v; }
    void setBytes(const QByteArray &v) { m_value = v; }
    Param &operator=(const QVariant &v) { m_value = v; return *this; }

    QString asString() const { return Field::toString(m_value); }
    int asInteger() const { return int(Field::toInt64(m_value, m_name)); }

private:
    QString m_name;
    QVariant m_value;
};

// The statement of a dataset as a list of lines; every change counts up the revision, so the
// dataset knows when to prepare again.
class SqlLines
{
public:
    SqlLines &operator<<(const QString &line) { add(line); return *this; }
    void add(const QString &line) { m_lines << line; ++m_revision; }
    void clear() { if (!m_lines.isEmpty()) { m_lines.clear(); ++m_revision; } }
    void setText(const QString &text);
    QString text() const { return m_lines.size() == 1 ? m_lines.front() : m_lines.join(QLatin1Char('\n')); }
    const QStringList &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return int(m_lines.size()); }
    quint64 revision() const { return m_revision; }

private:
    QStringList m_lines;
    quint64 m_revision = 1;
};

// The SQL with its ":NAME" parameters found (outside strings, quoted names and comments):
// `positional` has each parameter replaced by "?", `order` names them in that order (a name
// may occur more than once).
struct ParsedSql
{
    QString positional;
    QStringList order;
    QStringList distinctNames;
    static ParsedSql parse(const QString &sql);
};

struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false; // texts match when the field's text starts with the value
};

using Bookmark = qint64; // -1: none

class DataSet : public QObject
{
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Statement and parameters.
    SqlLines &sql() { return m_sql; }
    const SqlLines &sql() const { return m_sql; }
    // Case-insensitive; raises DbError for a name the SQL does not contain.
    Param &param(const QString &name);
    Param *findParam(const QString &name);
    int paramCount();
    Param &paramByIndex(int index);
    // Whether ":NAME" is read as a parameter (off for statements that use ":" themselves).
    bool paramCheck() const { return m_paramCheck; }
    void setParamCheck(bool on);
    // The parameters of the current SQL in order of occurrence.
    const ParsedSql &parsedSql();
    // Replaces the statement by a variant of it (another ordering or condition): parameters of
    // the same name keep the values they had.
    void setSqlKeepingParams(const QString &text);

    virtual void prepare() {}
    virtual void unprepare() {}
    virtual bool isPrepared() const { return false; }

    virtual void open() = 0;
    virtual void close() = 0;
    bool isOpen() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    virtual void refresh() { close(); open(); }
    // Runs a statement that returns no rows (or only the first one).
    virtual void execute() = 0;
    virtual qint64 rowsAffected() const { return -1; }

    // Navigation.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void last() = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual qint64 recordCount() const = 0;
    virtual bool isEmpty() const { return bof() && eof(); }
    virtual qint64 recNo() const { return -1; } // 0-based row number, -1 when unknown

    // Columns.
    const QList<FieldInfo> &fieldInfos() const { return m_fieldInfos; }
    int fieldCount() const { return int(m_fields.size()); }
    QStringList fieldNames() const;
    // Case-insensitive; raises DbError for an unknown name.
    Field &field(const QString &name);
    Field *findField(const QString &name);
    Field &fieldByIndex(int index);
    int fieldIndex(const QString &name) const; // -1 when unknown
    // While one stands, field(name) expects the names in the order of the row before (rows read
    // field by field alike): a name in its turn is found by one comparison, not a look-up.
    class SameOrderReads
    {
    public:
        explicit SameOrderReads(DataSet &d);
        ~SameOrderReads();
        SameOrderReads(const SameOrderReads &) = delete;
        SameOrderReads &operator=(const SameOrderReads &) = delete;
        void nextRow() { m_turn = 0; }

    private:
        friend class DataSet;
        DataSet &m_d;
        SameOrderReads *m_outer;
        std::vector<std::pair<QString, Field *>> m_order;
        std::size_t m_turn = 0;
    };
    // Every value of the current row in column order, as the fields give them; an engine that
    // buffers its rows hands out the buffer itself (shared, not copied value by value).
    virtual QList<QVariant> rowValues() const;
    // Sets display label or format of a column (kept until the columns change).
    void setFieldDisplay(const QString &name, const QString &label, const QString &format);

    // Searching and positions.
    virtual bool locate(const QStringList &fieldNames, const QVariantList &values, LocateOptions options = {}) = 0;
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {})
    {
        return locate(QStringList{fieldName}, QVariantList{value}, options);
    }
    virtual Bookmark bookmark() const = 0;
    virtual void gotoBookmark(Bookmark mark) = 0;

    // Editing.
    virtual void edit() = 0;
    virtual void insert() = 0; // a new row before the current one
    virtual void append() = 0; // a new row at the end
    virtual void post() = 0;
    virtual void cancel() = 0;
    virtual void remove() = 0; // deletes the current row
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    virtual bool isModified() const = 0;
    bool isReadOnly() const { return m_readOnly; }
    virtual void setReadOnly(bool on) { m_readOnly = on; }

    // Filter and order, where the engine has them (the in-memory tables do).
    const QString &filter() const { return m_filter; }
    virtual void setFilter(const QString &expression);
    bool isFiltered() const { return m_filtered; }
    virtual void setFiltered(bool on);
    const QString &indexFieldNames() const { return m_indexFieldNames; }
    virtual void setIndexFieldNames(const QString &names); // "A;B" in that order

    // While disabled, no afterScroll reaches grids; nestable.
    void disableControls() { ++m_controlsDisabled; }
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    // A free integer of the owner (the pools use it as their lent mark).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void beforeOpen();
    void afterOpen();
    void beforeClose();
    void afterClose();
    void afterScroll();
    void beforeEdit();
    void afterEdit();
    void beforeInsert();
    void afterInsert();
    void newRecord(); // a new row is ready for default values
    void beforePost();
    void afterPost();
    void afterCancel();
    void beforeDelete();
    void afterDelete();
    void fieldChanged(const QString &name);
    void stateChanged();
    void dataChanged(); // rows changed as a whole (refresh, filter, order)

protected:
    friend class Field;
    // Engines give the values of the current row (the edit buffer while editing).
    virtual QVariant fieldValue(int index) const = 0;
    virtual bool fieldIsNull(int index) const { return fieldValue(index).isNull(); }
    // The value as Field::asString gives it; an engine may give a text column without a QVariant.
    virtual QString fieldText(int index) const;
    virtual QVariant fieldOldValue(int index) const = 0;
    // Must check the state and emit fieldChanged.
    virtual void setFieldValue(int index, const QVariant &value) = 0;

    // Engines announce their columns (on open or prepare) and their state.
    void setFieldInfos(const QList<FieldInfo> &infos);
    void clearFieldInfos() { setFieldInfos({}); }
    void setState(DataSetState state);
    // Raises DbError unless the dataset is in Edit or Insert state.
    void checkEditing() const;
    void checkOpen() const;
    // Emits afterScroll unless the controls are disabled.
    void scrolled();
    // The parameters of the current SQL, parsed again when the SQL changed.
    std::vector<std::unique_ptr<Param>> &params();

private:
    void ensureParams();

    SqlLines m_sql;
    quint64 m_parsedRevision = 0;
    bool m_paramCheck = true;
    ParsedSql m_parsed;
    std::vector<std::unique_ptr<Param>> m_params;

    QList<FieldInfo> m_fieldInfos;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name -> index
    SameOrderReads *m_sameOrder = nullptr;

    DataSetState m_state = DataSetState::Inactive;
    bool m_readOnly = false;
    QString m_filter;
    bool m_filtered = false;
    QString m_indexFieldNames;
    int m_controlsDisabled = 0;
    int m_tag = 0;
};

} // namespace db
