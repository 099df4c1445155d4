#pragma once

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

namespace testsupport {

// The buttons and boxes of a toolbar a person cannot reach as its window stands: hidden (in
// the toolbar's "››" menu) or outside the window. A button counts by its action, reached when
// one of its buttons is; named by object name, else by the action's.
inline QStringList unerreichbareControls(QToolBar *leiste)
{
    const QWidget *fenster = leiste->window();
    const auto erreichbar = [fenster](const QWidget *w) {
        return w->isVisible() && fenster->rect().contains(QRect(w->mapTo(fenster, QPoint(0, 0)), w->size()));
    };
    QStringList fehlen, da;
    for (QWidget *w : leiste->findChildren<QWidget *>()) {
        const auto *knopf = qobject_cast<QToolButton *>(w);
        if (w->objectName() == QLatin1String("qt_toolbar_ext_button") || (knopf && !knopf->defaultAction()))
            continue;
        const QString name = w->objectName().isEmpty() && knopf ? knopf->defaultAction()->objectName() : w->objectName();
        if (knopf || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            (erreichbar(w) ? da : fehlen) << name;
    }
    fehlen.removeDuplicates();
    for (const QString &n : da)
        fehlen.removeAll(n);
    return fehlen;
}

} // namespace testsupport
