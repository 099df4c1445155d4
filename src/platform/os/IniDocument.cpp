/*
 * Holds an INI file as a list of text lines and answers each query by scanning them, so there is
 * no second structure to keep in step with an edit. Bytes are decoded and split on the way in, and
 * joined and encoded on the way out, with the line end, byte-order mark and code page remembered
 * in between. Lookups go through findSection() and then a scan of that section's lines. change()
 * wraps load, edit and save in a file lock for files that several processes write.
 */
#include "IniDocument.h"

#include "platform/core/LockedFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<QString> headerName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // Text behind the bracket is ignored: "[ Main ] ; x" gives "Main".
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// Key part of a key line, or nullopt for lines without "=".
std::optional<QString> keyName(const QString &line)
{
    // Checked before the "=", or ";a=1" would be taken for a key named ";a".
    if (isComment(line))
        return std::nullopt;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

// A stored value as value() gives it: trimmed, one pair of enclosing double quotes removed.
QString unquoted(const QString &raw)
{
    // Just one pair goes, so ""a"" becomes "a" with its quotes; setValue() relies on this. The
    // size check leaves a single quote character alone.
    QString v = raw.trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

IniDocument IniDocument::load(const QString &path, bool *ok)
{
    if (ok)
        *ok = true;
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return IniDocument();
    }
    return fromBytes(file.readAll());
}

IniDocument IniDocument::fromBytes(QByteArray bytes)
{
    IniDocument doc;
    // Removed before decoding so that it does not become part of the first line, where it would
    // hide a section header.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.m_bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Not UTF-8: a file of Windows, in its code page as its editors and INI routines write it.
    if (utf8.hasError()) {
        // Without a converter for the code page the bytes are read as Latin-1, which has a
        // character for every byte. m_ansi then stays false, and save() writes UTF-8.
        QStringDecoder ansi(AnsiCodePage);
        if (ansi.isValid()) {
            text = ansi(bytes);
            doc.m_ansi = true;
        } else {
            text = QString::fromLatin1(bytes);
        }
    }
    if (text.contains(QLatin1String("\r\n")))
        doc.m_eol = QStringLiteral("\r\n");
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // "a\nb\n" splits into "a", "b" and an empty element. An empty file gives a single empty
    // element, which is dropped below too, so the document has no lines.
    doc.m_lines = normalised.split(QLatin1Char('\n'));
    // A final line break leaves one empty element behind; it is written back by save().
    if (!doc.m_lines.isEmpty() && doc.m_lines.last().isEmpty())
        doc.m_lines.removeLast();
    return doc;
}

bool IniDocument::save(const QString &path) const
{
    const QFileInfo info(path);
    // A file without any write permission counts as read-only, also for a user whose rights
    // would let the write through.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isFile() || !info.isWritable() || !(info.permissions() & writeBits)))
        return false;
    // The text goes to a temporary file that takes the old one's place at commit(); each return
    // before that leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    // Every line gets the line end, so a last line read without one has it after saving.
    for (const QString &line : m_lines)
        text += line + m_eol;
    QByteArray bytes;
    bool geschrieben = false;
    // Kept in the code page it was read in, unless a letter does not fit it.
    if (m_ansi) {
        // One letter outside the code page sends the whole text to the UTF-8 branch below. The
        // next load then finds valid UTF-8 and leaves m_ansi unset.
        QStringEncoder ansi(AnsiCodePage);
        bytes = ansi(text);
        geschrieben = ansi.isValid() && !ansi.hasError();
    }
    if (!geschrieben)
        bytes = (m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// The lock needs an existing file, so a missing one is first made empty and removed again if
// nothing was saved. The lock object lives until the function returns, which keeps it held across
// load, edit and save.
bool IniDocument::change(const QString &path, const std::function<Edit(IniDocument &)> &edit, int waitMs)
{
    const QFileInfo info(path);
    LockedFile lock;
    bool made = false;
    // Without the folder there is nothing to lock. The edit still runs on an empty document, and
    // saving it fails.
    if (info.absoluteDir().exists()) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            // Looked at again in each round, because the file can disappear while we wait.
            if (!QFileInfo::exists(path)) {
                // Made with the usual permissions: the replacement keeps those of the file it replaces.
                QFile file(path);
                // NewOnly fails if another process made the file in the meantime, so made is true
                // only where this call created it. In that other case the loop goes on to lock the
                // existing file.
                if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    made = true;
                else if (!QFileInfo::exists(path))
                    break; // a folder we may not write to: the save below says so
            }
            // On a read-only file this gives a shared lock, which keeps writers out just as well.
            if (lock.open(path, LockedFile::Access::Read, LockedFile::Lock::Exclusive))
                break;
            // Checked after the attempt, so a waitMs of 0 still tries once.
            if (waited.elapsed() >= waitMs)
                return false;
            QThread::msleep(2);
        }
    }
    bool ok = false;
    IniDocument doc = load(path, &ok);
    // An unreadable file never reaches the edit; it counts as refused, so its content cannot be
    // overwritten from an empty document.
    const Edit decided = ok ? edit(doc) : Edit::Refused;
    if (decided == Edit::Save)
        return doc.save(path);
    // Another writer may have filled the file between its creation and our lock, hence the size
    // check.
    if (made && lock.isOpen() && lock.size() == 0)
        QFile::remove(path); // the empty file made only to be locked
    return decided == Edit::Unchanged;
}

// The range ends at the next header of whatever name, or at the end of the document. For the lines
// "[A]", "x=1", "", "[B]", section A has header 0 and end 3, so the blank line belongs to it.
std::optional<IniDocument::SectionRange> IniDocument::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        SectionRange range;
        range.header = i;
        int j = i + 1;
        while (j < m_lines.size() && !headerName(m_lines[j]))
            ++j;
        range.end = j;
        return range;
    }
    return std::nullopt;
}

