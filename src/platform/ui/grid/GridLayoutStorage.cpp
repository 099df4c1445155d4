/*
 * Saves the layout of a grid view as INI text and applies such a text to the view again. IniText
 * holds the sections in file order, with two hashes that lead from a section's name to its
 * position in the list, so whatever removes sections must rebuild both. Storing drops the view's
 * old sections and writes the named Qt properties of the view, its bands and its columns;
 * restoring asks the same handlers for the names and sets what the text holds. Places are gathered
 * first and applied at the end, because each move shifts other items.
 */
#include "GridLayoutStorage.h"

#include "GridView.h"

#include <QMetaProperty>
#include <algorithm>

namespace grid {

// ---- IniText

IniText IniText::parse(const QString &text)
{
    IniText ini;
    // Points into m_sections, which may move in memory when a section is added. That does no harm
    // here, since a section is added only on a header line, which sets the pointer anew.
    Section *current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2);
            // Folded once for both the look-up and the index (a layout has hundreds of sections).
            const QString folded = name.toCaseFolded();
            // A header that comes again, in whatever case, continues the section already there, so
            // a name stands in the list once.
            const auto it = ini.m_index.constFind(folded);
            current = it != ini.m_index.constEnd() ? &ini.m_sections[*it] : &ini.add(name, folded);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without a name before the "=" are dropped, and so are keys that stand ahead of the
        // first header.
        if (eq <= 0 || !current)
            continue;
        // Only the name is trimmed on both sides: "Width = 80" gives the key "Width" and the value
        // " 80". A key that comes twice is kept twice, and look-ups take the first.
        current->keys.push_back({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return ini;
}

// Writes the sections in list order with a blank line after each. Without a Main section an empty
// one is put in front of the text, while the object itself stays unchanged.
QString IniText::toString() const
{
    QString out;
    if (!find(QStringLiteral("Main")))
        out += QStringLiteral("[Main]\n\n");
    for (const auto &s : m_sections) {
        out += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const auto &kv : s.keys)
            out += kv.first + QLatin1Char('=') + kv.second + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out;
}

// The pointer leads into m_sections and is good only until a section is added or removed.
IniText::Section *IniText::find(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).find(name));
}

const IniText::Section *IniText::find(const QString &name) const
{
    // A hit through the folded name is not added to m_spelled, so a caller with another spelling
    // pays for the folding on each call.
    auto it = m_spelled.constFind(name);
    if (it == m_spelled.constEnd()) {
        it = m_index.constFind(name.toCaseFolded());
        if (it == m_index.constEnd())
            return nullptr;
    }
    return &m_sections.at(*it);
}

IniText::Section &IniText::add(const QString &name)
{
    return add(name, name.toCaseFolded());
}

// The name must not be in the list yet in any case, as a second insert would turn the index away
// from the older section. The size is read before the push and is therefore the new section's
// position. The reference returned holds until the list changes again.
IniText::Section &IniText::add(const QString &name, const QString &folded)
{
    m_spelled.insert(name, m_sections.size());
    m_index.insert(folded, m_sections.size());
    m_sections.push_back({name, {}});
    return m_sections.back();
}

// Needed after sections were removed, because the positions of those behind them have changed.
void IniText::reindex()
{
    m_index.clear();
    m_spelled.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        m_spelled.insert(m_sections.at(i).name, i);
        m_index.insert(m_sections.at(i).name.toCaseFolded(), i);
    }
}

bool IniText::hasSection(const QString &section) const
{
    return find(section) != nullptr;
}

bool IniText::hasKey(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const auto &kv : s->keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// The fallback stands in for a missing section or key only; a key stored with nothing after the
// "=" returns that empty text.
QString IniText::value(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section))
        for (const auto &kv : s->keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return kv.second;
    return fallback;
}

void IniText::setValue(const QString &section, const QString &key, const QString &value)
{
    // Main is put in before the section is looked up, since a pointer taken earlier could be left
    // dangling by the add.
    if (m_sections.isEmpty() && section.compare(QStringLiteral("Main"), Qt::CaseInsensitive) != 0)
        add(QStringLiteral("Main"));
    Section *s = find(section);
    if (!s)
        s = &add(section);
    for (auto &kv : s->keys)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    s->keys.push_back({key, value});
}

void IniText::removeTree(const QString &section)
{
    // The slash keeps similar names apart: removing "Grid" takes "Grid/Name" with it but leaves
    // "Grid2".
    const QString prefix = section + QLatin1Char('/');
    m_sections.removeIf([&](const Section &s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0 || s.name.startsWith(prefix, Qt::CaseInsensitive);
    });
    reindex();
}

