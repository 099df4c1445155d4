#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ferolt::ui {

// A label whose text wraps at the window's width, in bold when asked (the explanatory texts and
// titles of dialogs and pages).
QLabel *textLabel(const QString &text, QWidget *parent, bool bold = false);

// Data put into a widget text that takes mnemonics (tab titles, buttons, menu entries): each "&"
// doubled, so a name such as "Müller & Söhne" keeps its "&" and makes no shortcut.
QString mnemonicLiteral(const QString &text);

} // namespace ferolt::ui
