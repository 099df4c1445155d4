#pragma once

// The list page of the quotes (work area iabAngebote): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::offers {

class TFR_AngeboteDM : public documenteditors::DocumentListData
{
public:
    TFR_AngeboteDM();
};

class TFR_Angebote01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Angebote01(TFR_AngeboteDM &data, QWidget *parent);
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void AngeboteListeVorbereiten();
QWidget *AngeboteListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void AngeboteListeSchliessen();
void AngeboteListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Angebote01 *AngeboteFrame();
TFR_AngeboteDM *AngeboteDaten();

} // namespace ferolt::offers
