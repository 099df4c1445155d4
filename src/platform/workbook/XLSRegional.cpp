#include "XLSRegional.h"

#include <QLocale>
#include <mutex>

namespace xls {

namespace {
std::once_flag regionalOnce;
TRegionalSettings currentSettings;

// A locale date pattern (Qt letters) in the letters of the date formatter.
QString toFormatterLetters(QString pattern)
{
    pattern.replace(QLatin1String("MMMM"), QLatin1String("mmmm"));
    pattern.replace(QLatin1String("MMM"), QLatin1String("mmm"));
    pattern.replace(QLatin1String("MM"), QLatin1String("mm"));
    pattern.replace(QLatin1Char('M'), QLatin1Char('m'));
    pattern.replace(QLatin1String("ap"), QLatin1String("am/pm"));
    pattern.replace(QLatin1String("AP"), QLatin1String("AM/PM"));
    return pattern;
}

void takeNames(TRegionalSettings &s, const QLocale &l)
{
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames << l.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames << l.monthName(m, QLocale::LongFormat);
    }
    for (int d : {7, 1, 2, 3, 4, 5, 6}) {
        s.ShortDayNames << l.dayName(d, QLocale::ShortFormat);
        s.LongDayNames << l.dayName(d, QLocale::LongFormat);
    }
}
} // namespace

TRegionalSettings TRegionalSettings::FromSystemLocale()
{
    const QLocale l;
    TRegionalSettings s;
    s.DecimalSeparator = l.decimalPoint().isEmpty() ? QLatin1Char('.') : l.decimalPoint().at(0);
    s.ThousandSeparator = l.groupSeparator().isEmpty() ? QLatin1Char(',') : l.groupSeparator().at(0);
    s.ListSeparator = s.DecimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    QString shortDate = l.dateFormat(QLocale::ShortFormat);
    s.DateSeparator = QLatin1Char('/');
    for (QChar c : shortDate)
        if (!c.isLetter()) {
            s.DateSeparator = c;
            break;
        }
    s.ShortDateFormat = toFormatterLetters(shortDate);
    QString shortTime = l.timeFormat(QLocale::ShortFormat);
    s.TimeSeparator = shortTime.contains(QLatin1Char(':')) ? QLatin1Char(':') : QLatin1Char('.');
    shortTime.replace(QLatin1String("mm"), QLatin1String("nn"));
    s.ShortTimeFormat = shortTime;
    s.CurrencyString = l.currencySymbol();
    s.CurrencyDecimals = 2;
    const QString sample = l.toCurrencyString(1.0);
    const bool symbolFirst = sample.startsWith(s.CurrencyString);
    const bool blank = sample.contains(QChar(0x00A0)) || sample.contains(QLatin1Char(' '));
    s.CurrencyFormat = symbolFirst ? (blank ? 2 : 0) : (blank ? 3 : 1);
    s.NegCurrFormat = symbolFirst ? (blank ? 9 : 1) : (blank ? 8 : 5);
    takeNames(s, l);
    if (!l.amText().isEmpty())
        s.TimeAMString = l.amText();
    if (!l.pmText().isEmpty())
        s.TimePMString = l.pmText();
    return s;
}

TRegionalSettings TRegionalSettings::English()
{
    TRegionalSettings s;
    s.DecimalSeparator = QLatin1Char('.');
    s.ThousandSeparator = QLatin1Char(',');
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.ListSeparator = QLatin1Char(',');
    s.ShortDateFormat = QStringLiteral("m/d/yyyy");
    s.ShortTimeFormat = QStringLiteral("h:nn AM/PM");
    s.CurrencyString = QStringLiteral("$");
    s.CurrencyDecimals = 2;
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 0;
    s.ShortMonthNames = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = QStringList{"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    s.ShortDayNames = QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

TRegionalSettings TRegionalSettings::German()
{
    const QLocale l(QLocale::German, QLocale::Germany);
    TRegionalSettings s;
    s.DecimalSeparator = QLatin1Char(',');
    s.ThousandSeparator = QLatin1Char('.');
    s.DateSeparator = QLatin1Char('.');
    s.TimeSeparator = QLatin1Char(':');
    s.ListSeparator = QLatin1Char(';');
    s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    s.ShortTimeFormat = QStringLiteral("hh:nn");
    s.CurrencyString = QStringLiteral("€");
    s.CurrencyDecimals = 2;
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    takeNames(s, l);
    return s;
}

const TRegionalSettings &RegionalSettings()
{
    std::call_once(regionalOnce, [] { currentSettings = TRegionalSettings::FromSystemLocale(); });
    return currentSettings;
}

void SetRegionalSettings(const TRegionalSettings &settings)
{
    std::call_once(regionalOnce, [] {});
    currentSettings = settings;
}

} // namespace xls
