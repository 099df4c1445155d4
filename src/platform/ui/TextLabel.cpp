/*
 * Builds wrapping labels and prepares strings for widgets; the string helpers change a copy and
 * return it.
 */
#include "TextLabel.h"

#include <QLabel>

namespace ferolt::ui {

QLabel *textLabel(const QString &text, QWidget *parent, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QString shownLineBreaks(const QString &text)
{
    QString t = text;
    // Pairs go first: replacing a lone "\r" earlier would turn "\r\n" into two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString mnemonicLiteral(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace ferolt::ui
