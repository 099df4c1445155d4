/*
 * Builds the heading row of a list, with the title at the left and the filter-row button at the
 * right, and names the file that stores a grid's layout per user. The constructor only wires the
 * button to its first menu entry. The work on a view lies in two methods that take the view as an
 * argument and do nothing on null.
 */
#include "ListTitleBar.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

ListTitleBar::ListTitleBar(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(title, this);
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_title->setFont(f);
    h->addWidget(m_title, 1);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("Filterzeile..."));
    m_button->setToolTip(QStringLiteral("Klicken Sie auf diesen Button, um den\rSuchbereich ein- bzw. auszublenden."));
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    m_menu = new QMenu(m_button);
    m_show = m_menu->addAction(QStringLiteral("...anzeigen"));
    m_show->setCheckable(true);
    m_reset = m_menu->addAction(QStringLiteral("...zurücksetzen"));
    m_reset->setToolTip(
        QStringLiteral("Klicken Sie auf diesen Button, um die Suchbegriffe\rzurückzusetzen und alle Datensätze anzuzeigen."));
    m_reset->setEnabled(false);
    m_button->setMenu(m_menu);
    // Clicking the button itself triggers the checkable entry, which flips its check mark;
    // showFilterRowState() then sets the mark from the view's real state.
    connect(m_button, &QToolButton::clicked, m_show, &QAction::trigger);
    h->addWidget(m_button);
}

void ListTitleBar::showFilterRowState(bool shown)
{
    m_show->setChecked(shown);
    m_picture = shown ? 1 : 0;
    m_button->setDown(false);
    m_button->setProperty("picture", m_picture);
}

void ListTitleBar::toggleFilterRow(grid::GridView *view)
{
    if (!view)
        return;
    view->setFilterRowVisible(!view->filterRowVisible());
    view->setCustomizationFormVisible(false);
    showFilterRowState(view->filterRowVisible());
}

void ListTitleBar::resetFilter(grid::GridView *view)
{
    if (!view)
        return;
    view->setCustomizationFormVisible(false);
    {
        HourglassCursor sanduhr;
        view->clearFilter();
    }
    m_reset->setEnabled(false);
    // An empty list has no row 0 to focus.
    if (view->rowCount() > 0)
        view->setFocusedRowIndex(0);
}

QString listLayoutFile(const QWidget *form)
{
    TGlobal *g = Global();
    if (!g || !g->glPfade || g->glPfade->pfSettingsFormStorage.isEmpty())
        return {};
    // The folder is joined without a separator, so the setting must end with one. Form name
    // "Kunden" and user 7 give "Kunden_7.grid" behind the folder.
    return g->glPfade->pfSettingsFormStorage + FormularName(form) + QStringLiteral("_%1.grid").arg(currentuser::id());
}

QString listLayoutFile(const QWidget *form, const QString &gridName)
{
    const QString datei = listLayoutFile(form);
    // Appends the grid name after the extension: "Kunden_7.grid" and "Positionen" give
    // "Kunden_7.grid.Positionen".
    return datei.isEmpty() ? datei : datei + QLatin1Char('.') + gridName;
}

