#pragma once

// The data of one list, evaluation or data sheet for its list template: the main table built
// from the caller's cursor or query with the system fields, the finance figures of a bank
// account, the inventory data and the dunning names, the days and months an overview lacks, and
// the choice of the template. The run bundles it with the letterhead data and a preview.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "reporting/documents/uUN_Vorgangsdruck.h"

#include <QDate>
#include <functional>
#include <memory>

class TReportvorlagen;
class TVorschauvorgang;
struct TDatenblattOptionen;

namespace db {
class DataSet;
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class DataDictionary;
}

namespace ferolt::reporting {

class TBriefpapier;

// One record to append: a value per field.
using TDataSetRecords = QList<TDataSetFelder>;

// The display text of the evaluation filter criteria chosen now, given by the evaluations part;
// none registered: empty.
void setAuswertungsFilterTextQuelle(std::function<QString()> Quelle);

class TListendruck
{
public:
    TListendruck(db::FbTransaction *Transaktion, const report::DataDictionary *DataDictionary);
    ~TListendruck();
    TListendruck(const TListendruck &) = delete;
    TListendruck &operator=(const TListendruck &) = delete;

    std::unique_ptr<TReportvorlagen> ldListenDruckvorlagen;
    db::FbTransaction *ldTransaktion = nullptr;
    const report::DataDictionary *ldDataDictionary = nullptr;
    TAuswertungsDatenArt ldAktuelleAuswertungsDatenArt = adaKeineAngabe;
    TAuswertungsArt ldAktuelleAuswertungsArt = aaKeineAngabe;
    std::int32_t ldIDDerZuletztVerwendetenBriefpapierDruckvorlage = 0;
    std::int32_t ldIDDerZuletztVerwendetenListenDruckvorlage = 0;
    TReferenzIDs ldKontaktIDsFuerZusaetzlicheDatenquellen;
    TReferenzIDs ldProduktIDsFuerZusaetzlicheDatenquellen;
    // The day the outlook and the default payment period count from; none: today.
    QDate ldStichtag;

    // FILTER_TEXT, MANDATOR_NAME, SECTION_NAME and CURRENCY_LABEL appended to the list (and
    // defined in the table when asked). 0.
    std::int8_t SystemfelderFuerAuswertungenHolen(memtable::MemTable *MemTableAuswertungsdaten,
                                                  TDataSetFelder &ZusaetzlicheMemDataFelder, bool FeldDefinitionHinzufuegen,
                                                  const QString &UntermengeTabellenname);
    // The evaluation table from the cursor's rows (from its current one on), the appended
    // records and the completion of the overview. 0; 254 the table could not be reset; 253 a
    // column the completion needs is missing (logged, the table closed).
    std::uint8_t MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(db::DataSet *CursorAuswertungsdaten,
                                                                              memtable::MemTable *MemTableAuswertungsdaten,
                                                                              const QString &TabellenName,
                                                                              bool DatensaetzeAnhaengen,
                                                                              const TDataSetRecords &AnzuhaengendeDatensaetze);
    // The list table from the cursor, or without one from every row of the query (whose
    // position and controls are restored afterwards). 0; 254 the table could not be reset.
    std::uint8_t MemtableFelderFuerListendruckdatenErzeugenUndDatenUebernehmen(
        db::DataSet *CursorListendruckDaten, db::DataSet *QueryListenDruckDaten, memtable::MemTable *MemTableListendruckDaten,
        const QString &TabellenName, bool DatensaetzeAnhaengen, const TDataSetRecords &AnzuhaengendeDatensaetze);
    // The template with that ID, else the kind's default, else its first. 0.
    std::uint8_t ZuVerwendendeListendruckvorlageErmitteln(std::int32_t IDDerZuVerwendendenListenDruckvorlage);
    // List templates keep their page margins.
    void SeitenraenderPruefenUndAngleichen(bool) {}

