#pragma once

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QString>
#include <QVariant>

// The first column of a statement's first row, read in a transaction of its own on the connection
// (what another workstation sees now); null without a row.
inline QVariant wertInEigenerTransaktion(db::FbConnection *verbindung, const QString &select)
{
    db::FbTransaction t(verbindung);
    t.start();
    db::FbQuery q(verbindung, &t);
    q.sql() << select;
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.fieldByIndex(0).value();
    q.close();
    t.commit();
    return v;
}
