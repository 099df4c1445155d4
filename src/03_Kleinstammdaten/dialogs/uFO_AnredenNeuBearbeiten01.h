#pragma once

// The salutation dialog: its data module and form, and its two entries.

#include "LookupDialogMembers.h"

namespace ferolt::lookupdialogs {

class TFO_AnredenNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_AnredenNeuBearbeitenDM(db::FbTransaction *Transaktion);
};

class TFO_AnredenNeuBearbeiten01 : public products::LabelRowDialog
{
    Q_OBJECT
public:
    explicit TFO_AnredenNeuBearbeiten01(TFO_AnredenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
};

// ID of the new row; -2 cancelled; -1 without the right to create small master data.
int AnredeNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe);
// The ID; -2 cancelled; 0 held by another user; -1 without the right to edit small master data.
int AnredeBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
