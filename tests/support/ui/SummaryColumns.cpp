/*
 * Measures in a text edit's laid-out document where the value behind each label begins, grouping
 * labels by that position to show whether values line up.
 */
#include "SummaryColumns.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace testsupport {

QMap<int, QStringList> summaryValueColumns(QTextEdit *summary)
{
    QMap<int, QStringList> spalten;
    QTextDocument *doc = summary->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const qsizetype tab = b.text().indexOf(QLatin1Char('\t'));
        // A block without a tab has no value, and one without a laid-out line has no position.
        if (tab < 0 || !b.layout() || b.layout()->lineCount() == 0)
            continue;
        qsizetype wert = tab;
        while (wert < b.text().size() && b.text().at(wert) == QLatin1Char('\t'))
            ++wert;
        // For "Net", two tabs and "5", tab is 3 and wert is 5.
        spalten[int(b.layout()->lineAt(0).cursorToX(int(wert)))] << b.text().left(tab);
    }
    return spalten;
}

QString describeColumns(const QMap<int, QStringList> &columns)
{
    QString t;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        t += QString::number(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")) + QLatin1Char('\n');
    return t;
}

} // namespace testsupport
