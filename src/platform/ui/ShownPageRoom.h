#pragma once

// A page stack sized by its shown page alone: the others take no room, so a tall hidden page does
// not push the window's other parts out of view. It follows each change of page by itself.

class QStackedWidget;
class QTabWidget;

namespace ferolt::ui {

void onlyShownPageTakesRoom(QStackedWidget *pages);
void onlyShownPageTakesRoom(QTabWidget *pages);

} // namespace ferolt::ui
