#pragma once

#include <QString>

// The firm's display format of quantities (the built-in one while no settings are loaded), and a
// quantity in it: the one source every list, editor and label of quantities reads.
QString MengenFormat();
QString MengeAlsText(double Wert);
