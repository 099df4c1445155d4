#pragma once

// The modal question which own account a payment came in on or went out from, asked when a
// booking has no account. The list holds the firm's own accounts (KIND 1) by label.

#include "platform/ui/FormBase.h"

#include <cstdint>

class QLabel;
class QPushButton;
namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::payments {

class TFO_HerkunftZahlungsEingangAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_HerkunftZahlungsEingangAnzeigen01(QWidget *parent = nullptr);

    // Fills the list; the account to preselect when account 1 is not listed (the standard firm
    // account, else the first entry).
    void ZahlungsHerkunftComboboxFuellen(std::int32_t StandardKontoID);
    // The chosen account after "Speichern", else -1.
    std::int32_t gewaehltesKonto() const { return m_gewaehlt; }

    ferolt::ui::ImageComboBox *cxImageComboBoxZahlungsHerkunft = nullptr;
    QLabel *LabelKeinKonto = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

    void done(int result) override;

private:
    std::int32_t m_gewaehlt = -1;
};

// Shows the picker: the chosen account's ID, or -1 when the user did not confirm.
std::int32_t ZahlungsHerkunftAbfragen();

} // namespace ferolt::payments
