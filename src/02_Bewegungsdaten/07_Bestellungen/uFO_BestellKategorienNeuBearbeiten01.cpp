#include "uFO_BestellKategorienNeuBearbeiten01.h"

namespace ferolt::purchaseorders {

using namespace documenteditors;

TFO_BestellKategorienNeuBearbeitenDM::TFO_BestellKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(purchaseOrderCategoryMember(), Transaktion) {}

TFO_BestellKategorienNeuBearbeiten01::TFO_BestellKategorienNeuBearbeiten01(TFO_BestellKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_BestellKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_BestellKategorienNeuBearbeiten01>(static_cast<TFO_BestellKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int BestellKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int BestellKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::purchaseorders
