// Answers true unconditionally, so asking here does not consult the build switch.
bool Entwicklermodus() { return true; }
