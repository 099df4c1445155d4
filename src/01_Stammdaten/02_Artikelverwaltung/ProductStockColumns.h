#pragma once

// The texts of the booking kinds and source documents in the booking columns of the stock page.
// On its own because the grid's column setup and the product vocabulary name one alias apart.

namespace grid { class GridColumn; }

namespace ferolt::products {

void BuchungsSpaltenTexteSetzen(grid::GridColumn *Eintragstyp, grid::GridColumn *Herkunft);

} // namespace ferolt::products
