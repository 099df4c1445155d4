#pragma once

// The category dialog of the letters: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::letters {

class TFO_BriefKategorienNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_BriefKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_BriefKategorienNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_BriefKategorienNeuBearbeiten01(TFO_BriefKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int BriefKategorienNeu(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int BriefKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::letters
