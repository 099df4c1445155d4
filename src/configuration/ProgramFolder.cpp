#include "ProgramFolder.h"

// Kept apart: the folder set's header and the shared enumerations do not go into one unit.
#include "00 Hauptprogramm/01 Haupt-Datenmodul/GlobalParts.h"
#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_Global.h"

namespace ferolt::configuration {

QString programFolder()
{
    TGlobal *g = Global();
    return g && g->glPfade ? g->glPfade->pfFrontend : QString();
}

} // namespace ferolt::configuration
