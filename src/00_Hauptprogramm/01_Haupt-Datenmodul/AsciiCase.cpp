#include "AsciiCase.h"

QString asciiUpper(const QString &text)
{
    QString r = text;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
    }
    return r;
}

bool equalsIgnoringAsciiCase(const QString &a, const QString &b)
{
    return a.size() == b.size() && asciiUpper(a) == asciiUpper(b);
}
