#pragma once

// RTF into a rich-text document: paragraphs with their alignment, line breaks, tabs, bold,
// italic, underline, font family and size from the font table, colours from the colour table.
// Anything else of the RTF is skipped.

#include <QString>

class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

// Replaces the document's content with the RTF's text; every run starts from the given
// character format and every paragraph from the given block format. False only when the text
// is no RTF (it does not begin with "{\rtf"); unbalanced groups or broken escapes keep the text
// read up to there.
bool readRtfIntoDocument(const QString &rtf, QTextDocument &document, const QTextCharFormat &baseChar,
                         const QTextBlockFormat &baseBlock);
