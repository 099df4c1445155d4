#pragma once

// The delivery terms dialog: the name per language, one default switch per document kind and
// the text each kind prints per language. Its data module, form and entries.

#include "ConditionTextsDialog.h"

#include <array>

namespace ferolt::lookupdialogs {

class TFO_LieferKonditionenNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_LieferKonditionenNeuBearbeitenDM(db::FbTransaction *Transaktion);
    // The preset label as given; no kind's default.
    void NeuenDatensatzVorbelegen(db::FbQuery &row, const QString &Vorgabe) override;
};

class TFO_LieferKonditionenNeuBearbeiten01 : public ConditionTextsDialog
{
    Q_OBJECT
public:
    explicit TFO_LieferKonditionenNeuBearbeiten01(TFO_LieferKonditionenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_LieferKonditionenNeuBearbeiten01() override;

    // Delivery notes, orders, quotes, invoices, purchase orders, price requests (the switches' order).
    std::array<QCheckBox *, 6> cxDBCheckBoxStandard{};

private:
    void StandardGeaendert(const QString &Spalte);

    TFO_LieferKonditionenNeuBearbeitenDM &m_dm;
};

// The default columns of the kinds, in the switches' order.
const std::array<QString, 6> &lieferStandardSpalten();

// ID of the new terms; -2 cancelled; -1 without the right. Vorgabe: the German name to start with.
int LieferKonditionNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe);
// The ID; -2 cancelled or read-only; 0 held by another user and not opened; -1 without the right.
int LieferKonditionBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
