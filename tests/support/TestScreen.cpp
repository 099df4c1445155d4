#include "TestScreen.h"

namespace testsupport {

namespace {
QSize &declared()
{
    static QSize size;
    return size;
}
} // namespace

TestScreen::TestScreen(int width, int height) { declared() = QSize(width, height); }

QSize declaredTestScreen() { return declared(); }

} // namespace testsupport
