#include "uFO_BriefStatusNeuBearbeiten01.h"

namespace ferolt::letters {

using namespace documenteditors;

TFO_BriefStatusNeuBearbeitenDM::TFO_BriefStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(letterStateMember(), Transaktion) {}

TFO_BriefStatusNeuBearbeiten01::TFO_BriefStatusNeuBearbeiten01(TFO_BriefStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_BriefStatusNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_BriefStatusNeuBearbeiten01>(static_cast<TFO_BriefStatusNeuBearbeitenDM &>(dm));
}
} // namespace

int BriefStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    return documentLookupRowNew(modul, fenster, Transaktion, AnzahlTageAnbieten);
}

int BriefStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::letters
