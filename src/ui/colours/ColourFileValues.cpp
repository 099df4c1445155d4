/*
 * Turns the texts of one section into typed values. A KeyReader method first looks its key up
 * through value(), then hands the text to a parser; parseColour() and parseFlag() both fall back
 * on parseInteger(). A parser reports failure as an empty optional, and the reader method decides
 * what that means: colour() and flag() throw, while the integer readers take the caller's
 * fallback.
 */
#include "ColourFileValues.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AsciiCase.h"

#include <QLocale>
#include <array>

// record() is called from this body, not from the base constructor, because only here is the
// object already an EConvertError: a virtual call such as className() now reaches this class's
// override.
EConvertError::EConvertError(const QString &message) : FeroltException(message, Deferred{}) { record(); }

namespace colourfile {

namespace {

struct ColourIdent
{
    const char *name;
    // Unsigned, since a constant such as 0xFF00000F does not fit a signed 32-bit field and would
    // be refused as narrowing in the braces.
    std::uint32_t value;
};

// The colour identifiers of the files, with the values the files mean by them.
constexpr std::array<ColourIdent, 52> kColourIdents{{
    {"clBlack", 0x000000},          {"clMaroon", 0x000080},       {"clGreen", 0x008000},
    {"clOlive", 0x008080},          {"clNavy", 0x800000},         {"clPurple", 0x800080},
    {"clTeal", 0x808000},           {"clGray", 0x808080},         {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},            {"clLime", 0x00FF00},         {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},      {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},          {"clMoneyGreen", 0xC0DCC0},   {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},          {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", 0xFF00000A}, {"clActiveCaption", 0xFF000002}, {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},   {"clBtnFace", 0xFF00000F},    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},    {"clBtnText", 0xFF000012},    {"clCaptionText", 0xFF000009},
    {"clGradientActiveCaption", 0xFF00001B}, {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},     {"clHighlight", 0xFF00000D},  {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},     {"clInactiveBorder", 0xFF00000B}, {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013}, {"clInfoBk", 0xFF000018}, {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},         {"clMenuBar", 0xFF00001E},    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},     {"clScrollBar", 0xFF000000},  {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},      {"clWindow", 0xFF000005},     {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},   {"clNone", 0x1FFFFFFF},       {"clDefault", 0x20000000},
}};

constexpr int kMaxValueLength = 2047;

// Gives 0 to 15, or -1 for anything but an ASCII hexadecimal digit.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

// Works left to right in one pass, and nothing may follow the last digit: " 12" gives 12, "12 "
// gives nothing.
std::optional<std::int32_t> parseInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Empty text, a lone sign or a bare prefix such as "$" ends here, as no digit follows.
    if (i >= n)
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        // isDigit() also accepts the digits of other scripts, so the test for codes below 128 is
        // needed.
        const int d = hex ? hexDigit(text[i]) : (text[i].isDigit() && text[i].unicode() < 128 ? text[i].unicode() - '0' : -1);
        if (d < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint64_t(d);
        // Checked after each digit, so the next multiplication starts from at most 32 bits and
        // cannot overflow the 64-bit value.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // "$FF00000F" becomes -16777201, the same bits as the system colour; in decimal,
        // 4278190095 is refused below.
        const auto pattern = std::int32_t(std::uint32_t(value));
        // Negated as unsigned, because the lowest 32-bit integer has no positive counterpart.
        return negative ? std::int32_t(0u - std::uint32_t(pattern)) : pattern;
    }
    if (negative) {
        // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
        if (value > 0x80000000ull)
            return std::nullopt;
        return std::int32_t(-std::int64_t(value));
    }
    if (value > 0x7FFFFFFFull)
        return std::nullopt;
    return std::int32_t(value);
}

// No identifier can be read as a number, so trying the names first never hides one.
std::optional<TColor> parseColour(const QString &text)
{
    for (const ColourIdent &c : kColourIdents)
        if (equalsIgnoringAsciiCase(text, QLatin1String(c.name)))
            return TColor(c.value);
    return parseInteger(text);
}

std::optional<bool> parseFlag(const QString &text)
{
    if (equalsIgnoringAsciiCase(text, QStringLiteral("True")))
        return true;
    if (equalsIgnoringAsciiCase(text, QStringLiteral("False")))
        return false;
    if (const auto n = parseInteger(text))
        return *n != 0;
    bool ok = false;
    // Reached by fractions and by integers beyond 32 bits: "0.5" and "3000000000" are true, "0.0"
    // is false. The C locale fixes the point as decimal sign.
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return d != 0.0;
    return std::nullopt;
}

// An absent key gives an empty optional, a key without text an empty string; text() relies on the
// difference.
std::optional<QString> KeyReader::value(const char *key) const
{
    const auto it = m_values.constFind(QString::fromLatin1(key).toLower());
    if (it == m_values.constEnd())
        return std::nullopt;
    return it->left(kMaxValueLength);
}

// A missing key is treated as empty text and so raises the error too. The field is written last
// and keeps its old value on a throw.
void KeyReader::colour(const char *key, TColor &field) const
{
    const QString v = value(key).value_or(QString());
    const auto c = parseColour(v);
    if (!c)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(v));
    field = *c;
}

// Missing and unreadable values both yield the fallback without an error.
void KeyReader::integer(const char *key, int &field, int fallback) const
{
    const auto v = value(key);
    const auto n = v ? parseInteger(*v) : std::nullopt;
    field = n.value_or(fallback);
}

// 200 is stored as -56 and 300 as 44; the fallback is narrowed in the same way.
void KeyReader::integer8(const char *key, std::int8_t &field, int fallback) const
{
    int wide = 0;
    integer(key, wide, fallback);
    field = std::int8_t(std::uint8_t(wide & 0xFF)); // the low eight bits, as a signed value
}

void KeyReader::text(const char *key, QString &field, const char *fallback) const
{
    field = value(key).value_or(QString::fromLatin1(fallback));
}

void KeyReader::flag(const char *key, bool &field) const
{
    const QString v = value(key).value_or(QString());
    const auto f = parseFlag(v);
    if (!f)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger boolescher Wert").arg(v));
    field = *f;
}

// Unlike flag(), this reads integers only, so the word "True" yields the fallback.
void KeyReader::flagNumber(const char *key, bool &field, bool fallback) const
{
    int n = 0;
    integer(key, n, fallback ? 1 : 0);
    field = n != 0;
}

void KeyReader::fontStyles(const char *key, TFontStyles &field) const
{
    field = TextZuFontStyles(value(key).value_or(QString()));
}

} // namespace colourfile
