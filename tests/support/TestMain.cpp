#include "TestScreen.h"
#include "platform/os/LocalTimeZone.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// Every test binary runs with one QApplication on the offscreen platform, so widget tests
// and database tests share one main.
int main(int argc, char **argv)
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString screenFile;
    if (platform.isEmpty() || platform == QLatin1String("offscreen")) {
        QByteArray choice = "offscreen";
        // A screen of the size the binary declared (the platform reads it from a file).
        if (const QSize screen = testsupport::declaredTestScreen(); screen.isValid()) {
            screenFile = QDir::temp().filePath(QStringLiteral("ferolt-test-screen-%1.json").arg(::getpid()));
            QFile f(screenFile);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                f.write(QStringLiteral(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                            .arg(screen.width())
                            .arg(screen.height())
                            .toUtf8());
                f.close();
                choice += ":configfile=" + screenFile.toLocal8Bit();
            }
        }
        qputenv("QT_QPA_PLATFORM", choice);
    }
    // The user's configuration (the installation entries, the cipher key, the settings) goes to
    // a folder of this run's own, so no test writes into the real user's configuration; the
    // programs a test starts inherit it.
    QTemporaryDir configHome(QDir::temp().filePath(QStringLiteral("ferolt-test-config-XXXXXX")));
    if (configHome.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    // As the program starts.
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    // Typed numbers and shown dates are read and written as the program does at its start.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!screenFile.isEmpty()) {
        QFile::remove(screenFile);
        // Programs the tests start find no such file: they take the plain offscreen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
