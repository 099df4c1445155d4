/*
 * Caches the contact categories of all contact types in one table and narrows it to a single type
 * on each request. The public methods pass a filter made by ofType to the inherited fill and
 * lookup helpers, which then see just the matching rows. Lists for selection keep the special
 * rows, while lookups that return an ID leave them out. The default of each contact type is stored
 * as a copy beside the table.
 */
#pragma once

// Contact categories: one table for all contact types, each type with its own default.

#include "LookupListFamily.h"

namespace ferolt::lookups {

struct TKontaktkategorie
{
    std::int32_t ktkID = 0;
    QString ktkBezeichnung;
    bool ktkStandard = false;
    QString ktkDBFeldName;
    std::int32_t ktkTyp = 0; // TKontaktTyp; -1 in the special rows
};

// Standard and DBFeldName point to members that other traits of this family leave out, so
// LookupList must treat them as optional.
struct KontaktkategorieTraits
{
    using Entry = TKontaktkategorie;
    static constexpr auto ID = &Entry::ktkID;
    static constexpr auto Bezeichnung = &Entry::ktkBezeichnung;
    static constexpr auto Standard = &Entry::ktkStandard;
    static constexpr auto DBFeldName = &Entry::ktkDBFeldName;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
    // Marks the special rows as belonging to no contact type. Without this they would keep the
    // initial 0, fail the -1 test in ofType and be treated like a row of type 0.
    static void prepareSpecialRow(Entry &e) { e.ktkTyp = -1; }
};

using TKontaktkategorienListe = LookupList<KontaktkategorieTraits>::Liste;
using TKontaktkategorienTabelle = LookupList<KontaktkategorieTraits>::Tabelle;

class TKontaktkategorien : public LookupList<KontaktkategorieTraits>
{
public:
    TKontaktkategorien() = default;

    std::uint8_t KontaktkategorienlisteAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }

    const TKontaktkategorienTabelle &KontaktkategorienTabelle() const { return m_table; }
    const TKontaktkategorie &StandardKundenKategorie() const { return ktkStandardKundenKategorie; }
    const TKontaktkategorie &StandardLieferantenKategorie() const { return ktkStandardLieferantenKategorie; }
    const TKontaktkategorie &StandardInteressentenKategorie() const { return ktkStandardInteressentenKategorie; }
    const TKontaktkategorie &StandardAllgemeineKontakteKategorie() const { return ktkStandardAllgemeineKontakteKategorie; }

    // Only the categories of the type and the special rows; the sought label from any type.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Kontaktkategorien, TKontaktTyp ZuKontaktTyp,
                                 QString &GesuchteKontaktkategorie, std::int32_t GesuchteID, bool GridSpalte) const
    {
        return fillCombo(ImageComboBoxProperties_Kontaktkategorien, GesuchteKontaktkategorie, GesuchteID, GridSpalte,
                         ofType(ZuKontaktTyp, true));
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Kontaktkategorien, TKontaktTyp ZuKontaktTyp,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Kontaktkategorien, Eintrag_KeineEinschraenkung_Hinzufuegen,
                         Eintrag_KeineAngabe_Hinzufuegen, ofType(ZuKontaktTyp, true));
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Kontaktkategorien, TKontaktTyp ZuKontaktTyp,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Kontaktkategorien, Eintrag_KeineEinschraenkung_Hinzufuegen,
                         Eintrag_KeineAngabe_Hinzufuegen, ofType(ZuKontaktTyp, true));
    }
    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }
    // A label may occur under several contact types, so the type is needed to pick the right row.
    // Special rows are excluded, which keeps the text of the choose row from being taken for a
    // category.
    std::int32_t IDZuBezeichnungUndKontaktTyp(const QString &AktuelleBezeichnung, TKontaktTyp KontaktTyp) const
    {
        return idForLabel(AktuelleBezeichnung, ofType(KontaktTyp, false));
    }
    // An ID that exists but belongs to another contact type does not pass the filter, so it counts
    // as not found.
    std::int32_t IDalsZahlZuIDalsTextUndKontaktTyp(const QString &AktuelleIDalsText, TKontaktTyp KontaktTyp) const
    {
        return idForIdText(AktuelleIDalsText, ofType(KontaktTyp, false));
    }

protected:
    void resetDefaults() override;
    // Receives one table row with its language slots; the stored default is the entry from slot 1.
    void takeDefault(const TKontaktkategorienListe &row) override;

private:
    // The returned filter captures both arguments by value, so it stays usable after this call.
    // For ktLieferanten with special rows, a supplier row and a row of type -1 pass and a customer
    // row does not; with false the -1 row is dropped too.
    static RowFilter ofType(TKontaktTyp typ, bool withSpecialRows)
    {
        return [typ, withSpecialRows](const TKontaktkategorienListe &l) {
            return l[1].ktkTyp == int(typ) || (withSpecialRows && l[1].ktkTyp == -1);
        };
    }

    TKontaktkategorie ktkStandardKundenKategorie;
    TKontaktkategorie ktkStandardLieferantenKategorie;
    TKontaktkategorie ktkStandardInteressentenKategorie;
    TKontaktkategorie ktkStandardAllgemeineKontakteKategorie;
};

} // namespace ferolt::lookups
