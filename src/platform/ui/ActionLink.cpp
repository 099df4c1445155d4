/*
 * Ties labels and push buttons to a QAction in both directions: a click triggers the action, and
 * the action's changed signal updates the widget.
 */
#include "ActionLink.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ferolt::ui {

QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, const QString &text, QAction *&action)
{
    action = new QAction(text, owner);
    return addActionLink(layout, owner, action);
}

QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, QAction *action)
{
    // The label reads its text as rich text, so a caption such as "A < B" has to be escaped.
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(action->text().toHtmlEscaped()), owner);
    QObject::connect(l, &QLabel::linkActivated, action, &QAction::trigger);
    // With the label as context object the connection ends with it, so the lambda never meets a
    // deleted label.
    QObject::connect(action, &QAction::changed, l, [l, action] { l->setEnabled(action->isEnabled()); });
    layout->addWidget(l);
    return l;
}

QPushButton *actionButton(QWidget *owner, QAction *action)
{
    auto *b = new QPushButton(action->text(), owner);
    // Otherwise the button could become a dialog's default button and take Return.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [action, b] {
        b->setText(action->text());
        b->setEnabled(action->isEnabled());
        b->setVisible(action->isVisible());
    });
    return b;
}

} // namespace ferolt::ui
