/*
 * Keeps a registry-like tree of keys and typed values in one INI file per root, with key paths as
 * section names. The public calls first bring the path into one form with normaliseKeyPath, then
 * take storeMutex and load or change the file anew, so no parsed state survives between calls. The
 * write calls prefix the data with its type and meet in writeRaw; readValue takes the prefix off
 * again through decode. Sections are the only record of keys, so a parent key is found by
 * comparing paths and needs no section of its own.
 */
#include "RegistryStore.h"

#include "IniDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

// Guards the folder setting and the file access of the public calls against other threads. It is
// not recursive: a function that runs under it must not lock it again.
QMutex storeMutex;

// A static inside a function is built on first use, so the setting also works when called while
// other static objects are still being built.
QString &rootFolderSlot()
{
    static QString folder;
    return folder;
}

// The names are file names as well: with a changed name, values already stored under the old one
// are no longer found.
const char *rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users: return "HKEY_USERS";
    case RegistryRoot::CurrentConfig: return "HKEY_CURRENT_CONFIG";
    }
    return "HKEY_CURRENT_USER";
}

// True only for a real descendant, not for the key itself. The backslash test keeps siblings
// apart: "Soft" is no parent of "Software\X", because the character after "Soft" is "w". An empty
// parent is the root and lies above every non-empty path.
bool isPrefixOf(const QString &parent, const QString &child)
{
    if (parent.isEmpty())
        return !child.isEmpty();
    return child.size() > parent.size() && child.startsWith(parent, Qt::CaseInsensitive)
        && child.at(parent.size()) == QLatin1Char('\\');
}

QString storedName(const QString &name) { return name.isEmpty() ? QStringLiteral("@") : name; }

