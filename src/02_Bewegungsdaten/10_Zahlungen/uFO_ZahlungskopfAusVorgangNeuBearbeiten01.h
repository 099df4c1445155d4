#pragma once

// The header of one payment (amount, voucher number, booking date, payer or payee, clerk, text)
// in a small dialog of its own. The payments page and window of a document keep its action
// hidden; it is built with the payment editor's amount rule.

#include "uFO_ZahlungseingangNeuBearbeitenDM.h"

#include "platform/ui/FormBase.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
}

namespace ferolt::payments {

class BetragsEdit;

class TFO_ZahlungskopfAusVorgangNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ZahlungskopfAusVorgangNeuBearbeiten01(TFO_ZahlungseingangNeuBearbeitenDM *DatenModul, QWidget *parent = nullptr);

    void done(int result) override;
    void reject() override;

    BetragsEdit *EditBetrag = nullptr;
    QLineEdit *EditBeleg = nullptr, *EditEmpfaenger = nullptr;
    QDateEdit *EditDatum = nullptr;
    ferolt::ui::ImageComboBox *ComboSachbearbeiter = nullptr;
    QPlainTextEdit *MemoText = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;
    ferolt::ui::BalloonHint *Balloon = nullptr;

private:
    // The fields into the header; false (with the balloon) when the amount is below the assigned sum.
    bool uebernehmen();
    TFO_ZahlungseingangNeuBearbeitenDM *dm = nullptr;
};

// The payment's ID after "Speichern", -2 when cancelled (or no right), 0 when another user holds
// it and the user chose not to open it.
std::int32_t ZahlungskopfBearbeiten(db::FbTransaction *Transaktion, std::int32_t ZahlungsID);

} // namespace ferolt::payments
