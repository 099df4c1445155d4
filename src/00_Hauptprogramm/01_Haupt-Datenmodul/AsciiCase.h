#pragma once

#include <QString>

// Case folding of logon names and lookup labels: only the letters a to z become capitals;
// every other character, umlauts included, is compared as it is.
QString asciiUpper(const QString &text);
bool equalsIgnoringAsciiCase(const QString &a, const QString &b);
