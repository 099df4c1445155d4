#pragma once

#include "RowsAsText.h"

#include <QMap>
#include <QSet>

// Every table of a company database with its rows as text (sorted), leaving out the columns that
// say when and by whose password a row was written: two companies made a moment apart compare
// by what they hold. Ohne: per table, a condition on the rows left out; OhneID: tables whose keys
// follow the order their rows were written in, compared without them.
inline QMap<QString, QStringList> tabelleninhalte(db::FbConnection &verbindung, const QMap<QString, QString> &ohne = {},
                                                 const QSet<QString> &ohneID = {})
{
    static const QSet<QString> zeitspalten{QStringLiteral("INSERTDATE"), QStringLiteral("EDITDATE"),
                                           QStringLiteral("USERPASSWORD")};
    db::FbTransaction t(&verbindung);
    t.start();
    QMap<QString, QStringList> spalten;
    db::FbCursor q(&verbindung, &t);
    q.sql() << QStringLiteral("select trim(r.RDB$RELATION_NAME), trim(f.RDB$FIELD_NAME) from RDB$RELATIONS r "
                              "join RDB$RELATION_FIELDS f on f.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
                              "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null "
                              "and coalesce(r.RDB$RELATION_TYPE, 0) = 0 order by 1, f.RDB$FIELD_POSITION");
    for (q.open(); !q.eof(); q.next()) {
        const QString tabelle = q.fieldByIndex(0).asString(), spalte = q.fieldByIndex(1).asString();
        QStringList &liste = spalten[tabelle];
        if (!zeitspalten.contains(spalte) && !(spalte == QLatin1String("ID") && ohneID.contains(tabelle)))
            liste << spalte;
    }
    q.close();
    QMap<QString, QStringList> inhalte;
    for (auto it = spalten.begin(); it != spalten.end(); ++it) {
        QString sql = QStringLiteral("select %1 from %2").arg(it.value().join(QStringLiteral(", ")), it.key());
        if (ohne.contains(it.key()))
            sql += QStringLiteral(" where not (%1)").arg(ohne.value(it.key()));
        QStringList zeilen = zeilenAlsText(verbindung, t, sql);
        zeilen.sort();
        inhalte.insert(it.key(), zeilen);
    }
    t.rollback();
    return inhalte;
}
