#pragma once

// In-memory table helpers (empty, reset, field definitions from columns and datasets, the column
// description of a database table) and the parts of the data import's generated insert and
// update statements. The statement parts carry their values as typed parameters: the text gets
// a placeholder, the value goes into the parameter list, and the caller binds them.

#include "VocabularyEnums.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace db {
class DataSet;
class Field;
struct FieldInfo;
}
namespace memtable {
class MemTable;
}

// 0, or 254 on any error.
std::uint8_t SpeicherTabelleLeeren(memtable::MemTable *Tabelle);
std::uint8_t SpeicherTabelleZuruecksetzen(memtable::MemTable *Tabelle);
// One field definition named Praefix + the column's name; text columns keep their length, text
// BLOBs become memos. 0.
std::uint8_t FeldDefinitionAusSpalteHinzufuegen(memtable::MemTable *Tabelle, const QString &Praefix,
                                                const db::FieldInfo *Spalte);
std::uint8_t FeldDefinitionenAusDatasetUebernehmen(memtable::MemTable *Tabelle, const QString &Praefix,
                                                   const db::DataSet *DataSet);
std::uint8_t FeldDefinitionenAusDatasetAuswahlUebernehmen(memtable::MemTable *Tabelle, const QString &Praefix,
                                                          const db::DataSet *DataSet, const QStringList &FeldNamen);
// Fills the table with the rows of VIE_DETAILED_FIELD_INFORMATION of the database table, in
// column order. Database errors pass on.
void FeldInformationenLaden(memtable::MemTable *Tabelle, const QString &TabellenName);

// The growing value list or set clause of one generated statement and its parameters.
struct TAnweisungsTeile
{
    QString Text;
    QList<QPair<QString, QVariant>> Parameter;

    // Appends ", " + Vorsatz + a new placeholder for the value.
    void WertAnhaengen(const QString &Vorsatz, const QVariant &Wert);
    // Binds every parameter to the statement of the dataset.
    void Binden(db::DataSet &Anweisung) const;
};

// What the generated statements need of one column, read once from its row of
// FeldInformationenLaden: statements of many rows then need no look at the description.
struct TSpaltenBeschreibung
{
    enum Wertart : std::uint8_t { Text, Ganzzahl, Komma, Zeitpunkt, Sonstige };
    QString Name;
    // Only a plain name goes into a statement's text.
    bool Bezeichner = false;
    // How an imported value is typed.
    Wertart Art = Sonstige;
    // FIELD_DEFAULT as a value or keyword (CURRENT_TIMESTAMP, null).
    bool MitStandard = false;
    QVariant Standard;
    QString StandardSchluesselwort;
    // FIELD_NULL "NO", and the kind of substitute it gets without a default (Sonstige: none).
    bool Pflicht = false;
    Wertart Ersatz = Sonstige;
};
TSpaltenBeschreibung SpaltenBeschreibungLesen(const QString &SpaltenName, const db::DataSet &SpaltenBeschreibung);

// LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE (any case).
enum class TVerwaltungsFeld : std::uint8_t { Keines, Location, InsertUser, InsertDate, EditUser, EditDate };
TVerwaltungsFeld VerwaltungsFeldArt(const QString &SpaltenName);
bool IstVerwaltungsFeld(const QString &SpaltenName);
// For those columns the part the mode asks for and true; false for any other column.
bool VerwaltungsFeldWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus);
// The same with the column's kind known (statements of many rows ask it once).
bool VerwaltungsFeldWertAnhaengen(TAnweisungsTeile &Teile, TVerwaltungsFeld Feld, const QString &SpaltenName, TImportModus Modus);
// The value of the imported row's field of that name; false when the row has none.
bool FeldStandardWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus,
                               const db::DataSet &ImportZeile, const db::DataSet &SpaltenBeschreibung, bool Zuweisung);
bool FeldStandardWertAnhaengen(TAnweisungsTeile &Teile, const TSpaltenBeschreibung &Spalte, TImportModus Modus,
                               const db::Field &Feld, bool Zuweisung);
// A substitute for a column that must not stay empty; false after the error message when none
// can be found.
bool PflichtFeldWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus,
                              const db::DataSet &SpaltenBeschreibung, bool Zuweisung);
bool PflichtFeldWertAnhaengen(TAnweisungsTeile &Teile, const TSpaltenBeschreibung &Spalte, TImportModus Modus,
                              bool Zuweisung);
