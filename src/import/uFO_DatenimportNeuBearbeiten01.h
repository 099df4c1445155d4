#pragma once

// The import wizard: data kind, format and file; the field mapping; the staged rows; the
// processing per data kind, the transfer and the saving. Four pages that only the window's
// actions change, a step bar showing what is done, and the hints dialog.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include "platform/ui/FormBase.h"
#include <QList>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class ImportStringGrid;
class TDatenimport;
class TVerarbeitungsOptionsseite;
class TVerarbeitungsVorgang;
class TFO_DatenimportNeuBearbeitenDM;
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
}
namespace grid {
class DatasetModel;
class GridColumn;
class GridControl;
class GridView;
struct ImageComboItem;
}

class TFO_DatenimportNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatenimportNeuBearbeiten01(TFO_DatenimportNeuBearbeitenDM &DM, QWidget *parent = nullptr);
    ~TFO_DatenimportNeuBearbeiten01() override;

    QAction *ActionImportoptionen, *ActionFeldzuordnung, *ActionZwischenspeichern, *ActionDatenVerarbeiten,
        *ActionVerarbeitungDurchfuehren, *ActionImportDurchfuehren, *ActionSpeichern, *ActionAbbrechen,
        *ActionImportdateiZuruecksetzen, *ActionImportHinweiseAnzeigen, *ActionFilterzeile,
        *ActionFilterzeileZuruecksetzen;
    QStackedWidget *RzPageControlDatenimportDaten;
    QWidget *TabSheetImportoptionen, *TabSheetFeldzuordnung, *TabSheetZwischenergebnis, *TabSheetDatenverarbeitung;
    // The last page: what became of the rows, and where the log lies.
    QWidget *TabSheetAbschluss;
    QLabel *LabelAbschluss;
    ferolt::ui::ImageComboBox *cxImageComboBoxImportDatenArt, *cxImageComboBoxImportDatenFormateHauptdaten;
    QComboBox *cxComboBoxCSVTrennzeichenHauptdaten, *cxComboBoxCSVTexterkennungszeichenHauptdaten;
    QWidget *RzPanelDetailsHauptdaten_CSV, *RzPanelDetailsHauptdaten_XML, *RzPanelDetailsHauptdaten_MDB;
    QRadioButton *RadioButtonDataPackage, *RadioButtonMSAccess;
    QLineEdit *cxTextEditDBKennwortHauptdaten, *cxButtonEditDateiAuswahl;
    QWidget *PanelDatenArt, *PanelFormat;
    QTabWidget *RzPageControlTabellenblaetter;
    ImportStringGrid *AdvStringGridTabellenblatt1;
    QCheckBox *cxCheckBoxQuellDatenMitUeberschriften;
    QTableWidget *cxGridFeldzuordnung;
    QTableView *AdvStringGridDatenimportZiel;
    QTabBar *cxPageControlDatenverarbeitung;
    // Below the kind tabs: the option pages (page k is step k, tabs at the bottom; only the
    // steps of the current kind have a tab) over the area of the processing grid.
    QSplitter *SplitterDatenverarbeitung;
    QTabWidget *RzPageControlDatenverarbeitung;
    QWidget *RzTabSheetVerarbeitungsschritt[20];
    QWidget *PanelGridDatenverarbeitung;
    // The staged rows of the current kind: one view per staging table, the one shown is
    // AktuellerView; a view's Tag (property "Tag") is 1 once its columns were set up and fitted.
    grid::GridControl *cxGridDatenverarbeitung;
    grid::GridView *cxGridDatenverarbeitungDBTableViewKunden, *cxGridDatenverarbeitungDBTableViewAnsprechpartner,
        *cxGridDatenverarbeitungDBTableViewAnschriften, *cxGridDatenverarbeitungDBTableViewProdukte,
        *cxGridDatenverarbeitungDBTableViewPreise;
    grid::GridView *AktuellerView = nullptr;
    grid::DatasetModel *DataSourceDatenverarbeitung;
    QMenu *PopupMenuDatenverarbeitung;
    // The check item of "Filterzeile..." in the grid's menu.
    QAction *MenuItemFilterzeileAnzeigen;
    // The page objects; an empty slot is a page without options.
    std::array<std::unique_ptr<TVerarbeitungsOptionsseite>, 20> Optionsseiten;
    // Set while the duplicates page is prepared and evaluated by VerarbeitungsoptionenVorbereiten.
    bool priv_DublettenoptionenWerdenGeaendert = false;
    QToolButton *Schritte[5];
    ferolt::ui::BalloonHint *BalloonHint1;

    // The file the user chose: read into the preview (the file dialog's button ends here too).
    void ImportdateiUebernehmen(const QString &Datei);
    void ImportoptionenAktualisieren();
    void ImportstatusAnzeigen();
    bool DatensatzPruefungAnzeigen();
    // The processing object of the run; none before the processing tab.
    TVerarbeitungsVorgang *Verarbeitungsvorgang() const;
    // The kind of a processing tab (the current one for -1).
    TImportDatenArt ImportDatenArtDerSeite(int Tab = -1) const;
    // The kinds of the visible processing tabs in tab order.
    QList<TImportDatenArt> SichtbareDatenArten() const;
    // The picture a step button shows: true the check, false the arrow.
    bool SchrittErledigt(int Schritt) const;
    // The restart after the processing run was stopped to begin anew: asks, and on Yes goes back
    // to the first page with the staging tables emptied; kind and format stay.
    void ImportNeuStarten();
    bool NeustartAbgelehnt() const { return m_neustartAbgelehnt; }
    // The pages of the current kind: shown by vsVerfuegbar, each prepared and evaluated, the first
    // visible one in front. Runs on every change of the kind tab.
    void VerarbeitungsoptionenVorbereiten();
    // A page's picture after its evaluation (done or open), then the kind tab's picture.
    void SeitenstatusSetzen(int Schritt, bool Komplett);
    bool SeitenstatusKomplett(int Schritt) const;
    // The tab of a step's page, -1 while the current kind does not offer the step.
    int SchrittTab(int Schritt) const;
    bool SchrittSichtbar(int Schritt) const { return SchrittTab(Schritt) >= 0; }
    // The kind tab shows done when no visible page is open.
    void VerarbeitungsstatusAktualisieren();
    // The processing grid for the current kind: its view, columns (once), data set, handlers and
    // grid mode from 500 rows.
    void VerarbeitungsGridVorbereiten();
    // The view of a kind's staged rows (null for a kind without one).
    grid::GridView *VerarbeitungsView(TImportDatenArt Art) const;
    // The column of a staged field in the kind's view (its columns made if not yet there), null
    // when there is none: the value-mapping pages give it the pick list of its targets.
    grid::GridColumn *VerarbeitungsSpalte(TImportDatenArt Art, const QString &FeldName);
    void SpaltenbreitenAnpassen();
    void GruppenAufklappen();
    void FilterGeaendert();
    TFO_DatenimportNeuBearbeitenDM &DM() const { return m_dm; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The wizard's pages and rows, built in the order they stand.
    QAction *buildOptionsPage();
    void buildFormatPanel();
    void buildPreview();
    void buildMappingPage();
    void buildInterimPage();
    void buildProcessingPage();
    void buildClosingPage();
    void buildStepBar(QVBoxLayout *haupt);
    void connectSteps();
    void connectFileChoice(QAction *dateiKnopf);
    void connectPages();
    TDatenimport &lauf() const;
    void seiteZeigen(QWidget *Seite);
    void feldzuordnungAufbauen();
    void quellFelderNeuFuellen();
    void feldzuordnungUebernehmen();
    void importoptionenPruefen(QString &Meldung);
    void verarbeitungsoptionenPruefen(QString &Meldung);
    void datenverarbeitungsseitenEinrichten();
    void schrittZeigen(int Schritt, bool Sichtbar);
    void verarbeitungsGridEinrichten();
    void verarbeitungsSpaltenAnlegen(grid::GridView *View, TImportDatenArt Art);
    // Kind, format and the format's options to the reading object.
    void importdateiOptionenUebergeben();
    // Every action off while a step runs: a message processed meanwhile cannot start another.
    void schrittAusfuehren(const std::function<void()> &Schritt);
    void vorschauNach(QVBoxLayout *Ziel, int Index);

    void feldzuordnung();
    void zwischenspeichern();
    void datenVerarbeiten();
    void verarbeitungDurchfuehren();
    void importDurchfuehren();
    void abschlussZeigen(const QList<TImportDatenArt> &Arten);
    void speichern();

    TFO_DatenimportNeuBearbeitenDM &m_dm;
    QWidget *m_vorschau;
    QVBoxLayout *m_vorschauErsteSeite, *m_vorschauZuordnung;
    bool m_gezeigt = false;
    bool m_programmSetzt = false;
    // Writes the run's log now; Folge completes the warning when it cannot be written.
    void importlogSchreiben(const QString &Folge);
    bool m_zuordnungGebunden = false;
    bool m_neustartAbgelehnt = false;
    bool m_schrittLaeuft = false;
    std::array<bool, 20> m_seitenKomplett{};
};


// Shows the wizard for the run of the module; its modal result.
int DatenimportFensterZeigen(TFO_DatenimportNeuBearbeitenDM &DM);
