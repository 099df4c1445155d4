/*
 * Reads Access databases through a separate helper process and turns its output back into tables
 * and rows. One function runs a helper, feeds what it writes to a stream parser and hands the
 * finished frames to a callback. Loading uses it to list the tables, and reading rows starts the
 * helper again for one of them, so a crash in the helper becomes an error message here. The file
 * path settled while loading, possibly that of a temporary copy, must stay valid for the later
 * runs.
 */
#include "import/readers/MdbSourceReader.h"
#include "import/readers/MdbStreamFormat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QtEndian>

namespace ferolt::import {

namespace {

// Created on first use and shared by all helper lookups, so a path set here applies to the whole
// program.
QHash<QString, QString> &helperOverrides()
{
    static QHash<QString, QString> paths;
    return paths;
}

SourceError failed(const QString &why) { return SourceError::make(SourceErrorKind::Damaged, accessFailedMessage(why)); }

// Bounds-checked reading of one frame's payload.
struct Payload
{
    const QByteArray &bytes;
    qsizetype at, end;
    bool ok = true;

    quint32 u32()
    {
        // Compares with what is left of the payload and doesn't move on failure. After that ok
        // stays false, which the callers check once they have read.
        if (end - at < 4) {
            ok = false;
            return 0;
        }
        const quint32 v = qFromLittleEndian<quint32>(bytes.constData() + at);
        at += 4;
        return v;
    }
    // A text of at most limit bytes; over it, tooLong is set.
    QString text(qsizetype limit, bool &tooLong)
    {
        const quint32 n = u32();
        if (!ok)
            return QString();
        // The limit is tested before the remaining bytes, so an oversized text is reported as too
        // large and not as a damaged stream.
        if (n > limit) {
            tooLong = true;
            ok = false;
            return QString();
        }
        if (end - at < qsizetype(n)) {
            ok = false;
            return QString();
        }
        const QString t = QString::fromUtf8(bytes.constData() + at, qsizetype(n));
        at += n;
        return t;
    }
};

// The password as the helper reads it: one line on its standard input; none without a password.
QByteArray kennwortZeile(const QByteArray &kennwort) { return kennwort.isEmpty() ? QByteArray() : kennwort + '\n'; }

} // namespace

QString accessFailedMessage(const QString &why) { return QStringLiteral("Die Access-Datenbank konnte nicht gelesen werden: %1").arg(why); }

// Accepts the stream in pieces of any size and appends each completed frame to frames. An
// incomplete frame stays in the buffer until a later call brings the rest.
SourceError MdbStreamParser::feed(const QByteArray &bytes, QList<MdbFrame> &frames)
{
    // A fault is final: after a broken frame there is no telling where the next one begins.
    if (m_fault.failed())
        return m_fault;
    m_buffer += bytes;
    const auto fault = [&](const SourceError &e) {
        m_fault = e;
        return e;
    };
    // The head is its text without the terminating zero, plus one byte for the version.
    const qsizetype headSize = qsizetype(sizeof(mdbstream::head) - 1) + 1;
    if (!m_head) {
        // A short start is accepted as long as it matches the head so far, so output from some
        // other program is refused at its first wrong byte.
        if (m_buffer.size() < headSize)
            return m_buffer.startsWith(QByteArray(mdbstream::head).left(m_buffer.size())) ? SourceError{} : fault(failed(QStringLiteral("unbekannte Antwort des Hilfsprogramms")));
        if (!m_buffer.startsWith(mdbstream::head) || quint8(m_buffer.at(headSize - 1)) != mdbstream::version)
            return fault(failed(QStringLiteral("unbekannte Antwort des Hilfsprogramms")));
        m_head = true;
        m_at = headSize;
    }
    while (!m_finished && m_buffer.size() - m_at >= 5) {
        // A frame is a type byte, a little-endian length of four bytes and the payload. A row with
        // the single cell "a" has a payload of 4 + 4 + 1 = 9 bytes and takes 14 in all.
        const char type = m_buffer.at(m_at);
        const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + m_at + 1);
        // Checked before waiting for the payload; otherwise a wrong length would make the buffer
        // grow while the rest is awaited.
        if (length > mdbstream::maxPayload)
            return fault(SourceError::make(SourceErrorKind::TooLarge, tooLargeMessage(QStringLiteral("ein Datensatz der Access-Datenbank"))));
        if (m_buffer.size() - m_at - 5 < qsizetype(length))
            break;
        Payload p{m_buffer, m_at + 5, m_at + 5 + qsizetype(length)};
        bool tooLong = false;
        MdbFrame f;
        f.type = type;
        switch (type) {
        case 'T': {
            f.text = p.text(65536, tooLong);
            f.rows = p.u32();
            const quint32 n = p.u32();
            // The count is checked before the loop, so a false one can't make the list grow.
            if (n > quint32(SourceLimits::maxColumns))
                tooLong = true, p.ok = false;
            for (quint32 i = 0; p.ok && i < n; ++i)
                f.cells << p.text(65536, tooLong);
            break;
        }
        case 'R': {
            const quint32 n = p.u32();
            if (n > quint32(SourceLimits::maxColumns))
                tooLong = true, p.ok = false;
            for (quint32 i = 0; p.ok && i < n; ++i)
                f.cells << p.text(SourceLimits::maxCellBytes, tooLong);
            break;
        }
        case 'E':
            f.text = p.text(65536, tooLong);
            break;
        case 'Z':
            // Ends the loop, so bytes after the end frame are not interpreted.
            m_finished = true;
            break;
        default:
            p.ok = false;
        }
        // Has to come before the check of ok, because an exceeded limit clears ok as well.
        if (tooLong)
            return fault(SourceError::make(SourceErrorKind::TooLarge, tooLargeMessage(QStringLiteral("ein Feld der Access-Datenbank"))));
        // Bytes left over in the payload are as wrong as missing ones.
        if (!p.ok || p.at != p.end)
            return fault(failed(QStringLiteral("der Datenstrom des Hilfsprogramms ist fehlerhaft")));
        m_at = p.end;
        frames << f;
    }
    // Keep the buffer small: drop what was read.
    if (m_at > (1 << 20)) {
        m_buffer.remove(0, m_at);
        m_at = 0;
    }
    return {};
}

