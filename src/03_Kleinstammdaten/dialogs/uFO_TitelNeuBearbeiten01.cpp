/*
 * Sets up the generic label-row editor for titles: titleMember() tells the data module which
 * lookup it edits, the form is a plain LabelRowDialog, and both entries return the code of the
 * products::labelRow templates as it is.
 */
#include "uFO_TitelNeuBearbeiten01.h"

#include "LookupDialogMembers.h"

namespace ferolt::lookupdialogs {

TFO_TitelNeuBearbeitenDM::TFO_TitelNeuBearbeitenDM(db::FbTransaction *Transaktion) : LabelRowModule(titleMember(), Transaktion) {}

TFO_TitelNeuBearbeiten01::TFO_TitelNeuBearbeiten01(TFO_TitelNeuBearbeitenDM &dm, QWidget *parent) : LabelRowDialog(dm, parent) {}

int TitelNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe)
{
    return products::labelRowNew<TFO_TitelNeuBearbeitenDM, TFO_TitelNeuBearbeiten01>(Transaktion, Vorgabe);
}

int TitelBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_TitelNeuBearbeitenDM, TFO_TitelNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::lookupdialogs
