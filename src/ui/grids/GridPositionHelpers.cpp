/*
 * Searches the entries of a position list, reads the type and completeness of a grid row's
 * position, and finds or removes menu entries by their text. PositionUnvollstaendig asks
 * PositionsTypDerZeile which columns a row has to fill, and both menu functions go through
 * findItem. Nothing is kept between calls.
 */
#include "GridPositionHelpers.h"

#include "GridSelection.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QMenu>

using namespace grid;

int PositionSuchen(const TPositionen &positionen, qint32 positionsNummer)
{
    // Entries marked Verarbeitet are passed over: with number 5 processed at index 0 and open at
    // index 2, the result is 2.
    for (int i = 0; i < positionen.size(); ++i)
        if (positionen[i].PositionsNummer == positionsNummer && !positionen[i].Verarbeitet)
            return i;
    return -1;
}

bool PositionVerarbeitet(const TPositionen &positionen, qint32 id)
{
    for (const auto &p : positionen)
        if (p.ID == id && p.Verarbeitet)
            return true;
    return false;
}

int ZeilenNummerGrenze(const TPositionen &positionen, bool kleinste)
{
    int r = -1;
    // -1 stands for "nothing taken yet", so the first entry is taken whatever its number, and an
    // empty list returns -1. Rows 30, 10, 20 give 10 with kleinste and 30 without.
    for (const auto &p : positionen)
        if (r == -1 || (kleinste ? p.ZeilenNummer < r : p.ZeilenNummer > r))
            r = p.ZeilenNummer;
    return r;
}

quint8 PositionsTypDerZeile(GridView *view, int zeile)
{
    GridColumn *c = view ? view->columnByFieldName(QStringLiteral("POSTYPE")) : nullptr;
    if (!c)
        return 0;
    const QVariant v = view->value(zeile, c);
    // A missing view, a missing column and a null value all end as type 0, which callers cannot
    // tell from a stored 0.
    return v.isNull() ? 0 : quint8(v.toInt());
}

bool PositionUnvollstaendig(GridControl *grid, int zeile)
{
    GridView *v = grid ? grid->activeView() : nullptr;
    if (!v || v->kind() != ViewKind::DBTable)
        return true;
    GridColumn *product = v->columnByFieldName(QStringLiteral("PRODUCTID"));
    GridColumn *description = v->columnByFieldName(QStringLiteral("PRODUCT_DESCRIPTION_L01"));
    if (!product || !description)
        return true;
    // Types 0 and 3 are checked for product and description, types 1 and 2 for the description
    // alone. Any other type counts as incomplete.
    switch (PositionsTypDerZeile(v, zeile)) {
    case 0:
    case 3:
        return ZeileHatLeereWerte(grid, zeile, {product->index(), description->index()}, 1);
    case 1:
    case 2:
        return ZeileHatLeereWerte(grid, zeile, {description->index()}, 1);
    default:
        return true;
    }
}

namespace {

QAction *findItem(QMenu *menu, const QString &text)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        // A submenu's action often has no object name of its own, so the name of its menu stands
        // in.
        QString name = a->objectName();
        if (a->menu() && name.isEmpty())
            name = a->menu()->objectName();
        if (name.remove(QLatin1Char('&')).contains(text))
            return a;
    }
    return nullptr;
}

} // namespace

bool MenuEintragVorhanden(QMenu *menu, const QString &text)
{
    return findItem(menu, text) != nullptr;
}

int MenuEintragEntfernen(QMenu *menu, const QString &text)
{
    QAction *a = findItem(menu, text);
    if (!a)
        return 255;
    menu->removeAction(a);
    // removeAction only detaches the entry. It is deleted only when this menu is its parent, since
    // another owner may still use it.
    if (a->parent() == menu)
        delete a;
    return 0;
}
