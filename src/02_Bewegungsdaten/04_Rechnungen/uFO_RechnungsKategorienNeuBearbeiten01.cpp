/*
 * Ties the shared lookup-row dialog to the invoice categories: the module passes
 * invoiceCategoryMember() to its base, and both entry functions run the shared new and edit
 * templates with this module and form.
 */
#include "uFO_RechnungsKategorienNeuBearbeiten01.h"

namespace ferolt::invoices {

using namespace documenteditors;

// That member is the module's one tie to invoices; the rest is the base's.
TFO_RechnungsKategorienNeuBearbeitenDM::TFO_RechnungsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(invoiceCategoryMember(), Transaktion) {}

TFO_RechnungsKategorienNeuBearbeiten01::TFO_RechnungsKategorienNeuBearbeiten01(TFO_RechnungsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int RechnungsKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew<TFO_RechnungsKategorienNeuBearbeitenDM, TFO_RechnungsKategorienNeuBearbeiten01>(Transaktion, false);
}

int RechnungsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_RechnungsKategorienNeuBearbeitenDM, TFO_RechnungsKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::invoices
