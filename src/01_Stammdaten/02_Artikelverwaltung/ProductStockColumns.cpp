/*
 * Gives two grid columns an image combo editor and fills one pick list twice, handing it to the
 * first column with the booking kinds before it is filled with the source documents for the
 * second.
 */
#include "ProductStockColumns.h"

#include "documents/model/StockKindLists.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "ui/grids/GridColumnSetup.h"

namespace ferolt::products {

void BuchungsSpaltenTexteSetzen(grid::GridColumn *Eintragstyp, grid::GridColumn *Herkunft)
{
    for (grid::GridColumn *c : {Eintragstyp, Herkunft})
        c->setEditorKind(grid::EditorKind::ImageComboBox);
    ui::PickItemList liste;
    documents::BuchungsArtenFuellen(liste, false, 0);
    BildListeSetzen(Eintragstyp, liste);
    documents::BuchungsVorgangsArtenFuellen(liste);
    BildListeSetzen(Herkunft, liste);
}

} // namespace ferolt::products
