#pragma once

#include "XLSFormatTypes.h"

#include <QList>
#include <QtGlobal>

namespace xls {

// Colours are 0x00BBGGRR (red in the low byte); values with the high byte 0x80 are system colours.
using TXLColor = quint32;

class TXLPalette
{
public:
    TXLPalette();
    void SetDefault();
    TXLColorIndex ColorToXLSColorIndex(TXLColor colour) const;
    TXLColor XLSColorIndexToColorRGB(TXLColorIndex index) const;
    TXLColor GetItem(int position) const;
    void SetItem(int position, TXLColor colour);
    int ColorCount() const { return int(FPalette.size()); }

private:
    QList<TXLColor> FPalette;
};

// A system colour resolved to plain red, green and blue; other colours unchanged.
TXLColor ResolveColor(TXLColor colour);
int ColorIndexToBIFF(TXLColorIndex index);
TXLColorIndex BIFFToColorIndex(int value);
TXLColorIndex NearestDefaultColorIndex(TXLColor colour);
TXLColor DefaultColorOfIndex(TXLColorIndex index);
int BorderWidthGroup(int borderStyle);

// Screen-dependent sizes; fixed once at start from the screen's vertical resolution.
struct TScreenMetrics
{
    int PixelsPerInch;
    int DefaultColumnWidthPx;
    int DefaultRowHeightPx;
    int MaxDigitWidthPx;
    int ColumnMarginPx;
    double NarrowWidthFactor;
    double PointsPerPixel;
    int DefaultCommentWidthPx;
    int DefaultCommentHeightPx;
};

const TScreenMetrics &ScreenMetrics();
// Fixes the constants for the given pixels per inch (tests use 96).
void SetScreenPixelsPerInch(int pixelsPerInch);

double PixelsToColumnChars(double pixels);
double ColumnCharsToPixels(double characters);
int ColumnCharsToWidthUnits(double characters);
double WidthUnitsToColumnChars(double units);
double PixelsToPoints(double pixels);
double PointsToPixels(double points);

} // namespace xls
