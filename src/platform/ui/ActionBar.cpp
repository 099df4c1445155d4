/*
 * Stacks captioned groups of tool buttons in a vertical bar. addGroup() hands out the index that
 * the other group methods take, and as groups are only ever appended, an index stays valid. The
 * buttons are kept in no list of their own: button() finds them again among the children of each
 * group's box, by their default action.
 */
#include "ActionBar.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::ui {

ActionBar::ActionBar(QWidget *parent, QSize iconSize) : QWidget(parent), m_layout(new QVBoxLayout(this)), m_iconSize(iconSize)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    // This stretch stays the last item of the layout and pushes the groups to the top.
    m_layout->addStretch(1);
}

int ActionBar::addGroup(const QString &caption)
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("ActionBarGroup%1").arg(m_groups.size()));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto *titel = new QLabel(caption, box);
    titel->setObjectName(QStringLiteral("caption"));
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    titel->setAutoFillBackground(true);
    titel->setBackgroundRole(QPalette::Mid);
    titel->setContentsMargins(4, 2, 4, 2);
    l->addWidget(titel);
    // Inserted just before the stretch: with two groups the count is 3, so the third box goes in
    // at position 2.
    m_layout->insertWidget(m_layout->count() - 1, box);
    m_groups.append({box, l});
    return int(m_groups.size()) - 1;
}

QToolButton *ActionBar::addAction(int group, QAction *action)
{
    if (group < 0 || group >= m_groups.size() || !action)
        return nullptr;
    const Group &g = m_groups.at(group);
    // A long caption goes on two lines beside the picture (the bar is narrow).
    const QString text = action->text();
    const int umbruch = text.lastIndexOf(QLatin1Char(' '));
    // Splits at the last blank: "Rechnung als PDF speichern" becomes "Rechnung als PDF" over
    // "speichern". A caption without a blank, or with a line break already, stays as it is.
    if (text.size() > 14 && umbruch > 0 && !text.contains(QLatin1Char('\n')))
        action->setIconText(text.left(umbruch) + QLatin1Char('\n') + text.mid(umbruch + 1));
    auto *b = new QToolButton(g.box);
    b->setDefaultAction(action);
    b->setIconSize(m_iconSize);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.items->addWidget(b);
    return b;
}

void ActionBar::setGroupVisible(int group, bool visible)
{
    if (group >= 0 && group < m_groups.size())
        m_groups.at(group).box->setVisible(visible);
}

bool ActionBar::groupVisible(int group) const
{
    // isHidden() asks for the group's own state, so a group counts as visible even while the bar
    // itself is not on screen yet.
    return group >= 0 && group < m_groups.size() && !m_groups.at(group).box->isHidden();
}

QString ActionBar::groupCaption(int group) const
{
    if (group < 0 || group >= m_groups.size())
        return {};
    auto *l = m_groups.at(group).box->findChild<QLabel *>(QStringLiteral("caption"));
    return l ? l->text() : QString();
}

QToolButton *ActionBar::button(const QAction *action) const
{
    for (const Group &g : m_groups)
        for (QToolButton *b : g.box->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            if (b->defaultAction() == action)
                return b;
    return nullptr;
}

} // namespace ferolt::ui
