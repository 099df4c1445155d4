/*
 * Turns colours into palette indexes and back, palette indexes into the numbers BIFF records use,
 * and pixels into points, characters and width units. Both index lookups share one nearest-entry
 * search: a palette object runs it over its own editable list, the free function over the constant
 * default table. Indexes are 1-based and only their low seven bits count. The size conversions
 * read one process-wide metrics set, filled on first use or by an explicit setting, so values
 * converted before and after a new setting do not match.
 */
#include "XLSPalette.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <mutex>

namespace xls {

namespace {

// Swaps red and blue, so that the tables can be written as RRGGBB: rgb(0xFF6600) gives 0x0066FF,
// with red in the low byte.
constexpr TXLColor rgb(quint32 hex) { return ((hex >> 16) & 0xFF) | (hex & 0xFF00) | ((hex & 0xFF) << 16); }

// BIFF8 colours 8 to 63 of the default colour table.
const TXLColor kDefaultPalette[56] = {
    rgb(0x000000), rgb(0xFFFFFF), rgb(0xFF0000), rgb(0x00FF00), rgb(0x0000FF), rgb(0xFFFF00), rgb(0xFF00FF),
    rgb(0x00FFFF), rgb(0x800000), rgb(0x008000), rgb(0x000080), rgb(0x808000), rgb(0x800080), rgb(0x008080),
    rgb(0xC0C0C0), rgb(0x808080), rgb(0x9999FF), rgb(0x993366), rgb(0xFFFFCC), rgb(0xCCFFFF), rgb(0x660066),
    rgb(0xFF8080), rgb(0x0066CC), rgb(0xCCCCFF), rgb(0x000080), rgb(0xFF00FF), rgb(0xFFFF00), rgb(0x00FFFF),
    rgb(0x800080), rgb(0x800000), rgb(0x008080), rgb(0x0000FF), rgb(0x00CCFF), rgb(0xCCFFFF), rgb(0xCCFFCC),
    rgb(0xFFFF99), rgb(0x99CCFF), rgb(0xFF99CC), rgb(0xCC99FF), rgb(0xFFCC99), rgb(0x3366FF), rgb(0x33CCCC),
    rgb(0x99CC00), rgb(0xFFCC00), rgb(0xFF9900), rgb(0xFF6600), rgb(0x666699), rgb(0x969696), rgb(0x003366),
    rgb(0x339966), rgb(0x003300), rgb(0x333300), rgb(0x993300), rgb(0x993366), rgb(0x333399), rgb(0x333333)};

// The default table with its automatic text colour and one more black: 58 entries.
TXLColor defaultTableEntry(int position)
{
    return position < 56 ? kDefaultPalette[position] : rgb(0x000000);
}

// Straight-line distance over the three channels, rounded to a whole number; black to white gives
// 442, the largest result.
int colourDistance(TXLColor a, TXLColor b)
{
    const int dr = int(a & 0xFF) - int(b & 0xFF);
    const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    const int db = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    return int(std::lround(std::sqrt(double(dr * dr + dg * dg + db * db))));
}

template <class Entry>
int nearest(TXLColor colour, int count, Entry entry)
{
    const TXLColor plain = ResolveColor(colour);
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const int d = colourDistance(plain, entry(i));
        // The strict comparison keeps the first of equal entries. Pure blue stands at positions 4
        // and 31 of the default table and so gets index 5, not 32.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // Positions become 1-based indexes here; an empty table gives index 1.
    return best < 0 ? 1 : best + 1;
}

TScreenMetrics metricsFor(int ppi)
{
    // Every resolution other than 96 shares the second set, and only PixelsPerInch tells them
    // apart.
    if (ppi == 96)
        return {96, 64, 17, 7, 5, 0.0834, 0.75, 128, 75};
    return {ppi, 80, 22, 9, 7, 0.0626, 0.6, 160, 100};
}

std::once_flag metricsOnce;
TScreenMetrics currentMetrics = metricsFor(96);

} // namespace

TXLColor ResolveColor(TXLColor colour)
{
    // Only a high byte of exactly 0x80 marks a system colour; another high byte is dropped, so
    // 0x02123456 gives 0x123456.
    if ((colour & 0xFF000000u) != 0x80000000u)
        return colour & 0xFFFFFF;
    // Classic system colour values, by system colour number.
    switch (colour & 0xFF) {
    case 5: return rgb(0xFFFFFF);  // window
    case 8: return rgb(0x000000);  // window text
    case 15: return rgb(0xF0F0F0); // button face
    case 16: return rgb(0xA0A0A0); // button shadow
    case 13: return rgb(0x0078D7); // highlight
    case 14: return rgb(0xFFFFFF); // highlight text
    default: return rgb(0x000000);
    }
}

TXLPalette::TXLPalette() { SetDefault(); }

void TXLPalette::SetDefault()
{
    FPalette.clear();
    for (int i = 0; i < 57; ++i)
        FPalette.push_back(defaultTableEntry(i));
}

TXLColorIndex TXLPalette::ColorToXLSColorIndex(TXLColor colour) const
{
    return nearest(colour, ColorCount(), [this](int i) { return FPalette.at(i); });
}

TXLColor TXLPalette::XLSColorIndexToColorRGB(TXLColorIndex index) const
{
    // Index 0 gives position -1 and falls through to black.
    const int position = (index & 127) - 1;
    if (position >= 0 && position < FPalette.size())
        return FPalette.at(position);
    // No meaningful colour beyond the palette (the window background); black is the safe answer.
    return 0;
}

TXLColor TXLPalette::GetItem(int position) const { return FPalette.at(position); }

void TXLPalette::SetItem(int position, TXLColor colour)
{
    if (position >= 0 && position < FPalette.size())
        FPalette[position] = colour;
}

// Index 1 is BIFF colour 8, so the offset is 7; BIFFToColorIndex undoes it and gives 1 for values
// outside 8 to 65.
int ColorIndexToBIFF(TXLColorIndex index) { return (index & 127) + 7; }

TXLColorIndex BIFFToColorIndex(int value) { return value >= 8 && value <= 65 ? value - 7 : 1; }

TXLColorIndex NearestDefaultColorIndex(TXLColor colour)
{
    // Searches 58 entries, one more than the 57 a palette object starts with.
    return nearest(colour, 58, [](int i) { return defaultTableEntry(i); });
}

TXLColor DefaultColorOfIndex(TXLColorIndex index)
{
    const int position = (index & 127) - 1;
    return position >= 0 && position < 58 ? defaultTableEntry(position) : 0;
}

int BorderWidthGroup(int borderStyle)
{
    switch (borderStyle & 127) {
    case bsThick:
    case bsDouble:
    case bsMediumDashed:
    case bsMediumDashDot:
    case bsMediumDashDotDot:
        return 2;
    default:
        return 1;
    }
}

const TScreenMetrics &ScreenMetrics()
{
    // Runs once per process. Without a QGuiApplication or a primary screen the 96 ppi set stays in
    // force.
    std::call_once(metricsOnce, [] {
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            if (QScreen *screen = app->primaryScreen())
                currentMetrics = metricsFor(int(std::lround(screen->logicalDotsPerInchY())));
    });
    return currentMetrics;
}

void SetScreenPixelsPerInch(int pixelsPerInch)
{
    // Uses up the flag, so that a later ScreenMetrics() call cannot replace the given resolution
    // with the screen's own.
    std::call_once(metricsOnce, [] {});
    currentMetrics = metricsFor(pixelsPerInch);
}

double PixelsToColumnChars(double pixels)
{
    const TScreenMetrics &m = ScreenMetrics();
    // At 96 ppi, 12 pixels are (12 - 5) / 7 = 1 character. Narrower widths use a plain factor,
    // which keeps them from turning negative below the margin.
    if (pixels > 11)
        return (pixels - m.ColumnMarginPx) / m.MaxDigitWidthPx;
    return pixels * m.NarrowWidthFactor;
}

double ColumnCharsToPixels(double characters)
{
    const TScreenMetrics &m = ScreenMetrics();
    if (characters < 1)
        return characters / m.NarrowWidthFactor;
    return characters * m.MaxDigitWidthPx + m.ColumnMarginPx;
}

int ColumnCharsToWidthUnits(double characters)
{
    // A unit is 1/256 of the widest digit: at 96 ppi 1 character is 12 pixels, and 12 / 7 * 256
    // rounds to 439.
    return int(std::lround(ColumnCharsToPixels(characters) / ScreenMetrics().MaxDigitWidthPx * 256));
}

double WidthUnitsToColumnChars(double units)
{
    return PixelsToColumnChars(units / 256 * ScreenMetrics().MaxDigitWidthPx);
}

double PixelsToPoints(double pixels) { return pixels * ScreenMetrics().PointsPerPixel; }
double PointsToPixels(double points) { return points / ScreenMetrics().PointsPerPixel; }

} // namespace xls
