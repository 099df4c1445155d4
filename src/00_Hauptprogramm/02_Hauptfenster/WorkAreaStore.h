#pragma once

// The logged-on user's start area until the configuration brings its own: the last shown area
// (SYS_SETTINGS_LOCAL, SETTING_TYPE 61) when the user may open it, else the first area the user
// holds the list right for, else the logon area.

int HoleAktuellenAnsichtsBereichIndex();
// 254 when it could not be stored (no company connected, a database error), else 0.
int ZuletztAngezeigtenBereichSpeichern(int bereich);
