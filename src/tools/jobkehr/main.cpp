// Jobkehr [folder]: removes the scheduled automatic backup whose program lies in the folder (the
// tool's own folder without a usable argument) and then the empty task folder. Exit code 0 in
// every case: an uninstall step calls it and must go on, the printed line is the report.

#include "platform/os/Crontab.h"
#include "TaskRemoval.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

std::string className(const std::exception &e)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(e).name();
    std::free(readable);
    return name;
}

void printLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

QString baseFolder(const QStringList &arguments)
{
    if (arguments.size() > 1 && !arguments[1].isEmpty() && QFileInfo(arguments[1]).isDir())
        return arguments[1];
    return QCoreApplication::applicationDirPath();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        const QByteArray base = QFile::encodeName(baseFolder(app.arguments()));
        const TaskRemoval removal = TaskRemoval::run(Crontab::read(), base);
        for (const QByteArray &line : removal.report)
            printLine(line);
        if (removal.changed)
            Crontab::write(removal.crontab);
    } catch (const std::exception &e) {
        printLine(QByteArray::fromStdString(className(e) + ": " + e.what()));
    }
    std::fflush(stdout);
    return 0;
}
