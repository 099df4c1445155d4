#include "TextMetrics.h"

#include "platform/richtext/RichTextFormat.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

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

namespace {

enum class Fallback { Sans, Serif, Mono };

struct Substitute
{
    QString family; // metric-compatible where one exists
    Fallback fallback;
};

// Windows font names of templates (lower case; the codepage variants "CE", "CYR" and the like
// share the metrics of their base font).
const QHash<QString, Substitute> &substitutes()
{
    static const QHash<QString, Substitute> table = [] {
        QHash<QString, Substitute> t;
        auto add = [&](const QString &to, Fallback fb, std::initializer_list<const char *> names) {
            for (const char *n : names)
                t.insert(QString::fromLatin1(n), Substitute{to, fb});
        };
        const QString sans = QStringLiteral("Liberation Sans"), serif = QStringLiteral("Liberation Serif"),
                      mono = QStringLiteral("Liberation Mono"), dejaSans = QStringLiteral("DejaVu Sans"),
                      dejaSerif = QStringLiteral("DejaVu Serif"), dejaMono = QStringLiteral("DejaVu Sans Mono");
        add(sans, Fallback::Sans,
            {"arial", "arial baltic", "arial ce", "arial cyr", "arial greek", "arial tur", "helvetica",
             "microsoft sans serif", "ms sans serif"});
        add(serif, Fallback::Serif,
            {"times new roman", "times new roman baltic", "times new roman ce", "times new roman cyr",
             "times new roman greek", "times new roman tur", "times"});
        add(mono, Fallback::Mono,
            {"courier new", "courier new baltic", "courier new ce", "courier new cyr", "courier new greek",
             "courier new tur", "courier"});
        add(QStringLiteral("Carlito"), Fallback::Sans, {"calibri"});
        add(QStringLiteral("Caladea"), Fallback::Serif, {"cambria"});
        // No metric-compatible font at hand: the DejaVu face of the same kind.
        add(dejaSans, Fallback::Sans,
            {"arial black", "comic sans ms", "estrangelo edessa", "franklin gothic medium", "gautami", "impact",
             "kartika", "latha", "lucida sans", "lucida sans unicode", "mangal", "marlett", "mv boli", "raavi",
             "script", "segoe ui", "shruti", "small fonts", "sylfaen", "symbol", "system", "tahoma",
             "trebuchet ms", "tunga", "verdana", "vrinda", "webdings", "wingdings", "wst_czec", "wst_engl",
             "wst_fren", "wst_germ", "wst_ital", "wst_span", "wst_swed"});
        add(dejaSerif, Fallback::Serif, {"georgia", "ms serif", "palatino linotype", "roman"});
        add(dejaMono, Fallback::Mono, {"fixedsys", "lucida console", "modern", "terminal"});
        return t;
    }();
    return table;
}

} // namespace

QString substituteFamily(const QString &family)
{
    static QHash<QString, QString> resolved; // the font database is slow to ask
    const QString key = family.trimmed().toLower();
    if (auto it = resolved.constFind(key); it != resolved.constEnd())
        return it.value().isEmpty() ? family : it.value();
    QString to;
    if (auto it = substitutes().constFind(key); it != substitutes().constEnd()) {
        to = it->family;
        if (!QFontDatabase::hasFamily(to)) {
            switch (it->fallback) {
            case Fallback::Sans: to = QStringLiteral("DejaVu Sans"); break;
            case Fallback::Serif: to = QStringLiteral("DejaVu Serif"); break;
            case Fallback::Mono: to = QStringLiteral("DejaVu Sans Mono"); break;
            }
        }
    }
    resolved.insert(key, to);
    return to.isEmpty() ? family : to;
}

namespace {

// A text measured once is not measured again: the layout's second pass, and repeated texts
// (captions, labels of every row), ask the same questions as the first. Kept per thread and
// emptied when it grows large.
struct MeasureKey
{
    QFont font;
    QString text;
    int width;
    bool wrap;
    bool operator==(const MeasureKey &) const = default;
};
size_t qHash(const MeasureKey &k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.font, k.text, k.width, k.wrap);
}

constexpr qsizetype MeasureCacheLimit = 100000;
// Rich texts are larger: fewer of them are kept.
constexpr qsizetype RichCacheLimit = 5000;

// A rich text laid out or converted once: the same descriptions come back in both passes and on
// every row that repeats them.
struct RichKey
{
    QByteArray bytes;
    QString family;
    QFont font;
    int width;
    bool operator==(const RichKey &) const = default;
};
size_t qHash(const RichKey &k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.bytes, k.family, k.font, k.width);
}

