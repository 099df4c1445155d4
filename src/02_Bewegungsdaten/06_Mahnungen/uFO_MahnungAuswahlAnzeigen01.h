#pragma once

// The pick of one dunning letter: its data module, its form and its entry.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::dunning {

class TFO_MahnungAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_MahnungAuswahlAnzeigenDM();
    QString AuswahlSql(bool eingeschraenkt) const override;
};

class TFO_MahnungAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_MahnungAuswahlAnzeigen01(TFO_MahnungAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen letter's ID with the record filled (Art 5); -2 when nothing was taken. The
// transaction is not used.
int MahnungAuswaehlen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::dunning
