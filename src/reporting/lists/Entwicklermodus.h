#pragma once

// Whether support functions for template developers are offered: a switch of the build
// (FEROLT_ENTWICKLERMODUS, off for the program); nothing switches it at run time.
bool Entwicklermodus();
