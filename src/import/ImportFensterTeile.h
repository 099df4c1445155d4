#pragma once

// Parts the import's windows share.

#include <QKeySequence>
#include <QString>

class QAction;
class QBoxLayout;
class QWidget;

// An action of the window with its key and a button in the row; the button follows the action's
// enabled and visible state and is no default button (Return in a field triggers nothing).
QAction *AktionMitKnopf(QWidget *Fenster, QBoxLayout *Zeile, const QString &Text, const QKeySequence &Taste = {});
