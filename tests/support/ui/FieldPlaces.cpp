/*
 * Takes a snapshot of where the fields of a form stand and compares such snapshots. fieldPlaces
 * builds a map from a readable key to a rectangle, and the other two functions work on these maps
 * alone, without touching a widget. Keys have to match between two snapshots for movedFields to
 * compare them.
 */
#include "FieldPlaces.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace testsupport {

namespace {

bool isField(const QWidget *w)
{
    // A line edit without a parent counts as a field, since qobject_cast gives null for null.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

QString text(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

QMap<QString, QRect> fieldPlaces(QWidget *root, QWidget *window)
{
    QMap<QString, QRect> places;
    QMap<QString, int> seen;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible() || !isField(w))
            continue;
        QString name = w->objectName();
        if (const auto *l = qobject_cast<QLabel *>(w); l && name.isEmpty())
            name = l->text();
        if (const auto *b = qobject_cast<QAbstractButton *>(w); b && name.isEmpty())
            name = b->text();
        const QString key = QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), name);
        // The counter starts at 0 for a new key, so two labels reading "Name" become "QLabel Name
        // #0" and "QLabel Name #1", in the order findChildren gives them.
        places.insert(QStringLiteral("%1 #%2").arg(key).arg(seen[key]++), QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    return places;
}

QStringList overlappingOrCut(const QMap<QString, QRect> &places, const QRect &shown)
{
    QStringList faults;
    for (auto a = places.begin(); a != places.end(); ++a) {
        // QRect::right() is the last pixel inside: a field at x 90 and 10 wide ends at 99 and
        // still fits an area of 0 to 99.
        if (a.value().right() > shown.right())
            faults << a.key() + QStringLiteral(" cut at the right (") + text(a.value()) + QLatin1Char(')');
        // Starting after a compares each pair once and not a field with itself.
        for (auto b = std::next(a); b != places.end(); ++b)
            if (a.value().intersects(b.value()))
                faults << a.key() + QStringLiteral(" overlaps ") + b.key();
    }
    return faults;
}

QStringList movedFields(const QMap<QString, QRect> &before, const QMap<QString, QRect> &after)
{
    QStringList moved;
    // The whole rectangle is compared, so a field that merely changed its size is listed too.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.contains(it.key()) && after.value(it.key()) != it.value())
            moved << it.key() + QStringLiteral(": ") + text(it.value()) + QStringLiteral(" -> ") + text(after.value(it.key()));
    return moved;
}

} // namespace testsupport
