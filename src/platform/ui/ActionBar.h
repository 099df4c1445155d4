#pragma once

#include <QWidget>

class QAction;
class QToolButton;
class QVBoxLayout;

namespace ferolt::ui {

// A bar of action groups, each a caption over a column of large tool buttons (the output and
// export actions of the print frames). A button follows its action's text, picture, enabled and
// visible state.
class ActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit ActionBar(QWidget *parent = nullptr, QSize iconSize = QSize(32, 32));

    // A new group at the end; its index.
    int addGroup(const QString &caption);
    QToolButton *addAction(int group, QAction *action);
    void setGroupVisible(int group, bool visible);
    bool groupVisible(int group) const;
    int groupCount() const { return int(m_groups.size()); }
    QString groupCaption(int group) const;
    // The button of an action, or none.
    QToolButton *button(const QAction *action) const;

private:
    struct Group
    {
        QWidget *box;
        QVBoxLayout *items;
    };
    QList<Group> m_groups;
    QVBoxLayout *m_layout;
    QSize m_iconSize;
};

} // namespace ferolt::ui
