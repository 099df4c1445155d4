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

QString mnemonicLiteral(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace ferolt::ui
