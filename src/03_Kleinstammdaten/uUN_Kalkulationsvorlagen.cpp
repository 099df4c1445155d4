/*
 * Loads the calculation templates through the shared lookup list and offers them by calculation
 * type. The traits supply the query and read the columns that go beyond ID and labels; the two
 * overridden hooks keep one default template for purchase prices and one for sales prices. The
 * fillers pass a type filter to the shared filling code, so they hold no list logic of their own.
 */
#include "uUN_Kalkulationsvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

namespace ferolt::lookups {

namespace {

// The type is captured by value, so the filter stays valid after this function returns. Slot 1
// alone decides for the whole row.
LookupList<KalkulationsvorlagenTraits>::RowFilter typFilter(TKalkulationsTyp typ)
{
    return [typ](const TKalkulationsvorlagenListe &l) {
        return l[1].klkTyp == typ || l[1].klkTyp == klktKeineAngabe;
    };
}

} // namespace

const LookupListSpec &KalkulationsvorlagenTraits::spec()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, "
                        "LABEL_L08, LABEL_L09, LABEL_L10, DEFAULT_CALCULATION, CALCTYPE, PRICEKIND, PARTS, FORMULA"),
         QStringLiteral("from SUP_CALCULATION_TEMPLATES "), QStringLiteral("where ID > 0 order by LABEL_L01")},
        QStringLiteral("(Individuelle Kalkulation)"),
        QStringLiteral("<neue Kalkulationsvorlage anlegen...>"),
        42,
        QStringLiteral("DEFAULT_CALCULATION")};
    return s;
}

void KalkulationsvorlagenTraits::readRow(Entry &e, db::DataSet &row)
{
    // The range is checked on the plain number before it is converted: 2 goes on, 7 throws before
    // any field of the entry is set here.
    const std::int32_t typ = rowInteger(row, QStringLiteral("CALCTYPE"));
    if (typ < klktKeineAngabe || typ > klktHerstellkostenkalkulation)
        throw RowRefused{};
    e.klkTyp = IntZuKalkulationsTyp(typ);
    e.klkPreisart = IntZuPreisArt(rowInteger(row, QStringLiteral("PRICEKIND")));
    e.klkBestandteile = rowText(row, QStringLiteral("PARTS"));
    e.klkFormel = rowText(row, QStringLiteral("FORMULA"));
}

// Clears both defaults, so that a template whose default flag was removed in the database does not
// linger as the default.
void TKalkulationsvorlagen::resetDefaults()
{
    klkStandardEinkaufspreiskalkulation = resetEntry();
    klkStandardVerkaufspreiskalkulation = resetEntry();
}

void TKalkulationsvorlagen::takeDefault(const TKalkulationsvorlagenListe &row)
{
    // The type picks the default to replace; a flagged template of another type changes neither. A
    // later row of the same type overwrites an earlier one.
    if (row[1].klkTyp == klktEinkaufspreiskalkulation)
        klkStandardEinkaufspreiskalkulation = row[1];
    else if (row[1].klkTyp == klktVerkaufspreiskalkulation)
        klkStandardVerkaufspreiskalkulation = row[1];
}

std::uint8_t TKalkulationsvorlagen::ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Kalkulationen,
                                                    TKalkulationsTyp ZuKalkulationsTyp, QString &GesuchteKalkulation,
                                                    std::int32_t GesuchteID, bool GridSpalte) const
{
    return fillCombo(ImageComboBoxProperties_Kalkulationen, GesuchteKalkulation, GesuchteID, GridSpalte,
                     typFilter(ZuKalkulationsTyp));
}

std::uint8_t TKalkulationsvorlagen::CheckListBoxFuellen(CheckPickList &CheckListbox_Kalkulationen,
                                                        TKalkulationsTyp ZuKalkulationsTyp,
                                                        bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                                        bool Eintrag_KeineAngabe_Hinzufuegen) const
{
    return fillCheck(CheckListbox_Kalkulationen, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen,
                     typFilter(ZuKalkulationsTyp));
}

TKalkulationsvorlage TKalkulationsvorlagen::VorlageZuID(std::int32_t AktuelleID) const
{
    // The result is a copy, so it stays usable when the table is loaded again.
    for (const TKalkulationsvorlagenListe &l : m_table)
        if (idOf(l) == AktuelleID)
            return l[1];
    return resetEntry();
}

} // namespace ferolt::lookups
