#include "CreditNoteParts.h"

#include "uFO_GutschriftNeuBearbeiten01.h"
#include "uFR_GutschriftNeuBearbeitenFrameDM.h"

namespace ferolt::creditnotes {

void registerCreditNoteParts()
{
    GutschriftsBearbeitungRegistrieren();
    GutschriftEintraegeInstallieren();
}

} // namespace ferolt::creditnotes
