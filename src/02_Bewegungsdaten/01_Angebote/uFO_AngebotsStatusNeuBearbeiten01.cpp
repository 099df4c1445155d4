/*
 * Binds the family's lookup row dialog to the quote states, with the module choosing the table
 * member and the shared templates running the new and edit cases.
 */
#include "uFO_AngebotsStatusNeuBearbeiten01.h"

namespace ferolt::offers {

using namespace documenteditors;

TFO_AngebotsStatusNeuBearbeitenDM::TFO_AngebotsStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(offerStateMember(), Transaktion) {}

TFO_AngebotsStatusNeuBearbeiten01::TFO_AngebotsStatusNeuBearbeiten01(TFO_AngebotsStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int AngebotsStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    // The flag comes from the caller through the registered entry, unlike the category dialog,
    // which fixes it to false.
    return documentLookupRowNew<TFO_AngebotsStatusNeuBearbeitenDM, TFO_AngebotsStatusNeuBearbeiten01>(Transaktion, AnzahlTageAnbieten);
}

int AngebotsStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_AngebotsStatusNeuBearbeitenDM, TFO_AngebotsStatusNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::offers