template <typename V, typename K>
V &remembered(QHash<K, V> &cache, K &&key, const std::function<V()> &measure, qsizetype limit = MeasureCacheLimit)
{
    auto it = cache.find(key);
    if (it != cache.end())
        return it.value();
    if (cache.size() >= limit)
        cache.clear();
    return cache.insert(std::move(key), measure()).value();
}

QByteArray inFont(const QByteArray &bytes, const QFont &font);
std::shared_ptr<QTextDocument> laidOutRichText(const QByteArray &bytes, const QFont &font, int width);

} // namespace

QFont substitutedFont(const QFont &font)
{
    QFont f = font;
    f.setFamily(substituteFamily(font.family()));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // No ligatures: a PDF's text layer then holds every letter ("Artikel", not "Ar kel"), so
    // search and copy find the words.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QByteArray richTextInFont(const QByteArray &bytes, const QFont &font)
{
    if (bytes.isEmpty())
        return bytes;
    thread_local QHash<RichKey, QByteArray> cache;
    return remembered<QByteArray>(cache, RichKey{bytes, QString(), font, 0}, [&] { return inFont(bytes, font); }, RichCacheLimit);
}

namespace {

QByteArray inFont(const QByteArray &bytes, const QFont &font)
{
    QTextDocument doc;
    ferolt::richtext::fromBytes(bytes, doc);
    QTextCursor alles(&doc);
    alles.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({substituteFamily(font.family())});
    alles.mergeCharFormat(f);
    // A text typed in an editor carries the editor's size on its runs; printed, it is the
    // template's (a description larger than its position line).
    if (font.pointSizeF() > 0) {
        QTextCharFormat groesse;
        groesse.setFontPointSize(font.pointSizeF());
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment teil = it.fragment();
                if (!teil.isValid() || teil.charFormat().fontPointSize() != ferolt::richtext::EditorPointSize)
                    continue;
                QTextCursor c(&doc);
                c.setPosition(teil.position());
                c.setPosition(teil.position() + teil.length(), QTextCursor::KeepAnchor);
                c.mergeCharFormat(groesse);
            }
    }
    return ferolt::richtext::toBytes(doc);
}

} // namespace

void unshapedRuns(QTextDocument &doc)
{
    QTextCursor alles(&doc);
    alles.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontStyleStrategy(QFont::PreferNoShaping);
    alles.mergeCharFormat(f);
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

struct LineInkTable::Private
{
    struct Glyph
    {
        bool known = false;
        bool boundable = false;
        double advance = 0;
        QRectF ink; // from the pen position on the line's top
    };
    QFontMetricsF fm;
    QRawFont primary;
    bool plain; // no decoration or spacing of the font's own
    double ascent;
    std::vector<Glyph> latin = std::vector<Glyph>(0x300); // looked up by code, the most frequent
    QHash<char16_t, Glyph> others;

    explicit Private(const QFont &font)
        : fm(metrics(font)), primary(QRawFont::fromFont(substitutedFont(font))), ascent(fm.ascent())
    {
        const auto own = QFont::LetterSpacingResolved | QFont::WordSpacingResolved | QFont::CapitalizationResolved;
        plain = !font.underline() && !font.overline() && !font.strikeOut() && !(font.resolveMask() & own)
                && (font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched);
    }

    // Latin letters, punctuation and currency signs: drawn glyph by glyph at their advances.
    static bool unshaped(char16_t u)
    {
        return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x300 && u != 0xad) || (u >= 0x2010 && u <= 0x2027)
               || (u >= 0x2030 && u <= 0x205e) || (u >= 0x20a0 && u <= 0x20cf);
    }

    const Glyph &glyph(char16_t u)
    {
        Glyph &g = u < latin.size() ? latin[u] : others[u];
        if (!g.known) {
            g.known = true;
            // A glyph from a fallback font may raise the line's ascent: only the font's own count.
            g.boundable = unshaped(u) && primary.supportsCharacter(QChar(u));
            if (g.boundable) {
                const QChar c(u);
                g.advance = fm.horizontalAdvance(c);
                const QRectF r = fm.boundingRect(c);
                if (r.width() > 0 && r.height() > 0)
                    g.ink = r.translated(0, ascent);
            }
        }
        return g;
    }
};

LineInkTable::LineInkTable(const QFont &font) : d(std::make_unique<Private>(font)) {}

LineInkTable::~LineInkTable() = default;

std::optional<LineInk> LineInkTable::of(const QString &line)
{
    if (!d->plain)
        return std::nullopt;
    constexpr double um = 25400.0 / ReferenceDpi;
    LineInk out;
    double x = 0;
    double trailing = 0;
    for (const QChar c : line) {
        const Private::Glyph &g = d->glyph(c.unicode());
        if (!g.boundable)
            return std::nullopt;
        if (!g.ink.isEmpty())
            out.ink |= g.ink.translated(x, 0);
        trailing = c.isSpace() ? trailing + g.advance : 0;
        x += g.advance;
    }
    out.advance = x * um;
    out.trailing = trailing * um;
    out.ink = QRectF(out.ink.left() * um, out.ink.top() * um, out.ink.width() * um, out.ink.height() * um);
    return out;
}

