#pragma once

class QCoreApplication;

namespace ferolt::ui {

// Return and Enter on a focused push or tool button press it, in every window of the program:
// a person who tabs to a button and presses Return expects it to act, whatever the button's kind
// or whether it is the window's default. Installed once on the application.
void installButtonKeys(QCoreApplication &app);

} // namespace ferolt::ui
