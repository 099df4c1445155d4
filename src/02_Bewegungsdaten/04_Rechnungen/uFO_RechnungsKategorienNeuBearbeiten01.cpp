#include "uFO_RechnungsKategorienNeuBearbeiten01.h"

namespace ferolt::invoices {

using namespace documenteditors;

TFO_RechnungsKategorienNeuBearbeitenDM::TFO_RechnungsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(invoiceCategoryMember(), Transaktion) {}

TFO_RechnungsKategorienNeuBearbeiten01::TFO_RechnungsKategorienNeuBearbeiten01(TFO_RechnungsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_RechnungsKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_RechnungsKategorienNeuBearbeiten01>(static_cast<TFO_RechnungsKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int RechnungsKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int RechnungsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::invoices
