#pragma once

#include <QList>
#include <QPair>
#include <QHash>
#include <QString>
#include <QStringList>

namespace grid {

class GridView;

// An INI text that keeps its sections and keys in order; the first section is "[Main]".
class IniText
{
public:
    static IniText parse(const QString &text);
    QString toString() const;

    bool hasSection(const QString &section) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    bool hasKey(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the section and every section below it ("name/...").
    void removeTree(const QString &section);
    QStringList sections() const;

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> keys;
    };
    Section *find(const QString &name);
    const Section *find(const QString &name) const;
    Section &add(const QString &name);
    Section &add(const QString &name, const QString &folded);
    void reindex();
    QList<Section> m_sections;
    // Section by case-folded name: a page's layout has hundreds of column sections. Asked by
    // its own spelling first, a name is folded only when that misses.
    QHash<QString, qsizetype> m_index;
    QHash<QString, qsizetype> m_spelled;
};

// Writes and reads the layout of a view by the names of its Qt properties: the view's section
// holds the view's, "<view>/<column>" a column's and "<view>/<band>" a band's. Filters and
// summaries are never written.
class GridLayoutStorage
{
public:
    // The names each level proposes before the view's handlers may replace them.
    static QStringList defaultViewProperties(const GridView *view);
    static QStringList defaultBandProperties(const GridView *view);
    static QStringList defaultColumnProperties(const GridView *view);

    // Replaces the view's sections in the text.
    static void store(GridView *view, IniText &ini);
    // Sets what the text holds for the view's existing items; others stay as they are.
    static void restore(GridView *view, const IniText &ini);
};

} // namespace grid
