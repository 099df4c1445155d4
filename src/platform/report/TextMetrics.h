#pragma once

// Text measuring for the layout, on one reference resolution so the same definition and data give
// the same pages on every device; template font names map to metric-compatible fonts first.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTextDocument;

namespace report {

// The installed family that stands in for a template's (Windows) font family: a
// metric-compatible one (Arial -> Liberation Sans, Calibri -> Carlito, ...), else the DejaVu face
// of the same kind; families the table does not know stay as they are.
QString substituteFamily(const QString &family);
// The font to draw a template's font with.
QFont substitutedFont(const QFont &font);
// Lines of the text broken to fit the width (micrometres); line feeds break too.
QStringList wrapText(const QString &text, const QFont &font, int width, bool wordWrap);
int lineHeight(const QFont &font);
int textWidth(const QString &text, const QFont &font);
// The longest start of the text that fits the width (micrometres): a text that may not grow ends
// at its box, not in the next column.
QString fittedText(const QString &text, const QFont &font, int width);
// Where a line drawn in a font may put ink, in micrometres from the left end of the line on the top
// of its line box: the glyphs' own bounds, the advance and the advance of trailing spaces (which
// alignment may or may not count). Lines are measured as drawn, unshaped and without kerning.
struct LineInk
{
    QRectF ink; // empty for a line of spaces
    double advance = 0;
    double trailing = 0;
};
class LineInkTable
{
public:
    explicit LineInkTable(const QFont &font);
    ~LineInkTable();
    // Empty where the bounds are not known: a character outside the scripts drawn without shaping,
    // one the font has no glyph for, or a font with lines or spacing of its own.
    std::optional<LineInk> of(const QString &line);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
// The table of the font, kept per font.
LineInkTable &lineInkTable(const QFont &font);
// Height (micrometres) of a rich text laid out to the width with its own fonts; the font given is
// the one its runs without a font of their own take.
int richTextHeight(const QByteArray &bytes, const QFont &font, int width);
// The rich text laid out to the width at the reference resolution, exactly as richTextHeight
// measured it (the texts measured last are kept, so drawing reuses the layout's document).
std::shared_ptr<QTextDocument> measuredRichText(const QByteArray &bytes, const QFont &font, int width);
// Device pixels per pixel of measuredRichText's layout, for a device of that resolution.
double referenceScale(double deviceDpi);
// The height a stretching rich text takes: its laid-out height, at least its plain text's wrapped
// lines in the font given (the runs' own fonts may be larger).
int stretchedRichTextHeight(const QByteArray &bytes, const QFont &font, int width);
// A stretching rich text divided where a page ends: the bytes of its lines that fit the room
// (micrometres, measured as stretchedRichTextHeight measures) and the bytes of the rest, divided
// between two lines outside tables. None when not even its first line fits, or it all fits.
std::optional<std::pair<QByteArray, QByteArray>> splitRichText(const QByteArray &bytes, const QFont &font, int width, int room);
// Every run of a laid-out rich text without ligatures, as substitutedFont gives plain text.
void unshapedRuns(QTextDocument &doc);
// The rich text in the template's font: every run in its family (weights and styles kept), and
// the runs at the editors' standard size (the size a text is typed in unless one is chosen) in
// its size; a size chosen in the text stays.
QByteArray richTextInFont(const QByteArray &bytes, const QFont &font);

} // namespace report
