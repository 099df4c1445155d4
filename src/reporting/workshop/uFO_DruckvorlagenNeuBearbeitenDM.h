#pragma once

// The data behind the template dialogs of document templates and letterheads: the row of the
// template's index table, the bases a new template may start from, the working report with its
// template object, and the file work. The file of a save is written beside its target under a
// temporary name and put in place only once the row is committed (FileSwap), so a failed post
// or commit leaves row and old file as they were.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TReportvorlage;
namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemDatabase;
class MemTable;
}
namespace report {
class Report;
}

namespace ferolt::workshop {

class TVorlagenBeispieldaten;

// What the two template tables differ in.
struct TVorlagenTabelle
{
    TVorlagenKategorie kategorie;
    QString tabelle, idGenerator, gruppenGenerator, nameSpalte, versionSpalte, gruppenSpalte, dateiSpalte;
    QString sicherungspunktNeu, sicherungspunktBearbeiten;
    QString rechtPraefix;   // "xDrucklayoutWerkstatt_Druckvorlagen"
    QString namensHinweis;  // balloon of an empty name
    QString postenMeldung;  // "Fehler beim Speichern der Druckvorlage aufgetreten. [%s]"
    QString basisSortierung; // the base list's order: letterheads and lists by language first
};
const TVorlagenTabelle &VorgangsDruckvorlagenTabelle();
const TVorlagenTabelle &BriefpapierTabelle();
const TVorlagenTabelle &ListenDruckvorlagenTabelle();
// The kinds whose templates are lists (master-data lists, evaluations, inventory lists).
bool IstListenReportArt(TReportArt Art);

// One entry of the base list; the first is the empty page (ID -1).
struct TBasisVorlage
{
    std::int32_t id = -1;
    QString name;
    TReportArt art = repaKeineAngabe;
    int sprache = -1;
    QString datei;
    // A list's evaluation (STATISTIC_TYPE, STATISTIC_SUBTYPE).
    int datenArt = 0, auswertungsArt = 0;
};

// The template file a save wrote under a temporary name, put in place after the commit.
class TDateiTausch
{
public:
    bool offen() const { return !m_temporaer.isEmpty(); }
    const QString &ziel() const { return m_ziel; }
    // Planned by the save: the written temporary file, its target and the file it replaces
    // (empty: none; equal to the target: overwritten).
    void planen(const QString &temporaer, const QString &ziel, const QString &alt);
    // Puts the file in place; false (and the temporary file removed) when that failed.
    bool abschliessen();
    // Forgets the save: the temporary file goes, everything else stays.
    void verwerfen();
    // Done at once in a caller's transaction: its rollback brings the old file back.
    bool abschliessenMitRuecknahme(db::FbTransaction *Transaktion);

private:
    QString m_temporaer, m_ziel, m_alt;
};

class TDruckvorlagenNeuBearbeitenDM
{
public:
    TDruckvorlagenNeuBearbeitenDM(const TVorlagenTabelle &Tabelle, db::FbTransaction *Transaktion, TReportArt ReportArt);
    ~TDruckvorlagenNeuBearbeitenDM();
    TDruckvorlagenNeuBearbeitenDM(const TDruckvorlagenNeuBearbeitenDM &) = delete;
    TDruckvorlagenNeuBearbeitenDM &operator=(const TDruckvorlagenNeuBearbeitenDM &) = delete;

    const TVorlagenTabelle &tabelle() const { return m_tabelle; }
    db::FbTransaction *transaktion() const;
    db::FbTransaction *aufruferTransaktion() const;
    db::FbQuery &zeile() const { return *m_zeile; }
    bool zeileOffen() const;
    std::int32_t zeilenID() const;
    report::Report &report() const { return *m_report; }
    TReportvorlage &vorlage() const { return *m_vorlage; }

