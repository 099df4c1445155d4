/*
 * Generates lookup-list classes from two macros, each use giving an entry record, a traits struct
 * and a class bound to one table. The traits connect a kind to the shared base: they name the
 * record's fields through member pointers and supply the query spec, so the base needs no
 * knowledge of the prefixed field names. A generated class passes its reload on to the base and
 * hands out the base's table and default entry, so reload has to run before these show what is in
 * the database. The template between base and class adds the fill methods and decides at compile
 * time whether the day rule for states applies.
 */
#pragma once

// Categories and states of the document kinds: fourteen lists of one shape. A state carries a
// number of days; a state with days is set by the periodic state task and is offered in edit
// mode only to the document that already has it.

#include "LookupListFamily.h"

namespace ferolt::lookups {

// The query and special rows of a category table or a state table.
LookupListSpec documentCategorySpec(const QString &table);
// Unlike the category spec, this one also selects DURATION, which the readRow of the state traits
// needs, and keeps the order of the query. The table name becomes part of the SQL text, because a
// table name cannot be a bound parameter, so pass only fixed names, as the macros do.
LookupListSpec documentStateSpec(const QString &table);

// True when the traits have a member named AnzahlTage, whatever its type. The state macro defines
// it and the category macro does not, so this name alone separates the two shapes; renaming it in
// the macro would silently turn states into unfiltered lists.
template <class Traits>
concept HasAnzahlTage = requires { Traits::AnzahlTage; };

// Layer between the generic list and the generated classes, holding the methods that are the same
// for every document kind. The base depends on Traits, so its members are not found by plain name
// here: types need the using declarations above, and calls need this-> in front. The generated
// classes derive from a concrete instance and can call reload directly.
template <class Traits>
class DocumentLookupList : public LookupList<Traits>
{
    using Base = LookupList<Traits>;

public:
    using typename Base::Entry;
    using typename Base::Liste;
    // A constant for each instance of the template, so it can steer the if constexpr below.
    static constexpr bool IstStatus = HasAnzahlTage<Traits>;

    // Fills a combo box for one document. GesuchteID is the category or state the document has
    // now; it is passed on to the base together with GesuchteBezeichnung, and for states it also
    // decides which timed state stays in the list.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties, QString &GesuchteBezeichnung,
                                 std::int32_t GesuchteID, bool GridSpalte) const
    {
        // The branch not taken is never instantiated for the given traits. With a plain if, the
        // category lists would not compile, because their traits have no AnzahlTage.
        if constexpr (IstStatus) {
            // Manual states, the special rows, and a timed state only for the document that has it.
            const typename Base::RowFilter editOnly = [GesuchteID](const Liste &l) {
                // The filter judges a whole row by the entry at index 1, so each row passed to it
                // needs at least two entries.
                const Entry &e = l[1];
                // One true condition is enough to keep the row. With GesuchteID 7, a state with ID
                // 7 and 14 days stays, a state with ID 8 and 14 days is dropped, and a state with
                // ID 9 and 0 days stays. Rows with an ID of 0 or below stay whatever their days,
                // which covers the special rows and ID -12000.
                return e.*Traits::AnzahlTage == 0 || e.*Traits::ID <= 0 || e.*Traits::ID == GesuchteID;
            };
            // The filter holds its own copy of GesuchteID, so it does not depend on the parameter
            // staying alive.
            return this->fillCombo(ImageComboBoxProperties, GesuchteBezeichnung, GesuchteID, GridSpalte, {}, editOnly);
        } else {
            // Categories have no days, so no filter is passed and no row is left out on that
            // ground.
            return this->fillCombo(ImageComboBoxProperties, GesuchteBezeichnung, GesuchteID, GridSpalte);
        }
    }
    // No day filter is passed here, in contrast to the combo box: timed states can be ticked too,
    // since the selection is not tied to the state of one document.
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                     bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return this->fillCheck(CheckListbox, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    // Makes the same call as the list box version, so both controls are given the same entries; a
    // change to one should be made to the other.
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox, bool Eintrag_KeineEinschraenkung_Hinzufuegen,
                                      bool Eintrag_KeineAngabe_Hinzufuegen) const
    {
        return this->fillCheck(CheckComboBox, Eintrag_KeineEinschraenkung_Hinzufuegen, Eintrag_KeineAngabe_Hinzufuegen);
    }
    // Looks up by ID alone, without the day filter, so the name of a timed state is found even
    // when the combo box does not offer it.
    QString NameZuID(std::int32_t AktuelleID) const { return this->nameForId(AktuelleID); }
};

