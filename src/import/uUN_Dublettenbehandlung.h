#pragma once

// The duplicate search of the import: staged rows of one kind that repeat each other (the later
// ones are discarded) and staged rows that match exactly one existing record (bound to it with
// the mode the user chose). Every finding goes into the import log.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class TGeneratorVorrat;
class TImportLog;
struct TImportZeile;

// The search's entry for a staged row whose criteria are all empty; Zeile names the row
// ("Datensatz Nr. 3" or, as the mandatory check names it, "Datensatz Nr. 3 (\"K-3\")").
QString LeereSuchkriterienEintrag(const QString &Zeile);
struct TZeilenAenderung;
struct TZeilenStand;
struct TZwischenstand;
namespace db {
class DataSet;
class FbTransaction;
}
namespace memtable {
class MemDatabase;
class MemTable;
}

class TDublettenbehandlung
{
public:
    TDublettenbehandlung(db::FbTransaction *ZuVerwendendeTransaktion, bool Importbehandlung, bool DublettensucheFuerQuelldaten,
                         TImportLog *ImportLog);
    ~TDublettenbehandlung();

    bool DublettensucheFuerQuelldaten = true;
    TDublettenDatenArt DublettenDatenArt = dbldaKeineAngabe;
    TImportModus ImportModusGefundeneDuplikate = imKeineAngabe;
    TEingeleseneFelder EingeleseneFelder;

    void Initialisieren();
    qint8 ZuPruefendeFelderZuruecksetzen();
    void ZuPruefendesFeldHinzufuegen(const QString &Feldname, const QString &FeldAlias);
    const QStringList &ZuPruefendeFelder() const { return m_felder; }

    // A change of the staged rows not yet written (the run's mappings): the search reads the rows
    // as it leaves them and writes both at once, then clears it. Where the change touches what
    // the search compares, within the file's duplicates, or when that write fails before any row
    // changed, it gives -5 and leaves every row as it was: the change goes first then.
    const TZeilenAenderung *Vorab = nullptr;
    // The rows as the staging wrote them, while they are still so: the walk reads them from it
    // where it holds every column read and Vorab changes none.
    const TZwischenstand *Zwischenstand = nullptr;
    // 0 done; -2 no field to check or a field without counterpart in the existing records (after
    // the message); -3 the kind has no staged rows to check; -4 no existing-records source; -5 see
    // Vorab.
    qint8 DublettensucheDurchfuehren();

    // The ID, IMPORT_MODE, key and number of the rows the last search walked, as it left them;
    // none when it walked none.
    std::unique_ptr<TZeilenStand> Stand;
    // The ID and kind column of every staged row with an ID above 0, as the last search left
    // them; only when its walk took in every row (with Vorab).
    std::unique_ptr<TZeilenStand> Arten;

    // The captions of the staged columns (the processing grid's), by column name: the duplicates
    // window shows its columns under them.
    QHash<QString, QString> Beschriftungen;
    // Why the last search left a staged row out (IMPORT_MODE 4), by its ID: a later row of a
    // duplicate group, or a row whose record is kept.
    QHash<qint64, QString> Abweisungen;
    // The log entry of the last search for each staged row whose criteria were all empty, by ID:
    // a row the mandatory check then leaves out is not entered anew, as that entry says.
    QHash<qint64, QString> LeereSuchkriterien;

    // The duplicates within the file of the last search: the staged columns and GROUPINDEX.
    memtable::MemTable *Duplikate() const { return m_duplikate.get(); }

private:
    // False, with nothing changed, when the file holds duplicates and Vorab is set.
    bool quelldatenPruefen(const QString &felderListe);
    // Whether the file may hold duplicates: false only when the rows of the walk (every row of
    // the kind with an ID above 0) share no criteria and no other row is of the kind.
    bool gruppenMoeglich(const QList<TImportZeile> &Zeilen) const;
    // With the criteria text, the file's duplicates are looked for first (-5 as quelldatenPruefen).
    qint8 vorhandeneDatenPruefen(const QString *QuellKriterien);
    db::FbTransaction *m_transaktion = nullptr;
    std::unique_ptr<db::FbTransaction> m_eigene;
    // New IDs for the rows that match nothing, drawn in blocks.
    std::unique_ptr<TGeneratorVorrat> m_idVorrat;
    TImportLog *m_log = nullptr;
    QStringList m_felder, m_aliases;
    std::unique_ptr<memtable::MemDatabase> m_memDb;
    std::unique_ptr<memtable::MemTable> m_duplikate;
    // The rows the file's duplicate groups discarded after their first.
    QSet<qint64> m_spaetereGruppenmitglieder;
};

enum TDublettenAnzeigeModus : quint8 { damEinfacheAnzeige, damAnzeigeMitUebernahme };

// "Gefundene Duplikate": the rows of the data grouped by GROUPINDEX, the compared columns first
// and red. With damAnzeigeMitUebernahme the ID of the row taken over ("Übernehmen"), else 0; 0 at
// once without data. Replaceable, so the search runs without a window in tests.
using DublettenAnzeigenAufruf = std::function<qint32(db::FbTransaction *, TDatenArt, TDublettenAnzeigeModus,
                                                    const QStringList &, db::DataSet *)>;
DublettenAnzeigenAufruf &dublettenAnzeigenEinstieg();
qint32 DublettenAnzeigen(db::FbTransaction *Transaktion, TDatenArt DatenArt, TDublettenAnzeigeModus Modus,
                         const QStringList &VerglicheneFelder, db::DataSet *Daten);
