/*
 * Turns the build switch FEROLT_ENTWICKLERMODUS into a bool: 0 gives false, otherwise true.
 */
#include "Entwicklermodus.h"

bool Entwicklermodus() { return FEROLT_ENTWICKLERMODUS != 0; }
