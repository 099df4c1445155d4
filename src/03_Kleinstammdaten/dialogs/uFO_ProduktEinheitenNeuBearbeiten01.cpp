/*
 * Plugs the product unit into the generic label-row editor. The data module passes
 * productUnitMember() to its base, the form adds nothing to LabelRowDialog, and both entries hand
 * the two types to the products::labelRow templates and return their result code unchanged.
 */
#include "uFO_ProduktEinheitenNeuBearbeiten01.h"

#include "LookupDialogMembers.h"

namespace ferolt::lookupdialogs {

TFO_ProduktEinheitenNeuBearbeitenDM::TFO_ProduktEinheitenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LabelRowModule(productUnitMember(), Transaktion)
{
}

TFO_ProduktEinheitenNeuBearbeiten01::TFO_ProduktEinheitenNeuBearbeiten01(TFO_ProduktEinheitenNeuBearbeitenDM &dm, QWidget *parent)
    : LabelRowDialog(dm, parent)
{
}

int ProduktEinheitNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe)
{
    return products::labelRowNew<TFO_ProduktEinheitenNeuBearbeitenDM, TFO_ProduktEinheitenNeuBearbeiten01>(Transaktion, Vorgabe);
}

int ProduktEinheitBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_ProduktEinheitenNeuBearbeitenDM, TFO_ProduktEinheitenNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::lookupdialogs
