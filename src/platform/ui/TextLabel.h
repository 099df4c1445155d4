#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ferolt::ui {

// A label whose text wraps at the window's width, in bold when asked (the explanatory texts and
// titles of dialogs and pages).
QLabel *textLabel(const QString &text, QWidget *parent, bool bold = false);

// A text whose line breaks are written the Windows way ("\r\n", "\n\r" or a lone "\r", as many
// stored texts are) with "\n" only, which a label or tool tip shows as a line break: "\r\r" is a
// blank line, not two blanks within one.
QString shownLineBreaks(const QString &text);

// Data put into a widget text that takes mnemonics (tab titles, buttons, menu entries): each "&"
// doubled, so a name such as "Müller & Söhne" keeps its "&" and makes no shortcut.
QString mnemonicLiteral(const QString &text);

} // namespace ferolt::ui
