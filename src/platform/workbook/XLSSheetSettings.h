/*
 * Holds the window display and page setup values of a sheet as plain data with defaults; nothing
 * here checks them or keeps related fields in step.
 */
#pragma once

#include "XLSCellRefs.h"
#include "XLSFormatTypes.h"

#include <QString>

namespace xls {

struct TSheetWindowOptions
{
    bool DisplayGrids = true;
    bool DisplayRightToLeft = false;
    bool DisplayRowColHeaders = true;
    bool DisplayZero = true;
    TCellCoord FreezePoint; // first unfrozen cell; 0, 0 = none
    // One byte, so the value cannot exceed 255; the print Scale below has a wider type.
    quint8 ZoomPercent = 100;
    bool PageBreakPreview = false;
};

struct TPageSetup
{
    TRangeRects PrintArea;
    // Row and column numbers start at 0, so -1 can stand for an unset bound. The same goes for the
    // three fields below.
    int PrintRowsOnEachPageFrom = -1;
    int PrintRowsOnEachPageTo = -1;
    int PrintColumnsOnEachPageFrom = -1;
    int PrintColumnsOnEachPageTo = -1;
    TXLPaperSize PaperSize = xlPaperDefault;
    bool Zoom = true;
    quint16 Scale = 100;
    // The largest value of the type serves as the marker, so it is not available as a real page
    // number.
    quint16 StartPageNum = 65535; // automatic
    quint16 FitPagesWidth = 1;
    quint16 FitPagesHeight = 1;
    TXLSPrintOrder PrintPagesOrder = xlDownOver;
    TXLSPageOrientation Orientation = xlPortrait;
    double HeaderMargin = 0.5;
    double FooterMargin = 0.5;
    double TopMargin = 1.0;
    double BottomMargin = 1.0;
    double LeftMargin = 0.8;
    double RightMargin = 0.8;
    bool BlackAndWhite = false;
    bool Draft = false;
    bool PrintGrid = false;
    bool PrintRowColLabels = false;
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    QString HeaderText, HeaderTextLeft, HeaderTextRight;
    QString FooterText, FooterTextLeft, FooterTextRight;
    bool RowGroupAtTop = false;
    bool ColumnGroupAtLeft = false;
};

} // namespace xls
