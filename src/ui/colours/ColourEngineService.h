#pragma once

// The colour engine's place in the program: the hooks that let TGlobal make the engine and the
// main data module read the start-up colour file, and the shipped start-up colour file.

#include <QByteArray>
#include <QString>

namespace ferolt::colours {

// Installs the hooks; call before the main data module is made.
void installColourEngine();

// The start-up colour file as the program ships it (plain text).
QByteArray shippedColourFile();

// Writes the shipped start-up colour file, enciphered, into the colour folder unless a file of
// that name lies there already. 0 done or present, otherwise the code of the file routines.
int installShippedColourFile(const QString &farbOrdner);

} // namespace ferolt::colours
