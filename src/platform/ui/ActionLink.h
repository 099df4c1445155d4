#pragma once

// A link label that triggers an action and follows its enabled state ("alle auswählen"), and a
// push button that does the same and follows its caption, enabled state and visibility.

#include <QString>

class QAction;
class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace ferolt::ui {

// Makes the action (owned by the owner) and its link, added to the layout.
QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, const QString &text, QAction *&action);
// A further link to an action that exists (one action shown on several pages).
QLabel *addActionLink(QBoxLayout *layout, QWidget *owner, QAction *action);
// A button for the action (not added to a layout).
QPushButton *actionButton(QWidget *owner, QAction *action);

} // namespace ferolt::ui
