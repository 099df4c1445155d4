/*
 * Connects the dialog for credit categories to the shared lookup-row editing: the data module
 * names the category member, and the two functions hand both types to the shared templates.
 */
#include "uFO_GutschriftsKategorienNeuBearbeiten01.h"

namespace ferolt::creditnotes {

using namespace documenteditors;

TFO_GutschriftsKategorienNeuBearbeitenDM::TFO_GutschriftsKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(creditCategoryMember(), Transaktion) {}

TFO_GutschriftsKategorienNeuBearbeiten01::TFO_GutschriftsKategorienNeuBearbeiten01(TFO_GutschriftsKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int GutschriftsKategorienNeu(db::FbTransaction *Transaktion)
{
    return documentLookupRowNew<TFO_GutschriftsKategorienNeuBearbeitenDM, TFO_GutschriftsKategorienNeuBearbeiten01>(Transaktion, false);
}

// Needs the ID of an existing category and returns the template's result unchanged.
int GutschriftsKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_GutschriftsKategorienNeuBearbeitenDM, TFO_GutschriftsKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::creditnotes
