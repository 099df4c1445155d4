/*
 * Builds an action and a button as a linked pair, both owned by the window: clicks trigger the
 * action, and its changes update the button.
 */
#include "ImportFensterTeile.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>

QAction *AktionMitKnopf(QWidget *Fenster, QBoxLayout *Zeile, const QString &Text, const QKeySequence &Taste)
{
    auto *a = new QAction(Text, Fenster);
    if (!Taste.isEmpty())
        a->setShortcut(Taste);
    // Without this the shortcut would have no window to work in.
    Fenster->addAction(a);
    auto *b = new QPushButton(Text, Fenster);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    QObject::connect(a, &QAction::changed, b, [a, b] {
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
    });
    Zeile->addWidget(b);
    return a;
}
