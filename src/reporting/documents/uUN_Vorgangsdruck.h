#pragma once

// The print data of one business document: its head, positions, contact, person, address,
// clerk, conditions and payments, each written into its own in-memory table that a pipeline of
// the print or designer data module shows. Every table field carries the origin of its value
// ("MOV_INVOICES.INVOICENO"); the aliases and the visibility of the pipeline fields follow from
// it and from the chosen template's language.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

class TBenutzer;
class TReportvorlagen;
namespace db {
class DataSet;
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class DataDictionary;
class DataPipeline;
}

namespace ferolt::reporting {

// One row of the dictionary's field table.
struct TDataDictionaryEintrag
{
    int Index = 0;
    QString Tabellenname;
    QString Feldname;
    QString Feldalias;
};
using TDataDictionaryEintraege = QList<TDataDictionaryEintrag>;

// A field a print table carries beyond the columns of its source row.
struct TDataSetFeld
{
    QString FeldName;
    QVariant Value;
    QString Origin;
};
using TDataSetFelder = QList<TDataSetFeld>;

// The contact as a document head stores it.
struct TKontakt
{
    TGemeinsameKontaktdaten GemeinsameKontaktdaten;
    TKunde Kunde;
    TLieferant Lieferant;
    void Initialisieren();
};

class TVorgangsdruck
{
public:
    // Either may be none: without a transaction the main one is read, without a dictionary no
    // alias is set.
    TVorgangsdruck(db::FbTransaction *Transaktion, const report::DataDictionary *DataDictionary);
    ~TVorgangsdruck();
    TVorgangsdruck(const TVorgangsdruck &) = delete;
    TVorgangsdruck &operator=(const TVorgangsdruck &) = delete;

    // Every fill: 0 the table holds the data, 254 the table could not be reset, 255 the
    // pipeline does not apply to the kind (the table untouched). A non-zero result closes the
    // table.
    std::uint8_t HauptdatenZuVorgangHolen(memtable::MemTable *Tabelle, bool ProformaDruck);
    std::uint8_t PositionenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t SachbearbeiterDatenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t KontaktDatenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t AnsprechpartnerDatenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t AnschriftsDatenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t LieferbedingungDatenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t ZahlungsbedingungDatenZuVorgangHolen(memtable::MemTable *Tabelle);
    std::uint8_t GeleisteteZahlungenZuVorgangHolen(memtable::MemTable *Tabelle);

    // Reads the alias list from RB_FIELD; an empty result keeps the list read before.
    void AliasesEinlesen();
    // The aliases of the list for the visible fields, found by their origins.
    void AliasesInPipelineSetzen(report::DataPipeline *Pipeline) const;
    // Hides the fields a template is not meant to use, and the language-slot fields of every
    // language but the chosen template's.
    void SichtbarkeitDerPipelineFelderSetzen(report::DataPipeline *Pipeline, TReportDatenArt DatenArt) const;
    // Chooses the template of the collection (an ID below 1: the one last used for the document).
    void ZuVerwendendeVorgangsDruckvorlageErmitteln(std::int32_t VorlagenID, TSprache Sprache);

    // The language slot 1 to 10 of the chosen template; 1 without one.
    int Vorlagensprache() const;

    documents::TVorgangsArt vdAktuelleVorgangsArt = documents::KeineVorgangsArt;
    std::int32_t vdAktuelleVorgangsID = 0;
    std::int32_t vdAktuelleLieferbedingungID = 0;
    std::int32_t vdAktuelleZahlungsbedingugID = 0;
    // CANCELLED = -1 in the head: its rows and terms print as a cancellation.
    bool vdVorgangStorniert = false;
    TKontakt vdKontakt;
    TAnschrift vdAnschrift;
    TAnsprechPartner vdAnsprechpartner;
    std::unique_ptr<TBenutzer> vdSachbearbeiter;
    std::int32_t vdIDDerZuletztVerwendetenVorgangsDruckvorlage = 0;
    std::int32_t vdIDDerZuletztVerwendetenBriefpapierDruckvorlage = 0;
    documents::TVorgangsEintraege vdListeDerVerknuepftenVorgaenge;
    const report::DataDictionary *vdDataDictionary = nullptr;
    TDataDictionaryEintraege vdDataDictionaryEintraege;
    db::FbTransaction *vdTransaktion = nullptr;
    std::unique_ptr<TReportvorlagen> vdVorgangsDruckvorlagen;

private:
    // What a head fill captures, back to the values of a new object.
    void ErfassteKopfdatenZuruecksetzen();
    void KopfwertErfassen(const QString &Spalte, const QVariant &Wert);
    std::uint8_t KopfTabelleAufbauen(db::DataSet &Kopf, memtable::MemTable *Tabelle, bool ProformaDruck);
    std::uint8_t PositionsTabelleAufbauen(db::DataSet &Positionen, memtable::MemTable *Tabelle);
    // The current document is in the firm's own currency (none, or the own one named by its ID).
    bool InEigenerWaehrung() const;
    void UmsatzsteuerbefreiungsTexteErmitteln(memtable::MemTable *Tabelle, db::DataSet &Kopf, TDataSetFelder &Felder);
};

// The texts of the linked documents of one kind (0, 1, 2, 3, 4, 7 or 8) in a language slot 1
// to 8, as the related-document fields print them: " Nr. AN-10001 vom 01.02.2026, Nr. ...".
QString VerknuepfteVorgaengeText(const documents::TVorgangsEintraege &Liste, documents::TVorgangsArt Art, int Sprache);

} // namespace ferolt::reporting
