/*
 * Cuts a number pattern into sections in one pass, keeping the quotes in the text; an unclosed
 * quote takes in the rest.
 */
#include "PatternSections.h"

namespace ferolt::core {

QStringList splitPatternSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    // Appended even when empty: "0;" gives two sections, an empty pattern one.
    sections.append(current);
    return sections;
}

} // namespace ferolt::core
