#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The program's stand-in for the Windows registry: one INI-format file per root key
// ("HKEY_CURRENT_USER.ini" ...) in a folder of the user's configuration. A key path is a
// section ("Software\Ferolt Software\Warenwirtschaft"), parents exist implicitly, names match
// case-insensitively. Each value is stored with its type ("sz:", "expand_sz:", "dword:",
// "hex:"), the unnamed default value under "@".
enum class RegistryRoot
{
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    CurrentConfig,
};

struct RegistryValue
{
    enum Type
    {
        Missing,      // the key exists, the value does not
        String,
        ExpandString,
        DWord,
        Binary,
        Unknown,      // a type this store does not interpret
    };
    Type type = Missing;
    QString text;       // String, ExpandString
    quint32 dword = 0;  // DWord
    QByteArray bytes;   // Binary
};

class RegistryStore
{
public:
    // The folder of the store files; tests point it at a temporary folder. An empty path goes
    // back to the default "<user config>/Ferolt/Registry".
    static void setRootFolder(const QString &folder);
    static QString rootFolder();
    static QString fileOf(RegistryRoot root);

    static bool keyExists(RegistryRoot root, const QString &keyPath);
    // nullopt when the key does not exist; a value of type Missing when only the value is absent.
    static std::optional<RegistryValue> readValue(RegistryRoot root, const QString &keyPath, const QString &name);
    // Names of the direct sub-keys / of the values; empty for a missing key.
    static QStringList subKeys(RegistryRoot root, const QString &keyPath);
    static QStringList valueNames(RegistryRoot root, const QString &keyPath);

    static bool createKey(RegistryRoot root, const QString &keyPath);
    static bool writeString(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text);
    static bool writeExpandString(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text);
    static bool writeDWord(RegistryRoot root, const QString &keyPath, const QString &name, quint32 value);
    static bool writeBinary(RegistryRoot root, const QString &keyPath, const QString &name, const QByteArray &bytes);
    static bool deleteValue(RegistryRoot root, const QString &keyPath, const QString &name);
    // Removes the key with all its sub-keys.
    static bool deleteKey(RegistryRoot root, const QString &keyPath);

    // "A\\B\" and "\a\b" name the same key "A\B"; an empty result is the root itself.
    static QString normaliseKeyPath(const QString &keyPath);
};
