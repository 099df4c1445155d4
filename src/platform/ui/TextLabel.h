#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ferolt::ui {

// A label whose text wraps at the window's width, in bold when asked (the explanatory texts and
// titles of dialogs and pages).
QLabel *textLabel(const QString &text, QWidget *parent, bool bold = false);

} // namespace ferolt::ui
