/*
 * Shows the due reminders as lines in a list and lets the person open, dismiss or snooze the
 * selected ones. Everything meets in check(): the timer, setActive(true), dismissing and snoozing
 * all lead there, and it asks m_reminders what is due, fills the list and shows or hides the
 * window. m_items and the list's lines run in parallel, so selectedItems() finds a line's reminder
 * by its index. The clock, the due text and the opening of an entry are function members set from
 * outside.
 */
#include "SchedulerReminderWindow.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scheduler {

SchedulerReminderWindow::SchedulerReminderWindow(SchedulerReminders &reminders, QWidget *parent)
    : FeroltForm(parent, Qt::Window), m_reminders(reminders), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FO_Erinnerungen"));
    setWindowTitle(QStringLiteral("Erinnerungen"));
    // check() and snoozeSelected() call the clock without testing it, so a replacement must be a
    // callable function.
    now = [] { return QDateTime::currentDateTime(); };
    auto *layout = new QVBoxLayout(this);
    list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels({QStringLiteral("Betreff"), QStringLiteral("Beginn"), QStringLiteral("Fällig in")});
    layout->addWidget(list, 1);
    auto *buttons = new QHBoxLayout;
    openButton = new QPushButton(QStringLiteral("Öffnen"), this);
    dismissButton = new QPushButton(QStringLiteral("Schließen"), this);
    dismissAllButton = new QPushButton(QStringLiteral("Alle schließen"), this);
    buttons->addWidget(dismissAllButton);
    buttons->addStretch();
    buttons->addWidget(openButton);
    buttons->addWidget(dismissButton);
    layout->addLayout(buttons);
    auto *snooze = new QHBoxLayout;
    snooze->addWidget(new QLabel(QStringLiteral("Klicken Sie auf \"Erneut erinnern in\", um erneut erinnert zu werden:"), this));
    layout->addLayout(snooze);
    auto *snoozeRow = new QHBoxLayout;
    snoozeChoice = new QComboBox(this);
    const std::pair<const char *, int> choices[] = {
        {"5 Minuten", 5}, {"10 Minuten", 10}, {"15 Minuten", 15}, {"30 Minuten", 30}, {"1 Stunde", 60}};
    // The minutes travel as item data, so the snooze handler reads a number and doesn't parse the
    // text.
    for (const auto &c : choices)
        snoozeChoice->addItem(QString::fromUtf8(c.first), c.second);
    snoozeButton = new QPushButton(QStringLiteral("Erneut erinnern in"), this);
    // Return in the list presses no button: the dialog's first default one would be "Alle schließen".
    for (QPushButton *b : {openButton, dismissButton, dismissAllButton, snoozeButton})
        b->setAutoDefault(false);
    snoozeRow->addWidget(snoozeChoice, 1);
    snoozeRow->addWidget(snoozeButton);
    layout->addLayout(snoozeRow);
    resize(460, 260);

    m_timer->setInterval(30000);
    connect(m_timer, &QTimer::timeout, this, &SchedulerReminderWindow::check);
    connect(dismissButton, &QPushButton::clicked, this, &SchedulerReminderWindow::dismissSelected);
    connect(dismissAllButton, &QPushButton::clicked, this, &SchedulerReminderWindow::dismissAll);
    connect(snoozeButton, &QPushButton::clicked, this, [this] { snoozeSelected(snoozeChoice->currentData().toInt()); });
    // selectedItems() returns copies, so a handler that leads to a new check() can't disturb this
    // loop.
    connect(openButton, &QPushButton::clicked, this, [this] {
        for (const DueReminder &r : selectedItems())
            if (openRequested)
                openRequested(r);
    });
    // Going through the button means a double click opens every selected line, and does nothing
    // while the button is disabled.
    connect(list, &QTreeWidget::itemDoubleClicked, openButton, &QPushButton::click);
}

SchedulerReminderWindow::~SchedulerReminderWindow() = default;

void SchedulerReminderWindow::setActive(bool on)
{
    // Set before check(), which returns at once while the window is switched off.
    m_active = on;
    if (on) {
        m_timer->start();
        check();
    } else {
        m_timer->stop();
        hide();
    }
}

