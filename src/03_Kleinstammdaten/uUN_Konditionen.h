/*
 * Keeps two cached lookup lists, one for delivery and one for payment conditions, both built on
 * the LookupList template. The traits structs tell the template which entry members hold ID and
 * label and supply the query description and the row reader. The public methods of the list
 * classes mostly forward to inherited helpers that work on m_table. Beside that table each class
 * stores one default record per document kind as a separate copy. The getters for tables and
 * defaults return references into the object, so they must not outlive it and later changes show
 * through them.
 */
#pragma once

// Delivery and payment conditions, each with a default condition per document kind.

#include "LookupListFamily.h"

namespace ferolt::lookups {

// One delivery condition. The flags are independent of each other: one condition can be the
// default for quotations and invoices at the same time, and nothing in the type stops two rows
// from carrying the same flag.
struct TLieferkondition
{
    std::int32_t lknID = 0;
    QString lknBezeichnung;
    bool lknStandardFuerAngebote = false;
    bool lknStandardFuerAuftraege = false;
    bool lknStandardFuerLieferscheine = false;
    bool lknStandardFuerRechnungen = false;
    bool lknStandardFuerPreisanfragen = false;
    bool lknStandardFuerBestellungen = false;
};

// Short form of a delivery condition for use as a default. It needs no flags, because the member
// that holds it already says which document kind it belongs to. ID 0 and an empty label are the
// state before anything has been assigned.
struct TStandardLieferkondition
{
    std::int32_t slknID = 0;
    QString slknBezeichnung;
};

// ID and Bezeichnung are pointers to members, so generic code can reach the fields of an entry
// without knowing its type. No Standard pointer is declared, as the default is spread over several
// flags here instead of a single one.
struct LieferkonditionTraits
{
    using Entry = TLieferkondition;
    static constexpr auto ID = &Entry::lknID;
    static constexpr auto Bezeichnung = &Entry::lknBezeichnung;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
};

using TLieferkonditionenListe = LookupList<LieferkonditionTraits>::Liste;
using TLieferkonditionenTabelle = LookupList<LieferkonditionTraits>::Tabelle;

// The defaults are handed out as const references, so callers can read but not change them. This
// differs from TZahlungskonditionen below, where they are writable.
class TLieferkonditionen : public LookupList<LieferkonditionTraits>
{
public:
    std::uint8_t LieferkonditionenlisteAktualisieren(db::FbTransaction *Transaktion);

    // Gives access to the live table, not to a snapshot. Code that needs the old rows after a
    // refresh has to copy them first.
    const TLieferkonditionenTabelle &LieferkonditionenTabelle() const { return m_table; }
    const TStandardLieferkondition &StandardLieferKonditionFuerAngebote() const { return lknStandardLieferKonditionFuerAngebote; }
    const TStandardLieferkondition &StandardLieferKonditionFuerAuftraege() const { return lknStandardLieferKonditionFuerAuftraege; }
    const TStandardLieferkondition &StandardLieferKonditionFuerLieferscheine() const { return lknStandardLieferKonditionFuerLieferscheine; }
    const TStandardLieferkondition &StandardLieferKonditionFuerRechnungen() const { return lknStandardLieferKonditionFuerRechnungen; }
    const TStandardLieferkondition &StandardLieferKonditionFuerPreisanfragen() const { return lknStandardLieferKonditionFuerPreisanfragen; }
    const TStandardLieferkondition &StandardLieferKonditionFuerBestellungen() const { return lknStandardLieferKonditionFuerBestellungen; }

