#pragma once

// The thirteen in-memory tables and pipelines a business document prints from: the ten of the
// document ("Vorgangskopfdaten" ... "Geleistete_Zahlungen", "AktuelleDruckvorlage") and the three
// of the letterhead ("Unternehmensdaten", "Eigene_Standard_Bankverbindung", "Briefpapierdaten"),
// and their fill in the one order every print and the designer use.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace db {
class FbTransaction;
}
namespace memtable {
class MemDatabase;
class MemTable;
}
namespace report {
class DataPipeline;
class Report;
}

namespace ferolt::reporting {

class TBriefpapier;
class TVorgangsdruck;

// The component names of the pipelines.
namespace pipelinename {
inline constexpr const char *VorgangHauptdaten = "ppDBPipelineVorgangHauptdaten";
inline constexpr const char *Vorgangspositionen = "ppDBPipelineVorgangspositionen";
inline constexpr const char *SachbearbeiterDaten = "ppDBPipelineSachbearbeiterDaten";
inline constexpr const char *KontaktDaten = "ppDBPipelineKontaktDaten";
inline constexpr const char *AnsprechpartnerDaten = "ppDBPipelineAnsprechpartnerDaten";
inline constexpr const char *AnschriftsDaten = "ppDBPipelineAnschriftsDaten";
inline constexpr const char *Lieferbedingung = "ppDBPipelineLieferbedingung";
inline constexpr const char *Zahlungsbedingung = "ppDBPipelineZahlungsbedingung";
inline constexpr const char *GeleisteteZahlungen = "ppDBPipelineGeleisteteZahlungen";
inline constexpr const char *VorgangsDruckvorlageDaten = "ppDBPipelineVorgangsDruckvorlageDaten";
inline constexpr const char *BriefpapierEigeneStandardBankverbindung = "ppDBPipelineBriefpapierEigeneStandardBankverbindung";
inline constexpr const char *BriefpapierUnternehmensDaten = "ppDBPipelineBriefpapierUnternehmensDaten";
inline constexpr const char *Briefpapierdaten = "ppDBPipelineBriefpapierdaten";
} // namespace pipelinename

// The script function that gives a template the firm's places of unit prices; every report that
// takes the document pipelines can call it.
inline constexpr const char *EinzelpreisStellenName = "Einzelpreisstellen";

// The row of that ID of a database table into an in-memory table, its columns with their
// origins. 0 found, 255 none, 254 the table could not be reset.
std::uint8_t ZeileInTabelleLesen(db::FbTransaction *Transaktion, const QString &Tabellenname, std::int32_t ID,
                                 memtable::MemTable &Tabelle);

class VorgangsdruckPipelines
{
public:
    // The index of each pipeline, in fill order.
    enum Index {
        Kopf, Positionen, Sachbearbeiter, Kontakt, Ansprechpartner, Anschrift, Lieferbedingung, Zahlungsbedingung,
        Zahlungen, Druckvorlage, Bankverbindung, Unternehmen, Briefpapier, Anzahl
    };

    // A name suffix renames the tables of a second instance ("_Uebersicht").
    explicit VorgangsdruckPipelines(const QString &NamensZusatz = QString());
    ~VorgangsdruckPipelines();
    VorgangsdruckPipelines(const VorgangsdruckPipelines &) = delete;
    VorgangsdruckPipelines &operator=(const VorgangsdruckPipelines &) = delete;

    report::DataPipeline *Pipeline(Index i) const;
    memtable::MemTable *Tabelle(Index i) const;
    QList<report::DataPipeline *> Alle() const;
    // Registers every pipeline with the report (a report bound before keeps them too).
    void Registrieren(report::Report &Report) const;
    void AlleVerbergen();

    // Hides all, reads the head (pro forma as told) and, when that gave 0 or the head's failure
    // does not stop everything, each further table in order; each pipeline is shown exactly when
    // its fill gave 0. The letterhead's company and bank tables follow when a letterhead object is
    // given. "AktuelleDruckvorlage" and "Briefpapierdaten" stay hidden. The head's result.
    std::uint8_t DatenHolen(TVorgangsdruck &Druck, TBriefpapier *Briefpapier, bool ProformaDruck,
                            bool KopfFehlerStopptAlles = true);
    // The row of a document template into "AktuelleDruckvorlage", with the fourteen flags of
    // the related documents; shown when the row exists. 0 found, 255 none.
    std::uint8_t DruckvorlageLesen(db::FbTransaction *Transaktion, std::int32_t VorlagenID);
    // The row of a letterhead into "Briefpapierdaten" (hidden, as a print keeps it).
    std::uint8_t BriefpapierLesen(db::FbTransaction *Transaktion, std::int32_t BriefpapierID);
    // Field visibility and aliases of the visible document pipelines, then the letterhead's.
    void DruckvorlagenPipelinesAufbereiten(const TVorgangsdruck &Druck, bool Sichtbarkeit, bool Aliases);
    void BriefpapierPipelinesAufbereiten(const TBriefpapier &Papier, bool Sichtbarkeit, bool Aliases);

    // The fill: data, the template choice (an ID below 1: the document's last, else the
    // default), its row and the prepared pipelines. 0; the head's failure; 255 no template.
    std::uint8_t Fuellen(TVorgangsdruck &Lauf, bool KopfFehlerStopptAlles, bool ProformaDruck = false,
                         std::int32_t VorlagenID = 0, TSprache Sprache = spDeutsch, TBriefpapier *Briefpapier = nullptr);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ferolt::reporting
