#include "DecimalSpinBox.h"

#include "platform/format/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace ferolt::ui {

QString DecimalSpinBox::number(const QString &text) const
{
    // A unit after the number (" %") or a currency sign before it ("CHF ") is no part of it.
    QString t = text;
    if (t.endsWith(suffix()))
        t.chop(suffix().size());
    if (t.startsWith(prefix()))
        t.remove(0, prefix().size());
    return t.trimmed();
}

QValidator::State DecimalSpinBox::validate(QString &text, int &) const
{
    const QString t = number(text);
    if (t.isEmpty())
        return QValidator::Acceptable;
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return QValidator::Invalid;
    bool ok = false;
    format::parseDecimal(t, &ok);
    return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

void DecimalSpinBox::fixup(QString &) const {}

double DecimalSpinBox::valueFromText(const QString &text) const
{
    const QString t = number(text);
    bool ok = false;
    double v = t.isEmpty() ? 0.0 : format::parseDecimal(t, &ok);
    if (!t.isEmpty() && !ok)
        return value();
    // The value is the one shown, to the box's decimals.
    const double stellen = std::pow(10.0, decimals());
    v = std::round(v * stellen) / stellen;
    return std::clamp(v, minimum(), maximum());
}

QString DecimalSpinBox::textFromValue(double value) const
{
    return format::formatFixed(value, decimals(), isGroupSeparatorShown());
}

} // namespace ferolt::ui
