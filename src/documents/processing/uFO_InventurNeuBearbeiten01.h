#pragma once

// The inventory window: the head on the left, the positions grid on the right and the step
// buttons that lead through the inventory's life (products in, counting list, counted values,
// valuation, closing).

#include "uFO_InventurNeuBearbeitenDM.h"

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QMenu;
class QModelIndex;
class TGridActionsBereitstellen;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace grid {
class GridColumn;
class GridControl;
class GridView;
} // namespace grid
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
} // namespace ferolt::ui

namespace ferolt::processing {

class InventurPositionenModell;

class TFO_InventurNeuBearbeiten01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_InventurNeuBearbeiten01(TFO_InventurNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_InventurNeuBearbeiten01() override;
    void done(int result) override;

    // The steps, as the buttons call them (tests call them too).
    void ProdukteEinlesen();
    void ZaehllisteDrucken();
    void BewertungslisteDrucken();
    void GezaehlteWerteEintragen();
    void BewertungDurchfuehren();
    void InventurAbschliessen();
    void NummernKreisGewaehlt();
    void NummerEingegeben();
    void ZaehlDatumGeaendert();
    void ZaehlBenutzerGeaendert();
    void FilterZuruecksetzen();
    void SchritteAktualisieren();
    void TitelAktualisieren();
    // The view column of a field ("ACTUAL_AMOUNT").
    grid::GridColumn *Spalte(const QString &feld) const;

    QGroupBox *GroupBoxAllgemein;
    ui::ImageComboBox *cxComboBoxNummernkreis;
    QLineEdit *cxMaskEditInventurnummer;
    QLineEdit *cxTextEditBezeichnung;
    ui::ImageComboBox *cxComboBoxInventurtyp;
    QWidget *PanelInventurtyp;
    QDateEdit *cxDateEditStichtag;
    ui::ImageComboBox *cxComboBoxLagerort;
    ui::ImageComboBox *cxComboBoxSachbearbeiter;
    ui::ImageComboBox *cxComboBoxStatus;
    QPlainTextEdit *cxMemoAnmerkungen;
    QGroupBox *GroupBoxPositionen;
    QLabel *LabelTitel;
    QToolButton *ButtonFilterzeile;
    QAction *ActionFilterzeile;
    QAction *ActionFilterZuruecksetzen;
    QWidget *PanelZaehlVorgaben;
    ui::ImageComboBox *cxComboBoxGezaehltVon;
    QDateEdit *cxDateEditGezaehltAm;
    grid::GridControl *cxGrid;
    grid::GridView *AktuellerView;
    QPushButton *ButtonInventurStarten;
    QPushButton *ButtonProdukteEinlesen;
    QPushButton *ButtonZaehllisteDrucken;
    QPushButton *ButtonWerteEintragen;
    QPushButton *ButtonBewertung;
    QPushButton *ButtonAbschliessen;
    QToolButton *ButtonListendruck;
    QAction *ActionZaehlliste;
    QAction *ActionBewertungsliste;
    QPushButton *ButtonSpeichern;
    QPushButton *ButtonAbbrechen;
    ui::BalloonHint *JvBalloonHintInfo;
    // The positions grid's pop-up: the grid actions (view options, print, export).
    QMenu *PopupMenuPositionen;

private:
    void popupAufbauen();
    void spaltenAnlegen();
    void listenFuellen();
    void nummernkreisAnzeigen();
    void positionenNeuLesen();
    // While counts are entered the focused cell of a row is its counted stock.
    void IstBestandFokussieren(const QModelIndex &Zelle);
    bool Pruefen();
    void listeDrucken(int Auswertungsart);
    void fokusZeileMerken();
    void fokusZeileWiederherstellen();

    TFO_InventurNeuBearbeitenDM &m_dm;
    ui::FieldBinding *m_bindung;
    InventurPositionenModell *m_modell;
    QString m_titel;
    QVariant m_fokusID;
    QDate m_fruehestesZaehlDatum;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
};

} // namespace ferolt::processing
