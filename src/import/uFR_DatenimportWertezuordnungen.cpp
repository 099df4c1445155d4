#include "ImportOptionsseiten.h"

#include "uFO_DatenimportNeuBearbeiten01.h"

void WertezuordnungsseitenEinrichten(TFO_DatenimportNeuBearbeiten01 &)
{
}
