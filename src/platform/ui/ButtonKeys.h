#pragma once

class QCoreApplication;
class QObject;

namespace ferolt::ui {

// Return and Enter on a focused push or tool button press it, in every window of the program:
// a person who tabs to a button and presses Return expects it to act, whatever the button's kind
// or whether it is the window's default. Installed once on the application; the filter is
// returned (deleting it takes it away again).
QObject *installButtonKeys(QCoreApplication &app);
// The filter itself, owned by parent, for the buttons of a row that should press on Return
// wherever they are shown.
QObject *buttonReturnFilter(QObject *parent);

} // namespace ferolt::ui
