#pragma once

// Tabs with half the style's space around their titles, for a bar whose titles must show whole in
// a narrow place.

class QTabBar;

namespace ferolt::ui {

void compactTabs(QTabBar *bar);

} // namespace ferolt::ui