    // GesuchteLieferkondition is an output passed by reference, and the item list also belongs to
    // the caller. The object itself is not changed, which is why filling works on a const list.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Lieferkonditionen, QString &GesuchteLieferkondition,
                                 std::int32_t GesuchteID, bool GridSpalte) const
    {
        return fillCombo(ImageComboBoxProperties_Lieferkonditionen, GesuchteLieferkondition, GesuchteID, GridSpalte);
    }
    // Both switches are plain bools and are passed on in the same order. Swapped arguments would
    // still compile, so keep the order when changing this call.
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Lieferkonditionen,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Lieferkonditionen, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    // Uses the same target type and the same helper as the list box variant, so equal arguments
    // give both controls the same entries.
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Lieferkonditionen,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Lieferkonditionen, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }
    // The slot-1 entry of that ID; ID -1 and no flags when no row has it.
    TLieferkondition KonditionZuID(std::int32_t AktuelleID) const;
    std::int32_t IDZuBezeichnung(const QString &AktuelleBezeichnung) const { return idForLabel(AktuelleBezeichnung); }
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }

protected:
    // The defaults live outside m_table, so clearing the table does not touch them and they need a
    // reset of their own. A default member for a further document kind has to be handled here as
    // well.
    void resetDefaults() override;

private:
    // The defaults are held by value and not as pointers into m_table, so they stay valid when the
    // table is rebuilt.
    TStandardLieferkondition lknStandardLieferKonditionFuerAngebote;
    TStandardLieferkondition lknStandardLieferKonditionFuerAuftraege;
    TStandardLieferkondition lknStandardLieferKonditionFuerLieferscheine;
    TStandardLieferkondition lknStandardLieferKonditionFuerRechnungen;
    TStandardLieferkondition lknStandardLieferKonditionFuerPreisanfragen;
    TStandardLieferkondition lknStandardLieferKonditionFuerBestellungen;
};

// One payment condition: its terms, the default flags per document kind and some classification.
// Periods are whole days, the discount is a floating-point percentage that belongs together with
// its number of days.
struct TZahlungskondition
{
    std::int32_t zknID = 0;
    QString zknBezeichnung;
    std::int32_t zknZahlungsZiel = 0;
    std::int32_t zknSkontoAnzahlTage = 0;
    double zknSkontoInProzent = 0.0;
    std::int32_t zknTageBisZahlungsErinnerung = 0;
    std::int32_t zknTageBisMahnStufe1 = 0;
    std::int32_t zknTageBisMahnStufe2 = 0;
    std::int32_t zknTageBisMahnStufe3 = 0;
    std::uint8_t zknKategorie = 0;
    bool zknStandardFuerAngebote = false;
    bool zknStandardFuerAuftraege = false;
    bool zknStandardFuerLieferscheine = false;
    bool zknStandardFuerRechnungen = false;
    bool zknStandardFuerGutschriften = false;
    bool zknStandardFuerMahnungen = false;
    bool zknStandardFuerPreisanfragen = false;
    bool zknStandardFuerBestellungen = false;
    bool zknGiltAlsBezahlt = false;
    // Starts as the explicit "not stated" value, so an entry that was never filled does not claim
    // an account type.
    TBankkontoTyp zknKontoTyp = bktKeineAngabe;
    // A freshly constructed entry has origin 0 and ID 0, whereas the empty condition from
    // KonditionZuID has -1 in both. Test for -1 to recognise a failed lookup.
    std::int32_t zknHerkunft = 0;
};

// Carries the same terms as TZahlungskondition without the default flags, so document code gets
// periods and discount without a second lookup. The two structs run in parallel: a new term has to
// be added to both and to the code that copies between them.
struct TStandardZahlungskondition
{
    std::int32_t szknID = 0;
    QString szknBezeichnung;
    std::int32_t szknZahlungsZiel = 0;
    std::int32_t szknSkontoAnzahlTage = 0;
    double szknSkontoInProzent = 0.0;
    std::int32_t szknTageBisZahlungsErinnerung = 0;
    std::int32_t szknTageBisMahnStufe1 = 0;
    std::int32_t szknTageBisMahnStufe2 = 0;
    std::int32_t szknTageBisMahnStufe3 = 0;
    std::uint8_t szknKategorie = 0;
    bool szknGiltAlsBezahlt = false;
    TBankkontoTyp szknKontoTyp = bktKeineAngabe;
    std::int32_t szknHerkunft = 0;
};

