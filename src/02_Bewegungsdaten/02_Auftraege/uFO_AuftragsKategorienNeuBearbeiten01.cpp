#include "uFO_AuftragsKategorienNeuBearbeiten01.h"

namespace ferolt::orders {

using namespace documenteditors;

TFO_AuftragsKategorienNeuBearbeitenDM::TFO_AuftragsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(orderCategoryMember(), Transaktion) {}

TFO_AuftragsKategorienNeuBearbeiten01::TFO_AuftragsKategorienNeuBearbeiten01(TFO_AuftragsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_AuftragsKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_AuftragsKategorienNeuBearbeiten01>(static_cast<TFO_AuftragsKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int AuftragsKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int AuftragsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::orders
