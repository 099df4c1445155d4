#include "ImportOptionsseiten.h"

#include "uFO_DatenimportNeuBearbeiten01.h"

void DublettenUndNummernkreisSeitenEinrichten(TFO_DatenimportNeuBearbeiten01 &)
{
}
