#pragma once

// A pick window's own view options at the top of its grid's pop-up menu, above the shared
// "Ansicht-Optionen": the group box, the automatic column width, the column filtering and the
// grid lines of one view.

#include <QMenu>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
namespace grid {
class GridView;
}

class TGridFensterAnsichtsAktionen : public QObject
{
public:
    TGridFensterAnsichtsAktionen(QWidget *fenster, grid::GridView *view);

    // Adds the entries to the menu's top level; once per menu, they stay there.
    void MenuEintraegeHinzufuegen(QMenu *menu);
    // Check marks from the view, which the shared entries may have changed meanwhile.
    void MarkenSetzen();

    QAction *ActionGruppierfeld = nullptr;
    QAction *ActionAutomatischeSpaltenbreite = nullptr;
    QAction *ActionAutoFilter = nullptr;
    QAction *ActionTrennlinienKeine = nullptr;
    QAction *ActionTrennlinienVertikal = nullptr;
    QAction *ActionTrennlinienHorizontal = nullptr;
    QAction *ActionTrennlinienBeide = nullptr;

private:
    grid::GridView *m_view;
    QPointer<QMenu> m_linien;
};
