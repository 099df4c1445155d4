#pragma once

// The product editor window on its data module: base data with number range and number, the
// descriptions in eight language slots (the brief description follows the description until it
// is typed), picture, user-defined fields, the purchase and sales price pages with their
// assignments and calculations, the stock page, and the pages other parts of the program bring
// in through page providers (a tab without one stays hidden).

#include "ProductStockServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QList>
#include <QSet>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QMenu;
class TGridActionsBereitstellen;
namespace ferolt::reporting { class TFO_RichViewControllerDM; }
namespace db {
class FbTransaction;
class FbQuery;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
class TPreisRaster;
}

namespace ferolt::products {

class TFO_ProduktNeuBearbeitenDM;
class TFR_ProduktBestand;

// The pages of the last tabs, made anew each time the tab is entered:
// (parent, transaction, product ID, read-only, contact editing offered).
enum class ProduktSeite { GeliefertVon, GekauftVon, Dokumente };
using ProduktSeitenAnbieter = std::function<QWidget *(QWidget *, db::FbTransaction *, int, bool, bool)>;
void setProduktSeitenAnbieter(ProduktSeite seite, ProduktSeitenAnbieter anbieter);

// The text variables of the descriptions DESCRIPTION_L01 to L08 of the row replaced by their
// values for that language; true when a description changed (the row is then in edit state).
bool BeschreibungsTextvariablenKonvertieren(reporting::TFO_RichViewControllerDM &Controller, db::FbQuery &Zeile,
                                            const TTextvariablenWerte &Werte);

class TFO_ProduktNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ProduktNeuBearbeiten01(TFO_ProduktNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_ProduktNeuBearbeiten01() override;

    TFO_ProduktNeuBearbeitenDM &DM() const { return m_dm; }
    QAction *abbrechenAction() const { return ActionAbbrechen; }
    QAction *speichernAction() const { return ActionSpeichern; }

    bool EingabenPruefen();
    // Before saving: the descriptions keep the values of their text variables, not the variables.
    bool TextvariablenKonvertieren();
    void done(int result) override;

    // The handlers of the window's controls.
    void NummernKreisGewaehlt();
    void ProduktNummerVerlassen();
    void SpracheGewaehlt(int Sprache);
    void BeschreibungGeaendert();
    void ProdukttypRegeln();
    void SeitenRegeln();
    void MehrwertSteuerGewaehlt();
    // VAT code, unit or category: the separator puts the stored value back, the new entry opens
    // its dialog and selects what it created.
    void StammdatenListeGewaehlt(ferolt::ui::ImageComboBox *Liste);
    void BildLaden();
    void BildEntfernen();
    void PreisZeileEinfuegen();
    void PreisZeilenLoeschen();
    void PreiseImportieren();
    void PreislisteGewaehlt();
    void ZuordnungNeu();
    void ZuordnungBearbeiten();
    void ZuordnungLoeschen();
    bool KalkulationNeuBearbeiten();
    void KalkulationLoeschen();
    void waehrungZuruecksetzen(int waehrung);
    // Opens a price page: true for sales, false for purchase.
    void PreisSeiteOeffnen(bool Verkauf);
    bool aufVerkaufsseite() const { return m_verkauf; }
    void BestandsSeiteOeffnen();

    QTabWidget *RzPageControlProduktDaten = nullptr;
    QWidget *TabSheetBasisdaten = nullptr, *TabSheetEinkaufspreise = nullptr, *TabSheetVerkaufspreise = nullptr,
            *TabSheetBestand = nullptr, *TabSheetIndividuelleFelder = nullptr, *TabSheetGeliefertVon = nullptr,
            *TabSheetGekauftVon = nullptr, *TabSheetStatistik = nullptr, *TabSheetDokumente = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxNummernKreisAuswahl = nullptr;
    QLineEdit *DIRegExMaskEditProduktNummer = nullptr, *cxDBMaskEditKontaktnummerExtern = nullptr,
              *cxDBTextEditKurzbezeichnung = nullptr, *cxDBTextEditNettogewicht = nullptr, *cxDBTextEditBruttogewicht = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxMehrwertSteuerSatz = nullptr, *cxDBImageComboBoxProduktEinheit = nullptr,
                              *cxDBImageComboBoxProduktKategorie = nullptr, *cxDBImageComboBoxProdukttyp = nullptr,
                              *cxImageComboBoxTextbausteineSprache = nullptr;
    QCheckBox *cxDBCheckBoxVerkaufsprodukt = nullptr, *cxDBCheckBoxEinkaufsprodukt = nullptr,
              *cxDBCheckBoxBestandsgefuehrtesProdukt = nullptr, *cxDBCheckBoxAkitv = nullptr;
    QTextEdit *DBRichViewEditProduktBeschreibung = nullptr;
    QWidget *RichViewEditToolBar = nullptr;
    ferolt::reporting::TFO_RichViewControllerDM *RichViewController = nullptr;
    int RichViewEditIndex = -1;
    QPlainTextEdit *Anmerkungen = nullptr;
    QLabel *Bild = nullptr;
    QLabel *RzURLLabelIndividuelleFelderVerwalten = nullptr;
    std::array<QLabel *, 20> RzLabelIndividuellesFeld{};
    std::array<QLineEdit *, 20> cxDBTextEditIndividuellesFeld{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr, *ButtonDatenblattDrucken = nullptr;
    QAction *ActionSpeichern = nullptr, *ActionAbbrechen = nullptr, *ActionDatenblattDrucken = nullptr, *ActionBildEinfuegen = nullptr,
            *ActionBildEntfernen = nullptr;

    // The price pages share one grid and its buttons, moved onto the page that opens.
    ferolt::ui::TPreisRaster *cxGridPreise = nullptr;
    // The grid actions of the price grid's context menu.
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    // The title of the price grid's print and exports: product number and the price list shown.
    QString PreisRasterTitel() const;
    ferolt::ui::ImageComboBox *cxImageComboBoxPreislistenVerkauf = nullptr, *cxImageComboBoxPreislistenEinkauf = nullptr;
    // The quantity step of the general sales prices; the purchase page has none.
    QLabel *LabelStaffelung = nullptr;
    QSpinBox *Staffelung = nullptr;
    QWidget *PreisBereich = nullptr;
    QGroupBox *GroupBoxZuordnungen = nullptr;
    QLabel *LabelZuordnungen = nullptr;
    QTableWidget *cxGridZuordnungen = nullptr;
    QPushButton *ButtonPreiskalkulation = nullptr;
    QAction *ActionPreisZeileEinfuegen = nullptr, *ActionPreisZeilenLoeschen = nullptr, *ActionPreiseImportieren = nullptr,
            *ActionVKPreiskalkulationNeuBearbeiten = nullptr, *ActionVKPreiskalkulationLoeschen = nullptr,
            *ActionProduktKontaktZuordnungNeu = nullptr, *ActionProduktKontaktZuordnungBearbeiten = nullptr,
            *ActionProduktKontaktZuordnungLoeschen = nullptr;

    // The stock page (the tab "Bestand").
    TFR_ProduktBestand *BestandsSeite = nullptr;

    ferolt::ui::BalloonHint *BalloonHintFehler = nullptr;
    bool TempFehlerhafteMenge() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    QWidget *basisdatenAufbauen();
    QWidget *preisBereichAufbauen();
    void listenFuellen();
    void stammdatenListenFuellen();
    void tabGewechselt(int index);
    void aktionenAktualisieren();
    void zuordnungenFuellen();
    void zuordnungOeffnen(int kontakt, bool preiseAngleichen);
    void standardZeileWennLeer();
    // False when the row being edited did not post: the grid keeps it.
    bool preiseLaden(int fokusID = 0);
    // The post message of the prices of the page shown.
    QString preiseMeldung() const;
    void preisSpaltenSetzen();
    void preisKontextMenueFuellen(QMenu *menu);
    void beschreibungLaden();
    void bildAnzeigen();
    void individuelleFelderEinrichten();
    void schreibschutzEinrichten();
    void seiteSchliessen();
    bool recht(const char *name, bool melden = true) const;
    int aktuellePreisliste() const;

    TFO_ProduktNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_produkt;
    std::unique_ptr<db::FbQuery> m_zuordnungen;
    int m_sprache = 1;
    bool m_verkauf = true;
    bool m_reaktionenAus = false;
    // The VAT code the product's sales prices are computed with.
    int m_mwstCode = 0;
    bool priv_FormularWirdErstellt = true;
    bool m_gezeigt = false;
    QWidget *m_seite = nullptr;
    QSet<int> m_berechnet;
    int m_alteWaehrung = 0;
};

// Fills the data module's window hook with this window.
void installProductEditorWindow();

} // namespace ferolt::products
