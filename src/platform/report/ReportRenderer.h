#pragma once

// Draws laid-out pages with QPainter on any device at any resolution, and the devices built on
// it: images (screen, tests) and PDF files.

#include "ReportPage.h"

#include <QColor>
#include <QImage>

class QPainter;

namespace report {

// Draws the page on the painter's device, whose resolution gives the scale. The background is the
// colour the device shows where nothing is drawn (white paper), invalid where unknown.
void renderPage(QPainter &painter, const ReportPage &page, const QColor &background = QColor());

// The page as an image of that resolution, white behind.
QImage renderImage(const ReportPage &page, double dpi);

struct PdfSettings
{
    QString title;
    QString creator;
};
// Writes the pages into a PDF file (fonts embedded as subsets); raises ReportError when the file
// cannot be written.
void writePdf(const QList<ReportPage> &pages, const QString &path, const PdfSettings &settings);

} // namespace report
