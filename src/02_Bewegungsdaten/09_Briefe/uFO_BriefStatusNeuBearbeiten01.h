#pragma once

// The state dialog of the letters: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::letters {

class TFO_BriefStatusNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_BriefStatusNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_BriefStatusNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_BriefStatusNeuBearbeiten01(TFO_BriefStatusNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int BriefStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int BriefStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::letters
