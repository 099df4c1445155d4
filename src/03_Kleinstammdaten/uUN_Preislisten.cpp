/*
 * Adapts the general lookup list to price lists, which are split into purchase and sales prices.
 * The spec and the row reader tell the base class what to load, and the two default hooks sort the
 * default rows by price type. Filling and searching then run on the loaded table, mostly through a
 * filter on the type. Slot 1 of a table row stands for the whole row wherever an ID, type or flag
 * is tested.
 */
#include "uUN_Preislisten.h"

namespace ferolt::lookups {

const LookupListSpec &PreislisteTraits::spec()
{
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL, DEFAULT_LIST, PRICETYPE, IS_SYSTEM "), QStringLiteral("from SUP_PRICELISTS "),
         QStringLiteral("where ID > 0 order by LABEL")},
        QStringLiteral("(Preisliste auswählen)"), QStringLiteral("<neue Preisliste anlegen...>"), 32,
        QStringLiteral("DEFAULT_LIST"), 1};
    return s;
}

void PreislisteTraits::readRow(Entry &e, db::DataSet &row)
{
    // Checked as a plain number before the cast, so no value outside the enumeration reaches the
    // entry. The throw comes before any field is set here.
    const int typ = rowInteger(row, QStringLiteral("PRICETYPE"));
    if (typ < pptKeineAngabe || typ > pptVerkaufspreise)
        throw RowRefused{};
    e.prlPreistyp = TProduktPreistyp(typ);
    e.prlSystem = rowFlag(row, QStringLiteral("IS_SYSTEM"));
}

void TPreislisten::resetDefaults()
{
    // Both defaults get their price type back after the reset, so each still carries the right
    // type when no default row is found.
    prlStandardPreisListeVerkauf = resetEntry();
    prlStandardPreisListeVerkauf.prlPreistyp = pptVerkaufspreise;
    prlStandardPreisListeEinkauf = resetEntry();
    prlStandardPreisListeEinkauf.prlPreistyp = pptEinkaufspreise;
}

void TPreislisten::takeDefault(const TPreislistenListe &row)
{
    // There can be one default per price type. A default row with pptKeineAngabe changes neither;
    // if two rows of one type arrive, the later one wins.
    if (row[1].prlPreistyp == pptVerkaufspreise)
        prlStandardPreisListeVerkauf = row[1];
    else if (row[1].prlPreistyp == pptEinkaufspreise)
        prlStandardPreisListeEinkauf = row[1];
}

std::uint8_t TPreislisten::ComboboxFuellen(ui::PickItemList &items, TProduktPreistyp Preistyp, bool NurVorhandenePreislisten,
                                           QString &GesuchtePreisliste, std::int32_t GesuchteID, bool GridSpalte) const
{
    const RowFilter typ = ofType(Preistyp);
    // Special rows pass the type filter; only existing lists without them in that mode.
    const RowFilter scope = [&](const TPreislistenListe &l) {
        const std::int32_t id = l[1].prlID;
        if (id > 0)
            return typ(l);
        // With NurVorhandenePreislisten set, a grid column keeps entry 0 but loses the entry for a
        // new list, and outside a grid both are dropped. Without it all special rows pass.
        return !NurVorhandenePreislisten || (GridSpalte && id == 0);
    };
    return fillCombo(items, GesuchtePreisliste, GesuchteID, GridSpalte, scope);
}

std::uint8_t TPreislisten::CheckListBoxFuellen(CheckPickList &target, TProduktPreistyp Preistyp, bool PreistypZusatzVoransetzen,
                                               bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                               bool Eintrag_KeineAngabe_Hinzufuegen) const
{
    // Here pptKeineAngabe means no restriction. CheckComboBoxFuellen uses the exact type filter
    // instead, where the same value matches only rows without a price type.
    const RowFilter scope = [Preistyp](const TPreislistenListe &l) {
        return Preistyp == pptKeineAngabe || l[1].prlPreistyp == Preistyp;
    };
    const std::uint8_t status = fillCheck(target, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen, scope);
    if (status != 0 || !PreistypZusatzVoransetzen)
        return status;
    for (int i = 0; i < target.items.count(); ++i) {
        ui::PickItem &item = target.items[i];
        // Items with tag 0 or below are not price lists and get no prefix. For the others the tag
        // is the list's ID: a purchase list "Basis" becomes "EK-Preisliste: Basis", and any other
        // type gets "VK-Preisliste".
        if (item.tag <= 0)
            continue;
        const QString art = PreistypZuID(std::int32_t(item.tag)) == pptEinkaufspreise ? QStringLiteral("EK-Preisliste")
                                                                                      : QStringLiteral("VK-Preisliste");
        item.description = art + QStringLiteral(": ") + item.description;
    }
    return 0;
}

// pptKeineAngabe is the answer for an unknown ID as well as for a row that has this type.
TProduktPreistyp TPreislisten::PreistypZuID(std::int32_t AktuelleID) const
{
    for (const TPreislistenListe &l : m_table)
        if (l[1].prlID == AktuelleID)
            return l[1].prlPreistyp;
    return pptKeineAngabe;
}

std::int32_t TPreislisten::SystemPreislistenIDZuPreistyp(TProduktPreistyp Preistyp) const
{
    for (const TPreislistenListe &l : m_table)
        if (l[1].prlID > 0 && l[1].prlPreistyp == Preistyp && l[1].prlSystem)
            return l[1].prlID;
    return 0;
}

} // namespace ferolt::lookups
