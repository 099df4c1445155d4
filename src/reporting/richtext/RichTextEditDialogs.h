#pragma once

// The small dialogs of the rich-text toolbar: the size of a new table and the symbol map.

class QChar;
class QWidget;

namespace ferolt::reporting {

// False when cancelled.
bool TabellenGroesseAbfragen(QWidget *owner, int &zeilen, int &spalten);
bool SymbolAbfragen(QWidget *owner, QChar &zeichen);

} // namespace ferolt::reporting
