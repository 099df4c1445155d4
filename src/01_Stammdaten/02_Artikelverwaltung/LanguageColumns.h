#pragma once

// The description columns of a product grid in the document's language. The stored layout
// speaks of the German columns (L01); while a grid shows another language, that language's
// columns stand in the German ones' place, and before the layout is stored they hand their
// state back.

#include <QStringList>

namespace grid {
class GridView;
}

namespace ferolt::products {

// Field names "<prefix>01" to "<prefix>08", one group per prefix ("BRIEF_DESCRIPTION_L", ...).
// Hides and withdraws every language's columns, then gives the columns of language 1 to 8 the
// visibility, width and position the German ones had and offers them again.
void SprachSpaltenPlatzieren(grid::GridView *view, const QStringList &praefixe, int sprache);
// The reverse: the German columns get the visibility and width of the language's columns and
// are offered again (their position stays).
void SprachSpaltenZuruecknehmen(grid::GridView *view, const QStringList &praefixe, int sprache);

} // namespace ferolt::products
