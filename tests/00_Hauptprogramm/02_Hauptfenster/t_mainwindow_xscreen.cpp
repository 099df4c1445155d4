#include "MainWindowFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <cstdio>

// The main window on a real X server of the test's own (Xvfb, 1366 x 768) with a window manager
// that draws title bars (openbox). Offscreen a window has its frame from the start; under X11 the
// window manager adds it after the window was mapped, later than the window's show event.

namespace {

const char *const KindVariable = "FEROLT_TEST_MAIN_WINDOW_ON_X";
constexpr int BildschirmBreite = 1366, BildschirmHoehe = 768;

// An X server and its window manager, ended by their process ids.
class XBildschirm
{
public:
    XBildschirm()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (xvfb.isEmpty() || openbox.isEmpty() || xprop.isEmpty()) {
            m_fehlt = QStringLiteral("Xvfb, openbox or xprop is not installed");
            return;
        }
        // The server picks a free display and names it on the descriptor given.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("%1x%2x24").arg(BildschirmBreite).arg(BildschirmHoehe), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        // A busy machine may take long to start both; the waits end as soon as they are up.
        QByteArray nummer;
        while (!nummer.contains('\n') && m_server.waitForReadyRead(60000))
            nummer += m_server.readAllStandardOutput();
        if (nummer.trimmed().isEmpty())
            return;
        m_display = QLatin1Char(':') + QString::fromLatin1(nummer.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("HOME"), m_home.path());
        m_wm.setProcessEnvironment(env);
        m_wm.start(openbox, {});
        // Ready once it has announced itself on the root window.
        const bool bereit = QTest::qWaitFor(
            [&] {
                QProcess p;
                p.setProcessEnvironment(env);
                p.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
                p.waitForFinished(5000);
                return p.readAllStandardOutput().contains("window id");
            },
            60000);
        if (!bereit)
            m_display.clear();
    }
    ~XBildschirm()
    {
        for (QProcess *p : {&m_wm, &m_server})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(2000);
            }
    }
    QString fehlt() const { return m_fehlt; }
    QString display() const { return m_display; }

private:
    QString m_fehlt;
    QString m_display;
    testsupport::TempFolder m_home;
    QProcess m_server;
    QProcess m_wm;
};

QRect zahlen(const QString &ausgabe, const char *marke)
{
    const QRegularExpression re(QStringLiteral("%1 (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)").arg(QLatin1String(marke)));
    const QRegularExpressionMatch m = re.match(ausgabe);
    if (!m.hasMatch())
        return {};
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

} // namespace

TEST_F(MainWindowTest, OnAScreenAsHighAsTheWindowItsTitleBarStaysOnTheScreen)
{
    if (qEnvironmentVariableIsSet(KindVariable)) {
        // The child on its parent's X server: the first start, as a person sees it.
        starten();
        // The window's own frame margins (the widget learns of them only when the window moves).
        const auto rahmen = [&] { return fenster->windowHandle() ? fenster->windowHandle()->frameMargins() : QMargins(); };
        QTest::qWaitFor([&] { return !rahmen().isNull(); }, 20000);
        // What the window does once its frame is there.
        QTest::qWait(500);
        const QMargins m = rahmen();
        const QRect g = fenster->geometry(), frei = fenster->screen()->availableGeometry();
        std::printf("RAHMEN %d %d %d %d\nFENSTER %d %d %d %d\nFLAECHE %d %d %d %d\n", m.left(), m.top(), m.right(), m.bottom(),
                    g.x(), g.y(), g.width(), g.height(), frei.x(), frei.y(), frei.width(), frei.height());
        std::fflush(stdout);
        return;
    }
    XBildschirm x;
    if (!x.fehlt().isEmpty())
        GTEST_SKIP() << qPrintable(x.fehlt());
    ASSERT_FALSE(x.display().isEmpty()) << "the X server or its window manager did not start";
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QLatin1String(KindVariable), QStringLiteral("1"));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=MainWindowTest.OnAScreenAsHighAsTheWindowItsTitleBarStaysOnTheScreen")});
    ASSERT_TRUE(kind.waitForFinished(120000));
    const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
    const QRect r = zahlen(ausgabe, "RAHMEN"), g = zahlen(ausgabe, "FENSTER"), frei = zahlen(ausgabe, "FLAECHE");
    ASSERT_TRUE(g.isValid() && frei.isValid()) << qPrintable(ausgabe);
    ASSERT_GT(r.y(), 0) << "the window manager draws a title bar";
    // Left, top, right, bottom of the frame as QRect fields: the frame lies on the free area.
    const QRect rahmen(g.x() - r.x(), g.y() - r.y(), g.width() + r.x() + r.width(), g.height() + r.y() + r.height());
    EXPECT_TRUE(frei.contains(rahmen)) << "frame " << rahmen.x() << ',' << rahmen.y() << ' ' << rahmen.width() << 'x'
                                       << rahmen.height() << " on " << frei.width() << 'x' << frei.height();
    EXPECT_EQ(g.width(), 1024);
    EXPECT_EQ(rahmen.height(), frei.height()) << "as high as the screen holds it";
}
