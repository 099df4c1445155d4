#pragma once

// The "Bestand" page of the product editor: the storage areas with the product's stock settings in
// each (levels, level check, negative stock), the demand generation, the inventory valuation and
// the stock figures with their three sub-pages (bookings, open order positions, open
// purchase-order positions). The window creates it once and calls it when the page opens or is
// left and when "Einkaufsprodukt" changes; every change goes into the editor's transaction.

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace db {
class FbQuery;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::ui {
class FieldBinding;
class ImageComboBox;
}

namespace ferolt::products {

class TFO_ProduktNeuBearbeitenDM;

class TFR_ProduktBestand : public QWidget
{
    Q_OBJECT
public:
    // Produkt: the window's binding of the product row, which the product fields of the page share.
    TFR_ProduktBestand(TFO_ProduktNeuBearbeitenDM &dm, ui::FieldBinding &Produkt, QWidget *parent);
    ~TFR_ProduktBestand() override;

    // Entering the page: storage areas and the first area's row, the options, the figures and the
    // shown sub-page.
    void SeiteOeffnen();
    // Leaving it: a pending storage-row edit is posted.
    void SeiteVerlassen();
    // "Einkaufsprodukt" changed: the purchase-dependent options again.
    void EinkaufsabhaengigeOptionenSetzen();
    // The read-only look of the page's inputs (the window disables its actions).
    void SchreibschutzEinrichten();

    // The handlers of the page's controls.
    void LagerortGewaehlt();
    void LagerortFuehrenGeaendert(bool an);
    // A level edit was left: writes it and applies the rules of its companion.
    void BestandsLevelEingegeben(QLineEdit *Edit);
    // "Prüfvorgang:" follows the levels; with defaults the storage row gets the configured one.
    void PruefvorgangSetzen(bool MitStandardwerten);
    // "Auslösevorgang:" follows the kind; with defaults the product gets the configured one.
    void BedarfsgenerierungSetzen(bool MitStandardwerten);
    void BewertungAnzeigen();
    void BestandsInformationenAnzeigen();
    // Opens the query of the shown sub-page once.
    void UnterseiteGewechselt();
    void WarenbuchungNeu();
    void WarenbuchungBearbeiten();

    grid::GridControl *cxGridLagerorte = nullptr;
    grid::GridView *cxGridLagerorteDBTableView = nullptr;
    QCheckBox *CheckBoxLagerortFuehren = nullptr;
    QGroupBox *GroupBoxVKVorgaenge = nullptr, *GroupBoxEKVorgaenge = nullptr, *GroupBoxBedarfsgenerierung = nullptr,
              *GroupBoxBewertung = nullptr;
    QLineEdit *Meldebestand = nullptr, *Mindestbestand = nullptr, *MeldebestandEK = nullptr, *Hoechstbestand = nullptr;
    ui::ImageComboBox *Pruefvorgang = nullptr;
    QCheckBox *NegativerLagerbestandErlaubt = nullptr;
    ui::ImageComboBox *Bedarfsgenerierungsart = nullptr, *Ausloesevorgang = nullptr;
    ui::ImageComboBox *BewertungsartEK = nullptr, *BewertungsartVK = nullptr;
    QLineEdit *AnteilEK = nullptr, *AnteilVK = nullptr, *BewertungspreisEK = nullptr, *BewertungspreisVK = nullptr;
    QLabel *LabelBewertungspreisEK = nullptr, *LabelBewertungspreisVK = nullptr, *LabelAnteilEK = nullptr;
    QLabel *AufLager = nullptr, *Reserviert = nullptr, *Verfuegbar = nullptr, *Bestellt = nullptr, *LabelBestellt = nullptr;
    QTabWidget *RzPageControlBestandsinformation = nullptr;
    QWidget *TabSheetWarenbuchungen = nullptr, *TabSheetAuftragsPositionen = nullptr, *TabSheetBestellungsPositionen = nullptr;
    grid::GridControl *cxGridWarenbuchungen = nullptr, *cxGridAuftragsPositionen = nullptr, *cxGridBestellungsPositionen = nullptr;
    grid::GridView *cxGridWarenbuchungenDBTableView = nullptr, *cxGridAuftragsPositionenDBTableView = nullptr,
                   *cxGridBestellungsPositionenDBTableView = nullptr;
    QAction *ActionWarenbuchungNeu = nullptr, *ActionWarenbuchungBearbeiten = nullptr;

    std::unique_ptr<db::FbQuery> IBOQueryBAS_STORAGE_AREAS, IBOQueryWarenbuchungen, IBOQueryAuftragsPositionen,
        IBOQueryBestellungsPositionen;

private:
    QWidget *lagerBereichAufbauen();
    QWidget *optionenAufbauen();
    QWidget *informationAufbauen();
    grid::GridView *rasterAufbauen(QWidget *parent, grid::GridControl *&grid, const QString &name, db::FbQuery &query,
                                   grid::DatasetModel *&model);
    void lagerFelderAnzeigen();
    void warnstufenMarken();
    void buchungsAktionenSetzen();
    bool einkaufsprodukt() const;
    bool lagerZeileDa() const;
    int lagerortID() const;

    TFO_ProduktNeuBearbeitenDM &m_dm;
    ui::FieldBinding &m_produkt;
    std::unique_ptr<ui::FieldBinding> m_lager;
    grid::DatasetModel *m_lagerorteModell = nullptr, *m_buchungenModell = nullptr, *m_auftraegeModell = nullptr,
                       *m_bestellungenModell = nullptr;
    // Off while the page itself moves the storage row (its events are "detached").
    bool m_lagerEreignisse = false;
};

} // namespace ferolt::products
