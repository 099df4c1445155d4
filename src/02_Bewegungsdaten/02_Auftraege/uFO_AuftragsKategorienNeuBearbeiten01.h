#pragma once

// The category dialog of the orders: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::orders {

class TFO_AuftragsKategorienNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_AuftragsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_AuftragsKategorienNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_AuftragsKategorienNeuBearbeiten01(TFO_AuftragsKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int AuftragsKategorienNeu(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int AuftragsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::orders
