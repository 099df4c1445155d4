/*
 * Shows groups of links in a QToolBox and reports the link the user picks, without opening a page
 * itself. Each group adds one page to m_box and one entry to m_lists, so the same index addresses
 * both. A click, Return, Enter or Space emits linkClicked; the highlight moves only through
 * selectLink or clearLinkSelection. Focus and highlight are kept apart: eventFilter notes in a
 * property of the list whether a key was used there, and LinkDelegate reads that property when it
 * paints.
 */
#include "NavigationBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set while a key has moved the focus within a list: only then is the link with the focus marked.
const char *const TastenFokus = "navigationKeyFocus";

// The style draws the link with the focus much like the highlighted one; a focus the list got by
// a click or by Tab would then mark a link whose page is not shown.
class LinkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The delegate's parent must be the list it paints, as addLinkGroup sets it up, because the
    // property is read from there. A list that never had the property gives false, so no focus is
    // drawn before the first key.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        if (!parent()->property(TastenFokus).toBool())
            o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

TNavigationBar::TNavigationBar(QWidget *parent)
    : QWidget(parent), m_box(new QToolBox(this)), m_toggle(new QToolButton(this)), m_collapsedCaption(new QLabel(this))
{
    // The toggle stands above the box and the caption and is never hidden, so the collapsed strip
    // can be opened again. Box and caption share the space below it, with one of them visible at a
    // time.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toggle->setObjectName(QStringLiteral("NavigationPaneToggle"));
    m_toggle->setAutoRaise(true);
    m_toggle->setArrowType(Qt::LeftArrow);
    m_toggle->setToolTip(QStringLiteral("Navigationsbereich zuklappen"));
    layout->addWidget(m_toggle, 0, Qt::AlignRight);
    layout->addWidget(m_box, 1);
    m_collapsedCaption->setObjectName(QStringLiteral("NavigationPaneCollapsedCaption"));
    m_collapsedCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_collapsedCaption->hide();
    layout->addWidget(m_collapsedCaption, 1);
    // A click takes the same path as a call from the program, so the state, the look and the
    // signals cannot drift apart.
    connect(m_toggle, &QToolButton::clicked, this, [this] { setNavigationPaneCollapsed(!m_collapsed); });
    // QToolBox makes its first page current by itself, so activeGroupChanged(0) is already emitted
    // while the first group is being added. The caption follows while the pane is open too.
    connect(m_box, &QToolBox::currentChanged, this, [this](int index) {
        showCollapsedCaption();
        emit activeGroupChanged(index);
    });
}

