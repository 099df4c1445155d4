/*
 * Creates and edits delivery-note state rows through the shared lookup-row functions, with the
 * module bound to deliveryStateMember() and the caller's transaction passed on.
 */
#include "uFO_LieferscheinStatusNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

using namespace documenteditors;

TFO_LieferscheinStatusNeuBearbeitenDM::TFO_LieferscheinStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(deliveryStateMember(), Transaktion) {}

TFO_LieferscheinStatusNeuBearbeiten01::TFO_LieferscheinStatusNeuBearbeiten01(TFO_LieferscheinStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int LieferscheinStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    // The caller decides here whether a number of days is offered; the category dialog passes a
    // fixed false in this place.
    return documentLookupRowNew<TFO_LieferscheinStatusNeuBearbeitenDM, TFO_LieferscheinStatusNeuBearbeiten01>(Transaktion, AnzahlTageAnbieten);
}

int LieferscheinStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_LieferscheinStatusNeuBearbeitenDM, TFO_LieferscheinStatusNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::deliverynotes
