/*
 * Holds the one hooks object, created empty on first use.
 */
#include "ColourEngineHooks.h"

ColourEngineHooks &colourEngineHooks()
{
    static ColourEngineHooks hooks;
    return hooks;
}
