#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The 8-bit code page of the texts the program exchanges with older files (Windows-1252).
QChar AnsiZeichenZuUnicode(quint8 zeichen);
// The byte of a character in the code page; "?" for characters outside it.
char UnicodeZuAnsiZeichen(QChar zeichen);
QString AnsiZuText(const QByteArray &bytes);
