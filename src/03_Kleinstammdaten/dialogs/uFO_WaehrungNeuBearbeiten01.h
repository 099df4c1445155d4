#pragma once

// The currency dialog: name, symbol, rate to the base currency, ISO code and the symbol's place;
// a changed rate of a currency that prices use runs the products' repricing in the same
// transaction. Its data module, form and entries.

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace ferolt::lookupdialogs {

class TFO_WaehrungNeuBearbeitenDM : public products::LookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_WaehrungNeuBearbeitenDM(db::FbTransaction *Transaktion);

    // The rate when the row was opened.
    double priv_WechselkursBeimOeffnen = 0;
    // The edit entry sets it: only a changed existing currency reprices.
    bool BearbeitungAktiv = false;

    void NeuenDatensatzVorbelegen(db::FbQuery &row);
    void afterSave() override;

protected:
    QString check() override;
};

class TFO_WaehrungNeuBearbeiten01 : public products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_WaehrungNeuBearbeiten01(TFO_WaehrungNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QLineEdit *cxDBTextEditName = nullptr;
    QLineEdit *cxDBTextEditKurzbezeichnung = nullptr;
    QDoubleSpinBox *cxDBSpinEditWechselkurs = nullptr;
    QLabel *LabelErmitteltAm = nullptr;
    QLineEdit *cxDBTextEditWaehrungsCode = nullptr;
    QComboBox *cxDBComboBoxWaehrungsFormat = nullptr;
};

// The time of the last exchange-rate update; invalid when there was none (or no update service).
std::function<QDateTime()> &letzteWechselkursAktualisierung();

// ID of the new row; -2 cancelled; -1 without the right.
int WaehrungNeuAnlegen(db::FbTransaction *Transaktion);
// The ID; -2 cancelled or read-only; 0 not opened; -1 without the right.
int WaehrungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
