#pragma once

// "Einstellungen für Bankkonto ": one bank account with IBAN status, bank lookup, default flag
// and, for a contact's account, its SEPA mandates.

#include "platform/ui/FormBase.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
struct SaveCancelRow;
}

namespace ferolt::bankaccounts {

class TFO_BankKontoNeuBearbeitenDM;

class TFO_BankKontoNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BankKontoNeuBearbeiten01(TFO_BankKontoNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_BankKontoNeuBearbeiten01() override;

    void IBANStatusAnzeigen();
    void MandatNeu();
    void MandatBearbeiten();
    void MandatLoeschen();
    void StandardkontoGeaendert();
    // The lookup button of bank code, bank name or BIC.
    void BankSuchen();
    // -1 none, else the visible status button.
    int IBANStatus() const;
    ferolt::ui::BalloonHint &balloon() const { return *m_balloon; }
    QPushButton *abbrechenButton() const;
    QPushButton *speichernButton() const;

    ferolt::ui::ImageComboBox *cxDBImageComboBoxLand = nullptr;
    QLineEdit *cxDBTextEditKontoname = nullptr, *cxDBTextEditKontoinhaber = nullptr, *cxDBTextEditKontonummer = nullptr,
              *cxDBTextEditBLZ = nullptr, *cxDBTextEditBankname = nullptr, *cxDBTextEditBIC = nullptr, *cxDBTextEditIBAN = nullptr,
              *cxTextEditIBANPapierformat = nullptr;
    QLabel *LabelBLZ = nullptr, *LabelKontonummer = nullptr;
    QToolButton *ButtonBLZ = nullptr, *ButtonBankname = nullptr, *ButtonBIC = nullptr;
    QToolButton *ButtonIBANStatus[4] = {};
    QCheckBox *cxDBCheckBoxAktiv = nullptr, *cxDBCheckBoxStandard = nullptr;
    QGroupBox *GroupBoxMandate = nullptr;
    QTableWidget *cxGridMandate = nullptr;
    QPushButton *ButtonMandatNeu = nullptr, *ButtonMandatBearbeiten = nullptr, *ButtonMandatLoeschen = nullptr;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool EingabePruefen();
    void mandateFuellen(int auswahl = 0);
    void bankFeldUebernehmen(QLineEdit *feld, const char *spalte);
    void kontoFeldGeaendert();

    TFO_BankKontoNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_binding;
    std::unique_ptr<ferolt::ui::SaveCancelRow> m_buttons;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    bool priv_AenderungFindetStatt = false;
    // A mandate was output: the account editor must save whatever way it closes.
    bool m_ausgabeErfolgt = false;
};

} // namespace ferolt::bankaccounts
