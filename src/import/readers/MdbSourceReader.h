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
    // The database password the user typed. It goes to the helper on its standard input only,
    // never on its command line or into a file, and is kept in memory alone.
    void setPassword(const QString &password);

protected:
    SourceError load(const QByteArray &data) override;
    SourceError rows(int table, const RawSink &each) override;

private:
    QString m_file;
    std::unique_ptr<QTemporaryFile> m_copy;
    int m_timeout = 60000;
    QByteArray m_password;
};

QString accessFailedMessage(const QString &why);

// Runs a helper program (no shell) and hands its frames on; a broken stream, a crash or silence
// longer than the timeout end the helper and give Damaged with failed(why). A fault frame gives
// failed(its text); returning false from each ends the helper early. The input, when given, is
// written to the helper's standard input, which is then closed.
SourceError runHelperStream(const QString &program, const QStringList &arguments, int timeoutMs,
                            const std::function<QString(const QString &why)> &failed,
                            const std::function<bool(const MdbFrame &)> &each, const QByteArray &input = {});
// A helper beside the program, unless a test set another path for the name.
QString helperBesideProgram(const QString &name);
void setHelperPath(const QString &name, const QString &path);

} // namespace ferolt::import
