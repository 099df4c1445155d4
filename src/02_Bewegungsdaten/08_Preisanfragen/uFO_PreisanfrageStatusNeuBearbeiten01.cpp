#include "uFO_PreisanfrageStatusNeuBearbeiten01.h"

namespace ferolt::pricerequests {

using namespace documenteditors;

TFO_PreisanfrageStatusNeuBearbeitenDM::TFO_PreisanfrageStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(priceRequestStateMember(), Transaktion) {}

TFO_PreisanfrageStatusNeuBearbeiten01::TFO_PreisanfrageStatusNeuBearbeiten01(TFO_PreisanfrageStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_PreisanfrageStatusNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_PreisanfrageStatusNeuBearbeiten01>(static_cast<TFO_PreisanfrageStatusNeuBearbeitenDM &>(dm));
}
} // namespace

int PreisanfrageStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    return documentLookupRowNew(modul, fenster, Transaktion, AnzahlTageAnbieten);
}

int PreisanfrageStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::pricerequests
