#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// One INI file in memory with private-profile semantics: section and key names match
// case-insensitively (after trimming), the first of duplicate sections or keys wins, and every
// line the program does not change (comments, blank lines, order, spelling) is written back as
// it was read. Callers load, do one thing and save, so nothing is cached between calls.
class IniDocument
{
public:
    // Reads the file; a missing file gives an empty document. ok (when given) is false only
    // when the file exists but cannot be read.
    static IniDocument load(const QString &path, bool *ok = nullptr);
    // Writes the whole document; false when the file or its folder cannot be written
    // (also for a read-only file).
    bool save(const QString &path) const;
    // The document of a file's bytes (UTF-8, a byte-order mark dropped; bytes that are no UTF-8 in
    // Windows-1252, and saved in it again while every letter fits), for files deciphered in memory.
    static IniDocument fromBytes(QByteArray bytes);

    // What an edit passed to change() decided.
    enum class Edit { Save, Unchanged, Refused };
    // Loads, edits and saves the file under an exclusive lock held from the read to the replacement,
    // so that writers in other processes or on other workstations lose none of each other's keys.
    // Waits up to `waitMs` for the lock. True when the edit was saved or left the file unchanged;
    // false when it refused, or the file could not be locked, read or written.
    static bool change(const QString &path, const std::function<Edit(IniDocument &)> &edit, int waitMs = 10000);

    bool hasSection(const QString &section) const;
    // Section names in file order, spelled as in the file (duplicates once).
    QStringList sections() const;
    // Key names of a section in file order; empty for a missing section.
    QStringList keys(const QString &section) const;

    // The text behind the first "=", exactly as stored.
    std::optional<QString> rawValue(const QString &section, const QString &key) const;
    // The stored text trimmed, with one pair of enclosing double quotes removed.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Every key line of a section in file order with its value as value() gives it (duplicates
    // included, the first one first).
    QList<std::pair<QString, QString>> entries(const QString &section) const;

    // Stores the text verbatim behind "=" (replacing the key's line, or adding it at the end of
    // its section, or adding the section at the end of the file).
    void setRawValue(const QString &section, const QString &key, const QString &raw);
    // Stores a value so that value() gives it back unchanged: quoted when it has blanks at
    // either end or enclosing quotes. Returns false (and changes nothing) for values, sections
    // or keys that cannot be written on one line.
    bool setValue(const QString &section, const QString &key, const QString &text);
    // Whether setValue can store the text as a value (it fits on one line).
    static bool canHoldValue(const QString &text);

    bool removeKey(const QString &section, const QString &key);
    // Removes the section header and all its lines; true when the section existed.
    bool removeSection(const QString &section);

private:
    struct SectionRange
    {
        int header = -1; // line of the header
        int end = -1;    // first line after the section
    };
    std::optional<SectionRange> findSection(const QString &section) const;
    int findKey(const SectionRange &range, const QString &key) const;

    QStringList m_lines;
    QString m_eol = QStringLiteral("\n");
    bool m_bom = false;
    // Read in the Windows code page (the bytes were no UTF-8).
    bool m_ansi = false;
    static constexpr const char *AnsiCodePage = "windows-1252";
};
