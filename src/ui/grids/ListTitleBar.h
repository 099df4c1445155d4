#pragma once

// The heading of a list (a list page or a pick list) with, at its right, the filter-row button
// whose menu holds "...anzeigen" (checked while the filter row shows) and "...zurücksetzen";
// and the file a list keeps its grid layout in for the logged-on user.

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
namespace grid {
class GridView;
}

class ListTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit ListTitleBar(const QString &title, QWidget *parent = nullptr);
    QLabel *title() const { return m_title; }
    QToolButton *filterButton() const { return m_button; }
    QAction *showAction() const { return m_show; }
    QAction *resetAction() const { return m_reset; }
    // Check mark and button picture (1 while shown, 0 while hidden) of the filter-row state.
    void showFilterRowState(bool shown);
    int buttonPicture() const { return m_picture; }
    // The entries' work on a list's view: toggling shows or hides its filter row (closing the
    // column chooser; the check follows); resetting clears the filter under the hourglass,
    // disables itself and focuses the first row.
    void toggleFilterRow(grid::GridView *view);
    void resetFilter(grid::GridView *view);

private:
    QLabel *m_title;
    QToolButton *m_button;
    QMenu *m_menu;
    QAction *m_show;
    QAction *m_reset;
    int m_picture = 0;
};

// The layout file of a list's grid for the current user, named after the form (empty without
// folders).
QString listLayoutFile(const QWidget *form);
// The same for one of several grids of the form (empty without folders).
QString listLayoutFile(const QWidget *form, const QString &gridName);
