/*
 * Offers the countable products in a checklist and returns the ticked ones. The query function
 * builds the stack with one entry per product, already filtered by area and exclusions; the dialog
 * function shows that stack and maps the ticks back to its entries by index. Neither writes to the
 * database.
 */
#include "InventurProduktAuswahl.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace ferolt::processing {

TProduktStapel InventurfaehigeProdukte(db::FbTransaction *Transaktion, std::int32_t LagerortID,
                                        const QList<std::int32_t> &OhneProduktIDs)
{
    TProduktStapel ergebnis;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(Transaktion);
    // A stock-kept product without storage settings lies in the main storage area.
    c->sql() << QStringLiteral("select P.ID, P.PRODUCTNO, P.BRIEF_DESCRIPTION_L01, P.VALUATION_KIND_PURCHASE, P.VALUATION_PRICE_PURCHASE, "
                               "P.VALUATION_KIND_SALE, P.VALUATION_PRICE_SALE, coalesce(C.STORAGE_AREA_ID, 1) as AREA")
             << QStringLiteral("from BAS_PRODUCTS P left join BAS_PRODUCT_STORAGE_CONDITIONS C on (C.PRODUCTID = P.ID) and (C.ID > 0)")
             << QStringLiteral("where (P.ID > 0) and (P.KEEP_STOCK_RECORD = -1)") << QStringLiteral("order by P.PRODUCTNO, P.ID");
    // The join yields one row per storage area. Sorting by number and then ID keeps a product's
    // rows adjacent, so comparing with the last entry finds every duplicate.
    for (c->open(); !c->eof(); c->next()) {
        const std::int32_t id = c->field(QStringLiteral("ID")).asInteger();
        const std::int32_t bereich = c->field(QStringLiteral("AREA")).asInteger();
        // Runs before the duplicate check: a product with rows for areas 2 and 3 is entered with
        // area 3 when LagerortID is 3. With LagerortID 0 or below no area is filtered out, and the
        // first row read supplies the area.
        if (OhneProduktIDs.contains(id) || (LagerortID > 0 && bereich != LagerortID))
            continue;
        TAusgewaehltesProdukt p;
        p.ID = id;
        p.Nummer = c->field(QStringLiteral("PRODUCTNO")).asString();
        p.KurzBezeichnung = c->field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString();
        p.LagerortID = bereich;
        // The price is copied only if the product is valued individually; otherwise the record
        // keeps its initial value, even if a price is stored. The sale price follows the same
        // rule.
        if (c->field(QStringLiteral("VALUATION_KIND_PURCHASE")).asInteger() == bekbaIndividuellerEKPreis)
            p.IndividuellerEKBewertungspreis = c->field(QStringLiteral("VALUATION_PRICE_PURCHASE")).asDouble();
        if (c->field(QStringLiteral("VALUATION_KIND_SALE")).asInteger() == bvkbaIndividuellerVKPreis)
            p.IndividuellerVKBewertungspreis = c->field(QStringLiteral("VALUATION_PRICE_SALE")).asDouble();
        // One position per product even when it has settings in several areas.
        if (!ergebnis.isEmpty() && ergebnis.last().ID == id)
            continue;
        ergebnis << p;
    }
    return ergebnis;
}

TProduktStapel InventurProdukteAuswaehlen(QWidget *Eltern, std::int32_t LagerortID, const QList<std::int32_t> &OhneProduktIDs)
{
    const TProduktStapel angebot = InventurfaehigeProdukte(nullptr, LagerortID, OhneProduktIDs);
    QDialog d(Eltern);
    d.setWindowTitle(QStringLiteral("Produkte auswählen"));
    auto *l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Wählen Sie die Produkte aus, die in die Inventur übernommen werden sollen:"), &d));
    auto *liste = new ui::CheckListBox(&d);
    ui::PickItemList items;
    for (int i = 0; i < angebot.size(); ++i) {
        ui::PickItem item;
        item.description = angebot[i].Nummer + QStringLiteral(" - ") + angebot[i].KurzBezeichnung;
        // The index into angebot, not the product ID; the list must stay unchanged until the ticks
        // are read back.
        item.value = i;
        // Everything starts ticked, so confirming at once takes the whole offer.
        item.checked = true;
        items.add(item);
    }
    liste->setItems(items);
    l->addWidget(liste, 1);
    ui::addSaveCancelRow(&d, l, 3, QStringLiteral("Übernehmen"));
    d.resize(500, 400);
    TProduktStapel gewaehlt;
    if (d.exec() != QDialog::Accepted)
        return gewaehlt;
    // Copies the full records, prices and area included, without another query.
    for (const QVariant &v : liste->checkedValues())
        gewaehlt << angebot.at(v.toInt());
    return gewaehlt;
}

} // namespace ferolt::processing
