#pragma once

#include "import/readers/SourceReader.h"

#include <memory>

class QTemporaryFile;

namespace ferolt::import {

struct MdbFrame
{
    char type = 0;
    QString text; // table name or fault
    qint64 rows = 0;
    QStringList cells; // column names or row cells
};

// Reads the helper's stream as it arrives; every length is checked before it is used.
class MdbStreamParser
{
public:
    // Appends the bytes and hands back the frames now complete. A fault stays.
    SourceError feed(const QByteArray &bytes, QList<MdbFrame> &frames);
    bool finished() const { return m_finished; }

private:
    QByteArray m_buffer;
    qsizetype m_at = 0;
    bool m_head = false, m_finished = false;
    SourceError m_fault;
};

// Access databases (.mdb, .accdb). The Access library parses untrusted files and is not ours, so it
// runs in the helper program ferolt-mdb-reader beside the program; its stream is read here. The
// tables are those holding records, in catalogue order, captioned with their column names.
class MdbSourceReader : public SourceReader
{
public:
    MdbSourceReader();
    ~MdbSourceReader() override;

    // The helper: ferolt-mdb-reader beside the program unless set (tests).
    static QString helperProgram();
    static void setHelperProgram(const QString &path);
    // How long the helper may stay silent; 60 seconds unless set (tests).
    void setFrameTimeout(int milliseconds) { m_timeout = milliseconds; }

protected:
    SourceError load(const QByteArray &data) override;
    SourceError rows(int table, const RawSink &each) override;

private:
    SourceError run(const QStringList &arguments, const std::function<bool(const MdbFrame &)> &each);

    QString m_file;
    std::unique_ptr<QTemporaryFile> m_copy;
    int m_timeout = 60000;
};

QString accessFailedMessage(const QString &why);

} // namespace ferolt::import
