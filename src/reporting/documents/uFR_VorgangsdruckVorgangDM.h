#pragma once

// The print data module of business documents: the one instance that holds the document report,
// the hint report, the thirteen pipelines, the template and letterhead objects, the print run and
// the output object; prepared for a document by the print frame or, without a frame, by the
// output of a selection. It layers the letterhead under the pages, fits it, and decides page by
// page where it shows and draws the pro-forma title.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TReportvorlage;
class TExportAusgabeVorgang;
namespace db {
class FbTransaction;
}
namespace report {
class Memo;
class Band;
class Report;
class ReportRun;
}

namespace ferolt::reporting {

class TVorgangsdruckVorgang;
class VorgangsdruckPipelines;

// (Sender, kind, ID, letterhead ID, template ID, output done, pro forma)
using TVorgangsdruckSperrEvent = std::function<void(QObject *, std::uint8_t, std::int32_t, std::int32_t, std::int32_t, bool, bool)>;
// (Sender, kind, ID, template ID, letterhead ID)
using TVorgangsdruckVorlagenwechselEvent = std::function<void(QObject *, std::uint8_t, std::int32_t, std::int32_t, std::int32_t)>;
// (Sender, kind, ID, language)
using TVorgangsdruckAktualisierungsEvent = std::function<void(QObject *, std::uint8_t, std::int32_t, TSprache)>;

// What a document is printed as.
struct TVorgangsdruckAuftrag
{
    db::FbTransaction *Transaktion = nullptr;
    std::uint8_t VorgangsArt = 0;
    std::int32_t VorgangsID = 0;
    std::int32_t DruckvorlagenID = 0; // re-targets only
    std::int32_t BriefpapierID = 0;   // re-targets only
    bool Schreibschutz = false;
    bool VorgangBereitsAusgegeben = false;
    bool ProformaVorgaengeEnthalten = false;
    bool RechnungslimitHinweisAnzeigen = false;
    double RechnungslimitBetrag = 0;
    bool AusgabeWegenLeererVorgaengeNichtMoeglich = false;

    // The document of an entry of a preview or output list.
    static TVorgangsdruckAuftrag ZuEintrag(db::FbTransaction *Transaktion, const TVorschauVorgaenge &Eintrag);
};

class TFR_VorgangsdruckVorgangDM : public QObject
{
public:
    TFR_VorgangsdruckVorgangDM();
    ~TFR_VorgangsdruckVorgangDM() override;

    report::Report &ppReportVorgang() const;
    report::Report &ppReportFehlendeDaten() const;
    report::Memo &ppMemoHinweisFehlendeDaten() const;
    VorgangsdruckPipelines &Pipelines() const;

    // Steps 1 to 13 of preparing the module for a document (the frame adds its own).
    void Vorbereiten(const TVorgangsdruckAuftrag &Auftrag);
    // Re-targets the prepared module at another document (the report is not reloaded).
    void NeuAusrichten(const TVorgangsdruckAuftrag &Auftrag);

    std::uint8_t DatenHolen();
    void AllePipelinesAusblenden();
    std::uint8_t VerfuegbarePipelinesAufbereiten_Druckvorlagen(bool SichtbarkeitDerFelderSetzen, bool AliasesSetzen);
    std::uint8_t VerfuegbarePipelinesAufbereiten_Briefpapier(bool SichtbarkeitDerFelderSetzen, bool AliasesSetzen);
    std::int8_t pub_DatenDerVorgangsDruckvorlageZuIDHolen(std::int32_t ID);
    std::int8_t pub_DatenDerBriefpapierDruckvorlageZuIDHolen(std::int32_t ID);
    // 0 loaded, -1 the template file is missing, -2 it could not be loaded (shown).
    std::int8_t pub_VorgangsReportNeuLaden();
    // The report language follows the print language (the engine's own texts, such as the page
    // count, are printed in it).
    void ReportSpracheSetzen();
    QString pub_DateinamenFuerDenExportZusammensetzen() const;
    // The contact of the prepared document (0 when the head is not read).
    std::int32_t KontaktID() const;
    bool pub_AusgabeBenutzerrechtErteilt() const;
    bool pub_VorschauBenutzerrechtErteilt(bool MeldungAnzeigen) const;
    bool pub_RechnungslimitAuswertungInOrdnung() const;
    bool pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich() const;
    // 0; -2 the products of the document could not be read.
    std::int8_t pub_DokumentenAuswahlVornehmen(QString &TemporaeresZipArchivZumLoeschen);
    void pub_HauptdatenNachAenderungDerProformadruckoptionNeuHolen(std::int32_t DruckvorlagenID, std::int32_t BriefpapierVorlagenID);
    // The output object's pro-forma flag follows the module's (before every output).
    void ProformaFlagUebertragen();

