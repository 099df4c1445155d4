#pragma once

// The colour engine's place in the program: the hooks that let TGlobal make the engine and the
// main data module read the start-up colour file, and the shipped start-up colour file.

#include <QByteArray>
#include <QString>

class TFarbEngine;

namespace ferolt::ui {
struct SharedStyles;
}

namespace ferolt::colours {

// Installs the hooks; call before the main data module is made.
void installColourEngine();

// The start-up colour file as the program ships it (plain text).
QByteArray shippedColourFile();

// Writes the shipped start-up colour file, enciphered, into the colour folder unless a file of
// that name lies there already. 0 done or present, otherwise the code of the file routines.
int installShippedColourFile(const QString &farbOrdner);

// The same for the user skin's style sheet in the skins folder.
int installShippedSkin(const QString &skinOrdner);

// The start after the colour folder is known: reads the start-up colour file, colours the
// shared styles only when that succeeded, decides the user skin and sets the application's
// style sheet (the skin and the shared styles).
void farbenStarten(TFarbEngine &engine, const QString &farbOrdner, ferolt::ui::SharedStyles *stile);
void styleSheetSetzen(const TFarbEngine &engine, const ferolt::ui::SharedStyles *stile);

} // namespace ferolt::colours
