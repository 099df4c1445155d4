#include "uFO_AuftragsStatusNeuBearbeiten01.h"

namespace ferolt::orders {

using namespace documenteditors;

TFO_AuftragsStatusNeuBearbeitenDM::TFO_AuftragsStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(orderStateMember(), Transaktion) {}

TFO_AuftragsStatusNeuBearbeiten01::TFO_AuftragsStatusNeuBearbeiten01(TFO_AuftragsStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

namespace {
std::unique_ptr<DocumentLookupRowModule> modul(db::FbTransaction *t) { return std::make_unique<TFO_AuftragsStatusNeuBearbeitenDM>(t); }
std::unique_ptr<DocumentLookupRowDialog> fenster(DocumentLookupRowModule &dm)
{
    return std::make_unique<TFO_AuftragsStatusNeuBearbeiten01>(static_cast<TFO_AuftragsStatusNeuBearbeitenDM &>(dm));
}
} // namespace

int AuftragsStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    return documentLookupRowNew(modul, fenster, Transaktion, AnzahlTageAnbieten);
}

int AuftragsStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit(modul, fenster, Transaktion, ID);
}

} // namespace ferolt::orders
