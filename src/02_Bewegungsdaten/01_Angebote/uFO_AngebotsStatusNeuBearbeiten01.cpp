#include "uFO_AngebotsStatusNeuBearbeiten01.h"

namespace ferolt::offers {

using namespace documenteditors;

TFO_AngebotsStatusNeuBearbeitenDM::TFO_AngebotsStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(offerStateMember(), Transaktion) {}

TFO_AngebotsStatusNeuBearbeiten01::TFO_AngebotsStatusNeuBearbeiten01(TFO_AngebotsStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_AngebotsStatusNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_AngebotsStatusNeuBearbeiten01>(static_cast<TFO_AngebotsStatusNeuBearbeitenDM &>(dm));
}
} // namespace

int AngebotsStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    return documentLookupRowNew(modul, fenster, Transaktion, AnzahlTageAnbieten);
}

int AngebotsStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::offers
