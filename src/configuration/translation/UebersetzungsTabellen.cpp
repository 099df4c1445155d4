/*
 * Describes each translatable table in one static list and finds entries in it by type and group
 * or by table name. The dialog uses an entry's position as the table's index everywhere, for its
 * pages, its grid views and the queries of its data module, so the order is part of the contract.
 * Small adapter functions bring the uniqueness rules, whose parameters differ in order and number,
 * to the single LabelTest signature. The column helper turns a base column and a language slot
 * into the name of the stored column.
 */
#include "UebersetzungsTabellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "platform/db/DataSet.h"

namespace ferolt::translation {

namespace {

// field() is called on a non-const row, while LabelTest passes the row as const, so the const is
// cast away here. The row is only read; keep it that way, because callers rely on the const in the
// signature.
int zeilenId(const db::DataSet &row) { return const_cast<db::DataSet &>(row).field(QStringLiteral("ID")).asInteger(); }
int ganzzahl(const db::DataSet &row, const char *spalte)
{
    // The row must carry the named column. Column names are plain ASCII, so the Latin-1 conversion
    // loses nothing.
    return const_cast<db::DataSet &>(row).field(QString::fromLatin1(spalte)).asInteger();
}

// The tests of the master-data rules that compare a label only.
template <bool (*Test)(FbTransaction *, int, const QString &, std::int8_t)>
bool label(db::FbTransaction *t, const db::DataSet &row, const QString &b, std::int8_t sp)
{
    // The rule is a template argument, not a captured value, so each instance is an ordinary
    // function whose address fits the LabelTest pointer. It suits rules that take transaction, ID,
    // label and slot in exactly this order; the others need an adapter of their own below.
    return Test(t, zeilenId(row), b, sp);
}

// The rule wants the row's KIND between ID and label, so label<> does not fit. The row handed in
// has to contain KIND besides ID.
bool textBaustein(db::FbTransaction *t, const db::DataSet &row, const QString &b, std::int8_t sp)
{
    return IstTextBausteinEindeutig(t, zeilenId(row), ganzzahl(row, "KIND"), b, sp);
}

bool kontaktKategorie(db::FbTransaction *t, const db::DataSet &row, const QString &b, std::int8_t sp)
{
    // Here the extra value, CONTACTTYPE, comes last, after the language slot.
    return IstKontaktKategorieEindeutig(t, zeilenId(row), b, sp, ganzzahl(row, "CONTACTTYPE"));
}

bool lieferscheinStatus(db::FbTransaction *t, const db::DataSet &row, const QString &b, std::int8_t sp)
{
    // This rule takes the label before the ID. The differing types let the compiler notice a swap
    // of these two, but not one of ID and slot, since both are integers.
    return IstLieferscheinStatusEindeutig(t, b, zeilenId(row), sp);
}

using O = TUebersetzungsOptionen;

// Shared by the tables whose only translated column is LABEL. It is initialised at program start
// and copied into the list on the first call of uebersetzungsTabellen(), so that call must not
// come from a static initialiser of another source file.
const QStringList kLabel{QStringLiteral("LABEL")};

QString fehler(const char *was)
{
    // Only %1 is filled here; the %s stays in the text as a placeholder for whoever reports the
    // failed post. fehler("des Titels") gives "Fehler beim Speichern des Titels aufgetreten.
    // [%s]".
    return QStringLiteral("Fehler beim Speichern %1 aufgetreten. [%s]").arg(QString::fromUtf8(was));
}

} // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep references
// to its entries.
const QList<UebersetzungsTabelle> &uebersetzungsTabellen()
{
    // Built once, on the first call. The first four entries must stay in the order of the dialog's
    // record pages, because page 0 to 3 is used directly as table index 0 to 3. A new table also
    // has to agree with the data module's AnzahlTabellen, up to which the dialog walks this list.
    static const QList<UebersetzungsTabelle> tabellen{
        {QStringLiteral("BAS_PRODUCTS"), uetProdukte, {}, &O::ueoID_Produkt,
         {QStringLiteral("BRIEF_DESCRIPTION"), QStringLiteral("DESCRIPTION")}, {}, nullptr, fehler("des Produktes")},
        {QStringLiteral("SUP_TEXT_TEMPLATES"), uetTextbausteine, {}, &O::ueoID_Textbaustein,
         {QStringLiteral("LABEL"), QStringLiteral("SUBJECT"), QStringLiteral("LEADIN_TEXT"), QStringLiteral("LEADOUT_TEXT")},
         {ksdaTextBausteineAktualisieren, ksdaTexteAktualisieren}, &textBaustein, fehler("des Textbausteins")},
        {QStringLiteral("SUP_DELIVERY_CONDITIONS"), uetLieferbedingungen, {}, &O::ueoID_Lieferbedingung,
         {QStringLiteral("LABEL"), QStringLiteral("TEXT_OFFERS"), QStringLiteral("TEXT_ORDERS"), QStringLiteral("TEXT_DELIVERIES"),
          QStringLiteral("TEXT_INVOICES")},
         {ksdaLieferkonditionenAktualisieren}, &label<IstLieferkonditionEindeutig>, fehler("der Lieferbedingung")},
        {QStringLiteral("SUP_PAYMENT_CONDITIONS"), uetZahlungsbedingungen, {}, &O::ueoID_Zahlungsbedingung,
         {QStringLiteral("LABEL"), QStringLiteral("TEXT_OFFERS"), QStringLiteral("TEXT_ORDERS"), QStringLiteral("TEXT_DELIVERIES"),
          QStringLiteral("TEXT_INVOICES"), QStringLiteral("TEXT_CREDITS")},
         {ksdaZahlungskonditionenAktualisieren}, &label<IstZahlungsBedingungEindeutig>, fehler("der Zahlungsbedingung")},
        // Groups 0 and 46 share the table; their start IDs are chosen by the group.
        {QStringLiteral("SUP_CONTACT_CATEGORIES"), uetKleinstammdaten, {0, 46}, nullptr, kLabel,
         {ksdaKontaktkategorienAktualisieren}, &kontaktKategorie, fehler("der Kontaktkategorie")},
        {QStringLiteral("SUP_COUNTRIES"), uetKleinstammdaten, {2}, &O::ueoID_Land,
         {QStringLiteral("COUNTRY"), QStringLiteral("ALPHA_2"), QStringLiteral("ALPHA_3")}, {ksdaLaenderAktualisieren}, nullptr,
         fehler("des Landes")},
        {QStringLiteral("SUP_ORDER_CATEGORIES"), uetKleinstammdaten, {5}, &O::ueoID_Auftragskategorie, kLabel,
         {ksdaAuftragsKategorienAktualisieren}, &label<IstAuftragsKategorieEindeutig>, fehler("der Auftragskategorie")},
        {QStringLiteral("SUP_ORDER_STATES"), uetKleinstammdaten, {6}, &O::ueoID_Auftragsstatus, kLabel,
         {ksdaAuftragsStatuusAktualisieren}, &label<IstAuftragsStatusEindeutig>, fehler("des Auftragsstatus")},
        {QStringLiteral("SUP_OFFER_CATEGORIES"), uetKleinstammdaten, {7}, &O::ueoID_Angebotskategorie, kLabel,
         {ksdaAngebotsKategorienAktualisieren}, &label<IstAngebotsKategorieEindeutig>, fehler("der Angebotskategorie")},
        {QStringLiteral("SUP_OFFER_STATES"), uetKleinstammdaten, {8}, &O::ueoID_Angebotsstatus, kLabel,
         {ksdaAngebotsStatuusAktualisieren}, &label<IstAngebotsStatusEindeutig>, fehler("des Angebotsstatus")},
        {QStringLiteral("SUP_PRODUCT_CATEGORIES"), uetKleinstammdaten, {10}, &O::ueoID_Produktkategorie, kLabel,
         {ksdaProduktKategorienAktualisieren}, &label<IstProduktKategorieEindeutig>, fehler("der Produktkategorie")},
        {QStringLiteral("SUP_PRODUCT_ENTITIES"), uetKleinstammdaten, {11}, &O::ueoID_Produkteinheit, kLabel,
         {ksdaProduktEinheitenAktualisieren}, &label<IstProduktEinheitEindeutig>, fehler("der Produkteinheit")},
        {QStringLiteral("SUP_SALUTATIONS"), uetKleinstammdaten, {12}, &O::ueoID_Anrede, kLabel, {ksdaAnredenAktualisieren},
         &label<IstAnredeEindeutig>, fehler("der Anrede"), 30},
        {QStringLiteral("SUP_TITLES"), uetKleinstammdaten, {13}, &O::ueoID_Titel, kLabel, {ksdaTitelAktualisieren},
         &label<IstTitelEindeutig>, fehler("des Titels"), 30},
        {QStringLiteral("SUP_DELIVERY_CATEGORIES"), uetKleinstammdaten, {37}, &O::ueoID_Lieferscheinkategorie, kLabel,
         {ksdaLieferscheinKategorienAktualisieren}, &label<IstLieferscheinKategorieEindeutig>,
         fehler("der Lieferscheinkategorie")},
        {QStringLiteral("SUP_INVOICE_CATEGORIES"), uetKleinstammdaten, {38}, &O::ueoID_Rechnungskategorie, kLabel,
         {ksdaRechnungsKategorienAktualisieren}, &label<IstRechnungsKategorieEindeutig>, fehler("der Rechnungskategorie")},
        {QStringLiteral("SUP_DELIVERY_STATES"), uetKleinstammdaten, {39}, &O::ueoID_Lieferscheinstatus, kLabel,
         {ksdaLieferscheinStatuusAktualisieren}, &lieferscheinStatus, fehler("des Lieferscheinstatus")},
        {QStringLiteral("SUP_CREDIT_CATEGORIES"), uetKleinstammdaten, {40}, &O::ueoID_Gutschriftskategorie, kLabel,
         {ksdaGutschriftsKategorienAktualisieren}, &label<IstGutschriftsKategorieEindeutig>, fehler("der Gutschriftskategorie")},
        {QStringLiteral("SUP_LETTER_CATEGORIES"), uetKleinstammdaten, {41}, &O::ueoID_Briefkategorie, kLabel,
         {ksdaBriefKategorienAktualisieren}, &label<IstBriefKategorieEindeutig>, fehler("der Briefkategorie")},
        {QStringLiteral("SUP_LETTER_STATES"), uetKleinstammdaten, {42}, &O::ueoID_Briefstatus, kLabel,
         {ksdaBriefStatuusAktualisieren}, &label<IstBriefStatusEindeutig>, fehler("des Briefstatus")},
        // The purchase-order and price-request groups the group list offers: no start record.
        {QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"), uetKleinstammdaten, {50}, nullptr, kLabel,
         {ksdaBestellKategorienAktualisieren}, &label<IstBestellKategorieEindeutig>, fehler("der Bestellkategorie")},
        {QStringLiteral("SUP_PURCHASE_ORDER_STATES"), uetKleinstammdaten, {51}, nullptr, kLabel,
         {ksdaBestellStatuusAktualisieren}, &label<IstBestellStatusEindeutig>, fehler("des Bestellstatus")},
        {QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"), uetKleinstammdaten, {54}, nullptr, kLabel,
         {ksdaPreisanfrageKategorienAktualisieren}, &label<IstPreisanfrageKategorieEindeutig>,
         fehler("der Preisanfragekategorie")},
        {QStringLiteral("SUP_PRICE_INQUIRY_STATES"), uetKleinstammdaten, {55}, nullptr, kLabel,
         {ksdaPreisanfrageStatuusAktualisieren}, &label<IstPreisanfrageStatusEindeutig>, fehler("des Preisanfragestatus")},
    };
    return tabellen;
}

// The group counts only for uetKleinstammdaten; for the other types the first entry of that type
// wins and gruppe is ignored. Group 46 gives 4 (SUP_CONTACT_CATEGORIES), group 7 gives 8
// (SUP_OFFER_CATEGORIES), and a group in no entry, such as 255, gives -1. A group code must
// therefore not appear in two entries, or the later one is never found.
int uebersetzungsTabellenIndex(TUebersetzungsTyp typ, int gruppe)
{
    const auto &t = uebersetzungsTabellen();
    for (int i = 0; i < int(t.size()); ++i)
        if (t[i].typ == typ && (typ != uetKleinstammdaten || t[i].gruppen.contains(gruppe)))
            return i;
    return -1;
}

// Table names are compared without regard to case, so "sup_titles" finds SUP_TITLES.
int uebersetzungsTabellenIndex(const QString &tabelle)
{
    const auto &t = uebersetzungsTabellen();
    for (int i = 0; i < int(t.size()); ++i)
        if (t[i].tabelle.compare(tabelle, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString sprachSpalte(const QString &spalte, int slot)
{
    // The slot is padded to two digits, so 10 gives "_L10" and 3 gives "_L03". The dialog's
    // sprachSlot() reads the number back and accepts exactly two digits, so both must change
    // together.
    return spalte + QStringLiteral("_L") + QString::number(slot).rightJustified(2, QLatin1Char('0'));
}

} // namespace ferolt::translation
