/*
 * Gives GoogleTest printers for Qt types: a string appears in quotes, a list as {a|b}.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output of Qt strings.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{' << l.join(QStringLiteral("|")).toStdString() << '}';
}