    TDokumentHerkunft pub_ZuVerwendendeReportHerkunft = dkhNeuErstellung;
    TReportArt pub_ZuVerwendendeReportArt;
    std::int32_t pub_AusgewaehlteVorgangsID = 0;
    std::int32_t pub_BasisReportID = 0;
    // A list template's evaluation (from the caller, the edited row, the copied base or the
    // imported file's header).
    TAuswertungsDatenArt pub_ZuVerwendendeAuswertungsDatenArt = adaKeineAngabe;
    TAuswertungsArt pub_ZuVerwendendeAuswertungsArt = aaKeineAngabe;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    // The file the row names now (a copy's, an edited template's); empty for a new or imported one.
    QString UrspruenglicherReportname;
    QString NeuerReportname;
    // The file an import reads (full path); never written.
    QString ImportDatei;
    TDateiTausch Dateitausch;

    // The bases: the empty page, then every active template of a suitable kind whose file exists.
    const std::vector<TBasisVorlage> &Basisliste() const { return m_basis; }
    std::uint8_t MemTableFuellen();
    bool ReportArtAlsBasisGeeignet(TReportArt Art) const;

    // 0; the new row posted once (ID and group assigned) and in edit state again.
    std::uint8_t pub_NeuenDatensatzErzeugen();
    // 0 the copy is open in edit state, 255 failed (nothing changed).
    std::uint8_t pub_VorlageDuplizieren(std::int32_t ID, bool NaechsteVersion);
    // Opens the row; false when it does not exist.
    bool DatensatzOeffnen(std::int32_t ID, bool Bearbeiten);

    // Loads the file into the working report, or a new empty template when there is none.
    void ReportLaden(const QString &Datei);
    // A base of the list in the preview: the designer data of its own kind, row and language,
    // so its fields are known (an offer's base in the invoice dialog has OFFERNO).
    void BasisLaden(const TBasisVorlage &Basis);
    // The data prepared for the new language first, then the working template rewritten to it:
    // a field whose new-language twin the old data lacked is not lost.
    void SpracheWechseln(TSprache Neue);
    // The file of the open row in the kind's folder (empty without).
    QString DateiDerZeile() const;
    // Adapts a loaded file of another kind to the template's kind; -1 without a header kind.
    int pub_ImportierteVorlageAnDieZielReportArtAnpassen();

    // Empty when the row is acceptable, else the faulty column.
    QString DatensatzPruefung();
    QString NeuenDateinamenDesReportsBilden(std::uint8_t SeitenNr) const;
    // 0 written (under a temporary name, see Dateitausch), 252 faulty calculations (a letterhead:
    // the summary band could not be fitted), 253 no file name could be built for a template that
    // has a file, 254 writing failed; a letterhead also 1 objects were moved to fit the page and
    // nothing was written, 251 the user refused the move. Messages shown.
    std::uint8_t ReportSpeichernUndGgfUmbenennen();
    // The row posted with retries; false after the message.
    bool ZeilePosten();

    // The fixed texts of the working report (REPORT_NAME, REPORT_CAPTION, BAND_NAME, BAND_CAPTION,
    // OBJECT_NAME, OBJECT_USERNAME, OBJECT_VALUE), read for editing and written back by name.
    memtable::MemTable &SQLMemTableReportObjekte() const { return *m_texte; }
    // 0 read (the table on its first row), else the template object's result.
    int pub_ZuUebersetzendeElementeEinlesen();
    std::uint8_t pub_NeueInhalteInFesteTextelementeEintragen();
    // Font name for every text (empty: kept) and texts of one size given another; 0, 254 failed.
    std::uint8_t pub_SchrifteinstellungenAendern(const QString &Schriftart, int SchriftgroesseVon, int SchriftgroesseAuf);

private:
    // The file into the working report (a new empty template without one); the data stay.
    void dateiLaden(const QString &Datei);

    const TVorlagenTabelle &m_tabelle;
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_zeile;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<TReportvorlage> m_vorlage;
    std::unique_ptr<TVorlagenBeispieldaten> m_daten;
    std::unique_ptr<memtable::MemDatabase> m_speicher;
    std::unique_ptr<memtable::MemTable> m_texte;
    std::vector<TBasisVorlage> m_basis;
};

} // namespace ferolt::workshop
