#pragma once

// The state dialog of the delivery notes: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::deliverynotes {

class TFO_LieferscheinStatusNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_LieferscheinStatusNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_LieferscheinStatusNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_LieferscheinStatusNeuBearbeiten01(TFO_LieferscheinStatusNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int LieferscheinStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int LieferscheinStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::deliverynotes
