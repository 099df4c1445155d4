#pragma once

// The state dialog of the price requests dialog: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::pricerequests {

class TFO_PreisanfrageStatusNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_PreisanfrageStatusNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_PreisanfrageStatusNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_PreisanfrageStatusNeuBearbeiten01(TFO_PreisanfrageStatusNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int PreisanfrageStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int PreisanfrageStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::pricerequests
