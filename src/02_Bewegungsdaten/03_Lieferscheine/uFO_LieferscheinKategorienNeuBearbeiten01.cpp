/*
 * Creates and edits delivery-note category rows by binding the shared lookup-row module and dialog
 * to deliveryNoteCategoryMember(); both entries hand the caller's transaction on.
 */
#include "uFO_LieferscheinKategorienNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

using namespace documenteditors;

TFO_LieferscheinKategorienNeuBearbeitenDM::TFO_LieferscheinKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(deliveryNoteCategoryMember(), Transaktion) {}

TFO_LieferscheinKategorienNeuBearbeiten01::TFO_LieferscheinKategorienNeuBearbeiten01(TFO_LieferscheinKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int LieferscheinKategorienNeu(db::FbTransaction *Transaktion)
{
    // The false stands where the state dialog passes its AnzahlTageAnbieten, so a new category
    // does not offer a number of days.
    return documentLookupRowNew<TFO_LieferscheinKategorienNeuBearbeitenDM, TFO_LieferscheinKategorienNeuBearbeiten01>(Transaktion, false);
}

int LieferscheinKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_LieferscheinKategorienNeuBearbeitenDM, TFO_LieferscheinKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::deliverynotes
