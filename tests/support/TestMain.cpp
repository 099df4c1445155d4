#include "platform/os/LocalTimeZone.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs with one QApplication on the offscreen platform, so widget tests
// and database tests share one main.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
