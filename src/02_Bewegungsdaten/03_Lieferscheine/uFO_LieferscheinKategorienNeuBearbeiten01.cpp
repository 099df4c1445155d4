#include "uFO_LieferscheinKategorienNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

using namespace documenteditors;

TFO_LieferscheinKategorienNeuBearbeitenDM::TFO_LieferscheinKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(deliveryNoteCategoryMember(), Transaktion) {}

TFO_LieferscheinKategorienNeuBearbeiten01::TFO_LieferscheinKategorienNeuBearbeiten01(TFO_LieferscheinKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_LieferscheinKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_LieferscheinKategorienNeuBearbeiten01>(static_cast<TFO_LieferscheinKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int LieferscheinKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int LieferscheinKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::deliverynotes
