#pragma once

// The state dialog of the quotes: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::offers {

class TFO_AngebotsStatusNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_AngebotsStatusNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_AngebotsStatusNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_AngebotsStatusNeuBearbeiten01(TFO_AngebotsStatusNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int AngebotsStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int AngebotsStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::offers