void SchedulerReminderWindow::check()
{
    if (!m_active)
        return;
    std::vector<DueReminder> due = m_reminders.due(now());
    // Equal means the same event and index at the same position. The list's own line count is
    // compared too, because kept lines are then addressed by index.
    auto sameLines = [&] {
        if (due.size() != m_items.size() || int(due.size()) != list->topLevelItemCount())
            return false;
        for (size_t i = 0; i < due.size(); ++i)
            if (due[i].eventId != m_items[i].eventId || due[i].index != m_items[i].index)
                return false;
        return true;
    };
    // The same reminders keep their lines (and the person's selection); only the texts follow.
    const bool keep = sameLines();
    m_items = std::move(due);
    if (!keep)
        list->clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const DueReminder &r = m_items[i];
        const QStringList texts{r.caption, r.start.toString(QStringLiteral("dd.MM.yyyy HH:mm")), dueText ? dueText(r) : QString()};
        QTreeWidgetItem *item = keep ? list->topLevelItem(int(i)) : new QTreeWidgetItem(list);
        for (int c = 0; c < texts.size(); ++c)
            item->setText(c, texts[c]);
    }
    // Making a line current also selects it, so the buttons have a target as soon as the window
    // appears.
    if (list->topLevelItemCount() > 0 && !list->currentItem())
        list->setCurrentItem(list->topLevelItem(0));
    int columns = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        list->resizeColumnToContents(c);
        columns += list->columnWidth(c);
    }
    // A line is read whole ("405 Minuten überfällig"): the window grows to its columns, within the screen.
    const QMargins m = layout()->contentsMargins();
    // Columns of 500, a frame of 1, a scroll bar of 16 and margins of 9 each side give 500 + 2 +
    // 16 + 18 = 536, wider than the initial 460. The window grows here but doesn't shrink again,
    // so a width chosen by hand stays.
    const int wanted = std::min(columns + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + m.left() + m.right(),
                                screen()->availableGeometry().width());
    if (wanted > width())
        resize(wanted, height());
    const bool any = !m_items.empty();
    for (QPushButton *b : {openButton, dismissButton, dismissAllButton, snoozeButton})
        b->setEnabled(any);
    // A window that was closed while reminders are still due comes back at the next check.
    if (any && !isVisible()) {
        // The first time in the middle of the screen (of the program's window when there is one).
        if (!m_placed) {
            const QWidget *w = QApplication::activeWindow();
            const QRect area = w ? w->geometry() : screen()->availableGeometry();
            // Centre minus centre gives the top left corner: an area centred on (960, 540) and a
            // window of 460 x 260 give (731, 411).
            move(area.center() - rect().center());
            m_placed = true;
        }
        show();
    }
    else if (!any && isVisible())
        hide();
}

std::vector<DueReminder> SchedulerReminderWindow::selectedItems() const
{
    std::vector<DueReminder> out;
    // The second bound keeps the index inside m_items should the list hold more lines.
    for (int i = 0; i < list->topLevelItemCount() && i < int(m_items.size()); ++i)
        if (list->topLevelItem(i)->isSelected())
            out.push_back(m_items[size_t(i)]);
    return out;
}

// Only the user's own rows are loaded by the reminders' query, so only his REMINDERDATE changes.
void SchedulerReminderWindow::dismissSelected()
{
    for (const DueReminder &r : selectedItems())
        m_reminders.dismiss(r);
    check();
}

void SchedulerReminderWindow::dismissAll()
{
    // Runs over a copy, so m_items may be replaced during the loop.
    for (const DueReminder &r : std::vector<DueReminder>(m_items))
        m_reminders.dismiss(r);
    check();
}

void SchedulerReminderWindow::snoozeSelected(int minutes)
{
    // One reading of the clock for the whole selection, so all its reminders are snoozed from the
    // same moment.
    const QDateTime t = now();
    for (const DueReminder &r : selectedItems())
        m_reminders.snooze(r, minutes, t);
    check();
}

void SchedulerReminderWindow::showEvent(QShowEvent *e)
{
    FeroltForm::showEvent(e);
    emit shown();
}

void SchedulerReminderWindow::hideEvent(QHideEvent *e)
{
    FeroltForm::hideEvent(e);
    // Hidden when no reminder is due: its place is kept then, as when it is closed.
    unregister();
    emit hidden();
}

} // namespace scheduler
