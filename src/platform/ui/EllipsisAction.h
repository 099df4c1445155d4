#pragma once

// The action of a "..." button beside a field (a folder or file chooser).

class QAction;
class QObject;

namespace ferolt::ui {

// A tool button shows its action's icon text, which Qt derives from the text without a trailing
// "...": a plain "..." action left its button blank. This one keeps the three dots.
QAction *ellipsisAction(QObject *parent);

} // namespace ferolt::ui
