#pragma once

#include <QSize>

class QWidget;

namespace testsupport {

// The offscreen platform's one screen is 800x600, smaller than any screen the program runs on.
// A test binary whose windows are judged at their opening size declares, at namespace scope in
// one of its files, `const testsupport::TestScreen screen{1280, 1024};` and the shared main
// starts the platform with a screen of that size.
struct TestScreen
{
    TestScreen(int width, int height);
};

// The size declared, invalid when none was.
QSize declaredTestScreen();

// With FEROLT_SHOT_DIR set, a window as it stands is saved there as <name>.png to be looked at.
void bildSichern(QWidget *w, const char *name);

} // namespace testsupport