// Called through readRow of the state traits with a reference to the prefixed day field, which
// keeps the column name out of the macro. The row must come from a query that selects DURATION, as
// documentStateSpec does; the category query has no such column.
inline void readDocumentStateDays(std::int32_t &tage, db::DataSet &row) { tage = rowInteger(row, QStringLiteral("DURATION")); }

// One member: entry record with the kind's prefix, traits, list and table types, and the class
// with its reload and the two properties.
#define FEROLT_DOCUMENT_CATEGORY_LIST(Klasse, Eintrag, p, Tabellenname, Standardname, Reload, SqlTabelle)                   \
    struct Eintrag                                                                                                    \
    {                                                                                                                 \
        std::int32_t p##ID = 0;                                                                                       \
        QString p##Bezeichnung;                                                                                       \
        bool p##Standard = false;                                                                                     \
        QString p##DBFeldName;                                                                                        \
    };                                                                                                                \
    struct Eintrag##Traits                                                                                            \
    {                                                                                                                 \
        using Entry = Eintrag;                                                                                        \
        static constexpr auto ID = &Entry::p##ID;                                                                     \
        static constexpr auto Bezeichnung = &Entry::p##Bezeichnung;                                                   \
        static constexpr auto Standard = &Entry::p##Standard;                                                         \
        static constexpr auto DBFeldName = &Entry::p##DBFeldName;                                                     \
        static const LookupListSpec &spec()                                                                           \
        {                                                                                                             \
            static const LookupListSpec s = documentCategorySpec(QStringLiteral(SqlTabelle));                           \
            return s;                                                                                                 \
        }                                                                                                             \
    };                                                                                                                \
    using Eintrag##Liste = LookupList<Eintrag##Traits>::Liste;                                                        \
    using Eintrag##Tabelle = LookupList<Eintrag##Traits>::Tabelle;                                                    \
    class Klasse : public DocumentLookupList<Eintrag##Traits>                                                         \
    {                                                                                                                 \
    public:                                                                                                           \
        std::uint8_t Reload(db::FbTransaction *Transaktion) { return reload(Transaktion); }                           \
        const Eintrag##Tabelle &Tabellenname() const { return m_table; }                                              \
        const Eintrag &Standardname() const { return m_standard; }                                                    \
    };