struct ZahlungskonditionTraits
{
    using Entry = TZahlungskondition;
    static constexpr auto ID = &Entry::zknID;
    static constexpr auto Bezeichnung = &Entry::zknBezeichnung;
    static const LookupListSpec &spec();
    static void readRow(Entry &e, db::DataSet &row);
    // Extra step for the special rows. The delivery traits declare none, so LookupList has to cope
    // with traits both with and without it.
    static void prepareSpecialRow(Entry &e);
};

using TZahlungskonditionenListe = LookupList<ZahlungskonditionTraits>::Liste;
using TZahlungskonditionenTabelle = LookupList<ZahlungskonditionTraits>::Tabelle;

// Built like TLieferkonditionen, with credit notes and reminders as additional document kinds.
class TZahlungskonditionen : public LookupList<ZahlungskonditionTraits>
{
public:
    std::uint8_t ZahlungskonditionenlisteAktualisieren(db::FbTransaction *Transaktion);

    const TZahlungskonditionenTabelle &ZahlungskonditionenTabelle() const { return m_table; }
    // Read and written directly, as the document logic does.
    TStandardZahlungskondition &StandardZahlungskonditionFuerAngebote() { return szknStandardZahlungskonditionFuerAngebote; }
    // These getters are non-const, so a const list cannot hand out its defaults. Writing through
    // the reference changes only the default record in memory; the row in m_table and its flags
    // stay as they are.
    TStandardZahlungskondition &StandardZahlungsKonditionFuerAuftraege() { return szknStandardZahlungsKonditionFuerAuftraege; }
    TStandardZahlungskondition &StandardZahlungsKonditionFuerLieferscheine() { return szknStandardZahlungsKonditionFuerLieferscheine; }
    TStandardZahlungskondition &StandardZahlungsKonditionFuerRechnungen() { return szknStandardZahlungsKonditionFuerRechnungen; }
    TStandardZahlungskondition &StandardZahlungsKonditionFuerGutschriften() { return szknStandardZahlungsKonditionFuerGutschriften; }
    TStandardZahlungskondition &StandardZahlungsKonditionFuerMahnungen() { return szknStandardZahlungsKonditionFuerMahnungen; }
    TStandardZahlungskondition &StandardZahlungsKonditionFuerPreisanfragen() { return szknStandardZahlungsKonditionFuerPreisanfragen; }
    TStandardZahlungskondition &StandardZahlungsKonditionFuerBestellungen() { return szknStandardZahlungsKonditionFuerBestellungen; }

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Zahlungskonditionen,
                                 QString &GesuchteZahlungskondition, std::int32_t GesuchteID, bool GridSpalte) const
    {
        return fillCombo(ImageComboBoxProperties_Zahlungskonditionen, GesuchteZahlungskondition, GesuchteID, GridSpalte);
    }
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Zahlungskonditionen,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckListbox_Zahlungskonditionen, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Zahlungskonditionen,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return fillCheck(CheckComboBox_Zahlungskonditionen, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    QString NameZuID(std::int32_t AktuelleID) const { return nameForId(AktuelleID); }
    // The slot-1 entry of that ID; the empty condition (ID -1, origin -1) when no row has it.
    TZahlungskondition KonditionZuID(std::int32_t AktuelleID) const;
    std::int32_t IDZuBezeichnung(const QString &AktuelleBezeichnung) const { return idForLabel(AktuelleBezeichnung); }
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const { return idForIdText(AktuelleIDalsText); }

protected:
    // Callers can write the defaults through the getters, so a reset here also discards their
    // changes and not just values that were loaded.
    void resetDefaults() override;

private:
    // This member and its getter are spelled with a small k, the others with a capital K as in
    // ZahlungsKondition. A case-sensitive search for one spelling misses the other.
    TStandardZahlungskondition szknStandardZahlungskonditionFuerAngebote;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerAuftraege;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerLieferscheine;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerRechnungen;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerGutschriften;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerMahnungen;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerPreisanfragen;
    TStandardZahlungskondition szknStandardZahlungsKonditionFuerBestellungen;
};

} // namespace ferolt::lookups
