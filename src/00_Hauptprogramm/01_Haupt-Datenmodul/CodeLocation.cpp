#include "CodeLocation.h"

#include <QFileInfo>
#include <QSet>

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>

namespace {

QString demangle(const char *name)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

QString lastComponent(const QString &qualified)
{
    const int colon = qualified.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? qualified : qualified.mid(colon + 2);
}

// The class and every base class, unqualified.
void collectClassNames(const std::type_info *type, QSet<QString> &names)
{
    names.insert(lastComponent(demangle(type->name())));
    if (auto single = dynamic_cast<const abi::__si_class_type_info *>(type)) {
        collectClassNames(single->__base_type, names);
    } else if (auto multiple = dynamic_cast<const abi::__vmi_class_type_info *>(type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            collectClassNames(multiple->__base_info[i].__base_type, names);
    }
}

// "Ns::Klasse::Klasse(QString const&)" names a constructor of Klasse.
bool isConstructorOf(const QString &procName, const QSet<QString> &classes)
{
    const int paren = procName.indexOf(QLatin1Char('('));
    const QString head = paren < 0 ? procName : procName.left(paren);
    const QStringList parts = head.split(QLatin1String("::"));
    return parts.size() >= 2 && parts.last() == parts.at(parts.size() - 2) && classes.contains(parts.last());
}

} // namespace

CodeLocation locateCode(quintptr address)
{
    CodeLocation location;
    Dl_info info {};
    // A return address points behind the call; one byte back lies inside it.
    if (address != 0 && ::dladdr(reinterpret_cast<void *>(address - 1), &info) != 0) {
        if (info.dli_fname)
            location.unit = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
        if (info.dli_sname)
            location.procName = demangle(info.dli_sname);
    }
    return location;
}

QString readableTypeName(const std::type_info &type) { return demangle(type.name()); }

QList<CodeLocation> raiseSiteFrames(const QList<quintptr> &addresses, const std::type_info &exceptionType)
{
    QSet<QString> classes;
    collectClassNames(&exceptionType, classes);
    QList<CodeLocation> frames;
    bool atRaiseSite = false;
    for (const quintptr address : addresses) {
        CodeLocation location = locateCode(address);
        if (!atRaiseSite && isConstructorOf(location.procName, classes))
            continue;
        atRaiseSite = true;
        frames << location;
    }
    return frames;
}
