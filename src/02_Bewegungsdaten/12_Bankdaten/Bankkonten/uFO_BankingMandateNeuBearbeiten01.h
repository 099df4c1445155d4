#pragma once

// "Bankingmandate anlegen / bearbeiten": the mandate's details, the creditor, the debtor and a
// live preview of the printed form with its six outputs.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TVorschauvorgang;
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
struct SaveCancelRow;
}

namespace ferolt::bankaccounts {

class TFO_BankingMandateNeuBearbeitenDM;

// The right that shows "Designer...": the form's layout is a document template.
inline constexpr const char *MandatsvorlagenRecht = "xDrucklayoutWerkstatt_Druckvorlagen_Bearbeiten";

class TFO_BankingMandateNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BankingMandateNeuBearbeiten01(TFO_BankingMandateNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_BankingMandateNeuBearbeiten01() override;

    // Fills the print table and recalculates the preview.
    void VorschauAktualisieren();
    // The six outputs; true when the output took place.
    bool Ausgabe(TExportAusgabeArt Art);
    void MandatsreferenzGenerieren();
    // "Designer...": the form in the report designer; its "Speichern" writes the company's file.
    void DesignerAnzeigen();
    void AnschriftWaehlen();
    void BankkontoDatenAktualisieren();
    // Takes the typed reference over (cleaned, refused when taken).
    void MandatsreferenzUebernehmen();
    bool AusgabeStattgefunden() const { return priv_AusgabeStattgefunden; }
    ferolt::ui::BalloonHint &balloon() const { return *m_balloon; }
    QWidget *vorschauPanel() const { return m_vorschauPanel; }
    TVorschauvorgang &Vorschauvorgang() const { return *priv_Vorschauvorgang; }

    QLineEdit *cxDBTextEditMandatsreferenz = nullptr;
    QDateEdit *cxDBDateEditAngefordertAm = nullptr, *cxDBDateEditErteiltAm = nullptr, *cxDBDateEditWiderrufenAm = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxStatus = nullptr, *cxDBImageComboBoxTyp = nullptr, *cxDBImageComboBoxArt = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxLand = nullptr, *cxImageComboBoxFirmaLand = nullptr;
    QLineEdit *cxDBTextEditKontoinhaber = nullptr, *cxDBTextEditStrasse = nullptr, *cxDBTextEditPLZ = nullptr,
              *cxDBTextEditOrt = nullptr, *cxDBTextEditIBAN = nullptr, *cxDBTextEditBIC = nullptr;
    QLabel *LinkGenerieren = nullptr, *LinkAnschrift = nullptr, *LinkBankkonto = nullptr;
    QPushButton *ButtonDrucken = nullptr, *ButtonDirektdruck = nullptr, *ButtonFaxen = nullptr, *ButtonDirektfax = nullptr,
                *ButtonEmail = nullptr, *ButtonPDF = nullptr, *ButtonDesigner = nullptr;
    QPushButton *abbrechenButton() const;
    QPushButton *speichernButton() const;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool EingabePruefen();
    void landGewaehlt();
    void anzeigen();

    TFO_BankingMandateNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_binding;
    std::unique_ptr<TVorschauvorgang> priv_Vorschauvorgang;
    std::unique_ptr<ferolt::ui::SaveCancelRow> m_buttons;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    QWidget *m_vorschauPanel = nullptr;
    bool priv_VorschauAktualisierungFindetStatt = false;
    bool priv_AusgabeStattgefunden = false;
    bool m_vorschauAktiv = false;
};

} // namespace ferolt::bankaccounts
