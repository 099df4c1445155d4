/*
 * Binds the shared lookup-row module and dialog to the purchase order category member, with one
 * entry starting on a new row and one on a given ID.
 */
#include "uFO_BestellKategorienNeuBearbeiten01.h"

namespace ferolt::purchaseorders {

using namespace documenteditors;

TFO_BestellKategorienNeuBearbeitenDM::TFO_BestellKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(purchaseOrderCategoryMember(), Transaktion) {}

TFO_BestellKategorienNeuBearbeiten01::TFO_BestellKategorienNeuBearbeiten01(TFO_BestellKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int BestellKategorienNeu(db::FbTransaction *Transaktion)
{
    // The two template arguments must match: the form's constructor takes exactly this module
    // type.
    return documentLookupRowNew<TFO_BestellKategorienNeuBearbeitenDM, TFO_BestellKategorienNeuBearbeiten01>(Transaktion, false);
}

int BestellKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_BestellKategorienNeuBearbeitenDM, TFO_BestellKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::purchaseorders
