#pragma once

// The state dialog of the orders: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::orders {

class TFO_AuftragsStatusNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_AuftragsStatusNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_AuftragsStatusNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_AuftragsStatusNeuBearbeiten01(TFO_AuftragsStatusNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int AuftragsStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int AuftragsStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::orders
