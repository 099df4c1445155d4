#pragma once

#include <QString>

// The texts of the sending errors: 0 to 26 those of the mail system, 27 to 31 the program's own.
QString MAPIFehlertextHolen(int Code);
