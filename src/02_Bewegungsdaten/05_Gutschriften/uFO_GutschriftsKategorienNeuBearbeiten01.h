#pragma once

// The category dialog of the credit notes: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::creditnotes {

class TFO_GutschriftsKategorienNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_GutschriftsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_GutschriftsKategorienNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_GutschriftsKategorienNeuBearbeiten01(TFO_GutschriftsKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int GutschriftsKategorienNeu(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int GutschriftsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::creditnotes
