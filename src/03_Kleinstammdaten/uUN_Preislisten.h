/*
 * Declares the price list entry, the traits that fit it to the general lookup list, and the class
 * the program works with. Callers load the table first and then use the pick list and search
 * methods, which mostly pass a price type on to the base class as a row filter. Because purchase
 * and sales prices each have their own default, the class keeps two default entries and overrides
 * the base class hooks that reset and set them.
 */
#pragma once

// Price lists of purchase and sales prices; one label for all slots.

#include "LookupListFamily.h"

namespace ferolt::lookups {

// One slot of a table row. The type starts as pptKeineAngabe, which is also what a special row
// keeps unless the base class sets it.
struct TPreisliste
{
    std::int32_t prlID = 0;
    TProduktPreistyp prlPreistyp = pptKeineAngabe;
    QString prlBezeichnung;
    bool prlStandard = false;
    bool prlSystem = false;
};

// The base class reaches the fields through these member pointers, so a field can be renamed here
// without touching the shared code.
struct PreislisteTraits
{
    using Entry = TPreisliste;
    static constexpr auto ID = &Entry::prlID;
    static constexpr auto Bezeichnung = &Entry::prlBezeichnung;
    static constexpr auto Standard = &Entry::prlStandard;
    static const LookupListSpec &spec();
    // A price type outside 0 to 2 refuses the row.
    static void readRow(Entry &e, db::DataSet &row);
    // Marks special rows as system rows. A search for real system lists must therefore also test
    // for an ID above 0.
    static void prepareSpecialRow(Entry &e) { e.prlSystem = true; }
};

using TPreislistenListe = LookupList<PreislisteTraits>::Liste;
using TPreislistenTabelle = LookupList<PreislisteTraits>::Tabelle;

class TPreislisten : public LookupList<PreislisteTraits>
{
public:
    std::uint8_t PreislistenlisteAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }

    const TPreislistenTabelle &PreislistenTabelle() const { return m_table; }
    // The reference points into this object, so its content changes with the next load; copy the
    // entry to keep it.
    const TPreisliste &StandardPreisListeVerkauf() const { return prlStandardPreisListeVerkauf; }
    const TPreisliste &StandardPreisListeEinkauf() const { return prlStandardPreisListeEinkauf; }

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Preislisten, TProduktPreistyp Preistyp,
                                 bool NurVorhandenePreislisten, QString &GesuchtePreisliste, std::int32_t GesuchteID,
                                 bool GridSpalte) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Preislisten, TProduktPreistyp Preistyp,
                                     bool PreistypZusatzVoransetzen, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                     bool Eintrag_KeineAngabe_Hinzufuegen) const;
    // Unlike CheckListBoxFuellen, this filters strictly by type, so pptKeineAngabe does not bring
    // up all lists, and no type prefix is offered.
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Preislisten, TProduktPreistyp Preistyp,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Preislisten, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen,
                         ofType(Preistyp));
    }
    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }
    TProduktPreistyp PreistypZuID(std::int32_t AktuelleID) const;
    // The first system list (ID > 0) of the type; 0 when none.
    std::int32_t SystemPreislistenIDZuPreistyp(TProduktPreistyp Preistyp) const;
    // A purchase list and a sales list can bear the same label, so the price type decides which of
    // them is found.
    std::int32_t IDZuBezeichnungUndPreisTyp(const QString &AktuelleBezeichnung, TProduktPreistyp PreisTyp) const
    {
        return idForLabel(AktuelleBezeichnung, ofType(PreisTyp));
    }
    std::int32_t IDalsZahlZuIDalsTextUndPreisTyp(const QString &AktuelleIDalsText, TProduktPreistyp PreisTyp) const
    {
        return idForIdText(AktuelleIDalsText, ofType(PreisTyp));
    }

protected:
    // The two hooks belong together: one clears both defaults, the other takes over a default row
    // according to its type. A further price type with a default needs a change in both.
    void resetDefaults() override;
    void takeDefault(const TPreislistenListe &row) override;

private:
    // The type is captured by value because the returned filter outlives this call.
    static RowFilter ofType(TProduktPreistyp typ)
    {
        return [typ](const TPreislistenListe &l) { return l[1].prlPreistyp == typ; };
    }

    // Copies of slot 1 of the default rows, not references into the table.
    TPreisliste prlStandardPreisListeVerkauf;
    TPreisliste prlStandardPreisListeEinkauf;
};

} // namespace ferolt::lookups
