#pragma once

#include <QString>

// The place of a local company database file, looked at without following a link: a new
// database is made only where nothing is, and put there only by a rename that replaces nothing.
enum class DatabasePlace { Free, File, Link, Other };

DatabasePlace databasePlace(const QString &path);

// Why no new database can be made at the path (German, names the path); empty when it is free.
QString databasePlaceRefusal(const QString &path);

// Moves the finished file to the free place in one step; never replaces what appeared there and
// never falls back to a copy. False when it could not.
bool moveIntoFreePlace(const QString &from, const QString &to);
