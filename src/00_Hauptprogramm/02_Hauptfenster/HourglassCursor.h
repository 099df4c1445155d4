#pragma once

// The hourglass scope lives with the foundation, where every editor reaches it.
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
