/*
 * Connects seven checkable actions with the options of one grid view. A click goes from the action
 * straight to the view's setter, and MarkenSetzen carries the view's state back to the check
 * marks. The actions belong to the window and can therefore appear in several menus with the same
 * marks. The view is held by a plain pointer and must exist whenever an action is triggered or the
 * marks are set.
 */
#include "GridFensterAnsichtsAktionen.h"

#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

TGridFensterAnsichtsAktionen::TGridFensterAnsichtsAktionen(QWidget *fenster, grid::GridView *view)
    : QObject(fenster), m_view(view)
{
    auto aktion = [fenster](const char *name, const QString &text) {
        auto *a = new QAction(text, fenster);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        return a;
    };
    ActionGruppierfeld = aktion("ActionGruppierfeld", QStringLiteral("Gruppierbereich anzeigen"));
    ActionAutomatischeSpaltenbreite = aktion("ActionAutomatischeSpaltenbreite", QStringLiteral("Spaltenbreite automatisch anpassen"));
    ActionAutoFilter = aktion("ActionAutoFilter", QStringLiteral("Filtermöglichkeit für Spalten aktivieren"));
    // Listens to triggered, not toggled: setChecked in MarkenSetzen emits only toggled, so
    // refreshing the marks never writes back to the view.
    connect(ActionGruppierfeld, &QAction::triggered, this, [this](bool an) { m_view->setGroupByBox(an); });
    connect(ActionAutomatischeSpaltenbreite, &QAction::triggered, this, [this](bool an) { m_view->setColumnAutoWidth(an); });
    connect(ActionAutoFilter, &QAction::triggered, this, [this](bool an) { m_view->setColumnFiltering(an); });
    // The group is exclusive by default, so choosing one kind of line clears the mark of the one
    // before.
    auto *linien = new QActionGroup(this);
    struct Linie
    {
        // Address of the member to fill, which lets one loop create all four actions.
        QAction **aktion;
        const char *name;
        QString text;
        grid::GridLines art;
    };
    const Linie arten[] = {
        {&ActionTrennlinienKeine, "ActionTrennlinienKeine", QStringLiteral("Keine"), grid::GridLines::None},
        {&ActionTrennlinienVertikal, "ActionTrennlinienVertikal", QStringLiteral("Nur vertikal"), grid::GridLines::Vertical},
        {&ActionTrennlinienHorizontal, "ActionTrennlinienHorizontal", QStringLiteral("Nur horizontal"), grid::GridLines::Horizontal},
        {&ActionTrennlinienBeide, "ActionTrennlinienBeide", QStringLiteral("Beide"), grid::GridLines::Both},
    };
    for (const Linie &l : arten) {
        QAction *a = aktion(l.name, l.text);
        *l.aktion = a;
        linien->addAction(a);
        // Copied for the lambda, because the array is gone when the constructor returns.
        const grid::GridLines art = l.art;
        connect(a, &QAction::triggered, this, [this, art] { m_view->setGridLines(art); });
    }
    // Has to come last, since it uses all the actions created above.
    MarkenSetzen();
}

void TGridFensterAnsichtsAktionen::MenuEintraegeHinzufuegen(QMenu *menu)
{
    menu->addAction(ActionGruppierfeld);
    menu->addAction(ActionAutomatischeSpaltenbreite);
    menu->addAction(ActionAutoFilter);
    // A menu filled anew on each opening gets the same submenu back, not one more.
    if (!m_linien || m_linien->parent() != menu) {
        // The menu owns its submenu, and the QPointer turns null when that menu is destroyed. A
        // different menu gets a submenu of its own, filled with the same four actions.
        m_linien = new QMenu(QStringLiteral("Trennlinien-Anzeige"), menu);
        m_linien->setObjectName(QStringLiteral("TrennlinienFenster"));
        for (QAction *a : {ActionTrennlinienKeine, ActionTrennlinienVertikal, ActionTrennlinienHorizontal, ActionTrennlinienBeide})
            m_linien->addAction(a);
    }
    menu->addMenu(m_linien);
    menu->addSeparator();
}

void TGridFensterAnsichtsAktionen::MarkenSetzen()
{
    ActionGruppierfeld->setChecked(m_view->groupByBox());
    ActionAutomatischeSpaltenbreite->setChecked(m_view->columnAutoWidth());
    ActionAutoFilter->setChecked(m_view->columnFiltering());
    const grid::GridLines l = m_view->gridLines();
    // The four comparisons exclude each other: with Vertical only ActionTrennlinienVertikal ends
    // up checked.
    ActionTrennlinienKeine->setChecked(l == grid::GridLines::None);
    ActionTrennlinienVertikal->setChecked(l == grid::GridLines::Vertical);
    ActionTrennlinienHorizontal->setChecked(l == grid::GridLines::Horizontal);
    ActionTrennlinienBeide->setChecked(l == grid::GridLines::Both);
}
