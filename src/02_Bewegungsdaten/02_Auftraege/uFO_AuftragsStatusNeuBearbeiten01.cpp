/*
 * Binds the family's lookup row dialog to the order states, with the module choosing the table
 * member and the shared templates running the new and edit cases.
 */
#include "uFO_AuftragsStatusNeuBearbeiten01.h"

namespace ferolt::orders {

using namespace documenteditors;

TFO_AuftragsStatusNeuBearbeitenDM::TFO_AuftragsStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(orderStateMember(), Transaktion) {}

TFO_AuftragsStatusNeuBearbeiten01::TFO_AuftragsStatusNeuBearbeiten01(TFO_AuftragsStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int AuftragsStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    // The flag comes from the caller through the registered entry, unlike the category dialog,
    // which fixes it to false.
    return documentLookupRowNew<TFO_AuftragsStatusNeuBearbeitenDM, TFO_AuftragsStatusNeuBearbeiten01>(Transaktion, AnzahlTageAnbieten);
}

int AuftragsStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_AuftragsStatusNeuBearbeitenDM, TFO_AuftragsStatusNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::orders
