#pragma once

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QString>
#include <QVariant>

#include <optional>

// The first column of a statement's first row, read in t (none: the connection's own
// transaction); nothing without a row, a null QVariant for NULL. Every test reads one value so.
inline std::optional<QVariant> firstRowValue(db::FbConnection *connection, db::FbTransaction *t, const QString &select)
{
    db::FbCursor q(connection, t);
    q.sql() << select;
    q.open();
    std::optional<QVariant> v;
    if (!q.eof())
        v = q.fieldByIndex(0).value();
    q.close();
    return v;
}

// The same value, null without a row.
inline QVariant firstValue(db::FbConnection *connection, db::FbTransaction *t, const QString &select)
{
    return firstRowValue(connection, t, select).value_or(QVariant());
}

// The first column of a statement's first row, read in a transaction of its own on the connection
// (what another workstation sees now); null without a row.
inline QVariant wertInEigenerTransaktion(db::FbConnection *verbindung, const QString &select)
{
    db::FbTransaction t(verbindung);
    t.start();
    const QVariant v = firstValue(verbindung, &t, select);
    t.commit();
    return v;
}

// The rows of a table this connection has read so far, by index or in order: the monitoring
// tables, read in a transaction of their own (within one they stay as first read).
inline qint64 zeilenGelesen(db::FbConnection *verbindung, const QString &tabelle)
{
    return wertInEigenerTransaktion(verbindung,
                                    QStringLiteral("select coalesce(sum(r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS), 0) from "
                                                   "MON$TABLE_STATS s join MON$RECORD_STATS r on r.MON$STAT_ID = s.MON$RECORD_STAT_ID "
                                                   "join MON$ATTACHMENTS a on a.MON$STAT_ID = s.MON$STAT_ID where s.MON$STAT_GROUP = 1 "
                                                   "and a.MON$ATTACHMENT_ID = current_connection and s.MON$TABLE_NAME = '%1'")
                                        .arg(tabelle))
        .toLongLong();
}

// The pages this connection has fetched so far, from the cache or the disk.
inline qint64 seitenGeholt(db::FbConnection *verbindung)
{
    return wertInEigenerTransaktion(verbindung, QStringLiteral("select i.MON$PAGE_FETCHES from MON$IO_STATS i join MON$ATTACHMENTS a "
                                                               "on a.MON$STAT_ID = i.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection"))
        .toLongLong();
}
