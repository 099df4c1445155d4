// Answers false unconditionally, so asking here does not consult the build switch.
bool Entwicklermodus() { return false; }
