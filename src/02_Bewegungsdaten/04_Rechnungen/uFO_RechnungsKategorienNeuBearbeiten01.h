#pragma once

// The category dialog of the invoices: its data module and form, and its two entries.

#include "documents/editors/DocumentLookupRowDialog.h"

namespace ferolt::invoices {

class TFO_RechnungsKategorienNeuBearbeitenDM : public documenteditors::DocumentLookupRowModule
{
    Q_OBJECT
public:
    explicit TFO_RechnungsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_RechnungsKategorienNeuBearbeiten01 : public documenteditors::DocumentLookupRowDialog
{
    Q_OBJECT
public:
    explicit TFO_RechnungsKategorienNeuBearbeiten01(TFO_RechnungsKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int RechnungsKategorienNeu(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int RechnungsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::invoices
