/*
 * Starts a child process, feeds it optional input and blocks until its exit code and both output
 * streams can be collected.
 */
#include "ExternalTools.h"

#include <QProcess>

namespace workbooktest {

ToolResult runTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted(10000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    // Signals end of input; a tool that reads until end of file would otherwise keep waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // A crashed tool reports -1, the same value as one that did not start.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

ToolResult runPython(const QString &script, const QStringList &arguments)
{
    return runTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
}

} // namespace workbooktest
