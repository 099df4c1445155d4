#pragma once

// The navigation bar of the main window: groups shown one at a time, each a list of links.

#include <QWidget>

class QListWidget;
class QToolBox;

class TNavigationBar : public QWidget
{
    Q_OBJECT
public:
    explicit TNavigationBar(QWidget *parent = nullptr);

    // A group of links; returns its index.
    int addLinkGroup(const QString &title, const QStringList &links);
    // A group that shows a control of its own instead of links.
    int addControlGroup(const QString &title, QWidget *control);

    int activeGroupIndex() const;
    void setActiveGroupIndex(int index);
    int groupCount() const;
    QString groupTitle(int index) const;
    QStringList links(int group) const;
    // The selected link of a group, -1 when none.
    int selectedLink(int group) const;
    void selectLink(int group, int position);

signals:
    void linkClicked(int group, int position);
    void activeGroupChanged(int index);

private:
    QToolBox *m_box;
    QList<QListWidget *> m_lists; // nullptr for control groups
};
