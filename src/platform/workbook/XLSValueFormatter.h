#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Rendering of numbers and date-times through format patterns, with the regional settings.
namespace xls {

// Days since 30 Dec 1899 with the time of day as fraction (the spreadsheet date serial).
double DateTimeToSerial(const QVariant &value);
QDateTime SerialToDateTime(double serial);

// Date-time pattern letters: d dd ddd dddd, m mm mmm mmmm (minutes after h or before :s),
// yy yyyy, h hh, n nn, s ss, z zzz, AM/PM am/pm A/P a/p, "/" and ":" separators, quoted literals.
QString FormatDateTimePattern(const QString &pattern, double serial);
// Number pattern of "0", "#", ",", ".", "E+"/"E-", quoted literals and ";" sections.
QString FormatFloatPattern(const QString &pattern, double value);

// The date and number paths of the cell value formatter (format already stripped of "[$...]").
QString RenderDateWithFormat(double serial, const QString &format);
QString RenderNumberWithFormat(double value, const QString &format);

} // namespace xls
