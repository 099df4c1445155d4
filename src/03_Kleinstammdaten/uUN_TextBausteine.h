#pragma once

// Text modules: ready-made texts of one kind at a time (the kind of the last load); dunning
// modules also belong to a dunning level.

#include "LookupListFamily.h"

namespace ferolt::lookups {

struct TTextBaustein
{
    std::int32_t tbID = 0;
    QString tbBezeichnung;
    bool tbIstStandard = false;
    std::int8_t tbMahnStufe = -1; // -1 for every kind but dunning texts and for the special rows
    // The KIND of the row; the table holds only rows of the loaded kind.
    TTextBausteinArt tbArt = tbaKeineAngabe;
};

struct TextBausteinTraits
{
    using Entry = TTextBaustein;
    static constexpr auto ID = &Entry::tbID;
    static constexpr auto Bezeichnung = &Entry::tbBezeichnung;
    static constexpr auto Standard = &Entry::tbIstStandard;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
    static void prepareSpecialRow(Entry &e) { e.tbMahnStufe = -1; }
};

using TTextBausteinListe = LookupList<TextBausteinTraits>::Liste;
using TTextBausteinTabelle = LookupList<TextBausteinTraits>::Tabelle;

class TTextBausteine : public LookupList<TextBausteinTraits>
{
public:
    TTextBausteinArt TextBausteinArt() const { return tbTextBausteinArt; }
    // Sets the kind only; the table is not reloaded.
    void setTextBausteinArt(TTextBausteinArt art) { tbTextBausteinArt = art; }
    const TTextBausteinTabelle &TextBausteinTabelle() const { return m_table; }

    // Sets the kind and loads its modules: 0, or 254 when reading failed.
    std::uint8_t TextBausteineAktualisieren(db::FbTransaction *Transaktion, TTextBausteinArt AktuelleTextBausteinArt);

    // For dunning texts only the modules of ZuMahnstufe (and the special rows) give items.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_TextBausteine, QString &GesuchterTextBaustein,
                                 std::int32_t GesuchteID, bool GridSpalte, std::int8_t ZuMahnstufe) const;

    // The first default module of the kind, loading that kind first when another is loaded; 0
    // when none or the load failed. The kind stays loaded.
    std::int32_t StandardTextbausteinIDZuTextbausteinArt(db::FbTransaction *Transaktion,
                                                         TTextBausteinArt AktuelleTextBausteinArt);

private:
    TTextBausteinArt tbTextBausteinArt = tbaKeineAngabe;
};

} // namespace ferolt::lookups
