#pragma once

// The reasons why no VAT is charged: their labels for the pick lists, the default reason, the
// printed text of a reason in one language, and moving the default flag.

#include "LookupListFamily.h"

#include <QVariant>

namespace ferolt::lookups {

struct TUmsatzsteuerBefreiungsGrund
{
    std::int32_t ubgID = 0;
    QString ubgBezeichnung;
    bool ubgStandard = false;
};

struct UmsatzsteuerBefreiungTraits
{
    using Entry = TUmsatzsteuerBefreiungsGrund;
    static constexpr auto ID = &Entry::ubgID;
    static constexpr auto Bezeichnung = &Entry::ubgBezeichnung;
    static constexpr auto Standard = &Entry::ubgStandard;
    static const LookupListSpec &spec();
};

using TUmsatzsteuerBefreiungsListe = LookupList<UmsatzsteuerBefreiungTraits>::Liste;
using TUmsatzsteuerBefreiungsTabelle = LookupList<UmsatzsteuerBefreiungTraits>::Tabelle;

class TUmsatzsteuerBefreiung : public LookupList<UmsatzsteuerBefreiungTraits>
{
public:
    std::uint8_t UmsatzsteuerBefreiungAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }

    const TUmsatzsteuerBefreiungsTabelle &UmsatzsteuerBefreiungsListe() const { return m_table; }
    const TUmsatzsteuerBefreiungsGrund &StandardUmsatzsteuerBefreiungsgrund() const { return m_standard; }

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_UmsatzsteuerBefreiung,
                                 QString &GesuchteUmsatzSteuerBefreiung, std::int32_t GesuchteID, bool GridSpalte) const
    {
        return fillCombo(ImageComboBoxProperties_UmsatzsteuerBefreiung, GesuchteUmsatzSteuerBefreiung, GesuchteID, GridSpalte);
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_UmsatzsteuerBefreiung,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_UmsatzsteuerBefreiung, Eintrag_KeineEinschraenkung_Hinzufuegen,
                         Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_UmsatzsteuerBefreiung,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_UmsatzsteuerBefreiung, Eintrag_KeineEinschraenkung_Hinzufuegen,
                         Eintrag_KeineAngabe_Hinzufuegen);
    }
    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }

    // The stored lead-in text (rich-text bytes) of slot 1 to 10; null when the column is null,
    // invalid when no row has the ID, the slot is out of range or reading failed.
    QVariant HoleUmsatzsteuerbefreiungsgrundZuIDUndSprache(db::FbTransaction *Transaktion, std::int32_t UmsatzsteuerbefreiungID,
                                                           int SprachenZaehler) const;

    // Marks the reason as the default (clearing every other row first) or clears its mark, in
    // the caller's transaction; the cache is not reloaded. 0 done, 254 no such reason or the
    // database failed (nothing is changed then).
    std::uint8_t SetzeStandardUmsatzsteuerbefreiung(db::FbTransaction *Transaktion, std::int32_t UmsatzsteuerbefreiungID,
                                                    bool AlsStandardSetzen);
};

} // namespace ferolt::lookups
