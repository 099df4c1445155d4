/*
 * Opens a workbook container from memory with libzip and hands out single entries as bytes. open()
 * must succeed before entry() can deliver anything; m_data backs the open archive and has to stay
 * unchanged until m_zip is discarded. Faults come back as SourceError values with German messages.
 */
#include "import/readers/ZipArchive.h"

#include <zip.h>

namespace ferolt::import {

QString workbookDamagedMessage(const QString &format)
{
    return QStringLiteral("Die Datei ist keine gültige Arbeitsmappe im Format %1.").arg(format);
}

QString workbookTooLargeMessage() { return QStringLiteral("Die Datei ist beschädigt oder zu groß und wird nicht gelesen."); }

QString workbookEncryptedMessage()
{
    return QStringLiteral("Die Arbeitsmappe ist mit einem Kennwort verschlüsselt und kann nicht gelesen werden. "
                          "Bitte speichern Sie sie ohne Kennwort.");
}

bool isCompoundFile(const QByteArray &data) { return data.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)); }

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

SourceError ZipArchive::damaged() const { return SourceError::make(SourceErrorKind::Damaged, workbookDamagedMessage(m_format)); }

SourceError ZipArchive::open(const QByteArray &data, const QString &format)
{
    // The old archive still reads from m_data, so it is discarded before that buffer is replaced.
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_format = format;
    // libzip reads from our copy and never frees it.
    m_data = data;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return damaged();
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!m_zip) {
        // On success the archive takes over the source; after a failed open it is still ours and
        // must be freed here.
        zip_source_free(source);
        return damaged();
    }
    if (zip_get_num_entries(m_zip, 0) > maxEntries)
        return SourceError::make(SourceErrorKind::TooLarge, workbookTooLargeMessage());
    return {};
}

bool ZipArchive::contains(const QString &name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

SourceError ZipArchive::entry(const QString &name, QByteArray &bytes) const
{
    // Cleared up front and again after a short read, so a caller gets either the complete entry or
    // an empty array.
    bytes.clear();
    if (!m_zip)
        return damaged();
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
    if (index < 0)
        return damaged();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE))
        return damaged();
    const zip_uint64_t size = st.size;
    // Refused on the declared sizes, before a byte is inflated.
    if (size > zip_uint64_t(maxEntryBytes) || (size > 0 && size > zip_uint64_t(maxRatio) * qMax<zip_uint64_t>(st.comp_size, 1)))
        return SourceError::make(SourceErrorKind::TooLarge, workbookTooLargeMessage());
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        return zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_NOPASSWD || zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_WRONGPASSWD
                   ? SourceError::make(SourceErrorKind::Encrypted, workbookEncryptedMessage())
                   : damaged();
    bytes.resize(qsizetype(size));
    zip_uint64_t have = 0;
    // zip_fread may deliver less than asked for, so reading goes on until the declared size is
    // reached. An end or error before that makes the entry damaged.
    while (have < size) {
        const zip_int64_t n = zip_fread(file, bytes.data() + have, size - have);
        if (n <= 0)
            break;
        have += zip_uint64_t(n);
    }
    zip_fclose(file);
    if (have != size) {
        bytes.clear();
        return damaged();
    }
    return {};
}

} // namespace ferolt::import
