#pragma once

// Laid-out pages as text for the exports that carry no drawing: the texts in reading order
// (lines from top to bottom, the texts of a line from left to right), written as plain text,
// RTF (one paragraph per line, a page break between pages) or HTML (each text a block at its
// place on its page).

#include "ReportPage.h"

#include <QList>
#include <QStringList>

namespace report {

// The lines of one page; each line holds its texts left to right. Rich texts count with their
// plain text, one line per line of it.
QList<QStringList> pageLines(const ReportPage &page);

// Each raises ReportError when the file cannot be written; a file is written whole or not at all.
void writeText(const QList<ReportPage> &pages, const QString &path);
void writeRtf(const QList<ReportPage> &pages, const QString &path);
void writeHtml(const QList<ReportPage> &pages, const QString &path, const QString &title);

} // namespace report