QStringList IniText::sections() const
{
    QStringList r;
    for (const auto &s : m_sections)
        r << s.name;
    return r;
}

// ---- storage

namespace {

QString bandSection(const GridView *view, const GridBand *band)
{
    return view->name() + QLatin1Char('/') + band->objectName();
}

QString columnSection(const GridView *view, const GridColumn *column)
{
    return view->name() + QLatin1Char('/') + column->name();
}

// Booleans are spelled "True" and "False", which isTrueText understands when the layout is read.
QString textOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

void writeProperties(const QObject *o, const QStringList &names, const QString &section, IniText &ini)
{
    const QMetaObject *mo = o->metaObject();
    for (const QString &name : names) {
        // Names come from handlers too, so one that the object has no Qt property for is passed
        // over. The spelling must match the property exactly, case included.
        const int i = mo->indexOfProperty(name.toLatin1().constData());
        if (i < 0)
            continue;
        ini.setValue(section, name, textOf(mo->property(i).read(o)));
    }
}

// Anything but these three spellings counts as false, an empty text included.
bool isTrueText(const QString &text)
{
    return text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
           || text == QLatin1String("-1");
}

// Booleans are decided here because QVariant's own conversion takes nearly every non-empty text
// for true. For other types the text is handed on, and QMetaProperty::write converts it to the
// property's type.
QVariant parsed(const QMetaProperty &p, const QString &text)
{
    if (p.metaType().id() == QMetaType::Bool)
        return isTrueText(text);
    return text;
}

// Writes the stored values except the positions, which are returned for later.
int readProperties(QObject *o, const QStringList &names, const QString &section, const IniText &ini,
                   const char *positionName)
{
    // Stays -1 when no position is stored, the object lacks the property or the text is no whole
    // number; the callers then leave the item unmoved.
    int position = -1;
    const QMetaObject *mo = o->metaObject();
    for (const QString &name : names) {
        // A name missing from the text leaves the property at its present value, so a shorter,
        // older layout can still be applied.
        if (!ini.hasKey(section, name))
            continue;
        const int i = mo->indexOfProperty(name.toLatin1().constData());
        if (i < 0)
            continue;
        const QString text = ini.value(section, name);
        if (name == QLatin1String(positionName)) {
            bool ok = false;
            const int p = text.toInt(&ok);
            if (ok)
                position = p;
            continue;
        }
        mo->property(i).write(o, parsed(mo->property(i), text));
    }
    return position;
}

} // namespace

QStringList GridLayoutStorage::defaultViewProperties(const GridView *view)
{
    if (isCard(view->kind()))
        return {QStringLiteral("CardWidth")};
    return {QStringLiteral("GroupByBox"), QStringLiteral("QuickColumnCustom"), QStringLiteral("PreviewVisible")};
}

QStringList GridLayoutStorage::defaultBandProperties(const GridView *)
{
    return {QStringLiteral("Width"), QStringLiteral("Index"), QStringLiteral("Visible")};
}

QStringList GridLayoutStorage::defaultColumnProperties(const GridView *view)
{
    if (isCard(view->kind()))
        return {QStringLiteral("Index"), QStringLiteral("SortOrder"), QStringLiteral("SortIndex"), QStringLiteral("Visible")};
    // The order matters on reading, as the properties are set in the order of this list:
    // GroupIndex is applied before Visible, so the stored visibility is written after the
    // grouping.
    QStringList r{QStringLiteral("GroupIndex"), QStringLiteral("Width"), QStringLiteral("Index"), QStringLiteral("SortOrder"),
                  QStringLiteral("SortIndex"), QStringLiteral("Visible"), QStringLiteral("WasVisibleBeforeGrouping")};
    if (isBanded(view->kind()))
        r << QStringLiteral("BandIndex") << QStringLiteral("ColIndex") << QStringLiteral("RowIndex") << QStringLiteral("LineCount");
    return r;
}