// Texts keep every character: line breaks and backslashes are escaped.
QString escape(const QString &s)
{
    QString out;
    for (QChar c : s) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

// Reads left to right, so an escaped backslash is used up before the next character is looked at:
// the stored text C:\\new becomes C:\new and gets no line break. A backslash before any other
// character is dropped, and a single one at the very end stays.
QString unescape(const QString &s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits at the first colon only, so "sz:C:\\data" gives the type "sz" and keeps the second colon
// in the text. Without a colon the type is empty and the value comes back as Unknown.
RegistryValue decode(const QString &raw)
{
    RegistryValue v;
    const int colon = raw.indexOf(QLatin1Char(':'));
    const QString type = colon < 0 ? QString() : raw.left(colon);
    const QString data = colon < 0 ? QString() : raw.mid(colon + 1);
    if (type == QLatin1String("sz")) {
        v.type = RegistryValue::String;
        v.text = unescape(data);
    } else if (type == QLatin1String("expand_sz")) {
        v.type = RegistryValue::ExpandString;
        v.text = unescape(data);
    } else if (type == QLatin1String("dword")) {
        bool ok = false;
        // Base 0 follows the C prefixes: "16" and "0x10" both give 16. Text that is no number, or
        // one beyond 32 bits, makes the value Unknown instead of a DWord of 0.
        v.dword = data.trimmed().toUInt(&ok, 0);
        v.type = ok ? RegistryValue::DWord : RegistryValue::Unknown;
    } else if (type == QLatin1String("hex")) {
        v.type = RegistryValue::Binary;
        v.bytes = QByteArray::fromHex(data.toLatin1());
    } else {
        v.type = RegistryValue::Unknown;
    }
    return v;
}

// Every stored section at or below the key, as found in the file.
bool anySectionAtOrBelow(const IniDocument &doc, const QString &key)
{
    for (const QString &s : doc.sections()) {
        const QString n = RegistryStore::normaliseKeyPath(s);
        if (n.compare(key, Qt::CaseInsensitive) == 0 || isPrefixOf(key, n))
            return true;
    }
    return false;
}

// The common end of the four typed writes; raw already carries its type prefix. An empty path is
// refused, because a value needs a section to stand in.
bool writeRaw(RegistryRoot root, const QString &keyPath, const QString &name, const QString &raw)
{
    const QString key = RegistryStore::normaliseKeyPath(keyPath);
    if (key.isEmpty())
        return false;
    QMutexLocker lock(&storeMutex);
    QDir().mkpath(RegistryStore::rootFolder());
    return IniDocument::change(RegistryStore::fileOf(root), [&](IniDocument &doc) {
        return doc.setValue(key, storedName(name), raw) ? IniDocument::Edit::Save : IniDocument::Edit::Refused;
    });
}

} // namespace

void RegistryStore::setRootFolder(const QString &folder)
{
    QMutexLocker lock(&storeMutex);
    rootFolderSlot() = folder;
}

QString RegistryStore::rootFolder()
{
    // Takes no lock here, since fileOf calls this while the public methods hold storeMutex;
    // locking again would block the thread for good.
    const QString set = rootFolderSlot();
    if (!set.isEmpty())
        return set;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Ferolt/Registry");
}

QString RegistryStore::fileOf(RegistryRoot root)
{
    return rootFolder() + QLatin1Char('/') + QLatin1String(rootName(root)) + QStringLiteral(".ini");
}

QString RegistryStore::normaliseKeyPath(const QString &keyPath)
{
    const QStringList parts = keyPath.trimmed().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

// A key also exists as a mere parent: with only the section "A\B" stored, "A" is found too. The
// root itself, an empty path, gives false.
bool RegistryStore::keyExists(RegistryRoot root, const QString &keyPath)
{
    const QString key = normaliseKeyPath(keyPath);
    if (key.isEmpty())
        return false;
    QMutexLocker lock(&storeMutex);
    return anySectionAtOrBelow(IniDocument::load(fileOf(root)), key);
}

std::optional<RegistryValue> RegistryStore::readValue(RegistryRoot root, const QString &keyPath, const QString &name)
{
    const QString key = normaliseKeyPath(keyPath);
    if (key.isEmpty())
        return std::nullopt;
    QMutexLocker lock(&storeMutex);
    const IniDocument doc = IniDocument::load(fileOf(root));
    // Tested before the value, so that a missing key (nullopt) stays distinct from a missing value
    // (type Missing).
    if (!anySectionAtOrBelow(doc, key))
        return std::nullopt;
    const auto raw = doc.value(key, storedName(name));
    if (!raw)
        return RegistryValue{};
    return decode(*raw);
}

QStringList RegistryStore::subKeys(RegistryRoot root, const QString &keyPath)
{
    const QString key = normaliseKeyPath(keyPath);
    QStringList result;
    QMutexLocker lock(&storeMutex);
    const IniDocument doc = IniDocument::load(fileOf(root));
    for (const QString &s : doc.sections()) {
        const QString n = normaliseKeyPath(s);
        if (!isPrefixOf(key, n))
            continue;
        // For the key "A" and the section "A\B\C" the rest is "B\C" and the child "B". Deeper
        // sections repeat the same child, so it is added once, in the spelling met first.
        const QString rest = key.isEmpty() ? n : n.mid(key.size() + 1);
        const QString child = rest.section(QLatin1Char('\\'), 0, 0);
        if (!result.contains(child, Qt::CaseInsensitive))
            result << child;
    }
    return result;
}

QStringList RegistryStore::valueNames(RegistryRoot root, const QString &keyPath)
{
    const QString key = normaliseKeyPath(keyPath);
    QStringList result;
    if (key.isEmpty())
        return result;
    QMutexLocker lock(&storeMutex);
    // Turns the stored "@" back into the empty name, the reverse of storedName.
    for (const QString &k : IniDocument::load(fileOf(root)).keys(key))
        result << (k == QLatin1String("@") ? QString() : k);
    return result;
}

bool RegistryStore::createKey(RegistryRoot root, const QString &keyPath)
{
    const QString key = normaliseKeyPath(keyPath);
    if (key.isEmpty())
        return false;
    QMutexLocker lock(&storeMutex);
    QDir().mkpath(rootFolder());
    return IniDocument::change(fileOf(root), [&](IniDocument &doc) {
        if (doc.hasSection(key))
            return IniDocument::Edit::Unchanged;
        // A header with no values: write one key and take it away again.
        doc.setRawValue(key, QStringLiteral("@"), QString());
        doc.removeKey(key, QStringLiteral("@"));
        return IniDocument::Edit::Save;
    });
}

bool RegistryStore::writeString(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text)
{
    return writeRaw(root, keyPath, name, QStringLiteral("sz:") + escape(text));
}

bool RegistryStore::writeExpandString(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text)
{
    return writeRaw(root, keyPath, name, QStringLiteral("expand_sz:") + escape(text));
}

bool RegistryStore::writeDWord(RegistryRoot root, const QString &keyPath, const QString &name, quint32 value)
{
    return writeRaw(root, keyPath, name, QStringLiteral("dword:") + QString::number(value));
}

bool RegistryStore::writeBinary(RegistryRoot root, const QString &keyPath, const QString &name, const QByteArray &bytes)
{
    return writeRaw(root, keyPath, name, QStringLiteral("hex:") + QString::fromLatin1(bytes.toHex()));
}

bool RegistryStore::deleteValue(RegistryRoot root, const QString &keyPath, const QString &name)
{
    const QString key = normaliseKeyPath(keyPath);
    QMutexLocker lock(&storeMutex);
    if (!QFileInfo::exists(fileOf(root)))
        return false;
    return IniDocument::change(fileOf(root), [&](IniDocument &doc) {
        return doc.removeKey(key, storedName(name)) ? IniDocument::Edit::Save : IniDocument::Edit::Refused;
    });
}

bool RegistryStore::deleteKey(RegistryRoot root, const QString &keyPath)
{
    const QString key = normaliseKeyPath(keyPath);
    if (key.isEmpty())
        return false;
    QMutexLocker lock(&storeMutex);
    if (!QFileInfo::exists(fileOf(root)))
        return false;
    return IniDocument::change(fileOf(root), [&](IniDocument &doc) {
        bool removed = false;
        for (const QString &s : doc.sections()) {
            const QString n = normaliseKeyPath(s);
            // Compares the normalised name but removes by the spelling in the file. The loop
            // repeats because a file can hold the same section more than once, and one left over
            // would keep the key alive.
            if (n.compare(key, Qt::CaseInsensitive) == 0 || isPrefixOf(key, n))
                while (doc.removeSection(s))
                    removed = true;
        }
        return removed ? IniDocument::Edit::Save : IniDocument::Edit::Refused;
    });
}
