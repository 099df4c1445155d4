/*
 * Declares units and categories as two instances of the same lookup list, each with an entry type,
 * a traits type and a thin class on top. The public methods hand loading, filling and most
 * searches to the base class under the names the program uses. The main difference lies in the
 * name searches: units are searched in a language given by the caller, categories through the base
 * class without one. A load has to come first, because the searches read the table it fills.
 */
#pragma once

// Units of quantity and product categories.

#include "LookupListFamily.h"

namespace ferolt::lookups {

// One language slot of a unit; a table row holds several of these, and NameZuIDUndSprache reads
// the ID from the same slot as the label, so the ID has to be present in each slot.
struct TProduktEinheit
{
    std::int32_t peID = 0;
    QString peBezeichnung;
    bool peStandard = false;
    QString peDBFeldName;
};

// Names the fields for the base class. There is no readRow or prepareSpecialRow as in
// PreislisteTraits, so the base class has to treat those two as optional.
struct ProduktEinheitTraits
{
    using Entry = TProduktEinheit;
    static constexpr auto ID = &Entry::peID;
    static constexpr auto Bezeichnung = &Entry::peBezeichnung;
    static constexpr auto Standard = &Entry::peStandard;
    // PreislisteTraits has no such member, so shared code must not rely on it for all lists.
    static constexpr auto DBFeldName = &Entry::peDBFeldName;
    static const LookupListSpec &spec();
};

using TProduktEinheitListe = LookupList<ProduktEinheitTraits>::Liste;
using TProduktEinheitenTabelle = LookupList<ProduktEinheitTraits>::Tabelle;

// Also loads the system row -12000, which no pick list offers.
class TProduktEinheiten : public LookupList<ProduktEinheitTraits>
{
public:
    // Passes the status of the base class through unchanged. References obtained from the getters
    // below show the new content after a reload.
    std::uint8_t ProduktEinheitenAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }

    const TProduktEinheitenTabelle &ProduktEinheitenTabelle() const { return m_table; }
    // Units have a single default, which the base class keeps, so no hook is overridden here.
    const TProduktEinheit &StandardProduktEinheit() const { return m_standard; }

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_ProduktEinheiten,
                                 QString &GesuchteProduktEinheit, std::int32_t GesuchteID, bool GridSpalte) const
    {
        // No row filter is passed, unlike with price lists; leaving out row -12000 is therefore
        // the task of the base class.
        return fillCombo(ImageComboBoxProperties_ProduktEinheiten, GesuchteProduktEinheit, GesuchteID, GridSpalte);
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_ProduktEinheiten,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_ProduktEinheiten, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_ProduktEinheiten,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        // Makes the same call as CheckListBoxFuellen, so both controls offer the same rows; a
        // change to one belongs in the other.
        return fillCheck(CheckComboBox_ProduktEinheiten, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    // "(keine Angabe)" for IDs up to 0; empty when no row has the ID.
    QString NameZuIDUndSprache(std::int32_t AktuelleID, TSprache Sprache) const;
    // Only user rows (ID > 0) are found; the empty text gives 0.
    std::int32_t IDZuBezeichnungUndSprache(const QString &AktuelleBezeichnung, TSprache Sprache) const;
    // Takes no language, since the ID does not depend on one.
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }
};

// Has the same shape as TProduktEinheit but its own field names, which is why it needs separate
// traits.
struct TProduktKategorie
{
    std::int32_t pkID = 0;
    QString pkBezeichnung;
    bool pkStandard = false;
    QString pkDBFeldName;
};

// The member names on the left are fixed by the base class, and those on the right belong to the
// entry. A pointer to the wrong field of the same type would still compile.
struct ProduktKategorieTraits
{
    using Entry = TProduktKategorie;
    static constexpr auto ID = &Entry::pkID;
    static constexpr auto Bezeichnung = &Entry::pkBezeichnung;
    static constexpr auto Standard = &Entry::pkStandard;
    static constexpr auto DBFeldName = &Entry::pkDBFeldName;
    static const LookupListSpec &spec();
};

using TProduktKategorieListe = LookupList<ProduktKategorieTraits>::Liste;
using TProduktKategorieTabelle = LookupList<ProduktKategorieTraits>::Tabelle;

// Its query loads user rows only, with no negative system row as for units, so no extra ID rule is
// needed in this class.
class TProduktKategorien : public LookupList<ProduktKategorieTraits>
{
public:
    std::uint8_t ProduktKategorienAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }

    const TProduktKategorieTabelle &ProduktKategorieTabelle() const { return m_table; }
    const TProduktKategorie &StandardProduktKategorie() const { return m_standard; }

    // GesuchteProduktKategorie is an output: the base class is handed the caller's string by
    // reference together with the sought ID.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_ProduktKategorien,
                                 QString &GesuchteProduktKategorie, std::int32_t GesuchteID, bool GridSpalte) const
    {
        return fillCombo(ImageComboBoxProperties_ProduktKategorien, GesuchteProduktKategorie, GesuchteID, GridSpalte);
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_ProduktKategorien,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_ProduktKategorien, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_ProduktKategorien,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_ProduktKategorien, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    // Takes no language, in contrast to NameZuIDUndSprache for units; the choice of the label slot
    // rests with the base class.
    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }
    // Also without a language. Code that needs the label of a certain language cannot get it from
    // this class's own methods.
    std::int32_t IDZuBezeichnung(const QString &AktuelleBezeichnung) const { return idForLabel(AktuelleBezeichnung); }
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }
};

} // namespace ferolt::lookups
