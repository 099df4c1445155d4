#include "FormStorageFile.h"

#include "uUN_PruefsummenBerechnungen.h"

#include <QFile>

SettingsText SettingsText::parse(const QByteArray &plain)
{
    SettingsText out;
    const QStringList lines = QString::fromUtf8(plain).split(QLatin1Char('\n'));
    Section *current = nullptr;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = const_cast<Section *>(out.find(name));
            if (!current) {
                out.m_sections.append(Section{name, {}});
                current = &out.m_sections.last();
            }
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!out.hasValue(current->name, key))
            current->entries.append({key, line.mid(eq + 1)});
    }
    return out;
}

QByteArray SettingsText::toBytes() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const auto &e : s.entries)
            out += e.first + QLatin1Char('=') + e.second + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

QStringList SettingsText::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

const SettingsText::Section *SettingsText::find(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool SettingsText::hasSection(const QString &section) const { return find(section); }

QStringList SettingsText::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            out << e.first;
    return out;
}

bool SettingsText::hasValue(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            if (e.first.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString SettingsText::value(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            if (e.first.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return e.second;
    return def;
}

int SettingsText::intValue(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : def;
}

void SettingsText::setValue(const QString &section, const QString &key, const QString &value)
{
    // Values are kept on one line.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section *s = const_cast<Section *>(find(section));
    if (!s) {
        m_sections.append(Section{section.trimmed(), {}});
        s = &m_sections.last();
    }
    for (auto &e : s->entries)
        if (e.first.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            e.second = v;
            return;
        }
    s->entries.append({key.trimmed(), v});
}

void SettingsText::setIntValue(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

void SettingsText::removeSection(const QString &section)
{
    for (int i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            return;
        }
}

namespace formstorage {

int load(const QString &path, const QString &header, SettingsText &text, bool *wasPlain)
{
    text = SettingsText();
    if (wasPlain)
        *wasPlain = PruefeDateiVerschluesselt(path, header) == 2;
    QByteArray plain;
    const int rc = readSettingsFile(path, header, plain);
    if (rc == DateiCodeErledigt)
        text = SettingsText::parse(plain);
    plain.fill('\0');
    return rc;
}

int save(const QString &path, const SettingsText &text)
{
    QByteArray plain = text.toBytes();
    const int rc = writeEncipheredFile(path, plain);
    plain.fill('\0');
    return rc;
}

QString userSuffix(int userId)
{
    const QString digits = QStringLiteral("%1").arg(qAbs(qint64(userId)), 5, 10, QLatin1Char('0'));
    return userId < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace formstorage
