#include "uFO_AnredenNeuBearbeiten01.h"

#include "LookupDialogMembers.h"

namespace ferolt::lookupdialogs {

TFO_AnredenNeuBearbeitenDM::TFO_AnredenNeuBearbeitenDM(db::FbTransaction *Transaktion) : LabelRowModule(salutationMember(), Transaktion) {}

TFO_AnredenNeuBearbeiten01::TFO_AnredenNeuBearbeiten01(TFO_AnredenNeuBearbeitenDM &dm, QWidget *parent) : LabelRowDialog(dm, parent) {}

int AnredeNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe)
{
    return products::labelRowNew<TFO_AnredenNeuBearbeitenDM, TFO_AnredenNeuBearbeiten01>(Transaktion, Vorgabe);
}

int AnredeBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_AnredenNeuBearbeitenDM, TFO_AnredenNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::lookupdialogs
