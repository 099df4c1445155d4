#pragma once

// The list page of the orders (work area iabAuftraege): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::orders {

class TFR_AuftraegeDM : public documenteditors::DocumentListData
{
public:
    TFR_AuftraegeDM();
};

class TFR_Auftraege01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Auftraege01(TFR_AuftraegeDM &data, QWidget *parent);
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void AuftraegeListeVorbereiten();
QWidget *AuftraegeListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void AuftraegeListeSchliessen();
void AuftraegeListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Auftraege01 *AuftraegeFrame();
TFR_AuftraegeDM *AuftraegeDaten();

} // namespace ferolt::orders
