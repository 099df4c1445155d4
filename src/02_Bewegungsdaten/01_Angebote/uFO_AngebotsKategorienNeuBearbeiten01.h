#pragma once

// The category dialog of the quotes: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::offers {

class TFO_AngebotsKategorienNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_AngebotsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_AngebotsKategorienNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_AngebotsKategorienNeuBearbeiten01(TFO_AngebotsKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int AngebotsKategorienNeu(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int AngebotsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::offers
