/*
 * Binds the shared lookup row dialog to the letter categories; the entry functions only choose the
 * types and pass on the transaction.
 */
#include "uFO_BriefKategorienNeuBearbeiten01.h"

namespace ferolt::letters {

using namespace documenteditors;

TFO_BriefKategorienNeuBearbeitenDM::TFO_BriefKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(letterCategoryMember(), Transaktion) {}

TFO_BriefKategorienNeuBearbeiten01::TFO_BriefKategorienNeuBearbeiten01(TFO_BriefKategorienNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int BriefKategorienNeu(db::FbTransaction *Transaktion)
{
    // Categories have no number of days to offer, hence the fixed false; for letter states the
    // caller decides.
    return documentLookupRowNew<TFO_BriefKategorienNeuBearbeitenDM, TFO_BriefKategorienNeuBearbeiten01>(Transaktion, false);
}

int BriefKategorienBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_BriefKategorienNeuBearbeitenDM, TFO_BriefKategorienNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::letters
