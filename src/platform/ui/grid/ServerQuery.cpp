#include "ServerQuery.h"

#include <QRegularExpression>

namespace grid {

QString ServerQuery::orderByText() const
{
    QStringList parts;
    for (int i = 0; i < orderingItemNo && i < orderingItems.size(); ++i) {
        QString line = orderingItems[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        parts << line.mid(eq + 1).trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Whether the keyword sequence starts at i as whole words.
int matchWords(const QString &s, int i, const QStringList &words)
{
    int p = i;
    for (int w = 0; w < words.size(); ++w) {
        if (w > 0) {
            const int start = p;
            while (p < s.size() && s[p].isSpace())
                ++p;
            if (p == start)
                return -1;
        }
        if (s.mid(p, words[w].size()).compare(words[w], Qt::CaseInsensitive) != 0)
            return -1;
        p += int(words[w].size());
    }
    if (p < s.size() && isWordChar(s[p]))
        return -1;
    return p;
}

// The items of a select list at its top level; empty when a string or comment is in it.
QStringList topLevelItems(const QString &list)
{
    if (list.contains(QLatin1Char('\'')) || list.contains(QLatin1Char('"')) || list.contains(QStringLiteral("--"))
        || list.contains(QStringLiteral("/*")))
        return {};
    QStringList items;
    int depth = 0, start = 0;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i] == QLatin1Char('('))
            ++depth;
        else if (list[i] == QLatin1Char(')'))
            --depth;
        else if (list[i] == QLatin1Char(',') && depth == 0) {
            items << list.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    items << list.mid(start).trimmed();
    return items;
}

// The name of an item's column: its alias, else its field; empty for an expression without one.
QString columnName(const QString &item)
{
    static const QRegularExpression alias(QStringLiteral("\\bas\\s+([A-Za-z][A-Za-z0-9_$]*)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(QStringLiteral("^(?:[A-Za-z][A-Za-z0-9_$]*\\.)?([A-Za-z][A-Za-z0-9_$]*)$"));
    if (const auto m = alias.match(item); m.hasMatch())
        return m.captured(1).toUpper();
    if (const auto m = field.match(item); m.hasMatch())
        return m.captured(1).toUpper();
    return {};
}

} // namespace

ServerQuery::Clauses ServerQuery::scan(const QString &sql)
{
    Clauses c;
    c.end = int(sql.size());
    while (c.end > 0 && (sql[c.end - 1].isSpace() || sql[c.end - 1] == QLatin1Char(';')))
        --c.end;
    int depth = 0;
    for (int i = 0; i < c.end; ++i) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            const int close = int(sql.indexOf(ch, i + 1));
            i = close < 0 ? c.end : close;
            continue;
        }
        if (ch == QLatin1Char('-') && i + 1 < c.end && sql[i + 1] == QLatin1Char('-')) {
            const int nl = int(sql.indexOf(QLatin1Char('\n'), i));
            i = nl < 0 ? c.end : nl;
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < c.end && sql[i + 1] == QLatin1Char('*')) {
            const int close = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = close < 0 ? c.end : close + 1;
            continue;
        }
        if (ch == QLatin1Char('(')) { ++depth; continue; }
        if (ch == QLatin1Char(')')) { --depth; continue; }
        if (depth != 0 || (i > 0 && isWordChar(sql[i - 1])) || !ch.isLetter())
            continue;
        if (c.from < 0 && c.where < 0 && matchWords(sql, i, {QStringLiteral("from")}) > 0) c.from = i;
        else if (c.where < 0 && matchWords(sql, i, {QStringLiteral("where")}) > 0) c.where = i;
        else if (matchWords(sql, i, {QStringLiteral("group"), QStringLiteral("by")}) > 0) c.groupBy = i;
        else if (matchWords(sql, i, {QStringLiteral("having")}) > 0) c.having = i;
        else if (matchWords(sql, i, {QStringLiteral("plan")}) > 0) c.plan = i;
        else if (matchWords(sql, i, {QStringLiteral("order"), QStringLiteral("by")}) > 0) c.orderBy = i;
        else if (matchWords(sql, i, {QStringLiteral("rows")}) > 0) c.rows = i;
        else if (matchWords(sql, i, {QStringLiteral("union")}) > 0) c.union_ = i;
    }
    return c;
}

namespace {

// Whether the text names a column of the table or alias ("NAME.").
bool namesColumnsOf(const QString &text, const QString &name)
{
    return text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\.").arg(QRegularExpression::escape(name)),
                                            QRegularExpression::CaseInsensitiveOption));
}

bool containsWord(const QString &text, const QString &wort)
{
    return text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(wort)),
                                            QRegularExpression::CaseInsensitiveOption));
}

} // namespace

