#pragma once

// The list page of the invoices (work area iabRechnungen): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::invoices {

class TFR_RechnungenDM : public documenteditors::DocumentListData
{
public:
    TFR_RechnungenDM();
    // -2 the open invoices (cancelled ones keep PAYMENT_STATE 10 and are left out), -4 not output.
    QString StatusBedingung() const override;
    QList<QPair<QString, int>> StatusFilterWerte() const override;
    QList<ZusatzSpalte> extraColumns() const override;
};

class TFR_Rechnungen01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Rechnungen01(TFR_RechnungenDM &data, QWidget *parent);
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void RechnungenListeVorbereiten();
QWidget *RechnungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void RechnungenListeSchliessen();
void RechnungenListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Rechnungen01 *RechnungenFrame();
TFR_RechnungenDM *RechnungenDaten();

} // namespace ferolt::invoices