// Groups are only ever appended, never removed or moved; this is why the click handler may keep
// the group index it captured.
int TNavigationBar::addLinkGroup(const QString &title, const QStringList &links)
{
    auto *list = new QListWidget(m_box);
    list->addItems(links);
    // The highlight marks the page shown and only that (selectLink): clicks and arrow keys move
    // the focus alone, and a page that opens marks its own link.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setItemDelegate(new LinkDelegate(list));
    // Keys and focus changes arrive at the list itself, but mouse presses arrive at its viewport,
    // so eventFilter has to watch both.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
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
    // The null entry keeps the later groups at the same index in m_lists as in m_box. The link
    // methods treat it as a group without links.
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

// Clicks and keys select nothing in NoSelection mode, so this gives the link last set by
// selectLink and not the one with the focus.
int TNavigationBar::selectedLink(int group) const
{
    QListWidget *list = m_lists.value(group);
    const QList<QListWidgetItem *> selected = list ? list->selectedItems() : QList<QListWidgetItem *>();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Clearing comes before the tests, so a call for a control group, an unknown group or a position
// past the end leaves no link highlighted anywhere. It neither opens the group nor emits
// linkClicked.
void TNavigationBar::selectLink(int group, int position)
{
    clearLinkSelection();
    QListWidget *list = m_lists.value(group);
    if (!list || position < 0 || position >= list->count())
        return;
    const QModelIndex index = list->model()->index(position, 0);
    // This goes to the selection model directly because QListWidget's own setCurrentItem would
    // move only the focus in NoSelection mode. Focus and highlight then stand on the same link.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TNavigationBar::clearLinkSelection()
{
    for (QListWidget *list : std::as_const(m_lists))
        if (list)
            list->clearSelection();
}

// Most events are only observed here and still reach the list; just the keys that open a link are
// consumed. A key press on a list passes through both parts: first the focus mark is switched on,
// then the key is tested for opening.
bool TNavigationBar::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *list = qobject_cast<QListWidget *>(watched); list && m_lists.contains(list)) {
        if (event->type() == QEvent::FocusIn) {
            // Keys start from the link of the page shown when it stands in this group.
            list->setProperty(TastenFokus, false);
            if (const QList<QListWidgetItem *> markiert = list->selectedItems(); !markiert.isEmpty())
                list->setCurrentItem(markiert.first(), QItemSelectionModel::NoUpdate);
        } else if (event->type() == QEvent::FocusOut) {
            // Without this reset the mark would stay on a link after the keyboard has gone
            // elsewhere.
            list->setProperty(TastenFokus, false);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() != Qt::Key_Tab
                   && static_cast<QKeyEvent *>(event)->key() != Qt::Key_Backtab) {
            // Tab and Backtab are left out because they leave the list rather than move within it.
            list->setProperty(TastenFokus, true);
            // Setting the property repaints nothing by itself. The update makes the mark appear
            // even when the key does not move the focus, such as Down on the last link.
            list->viewport()->update();
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click (on a link or beside the links) marks nothing by itself.
        for (QListWidget *list : std::as_const(m_lists))
            if (list && watched == list->viewport())
                list->setProperty(TastenFokus, false);
    }
    // Return, Enter and Space open the link with the focus, as a click does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int group = m_lists.indexOf(qobject_cast<QListWidget *>(watched));
        if (group >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            QListWidget *list = m_lists.at(group);
            if (QListWidgetItem *item = list->currentItem(); item && !item->isHidden() && (item->flags() & Qt::ItemIsEnabled))
                emit linkClicked(group, list->row(item));
            // The key is consumed even if the link is disabled, hidden or absent, so the list
            // never handles it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TNavigationBar::setLinkEnabled(int group, int position, bool enabled)
{
    QListWidget *list = m_lists.value(group);
    QListWidgetItem *item = list ? list->item(position) : nullptr;
    if (!item)
        return;
    // Only these two flags change and the others of the item are kept. isLinkEnabled and the
    // opening by key both test ItemIsEnabled.
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable
                           : item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
}

void TNavigationBar::setLinkToolTip(int group, int position, const QString &text)
{
    QListWidget *list = m_lists.value(group);
    if (QListWidgetItem *item = list ? list->item(position) : nullptr)
        item->setToolTip(text);
}

QString TNavigationBar::linkToolTip(int group, int position) const
{
    QListWidget *list = m_lists.value(group);
    QListWidgetItem *item = list ? list->item(position) : nullptr;
    return item ? item->toolTip() : QString();
}

// A link that does not exist counts as disabled, and isLinkVisible likewise reports it as not
// visible.
bool TNavigationBar::isLinkEnabled(int group, int position) const
{
    QListWidget *list = m_lists.value(group);
    QListWidgetItem *item = list ? list->item(position) : nullptr;
    return item && (item->flags() & Qt::ItemIsEnabled);
}

// A hidden link keeps its row, so positions do not shift: with link 1 of 0 to 2 hidden, a click on
// the last one still reports position 2.
void TNavigationBar::setLinkVisible(int group, int position, bool visible)
{
    QListWidget *list = m_lists.value(group);
    if (QListWidgetItem *item = list ? list->item(position) : nullptr)
        item->setHidden(!visible);
}

bool TNavigationBar::isLinkVisible(int group, int position) const
{
    QListWidget *list = m_lists.value(group);
    QListWidgetItem *item = list ? list->item(position) : nullptr;
    return item && !item->isHidden();
}

// Read from the box on each call; without any group the index is -1 and the caption is empty.
QString TNavigationBar::collapsedCaption() const { return groupTitle(activeGroupIndex()); }

void TNavigationBar::showCollapsedCaption()
{
    // One letter a line: the strip is too narrow for the caption across.
    const QString caption = collapsedCaption();
    // "Büro" becomes four lines: B, ü, r, o.
    QStringList letters;
    for (const QChar c : caption)
        letters << QString(c);
    m_collapsedCaption->setText(letters.join(QLatin1Char('\n')));
}

void TNavigationBar::setNavigationPaneCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    // Set before the signals below, so a slot that asks isNavigationPaneCollapsed gets the new
    // state.
    m_collapsed = collapsed;
    m_box->setVisible(!collapsed);
    m_collapsedCaption->setVisible(collapsed);
    m_toggle->setArrowType(collapsed ? Qt::RightArrow : Qt::LeftArrow);
    m_toggle->setToolTip(collapsed ? QStringLiteral("Navigationsbereich aufklappen") : QStringLiteral("Navigationsbereich zuklappen"));
    showCollapsedCaption();
    if (collapsed) {
        setFixedWidth(CollapsedWidth);
        emit navigationPaneCollapsed();
    } else {
        // setFixedWidth had set both limits to CollapsedWidth, so both must be released or the
        // pane would stay at 40 pixels.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        emit navigationPaneExpanded();
    }
}
