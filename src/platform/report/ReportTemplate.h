#pragma once

// Loading and saving a report's definition from and to a stream at a given offset (the template
// files keep a header of their own in front), with the five template events. Each event has one
// handler; setting another replaces it (the last template object bound to a report wins).

#include <QString>
#include <functional>

class QIODevice;

namespace report {

class Report;

class ReportTemplate
{
public:
    explicit ReportTemplate(Report &report);
    ~ReportTemplate();
    ReportTemplate(const ReportTemplate &) = delete;
    ReportTemplate &operator=(const ReportTemplate &) = delete;

    Report &report() const { return m_report; }

    // Where the definition body begins in a stream (the load-start handler may change it).
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 offset) { m_offset = offset; }

    // Load start sees the stream before the body is read; it refuses by throwing, and the load
    // is abandoned with that error. Save end sees the stream after the body is written.
    using StreamHandler = std::function<void(ReportTemplate &, QIODevice &)>;
    using Handler = std::function<void(ReportTemplate &)>;
    void setOnLoadStart(StreamHandler h) { m_loadStart = std::move(h); }
    void setOnLoadEnd(Handler h) { m_loadEnd = std::move(h); }
    void setOnSaveStart(Handler h) { m_saveStart = std::move(h); }
    void setOnSaveEnd(StreamHandler h) { m_saveEnd = std::move(h); }
    void setOnNewTemplate(Handler h) { m_newTemplate = std::move(h); }
    void clearHandlers();

    // Reads the body behind the offset into the report. A body that is not a definition raises
    // DefinitionFormatError; on any error the report stays as it was.
    void loadFromStream(QIODevice &stream);
    // Writes the body at the offset; bytes in front of it are left alone, bytes behind the body
    // are cut off where the device can be cut (files, buffers).
    void saveToStream(QIODevice &stream);
    // The same with a file; saving replaces the file as a whole only when all is written, and
    // keeps the bytes in front of the offset that the file had.
    void loadFromFile(const QString &path);
    void saveToFile(const QString &path);
    // Starts an empty definition (settings to their defaults) and fires the new-template event.
    void newTemplate();

private:
    Report &m_report;
    qint64 m_offset = 0;
    StreamHandler m_loadStart;
    Handler m_loadEnd;
    Handler m_saveStart;
    StreamHandler m_saveEnd;
    Handler m_newTemplate;
};

} // namespace report
