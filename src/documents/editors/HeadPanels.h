#pragma once

// The two head pages of the editing frame: the partner (customer) with its address and contact
// person, and the head fields (date, number, clerk, conditions, exemption). They hold the
// controls; the frame binds them and runs their handlers.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
struct TKunde;
namespace db {
class DataSet;
class FbTransaction;
}
namespace ferolt::ui { class ImageComboBox; }

namespace ferolt::documenteditors {

class FieldBinder;

// The partner's address or contact person chosen from the master data of the head's contact,
// with the questions before another company name or person replaces the head's ("für das
// Angebot", "für den Brief", ...). False when nothing was chosen.
bool KopfAnschriftAuswaehlen(db::DataSet &Kopf, db::FbTransaction *Transaktion, const QString &FuerDenVorgang);
bool KopfAnsprechpartnerAuswaehlen(db::DataSet &Kopf, db::FbTransaction *Transaktion);
// Clears the head's partner columns: 1 everything, 3 the address, 4 the person.
void KopfPartnerFelderLeeren(db::DataSet &Kopf, int Art);

class PartnerPanel : public QWidget
{
    Q_OBJECT
public:
    // KundeIst: "Der zu diesem Angebot hinterlegte Kunde ist ein...".
    PartnerPanel(const QString &KundeIst, QWidget *parent = nullptr);
    // The number field as people type into it: the first key typed for a free partner turns the
    // panel to the master data (Umschalten, the typed text kept); Return and Tab look the number
    // up alike (Suchen), once per typed text.
    void nummernSucheVerbinden(QObject *Kontext, std::function<void()> Suchen, std::function<void()> Umschalten);

    QWidget *RzPanel2;
    QRadioButton *cxRadioButtonFreierKunde, *cxRadioButtonStammdatenKunde;
    QLineEdit *cxTextEditSucheKundennummer;
    QPushButton *ButtonKundeAuswaehlen, *ButtonKundeNeu, *ButtonKundeBearbeiten;
    // "Felder leeren": the partner's name, address and person all at once.
    QPushButton *ButtonFelderLeeren;
    QButtonGroup *cxDBRadioGroupKontaktart;
    QStackedWidget *cxPageControlPersoenlicheDaten;
    QWidget *cxTabSheetUnternehmen, *cxTabSheetPrivatperson;
    QLineEdit *cxDBTextEditKontaktname, *cxDBTextEditNamenszusatz, *cxDBTextEditVorname, *cxDBTextEditNachname;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxAnrede, *cxDBImageComboBoxTitel;
    QLineEdit *cxDBTextEditStrasse, *cxDBTextEditPLZ, *cxDBTextEditOrt;
    // "..." beside postcode and town: the place list.
    QToolButton *ButtonPLZSuchen, *ButtonOrtSuchen;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxLand;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxAnsprechpartnerAnrede, *cxDBImageComboBoxAnsprechpartnerTitel;
    QLineEdit *cxDBTextEditAnsprechpartnerVorname, *cxDBTextEditAnsprechpartnerNachname;
    QPushButton *ButtonAdresseZuruecksetzen;
    QPushButton *ButtonAdresseAuswaehlen, *ButtonAnsprechpartnerAuswaehlen, *ButtonAnsprechpartnerZuruecksetzen;

    // The master-data actions: "Aktion ausführen:", the list and its execute button, a line of
    // their own under the number. Each value runs the action of its button (0 new, 1 edit,
    // 2 choose address, 5 reset address, 3 choose person, 6 reset person, 4 clear all), which
    // stays hidden; execute is enabled as that button is.
    struct StammdatenAktion
    {
        int Wert;
        QString Text;
    };
    void StammdatenAktionenSetzen(const QList<StammdatenAktion> &Aktionen);
    // The frame runs the chosen value itself and sets the execute button's state (letters).
    void StammdatenAktionenSelbstAusfuehren() { m_eigeneAktionen = true; }
    QPushButton *StammdatenAktionsKnopf(int Wert) const;
    void StammdatenAktionFreigeben();
    QWidget *PanelStammdatenAktionen;
    QLabel *RzLabelAktionAusfuehren;
    QComboBox *cxImageComboBoxStammdatenAktionen;
    QPushButton *ButtonStammdatenAktionAusfuehren;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_eigeneAktionen = false;
};

// The head's partner columns on the panel: contact kind, name (the company and the last-name edit
// alike), address and contact person.
void PartnerFelderBinden(FieldBinder &Binder, PartnerPanel &Panel);

// The customer of the panel's number field (found by its number, else chosen in the chooser that
// starts with it). False: none found or chosen.
bool KundeSuchenOderAuswaehlen(db::FbTransaction *Transaktion, PartnerPanel &Panel, int &ID, TKunde &Kunde);
// "Neuen Kunden anlegen" (right xKunden_Neu) and "Kunden bearbeiten" (xKunden_Bearbeiten, the
// head's customer ID): the contact editor, then the customer as saved. False: no right (the
// message is shown), cancelled or none.
bool KundeNeuImEditor(db::FbTransaction *Transaktion, int &ID, TKunde &Kunde);
bool KundeImEditorBearbeiten(db::FbTransaction *Transaktion, int ID, TKunde &Kunde);
// The city of the head's postcode (the geo data of its country) where the city is still empty,
// and the postcode of its city where the postcode is.
void OrtZurPLZErgaenzen(db::FbTransaction *Transaktion, db::DataSet &Kopf, PartnerPanel &Panel);
// The place list of the head's country, searched by the panel's postcode and town ("..." beside
// them); true when a place was taken into the head.
bool OrtAusOrtslisteWaehlen(db::FbTransaction *Transaktion, db::DataSet &Kopf, PartnerPanel &Panel);

class HeadFieldsPanel : public QWidget
{
    Q_OBJECT
public:
    // Names of the kind: "Angebot" gives "Angebotsnummer:", "Angebotskategorie:" ...
    HeadFieldsPanel(const QString &Art, QWidget *parent = nullptr);
    // Whether a typed number fits the range's pattern: the whole text, case-insensitive, dot
    // matching line breaks; an empty or invalid pattern checks nothing.
    static bool NummerPasst(const QString &Muster, const QString &Nummer);

    QDateEdit *cxDBDateEditDatum;
    ferolt::ui::ImageComboBox *cxImageComboBoxNummernKreisAuswahl;
    QLineEdit *DIRegExMaskEditNummer;
    ferolt::ui::ImageComboBox *cxDBExtLookupComboBoxSachbearbeiter;
    QDateEdit *cxDBDateEditLieferdatum;
    QLineEdit *cxDBTextEditUStIdNr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxUmsatzsteuerbefreiung;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxKategorie, *cxDBImageComboBoxStatus;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxStdZahlungskondition, *cxDBImageComboBoxStdLieferkondition;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxBriefanrede;
    QCheckBox *cxDBCheckBoxAlwaysValid;
};

} // namespace ferolt::documenteditors
