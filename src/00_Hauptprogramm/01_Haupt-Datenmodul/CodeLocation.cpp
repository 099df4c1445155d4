#include "CodeLocation.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <memory>
#include <vector>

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

bool isDestructorOf(const QString &procName, const QSet<QString> &classes)
{
    const int paren = procName.indexOf(QLatin1Char('('));
    const QString head = paren < 0 ? procName : procName.left(paren);
    const QStringList parts = head.split(QLatin1String("::"));
    return parts.size() >= 2 && parts.last().startsWith(QLatin1Char('~')) && classes.contains(parts.last().mid(1))
           && parts.at(parts.size() - 2) == parts.last().mid(1);
}

bool isRuntime(const CodeLocation &l)
{
    return l.unit.startsWith(QLatin1String("libstdc++")) || l.unit.startsWith(QLatin1String("libgcc"))
           || l.unit.startsWith(QLatin1String("libc.")) || l.procName.startsWith(QLatin1String("__cxa_"))
           || l.procName.startsWith(QLatin1String("_Unwind_"));
}

// The functions of a module's full symbol table: the dynamic one names only exported functions,
// not the local ones (anonymous namespaces, the cold parts that hold exception handlers).
class SymbolTable
{
public:
    explicit SymbolTable(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        // Mapped, not read: only the headers and the two tables are touched.
        const uchar *mapped = file.map(0, file.size());
        if (!mapped)
            return;
        const char *data = reinterpret_cast<const char *>(mapped);
        const auto size = std::size_t(file.size());
        if (size < sizeof(Elf64_Ehdr) || std::memcmp(data, ELFMAG, SELFMAG) != 0 || data[EI_CLASS] != ELFCLASS64)
            return;
        Elf64_Ehdr header;
        std::memcpy(&header, data, sizeof header);
        m_shared = header.e_type == ET_DYN;
        if (header.e_shoff == 0 || header.e_shentsize != sizeof(Elf64_Shdr)
            || header.e_shoff + std::size_t(header.e_shnum) * sizeof(Elf64_Shdr) > size)
            return;
        auto section = [&](std::size_t i) {
            Elf64_Shdr s;
            std::memcpy(&s, data + header.e_shoff + i * sizeof(Elf64_Shdr), sizeof s);
            return s;
        };
        for (std::size_t i = 0; i < header.e_shnum; ++i) {
            const Elf64_Shdr symtab = section(i);
            if (symtab.sh_type != SHT_SYMTAB || symtab.sh_link >= header.e_shnum || symtab.sh_entsize != sizeof(Elf64_Sym))
                continue;
            const Elf64_Shdr strtab = section(symtab.sh_link);
            if (symtab.sh_offset + symtab.sh_size > size || strtab.sh_offset + strtab.sh_size > size)
                return;
            for (std::size_t k = 0; k < symtab.sh_size / sizeof(Elf64_Sym); ++k) {
                Elf64_Sym sym;
                std::memcpy(&sym, data + symtab.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
                if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_size == 0 || sym.st_name >= strtab.sh_size)
                    continue;
                const char *name = data + strtab.sh_offset + sym.st_name;
                const std::size_t length = ::strnlen(name, strtab.sh_size - sym.st_name);
                m_functions.push_back({sym.st_value, sym.st_size, QByteArray(name, qsizetype(length))});
            }
            break;
        }
        std::sort(m_functions.begin(), m_functions.end(), [](const Function &a, const Function &b) { return a.start < b.start; });
    }

    // The mangled name of the function at a code address of the loaded module.
    QByteArray nameAt(quintptr address, quintptr loadBase) const
    {
        const quintptr offset = m_shared ? address - loadBase : address;
        auto it = std::upper_bound(m_functions.begin(), m_functions.end(), offset,
                                   [](quintptr a, const Function &f) { return a < f.start; });
        if (it == m_functions.begin())
            return {};
        --it;
        return offset < it->start + it->size ? it->name : QByteArray();
    }

private:
    struct Function
    {
        quintptr start;
        quintptr size;
        QByteArray name;
    };
    bool m_shared = false;
    std::vector<Function> m_functions;
};

QString localFunctionName(const QString &module, quintptr address, quintptr loadBase)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<SymbolTable>> tables;
    std::shared_ptr<SymbolTable> table;
    {
        QMutexLocker lock(&mutex);
        auto &slot = tables[module];
        if (!slot)
            slot = std::make_shared<SymbolTable>(module);
        table = slot;
    }
    const QByteArray name = table->nameAt(address, loadBase);
    return name.isEmpty() ? QString() : demangle(name.constData());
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
        else if (info.dli_fname)
            location.procName = localFunctionName(QString::fromLocal8Bit(info.dli_fname), address - 1, quintptr(info.dli_fbase));
        // A handler's code often lies in the function's cold part ("f() [clone .cold]"): it is
        // the same function.
        const int clone = location.procName.indexOf(QLatin1String(" [clone "));
        if (clone > 0)
            location.procName.truncate(clone);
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

CodeLocation handlingFrame(const QList<quintptr> &addresses, const std::type_info &exceptionType)
{
    QSet<QString> classes;
    collectClassNames(&exceptionType, classes);
    for (const quintptr address : addresses) {
        const CodeLocation location = locateCode(address);
        if (!isDestructorOf(location.procName, classes) && !isRuntime(location))
            return location;
    }
    return {};
}
