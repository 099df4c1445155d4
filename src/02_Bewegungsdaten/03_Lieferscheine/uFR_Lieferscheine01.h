#pragma once

// The list page of the delivery notes (work area iabLieferscheine): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::deliverynotes {

class TFR_LieferscheineDM : public documenteditors::DocumentListData
{
public:
    TFR_LieferscheineDM();
    QList<ZusatzSpalte> extraColumns() const override;
    // A printed delivery note is always locked: no pro-forma handling.
    int proformaMode() const override { return 0; }
};

class TFR_Lieferscheine01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Lieferscheine01(TFR_LieferscheineDM &data, QWidget *parent);

protected:
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void LieferscheineListeVorbereiten();
QWidget *LieferscheineListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void LieferscheineListeSchliessen();
void LieferscheineListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Lieferscheine01 *LieferscheineFrame();
TFR_LieferscheineDM *LieferscheineDaten();

} // namespace ferolt::deliverynotes
