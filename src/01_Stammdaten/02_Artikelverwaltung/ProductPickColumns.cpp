/*
 * Builds numbered field names and sets up price, unit, category and VAT columns for product grids.
 * The helpers keep no state; the caller passes in the view, whose columns must already exist, and
 * the lookup lists.
 */
#include "ProductPickColumns.h"

#include "ProductQueries.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <QStringList>

namespace ferolt::products {

// Numbers outside 1 to 8, such as 0 or 9, give a null string.
QString PickSprachName(int n)
{
    static const char *const namen[] = {"Deutsch", "Englisch", "Französisch", "Russisch", "Türkisch", "Chinesisch", "Spanisch",
                                        "Italienisch"};
    return n >= 1 && n <= 8 ? QString::fromUtf8(namen[n - 1]) : QString();
}

// Pads to two digits: prefix "LABEL_L" with 3 gives "LABEL_L03", with 12 "LABEL_L12".
QString PickFeld(const char *praefix, int n)
{
    return QString::fromLatin1(praefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Both ends are included, so 1 to 3 gives three fields; von above bis gives an empty text.
QString PickFeldListe(const char *praefix, int von, int bis)
{
    QStringList r;
    for (int i = von; i <= bis; ++i)
        r << PickFeld(praefix, i);
    return r.join(QStringLiteral(", "));
}

// A range test on the enum's order: a kind inserted between these two counts as a sale.
bool IstVerkaufsArt(TDatenArt Art) { return Art >= daAngebote && Art <= daGutschriften; }
bool IstEinkaufsArt(TDatenArt Art) { return Art == daPreisanfragen || Art == daBestellungen; }

void PreisSpaltenNachArt(grid::GridView *view, TDatenArt art)
{
    grid::GridColumn *ek = view->columnByFieldName(QStringLiteral("DEFAULTPURCHASEPRICE"));
    grid::GridColumn *vk = view->columnByFieldName(QStringLiteral("DEFAULTSALEPRICE"));
    if (IstVerkaufsArt(art)) {
        vk->setVisible(true);
        vk->setVisibleForCustomization(true);
        ek->setVisible(false);
        ek->setVisibleForCustomization(false);
    } else if (IstEinkaufsArt(art)) {
        ek->setVisible(true);
        ek->setVisibleForCustomization(true);
        // Width and position are taken over from the sale price column, so the purchase price
        // appears exactly where that one stood.
        ek->setWidth(vk->width());
        view->moveColumn(ek, vk->index());
        vk->setVisible(false);
        vk->setVisibleForCustomization(false);
    }
}

void EinheitenUndKategorienFuellen(grid::GridView *view, const lookups::LookupLists &listen)
{
    ui::PickItemList items;
    QString gesucht;
    listen.ksdProduktEinheiten.ComboboxFuellen(items, gesucht, 0, true);
    BildListeSetzen(view->columnByFieldName(QStringLiteral("ENTITYCODE")), items);
    // The list is reused and must be emptied, or units could turn up among the categories.
    items.clear();
    listen.ksdProduktKategorien.ComboboxFuellen(items, gesucht, 0, true);
    BildListeSetzen(view->columnByFieldName(QStringLiteral("PRODUCTCATEGORY")), items);
}

void ProduktLookupSpaltenFuellen(grid::GridView *view, const lookups::LookupLists &listen)
{
    ui::PickItemList items;
    QString gesucht;
    listen.ksdMehrwertSteuerSaetze.ComboboxFuellen(items, gesucht, 0, detail::companyCountry(nullptr), true);
    BildListeSetzen(view->columnByFieldName(QStringLiteral("VATCODE")), items);
    EinheitenUndKategorienFuellen(view, listen);
}

} // namespace ferolt::products