    // The data sheets: the main tables of the listed contacts or products in the list's order
    // and their sub-lists. 0 built; 255 nothing to collect (no IDs, or no source for the data
    // kind), the table untouched; 254 the table could not be reset.
    std::uint8_t KontaktDatenHolen(memtable::MemTable *Tabelle);
    std::uint8_t ProduktDatenHolen(memtable::MemTable *Tabelle);
    std::uint8_t AnschriftsDatenZuKontaktenHolen(memtable::MemTable *Tabelle);
    std::uint8_t AnsprechpartnerDatenZuKontaktenHolen(memtable::MemTable *Tabelle);
    std::uint8_t ErstellteVorgaengeZuKontaktenHolen(memtable::MemTable *Tabelle);
    // By the listed contacts (daLieferanten / daKunden) or products (daProdukte).
    std::uint8_t GelieferteProdukteDerLieferantenHolen(memtable::MemTable *Tabelle, TDatenArt AusgangsdatenArt);
    std::uint8_t GekaufteProdukteDerKundenHolen(memtable::MemTable *Tabelle, TDatenArt AusgangsdatenArt);
    std::uint8_t KontaktkontoDatenHolen(memtable::MemTable *Tabelle);
    std::uint8_t BankverbindungsDatenHolen(memtable::MemTable *Tabelle);
    std::uint8_t ProduktbilderHolen(memtable::MemTable *Tabelle);
    // By the listed contacts for the contact kinds, else by the listed products.
    std::uint8_t ProduktpreiseHolen(memtable::MemTable *Tabelle, TProduktPreistyp Preistyp);
    // The count and the twenty captions of the individual fields of customers, suppliers or
    // products; always 255.
    std::uint8_t BezeichnungenDerIndividuellenFelderHinzufuegen(TDatenArt DatenArt, memtable::MemTable *Tabelle,
                                                               TDataSetFelder &ZusaetzlicheMemDataFelder,
                                                               bool FeldDefinitionHinzufuegen,
                                                               const QString &UntermengeTabellenname);

private:
    // The bought or delivered positions by the contacts (of that kind) or by the products.
    std::uint8_t produktPositionenHolen(memtable::MemTable *Tabelle, const QString &Quelle, TDatenArt AusgangsdatenArt,
                                        TDatenArt KontaktArt);
    QString KennzahlFeldnameErmitteln() const;
    QDate stichtag() const;
    void FinanzdatenZuBankverbindungHolen(memtable::MemTable *Tabelle, TDataSetFelder &Felder,
                                          std::int32_t BankverbindungsID, const QString &UntermengeTabellenname,
                                          bool FeldDefinitionHinzufuegen);
    void InventurdatenHolen(memtable::MemTable *Tabelle, TDataSetFelder &Felder, std::int32_t InventurID,
                            const QString &UntermengeTabellenname, bool FeldDefinitionHinzufuegen);
    std::uint8_t ErgaenzungPruefen(memtable::MemTable *Tabelle) const;
    void TageErgaenzen(memtable::MemTable *Tabelle, const TDataSetFelder &Systemfelder);
    void MonateErgaenzen(memtable::MemTable *Tabelle, const TDataSetFelder &Systemfelder);
    void VorschauMonateErgaenzen(memtable::MemTable *Tabelle, const TDataSetFelder &Systemfelder);
};

// One sub-list of a data sheet: its pipeline, the field linked to the main table's "ID", the
// option that switches it on, its fill, and the right its data needs (none: the list print's).
struct TDatenblattUnterliste
{
    const char *Pipeline;
    const char *DetailFeld;
    bool ::TDatenblattOptionen::*Option;
    std::uint8_t (*Fuellen)(TListendruck &Listendruck, memtable::MemTable *Tabelle);
    const char *Recht = nullptr;
};
// The sub-lists of a customer, supplier or product data sheet in fill order; none for others.
QList<TDatenblattUnterliste> DatenblattUnterlisten(TAuswertungsDatenArt DatenArt);
// Whether the logged-on user holds the right a sub-list's data needs (true for none).
bool DatenblattRechtErteilt(const char *Recht);

// One list print run: the list data, the letterhead data and, while shown, a preview.
class TListendruckVorgang
{
public:
    TListendruckVorgang(db::FbTransaction *Transaktion, TAuswertungsDatenArt AuswertungsDatenArt,
                        TAuswertungsArt AuswertungsArt, const report::DataDictionary *DataDictionary);
    ~TListendruckVorgang();
    TListendruckVorgang(const TListendruckVorgang &) = delete;
    TListendruckVorgang &operator=(const TListendruckVorgang &) = delete;

    TAuswertungsDatenArt ldvAktuelleAuswertungsDatenArt;
    TAuswertungsArt ldvAktuelleAuswertungsArt;
    std::unique_ptr<TBriefpapier> ldvBriefpapier;
    std::unique_ptr<TListendruck> ldvListendruck;
    std::unique_ptr<TVorschauvorgang> ldvVorschau;

    void VorschauVorbereiten(TDruckvorschauArt VorschauArt);
    void VorschauFreigeben();
    // The letterhead with that ID (0: the last used), else the kind's default. 0.
    std::uint8_t ZuVerwendendeBriefpapierDruckvorlageErmitteln(std::int32_t IDDerZuVerwendendenBriefpapierDruckvorlage);
    void SeitenraenderPruefenUndAngleichen(bool) {}

    static QString BildeHinweistextBeiFehlendenListenDruckvorlagen();
    static QString BildeHinweistextBeiFehlendenListenKopfdaten();
    static QString BildeHinweistextBeiUngueltigerDruckvorlage();
};

} // namespace ferolt::reporting
