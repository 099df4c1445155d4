/*
 * Folds case one UTF-16 unit at a time, independent of locale and without changing the length,
 * which is why texts of different length can be rejected at once.
 */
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
    if (a.size() != b.size())
        return false;
    // Folding during the comparison avoids two capitalised copies.
    auto upper = [](char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a.at(i).unicode()) != upper(b.at(i).unicode()))
            return false;
    return true;
}
