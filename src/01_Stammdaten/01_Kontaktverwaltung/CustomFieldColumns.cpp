#include "CustomFieldColumns.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <functional>

namespace ferolt::contacts {

void KonfigurierteIndividuelleFelderEinrichten(grid::GridView *view, TDatenArt datenArt)
{
    IndividuelleFelderZugriff felder;
    felder.IstIndividuellesFeldAktiviert = &configuration::TIndividuelleFelder::IstIndividuellesFeldAktiviert;
    // The configuration counts its fields from 0: INDIVIDUAL01 bears the label of field 0.
    felder.HoleFeldBeschriftungZuFeldnummerUndDatenart = [](int nummer, TDatenArt art) {
        return configuration::TIndividuelleFelder::HoleFeldBeschriftungZuFeldnummerUndDatenart(nummer - 1, art);
    };
    IndividuelleFelderSpaltenEinrichten(view, datenArt, felder);
}

void KontaktLookupSpaltenFuellen(grid::GridView *v, TKontaktTyp typ)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l || !v)
        return;
    auto fuellen = [v](const char *feld, const std::function<void(ui::PickItemList &, QString &)> &fueller) {
        grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld));
        if (!c || !c->visibleForCustomization())
            return;
        ui::PickItemList items;
        QString gesucht;
        fueller(items, gesucht);
        BildListeSetzen(c, items);
    };
    fuellen("PRICELISTID", [l](ui::PickItemList &i, QString &g) { l->ksdPreislisten.ComboboxFuellen(i, pptVerkaufspreise, false, g, 0, true); });
    for (const char *f : {"PAYMENT_CONDITIONID_OFFERS", "PAYMENT_CONDITIONID_ORDERS", "PAYMENT_CONDITIONID_DELIVERIES",
                          "PAYMENT_CONDITIONID_INVOICES", "PAYMENT_CONDITIONID_DUNNINGS", "PAYMENT_CONDITIONID_CREDITS"})
        fuellen(f, [l](ui::PickItemList &i, QString &g) { l->ksdZahlungskonditionen.ComboboxFuellen(i, g, 0, true); });
    for (const char *f : {"DELIVERY_CONDITIONID_OFFERS", "DELIVERY_CONDITIONID_ORDERS", "DELIVERY_CONDITIONID_DELIVERIES"})
        fuellen(f, [l](ui::PickItemList &i, QString &g) { l->ksdLieferkonditionen.ComboboxFuellen(i, g, 0, true); });
    fuellen("CONTACT_CATEGORY", [l, typ](ui::PickItemList &i, QString &g) { l->ksdKontaktkategorien.ComboboxFuellen(i, typ, g, 0, true); });
    fuellen("TEMPLATE_LANGUAGE", [l](ui::PickItemList &i, QString &) { l->ksdSprachen.ComboboxFuellen(i, spDeutsch, true); });
    fuellen("VATEXEMPTIONID", [l](ui::PickItemList &i, QString &g) { l->ksdUmsatzSteuerBefreiung.ComboboxFuellen(i, g, 0, true); });
}

} // namespace ferolt::contacts
