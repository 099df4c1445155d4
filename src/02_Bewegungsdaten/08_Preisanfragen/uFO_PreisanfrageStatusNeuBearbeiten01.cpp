/*
 * Binds the shared lookup row dialog to the price request states: the module hands the state
 * description to its base, and both entries run the common routines with these two types.
 */
#include "uFO_PreisanfrageStatusNeuBearbeiten01.h"

namespace ferolt::pricerequests {

using namespace documenteditors;

TFO_PreisanfrageStatusNeuBearbeitenDM::TFO_PreisanfrageStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(priceRequestStateMember(), Transaktion) {}

TFO_PreisanfrageStatusNeuBearbeiten01::TFO_PreisanfrageStatusNeuBearbeiten01(TFO_PreisanfrageStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int PreisanfrageStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    // The caller decides on AnzahlTageAnbieten, and it is passed on unchanged; editing takes no
    // such flag.
    return documentLookupRowNew<TFO_PreisanfrageStatusNeuBearbeitenDM, TFO_PreisanfrageStatusNeuBearbeiten01>(Transaktion, AnzahlTageAnbieten);
}

int PreisanfrageStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_PreisanfrageStatusNeuBearbeitenDM, TFO_PreisanfrageStatusNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::pricerequests
