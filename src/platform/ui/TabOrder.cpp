/*
 * Flattens a tree of layouts into one list of controls and chains the neighbours in it. The three
 * collecting functions call each other: a layout hands over its items, an item leads to a layout
 * or a widget, and a widget with content leads back down.
 */
#include "TabOrder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace ferolt::ui {

namespace {

void collect(QLayout *layout, QList<QWidget *> &into);
void collectWidget(QWidget *w, QList<QWidget *> &into);

// Null stands for an unfilled cell of a form. A spacer has neither layout nor widget and ends in
// collectWidget() with null.
void collectItem(QLayoutItem *item, QList<QWidget *> &into)
{
    if (!item)
        return;
    if (QLayout *inner = item->layout()) {
        collect(inner, into);
        return;
    }
    collectWidget(item->widget(), into);
}

// A container that takes the focus itself comes before its content. Only the focus policy counts,
// so controls on hidden pages are listed too.
void collectWidget(QWidget *w, QList<QWidget *> &into)
{
    if (!w)
        return;
    if (w->focusPolicy() & Qt::TabFocus)
        into.append(w);
    if (w->layout())
        collect(w->layout(), into);
    else if (auto *tabs = qobject_cast<QTabWidget *>(w))
        for (int i = 0; i < tabs->count(); ++i)
            collectWidget(tabs->widget(i), into);
    else if (auto *area = qobject_cast<QScrollArea *>(w))
        collectWidget(area->widget(), into);
}

void collect(QLayout *layout, QList<QWidget *> &into)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            collectItem(form->itemAt(row, QFormLayout::LabelRole), into);
            collectItem(form->itemAt(row, QFormLayout::FieldRole), into);
            collectItem(form->itemAt(row, QFormLayout::SpanningRole), into);
        }
        return;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        struct Cell { int row, column; QLayoutItem *item; };
        QList<Cell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column, grid->itemAt(i)});
        }
        // A grid keeps its items in the order they were added: cells added as (1,0), (0,1), (0,0)
        // are visited as (0,0), (0,1), (1,0).
        std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Cell &c : cells)
            collectItem(c.item, into);
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        collectItem(layout->itemAt(i), into);
}

} // namespace

void orderTabsAsLaidOut(QLayout *layout)
{
    if (!layout)
        return;
    QList<QWidget *> controls;
    collect(layout, controls);
    // Must run from front to back, as each call places the second control behind the first. With
    // fewer than two controls nothing changes.
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace ferolt::ui
