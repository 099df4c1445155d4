#pragma once

// The staged rows of one staging as it wrote them, handed to the processing run of the same
// transaction: the run's walks need not read the wide rows back while nothing has written since.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

struct TZeilenStand;
namespace db {
class FbConnection;
class FbTransaction;
}

// What tells that the staged rows are still as the staging left them: the same engine
// transaction, no row written through the connection since and no ID drawn from the table's
// generator (another workstation's rows).
struct TZwischenstandSchluessel
{
    qint64 Transaktion = 0, Schreibstand = 0, Generator = 0;
    bool operator==(const TZwischenstandSchluessel &) const = default;
};

// Rows inserted, updated and deleted through this connection so far (none: unknown).
std::optional<qint64> SchreibStand(db::FbConnection *Verbindung);
std::optional<TZwischenstandSchluessel> ZwischenstandSchluessel(db::FbTransaction *Transaktion, const QString &Generator);

struct TZwischenstand
{
    // The staged rows have the IDs ErsteID on, one per row, in their order; the table may hold
    // others (Gilt tells).
    QString Tabelle, Generator;
    qint64 ErsteID = 0;
    qsizetype Anzahl = 0;
    // The columns as a reading gives them: one value for every row, or one per row.
    QHash<QString, QVariant> Fest;
    QHash<QString, QList<QVariant>> ProZeile;
    TZwischenstandSchluessel Schluessel;

    // The rows with the columns (ID among them) as a walk of the whole table reads them, with
    // the condition every row meets; none when a column is not held.
    std::unique_ptr<TZeilenStand> Stand(const QStringList &Spalten, const QString &Bedingung) const;
    // Whether the rows are still as staged and the table holds no other row.
    bool Gilt(db::FbTransaction *Transaktion) const;
};
