/*
 * Keeps one language column in use across a set of grid views. Columns are found by field name in
 * each view, so a view may lack some of them. The first view decides which slot is in use, and a
 * switch then runs view by view, handing the old column's layout to the new one.
 */
#include "GridLanguageColumn.h"

#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

namespace ferolt::processing {

namespace {
grid::GridColumn *spalte(grid::GridView *v, const QString &praefix, int slot)
{
    // Two digits, zero-padded: slot 3 gives the prefix plus L03, slot 10 gives L10.
    return v->columnByFieldName(praefix + QStringLiteral("L%1").arg(slot, 2, 10, QLatin1Char('0')));
}
} // namespace

TSprache SprachSpalteEinrichten(const QList<grid::GridView *> &Ansichten, const QString &FeldPraefix, TSprache Gewuenscht)
{
    // Must precede the first() calls below, which need a non-empty list.
    if (Ansichten.isEmpty())
        return spDeutsch;
    for (grid::GridView *v : Ansichten)
        for (int slot : {9, 10})
            if (grid::GridColumn *c = spalte(v, FeldPraefix, slot)) {
                c->setVisible(false);
                c->setVisibleForCustomization(false);
            }
    int inGebrauch = 0;
    for (int slot = 1; slot <= 8 && inGebrauch == 0; ++slot)
        if (grid::GridColumn *c = spalte(Ansichten.first(), FeldPraefix, slot); c && c->visible())
            inGebrauch = slot;
    if (inGebrauch == 0) {
        inGebrauch = 1;
        for (grid::GridView *v : Ansichten)
            if (grid::GridColumn *c = spalte(v, FeldPraefix, 1))
                c->setVisible(true);
    }
    const int ziel = int(Gewuenscht);
    // Slot numbers equal the enum values; a wish outside 1 to 8 changes no language.
    if (ziel < 1 || ziel > 8 || ziel == inGebrauch)
        return TSprache(inGebrauch);
    for (grid::GridView *v : Ansichten) {
        grid::GridColumn *alt = spalte(v, FeldPraefix, inGebrauch);
        grid::GridColumn *neu = spalte(v, FeldPraefix, ziel);
        if (!alt || !neu)
            continue;
        // Read before the loop below hides this column, otherwise its visibility would be lost.
        const bool sichtbar = alt->visible();
        const int breite = alt->width();
        const int position = alt->index();
        for (int slot = 1; slot <= 8; ++slot)
            if (grid::GridColumn *c = spalte(v, FeldPraefix, slot); c && c != neu) {
                c->setVisible(false);
                c->setVisibleForCustomization(false);
            }
        neu->setVisibleForCustomization(true);
        neu->setVisible(sichtbar);
        neu->setWidth(breite);
        v->moveColumn(neu, position);
    }
    return Gewuenscht;
}

} // namespace ferolt::processing