void GridLayoutStorage::store(GridView *view, IniText &ini)
{
    // Clears out sections of columns and bands that the view no longer has. The new sections are
    // added at the end of the text.
    ini.removeTree(view->name());
    QStringList names = defaultViewProperties(view);
    // The handler gets the default names and may change the list; restore calls it the same way,
    // so both directions work with the same properties.
    if (view->onGetStoredProperties)
        view->onGetStoredProperties(view, names);
    // Written whatever the handler left in the list, so the section exists even with no property
    // to store. restore relies on that, as it skips views and columns without a section.
    ini.setValue(view->name(), QStringLiteral("Version"), QStringLiteral("1"));
    writeProperties(view, names, view->name(), ini);
    for (GridBand *b : view->bands()) {
        QStringList bn = defaultBandProperties(view);
        if (b->onGetStoredProperties)
            b->onGetStoredProperties(b, bn);
        ini.setValue(bandSection(view, b), QStringLiteral("Version"), QStringLiteral("1"));
        writeProperties(b, bn, bandSection(view, b), ini);
    }
    for (GridColumn *c : view->columns()) {
        QStringList cn = defaultColumnProperties(view);
        if (c->onGetStoredProperties)
            c->onGetStoredProperties(c, cn);
        ini.setValue(columnSection(view, c), QStringLiteral("Version"), QStringLiteral("1"));
        writeProperties(c, cn, columnSection(view, c), ini);
        // A grouping that is not stored comes back ungrouped: its column must come back as shown
        // before the grouping hid it, not lost.
        if (c->groupIndex() >= 0 && view->groupingHidesColumns() && !cn.contains(QLatin1String("GroupIndex"))
            && cn.contains(QLatin1String("Visible")))
            ini.setValue(columnSection(view, c), QStringLiteral("Visible"), textOf(c->wasVisibleBeforeGrouping()));
    }
}

void GridLayoutStorage::restore(GridView *view, const IniText &ini)
{
    // Leaves before beginUpdate, so a view the text does not know is not touched at all.
    if (!ini.hasSection(view->name()))
        return;
    view->beginUpdate();
    QStringList names = defaultViewProperties(view);
    if (view->onGetStoredProperties)
        view->onGetStoredProperties(view, names);
    readProperties(view, names, view->name(), ini, "");

    QList<QPair<int, GridBand *>> bandPositions;
    for (GridBand *b : view->bands()) {
        QStringList bn = defaultBandProperties(view);
        if (b->onGetStoredProperties)
            b->onGetStoredProperties(b, bn);
        const int p = readProperties(b, bn, bandSection(view, b), ini, "Index");
        // A band without a stored place is not moved itself, though moves of other bands may shift
        // it.
        if (p >= 0)
            bandPositions.push_back({p, b});
    }
    QList<QPair<int, GridColumn *>> positions;
    for (GridColumn *c : view->columns()) {
        // A column added since the layout was stored has no section and keeps its present
        // settings.
        if (!ini.hasSection(columnSection(view, c)))
            continue;
        QStringList cn = defaultColumnProperties(view);
        if (c->onGetStoredProperties)
            c->onGetStoredProperties(c, cn);
        const int p = readProperties(c, cn, columnSection(view, c), ini, "Index");
        if (p >= 0)
            positions.push_back({p, c});
        if (!view->groupingHidesColumns())
            continue;
        const QString section = columnSection(view, c);
        if (c->groupIndex() >= 0) {
            // Grouped by the page or the file: hidden while grouped, the file's Visible is its
            // visibility outside the grouping.
            if (c->visible()) {
                // With GroupIndex=0 and Visible=True in the file, a column can be grouped and
                // still visible at this point. The True is kept as its visibility for the time
                // after the grouping, then the column is hidden.
                c->setWasVisibleBeforeGrouping(true);
                c->setVisible(false);
            }
        } else if (ini.value(section, QStringLiteral("GroupIndex"), QStringLiteral("-1")).toInt() >= 0
                   && ini.hasKey(section, QStringLiteral("WasVisibleBeforeGrouping"))) {
            // Held grouped by the file but back ungrouped (grouping not read or no longer allowed):
            // shown as before the grouping hid it, not lost.
            c->setVisible(isTrueText(ini.value(section, QStringLiteral("WasVisibleBeforeGrouping"))));
        }
    }
    // Moved in ascending order of their places, every move leaves the earlier ones in place.
    std::stable_sort(positions.begin(), positions.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // With places 2, 0 and 1 stored for columns A, B and C, the moves are B to 0, C to 1 and A to
    // 2. Columns with equal places are moved in the order the view lists them.
    for (const auto &p : positions)
        view->moveColumn(p.second, p.first);
    std::stable_sort(bandPositions.begin(), bandPositions.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &p : bandPositions)
        view->moveBand(p.second, p.first);
    // No path leaves the function between beginUpdate and here, which keeps the two calls paired.
    view->endUpdate();
}

} // namespace grid
