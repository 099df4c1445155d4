#include "DecimalSpinBox.h"

#include "platform/format/NumberFormat.h"

#include <algorithm>

namespace ferolt::ui {

QString DecimalSpinBox::number(const QString &text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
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

double DecimalSpinBox::valueFromText(const QString &text) const
{
    const QString t = number(text);
    bool ok = false;
    const double v = t.isEmpty() ? 0.0 : format::parseDecimal(t, &ok);
    return std::clamp(t.isEmpty() || ok ? v : value(), minimum(), maximum());
}

} // namespace ferolt::ui
