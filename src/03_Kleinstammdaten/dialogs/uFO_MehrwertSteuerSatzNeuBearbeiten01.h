#pragma once

// The VAT rate set dialog: the four rates of a country from one year on and the default slot;
// every save re-chains the validity years of the set's country. Its data module, form and
// entries.

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

#include <QDate>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::lookupdialogs {

// Today for the dialog (the current year of a new set and of the result); tests fix it.
void setzeMehrwertSteuerUhr(std::function<QDate()> Uhr);

class TFO_MehrwertSteuerSatzNeuBearbeitenDM : public products::LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_MehrwertSteuerSatzNeuBearbeitenDM(db::FbTransaction *Transaktion);

    // The set's country when the caller fixed it (0: the user chooses it), and its ISO code.
    std::int32_t pub_ZuVerwendendeLandID = 0;
    QString pub_ZuVerwendenderLaenderCode;
    // What the saved set held, for the new entry's result.
    int GespeichertesJahr = 0;
    int GespeicherterStandard = 0;

    void NeuenDatensatzVorbelegen(db::FbQuery &row);
    void afterSave() override;

protected:
    QString check() override;
};

class TFO_MehrwertSteuerSatzNeuBearbeiten01 : public products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_MehrwertSteuerSatzNeuBearbeiten01(TFO_MehrwertSteuerSatzNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QSpinBox *cxDBSpinEditJahr = nullptr;
    QLabel *LabelLand = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxLand = nullptr;
    QLineEdit *cxDBTextEditMwSt[4] = {};
    QComboBox *cxDBImageComboBoxStandard = nullptr;

    // The default list from the rates the edits hold; slot 0 or none gives way to the first filled.
    void StandardSatzAuswahlAufbauen();
    void LandAuswahlGeaendert();

private:
    void laenderFuellen(std::int32_t gewaehlt);

    TFO_MehrwertSteuerSatzNeuBearbeitenDM &m_dm;
};

// New set for the country of the ISO code (empty: the user chooses): its STANDARD_VATCODE when
// it starts in the current year, -1 when in another year (or without the right), -2 cancelled.
int MehrwertSteuerSatzNeuAnlegen(db::FbTransaction *Transaktion, const QString &LaenderCode);
// The same for a country being made, named by its ID while the countries' cache does not know its code.
int MehrwertSteuerSatzNeuAnlegenFuerLand(db::FbTransaction *Transaktion, const QString &LaenderCode, std::int32_t LandID);
// The ID; -2 cancelled or read-only; 0 held by another user and not opened; -1 without the right.
int MehrwertSteuerSatzBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
