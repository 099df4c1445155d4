#include "TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>

namespace report {

namespace {

constexpr double ReferenceDpi = 600.0;

const QImage &referenceDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(ReferenceDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

int toMicrometres(double px)
{
    return int(std::ceil(px * 25400.0 / ReferenceDpi));
}

} // namespace

QFont substitutedFont(const QFont &font)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("segoe ui"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("cambria"), QStringLiteral("Caladea")},
    };
    QFont f = font;
    const QString to = table.value(font.family().toLower());
    if (!to.isEmpty())
        f.setFamily(to);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

static const QFontMetricsF &metrics(const QFont &font)
{
    // Layout asks for the same few fonts over and over.
    static QHash<QString, QFontMetricsF> cache;
    const QString key = font.key();
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, QFontMetricsF(substitutedFont(font), &referenceDevice()));
    return it.value();
}

int lineHeight(const QFont &font)
{
    return toMicrometres(metrics(font).lineSpacing());
}

int textWidth(const QString &text, const QFont &font)
{
    return toMicrometres(metrics(font).horizontalAdvance(text));
}

QStringList wrapText(const QString &text, const QFont &font, int width, bool wordWrap)
{
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    if (!wordWrap)
        return paragraphs;
    const QFontMetricsF &fm = metrics(font);
    const double limit = width * ReferenceDpi / 25400.0;
    QStringList lines;
    for (const QString &p : paragraphs) {
        const QStringList words = p.split(QLatin1Char(' '));
        QString line;
        for (const QString &w : words) {
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > limit) {
                lines << line;
                line = w;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}

} // namespace report
