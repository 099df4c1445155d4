/*
 * Decides whether staged rows kept in memory still match their table, and builds a row set from
 * them. ZwischenstandSchluessel joins the transaction number, the generator's value and the write
 * count from SchreibStand into a key; Gilt takes a fresh key, compares it with the stored one and
 * then looks for rows outside the staged ID range. A failed look counts as no match. Stand does
 * not ask Gilt itself, so the caller has to.
 */
#include "Zwischenstand.h"

#include "uUN_Datenverarbeitung.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

// The three counts are added, so a delete never cancels an insert: 500 inserted, 20 updated and 5
// deleted rows give 525.
std::optional<qint64> SchreibStand(db::FbConnection *Verbindung)
{
    // The engine's own count of the connection's writes sees every path that changes staged
    // rows (the grid, the runs, scripts, triggers); its monitoring tables are fixed for the
    // transaction that first reads them, hence a short one of its own per look.
    try {
        db::TransactionOptions nurLesen;
        nurLesen.readOnly = true;
        db::FbTransaction t(Verbindung, nurLesen);
        db::FbCursor q(Verbindung, &t);
        q.sql() << QStringLiteral("select r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES + r.MON$RECORD_DELETES")
                << QStringLiteral("from MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID")
                << QStringLiteral("where a.MON$ATTACHMENT_ID = current_connection");
        q.open();
        // A missing row means unknown, not 0, because a 0 could pass for a real count.
        const std::optional<qint64> stand = q.eof() ? std::nullopt : std::optional<qint64>(q.fieldByIndex(0).asInt64());
        q.close();
        t.commit();
        return stand;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<TZwischenstandSchluessel> ZwischenstandSchluessel(db::FbTransaction *Transaktion, const QString &Generator)
{
    if (!Transaktion || !Transaktion->connection() || Generator.isEmpty())
        return std::nullopt;
    try {
        TZwischenstandSchluessel s;
        {
            db::FbCursor q(Transaktion->connection(), Transaktion);
            // A step of 0 reads the generator without advancing it; any other step would make the
            // next key differ by itself.
            q.sql() << QStringLiteral("select current_transaction, gen_id(%1, 0) from RDB$DATABASE").arg(Generator);
            q.open();
            s.Transaktion = q.fieldByIndex(0).asInt64();
            s.Generator = q.fieldByIndex(1).asInt64();
        }
        const std::optional<qint64> stand = SchreibStand(Transaktion->connection());
        if (!stand)
            return std::nullopt;
        s.Schreibstand = *stand;
        return s;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// ID always comes first and repeated names count once, so the order can differ from the request:
// {A, ID, B} gives {ID, A, B}.
std::unique_ptr<TZeilenStand> TZwischenstand::Stand(const QStringList &Spalten, const QString &Bedingung) const
{
    QStringList spalten{QStringLiteral("ID")};
    for (const QString &s : Spalten) {
        if (!spalten.contains(s))
            spalten << s;
        // ID needs no source because it is computed from ErsteID.
        if (s != QLatin1String("ID") && !Fest.contains(s) && !ProZeile.contains(s))
            return nullptr;
    }
    auto stand = std::make_unique<TZeilenStand>();
    stand->Tabelle = Tabelle;
    stand->Bedingung = Bedingung;
    stand->Spalten = spalten;
    stand->Alle = true;
    stand->Werte.reserve(Anzahl * spalten.size());
    // Each column's source found once: its list per row, else its one value.
    QList<const QList<QVariant> *> zeilenweise;
    QList<QVariant> fest;
    // Both lists get an entry for every column, so c indexes them alike. A column held in both
    // hashes takes its values per row, and such a list needs at least Anzahl entries.
    for (const QString &s : spalten) {
        zeilenweise << (ProZeile.contains(s) ? &*ProZeile.constFind(s) : nullptr);
        fest << Fest.value(s);
    }
    // The values lie flat, row after row: with 3 columns, column 1 of row 2 is at 2 * 3 + 1 = 7.
    for (qsizetype i = 0; i < Anzahl; ++i)
        for (qsizetype c = 0; c < spalten.size(); ++c) {
            if (c == 0)
                stand->Werte << QVariant(int(ErsteID + i));
            else if (zeilenweise[c])
                stand->Werte << zeilenweise[c]->at(i);
            else
                stand->Werte << fest.at(c);
        }
    return stand;
}

bool TZwischenstand::Gilt(db::FbTransaction *Transaktion) const
{
    const std::optional<TZwischenstandSchluessel> jetzt = ZwischenstandSchluessel(Transaktion, Generator);
    if (!jetzt || !(*jetzt == Schluessel))
        return false;
    // Rows staged before, rows with an ID below 1 (the value lists take them in) and rows another
    // workstation committed since.
    try {
        db::FbCursor q(Transaktion->connection(), Transaktion);
        // Each inner select gives null when it finds no row, so the outer one still returns its
        // single row and two nulls mean no foreign row.
        q.sql() << QStringLiteral("select (select first 1 ID from %1 where ID < :VON),").arg(Tabelle)
                << QStringLiteral("(select first 1 ID from %1 where ID > :BIS) from RDB$DATABASE").arg(Tabelle);
        q.param(QStringLiteral("VON")).setInt64(ErsteID);
        // The last staged ID, inclusive: ErsteID 101 with 50 rows gives 150. With Anzahl 0 the
        // bounds leave no gap, so any row in the table makes the answer false.
        q.param(QStringLiteral("BIS")).setInt64(ErsteID + Anzahl - 1);
        q.open();
        return q.fieldByIndex(0).isNull() && q.fieldByIndex(1).isNull();
    } catch (const std::exception &) {
        return false;
    }
}
