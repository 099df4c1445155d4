#pragma once

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>

// Every row of a statement as one line, its columns joined by "|" and a null as "<null>": two
// states of a table compare as lists of such lines.
inline QStringList zeilenAlsText(db::FbConnection &verbindung, db::FbTransaction &t, const QString &select)
{
    db::FbCursor q(&verbindung, &t);
    q.sql() << select;
    q.open();
    QStringList zeilen;
    for (; !q.eof(); q.next()) {
        QStringList w;
        for (int i = 0; i < q.fieldInfos().size(); ++i)
            w << (q.fieldByIndex(i).isNull() ? QStringLiteral("<null>") : q.fieldByIndex(i).asString());
        zeilen << w.join(QLatin1Char('|'));
    }
    return zeilen;
}
