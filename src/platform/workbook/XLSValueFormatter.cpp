/*
 * Converts between date values and serial day numbers, and renders numbers and dates as text from
 * spreadsheet format codes. The two Render functions take a raw workbook format, pick a section,
 * resolve or strip padding, fill and bracket codes, and hand the simpler pattern to
 * FormatDateTimePattern or FormatFloatPattern. Text already computed, such as a fraction or
 * elapsed hours, is passed on in quotes so that the pattern scan copies it unread. Separators and
 * names come from RegionalSettings() during each call, so the same input can give other text once
 * those settings change.
 */
#include "XLSValueFormatter.h"

#include "platform/core/PatternSections.h"

#include "XLSRegional.h"

#include <QLocale>
#include <cmath>

namespace xls {

namespace {
// Day 0. With this start 1 March 1900 is serial 61, which matches the spreadsheet 1900 date system
// from that day on.
const QDate kSerialEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QString withDecimalSeparator(QString text)
{
    const QChar sep = RegionalSettings().DecimalSeparator;
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

QString shortestText(double value)
{
    return withDecimalSeparator(QString::number(value, 'g', QLocale::FloatingPointShortest));
}

bool startsWithCI(const QString &s, qsizetype i, const char *what)
{
    return s.mid(i, qsizetype(strlen(what))).compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// Expects bare digits without sign or decimals. A separator follows a digit when a multiple of
// three digits remains: 1234567 is split with 6 and with 3 left, giving 1,234,567 if the separator
// is a comma.
QString groupThousands(const QString &digits)
{
    const QChar sep = RegionalSettings().ThousandSeparator;
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        out.append(digits.at(i));
        const qsizetype left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out.append(sep);
    }
    return out;
}

// Works in two passes: the scan counts placeholders and collects literals, then the number is
// built from the absolute value using those counts. Literals before the first placeholder become
// the prefix, later ones the suffix. withSign is false when the section itself has to express the
// sign.
QString formatSection(const QString &section, double value, bool withSign)
{
    QString prefix, suffix;
    int intZeros = 0, intTotal = 0, decZeros = 0, decTotal = 0, expDigits = 0;
    bool seenPlaceholder = false, inDecimals = false, thousands = false, exponent = false, expPlus = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        QString literal;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = section.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            literal = section.mid(i + 1, end - i - 1);
            i = end;
        } else if (!exponent && (c == QLatin1Char('0') || c == QLatin1Char('#'))) {
            seenPlaceholder = true;
            if (inDecimals) {
                ++decTotal;
                decZeros += c == QLatin1Char('0') ? 1 : 0;
            } else {
                ++intTotal;
                intZeros += c == QLatin1Char('0') ? 1 : 0;
            }
            continue;
        } else if (exponent && (c == QLatin1Char('0') || c == QLatin1Char('#'))) {
            ++expDigits;
            continue;
        } else if (c == QLatin1Char('.') && !inDecimals && !exponent) {
            inDecimals = true;
            seenPlaceholder = true;
            continue;
        } else if (c == QLatin1Char(',') && !exponent) {
            thousands = true;
            continue;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size() &&
                   (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-')) &&
                   seenPlaceholder && !exponent) {
            exponent = true;
            expPlus = section.at(i + 1) == QLatin1Char('+');
            ++i;
            continue;
        } else {
            literal = c;
        }
        (seenPlaceholder ? suffix : prefix) += literal;
    }
    // A section of pure text, such as a quoted "n/a", shows neither the value nor its sign.
    if (!seenPlaceholder)
        return prefix + suffix;

    const bool negative = value < 0;
    double v = std::fabs(value);
    QString expText;
    if (exponent) {
        int e = v == 0 ? 0 : int(std::floor(std::log10(v)));
        // Several integer placeholders make the exponent a multiple of their count. For ##0.0E+0,
        // 12345 goes from exponent 4 to 3 and shows 12.3E+3; floor rather than truncation takes
        // 0.012 from -2 to -3, giving 12.0E-3.
        if (intTotal > 1)
            e = int(std::floor(double(e) / intTotal)) * intTotal;
        v = v / std::pow(10.0, e);
        // Rounding may carry the mantissa to the next power (9.999 -> 10.00).
        const int step = intTotal > 1 ? intTotal : 1;
        const double scale = std::pow(10.0, decTotal);
        // With ##0.0E+0, 999.96 would round to 1000.0, so the exponent moves from 0 to 3 and the
        // text becomes 1.0E+3.
        if (std::round(v * scale) / scale >= std::pow(10.0, step)) {
            e += step;
            v /= std::pow(10.0, step);
        }
        QString digits = QString::number(std::abs(e));
        while (digits.size() < expDigits)
            digits.prepend(QLatin1Char('0'));
        expText = QLatin1Char('E') + (e < 0 ? QStringLiteral("-") : (expPlus ? QStringLiteral("+") : QString())) + digits;
    }
    const QString fixed = QString::number(v, 'f', decTotal);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? fixed : fixed.left(dot);
    QString decPart = dot < 0 ? QString() : fixed.mid(dot + 1);
    // Decimals asked for by # vanish when they are trailing zeros: 0.0## first turns 1.5 into
    // 1.500, then cuts it back to 1.5.
    while (decPart.size() > decZeros && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    // Grouping comes after the padding so that filled-in zeros count too: 0,000 turns 12 into 0012
    // and then 0,012.
    if (thousands)
        intPart = groupThousands(intPart);
    QString number = intPart;
    if (!decPart.isEmpty())
        number += RegionalSettings().DecimalSeparator + decPart;
    number += expText;
    // A negative value that rounds to zero loses its minus: -0.001 in 0.00 gives 0.00.
    const bool showsZero = number.isEmpty() || number.count(QLatin1Char('0')) + number.count(RegionalSettings().DecimalSeparator) == number.size();
    const QString sign = (withSign && negative && !showsZero) ? QStringLiteral("-") : QString();
    return sign + prefix + number + suffix;
}

QString monthOrMinute(int run, bool minutes, const QDateTime &dt)
{
    const TRegionalSettings &r = RegionalSettings();
    if (minutes)
        return run >= 2 ? QStringLiteral("%1").arg(dt.time().minute(), 2, 10, QLatin1Char('0'))
                        : QString::number(dt.time().minute());
    const int m = dt.date().month();
    switch (run) {
    case 1: return QString::number(m);
    case 2: return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    case 3: return r.ShortMonthNames.value(m - 1);
    default: return r.LongMonthNames.value(m - 1);
    }
}
} // namespace

double DateTimeToSerial(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return double(kSerialEpoch.daysTo(value.toDate()));
    case QMetaType::QTime: return value.toTime().msecsSinceStartOfDay() / kMsPerDay;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return double(kSerialEpoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
    }
    default: return value.toDouble();
    }
}

QDateTime SerialToDateTime(double serial)
{
    // floor keeps the time part from going negative for serials below zero: -0.25 becomes day -1
    // plus 0.75, that is 18:00 on 29 December 1899.
    const double days = std::floor(serial);
    qint64 ms = qint64(std::llround((serial - days) * kMsPerDay));
    QDate date = kSerialEpoch.addDays(qint64(days));
    // Rounding to milliseconds can reach a full day, which QTime cannot hold, so the carry goes
    // into the date.
    if (ms >= qint64(kMsPerDay)) {
        date = date.addDays(1);
        ms = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString FormatDateTimePattern(const QString &pattern, double serial)
{
    const TRegionalSettings &r = RegionalSettings();
    const QDateTime dt = SerialToDateTime(serial);
    const QTime t = dt.time();
    // Looked up in the whole pattern beforehand, because the hour usually stands before the AM/PM
    // mark that changes it.
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    QString out;
    bool lastWasHour = false;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lc)
            ++run;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Tested ahead of the letter cases, otherwise the m in the mark would be read as a month
        // or minute.
        if (startsWithCI(pattern, i, "am/pm")) {
            out += t.hour() < 12 ? r.TimeAMString : r.TimePMString;
            i += 5;
            continue;
        }
        if (startsWithCI(pattern, i, "a/p")) {
            const bool upper = c.isUpper();
            QString s = t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            out += upper ? s.toUpper() : s;
            i += 3;
            continue;
        }
        // Five or more d's insert the regional short date, so ShortDateFormat must not contain
        // such a run itself or the recursion would not end.
        if (lc == QLatin1Char('d')) {
            const int dow = dt.date().dayOfWeek() % 7; // Sunday 0
            if (run == 1) out += QString::number(dt.date().day());
            else if (run == 2) out += two(dt.date().day());
            else if (run == 3) out += r.ShortDayNames.value(dow);
            else if (run == 4) out += r.LongDayNames.value(dow);
            else out += FormatDateTimePattern(r.ShortDateFormat, serial);
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            // Minutes right after an hour or right before seconds, months elsewhere.
            qsizetype next = i + run;
            while (next < pattern.size() && (pattern.at(next) == QLatin1Char(':') || pattern.at(next) == QLatin1Char(' ')))
                ++next;
            const bool beforeSeconds = next < pattern.size() && pattern.at(next).toLower() == QLatin1Char('s') &&
                                       i + run < pattern.size() && pattern.at(i + run) == QLatin1Char(':');
            // In h:mm the hour flag makes this minutes, in mm:ss the colon and the s do; a run of
            // three or more is a month name in either place.
            out += monthOrMinute(int(run), (lastWasHour || beforeSeconds) && run <= 2, dt);
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += run <= 2 ? two(dt.date().year() % 100) : QString::number(dt.date().year());
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            int h = t.hour();
            if (twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run >= 2 ? two(h) : QString::number(h);
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            lastWasHour = false;
        } else if (lc == QLatin1Char('z')) {
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec() / 100);
        } else if (c == QLatin1Char('/')) {
            out += QString(run, r.DateSeparator);
        } else if (c == QLatin1Char(':')) {
            out += QString(run, r.TimeSeparator);
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

// The section is chosen by the unrounded value, and zero in a two-section pattern uses the first.
// splitPatternSections must return at least one section, since at(0) is read without a check.
QString FormatFloatPattern(const QString &pattern, double value)
{
    const QStringList sections = ferolt::core::splitPatternSections(pattern);
    if (sections.size() >= 3 && value == 0)
        return formatSection(sections.at(2), value, false);
    if (sections.size() >= 2 && value < 0)
        return formatSection(sections.at(1), value, false);
    return formatSection(sections.at(0), value, true);
}

QString RenderDateWithFormat(double serial, const QString &format)
{
    QString f = format;
    const qsizetype semi = f.indexOf(QLatin1Char(';'));
    if (semi >= 0)
        f = f.left(semi);
    // The pair has to go before the single underscore, whose rule would leave the minus behind.
    f.replace(QLatin1String("_-"), QLatin1String(" "));
    f.replace(QLatin1Char('_'), QLatin1Char(' '));
    f.remove(QLatin1Char('\\'));
    f.remove(QLatin1String("-*"));
    f.remove(QLatin1Char('*'));
    // Minutes are made explicit here because [h] is replaced by a quoted number below, and quoted
    // text does not set the hour flag in FormatDateTimePattern.
    f.replace(QLatin1String(":mm"), QLatin1String(":nn"));
    f.replace(QLatin1String(".0"), QLatin1String(".z"));
    const QDateTime dt = SerialToDateTime(serial);
    f.replace(QLatin1String("mmmmm"), quoted(RegionalSettings().LongMonthNames.value(dt.date().month() - 1).left(1)));
    // Rounded to whole seconds first, so that a product just under a full hour is not floored to
    // the hour before. Elapsed units run on past a day: 1.5 gives 129600 seconds, hence 36 for [h]
    // and 2160 for [mm].
    const double totalSeconds = std::floor(serial * 86400.0 + 0.5);
    f.replace(QLatin1String("[h]"), quoted(QString::number(qint64(std::floor(totalSeconds / 3600)))));
    f.replace(QLatin1String("[mm]"), quoted(QString::number(qint64(std::floor(totalSeconds / 60)))));
    f.replace(QLatin1String("[ss]"), quoted(QString::number(qint64(totalSeconds))));
    return FormatDateTimePattern(f, serial);
}

namespace {
// The fraction text of f for the denominator part d; empty for a numerator of 0.
QString fractionText(double f, const QString &d)
{
    int bestDen = 2;
    int bestNum = int(std::lround(2 * f));
    if (d.contains(QLatin1Char('?'))) {
        const int marks = int(d.count(QLatin1Char('?')));
        const int maxDen = marks == 2 && d.size() == 2 ? 99 : (marks == 3 && d.size() == 3 ? 999 : 9);
        double bestError = std::fabs(f - double(bestNum) / bestDen);
        for (int den = maxDen; den >= 1; --den) {
            const int num = int(std::lround(f * den));
            const double error = std::fabs(f - double(num) / den);
            // Counting down with ties going to the smaller denominator yields lowest terms: 0.25
            // first fits as 2/8, then 1/4 replaces it.
            if (error < bestError || (error == bestError && den < bestDen)) {
                bestError = error;
                bestDen = den;
                bestNum = num;
            }
        }
    } else {
        // A fixed denominator is kept unreduced, so 0.25 with 8 gives 2/8. Text that is not a
        // number counts as 1.
        bestDen = qMax(1, d.toInt());
        bestNum = int(std::lround(f * bestDen));
    }
    if (bestNum == 0)
        return QString();
    return QStringLiteral("%1/%2").arg(bestNum).arg(bestDen);
}

void removeLoneParenthesis(QString &f)
{
    const bool open = f.contains(QLatin1Char('(')), close = f.contains(QLatin1Char(')'));
    if (open && !close)
        f.remove(QLatin1Char('('));
    if (close && !open)
        f.remove(QLatin1Char(')'));
}
} // namespace

QString RenderNumberWithFormat(double value, const QString &format)
{
    if (format.isEmpty())
        return shortestText(value);
    QString f = format;
    double v = value;
    if (f.endsWith(QLatin1Char('%'))) {
        f.replace(QLatin1String("%"), QLatin1String("\"%\""));
        v *= 100;
    }
    const qsizetype semi = f.indexOf(QLatin1Char(';'));
    if (v < 0 && semi >= 0) {
        const qsizetype next = f.indexOf(QLatin1Char(';'), semi + 1);
        f = f.mid(semi + 1, next < 0 ? -1 : next - semi - 1);
        // The negative section carries its own sign or parentheses, as the spreadsheet shows it.
        v = -v;
    } else if (semi >= 0) {
        f = f.left(semi);
    }
    const QString currency = RegionalSettings().CurrencyString;
    // An empty currency would leave padded empty, and replacing an empty string would insert a
    // space between all the characters.
    if (!currency.isEmpty()) {
        QString padded;
        for (QChar c : currency)
            padded += QLatin1Char('_') + c;
        f.replace(padded, QLatin1String(" "));
    }
    // These pairs go before the single underscore, which turns into three spaces, and before the
    // parenthesis check, which would otherwise count the bracket of a padding code.
    f.remove(QLatin1String("_-"));
    f.remove(QLatin1String("_("));
    f.remove(QLatin1String("_)"));
    f.replace(QLatin1Char('_'), QLatin1String("   "));
    f.remove(QLatin1Char('\\'));
    f.remove(QLatin1String("-*"));
    f.remove(QLatin1Char('*'));
    f.replace(QLatin1String("( ("), QLatin1String("("));
    removeLoneParenthesis(f);
    // Drops leading bracket groups, such as a colour; several may follow one another, and an
    // unclosed one ends the loop.
    while (f.startsWith(QLatin1Char('['))) {
        const qsizetype close = f.indexOf(QLatin1Char(']'));
        if (close < 0)
            break;
        f = f.mid(close + 1);
    }
    // For 5.25 in # ?/? the fraction becomes the quoted text 1/4, which passes through as a
    // literal, and the whole part 5 fills the #. Truncating matters: with 5.75 left in v, the #
    // would round up to 6.
    const qsizetype fraction = f.indexOf(QLatin1String("?/"));
    if (fraction >= 0) {
        const qsizetype denStart = fraction + 2;
        qsizetype denEnd = f.indexOf(QLatin1Char(' '), denStart);
        if (denEnd < 0)
            denEnd = f.size();
        const double whole = std::trunc(v);
        const QString text = fractionText(std::fabs(v - whole), f.mid(denStart, denEnd - denStart));
        f = f.left(fraction) + quoted(text) + f.mid(denEnd);
        f.remove(QLatin1Char('?'));
        // The whole part alone stands before the fraction.
        v = whole;
    }
    return FormatFloatPattern(f, v);
}

} // namespace xls
