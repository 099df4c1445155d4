#pragma once

// Private to the Firebird layer: a prepared statement with the layout of its messages, cached by
// the connection and lent to one query at a time.

#include "DataSet.h"
#include "FbApi.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace db {

class FbConnection;
class FbTransaction;

namespace fb {

// One column of an input or output message.
struct Column
{
    unsigned type = 0;   // SQL_* without the null bit
    int subType = 0;
    unsigned length = 0; // bytes
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Layout
{
    Firebird::IMessageMetadata *metadata = nullptr;
    std::vector<Column> columns;
    unsigned length = 0;

    void read(Firebird::IMessageMetadata *meta); // takes a reference
    void reset();
};

class InputValues;

// Reads column `c` of message `buffer` as a QVariant; BLOBs are read through the connection
// (none needed for other types).
QVariant decode(const Column &c, const unsigned char *buffer, FbConnection *connection, Firebird::ITransaction *tra);
// A CHAR or VARCHAR column of a character set (not OCTETS), which decodeText reads as decode does
// (a null string for NULL, a CHAR without its trailing blanks).
bool isText(const Column &c);
QString decodeText(const Column &c, const unsigned char *buffer);
// Writes value `pos` of `values` as column `c` into `buffer`. A text longer than the column
// reports a clear error that names the value.
void encode(const Column &c, unsigned char *buffer, const InputValues &values, int pos, FbConnection *connection,
            Firebird::ITransaction *tra);
FieldType fieldType(const Column &c);

} // namespace fb

struct FbStatement
{
    QString sql; // the positional text it was prepared from
    Firebird::IStatement *statement = nullptr;
    unsigned type = 0; // isc_info_sql_stmt_*
    fb::Layout input;
    fb::Layout output;
    QList<FieldInfo> fieldInfos;
    bool lent = false;
    quint64 metadataRevision = 0; // the connection's when it was prepared

    ~FbStatement();
    bool isSelect() const;
};

namespace fb {

// A prepared statement borrowed from the connection's cache, given back when the handle goes
// (deleted when there is no connection to take it).
struct StatementReturn
{
    FbConnection *connection = nullptr;
    void operator()(FbStatement *statement) const;
};
using LentStatement = std::unique_ptr<FbStatement, StatementReturn>;
LentStatement lend(FbConnection &connection, FbTransaction &transaction, const QString &sql);

} // namespace fb
} // namespace db
