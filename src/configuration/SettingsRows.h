#pragma once

// The one loader and writer of settings rows. A section describes each of its rows once (number,
// kind of value, default, label, category) bound to its field; loading and storing walk that
// description in order. A stored value that does not convert, or lies outside the row's range,
// gives the row's default: a bad row never stops the loading of the others.

#include <QString>
#include <climits>
#include <limits>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

// SYS_SETTINGS_LOCAL rows of the logged-on user (keyed by SETTING_TYPE) or SYS_SETTINGS_GLOBAL
// rows (keyed by ID).
enum class SettingsTable { Local, Global };

enum class RowKind { Flag, Integer, Enumeration, Text, Decimal };

struct SettingsRow
{
    int number = 0;
    RowKind kind = RowKind::Text;
    QString defaultText; // the value a missing or unusable row reads as, in its stored form
    QString label;
    QString category;
    std::function<void(const QString &)> read; // given the stored text ("" when missing)
    std::function<QString()> write;
    std::function<void(db::FbTransaction *)> afterWrite; // extra work right after the row's post
};

// Strict decimal integer (blanks around allowed); false for anything else.
bool parseInteger(const QString &text, long long &value);

class SettingsRows
{
public:
    explicit SettingsRows(SettingsTable table, const QString &category = QString());

    // Rows added after this call carry that category.
    SettingsRows &category(const QString &text);

    // "-1" is true, every other number false; no number gives the default.
    SettingsRows &flag(int number, const char *label, bool &field, bool defaultValue = false);

    // A whole number in [min, max]; anything else gives the default.
    template <class T>
    SettingsRows &integer(int number, const char *label, T &field, long long defaultValue,
                          long long min = std::numeric_limits<T>::min(), long long max = std::numeric_limits<T>::max())
    {
        static_assert(std::is_integral_v<T>);
        return add(number, RowKind::Integer, label, QString::number(defaultValue),
                   [&field, defaultValue, min, max](const QString &t) {
                       long long v = 0;
                       field = T(parseInteger(t, v) && v >= min && v <= max ? v : defaultValue);
                   },
                   [&field] { return QString::number(static_cast<long long>(field)); });
    }

    // An enumeration stored as its ordinal; an ordinal outside [first, last] gives the default.
    template <class E>
    SettingsRows &enumeration(int number, const char *label, E &field, E defaultValue, E first, E last)
    {
        const long long d = static_cast<long long>(defaultValue), lo = static_cast<long long>(first),
                        hi = static_cast<long long>(last);
        return add(number, RowKind::Enumeration, label, QString::number(d),
                   [&field, d, lo, hi](const QString &t) {
                       long long v = 0;
                       field = E(parseInteger(t, v) && v >= lo && v <= hi ? v : d);
                   },
                   [&field] { return QString::number(static_cast<long long>(field)); });
    }

    // An enumeration through a conversion of stored numbers that maps every number to a member.
    template <class E, class Convert>
    SettingsRows &converted(int number, const char *label, E &field, long long defaultValue, Convert convert)
    {
        return add(number, RowKind::Enumeration, label, QString::number(defaultValue),
                   [&field, defaultValue, convert](const QString &t) {
                       long long v = 0;
                       field = E(convert(parseInteger(t, v) && v >= INT_MIN && v <= INT_MAX ? v : defaultValue));
                   },
                   [&field] { return QString::number(static_cast<long long>(field)); });
    }

    // The text unchanged; a missing row reads as the default (as a rule empty).
    SettingsRows &text(int number, const char *label, QString &field, const QString &defaultValue = QString());
    // Stored with "."; the locale's comma form of older rows still reads.
    SettingsRows &decimal(int number, const char *label, double &field, double defaultValue);
    // A row with an encoding of its own.
    SettingsRows &custom(int number, RowKind kind, const char *label, std::function<void(const QString &)> read,
                         std::function<QString()> write);
    // Work to do right after the last added row was written (in the writer's transaction).
    SettingsRows &afterWrite(std::function<void(db::FbTransaction *)> hook);

    // Reads every row in order; without a connected company database every row takes its
    // default. 0; database errors pass to the caller.
    std::uint8_t load(db::FbTransaction *Transaktion) const;
    // Writes every row in order through a writer in the phase of this table; 255 without one.
    std::uint8_t store(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber) const;

    const std::vector<SettingsRow> &rows() const { return m_rows; }
    SettingsTable table() const { return m_table; }

private:
    SettingsRows &add(int number, RowKind kind, const char *label, const QString &defaultText,
                      std::function<void(const QString &)> read, std::function<QString()> write);

    SettingsTable m_table;
    QString m_category;
    std::vector<SettingsRow> m_rows;
};

inline QString flagText(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace ferolt::configuration
