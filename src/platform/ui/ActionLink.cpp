#include "ActionLink.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>

namespace ferolt::ui {

QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, const QString &text, QAction *&action)
{
    action = new QAction(text, owner);
    return addActionLink(layout, owner, action);
}

QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, QAction *action)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(action->text().toHtmlEscaped()), owner);
    QObject::connect(l, &QLabel::linkActivated, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, l, [l, action] { l->setEnabled(action->isEnabled()); });
    layout->addWidget(l);
    return l;
}

} // namespace ferolt::ui
