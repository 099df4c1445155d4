#pragma once

// The e-mail and web-address edits of the contact editors: while Ctrl is held over the edit the
// hand cursor shows; Ctrl+click, or the edit's key (Ctrl+S for e-mail, Ctrl+O for the web),
// starts the link when the edit holds text; a double click selects the whole text.

#include <QKeySequence>
#include <QString>
#include <functional>

class QLineEdit;

namespace ferolt::contacts {

void linkFeldEinrichten(QLineEdit *Feld, const QKeySequence &Taste, std::function<void(const QString &)> Starten);

} // namespace ferolt::contacts
