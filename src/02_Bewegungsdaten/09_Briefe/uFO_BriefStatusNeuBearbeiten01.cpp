/*
 * Binds the shared lookup row dialog to the letter states; the entry functions only choose the
 * types and pass on their arguments.
 */
#include "uFO_BriefStatusNeuBearbeiten01.h"

namespace ferolt::letters {

using namespace documenteditors;

TFO_BriefStatusNeuBearbeitenDM::TFO_BriefStatusNeuBearbeitenDM(db::FbTransaction *Transaktion) : DocumentLookupRowModule(letterStateMember(), Transaktion) {}

TFO_BriefStatusNeuBearbeiten01::TFO_BriefStatusNeuBearbeiten01(TFO_BriefStatusNeuBearbeitenDM &dm, QWidget *parent) : DocumentLookupRowDialog(dm, parent) {}

int BriefStatusNeu(db::FbTransaction *Transaktion, bool AnzahlTageAnbieten)
{
    // The flag is passed through, so each caller decides whether a number of days is offered; a
    // letter's own pick list passes false.
    return documentLookupRowNew<TFO_BriefStatusNeuBearbeitenDM, TFO_BriefStatusNeuBearbeiten01>(Transaktion, AnzahlTageAnbieten);
}

int BriefStatusBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return documentLookupRowEdit<TFO_BriefStatusNeuBearbeitenDM, TFO_BriefStatusNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::letters
