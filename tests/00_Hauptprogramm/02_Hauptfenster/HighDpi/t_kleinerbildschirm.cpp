#include "MainWindowFixture.h"
#include "TestScreen.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"

#include <QApplication>
#include <QScreen>

namespace {
// 1600x1000 pixels with the scale factor 1.5: what the windows see of the screen.
const testsupport::TestScreen bildschirm{1066, 666};
} // namespace

// The window is at least 1024x768 where the screen holds that; a smaller screen showed only its
// upper part, and the lower navigation groups and the status line could not be reached.
TEST_F(MainWindowTest, OnAScreenLowerThanTheDesignedSizeTheWindowStaysWhollyOnIt)
{
    const auto ganzDrauf = [this](const char *wann) {
        QApplication::processEvents();
        const QRect frei = fenster->screen()->availableGeometry();
        EXPECT_TRUE(frei.contains(fenster->frameGeometry())) << wann << ": the window stands at "
            << fenster->frameGeometry().width() << "x" << fenster->frameGeometry().height() << " on "
            << frei.width() << "x" << frei.height();
        EXPECT_EQ(fenster->minimumWidth(), 1024) << wann << ": the width the screen holds stays the least";
    };
    starten();
    ganzDrauf("logon page");
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    ganzDrauf("after the logon");
    fenster->close();
    fenster.reset();
    starten();
    ganzDrauf("after a restart");
}
