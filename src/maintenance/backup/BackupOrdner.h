#pragma once

// A folder as the backup compares and joins it: cleaned, with "/" at the end; empty stays empty
// (two folders differing in case are two folders).

#include <QDir>
#include <QString>

inline QString backupOrdner(const QString &pfad)
{
    const QString p = pfad.trimmed();
    if (p.isEmpty())
        return {};
    return QDir::cleanPath(p) + QLatin1Char('/');
}