MdbSourceReader::MdbSourceReader() = default;
MdbSourceReader::~MdbSourceReader() { m_password.fill('\0'); }

QString helperBesideProgram(const QString &name)
{
    // An empty path counts as not set, so setting one brings back the helper in the program's own
    // directory.
    const QString set = helperOverrides().value(name);
    return set.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(name) : set;
}

void setHelperPath(const QString &name, const QString &path) { helperOverrides().insert(name, path); }

QString MdbSourceReader::helperProgram() { return helperBesideProgram(QStringLiteral("ferolt-mdb-reader")); }

void MdbSourceReader::setHelperProgram(const QString &path) { setHelperPath(QStringLiteral("ferolt-mdb-reader"), path); }

// Runs a helper to its end frame and passes the other frames to each as they arrive. The error
// texts come from failedText because helpers for different formats share this code. Having each
// return false ends the run early and counts as success.
SourceError runHelperStream(const QString &program, const QStringList &arguments, int m_timeout,
                            const std::function<QString(const QString &)> &failedText,
                            const std::function<bool(const MdbFrame &)> &each, const QByteArray &input)
{
    const auto failed = [&](const QString &why) { return SourceError::make(SourceErrorKind::Damaged, failedText(why)); };
    if (!QFileInfo(program).isExecutable())
        return failed(QStringLiteral("das Hilfsprogramm \"%1\" fehlt").arg(QFileInfo(program).fileName()));
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    // A helper that waits for a line then meets the end of input at once.
    if (input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    // No shell: the file name is one argument.
    process.start(program, arguments, input.isEmpty() ? QIODevice::ReadOnly : QIODevice::ReadWrite);
    const auto stop = [&] {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    };
    if (!process.waitForStarted(10000)) {
        stop();
        return failed(QStringLiteral("das Hilfsprogramm startet nicht"));
    }
    if (!input.isEmpty()) {
        process.write(input);
        process.waitForBytesWritten(5000);
        // Closing the channel tells the helper that no more input follows.
        process.closeWriteChannel();
    }
    MdbStreamParser parser;
    // Limits the silence between frames and not the whole run: the timer restarts below whenever a
    // complete frame has arrived, so a large table may take longer.
    QDeadlineTimer silence(m_timeout);
    while (!parser.finished()) {
        if (process.bytesAvailable() == 0 && !process.waitForReadyRead(int(qMax<qint64>(1, silence.remainingTime())))) {
            // Output that arrived by the end of the wait is read first. Otherwise the last frames
            // of a helper that has already exited would be lost to the check below.
            if (process.bytesAvailable() > 0)
                continue;
            // Getting here means the process ended without an end frame, so the data is incomplete
            // even if it exited normally.
            if (process.state() == QProcess::NotRunning) {
                stop();
                return failed(process.exitStatus() == QProcess::CrashExit ? QStringLiteral("das Hilfsprogramm ist abgestürzt")
                                                                          : QStringLiteral("der Datenstrom brach ab"));
            }
            if (silence.hasExpired()) {
                stop();
                return failed(QStringLiteral("das Hilfsprogramm antwortet nicht"));
            }
            continue;
        }
        QList<MdbFrame> frames;
        const SourceError e = parser.feed(process.read(1 << 20), frames);
        if (e.failed()) {
            stop();
            // The parser words its damage errors for Access, so they are replaced with the
            // caller's own text; a size error is passed on as it is.
            return e.kind == SourceErrorKind::TooLarge ? e : failed(QStringLiteral("der Datenstrom des Hilfsprogramms ist fehlerhaft"));
        }
        if (!frames.isEmpty())
            silence = QDeadlineTimer(m_timeout);
        for (const MdbFrame &f : frames) {
            if (f.type == 'E') {
                stop();
                return failed(f.text);
            }
            if (f.type != 'Z' && !each(f)) {
                stop();
                return {};
            }
        }
    }
    // The data is complete at this point. A helper that doesn't exit in time is killed, and the
    // result stays a success.
    if (!process.waitForFinished(2000))
        stop();
    return {};
}

void MdbSourceReader::setPassword(const QString &password)
{
    m_password.fill('\0');
    m_password = password.toUtf8();
}

SourceError MdbSourceReader::load(const QByteArray &data)
{
    // Kept as a member because rows passes the same path to the helper again. The temporary copy
    // is a member too, since its file is removed along with the object.
    m_file = m_path;
    m_copy.reset();
    if (m_file.isEmpty()) {
        // Data given in memory goes to a private file for the helper.
        m_copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ferolt-import-XXXXXX.mdb"));
        // Another process reads this file, so the bytes must have left the write buffer; the size
        // comparison catches a partial write.
        if (!m_copy->open() || m_copy->write(data) != data.size() || !m_copy->flush())
            return failed(QStringLiteral("die Datei kann nicht zwischengespeichert werden"));
        m_file = m_copy->fileName();
    }
    QList<SourceTable> tables;
    const SourceError e = runHelperStream(helperProgram(), {m_file, QStringLiteral("tables")}, m_timeout, accessFailedMessage, [&](const MdbFrame &f) {
        // Only tables holding records are tables of the reader.
        if (f.type == 'T' && f.rows > 0)
            tables.append(SourceTable{f.text, f.cells, int(f.cells.size())});
        return true;
    }, kennwortZeile(m_password));
    if (e.failed())
        return e;
    // Set only after the complete list has arrived, so a run that broke off publishes no partial
    // list.
    m_tables = tables;
    return {};
}

// Each call starts a new helper run, which finds the table by its name; the "0" asks for every
// row. load must have filled m_tables and m_file before.
SourceError MdbSourceReader::rows(int table, const RawSink &each)
{
    const int width = m_tables.at(table).columnCount;
    int rowNo = 0;
    return runHelperStream(helperProgram(), {m_file, QStringLiteral("read"), m_tables.at(table).name, QStringLiteral("0")}, m_timeout, accessFailedMessage,
                           [&](const MdbFrame &f) {
        if (f.type != 'R')
            return true;
        // Cells beyond the listed column count are cut off; a shorter row is passed on as it is.
        // Rows are numbered from 1 in the order they arrive.
        QStringList cells = f.cells.mid(0, width);
        return each(++rowNo, cells, false);
    }, kennwortZeile(m_password));
}

} // namespace ferolt::import
