#pragma once

// The one list print data module of the process: the caller's list data turned into the
// seventeen pipelines the list templates address, the list template and letterhead chosen by the
// list print run, the output dispatcher, and the list print frame embedded into a panel.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/report/ReportViewer.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "uUN_Listendruck.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QWidget;
class TExportAusgabeVorgang;
class TReportvorlage;

namespace db {
class DataSet;
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class DataPipeline;
class Memo;
class Report;
}

namespace ferolt::reporting {

class TFR_ListendruckVorgang01;

class TFR_ListendruckVorgangDM : public QObject
{
    Q_OBJECT
public:
    explicit TFR_ListendruckVorgangDM(QObject *parent = nullptr);
    ~TFR_ListendruckVorgangDM() override;

    // The module of the process; none before the first list.
    static TFR_ListendruckVorgangDM *instance();

    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    TAuswertungsDatenArt ZuVerwendendeAuswertungsDatenArt = adaKeineAngabe;
    TAuswertungsArt ZuVerwendendeAuswertungsArt = aaKeineAngabe;
    std::unique_ptr<TListendruckVorgang> ListendruckVorgang;
    std::unique_ptr<TReportvorlage> priv_Listendruckvorlage;
    std::unique_ptr<TReportvorlage> priv_BriefpapierDruckvorlage;
    std::unique_ptr<TExportAusgabeVorgang> pub_ExportAusgabeVorgang;
    bool ListendruckvorlagenGefunden = false;
    bool BriefpapierDruckvorlagenGefunden = false;
    bool priv_DatensaetzeAnhaengen = false;
    TDataSetRecords priv_AnzuhaengendeDatensaetze;
    // The rows a payments page shows (its filter applied); none: every row of the source.
    TReferenzIDs priv_ZeilenIDs;
    db::DataSet *pub_CursorAuswertungsdaten = nullptr;
    db::DataSet *pub_QueryAuswertungsdaten = nullptr;
    memtable::MemTable *pub_MemTableAuswertungsdaten = nullptr;
    report::ReportViewer::ZoomSetting pub_ZoomEinstellung = report::ReportViewer::WholePage;
    QString pub_TabellenName;
    bool pub_VorlagenAuswahlAnzeigen = false;
    bool pub_FehlerBeimLaden = false;
    QString pub_ZuVerwendenderDateiExportName;
    // The data-sheet options asked last (the defaults when the dialog was cancelled).
    TDatenblattOptionen pub_DatenblattOptionen;

    // Fired by the frame after a template or letterhead change and after an output; the
    // refresh event is the frame's own.
    std::function<void(QObject *, TAuswertungsDatenArt, TAuswertungsArt)> ListendruckAktualisierungsEvent;
    std::function<void(QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t)> ListendruckVorlagenwechselEvent;
    std::function<void(QObject *, TAuswertungsDatenArt, TAuswertungsArt, std::int32_t, std::int32_t, bool)> ListendruckSperrEvent;

    report::Report *ppReportListe() const { return m_reportListe.get(); }
    report::Report *ppReportFehlendeDaten() const { return m_reportFehlendeDaten.get(); }
    report::Memo *ppMemoHinweisFehlendeDaten() const { return m_memoHinweis; }
    // The pipeline of that user name ("Auswertungsdaten", "Anschriften", ...), or none.
    report::DataPipeline *pipeline(const QString &userName) const;
    memtable::MemTable *tabelle(const QString &userName) const;
    db::FbQuery *DatenDerDruckvorlage() const { return m_druckvorlage.get(); }

    void AllePipelinesAusblenden();
    std::int8_t DatenHolen();
    std::int8_t VerfuegbarePipelinesAufbereiten_Briefpapier(bool SichtbarkeitDerFelderSetzen, bool AliasesSetzen);
    std::int8_t VerfuegbarePipelinesAufbereiten_Druckvorlagen(bool SichtbarkeitDerFelderSetzen, bool AliasesSetzen);
    std::int8_t BriefpapierHinzuschaltenUndLaden();
    void BriefpapierEntfernen();
    // "<export name>, dd-MM-yyyy hh-mm-ss"; empty without an export name.
    QString pub_DateinamenFuerDenExportZusammensetzen(const QDateTime &Zeitpunkt = QDateTime::currentDateTime()) const;
    std::int8_t pub_DatenDerBriefpapierDruckvorlageZuIDHolen(std::int32_t ID);
    std::int8_t pub_DatenDerListendruckvorlageZuIDHolen(std::int32_t ID);
    // The right the outputs of this list need; a missing one is reported and gives false.
    bool pub_AusgabeBenutzerrechtErteilt() const;
    // The template file of the chosen list template loaded into the list report (when there).
    void ListenvorlageLaden();
    // The data kinds' output rights by their field names; empty for a kind without outputs.
    static QString AusgabeRecht(TAuswertungsDatenArt DatenArt);

    // The frame embedded into the panel while it lives (not owned: the panel owns it).
    // The module's own read-only transaction, started on first use.
    db::FbTransaction *eigeneTransaktion() const;
    TFR_ListendruckVorgang01 *frame() const;
    void setFrame(TFR_ListendruckVorgang01 *Frame);

private:
    const TReportvorlage *aktuellesBriefpapier() const;
    void unterliste(const QString &pipelineName, std::uint8_t Ergebnis, const QString &DetailFeld, bool Option);

    struct Private;
    std::unique_ptr<Private> d;
    std::unique_ptr<report::Report> m_reportListe;
    std::unique_ptr<report::Report> m_reportFehlendeDaten;
    report::Memo *m_memoHinweis = nullptr;
    std::unique_ptr<db::FbQuery> m_briefpapierDaten;
    std::unique_ptr<db::FbQuery> m_druckvorlage;
    // The list template's head and foot as loaded, and the room the letterhead asks of them on
    // its pages (micrometres; -1 none).
    double m_kopfNachDemLaden = -1, m_fussNachDemLaden = -1;
    double m_kopfFuersBriefpapier = -1, m_fussFuersBriefpapier = -1;
};

// Prepares the module for the list and embeds the list print frame into the panel. One of the
// cursor, query and table is given; the IDs are the listed contacts or products.
void ListendruckVorgangFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Panel, db::DataSet *CursorAuswertungsdaten,
                                     db::DataSet *QueryAuswertungsdaten, memtable::MemTable *MemTableAuswertungsdaten,
                                     const QString &TabellenName, bool VorlagenAuswahlAnzeigen,
                                     TAuswertungsDatenArt AuswertungsDatenArt, TAuswertungsArt AuswertungsArt,
                                     const QString &DateiExportName, report::ReportViewer::ZoomSetting ZoomEinstellung,
                                     bool DatensaetzeAnhaengen, const TDataSetRecords &AnzuhaengendeDatensaetze,
                                     const TReferenzIDs &ReferenzIDs);
// The frame, templates, run and output dispatcher go; the module stays.
void ListendruckVorgangFrameFreigeben();
void ListendruckVorgangDatenmodulFreigeben();

// The options dialog of the data sheets; the program installs the dialog, without one the
// defaults are used.
using DatenblattOptionenDialog = std::function<std::uint8_t(db::FbTransaction *, TDatenblattOptionen &, TDatenArt)>;
void setDatenblattOptionenDialog(DatenblattOptionenDialog Dialog);

} // namespace ferolt::reporting
