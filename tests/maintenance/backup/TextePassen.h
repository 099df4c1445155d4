#pragma once

// The texts of a shown window that do not fit where they stand: a label's text measured in its
// text area with its alignment and wrapping, a button's caption against the width it got.

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

inline QStringList abgeschnitteneTexte(const QWidget &fenster)
{
    QStringList l;
    for (const QLabel *t : fenster.findChildren<QLabel *>()) {
        if (!t->isVisibleTo(&fenster) || t->text().isEmpty() || t->textFormat() == Qt::RichText)
            continue;
        const QRect r = t->contentsRect().adjusted(t->margin(), t->margin(), -t->margin(), -t->margin());
        const int flags = int(t->alignment()) | (t->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect b = t->fontMetrics().boundingRect(r, flags, t->text());
        if (b.width() > r.width() || b.height() > r.height())
            l << t->text();
    }
    for (const QAbstractButton *k : fenster.findChildren<QAbstractButton *>())
        if (k->isVisibleTo(&fenster) && !k->text().isEmpty() && k->sizeHint().width() > k->width())
            l << k->text();
    return l;
}
