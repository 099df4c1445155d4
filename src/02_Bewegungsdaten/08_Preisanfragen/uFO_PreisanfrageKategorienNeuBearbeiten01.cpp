/*
 * Binds the shared lookup row dialog to the price request categories: the data module passes the
 * category description to its base, and the two entries start the common new and edit routines
 * with these types.
 */
#include "uFO_PreisanfrageKategorienNeuBearbeiten01.h"

namespace ferolt::pricerequests {

using namespace documenteditors;

TFO_PreisanfrageKategorienNeuBearbeitenDM::TFO_PreisanfrageKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(priceRequestCategoryMember(), Transaktion) {}

TFO_PreisanfrageKategorienNeuBearbeiten01::TFO_PreisanfrageKategorienNeuBearbeiten01(TFO_PreisanfrageKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int PreisanfrageKategorienNeu(db::FbTransaction *Transaktion)
{
    // The state dialog's entry passes AnzahlTageAnbieten in this place; categories fix it to
    // false.
    return documentLookupRowNew<TFO_PreisanfrageKategorienNeuBearbeitenDM, TFO_PreisanfrageKategorienNeuBearbeiten01>(Transaktion, false);
}

int PreisanfrageKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_PreisanfrageKategorienNeuBearbeitenDM, TFO_PreisanfrageKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::pricerequests
