#pragma once

// A logged-on user whom the administrator deleted at another workstation stores nothing more:
// the rights comparison marks him, the end of his logon unmarks him.
void BenutzerAlsGeloeschtMarkieren(bool geloescht);
// For a marked user: tells him that the input of the window in front is not stored, true then.
bool GeloeschterBenutzerSpeichertNicht();
