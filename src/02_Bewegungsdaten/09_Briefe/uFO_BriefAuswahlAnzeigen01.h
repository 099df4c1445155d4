#pragma once

// The pick of one of the letters: its data module, its form and its entry. The letters' pick
// has no amounts, payment state or currency; it shows subject and state instead.

#include "documents/editors/DocumentSelectionDialog.h"

namespace ferolt::letters {

class TFO_BriefAuswahlAnzeigenDM : public documenteditors::DocumentSelectionData
{
public:
    TFO_BriefAuswahlAnzeigenDM();
    QString AuswahlSql(bool eingeschraenkt) const override;
    bool EigeneSpalten(ListPageFrame &Frame, grid::GridView *View) const override;
};

class TFO_BriefAuswahlAnzeigen01 : public documenteditors::DocumentSelectionDialog
{
    Q_OBJECT
public:
    explicit TFO_BriefAuswahlAnzeigen01(TFO_BriefAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
};

// The chosen letter's ID with the record filled; -2 when nothing was taken. The transaction is
// not used: the dialog reads in a snapshot of its own.
int BriefAuswahlAnzeigen(db::FbTransaction *Transaktion, TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::letters
