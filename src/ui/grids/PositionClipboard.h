#pragma once

// The clipboard of a document editor's position grid: the selected positions cut or copied
// into an in-memory table of the positions query's structure, pasted back, emptied in place,
// moved to another row with renumbering, and inserted into another editor's document after a
// drag. Every write goes to the editor's positions query in its transaction; nothing commits.
// The grid shows the query through a DatasetModel; each operation reads the query's rows into
// the model again when it has written them.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace db {
class DataSet;
class FbTransaction;
}
namespace grid {
class GridControl;
class GridView;
}
namespace memtable {
class MemTable;
}
class TGridAuswahlSpeichern;

enum TDBZwischenAblageOperation : quint8 {
    dbzaoKeineAngabe,
    dbzaoAusschneiden,
    dbzaoAusschneidenNurInhalt,
    dbzaoKopieren,
    dbzaoEinfuegen
};

// Unit and VAT code of a position a drop inserted, for the target editor to set again.
struct TPositionsKorrektur
{
    qint32 ID = 0;
    qint32 QuellID = 0; // the position in the source document it came from
    qint32 Einheit = 0;
    qint32 MehrwertsteuerCode = 0;
};
using TPositionsKorrekturListe = QVector<TPositionsKorrektur>;

// The standard VAT code of a year in the company's country (the lookups register it at start);
// without one an emptied position gets code 0.
using StandardVatCodeReader = std::function<qint32(db::FbTransaction *transaction, int year)>;
void setPositionClipboardVatCode(StandardVatCodeReader reader);

// The message of a position that could not be written; "%s" is the database's reason.
inline const QString MeldungPositionSpeichern = QStringLiteral("Fehler beim Speichern der Position aufgetreten. [%s]");

// Whether a position of that product type (PRODUCTTYPE of the row) may enter the document a
// paste or drop writes into; unset: every row.
using PositionRowFilter = std::function<bool(const QVariant &ProduktTyp)>;

class TDBZwischenAblage
{
public:
    // The grid shows the editor's positions in its active view; the transaction is the
    // editor's. The in-memory tables are named after the kind and the instance, so two editors
    // never share one.
    TDBZwischenAblage(db::FbTransaction *Transaktion, grid::GridControl *Grid, TVorgangsArt VorgangsArt,
                      qint32 InstanzenIndex);
    ~TDBZwischenAblage();
    TDBZwischenAblage(const TDBZwischenAblage &) = delete;
    TDBZwischenAblage &operator=(const TDBZwischenAblage &) = delete;

    // Takes the query's fields as the tables' structure: -1, or -2 without query. The tables are
    // made and opened when an operation first needs them (an editor opens without using them).
    qint8 TabellenStrukturUebernehmen(db::DataSet *VonIBOQuery);

    // Cut or copy: the selected records with an ID into the clipboard. 0; 254 without view or
    // query.
    std::uint8_t DatenSaetzeSpeichern(grid::GridView *AktuellerView, int SpaltenIndexPositionsID,
                                      TDBZwischenAblageOperation ZwischenAblageOperation);
    // Paste: each clipboard row overwrites an empty focused row (a check column without value)
    // or enters as a new row (at the end, else before the focused row); cut rows keep ID and
    // chain, copies get fresh ones. 255 done; 254 without view or query; 253 a row could not
    // be written (reported; the rows before it stay).
    std::uint8_t DatensaetzeEinfuegen(grid::GridView *AktuellerView, int SpaltenIndexZurPruefung1,
                                      int SpaltenIndexZurPruefung2);
    // A drop from another editor's grid: the source clipboard's rows, or its first Anzahl,
    // become positions of this editor's document (head ID and number given); a copy gets no
    // chain. The correction list holds one entry per position that arrived. 255 done; 254
    // without view or query; 253 a row could not be written (reported; the rows before it stay).
    std::uint8_t DatensaetzeEinfuegen(qint32 ZielVorgangsID, const QString &ZielVorgangsNummer, bool Kopieren,
                                      TPositionsKorrekturListe &KorrekturListe, int AblageDatensatz,
                                      int SpaltenIndexZurPruefung1, int SpaltenIndexZurPruefung2,
                                      grid::GridView *ZielView, TDBZwischenAblage *Quelle, TVorgangsArt ZielVorgangsArt);
    // Empties the positions named by the clipboard rows (the first Anzahl of them; -1 all) in
    // place: no product, amount 1, the standard VAT code. The rows stay in the clipboard. 0;
    // 253 a row could not be written (reported; the rows before it are emptied).
    std::uint8_t AuswahlLoeschen(bool InhaltLoeschen = true, int Anzahl = -1);
    // The same for the clipboard rows of those position IDs only (the ones a drop took).
    std::uint8_t AuswahlLoeschen(const QVector<qint32> &IDs);

    // The rows a paste or drop into this clipboard's document takes; the refused ones stay
    // where they were and are counted.
    void setZeilenFilter(PositionRowFilter Filter) { dbzaZeilenFilter = std::move(Filter); }
    // Rows the last paste or drop refused.
    int AbgelehnteZeilen() const { return dbzaAbgelehnt; }
    bool ZeileZulassen(const QVariant &ProduktTyp) const { return !dbzaZeilenFilter || dbzaZeilenFilter(ProduktTyp); }
    // Moves the selected positions onto the record ZielZeile and numbers every position anew
    // (POSID, and POSNO unless the user edited it). 255 done; 254 without view or query; 253 a
    // row could not be written (reported).
    std::uint8_t ZeilenTauschen(grid::GridControl *AktuellesGrid, grid::GridView *AktuellerView, int SpaltenIndexPositionsID,
                               int SpaltenIndexPositionsNummer, int ZielZeile, int SpaltenIndexZurPruefung1,
                               int SpaltenIndexZurPruefung2);

    void Loeschen();
    bool IstDBZwischenablageGefuellt() const;
    // 0 nothing cut is waiting; 1 the user agreed to drop the cut positions; 254 refused.
    std::uint8_t DBZwischenablageAufAusgeschnittenePositionenPruefen() const;

    TDBZwischenAblageOperation Operation() const { return dbzaZwischenAblageOperation; }
    TVorgangsArt VorgangsArt() const { return dbzaVorgangsArt; }
    qint32 InstanzenIndex() const { return dbzaInstanzenIndex; }
    memtable::MemTable *Tabelle() const { return dbzaSQLMemTable.get(); }
    db::DataSet *Query() const { return dbzaIBOQuery; }
    grid::GridControl *Grid() const { return dbzaGrid; }

private:
    TDBZwischenAblageOperation dbzaZwischenAblageOperation = dbzaoKeineAngabe;
    qint32 dbzaInstanzenIndex = 0;
    TVorgangsArt dbzaVorgangsArt = 0;
    std::unique_ptr<memtable::MemTable> dbzaSQLMemTable;
    std::unique_ptr<memtable::MemTable> dbzaSQLMemTableTauschen;
    db::DataSet *dbzaIBOQuery = nullptr;
    std::unique_ptr<TGridAuswahlSpeichern> dbzaGridAuswahl;
    db::FbTransaction *dbzaTransaktion = nullptr;
    grid::GridControl *dbzaGrid = nullptr;
    PositionRowFilter dbzaZeilenFilter;
    int dbzaAbgelehnt = 0;
    bool dbzaStrukturAusstehend = false; // the structure is taken but the tables not yet made
    bool dbzaTabellenGemacht = false;

    // Makes and opens the tables from the query's structure when that is still to do.
    void tabellenAnlegen();
    std::uint8_t inhalteLeeren(int Anzahl, const QVector<qint32> *IDs);
};
