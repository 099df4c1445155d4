#include "LanguageColumns.h"

#include "platform/ui/grid/GridView.h"

#include <vector>

namespace ferolt::products {

namespace {

constexpr int SprachenMitSpalten = 8;

grid::GridColumn *spalte(grid::GridView *v, const QString &praefix, int n)
{
    return v->columnByFieldName(praefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}

void alleZuruecknehmen(grid::GridView *v, const QStringList &praefixe)
{
    for (int n = 1; n <= SprachenMitSpalten; ++n)
        for (const QString &p : praefixe)
            if (grid::GridColumn *c = spalte(v, p, n)) {
                c->setVisible(false);
                c->setVisibleForCustomization(false);
            }
}

struct Zustand
{
    bool sichtbar = false;
    int breite = 0;
    int index = -1;
};

} // namespace

void SprachSpaltenPlatzieren(grid::GridView *view, const QStringList &praefixe, int sprache)
{
    std::vector<Zustand> deutsch;
    for (const QString &p : praefixe) {
        grid::GridColumn *c = spalte(view, p, 1);
        deutsch.push_back(c ? Zustand{c->visible(), c->width(), c->index()} : Zustand{});
    }
    alleZuruecknehmen(view, praefixe);
    if (sprache < 1 || sprache > SprachenMitSpalten)
        return;
    for (int i = 0; i < praefixe.size(); ++i) {
        grid::GridColumn *c = spalte(view, praefixe[i], sprache);
        if (!c || deutsch[size_t(i)].index < 0)
            continue;
        c->setVisible(deutsch[size_t(i)].sichtbar);
        c->setWidth(deutsch[size_t(i)].breite);
        c->setVisibleForCustomization(true);
        view->moveColumn(c, deutsch[size_t(i)].index);
    }
}

void SprachSpaltenZuruecknehmen(grid::GridView *view, const QStringList &praefixe, int sprache)
{
    std::vector<Zustand> gezeigt;
    for (const QString &p : praefixe) {
        grid::GridColumn *c = sprache >= 1 && sprache <= SprachenMitSpalten ? spalte(view, p, sprache) : nullptr;
        gezeigt.push_back(c ? Zustand{c->visible(), c->width(), c->index()} : Zustand{false, 0, -1});
    }
    alleZuruecknehmen(view, praefixe);
    for (int i = 0; i < praefixe.size(); ++i) {
        grid::GridColumn *c = spalte(view, praefixe[i], 1);
        if (!c)
            continue;
        c->setVisible(gezeigt[size_t(i)].sichtbar);
        if (gezeigt[size_t(i)].index >= 0)
            c->setWidth(gezeigt[size_t(i)].breite);
        c->setVisibleForCustomization(true);
    }
}

} // namespace ferolt::products
