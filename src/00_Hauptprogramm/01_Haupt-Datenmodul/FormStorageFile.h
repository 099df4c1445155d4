#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The per-user settings files of windows (positions, grid and control layouts). They stay
// enciphered on disk: they are read into memory, deciphered there, and written back enciphered.
class SettingsText
{
public:
    static SettingsText parse(const QByteArray &plain);
    QByteArray toBytes() const;

    bool isEmpty() const { return m_sections.isEmpty(); }
    QStringList sections() const;
    bool hasSection(const QString &section) const;
    QStringList keys(const QString &section) const;
    // Section and key names match case-insensitively; missing keys give def.
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    bool hasValue(const QString &section, const QString &key) const;
    int intValue(const QString &section, const QString &key, int def) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void setIntValue(const QString &section, const QString &key, int value);
    void removeSection(const QString &section);

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    const Section *find(const QString &section) const;
    QList<Section> m_sections;
};

namespace formstorage {

// Reads a settings file (deciphered in memory when its first line is not the header).
// 0 read, 254 missing, others as the file routines report them.
int load(const QString &path, const QString &header, SettingsText &text, bool *wasPlain = nullptr);
// Writes the settings enciphered; 0 or the file routines' code.
int save(const QString &path, const SettingsText &text);

// The user ID as it ends a file name: five digits, a minus sign before negative ones (.-00102).
QString userSuffix(int userId);

} // namespace formstorage
