/*
 * Supplies the query, the additional column and the default handling for the contact category
 * list. LookupList takes the query parts from spec() and leaves the contact type to readRow, while
 * resetDefaults and takeDefault maintain one default category per contact type.
 */
#include "uUN_Kontaktkategorien.h"

namespace ferolt::lookups {

const LookupListSpec &KontaktkategorieTraits::spec()
{
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, "
                        "LABEL_L08, LABEL_L09, LABEL_L10, DEFAULT_CATEGORY, CONTACTTYPE"),
         QStringLiteral("from SUP_CONTACT_CATEGORIES "), QStringLiteral("where ID > 0 order by LABEL_L01")},
        QStringLiteral("(Kategorie auswählen)"), QStringLiteral("<neue Kategorie anlegen...>"), 42,
        QStringLiteral("DEFAULT_CATEGORY")};
    return s;
}

void KontaktkategorieTraits::readRow(Entry &e, db::DataSet &row)
{
    e.ktkTyp = rowInteger(row, QStringLiteral("CONTACTTYPE"));
}

void TKontaktkategorien::resetDefaults()
{
    // Sets every default back to the same reset entry, so a type without a default row does not
    // keep the one from an earlier load.
    for (TKontaktkategorie *k : {&ktkStandardKundenKategorie, &ktkStandardLieferantenKategorie,
                                 &ktkStandardInteressentenKategorie, &ktkStandardAllgemeineKontakteKategorie})
        *k = resetEntry();
}

void TKontaktkategorien::takeDefault(const TKontaktkategorienListe &row)
{
    // Slot 1 decides the type. If two rows of one type are marked as default, the one passed in
    // later replaces the earlier.
    switch (row[1].ktkTyp) {
    case ktKunden: ktkStandardKundenKategorie = row[1]; break;
    case ktLieferanten: ktkStandardLieferantenKategorie = row[1]; break;
    case ktInteressenten: ktkStandardInteressentenKategorie = row[1]; break;
    case ktAllgemeineKontakte: ktkStandardAllgemeineKontakteKategorie = row[1]; break;
    default: break; // a default of another type is kept nowhere
    }
}

} // namespace ferolt::lookups
