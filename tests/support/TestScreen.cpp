/*
 * Keeps the screen size declared by a static object until main asks for it, and saves pictures of
 * windows on request.
 */
#include "TestScreen.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

namespace {
// A static inside a function exists on first use, so a TestScreen in another file may be
// constructed before this file's own globals.
QSize &declared()
{
    static QSize size;
    return size;
}
} // namespace

TestScreen::TestScreen(int width, int height) { declared() = QSize(width, height); }

QSize declaredTestScreen() { return declared(); }

void bildSichern(QWidget *w, const char *name)
{
    const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR");
    if (ordner.isEmpty() || !w)
        return;
    QApplication::processEvents();
    w->grab().save(ordner + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace testsupport
