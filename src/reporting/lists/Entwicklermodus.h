#pragma once

// Whether support functions for template developers are offered. The program links the source
// that answers false; nothing switches it at run time.
bool Entwicklermodus();
