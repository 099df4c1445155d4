#include "uFO_GutschriftsKategorienNeuBearbeiten01.h"

namespace ferolt::creditnotes {

using namespace documenteditors;

TFO_GutschriftsKategorienNeuBearbeitenDM::TFO_GutschriftsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(creditCategoryMember(), Transaktion) {}

TFO_GutschriftsKategorienNeuBearbeiten01::TFO_GutschriftsKategorienNeuBearbeiten01(TFO_GutschriftsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_GutschriftsKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_GutschriftsKategorienNeuBearbeiten01>(static_cast<TFO_GutschriftsKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int GutschriftsKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int GutschriftsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::creditnotes
