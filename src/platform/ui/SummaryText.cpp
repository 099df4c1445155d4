/*
 * Aligns the values of tabbed lines in two passes: the first measures the widest label, the second
 * gives each line its own tab stops. Lines without a tab keep their format. At the end the cursor
 * returns to the start, so the memo shows its first line.
 */
#include "SummaryText.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>

namespace ferolt::ui {

void setSummaryLines(QTextEdit *memo, const QStringList &lines)
{
    // The tab counts were made for another font and differ between labels of one width; each
    // line's tab stops end at the one column the values share.
    const QFontMetrics fm(memo->font());
    int spalte = 0;
    for (const QString &zeile : lines)
        if (const qsizetype t = zeile.indexOf(QLatin1Char('\t')); t >= 0)
            spalte = std::max(spalte, fm.horizontalAdvance(zeile.left(t)));
    // The gap keeps even the widest label apart from its value.
    spalte += fm.averageCharWidth() * 2;
    // Has to come before the loop, since setting the text replaces the blocks and their formats.
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor b(memo->document());
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QString zeile = block.text();
        const qsizetype t = zeile.indexOf(QLatin1Char('\t'));
        if (t < 0)
            continue;
        qsizetype ende = t;
        while (ende < zeile.size() && zeile.at(ende) == QLatin1Char('\t'))
            ++ende;
        const int tabs = int(ende - t);
        const qreal links = fm.horizontalAdvance(zeile.left(t));
        QList<QTextOption::Tab> stopps;
        // Spreads the stops evenly so that the last tab ends at the column: a label 40 wide,
        // column 100 and three tabs give 60, 80 and 100.
        for (int k = 1; k <= tabs; ++k)
            stopps.append(QTextOption::Tab(links + (spalte - links) * k / tabs, QTextOption::LeftTab));
        QTextBlockFormat f = block.blockFormat();
        f.setTabPositions(stopps);
        b.setPosition(block.position());
        b.setBlockFormat(f);
    }
    QTextCursor c = memo->textCursor();
    c.movePosition(QTextCursor::Start);
    memo->setTextCursor(c);
}

} // namespace ferolt::ui
