/*
 * Loads the text modules of one kind and offers them for selection. The list family reads the rows
 * of all kinds into m_table, calling readRow for the fields special to text modules;
 * TextBausteineAktualisieren then drops the other kinds. The combo box and the search for the
 * default module work on that reduced table, so they depend on the kind loaded last.
 */
#include "uUN_TextBausteine.h"

namespace ferolt::lookups {

// The family's reader takes no parameters, so the query reads the modules of every kind with
// their KIND and the reload keeps those of the wanted kind, in the same label order.
const LookupListSpec &TextBausteinTraits::spec()
{
    static const LookupListSpec s{
        {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, "
                        "LABEL_L08, LABEL_L09, LABEL_L10, DEFAULT_TEMPLATE, DUNNING_LEVEL, KIND"),
         QStringLiteral("from SUP_TEXT_TEMPLATES"), QStringLiteral("where (ID > 0)"), QStringLiteral("order by LABEL_L01")},
        QStringLiteral("(Textbaustein auswählen)"),
        QStringLiteral("<neuen Textbaustein anlegen...>"),
        32,
        QStringLiteral("DEFAULT_TEMPLATE")};
    return s;
}

void TextBausteinTraits::readRow(Entry &e, db::DataSet &row)
{
    e.tbMahnStufe = std::int8_t(rowInteger(row, QStringLiteral("DUNNING_LEVEL")));
    const int kind = rowInteger(row, QStringLiteral("KIND"));
    // A number outside the enumeration becomes tbaKeineAngabe, so such a row is dropped when any
    // other kind is loaded.
    e.tbArt = kind >= tbaKeineAngabe && kind <= AnschriftenFormate ? TTextBausteinArt(kind) : tbaKeineAngabe;
}

std::uint8_t TTextBausteine::TextBausteineAktualisieren(db::FbTransaction *Transaktion,
                                                        TTextBausteinArt AktuelleTextBausteinArt)
{
    // Set before reading, so the new kind stays set even when the load fails.
    tbTextBausteinArt = AktuelleTextBausteinArt;
    const std::uint8_t status = reload(Transaktion);
    TTextBausteinTabelle behalten;
    behalten.reserve(m_table.size());
    for (TTextBausteinListe &l : m_table) {
        // Special rows have IDs below 1 and stay for every kind. Slot 1 is enough for the kind
        // test, as KIND belongs to the whole row.
        if (idOf(l) > 0 && l[1].tbArt != tbTextBausteinArt)
            continue;
        // Clears levels stored with other kinds, in every language slot, to keep the rule that
        // only dunning texts have one.
        if (tbTextBausteinArt != tbaMahnungen)
            for (int slot = 1; slot <= AnzahlSlots; ++slot)
                l[slot].tbMahnStufe = -1;
        behalten.append(l);
    }
    m_table = std::move(behalten);
    return status;
}

std::uint8_t TTextBausteine::ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_TextBausteine,
                                             QString &GesuchterTextBaustein, std::int32_t GesuchteID, bool GridSpalte,
                                             std::int8_t ZuMahnstufe) const
{
    const bool mahnungen = tbTextBausteinArt == tbaMahnungen;
    return fillCombo(ImageComboBoxProperties_TextBausteine, GesuchterTextBaustein, GesuchteID, GridSpalte,
                     [mahnungen, ZuMahnstufe](const TTextBausteinListe &l) {
                         // With level 2, dunning modules of level 2 and the special rows pass; for
                         // other kinds the level is not looked at.
                         return !mahnungen || l[1].tbMahnStufe == ZuMahnstufe || l[1].tbID < 1;
                     });
}

std::int32_t TTextBausteine::StandardTextbausteinIDZuTextbausteinArt(db::FbTransaction *Transaktion,
                                                                     TTextBausteinArt AktuelleTextBausteinArt)
{
    // Reads only on a change of kind; with the same kind the answer comes from the table as it
    // stands.
    if (AktuelleTextBausteinArt != tbTextBausteinArt && TextBausteineAktualisieren(Transaktion, AktuelleTextBausteinArt) != 0)
        return 0;
    // The rows are in label order, so among several defaults the first by LABEL_L01 wins.
    for (const TTextBausteinListe &l : m_table)
        if (l[1].tbIstStandard)
            return idOf(l);
    return 0;
}

} // namespace ferolt::lookups
