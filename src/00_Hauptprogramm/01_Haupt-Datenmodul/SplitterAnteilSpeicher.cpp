/*
 * Saves the position of a two-pane splitter as a whole percentage and sets it again, so the value
 * does not depend on the window's width.
 */
#include "SplitterAnteilSpeicher.h"

#include "FormStorageFile.h"

#include <QSplitter>

TSplitterAnteilSpeicher::TSplitterAnteilSpeicher(std::function<QSplitter *()> Splitter, QString Name, int Standard)
    : m_splitter(std::move(Splitter)), m_name(std::move(Name)), m_standard(Standard)
{
}

void TSplitterAnteilSpeicher::storeTo(SettingsText &text) const
{
    QSplitter *s = m_splitter ? m_splitter() : nullptr;
    if (!s)
        return;
    const QList<int> g = s->sizes();
    const int summe = g.value(0) + g.value(1);
    // Panes of 300 and 200 give 60. The limit of 98 keeps 99 free for the collapsed second pane:
    // 995 and 5 would otherwise give 99 as well.
    const int prozent = summe <= 0 ? m_standard : g.value(1) == 0 ? 99 : qBound(1, g.value(0) * 100 / summe, 98);
    text.setValue(QStringLiteral("cxPropertiesStore"), m_name + QStringLiteral(".Percent"), QString::number(prozent));
}

void TSplitterAnteilSpeicher::restoreFrom(const SettingsText &text)
{
    QSplitter *s = m_splitter ? m_splitter() : nullptr;
    bool ok = false;
    const int prozent = text.value(QStringLiteral("cxPropertiesStore"), m_name + QStringLiteral(".Percent")).toInt(&ok);
    if (!s || !ok || prozent <= 0)
        return;
    m_wiederhergestellt = prozent;
    // QSplitter spreads its real width in proportion to these sizes, so 60 sets 600 to 400.
    s->setSizes(prozent >= 99 ? QList<int>{1000, 0} : QList<int>{prozent * 10, (100 - prozent) * 10});
}