    // 0 done (also when no letterhead is chosen), -1 the chosen letterhead's file is missing (no
    // message), -2 not loadable, -4 fitting failed, -5 refused.
    std::int8_t BriefpapierHinzuschaltenUndLaden();
    void BriefpapierEntfernen();
    // The letterhead's second page onto the page-style band, when its row names a file.
    void FolgeseiteLaden(const TReportvorlage &Papier, report::Band &Stil);
    void AktionenNachLadenDesReportsDurchfuehren();
    void ppReportVorgangStartPage(report::ReportRun &Lauf);
    void ppReportVorgangEndPage(report::ReportRun &Lauf);

    TVorgangsdruckAktualisierungsEvent VorgangsdruckAktualisierungsEvent;
    TVorgangsdruckVorlagenwechselEvent VorgangsdruckVorlagenwechselEvent;
    TVorgangsdruckSperrEvent VorgangsdruckSperrEvent;

    double priv_FuersBriefpapierZuReservierendeHoeheDesKopfbereiches = -1;
    double priv_FuersBriefpapierZuReservierendeHoeheDesFussbereiches = -1;
    std::uint8_t priv_GutschriftAlsKorrekturrechnung = 0;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    std::unique_ptr<TVorgangsdruckVorgang> VorgangsdruckVorgang;
    bool VorgangsDruckvorlagenGefunden = false;
    bool BriefpapierDruckvorlagenGefunden = false;
    std::uint8_t ZuVerwendendeVorgangsArt = 0;
    std::int32_t ZuVerwendendeVorgangsID = 0;
    TSprache ZuVerwendendeSprache = spDeutsch;
    std::unique_ptr<TExportAusgabeVorgang> pub_ExportAusgabeVorgang;
    double pub_HoeheDesKopfbereichesNachDemLaden = -1; // micrometres
    double pub_HoeheDesFussbereichesNachDemLaden = -1;
    bool pub_FehlerBeimLaden = false;
    // The letterhead whose last layering failed (its message shown), 0 when the last one loaded.
    std::int32_t pub_IDDesNichtGeladenenBriefpapiers = 0;
    bool pub_SchreibschutzAktiv = false;
    bool pub_ProformaDruck = false;
    bool pub_VorgangBereitsAusgegeben = false;
    bool pub_ProformaVorgaengeEnthalten = false;
    std::unique_ptr<TReportvorlage> pub_VorgangsDruckvorlage;
    std::unique_ptr<TReportvorlage> pub_BriefpapierDruckvorlage;
    bool pub_RechnungslimitHinweisAnzeigen = false;
    double pub_RechnungsLimitBetrag = 0;
    bool pub_AusgabeWegenLeererVorgaengeNichtMoeglich = false;

private:
    void auftragUebernehmen(const TVorgangsdruckAuftrag &Auftrag);
    void proformaVorbelegen();
    std::int8_t briefpapierLayern(const TReportvorlage *Papier);
    struct Private;
    std::unique_ptr<Private> d;
};

// The single instance, or none.
TFR_VorgangsdruckVorgangDM *VorgangsdruckVorgangDM();
TFR_VorgangsdruckVorgangDM &VorgangsdruckVorgangDatenmodulErzeugen();
// Prepares the module for the document and, through the seam the print frame fills, creates the
// frame in the panel (an existing frame stays). Without a frame factory only the module is made.
void VorgangsdruckVorgangFrameErzeugen(QWidget *Panel, const TVorgangsdruckAuftrag &Auftrag);
void VorgangsdruckVorgangFrameNeuAusrichten(const TVorgangsdruckAuftrag &Auftrag);
void VorgangsdruckVorgangFrameFreigeben();
void VorgangsdruckVorgangDatenmodulFreigeben();

// The seam of the print frame: makes the frame in the panel for the prepared module and shows it;
// frees it. It starts with the print frame; tests may put their own in.
struct VorgangsdruckFrameSeam
{
    std::function<QWidget *(QWidget *Panel, TFR_VorgangsdruckVorgangDM &Modul)> FrameErzeugen;
    std::function<void(QWidget *Frame)> FrameAktualisieren;
};
VorgangsdruckFrameSeam &vorgangsdruckFrameSeam();
// The frame made through the seam, or none.
QWidget *VorgangsdruckVorgangFrame();

// The kind name of the export file name in a language (German for the others, language 0 too).
QString VorgangsArtNameFuerExport(std::uint8_t VorgangsArt, TSprache Sprache);

} // namespace ferolt::reporting
