#include "PlainTextRun.h"

#include <QRawFont>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace grid {

namespace {

constexpr float unknown = std::numeric_limits<float>::quiet_NaN();
constexpr float refused = -std::numeric_limits<float>::infinity();

// What the shaper makes of one font's Latin-1 characters, alone and in pairs, learnt as texts
// need it. A pair's entry is the first character's advance when the second follows (its kerning
// included), or `refused` where the pair's glyphs are not the characters' own.
struct FontTable
{
    QFont font;
    QRawFont raw;
    qreal ascent = 0, height = 0;
    std::array<quint32, 256> glyph{};
    std::array<float, 256> advance;
    std::vector<float> pair = std::vector<float>(256 * 256, unknown);

    explicit FontTable(const QFont &f) : font(f) { advance.fill(unknown); }
};

// The glyph runs Qt's layout makes of a short text in this font, with the line's measures.
QList<QGlyphRun> shaped(const QString &text, const QFont &font, qreal *ascent = nullptr, qreal *height = nullptr, qreal *width = nullptr)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return {};
    line.setLineWidth(1e6);
    layout.endLayout();
    if (ascent)
        *ascent = line.ascent();
    if (height)
        *height = line.height();
    if (width)
        *width = line.naturalTextWidth();
    return layout.glyphRuns();
}

// The character's own glyph, 0 where the font has none or the character is no letter for a
// one-line text (control characters, the soft hyphen).
quint32 glyphOf(FontTable &t, uchar c)
{
    if (t.glyph[c] == 0 && !(c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad)) {
        const QList<quint32> g = t.raw.glyphIndexesForString(QString(QChar(c)));
        t.glyph[c] = g.size() == 1 ? g[0] : 0;
    }
    return t.glyph[c];
}

// The advance of a character that ends the text: the width of its one-glyph line.
float lastAdvance(FontTable &t, uchar c)
{
    float &a = t.advance[c];
    if (std::isnan(a)) {
        a = refused;
        qreal width = 0;
        const QList<QGlyphRun> runs = shaped(QString(QChar(c)), t.font, nullptr, nullptr, &width);
        if (runs.size() == 1 && runs[0].rawFont() == t.raw && runs[0].glyphIndexes() == QList<quint32>{t.glyph[c]})
            a = float(width);
    }
    return a;
}

float learnPair(FontTable &t, uchar a, uchar b)
{
    float &p = t.pair[a * 256 + b];
    if (!std::isnan(p))
        return p;
    p = refused;
    const QChar both[2] = {QChar(a), QChar(b)};
    const QList<QGlyphRun> runs = shaped(QString(both, 2), t.font);
    if (runs.size() != 1 || runs[0].rawFont() != t.raw)
        return p;
    const QList<quint32> g = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    if (g.size() != 2 || g[0] != t.glyph[a] || g[1] != t.glyph[b] || at[0].y() != at[1].y())
        return p;
    p = float(at[1].x() - at[0].x());
    return p;
}

FontTable *tableFor(const QFont &font)
{
    // A grid draws in a few fonts: the last ones used are kept, painted from the GUI thread only.
    // Never destroyed: their fonts' engines must not go after the application's font database.
    static auto &tables = *new std::vector<std::unique_ptr<FontTable>>;
    for (auto &t : tables)
        if (t->font == font)
            return t.get();
    if (tables.size() >= 8)
        tables.erase(tables.begin());
    auto t = std::make_unique<FontTable>(font);
    const QList<QGlyphRun> runs = shaped(QStringLiteral("x"), font, &t->ascent, &t->height);
    if (runs.size() == 1)
        t->raw = runs[0].rawFont();
    tables.push_back(std::move(t));
    return tables.back().get();
}

} // namespace

bool plainTextRun(const QFont &font, const QString &text, PlainTextRun &run)
{
    const qsizetype n = text.size();
    // Spaces at either end change how Qt measures and aligns the line.
    if (n == 0 || n > 256 || text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    // Letter spacing, capitals, lines and the like are Qt's layout's.
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase || font.underline()
        || font.overline() || font.strikeOut() || font.kerning() == false || font.styleStrategy() & QFont::PreferNoShaping)
        return false;
    FontTable *t = tableFor(font);
    if (!t->raw.isValid())
        return false;
    QList<quint32> glyphs(n);
    QList<QPointF> positions(n);
    qreal x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(text[i].unicode());
        if (!(glyphs[i] = glyphOf(*t, c)))
            return false;
        positions[i] = QPointF(x, 0);
        const float advance = i + 1 < n ? (glyphOf(*t, uchar(text[i + 1].unicode())) ? learnPair(*t, c, uchar(text[i + 1].unicode())) : refused)
                                        : lastAdvance(*t, c);
        if (advance == refused)
            return false;
        x += advance;
    }
    run.glyphs = QGlyphRun();
    run.glyphs.setRawFont(t->raw);
    run.glyphs.setGlyphIndexes(glyphs);
    run.glyphs.setPositions(positions);
    run.width = x;
    run.ascent = t->ascent;
    run.height = t->height;
    return true;
}

} // namespace grid
