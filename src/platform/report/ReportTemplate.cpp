/*
 * Moves a report definition between a Report and a byte stream, leaving m_offset bytes in front of
 * it to the handlers. The file methods only supply a device and run the stream methods, so the
 * same events fire either way. Failures leave as exceptions, and the end handlers are then not
 * reached.
 */
#include "ReportTemplate.h"

#include "DefinitionFormat.h"
#include "Report.h"
#include "ReportError.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

namespace report {

ReportTemplate::ReportTemplate(Report &report) : m_report(report) {}

ReportTemplate::~ReportTemplate() = default;

void ReportTemplate::clearHandlers()
{
    m_loadStart = nullptr;
    m_loadEnd = nullptr;
    m_saveStart = nullptr;
    m_saveEnd = nullptr;
    m_newTemplate = nullptr;
}

void ReportTemplate::loadFromStream(QIODevice &stream)
{
    // Runs before the seek because the handler may call setOffset; the seek also undoes any
    // reading it did in the stream.
    if (m_loadStart)
        m_loadStart(*this, stream);
    if (!stream.seek(m_offset))
        throw DefinitionFormatError(QStringLiteral("Die Berichtsdefinition ist unvollständig: sie endet vor ihrem Anfang."));
    const QByteArray body = stream.readAll();
    // Parsed into a separate report first: if readDefinition throws, takeDefinition is not reached
    // and m_report is untouched.
    Report loaded;
    readDefinition(body, loaded);
    m_report.takeDefinition(loaded);
    if (m_loadEnd)
        m_loadEnd(*this);
}

void ReportTemplate::saveToStream(QIODevice &stream)
{
    if (m_saveStart)
        m_saveStart(*this);
    // Serialised before the first write, so an exception here leaves the stream as it was.
    const QByteArray body = writeDefinition(m_report);
    if (stream.size() < m_offset) {
        // Fill the space of the header, which save end writes.
        stream.seek(stream.size());
        // With an offset of 100 and 40 bytes present, 60 zero bytes are appended and the seek
        // below lands exactly at the end.
        stream.write(QByteArray(int(m_offset - stream.size()), '\0'));
    }
    if (!stream.seek(m_offset) || stream.write(body) != body.size())
        throw ReportError(QStringLiteral("Die Berichtsdefinition konnte nicht geschrieben werden: %1").arg(stream.errorString()));
    // Loading reads to the end of the stream, so the rest of a longer earlier body would be parsed
    // too. With offset 100, a body of 500 and an old size of 900, the cut is at 600. It comes
    // before the save-end handler, so whatever that appends stays.
    const qint64 end = m_offset + body.size();
    if (auto *buffer = qobject_cast<QBuffer *>(&stream)) {
        if (buffer->buffer().size() > end)
            buffer->buffer().truncate(end);
    } else if (auto *file = qobject_cast<QFileDevice *>(&stream)) {
        if (file->size() > end)
            file->resize(end);
    }
    if (m_saveEnd)
        m_saveEnd(*this, stream);
}

void ReportTemplate::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Die Vorlagendatei \"%1\" kann nicht geöffnet werden: %2").arg(path, file.errorString()));
    loadFromStream(file);
}

void ReportTemplate::saveToFile(const QString &path)
{
    // Stays empty when there is no old file; saveToStream then fills the header space with zeros.
    QByteArray bytes;
    {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly))
            bytes = old.read(m_offset);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    saveToStream(buffer);
    buffer.close();
    QSaveFile file(path);
    // The buffered bytes are flushed and checked first: a write that fails only at commit (a full
    // disk) would otherwise still replace the old file with the part that was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || file.error() != QFileDevice::NoError || !file.commit())
        throw ReportError(QStringLiteral("Die Vorlagendatei \"%1\" kann nicht gespeichert werden: %2").arg(path, file.errorString()));
}

void ReportTemplate::newTemplate()
{
    // Cleared before the handler runs, so what the handler sets up is kept.
    m_report.clearDefinition();
    if (m_newTemplate)
        m_newTemplate(*this);
}

} // namespace report
