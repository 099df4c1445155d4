#pragma once

#include <QString>
#include <QStringList>

namespace xls {

// The regional settings that number and date rendering and formula numbers use. Taken from the
// user's locale at first use; tests set fixed values.
struct TRegionalSettings
{
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar ListSeparator;
    QString ShortDateFormat; // in the d/m/y letters of the date formatter ("dd.mm.yyyy")
    QString ShortTimeFormat; // "hh:nn"
    QString CurrencyString;
    int CurrencyDecimals = 2;
    int CurrencyFormat = 0;         // positive: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;          // 0..15, see the local currency formats
    QStringList ShortMonthNames;    // 12
    QStringList LongMonthNames;     // 12
    QStringList ShortDayNames;      // 7, Sunday first
    QStringList LongDayNames;       // 7, Sunday first
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");

    static TRegionalSettings FromSystemLocale();
    static TRegionalSettings English();
    // Germany's settings with four-digit years, as the import shows dates whatever the user's locale.
    static TRegionalSettings German();
};

const TRegionalSettings &RegionalSettings();
void SetRegionalSettings(const TRegionalSettings &settings);

// Uses other settings until it goes out of scope.
class TScopedRegionalSettings
{
public:
    explicit TScopedRegionalSettings(const TRegionalSettings &settings) : FSaved(RegionalSettings()) { SetRegionalSettings(settings); }
    ~TScopedRegionalSettings() { SetRegionalSettings(FSaved); }
    TScopedRegionalSettings(const TScopedRegionalSettings &) = delete;
    TScopedRegionalSettings &operator=(const TScopedRegionalSettings &) = delete;

private:
    TRegionalSettings FSaved;
};

} // namespace xls
