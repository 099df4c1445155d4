#include "uFO_LieferscheinStatusNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

using namespace documenteditors;

TFO_LieferscheinStatusNeuBearbeitenDM::TFO_LieferscheinStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(deliveryStateMember(), Transaktion) {}

TFO_LieferscheinStatusNeuBearbeiten01::TFO_LieferscheinStatusNeuBearbeiten01(TFO_LieferscheinStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_LieferscheinStatusNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_LieferscheinStatusNeuBearbeiten01>(static_cast<TFO_LieferscheinStatusNeuBearbeitenDM &>(dm));
}
} // namespace

int LieferscheinStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    return documentLookupRowNew(modul, fenster, Transaktion, AnzahlTageAnbieten);
}

int LieferscheinStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::deliverynotes
