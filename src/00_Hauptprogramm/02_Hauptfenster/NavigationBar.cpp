#include "NavigationBar.h"

#include <QListWidget>
#include <QToolBox>
#include <QVBoxLayout>

TNavigationBar::TNavigationBar(QWidget *parent) : QWidget(parent), m_box(new QToolBox(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    connect(m_box, &QToolBox::currentChanged, this, &TNavigationBar::activeGroupChanged);
}

int TNavigationBar::addLinkGroup(const QString &title, const QStringList &links)
{
    auto *list = new QListWidget(m_box);
    list->addItems(links);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const int group = m_box->addItem(list, title);
    m_lists.append(list);
    connect(list, &QListWidget::itemClicked, this, [this, list, group](QListWidgetItem *item) {
        emit linkClicked(group, list->row(item));
    });
    return group;
}

int TNavigationBar::addControlGroup(const QString &title, QWidget *control)
{
    const int group = m_box->addItem(control, title);
    m_lists.append(nullptr);
    return group;
}

int TNavigationBar::activeGroupIndex() const { return m_box->currentIndex(); }
void TNavigationBar::setActiveGroupIndex(int index) { m_box->setCurrentIndex(index); }
int TNavigationBar::groupCount() const { return m_box->count(); }
QString TNavigationBar::groupTitle(int index) const { return m_box->itemText(index); }

QStringList TNavigationBar::links(int group) const
{
    QStringList l;
    if (QListWidget *list = m_lists.value(group))
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
    return l;
}

int TNavigationBar::selectedLink(int group) const
{
    QListWidget *list = m_lists.value(group);
    return list && list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
}

void TNavigationBar::selectLink(int group, int position)
{
    QListWidget *list = m_lists.value(group);
    if (!list || position < 0 || position >= list->count())
        return;
    list->setCurrentRow(position);
}
