#pragma once

// Calculation templates: parts and formula from which a purchase or sales price is calculated.
// Parts and formula stay text here; only the price calculation's own arithmetic reads them.

#include "LookupListFamily.h"

namespace ferolt::lookups {

struct TKalkulationsvorlage
{
    std::int32_t klkID = 0;
    TKalkulationsTyp klkTyp = klktKeineAngabe;
    TPreisArt klkPreisart = paNetto;
    QString klkBestandteile; // one part per line, fields separated by "|"
    QString klkFormel;
    QString klkBezeichnung;
    bool klkStandard = false;
    QString klkDBFeldName;
};

struct KalkulationsvorlagenTraits
{
    using Entry = TKalkulationsvorlage;
    static constexpr auto ID = &Entry::klkID;
    static constexpr auto Bezeichnung = &Entry::klkBezeichnung;
    static constexpr auto Standard = &Entry::klkStandard;
    static constexpr auto DBFeldName = &Entry::klkDBFeldName;
    static const LookupListSpec &spec();
    // A row with a CALCTYPE outside 0 to 3 is left out; the reload then reports 254.
    static void readRow(Entry &e, db::DataSet &row);
};

using TKalkulationsvorlagenListe = LookupList<KalkulationsvorlagenTraits>::Liste;
using TKalkulationsvorlagenTabelle = LookupList<KalkulationsvorlagenTraits>::Tabelle;

class TKalkulationsvorlagen : public LookupList<KalkulationsvorlagenTraits>
{
public:
    TKalkulationsvorlagen() = default;

    std::uint8_t KalkulationenlisteAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }

    const TKalkulationsvorlagenTabelle &KalkulationsvorlagenTabelle() const { return m_table; }
    const TKalkulationsvorlage &StandardEinkaufspreiskalkulation() const { return klkStandardEinkaufspreiskalkulation; }
    const TKalkulationsvorlage &StandardVerkaufspreiskalkulation() const { return klkStandardVerkaufspreiskalkulation; }

    // The fillers offer the templates of the type and those without a type (the special rows too).
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Kalkulationen, TKalkulationsTyp ZuKalkulationsTyp,
                                 QString &GesuchteKalkulation, std::int32_t GesuchteID, bool GridSpalte) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Kalkulationen, TKalkulationsTyp ZuKalkulationsTyp,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const;
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Kalkulationen, TKalkulationsTyp ZuKalkulationsTyp,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return CheckListBoxFuellen(CheckComboBox_Kalkulationen, ZuKalkulationsTyp, Eintrag_KeineEinschraenkung_Hinzufuegen,
                                   Eintrag_KeineAngabe_Hinzufuegen);
    }

    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }
    // Slot 1 of the first row with the ID; the empty template (ID -1) when none.
    TKalkulationsvorlage VorlageZuID(std::int32_t AktuelleID) const;

protected:
    void resetDefaults() override;
    void takeDefault(const TKalkulationsvorlagenListe &row) override;

private:
    TKalkulationsvorlage klkStandardEinkaufspreiskalkulation;
    TKalkulationsvorlage klkStandardVerkaufspreiskalkulation;
};

} // namespace ferolt::lookups
