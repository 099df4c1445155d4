#pragma once

// Countries with their ISO codes, and the regions of the countries.

#include "LookupListFamily.h"

namespace ferolt::lookups {

struct TLand
{
    std::int32_t lID = 0;
    QString lBezeichnung;
    QString lKuerzel;
    QString lISOCodeAlpha2;
    QString lISOCodeAlpha3;
    std::int16_t lISOCodeNumerisch = 0;
    QString lVorwahl;
    bool lStandard = false;
};

struct LandTraits
{
    using Entry = TLand;
    static constexpr auto ID = &Entry::lID;
    static constexpr auto Bezeichnung = &Entry::lBezeichnung;
    static constexpr auto Standard = &Entry::lStandard;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
    static void prepareSpecialRow(Entry &e);
};

using TLaenderListe = LookupList<LandTraits>::Liste;
using TLaenderTabelle = LookupList<LandTraits>::Tabelle;

class TLaender : public LookupList<LandTraits>
{
public:
    // Without a default row the installation's country is the default country.
    std::uint8_t LaenderlisteAktualisieren(db::FbTransaction *Transaktion);

    const TLaenderTabelle &LaenderTabelle() const { return m_table; }
    const TLand &StandardLand() const { return m_standard; }
    // The slot-1 entry at that position (special rows included); an empty entry out of range.
    TLand ldHoleEintrag(int Index) const;
    TLand Eintraege(int Index) const { return ldHoleEintrag(Index); }

    // Item values are the two-letter codes (Null for the choose row); the sought text receives
    // the code of the row with GesuchteID.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Laender, QString &GesuchtesLand,
                                 std::int32_t GesuchteID, bool GridSpalte, bool NullWertMitBezeichnung) const;
    std::uint8_t ComboboxFuellenMitIDAlsWert(ui::PickItemList &ImageComboBoxProperties_Laender, std::int32_t &GesuchteID) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Laender, bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Laender, Eintrag_KeineEinschraenkung_Hinzufuegen, false);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Laender, bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Laender, Eintrag_KeineEinschraenkung_Hinzufuegen, false);
    }

    // Exact (case-sensitive) lookups in the language's slot; IDs below 1 are never returned.
    QString BezeichnungZuISOCodeAlpha2Holen(const QString &ISOCode, TSprache Sprache) const;
    std::int32_t IDZuISOCodeAlpha2Holen(const QString &ISOCode, TSprache Sprache) const;
    std::int32_t IDZuISOCodeAlpha3Holen(const QString &ISOCode, TSprache Sprache) const;
    std::int32_t IDZuBezeichnungHolen(const QString &Bezeichnung, TSprache Sprache) const;
    QString ISOCodeZuIDHolen(std::int32_t ID, TSprache Sprache) const;

    // Makes the listed country with that code (case of A to Z ignored) the only default row,
    // in one statement. 0 done or nothing to do, 254 the update was refused or failed. The
    // cache is not reloaded.
    std::uint8_t SetzeStandardLand(db::FbTransaction *Transaktion, const QString &ISOCode) const;

private:
    std::int32_t idWhere(const QString &text, TSprache sprache, QString TLand::*field) const;
};

struct TBundesland
{
    std::int32_t blID = 0;
    QString blBezeichnung;
    QString blLand;
    std::int16_t blCode = 0;
};

struct BundeslandTraits
{
    using Entry = TBundesland;
    static constexpr auto ID = &Entry::blID;
    static constexpr auto Bezeichnung = &Entry::blBezeichnung;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
    static void prepareSpecialRow(Entry &e);
};

using TBundeslaenderListe = LookupList<BundeslandTraits>::Liste;
using TBundeslaenderTabelle = LookupList<BundeslandTraits>::Tabelle;

class TBundeslaender : public LookupList<BundeslandTraits>
{
public:
    std::uint8_t BundeslaenderListeAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }
    const TBundeslaenderTabelle &BundeslaenderTabelle() const { return m_table; }

    // With a country only its regions (and the special rows); without one all regions, each
    // with its country code in parentheses. The sought text receives the region code.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Bundeslaender, QString &GesuchtesBundesland,
                                 std::int32_t GesuchteID, const QString &GesuchtesLand) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Bundeslaender, bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Bundeslaender, Eintrag_KeineEinschraenkung_Hinzufuegen, false);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Bundeslaender, bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Bundeslaender, Eintrag_KeineEinschraenkung_Hinzufuegen, false);
    }
    // The name of the last row with that region code; empty when none.
    QString BezeichnungZuCodeHolen(std::int16_t Code, TSprache Sprache) const;
    // 1 found (RegionDaten filled), -1 not found (unchanged), 0 empty table.
    std::int8_t RegiondatenZuIDHolen(db::FbTransaction *Transaktion, std::int32_t RegionID, TBundesland &RegionDaten,
                                     TSprache Sprache) const;
};

} // namespace ferolt::lookups