QStringList ServerQuery::orderingWithKey(const QString &baseSql, const Clauses &c) const
{
    static const QRegularExpression tabelle(
        QStringLiteral("^from\\s+([A-Za-z][A-Za-z0-9_$]*)(?:\\s*\\([^()]*\\))?(?:\\s+(?!(?:left|right|full|inner|cross|natural|join|where|order|group|plan|rows)\\b)([A-Za-z][A-Za-z0-9_$]*))?"),
        QRegularExpression::CaseInsensitiveOption);
    QString name;
    // A union is ordered as a whole, by the names of its columns.
    if (c.union_ < 0 && c.from >= 0)
        if (const auto t = tabelle.match(baseSql.mid(c.from)); t.hasMatch())
            name = t.captured(2).isEmpty() ? t.captured(1) : t.captured(2);
    const QString schluessel = name.isEmpty() ? sortKeyField : name + QLatin1Char('.') + sortKeyField;
    QStringList feste = orderingItems.mid(0, orderingItemNo);
    if (feste.isEmpty())
        return feste;
    for (const QString &item : feste) {
        const QString feld = item.mid(item.indexOf(QLatin1Char('=')) + 1).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (feld.compare(schluessel, Qt::CaseInsensitive) == 0 || feld.compare(sortKeyField, Qt::CaseInsensitive) == 0)
            return feste;
    }
    // The way of the last item, so an index on (column, key) of either direction serves it.
    const bool ab = feste.last().trimmed().endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
    feste << QStringLiteral("SORTINGFIELD=") + schluessel + (ab ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    return feste;
}

QString ServerQuery::composeKeysFirst(const QString &baseSql, const Clauses &c) const
{
    static const QRegularExpression kopf(QStringLiteral("^\\s*select\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tabelle(
        QStringLiteral("^from\\s+([A-Za-z][A-Za-z0-9_$]*)(?:\\s+(?!(?:left|right|full|inner|cross|natural|join|where|order)\\b)([A-Za-z][A-Za-z0-9_$]*))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression verbindung(
        QStringLiteral("\\b(left\\s+(?:outer\\s+)?join|inner\\s+join|join)\\s+([A-Za-z][A-Za-z0-9_$]*)(?:\\s+(?!on\\b)([A-Za-z][A-Za-z0-9_$]*))?\\s+on\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!keysFirst || c.from < 0 || c.union_ >= 0 || c.groupBy >= 0 || c.having >= 0 || c.plan >= 0 || c.rows >= 0)
        return {};
    const auto k = kopf.match(baseSql);
    const auto t = tabelle.match(baseSql.mid(c.from));
    if (!k.hasMatch() || !t.hasMatch())
        return {};
    const QStringList items = topLevelItems(baseSql.mid(k.capturedEnd(), c.from - k.capturedEnd()));
    // "distinct", "first" and the like leave the first item without a column name: the other form.
    if (items.isEmpty())
        return {};
    const QString name = t.captured(2).isEmpty() ? t.captured(1) : t.captured(2);
    const QString alle = name + QStringLiteral(".*");

    // The joins after the first table, each with its text and the name its columns go by.
    struct Verbindung
    {
        QString text, name;
        bool links = false, aussen = false;
        // An inner join on the joined table's own key: it narrows the keys inside and is read
        // again by key outside, so only the columns the order or condition asks are sorted.
        bool wiederGelesen = false;
    };
    const int vonEnde = c.where >= 0 ? c.where : (c.orderBy >= 0 ? c.orderBy : c.end);
    const int joinsStart = c.from + int(t.capturedEnd());
    const QString joins = baseSql.mid(joinsStart, vonEnde - joinsStart);
    QList<Verbindung> verbindungen;
    // A bracket may hold a select of its own: then every join stays with the sorted keys.
    if (!joins.contains(QLatin1Char('('))) {
        QList<int> anfaenge;
        for (auto it = verbindung.globalMatch(joins); it.hasNext();) {
            const auto m = it.next();
            anfaenge << int(m.capturedStart());
            Verbindung v;
            v.name = m.captured(3).isEmpty() ? m.captured(2) : m.captured(3);
            v.links = m.captured(1).startsWith(QLatin1String("left"), Qt::CaseInsensitive);
            verbindungen << v;
        }
        anfaenge << int(joins.size());
        for (int i = 0; i < verbindungen.size(); ++i)
            verbindungen[i].text = joins.mid(anfaenge[i], anfaenge[i + 1] - anfaenge[i]).trimmed();
        // Something else between the table and its joins: every join stays.
        if (!verbindungen.isEmpty() && !joins.left(anfaenge.first()).trimmed().isEmpty())
            verbindungen.clear();
    }
    // Left joins whose rows neither the order, the condition nor another join asks go to the heads
    // read after the sort: each key then stands for as many rows as before.
    const QString order = orderByText();
    const QString gefragt = order + QLatin1Char(' ') + (filtered ? filter : QString()) + QLatin1Char(' ')
                            + (c.where >= 0 ? baseSql.mid(c.where, (c.orderBy > c.where ? c.orderBy : c.end) - c.where) : QString());
    for (Verbindung &v : verbindungen) {
        const bool schluessel = !v.links && keyJoins.contains(v.name, Qt::CaseInsensitive);
        if (!schluessel && (!v.links || namesColumnsOf(gefragt, v.name)))
            continue;
        bool frei = true;
        for (const Verbindung &w : verbindungen)
            if (&w != &v && namesColumnsOf(w.text, v.name))
                frei = false;
        static const QRegularExpression genannt(QStringLiteral("\\b([A-Za-z][A-Za-z0-9_$]*)\\s*\\."));
        for (auto it = genannt.globalMatch(v.text); it.hasNext();) {
            const QString q = it.next().captured(1);
            if (q.compare(name, Qt::CaseInsensitive) != 0 && q.compare(v.name, Qt::CaseInsensitive) != 0)
                frei = false;
        }
        if (schluessel) {
            v.wiederGelesen = frei;
            continue;
        }
        for (const QString &item : items)
            if (namesColumnsOf(item, v.name) && !columnName(item).isEmpty() && containsWord(gefragt, columnName(item)))
                frei = false;
        v.aussen = frei;
    }

    QStringList innen, aussen, namen;
    for (const QString &item : items) {
        if (item.compare(alle, Qt::CaseInsensitive) == 0) {
            innen << QStringLiteral("%1.%2 as SORT$KEY").arg(name, sortKeyField);
            aussen << alle;
            continue;
        }
        const QString spalte = columnName(item);
        if (spalte.isEmpty() || namen.contains(spalte) || spalte == QLatin1String("SORT$KEY"))
            return {};
        namen << spalte;
        bool nachher = true;
        for (const Verbindung &v : verbindungen)
            if (!v.aussen && !v.wiederGelesen && namesColumnsOf(item, v.name))
                nachher = false;
        if (nachher && containsWord(gefragt, spalte))
            nachher = false;
        if (nachher) {
            aussen << item;
        } else {
            innen << item;
            aussen << QStringLiteral("SORT$K.") + spalte;
        }
    }
    if (innen.filter(QStringLiteral(" as SORT$KEY")).size() != 1)
        return {};
    QString innenVon = QStringLiteral("from ") + t.captured(0).mid(4).trimmed(), danach;
    static const QRegularExpression verbindungsArt(QStringLiteral("^(?:inner\\s+)?join\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const Verbindung &v : verbindungen) {
        (v.aussen ? danach : innenVon) += QLatin1Char('\n') + v.text;
        if (v.wiederGelesen)
            danach += QLatin1Char('\n') + QString(v.text).replace(verbindungsArt, QStringLiteral("left join"));
    }
    if (verbindungen.isEmpty())
        innenVon += QLatin1Char('\n') + joins.trimmed();
    ServerQuery keys = *this;
    keys.sortKeyField.clear();
    // Equal values leave a sort in no fixed order, which another opening of the same rows (a
    // refresh, the next screen read anew) changes: the key last makes the order whole.
    keys.orderingItems = orderingWithKey(baseSql, c);
    keys.orderingItemNo = int(keys.orderingItems.size());
    const QString sortiert =
        keys.compose(QStringLiteral("select ") + innen.join(QStringLiteral(", ")) + QLatin1Char('\n') + innenVon + QLatin1Char('\n')
                     + baseSql.mid(vonEnde, c.end - vonEnde));
    return QStringLiteral("select %1\nfrom (%2) SORT$K\nleft join %3 on %4.%5 = SORT$K.SORT$KEY%6")
        .arg(aussen.join(QStringLiteral(", ")), sortiert, t.captured(0).mid(4).trimmed(), name, sortKeyField, danach);
}

QString ServerQuery::compose(const QString &baseSql) const
{
    const QString order = orderByText();
    const bool addFilter = filtered && !filter.trimmed().isEmpty();
    if (!addFilter && order.isEmpty())
        return baseSql;
    Clauses c = scan(baseSql);
    if (!order.isEmpty() && !sortKeyField.isEmpty()) {
        if (const QString sql = composeKeysFirst(baseSql, c); !sql.isEmpty())
            return sql;
        // A statement of another form is sorted as it stands, the key last all the same: rows of
        // equal values would come in another order at the next reading of the same screen.
        ServerQuery ganz = *this;
        ganz.sortKeyField.clear();
        ganz.orderingItems = orderingWithKey(baseSql, c);
        ganz.orderingItemNo = int(ganz.orderingItems.size());
        return ganz.compose(baseSql);
    }
    if (c.union_ >= 0) {
        // A union is filtered and ordered as a whole.
        QString sql = QStringLiteral("select * from (") + baseSql.left(c.end) + QStringLiteral(") Q");
        if (addFilter)
            sql += QStringLiteral(" where ") + filter;
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order;
        return sql;
    }
    // The where clause ends at the first clause after it.
    int whereEnd = c.end;
    for (int p : {c.groupBy, c.having, c.plan, c.orderBy, c.rows})
        if (p >= 0 && p > c.where && p < whereEnd)
            whereEnd = p;
    int tailEnd = c.end;
    QString tail;
    if (!order.isEmpty()) {
        // Our ordering replaces the statement's own; "rows" stays behind it.
        const int orderStart = c.orderBy >= 0 ? c.orderBy : (c.rows >= 0 ? c.rows : c.end);
        tailEnd = orderStart;
        tail = QStringLiteral("\norder by ") + order;
        if (c.rows >= 0)
            tail += QLatin1Char('\n') + baseSql.mid(c.rows, c.end - c.rows);
    }
    QString head;
    if (!addFilter) {
        head = baseSql.left(tailEnd);
    } else if (c.where >= 0) {
        const int condStart = c.where + 5;
        head = baseSql.left(condStart) + QStringLiteral(" (") + baseSql.mid(condStart, whereEnd - condStart).trimmed()
               + QStringLiteral(") and (") + filter + QStringLiteral(")\n") + baseSql.mid(whereEnd, tailEnd - whereEnd);
    } else {
        const int at = whereEnd;
        head = baseSql.left(at).trimmed() + QStringLiteral("\nwhere ") + filter + QLatin1Char('\n')
               + baseSql.mid(at, tailEnd - at);
    }
    return head.trimmed() + tail;
}

QString ServerQuery::countSql(const QString &baseSql, int limit) const
{
    ServerQuery unordered = *this;
    unordered.clearOrdering();
    QString inner = unordered.compose(baseSql);
    const Clauses c = scan(inner);
    if (c.orderBy >= 0 && c.union_ < 0 && c.rows < 0)
        inner = inner.left(c.orderBy).trimmed();
    if (limit >= 0)
        return QStringLiteral("select count(*) from (select first %1 1 as C from (%2) Q1) Q2").arg(limit).arg(inner);
    return QStringLiteral("select count(*) from (%1) Q").arg(inner);
}

} // namespace grid