LineInkTable &lineInkTable(const QFont &font)
{
    thread_local QHash<QString, std::shared_ptr<LineInkTable>> cache;
    std::shared_ptr<LineInkTable> &t = cache[font.key()];
    if (!t)
        t = std::make_shared<LineInkTable>(font);
    return *t;
}

namespace {

QStringList measuredWrap(const QString &text, const QFont &font, int width, bool wordWrap);

} // namespace

int lineHeight(const QFont &font)
{
    // Asked for every text, mostly in the font of the text before: that one is kept at hand.
    thread_local std::optional<std::pair<QFont, int>> last;
    if (last && last->first == font)
        return last->second;
    thread_local QHash<MeasureKey, int> cache;
    const int h = remembered<int>(cache, MeasureKey{font, QString(), 0, false},
                                  [&] { return toMicrometres(metrics(font).lineSpacing()); });
    last.emplace(font, h);
    return h;
}

int textWidth(const QString &text, const QFont &font)
{
    thread_local QHash<MeasureKey, int> cache;
    return remembered<int>(cache, MeasureKey{font, text, 0, false},
                           [&] { return toMicrometres(metrics(font).horizontalAdvance(text)); });
}

int richTextHeight(const QByteArray &bytes, const QFont &font, int width)
{
    thread_local QHash<RichKey, int> cache;
    return remembered<int>(cache, RichKey{bytes, QString(), font, width},
                           [&] { return toMicrometres(measuredRichText(bytes, font, width)->size().height()); }, RichCacheLimit);
}

std::shared_ptr<QTextDocument> measuredRichText(const QByteArray &bytes, const QFont &font, int width)
{
    // A laid-out document weighs more than its height: fewer are kept, enough for a long document.
    thread_local QHash<RichKey, std::shared_ptr<QTextDocument>> cache;
    return remembered<std::shared_ptr<QTextDocument>>(cache, RichKey{bytes, QString(), font, width},
                                                      [&] { return laidOutRichText(bytes, font, width); }, 1000);
}

double referenceScale(double deviceDpi)
{
    return deviceDpi / ReferenceDpi;
}

int stretchedRichTextHeight(const QByteArray &bytes, const QFont &font, int width)
{
    thread_local QHash<RichKey, int> cache;
    return remembered<int>(
        cache, RichKey{bytes, QString(), font, width},
        [&] {
            const QStringList lines = wrapText(ferolt::richtext::toPlainText(bytes), font, width, true);
            return std::max(int(lines.size()) * lineHeight(font), richTextHeight(bytes, font, width));
        },
        RichCacheLimit);
}

namespace {

std::shared_ptr<QTextDocument> laidOutRichText(const QByteArray &bytes, const QFont &font, int width)
{
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(const_cast<QImage *>(&referenceDevice()));
    doc->setDocumentMargin(0);
    doc->setDefaultFont(substitutedFont(font));
    ferolt::richtext::fromBytes(bytes, *doc);
    ferolt::richtext::removeHiddenRuns(*doc);
    unshapedRuns(*doc);
    doc->setTextWidth(width * ReferenceDpi / 25400.0);
    return doc;
}

} // namespace

namespace {

// The rest of a rich text from a position on. A list begun above the position goes on counting
// below it: the rest cannot start a list at a number, so its items carry their numbers as text,
// hanging where the list's numbers hang; a paragraph cut in its middle goes on without a marker.
QByteArray restMitListen(const QTextDocument &original, int von)
{
    const std::unique_ptr<QTextDocument> doc(original.clone());
    const QTextBlock erster = doc->findBlock(von);
    std::vector<QTextBlock> weiter;
    for (QTextBlock b = erster; b.isValid(); b = b.next()) {
        QTextList *l = b.textList();
        if (!l || l->item(0).position() >= von)
            continue;
        const bool mitte = b == erster && b.position() < von;
        // Bullets go on as bullets.
        if (mitte || l->format().style() <= QTextListFormat::ListDecimal)
            weiter.push_back(b);
    }
    // From the end: a number put in leaves the positions before it as they were.
    for (auto it = weiter.rbegin(); it != weiter.rend(); ++it) {
        QTextBlock b = *it;
        QTextList *l = b.textList();
        const bool mitte = b == erster && b.position() < von;
        const QString nummer = mitte ? QString() : l->itemText(b) + QLatin1Char(' ');
        // Taken out of its list, the paragraph keeps the list's indent.
        l->remove(b);
        QTextBlockFormat f = b.blockFormat();
        QTextCursor c(b);
        if (!nummer.isEmpty()) {
            const QTextCharFormat zeichen = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
            const QFontMetricsF fm(zeichen.font().resolve(doc->defaultFont()), &referenceDevice());
            f.setTextIndent(-fm.horizontalAdvance(nummer));
            c.insertText(nummer, zeichen);
        }
        c.setBlockFormat(f);
    }
    QTextCursor c(doc.get());
    c.setPosition(von);
    c.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
    QTextDocument d;
    QTextCursor(&d).insertFragment(c.selection());
    // The fragment's first paragraph takes the format of the paragraph it went into; it keeps its
    // own, and a paragraph cut in its middle goes on without its first line's indent.
    if (const QTextBlock anfang = doc->findBlock(von); !anfang.textList()) {
        QTextBlockFormat f = anfang.blockFormat();
        if (anfang.position() < von)
            f.setTextIndent(0);
        QTextCursor(&d).setBlockFormat(f);
    }
    return ferolt::richtext::toBytes(d);
}

} // namespace

