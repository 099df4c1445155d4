#pragma once

// Read-only access to the entries of a zip archive held in memory, with the limits an untrusted
// workbook needs: every entry is checked against its declared sizes before it is inflated.

#include "import/readers/SourceReader.h"

#include <QByteArray>
#include <QString>

struct zip;

namespace ferolt::import {

class ZipArchive
{
public:
    static constexpr qint64 maxEntryBytes = qint64(256) << 20;
    static constexpr qint64 maxRatio = 200;
    static constexpr qint64 maxEntries = 10000;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // format names the workbook type in the message of a file that is not a zip (".xlsx").
    SourceError open(const QByteArray &data, const QString &format);
    bool contains(const QString &name) const;
    // The entry's bytes, at most its declared size.
    SourceError entry(const QString &name, QByteArray &bytes) const;

private:
    SourceError damaged() const;
    QByteArray m_data;
    QString m_format;
    struct zip *m_zip = nullptr;
};

QString workbookDamagedMessage(const QString &format);
QString workbookTooLargeMessage();
QString workbookEncryptedMessage();
// The signature of a compound file (the container of .xls, .doc and of encrypted office files).
bool isCompoundFile(const QByteArray &data);

} // namespace ferolt::import
