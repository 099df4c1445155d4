#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The 8-bit code page of the texts the program exchanges with older files (Windows-1252).
QChar AnsiZeichenZuUnicode(quint8 zeichen);
// The byte of a character in the code page; "?" for characters outside it.
char UnicodeZuAnsiZeichen(QChar zeichen);
QString AnsiZuText(const QByteArray &bytes);
// A text file of either kind: UTF-8 where the bytes are valid UTF-8, otherwise the code page (an
// older installation wrote its files in it).
QString Utf8OderAnsiZuText(const QByteArray &bytes);
