#include "uFO_BriefKategorienNeuBearbeiten01.h"

namespace ferolt::letters {

using namespace documenteditors;

TFO_BriefKategorienNeuBearbeitenDM::TFO_BriefKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(letterCategoryMember(), Transaktion) {}

TFO_BriefKategorienNeuBearbeiten01::TFO_BriefKategorienNeuBearbeiten01(TFO_BriefKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_BriefKategorienNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_BriefKategorienNeuBearbeiten01>(static_cast<TFO_BriefKategorienNeuBearbeitenDM &>(dm));
}
} // namespace

int BriefKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew(modul, fenster, Transaktion, false);
}

int BriefKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::letters
