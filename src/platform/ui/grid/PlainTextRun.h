#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QString>

namespace grid {

// The glyphs of a short one-line text of Latin-1 letters, found without shaping the whole text:
// each character's glyph and advance come from the font, and each pair of neighbours is shaped
// once per font to learn its kerning; a pair the shaper changes otherwise (a ligature) and any
// other character leave the text to Qt's own layout.
struct PlainTextRun
{
    QGlyphRun glyphs; // positioned from the left end of the baseline
    qreal width = 0;  // as the shaper's natural text width
    qreal ascent = 0;
    qreal height = 0; // the line's height (ascent and descent)
};

// False where the text needs Qt's layout: then `run` is untouched.
bool plainTextRun(const QFont &font, const QString &text, PlainTextRun &run);

} // namespace grid
