#pragma once

#include <QDoubleSpinBox>

namespace ferolt::ui {

// A decimal box that reads what is typed as every typed number of the program is read
// (format::parseDecimal: "12,5", "12.5", "1.000,50"), an empty text as 0, and a number beyond its
// range as its nearest bound, and shows its value with the program's German symbols. Qt's own
// reading under the German locale took "12.5" for no number and silently kept the previous value.
class DecimalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    // No repair of a text that is no number: Qt's dropped its grouping points ("1.2.3" became 123).
    void fixup(QString &text) const override;
    double valueFromText(const QString &text) const override;
    // Written as the program writes numbers, whatever the locale: Qt's "24.50" under English.
    QString textFromValue(double value) const override;

private:
    QString number(const QString &text) const;
};

} // namespace ferolt::ui
