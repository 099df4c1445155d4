#pragma once

// The title dialog: its data module and form, and its two entries.

#include "LookupDialogMembers.h"

namespace ferolt::lookupdialogs {

class TFO_TitelNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_TitelNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_TitelNeuBearbeiten01 : public products::LabelRowDialog
{
    Q_OBJECT
public:
    explicit TFO_TitelNeuBearbeiten01(TFO_TitelNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int TitelNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int TitelBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
