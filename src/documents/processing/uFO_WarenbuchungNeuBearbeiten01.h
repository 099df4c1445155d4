#pragma once

// The window of a manual stock booking: direction and kind, date, notes, and on the page
// "Produktauswahl" the product with either the change quantity or the new stock; the other is
// computed from the product's current stock.

#include "uFO_WarenbuchungNeuBearbeitenDM.h"

#include "platform/ui/FormBase.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
} // namespace ferolt::ui

namespace ferolt::processing {

class TFO_WarenbuchungNeuBearbeiten01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    // Direction codes of the radio group.
    enum Richtung : int { KeineRichtung = 0, Zugang = 1, Abgang = 2 };

    explicit TFO_WarenbuchungNeuBearbeiten01(TFO_WarenbuchungNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_WarenbuchungNeuBearbeiten01() override;
    void done(int result) override;

    // The user's steps, as the controls call them (tests call them too).
    void RichtungGeaendert(int Richtung);
    void KategorieGewaehlt();
    void AenderungsmengeEingegeben();
    void NeuerBestandEingegeben();
    void ProduktnummerEingegeben();
    void ProduktAuswaehlen();

    int AktuelleRichtung() const { return priv_Richtung; }
    TArtDerEingegebenenMenge ArtDerEingegebenenMenge() const { return priv_ArtDerEingegebenenMenge; }

    QRadioButton *RadioZugang;
    QRadioButton *RadioAbgang;
    QButtonGroup *RadioGroupRichtung;
    ui::ImageComboBox *cxComboBoxKategorie;
    QLabel *LabelKategorie;
    QDateEdit *cxDateEditDatum;
    QLabel *LabelDatum;
    QPlainTextEdit *cxMemoAnmerkungen;
    QStackedWidget *PageControlZuordnung;
    QWidget *TabSheetHinweis;
    QWidget *TabSheetProduktauswahl;
    QLabel *LabelHinweis;
    QLineEdit *cxTextEditProduktnummer;
    QLineEdit *cxTextEditProdukt;
    QPushButton *ButtonProduktAuswahl;
    QLineEdit *cxTextEditMenge;
    QLineEdit *cxTextEditNeuerBestand;
    QPushButton *ButtonSpeichern;
    QPushButton *ButtonAbbrechen;
    ui::BalloonHint *JvBalloonHintInfo;

private:
    void KategorienFuellen(int Richtung);
    void SeiteZurKategorieZeigen();
    void FreigabenSetzen();
    void MengenAnzeigen();
    void ProduktAnzeigen();
    void ProduktUebernehmen(std::int32_t ProduktID);
    void Geaendert();
    bool Pruefen();

    TFO_WarenbuchungNeuBearbeitenDM &m_dm;
    int priv_Richtung = KeineRichtung;
    TArtDerEingegebenenMenge priv_ArtDerEingegebenenMenge = taemKeineAngabe;
    bool priv_MengeWirdGeaendert = false;
    bool priv_KategorieWirdGeaendert = false;
};

} // namespace ferolt::processing
