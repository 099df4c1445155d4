#include "ui/colours/ColourEngineService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A group box drawn with that caption (at that character height; 0 the application's) under the
// style sheet set.
QImage gerendert(const QString &titel, int pixel)
{
    QGroupBox box(titel);
    if (pixel > 0) {
        QFont f = box.font();
        f.setPixelSize(pixel);
        box.setFont(f);
    }
    box.resize(260, 90);
    box.ensurePolished();
    QImage bild(box.size(), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    box.render(&bild);
    return bild;
}

} // namespace

// A capital umlaut's dots stand above the cap height: the caption room must hold the font's whole
// ascent, or "Übersetzungen" reads "Ubersetzungen". The rows where the caption differs from the
// one without dots are the dots; they must be drawn, and not where the box's top edge cuts them.
TEST(GroupBoxCaption, TheDotsOfACapitalUmlautAreDrawnInsideTheBox)
{
    QTemporaryDir ordner;
    const QString skins = ordner.path() + QStringLiteral("/Skins/");
    ASSERT_EQ(ferolt::colours::installShippedSkin(skins), 0);
    QFile sheet(QDir(skins).filePath(QStringLiteral("weis-weis.qss")));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const std::pair<QString, QString> woerter[] = {{QStringLiteral("Übersetzungen"), QStringLiteral("Ubersetzungen")},
                                                   {QStringLiteral("Änderungen"), QStringLiteral("Anderungen")},
                                                   {QStringLiteral("Öffnungszeiten"), QStringLiteral("Offnungszeiten")}};
    for (const int pixel : {0, 11, 12, 13, 16, 24}) {
        for (const auto &[mitPunkten, ohne] : woerter) {
            const QImage mit = gerendert(mitPunkten, pixel), blank = gerendert(ohne, pixel);
            ASSERT_EQ(mit.size(), blank.size());
            int erste = -1;
            for (int y = 0; y < mit.height() && erste < 0; ++y)
                if (std::memcmp(mit.constScanLine(y), blank.constScanLine(y), size_t(mit.bytesPerLine())) != 0)
                    erste = y;
            EXPECT_GT(erste, 0) << mitPunkten.toStdString() << " at " << pixel << " px: "
                                << (erste < 0 ? "no dots drawn" : "dots cut at the top edge");
        }
    }
    qApp->setStyleSheet(QString());
}
