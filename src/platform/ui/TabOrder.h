#pragma once

class QLayout;

namespace ferolt::ui {

// Tab (and Enter as Tab) walks the controls of the layout as they stand, top to bottom and left
// to right, into group boxes and pages; Qt's own chain follows the order the controls were made
// in, so a control a subclass inserts above earlier ones came after them.
void orderTabsAsLaidOut(QLayout *layout);

} // namespace ferolt::ui