// Has the shape of the category macro plus three things: the day field in the record, its member
// pointer in the traits, and readRow, which fills the field. The parameter p is pasted in front of
// the field names, so the prefix as gives asID, asBezeichnung and asAnzahlTage. SqlTabelle must be
// a string literal, because it goes into QStringLiteral. Do not put a line comment inside the
// body: the backslashes join the lines first, so it would swallow the rest of the macro.
#define FEROLT_DOCUMENT_STATE_LIST(Klasse, Eintrag, p, Tabellenname, Standardname, Reload, SqlTabelle)                      \
    struct Eintrag                                                                                                    \
    {                                                                                                                 \
        std::int32_t p##ID = 0;                                                                                       \
        QString p##Bezeichnung;                                                                                       \
        bool p##Standard = false;                                                                                     \
        QString p##DBFeldName;                                                                                        \
        std::int32_t p##AnzahlTage = 0;                                                                               \
    };                                                                                                                \
    struct Eintrag##Traits                                                                                            \
    {                                                                                                                 \
        using Entry = Eintrag;                                                                                        \
        static constexpr auto ID = &Entry::p##ID;                                                                     \
        static constexpr auto Bezeichnung = &Entry::p##Bezeichnung;                                                   \
        static constexpr auto Standard = &Entry::p##Standard;                                                         \
        static constexpr auto DBFeldName = &Entry::p##DBFeldName;                                                     \
        static constexpr auto AnzahlTage = &Entry::p##AnzahlTage;                                                     \
        static const LookupListSpec &spec()                                                                           \
        {                                                                                                             \
            static const LookupListSpec s = documentStateSpec(QStringLiteral(SqlTabelle));                              \
            return s;                                                                                                 \
        }                                                                                                             \
        static void readRow(Entry &e, db::DataSet &row) { readDocumentStateDays(e.p##AnzahlTage, row); }              \
    };                                                                                                                \
    using Eintrag##Liste = LookupList<Eintrag##Traits>::Liste;                                                        \
    using Eintrag##Tabelle = LookupList<Eintrag##Traits>::Tabelle;                                                    \
    class Klasse : public DocumentLookupList<Eintrag##Traits>                                                         \
    {                                                                                                                 \
    public:                                                                                                           \
        std::uint8_t Reload(db::FbTransaction *Transaktion) { return reload(Transaktion); }                           \
        const Eintrag##Tabelle &Tabellenname() const { return m_table; }                                              \
        const Eintrag &Standardname() const { return m_standard; }                                                    \
    };

// Eight category lists and six state lists; invoices and credits have categories only. The first
// use creates the record TAngebotsKategorie, TAngebotsKategorieTraits, the types
// TAngebotsKategorieListe and TAngebotsKategorieTabelle, and the class TAngebotsKategorien. Two
// kinds may share a prefix, as offers and orders do with ak, because the fields belong to
// different records; the record and class names must differ.
FEROLT_DOCUMENT_CATEGORY_LIST(TAngebotsKategorien, TAngebotsKategorie, ak, AngebotsKategorienListe, StandardAngebotsKategorie,
                              AngebotsKategorienAktualisieren, "SUP_OFFER_CATEGORIES")
FEROLT_DOCUMENT_STATE_LIST(TAngebotsStatuus, TAngebotsStatus, as, AngebotsStatusListe, StandardAngebotsStatus,
                           AngebotsStatuusAktualisieren, "SUP_OFFER_STATES")
FEROLT_DOCUMENT_CATEGORY_LIST(TAuftragsKategorien, TAuftragsKategorie, ak, AuftragsKategorienListe, StandardAuftragsKategorie,
                              AuftragsKategorienAktualisieren, "SUP_ORDER_CATEGORIES")
FEROLT_DOCUMENT_STATE_LIST(TAuftragsStatuus, TAuftragsStatus, as, AuftragsStatusListe, StandardAuftragsStatus,
                           AuftragsStatuusAktualisieren, "SUP_ORDER_STATES")
FEROLT_DOCUMENT_CATEGORY_LIST(TLieferscheinKategorien, TLieferscheinKategorie, lk, LieferscheinKategorienListe,
                              StandardLieferscheinKategorie, LieferscheinKategorienAktualisieren, "SUP_DELIVERY_CATEGORIES")
FEROLT_DOCUMENT_STATE_LIST(TLieferscheinStatuus, TLieferscheinStatus, ls, LieferscheinStatusListe, StandardLieferscheinStatus,
                           LieferscheinStatuusAktualisieren, "SUP_DELIVERY_STATES")
FEROLT_DOCUMENT_CATEGORY_LIST(TRechnungsKategorien, TRechnungsKategorie, rk, RechnungsKategorienListe, StandardRechnungsKategorie,
                              RechnungsKategorienAktualisieren, "SUP_INVOICE_CATEGORIES")
FEROLT_DOCUMENT_CATEGORY_LIST(TGutschriftsKategorien, TGutschriftsKategorie, gk, GutschriftsKategorienListe,
                              StandardGutschriftsKategorie, GutschriftsKategorienAktualisieren, "SUP_CREDIT_CATEGORIES")
FEROLT_DOCUMENT_CATEGORY_LIST(TPreisanfrageKategorien, TPreisanfrageKategorie, pak, PreisanfrageKategorienListe,
                              StandardPreisanfrageKategorie, PreisanfrageKategorienAktualisieren, "SUP_PRICE_INQUIRY_CATEGORIES")
FEROLT_DOCUMENT_STATE_LIST(TPreisanfrageStatuus, TPreisanfrageStatus, pas, PreisanfrageStatusListe, StandardPreisanfrageStatus,
                           PreisanfrageStatuusAktualisieren, "SUP_PRICE_INQUIRY_STATES")
FEROLT_DOCUMENT_CATEGORY_LIST(TBestellKategorien, TBestellKategorie, bek, BestellKategorienListe, StandardBestellKategorie,
                              BestellKategorienAktualisieren, "SUP_PURCHASE_ORDER_CATEGORIES")
FEROLT_DOCUMENT_STATE_LIST(TBestellStatuus, TBestellStatus, bes, BestellStatusListe, StandardBestellStatus,
                           BestellStatuusAktualisieren, "SUP_PURCHASE_ORDER_STATES")
FEROLT_DOCUMENT_CATEGORY_LIST(TBriefKategorien, TBriefKategorie, bk, BriefKategorienListe, StandardBriefKategorie,
                              BriefKategorienAktualisieren, "SUP_LETTER_CATEGORIES")
FEROLT_DOCUMENT_STATE_LIST(TBriefStatuus, TBriefStatus, bs, BriefStatusListe, StandardBriefStatus, BriefStatuusAktualisieren,
                           "SUP_LETTER_STATES")

#undef FEROLT_DOCUMENT_CATEGORY_LIST
#undef FEROLT_DOCUMENT_STATE_LIST

} // namespace ferolt::lookups
