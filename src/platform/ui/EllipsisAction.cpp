/*
 * Sets the icon text explicitly after creation and hands the action to the parent.
 */
#include "EllipsisAction.h"

#include <QAction>

namespace ferolt::ui {

QAction *ellipsisAction(QObject *parent)
{
    auto *a = new QAction(QStringLiteral("..."), parent);
    a->setIconText(QStringLiteral("..."));
    return a;
}

} // namespace ferolt::ui