int IniDocument::findKey(const SectionRange &range, const QString &key) const
{
    for (int i = range.header + 1; i < range.end; ++i) {
        const auto name = keyName(m_lines[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

bool IniDocument::hasSection(const QString &section) const { return findSection(section).has_value(); }

QStringList IniDocument::sections() const
{
    QStringList result;
    for (const QString &line : m_lines) {
        const auto name = headerName(line);
        if (!name)
            continue;
        bool seen = false;
        // Compared with sameName() so that "Main" and "MAIN" count as one section; the first
        // spelling stays.
        for (const QString &s : std::as_const(result))
            seen = seen || sameName(s, *name);
        if (!seen)
            result << *name;
    }
    return result;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList result;
    for (const auto &entry : entries(section)) {
        bool seen = false;
        for (const QString &k : std::as_const(result))
            seen = seen || sameName(k, entry.first);
        if (!seen)
            result << entry.first;
    }
    return result;
}

std::optional<QString> IniDocument::rawValue(const QString &section, const QString &key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const int line = findKey(*range, key);
    if (line < 0)
        return std::nullopt;
    // findKey() accepts only lines with "=", so indexOf() cannot give -1 here.
    const QString &l = m_lines[line];
    return l.mid(l.indexOf(QLatin1Char('=')) + 1);
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    auto raw = rawValue(section, key);
    if (!raw)
        return raw;
    return unquoted(*raw);
}

QList<std::pair<QString, QString>> IniDocument::entries(const QString &section) const
{
    QList<std::pair<QString, QString>> result;
    const auto range = findSection(section);
    if (!range)
        return result;
    for (int i = range->header + 1; i < range->end; ++i) {
        const auto name = keyName(m_lines[i]);
        // A line such as "=x" has an empty key name and is left out.
        if (!name || name->isEmpty())
            continue;
        const QString &l = m_lines[i];
        result.append({*name, unquoted(l.mid(l.indexOf(QLatin1Char('=')) + 1))});
    }
    return result;
}

// Takes raw unchecked: a line break in it would sit inside one element of m_lines and come apart
// into several lines at the next load. setValue() does the checking.
void IniDocument::setRawValue(const QString &section, const QString &key, const QString &raw)
{
    const QString line = key.trimmed() + QLatin1Char('=') + raw;
    auto range = findSection(section);
    if (!range) {
        // A blank line sets the new section apart, unless the document is empty or already ends
        // with one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << line;
        return;
    }
    const int existing = findKey(*range, key);
    if (existing >= 0) {
        const QString &old = m_lines[existing];
        // Keep the stored spelling of the key.
        m_lines[existing] = old.left(old.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + raw;
        return;
    }
    // Steps back over blank lines at the section's end, so that the gap before the next header
    // stays below the new key. With the header at 0, a key at 1, a blank at 2 and the next header
    // at 3, the line goes in at 2.
    int insertAt = range->end;
    while (insertAt - 1 > range->header && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

bool IniDocument::canHoldValue(const QString &text) { return !hasLineBreak(text); }

bool IniDocument::setValue(const QString &section, const QString &key, const QString &text)
{
    const QString k = key.trimmed();
    const QString s = section.trimmed();
    // Refuses names that would read back differently: key "a=b" would come back as "a", "[a" could
    // pass for a header, ";a" is a comment, and a "]" would end the section name early.
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) || hasLineBreak(k)
        || isComment(k) || s.contains(QLatin1Char(']')) || hasLineBreak(s) || !canHoldValue(text))
        return false;
    QString raw = text;
    // value() trims and removes one pair of quotes, so text with blanks at an end, or already in
    // quotes, gets an extra pair for it to remove.
    const bool edgeBlank = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    const bool quoted = text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
    if (edgeBlank || quoted)
        raw = QLatin1Char('"') + text + QLatin1Char('"');
    setRawValue(section, key, raw);
    return true;
}

bool IniDocument::removeKey(const QString &section, const QString &key)
{
    const auto range = findSection(section);
    if (!range)
        return false;
    const int line = findKey(*range, key);
    if (line < 0)
        return false;
    // Only the first of duplicate keys goes; a later one is then the one value() finds.
    m_lines.removeAt(line);
    return true;
}

bool IniDocument::removeSection(const QString &section)
{
    const auto range = findSection(section);
    if (!range)
        return false;
    // Comments and blank lines up to the next header go as well.
    m_lines.erase(m_lines.begin() + range->header, m_lines.begin() + range->end);
    return true;
}
