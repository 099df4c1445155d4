#include "uFO_AngebotsKategorienNeuBearbeiten01.h"

namespace ferolt::offers {

using namespace documenteditors;

TFO_AngebotsKategorienNeuBearbeitenDM::TFO_AngebotsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(offerCategoryMember(), Transaktion) {}

TFO_AngebotsKategorienNeuBearbeiten01::TFO_AngebotsKategorienNeuBearbeiten01(TFO_AngebotsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_AngebotsKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_AngebotsKategorienNeuBearbeiten01>(static_cast<TFO_AngebotsKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int AngebotsKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int AngebotsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::offers
