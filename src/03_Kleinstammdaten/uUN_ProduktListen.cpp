/*
 * Supplies the queries and special texts for product units and product categories, and the
 * language-dependent searches for units. Both specs are built on the first call and share one
 * column list, while loading itself is left to the base class. The unit searches scan the loaded
 * table in order and stop at the first match.
 */
#include "uUN_ProduktListen.h"

namespace ferolt::lookups {

namespace {
// Ends with a comma because each spec appends its own default column. A label column added here
// reaches both queries.
const QString kLabels = QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, "
                                       "LABEL_L07, LABEL_L08, LABEL_L09, LABEL_L10, ");
}

const LookupListSpec &ProduktEinheitTraits::spec()
{
    // The ID condition lets in one negative row besides the user rows, so code that scans the
    // table must not take each loaded row for a user's unit.
    static const LookupListSpec s{
        {kLabels + QStringLiteral("DEFAULT_ENTITY "), QStringLiteral("from SUP_PRODUCT_ENTITIES "),
         QStringLiteral("where (ID > 0) or (ID = -12000) order by LABEL_L01")},
        QStringLiteral("(Produkteinheit auswählen)"), QStringLiteral("<neue Produkteinheit anlegen...>"), 32,
        QStringLiteral("DEFAULT_ENTITY")};
    return s;
}

const LookupListSpec &ProduktKategorieTraits::spec()
{
    static const LookupListSpec s{
        {kLabels + QStringLiteral("DEFAULT_CATEGORY"), QStringLiteral("from SUP_PRODUCT_CATEGORIES"),
         QStringLiteral("where ID > 0 order by LABEL_L01")},
        QStringLiteral("(Produktkategorie auswählen)"), QStringLiteral("<neue Produktkategorie anlegen...>"), 32,
        QStringLiteral("DEFAULT_CATEGORY")};
    return s;
}

QString TProduktEinheiten::NameZuIDUndSprache(std::int32_t AktuelleID, TSprache Sprache) const
{
    // This test runs before the scan, so the loaded row -12000 also yields the "(keine Angabe)"
    // text and not its own label.
    if (AktuelleID <= 0)
        return keineAngabeText();
    // The language is the slot itself; an out-of-range one reads slot 1.
    for (const TProduktEinheitListe &l : m_table)
        if (l[int(Sprache)].peID == AktuelleID)
            return l[int(Sprache)].peBezeichnung;
    return QString();
}

std::int32_t TProduktEinheiten::IDZuBezeichnungUndSprache(const QString &AktuelleBezeichnung, TSprache Sprache) const
{
    if (AktuelleBezeichnung.isEmpty())
        return 0;
    for (const TProduktEinheitListe &l : m_table) {
        const TProduktEinheit &e = l[int(Sprache)];
        // Compares the label of the given language only: a unit called "Piece" in one slot and
        // "Stück" in another is found by "piece" only under the first language. The ID test keeps
        // out special rows and row -12000.
        if (e.peID > 0 && equalsIgnoringAsciiCase(e.peBezeichnung, AktuelleBezeichnung))
            return e.peID;
    }
    return 0;
}

} // namespace ferolt::lookups
