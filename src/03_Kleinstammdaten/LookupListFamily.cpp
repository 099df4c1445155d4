/*
 * Holds the parts of the cached lookup lists that need no template: number parsing, label
 * ordering, fixed texts and the reading of rows. A reload gets its connection from
 * companyConnection and passes it to readRows, which hands each row to the list's sink; the row
 * helpers fetch columns by name, and germanOrder then gives the order for sorting.
 */
#include "LookupListFamily.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "platform/db/FbQuery.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <numeric>

namespace ferolt::lookups {

int slotForLanguage(int sprache)
{
    return sprache >= spDeutsch && sprache <= spItalienisch ? sprache : 1;
}

QString labelColumnName(const QString &stem, int slot)
{
    return stem + QStringLiteral("_L") + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// The value is written only on success, so on false the caller's variable keeps its content.
bool parseStrictInt(const QString &text, std::int32_t &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        return false;
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
        // The limit is one above the largest 32-bit number, so that the digits of -2147483648 get
        // through; without the minus sign the range check below refuses them. Stopping here also
        // keeps long inputs from overflowing the 64-bit sum.
        if (n > qint64(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        n = -n;
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        return false;
    value = std::int32_t(n);
    return true;
}

// Gives positions, not ranks: for "Zoll", "Ähre", "apfel" the result is 1, 2, 0.
QList<qsizetype> germanOrder(const QStringList &labels)
{
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    QList<qsizetype> order(labels.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return deutsch.compare(labels[a], labels[b]) < 0; });
    return order;
}

QString keineAngabeText() { return QStringLiteral("(keine Angabe)"); }
QString keineEinschraenkungText() { return QStringLiteral("(keine Einschränkung)"); }
QString nichtGefundenText() { return QStringLiteral("(nicht gefunden)"); }

QString statesString(const ui::PickItemList &items)
{
    QString s;
    s.reserve(items.count());
    for (const ui::PickItem &item : items.items())
        s.append(item.checked ? QLatin1Char('1') : QLatin1Char('0'));
    return s;
}

// LookupList::reload ignores the returned bool and relies on readRows to turn a null connection
// into 254.
bool companyConnection(db::FbTransaction *Transaktion, db::FbConnection *&connection, db::FbTransaction *&transaction)
{
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    connection = d.connection;
    transaction = d.transaction;
    return bool(d);
}

std::uint8_t readRows(db::FbConnection *connection, db::FbTransaction *transaction, const QStringList &sql,
                      const std::function<void()> &opened, const RowSink &sink)
{
    if (!connection)
        return 254;
    try {
        db::FbCursor q(connection, transaction);
        for (const QString &line : sql)
            q.sql() << line;
        q.open();
        // Runs only after a successful open, so a list that appends its special rows here stays
        // empty when the query fails to open.
        opened();
        for (; !q.eof(); q.next())
            sink(q);
        q.close();
    } catch (const std::exception &) {
        return 254;
    }
    return 0;
}

std::int32_t rowInteger(db::DataSet &row, const QString &column) { return row.field(column).asInteger(); }
QString rowText(db::DataSet &row, const QString &column) { return row.field(column).asString(); }
double rowDouble(db::DataSet &row, const QString &column) { return row.field(column).asDouble(); }
// Only -1 counts as set; a column holding 1 reads as false.
bool rowFlag(db::DataSet &row, const QString &column) { return rowInteger(row, column) == -1; }

} // namespace ferolt::lookups
