#pragma once

// The statement builder the transfers share: the column list of one target table and the
// generated insert (explicit column list) or update (SET only of the columns it writes) of one
// staged row, every value bound.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class ImportScript;
namespace db {
class DataSet;
}
namespace memtable {
class MemTable;
}

// The value of a column the transfer decides itself.
struct TSonderwert
{
    enum Art { Keiner, Wert, Auslassen };
    Art art = Keiner;
    QVariant wert;
    // Whether a partial update writes it.
    bool teilweiseSchreiben = false;
};

class TZiel
{
public:
    using Sonderspalte = std::function<TSonderwert(const QString &Spalte)>;

    // Reads the column list of the table (once per transfer and table).
    void Laden(const QString &Tabelle);
    const QString &Tabelle() const { return tabelle; }
    const QStringList &Spalten() const { return spalten; }

    // Adds the statement of the row to the script: ID and IMPORTED, the audit columns, the
    // special columns, then the row's value of the same name or the column's substitute. A
    // partial update leaves out what Eingelesen denies. Values of the columns in Vertraulich
    // are logged masked. False after the message when a column gets no value.
    bool AnweisungBauen(TImportModus Art, qint32 ID, db::DataSet &Zeile, const Sonderspalte &Sonder,
                        const std::function<bool(const QString &)> &Eingelesen, ImportScript &Script,
                        const QSet<QString> &Vertraulich = {}) const;

    // By the existing records: an update (partial for mode 3) when the ID is among them, else
    // an insert.
    static TImportModus ArtNachReferenz(const QSet<qint32> &Vorhanden, qint32 ID, qint32 ImportModus);

private:
    QString tabelle;
    std::shared_ptr<memtable::MemTable> info;
    QStringList spalten;
    bool mitImported = false;
};