std::optional<std::pair<QByteArray, QByteArray>> splitRichText(const QByteArray &bytes, const QFont &font, int width, int room)
{
    const std::shared_ptr<QTextDocument> doc = laidOutRichText(bytes, font, width);
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // The starts of the lines outside tables after the first one, with their tops.
    std::vector<std::pair<int, int>> starts;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (QTextCursor(b).currentTable())
            continue;
        const double top = layout->blockBoundingRect(b).top();
        const QTextLayout *l = b.layout();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const int position = b.position() + l->lineAt(i).textStart();
            if (position > 0)
                starts.emplace_back(position, toMicrometres(top + l->lineAt(i).y()));
        }
    }
    const auto part = [&](int from, int to) {
        QTextCursor c(doc.get());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        QTextDocument d;
        QTextCursor(&d).insertFragment(c.selection());
        return ferolt::richtext::toBytes(d);
    };
    const int end = doc->characterCount() - 1;
    // The last start whose lines above fit; a start measured too high by the plain-text lines
    // gives way to the one before.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        if (it->second > room || it->first >= end)
            continue;
        // Cut at a paragraph's start, the part above ends with the paragraph before: the break
        // between them would open an empty one (an empty list item with its number).
        const bool amAbsatz = doc->findBlock(it->first).position() == it->first;
        QByteArray first = part(0, amAbsatz ? it->first - 1 : it->first);
        if (stretchedRichTextHeight(first, font, width) > room)
            continue;
        return std::make_pair(std::move(first), restMitListen(*doc, it->first));
    }
    return std::nullopt;
}

QString fittedText(const QString &text, const QFont &font, int width)
{
    if (textWidth(text, font) <= width)
        return text;
    qsizetype passt = 0, zuLang = text.size();
    while (zuLang - passt > 1) {
        const qsizetype mitte = (passt + zuLang) / 2;
        (textWidth(text.left(mitte), font) <= width ? passt : zuLang) = mitte;
    }
    return text.left(passt);
}

QStringList wrapText(const QString &text, const QFont &font, int width, bool wordWrap)
{
    if (!wordWrap) {
        // Most texts are one line.
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
            return {text};
        return measuredWrap(text, font, width, false);
    }
    thread_local QHash<MeasureKey, QStringList> cache;
    return remembered<QStringList>(cache, MeasureKey{font, text, width, true},
                                   [&] { return measuredWrap(text, font, width, true); });
}

namespace {

QStringList measuredWrap(const QString &text, const QFont &font, int width, bool wordWrap)
{
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    if (!wordWrap)
        return paragraphs;
    const QFontMetricsF &fm = metrics(font);
    const double limit = width * ReferenceDpi / 25400.0;
    QStringList lines;
    // A word wider than the line (a long article number) breaks where the line ends, after its
    // last hyphen or slash there when it has one, instead of running into the next column.
    const auto zerlegen = [&](QString w) {
        while (w.size() > 1 && fm.horizontalAdvance(w) > limit) {
            qsizetype n = 1;
            while (n < w.size() && fm.horizontalAdvance(w.left(n + 1)) <= limit)
                ++n;
            // Not after a leading hyphen: that line would hold the hyphen alone.
            for (qsizetype i = n; i > 1; --i)
                if (w[i - 1] == QLatin1Char('-') || w[i - 1] == QLatin1Char('/')) {
                    n = i;
                    break;
                }
            lines << w.left(n);
            w = w.mid(n);
        }
        return w;
    };
    for (const QString &p : paragraphs) {
        const QStringList words = p.split(QLatin1Char(' '));
        QString line;
        for (const QString &w : words) {
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line = zerlegen(w);
        }
        lines << line;
    }
    return lines;
}

} // namespace

} // namespace report
