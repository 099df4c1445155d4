#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace workbooktest {

struct ToolResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs an independent tool (gsf, /usr/bin/python3) with the arguments and waits for it.
ToolResult runTool(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray());
// Runs a Python script under the system interpreter with the given arguments.
ToolResult runPython(const QString &script, const QStringList &arguments = {});

} // namespace workbooktest
