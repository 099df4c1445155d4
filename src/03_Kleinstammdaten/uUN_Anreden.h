#pragma once

// Salutations, letter salutations and titles. They are stored as texts, not IDs, so their pick
// lists carry the text as value, and the lookups translate a text between its German form
// (slot 1) and the other languages.

#include "LookupListFamily.h"

namespace ferolt::lookups {

struct TAnrede
{
    std::int32_t anrID = 0;
    QString anrBezeichnung;
};

struct TBriefanrede
{
    std::int32_t banrID = 0;
    QString banrBezeichnung;
    bool banrPersoenlich = false;
    bool banrStandard = false;
};

struct TTitelDaten
{
    std::int32_t ttlID = 0;
    QString ttlBezeichnung;
};

struct AnredenTraits
{
    using Entry = TAnrede;
    static constexpr auto ID = &Entry::anrID;
    static constexpr auto Bezeichnung = &Entry::anrBezeichnung;
    static const LookupListSpec &spec();
};

struct BriefanredenTraits
{
    using Entry = TBriefanrede;
    static constexpr auto ID = &Entry::banrID;
    static constexpr auto Bezeichnung = &Entry::banrBezeichnung;
    static constexpr auto Standard = &Entry::banrStandard;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
};

struct TitelTraits
{
    using Entry = TTitelDaten;
    static constexpr auto ID = &Entry::ttlID;
    static constexpr auto Bezeichnung = &Entry::ttlBezeichnung;
    static const LookupListSpec &spec();
};

using TAnredenListe = LookupList<AnredenTraits>::Liste;
using TAnredenTabelle = LookupList<AnredenTraits>::Tabelle;
using TBriefanredenListe = LookupList<BriefanredenTraits>::Liste;
using TBriefanredenTabelle = LookupList<BriefanredenTraits>::Tabelle;
using TTitelListe = LookupList<TitelTraits>::Liste;
using TTitelTabelle = LookupList<TitelTraits>::Tabelle;

// What salutations and titles share: the text-valued pick list and the translations.
template <class Traits>
class TextValuedList : public LookupList<Traits>
{
    using Base = LookupList<Traits>;

public:
    // Every row gives an item in the language's slot: the text as value, Null for row 0,
    // "-n-" for the new-entry row and "-t-" for the separator.
    std::uint8_t fillTextCombo(ui::PickItemList &items, QString &sought, std::int32_t soughtId, int sprache,
                               const typename Base::RowFilter &skip = {}, const QString &choiceText = {}) const;
    // The German text of a text in any of the languages 1 to 8; the last matching row decides.
    QString germanOf(const QString &text) const;
    // The German text of a text in one language; the first matching row decides.
    QString germanOfInLanguage(const QString &text, int sprache) const;
    // The text of the language for a German text; the first matching row decides.
    QString translationOf(const QString &german, int sprache) const;
};

class TAnreden : public TextValuedList<AnredenTraits>
{
public:
    std::uint8_t AnredenlisteAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }
    const TAnredenTabelle &AnredenTabelle() const { return m_table; }

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Anreden, QString &GesuchteAnrede,
                                 std::int32_t GesuchteID, int Sprache) const
    {
        return fillTextCombo(ImageComboBoxProperties_Anreden, GesuchteAnrede, GesuchteID, Sprache);
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Anreden, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                     bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Anreden, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Anreden, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                      bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Anreden, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::int32_t IDZuBezeichnung(const QString &AktuelleBezeichnung) const { return idForLabel(AktuelleBezeichnung); }
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }
    QString BezeichnungZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }

    QString HoleDeutscheAnredeZuAnrede(const QString &Anrede) const { return germanOf(Anrede); }
    QString HoleDeutscheAnredeZuAnredeUndSprache(const QString &Anrede, int Sprache) const
    {
        return germanOfInLanguage(Anrede, Sprache);
    }
    QString HoleAnredeZurDeutschenAnredeUndSprache(const QString &DeutscheAnrede, int Sprache) const
    {
        return translationOf(DeutscheAnrede, Sprache);
    }
};

class TTitel : public TextValuedList<TitelTraits>
{
public:
    std::uint8_t TitellisteAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }
    const TTitelTabelle &TitelTabelle() const { return m_table; }

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Titel, QString &GesuchterTitel,
                                 std::int32_t GesuchteID, int Sprache) const
    {
        return fillTextCombo(ImageComboBoxProperties_Titel, GesuchterTitel, GesuchteID, Sprache);
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Titel, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                     bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Titel, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Titel, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                      bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Titel, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::int32_t IDZuBezeichnung(const QString &AktuelleBezeichnung) const { return idForLabel(AktuelleBezeichnung); }
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }
    QString BezeichnungZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }

    QString HoleDeutschenTitelZuTitel(const QString &Titel) const { return germanOf(Titel); }
    QString HoleTitelZumDeutschenTitelUndSprache(const QString &DeutscherTitel, int Sprache) const
    {
        return translationOf(DeutscherTitel, Sprache);
    }
};

class TBriefanreden : public TextValuedList<BriefanredenTraits>
{
public:
    std::uint8_t BriefanredenlisteAktualisieren(db::FbTransaction *Transaktion) { return reload(Transaktion); }
    const TBriefanredenTabelle &BriefanredenTabelle() const { return m_table; }
    const TBriefanrede &StandardBriefanrede() const { return m_standard; }

    // For a contact (FuerKontakt) the personal salutations are left out and the first item
    // reads "(Briefanrede des jeweiligen Ansprechpartners verwenden)".
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Briefanreden, QString &GesuchteBriefanrede,
                                 std::int32_t GesuchteID, bool FuerKontakt, int Sprache) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Briefanreden, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                     bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Briefanreden, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Briefanreden,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Briefanreden, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }

    QString HoleDeutscheBriefanredeZuBriefanrede(const QString &Briefanrede) const { return germanOf(Briefanrede); }
    QString HoleBriefanredeZurDeutschenBriefanredeUndSprache(const QString &DeutscheBriefanrede, int Sprache) const
    {
        return translationOf(DeutscheBriefanrede, Sprache);
    }
    // The language number is the slot here (1 to 10); special rows are found too.
    std::int32_t HoleIDZuBriefanredeUndSprache(const QString &Briefanrede, int Sprache) const;
    QString HoleBriefanredeZuID(std::int32_t BriefanredenID) const;
    // The letter salutation that goes with "Herr", "Frau" or "Familie" (compared exactly), else
    // the one of "Sehr geehrte Damen und Herren", in the language's slot. False, with the result
    // left as it was, when neither is found.
    bool HoleBriefanredeZuAnredeUndSprache(const QString &Anrede, int Sprache, TBriefanrede &Ergebnis) const;
    // The personal flag of the first row whose German text contains the text (upper case).
    bool IstBriefanredePersoenlich(const QString &Briefanrede) const;
};

} // namespace ferolt::lookups
