#pragma once

// The navigation bar of the main window: groups shown one at a time, each a list of links. The
// pane collapses to a narrow strip that shows the active group's caption.

#include <QWidget>

class QLabel;
class QListWidget;
class QToolBox;
class QToolButton;

class TNavigationBar : public QWidget
{
    Q_OBJECT
public:
    // The width of the collapsed pane.
    static constexpr int CollapsedWidth = 40;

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
    // Highlights the link of the page shown, and no other in any group.
    void selectLink(int group, int position);
    // For a page that has no link.
    void clearLinkSelection();
    // A disabled link is drawn grey and cannot be chosen; a hidden one takes no line.
    void setLinkEnabled(int group, int position, bool enabled);
    bool isLinkEnabled(int group, int position) const;
    void setLinkToolTip(int group, int position, const QString &text);
    QString linkToolTip(int group, int position) const;
    void setLinkVisible(int group, int position, bool visible);
    bool isLinkVisible(int group, int position) const;

    bool isNavigationPaneCollapsed() const { return m_collapsed; }
    // Signals only when the state changes.
    void setNavigationPaneCollapsed(bool collapsed);
    // The caption the collapsed strip shows.
    QString collapsedCaption() const;

signals:
    void linkClicked(int group, int position);
    void activeGroupChanged(int index);
    void navigationPaneCollapsed();
    void navigationPaneExpanded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCollapsedCaption();

    QToolBox *m_box;
    QToolButton *m_toggle;
    QLabel *m_collapsedCaption;
    QList<QListWidget *> m_lists; // nullptr for control groups
    bool m_collapsed = false;
};
