#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace grid {

// The grid's additions to a list's statement when the database sorts and filters (grid mode):
// a condition with its own named parameters and the ordering items. The statement is composed
// from the page's SQL and these parts; values stay parameters.
class ServerQuery
{
public:
    // Ordering items, one line per sorted column: "SORTINGFIELD=<field> asc|desc".
    QStringList orderingItems;
    // 1-based line in force, 0 none. All lines up to it order the rows, in their order.
    int orderingItemNo = 0;

    // Condition over the page's rows (without "where"), with ":NAME" parameters.
    QString filter;
    QVariantMap filterParams;
    bool filtered = false;

    // The unique key of the statement's first table, whose "<table>.*" the select list holds:
    // when set, an ordering sorts the keys and the few other columns alone and the heads are read
    // by key behind that (a sort carries every column it is given, at its declared width).
    QString sortKeyField;
    // Off where the first source is a selectable procedure: reading it again by key would run it per row.
    bool keysFirst = true;
    // Tables (or their aliases) whose inner join matches at most one row per head, on their own
    // unique key: with the keys sorted first their columns are read after the sort, by key.
    QStringList keyJoins;

    void clearOrdering() { orderingItems.clear(); orderingItemNo = 0; }
    void clearFilter() { filter.clear(); filterParams.clear(); filtered = false; }

    // "A asc, B desc" from the ordering items in force; empty without.
    QString orderByText() const;
    // The statement with the condition added to its main where clause and, when ordering items
    // are in force, its order replaced.
    QString compose(const QString &baseSql) const;
    // A statement that counts the rows of compose() (without ordering); with a limit it stops
    // counting after that many rows.
    QString countSql(const QString &baseSql, int limit = -1) const;

    // Positions of the top-level clauses of a select (outside brackets, strings and comments).
    struct Clauses
    {
        int from = -1, where = -1, groupBy = -1, having = -1, plan = -1, orderBy = -1, rows = -1, union_ = -1;
        int end = 0;
    };
    static Clauses scan(const QString &sql);

private:
    // The ordering items in force, ended by the key where they do not name it ("SORTINGFIELD=<first
    // table>.<key> asc|desc"); an empty ordering stays empty.
    QStringList orderingWithKey(const QString &baseSql, const Clauses &c) const;
    // compose() with the keys sorted first; empty for a statement of another form.
    QString composeKeysFirst(const QString &baseSql, const Clauses &c) const;
};

} // namespace grid
