/*
 * Binds the family's lookup row dialog to the order categories: the module names the table member,
 * and the two entries run the shared new and edit templates on this module and dialog pair.
 */
#include "uFO_AuftragsKategorienNeuBearbeiten01.h"

namespace ferolt::orders {

using namespace documenteditors;

TFO_AuftragsKategorienNeuBearbeitenDM::TFO_AuftragsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(orderCategoryMember(), Transaktion) {}

TFO_AuftragsKategorienNeuBearbeiten01::TFO_AuftragsKategorienNeuBearbeiten01(TFO_AuftragsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int AuftragsKategorienNeu(db::FbTransaction *Transaktion)
{
    // Categories have no day count to offer, so the flag that the state dialog passes through is
    // fixed to false.
    return documentLookupRowNew<TFO_AuftragsKategorienNeuBearbeitenDM, TFO_AuftragsKategorienNeuBearbeiten01>(Transaktion, false);
}

int AuftragsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_AuftragsKategorienNeuBearbeitenDM, TFO_AuftragsKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::orders
