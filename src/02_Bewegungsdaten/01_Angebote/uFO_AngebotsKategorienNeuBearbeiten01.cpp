/*
 * Binds the family's lookup row dialog to the quote categories: the module names the table member,
 * and the two entries run the shared new and edit templates on this module and dialog pair.
 */
#include "uFO_AngebotsKategorienNeuBearbeiten01.h"

namespace ferolt::offers {

using namespace documenteditors;

TFO_AngebotsKategorienNeuBearbeitenDM::TFO_AngebotsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(offerCategoryMember(), Transaktion) {}

TFO_AngebotsKategorienNeuBearbeiten01::TFO_AngebotsKategorienNeuBearbeiten01(TFO_AngebotsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int AngebotsKategorienNeu(db::FbTransaction *Transaktion)
{
    // Categories have no day count to offer, so the flag that the state dialog passes through is
    // fixed to false.
    return documentLookupRowNew<TFO_AngebotsKategorienNeuBearbeitenDM, TFO_AngebotsKategorienNeuBearbeiten01>(Transaktion, false);
}

int AngebotsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_AngebotsKategorienNeuBearbeitenDM, TFO_AngebotsKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::offers
