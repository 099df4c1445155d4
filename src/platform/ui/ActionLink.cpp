#include "ActionLink.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>

namespace ferolt::ui {

QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, const QString &text, QAction *&action)
{
    action = new QAction(text, owner);
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), owner);
    QObject::connect(l, &QLabel::linkActivated, action, &QAction::trigger);
    QAction *a = action;
    QObject::connect(a, &QAction::changed, l, [l, a] { l->setEnabled(a->isEnabled()); });
    layout->addWidget(l);
    return l;
}

} // namespace ferolt::ui
