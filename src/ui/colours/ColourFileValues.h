#pragma once

// The value forms of a colour file: colours, integers, texts, flags and style names, read from one
// section by key (keys match ignoring case). A required value that is missing or unreadable raises
// EConvertError.

#include "StyleNames.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "platform/core/FeroltException.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

class EConvertError : public FeroltException
{
public:
    explicit EConvertError(const QString &message);
    QString className() const override { return QStringLiteral("EConvertError"); }
};

namespace colourfile {

// Optional blanks, a sign, then decimal digits or hexadecimal ones after "$", "x", "X", "0x" or
// "0X"; decimals must fit 32 bits, up to eight hexadecimal digits are a 32-bit pattern.
std::optional<std::int32_t> parseInteger(const QString &text);
// A colour identifier ("clBtnFace", any case) or a number as above.
std::optional<TColor> parseColour(const QString &text);
// "True" or "False" in any case, or a number (0 false).
std::optional<bool> parseFlag(const QString &text);

// The keys of one section and their values (trimmed, one pair of quotes dropped, at most 2047
// characters), keyed by the key in lower case.
class KeyReader
{
public:
    explicit KeyReader(QHash<QString, QString> values) : m_values(std::move(values)) {}

    std::optional<QString> value(const char *key) const;

    void colour(const char *key, TColor &field) const;
    void integer(const char *key, int &field, int fallback) const;
    void integer8(const char *key, std::int8_t &field, int fallback) const;
    void text(const char *key, QString &field, const char *fallback = "") const;
    void flag(const char *key, bool &field) const;
    void flagNumber(const char *key, bool &field, bool fallback) const;
    void fontStyles(const char *key, TFontStyles &field) const;
    template <class E>
    void name(const char *key, E &field, E (*conversion)(const QString &)) const
    {
        field = conversion(value(key).value_or(QString()));
    }

private:
    QHash<QString, QString> m_values;
};

} // namespace colourfile
