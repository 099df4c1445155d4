#pragma once

// The category dialog of the price requests dialog: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::pricerequests {

class TFO_PreisanfrageKategorienNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_PreisanfrageKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_PreisanfrageKategorienNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_PreisanfrageKategorienNeuBearbeiten01(TFO_PreisanfrageKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int PreisanfrageKategorienNeu(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int PreisanfrageKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::pricerequests
