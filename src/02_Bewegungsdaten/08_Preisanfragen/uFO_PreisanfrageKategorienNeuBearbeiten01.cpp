#include "uFO_PreisanfrageKategorienNeuBearbeiten01.h"

namespace ferolt::pricerequests {

using namespace documenteditors;

TFO_PreisanfrageKategorienNeuBearbeitenDM::TFO_PreisanfrageKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(priceRequestCategoryMember(), Transaktion) {}

TFO_PreisanfrageKategorienNeuBearbeiten01::TFO_PreisanfrageKategorienNeuBearbeiten01(TFO_PreisanfrageKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_PreisanfrageKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_PreisanfrageKategorienNeuBearbeiten01>(static_cast<TFO_PreisanfrageKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int PreisanfrageKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int PreisanfrageKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::pricerequests
