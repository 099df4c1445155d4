/*
 * Holds the navigation groups, lists and grid views of the window as constant tables and gives out
 * references and pointers into them. A list record names its group and its view by index, so the
 * order of the groups and of the views is part of the data. Several lists can share one view and
 * then differ in the filter value their query gets. The views are assembled at the first call,
 * from column sets that recur between tables. At the end stand the text built from a term's
 * default flags and the table of dialogs that the program fills.
 */
#include "KleinstammdatenListen.h"

namespace ferolt::lookupwindow {

namespace {

// Views, in the order of KleinstammdatenViews().
enum : int {
    // The numbers index the vector in KleinstammdatenViews() and, through
    // TKleinstammdatenListe::View, the form's lists of grid views and models. They count from
    // vKontaktKat = 0, so vWaehrungen is 2 and must meet the third view(...) call, SUP_CURRENCIES.
    // A new name and its view have to go in at the same position, or the lists after it would open
    // another table's columns.
    vKontaktKat, vLaender, vWaehrungen, vLieferKond, vAuftragKat, vAuftragStatus, vAngebotKat, vAngebotStatus,
    // vTexte1 and vTexte2 are two views of the one table SUP_TEXT_TEMPLATES, at 14 and 15. The
    // second has the column DUNNING_LEVEL and serves the reminders and the letters. These numbers
    // are not the lists' ViewIndex: the letters have ViewIndex 24 but View 15.
    vZahlungsBed, vPreislisten, vProduktKat, vProduktEinh, vAnreden, vTitel, vTexte1, vTexte2, vDokKat,
    vLieferscheinKat, vRechnungKat, vLieferscheinStatus, vGutschriftKat, vBriefKat, vBriefStatus, vBriefanreden,
    vBefreiungen, vKalkulation, vBestellKat, vBestellStatus, vPreisanfrageKat, vPreisanfrageStatus
};

// The Gruppe of a list is the position in this array, 0 to 5, and the form makes its navigation
// pages in the same order. The form also uses Name as the page's object name and compares it,
// without regard to case, to find the page that belongs to an entry index.
const TNavigationsGruppe Gruppen[AnzahlGruppen] = {
    {"dxNavBarNavigationGroupBasisStammdaten", "Basisstammdaten"},
    {"dxNavBarNavigationGroupKategorien", "Kategorien"},
    {"dxNavBarNavigationGroupStatus", "Status"},
    {"dxNavBarNavigationGroupTextBausteine", "Textbausteine"},
    {"dxNavBarNavigationGroupZahlungsBedingungen", "Zahlungsbedingungen"},
    {"dxNavBarNavigationGroupDokumentenKategorien", "Dokumentenkategorien"},
};

// Prefixes for the caption of the list box. The compiler joins neighbouring string literals, so B
// "Titel" becomes "Übersicht - Basisstammdaten - Titel". They are undefined right after the table,
// so that the single letters do not disturb the code below.
#define B "Übersicht - Basisstammdaten - "
#define K "Übersicht - Kategorien - "
#define S "Übersicht - Status - "
#define T "Übersicht - Textbausteine - "
#define Z "Übersicht - Zahlungsbedingungen - "
#define D "Übersicht - Dokumentenkategorien - "
// ViewIndex and EintragsIndex are two separate numberings, each unique in this table and each with
// a gap at 48. The order of the rows within a group is the order of the links on its page.
// FilterFeld decides whether a list is filtered, not FilterWert: "Debitorisch" filters CATEGORY by
// the real value 0, while "Titel" has 0 because it has no filter. The number of rows must agree
// with AnzahlListen, since a row too few would leave an empty record with null pointers at the
// end.
const TKleinstammdatenListe Listen[AnzahlListen] = {
    {0, "Anreden", "Anreden", 12, 12, "SUP_SALUTATIONS", nullptr, 0, B "Anreden", "Anreden", false, vAnreden},
    {0, "Briefanreden", "Briefanreden", 44, 44, "SUP_SALUTATORY_ADDRESSES", nullptr, 0, B "Briefanreden", "Briefanreden", false, vBriefanreden},
    {0, "Titel", "Titel", 13, 13, "SUP_TITLES", nullptr, 0, B "Titel", "Titel", false, vTitel},
    {0, "Länder / Mehrwertsteuersätze", "Laender", 1, 2, "SUP_COUNTRIES", nullptr, 0, B "Länder", "Länder", false, vLaender},
    {0, "Produkteinheiten", "ProduktEinheiten", 11, 11, "SUP_PRODUCT_ENTITIES", nullptr, 0, B "Produkteinheiten", "Produkteinheiten", false, vProduktEinh},
    {0, "Preislisten", "Preislisten", 9, 9, "SUP_PRICELISTS", nullptr, 0, B "Preislisten", "Preislisten", false, vPreislisten},
    {0, "Währungen", "Waehrungen", 2, 3, "SUP_CURRENCIES", nullptr, 0, B "Währungen", "Währungen", false, vWaehrungen},
    {0, "Lieferkonditionen", "Lieferkonditionen", 3, 4, "SUP_DELIVERY_CONDITIONS", nullptr, 0, B "Lieferkonditionen", "Lieferkonditionen", false, vLieferKond},
    {0, "Umsatzsteuerbefreiungen", "UmsatzsteuerBefreiungen", 47, 47, "SUP_VAT_EXEMPTION_REASONS", nullptr, 0, B "Umsatzsteuerbefreiungen", "Umsatzsteuerbefreiungen", false, vBefreiungen},
    {0, "Kalkulationsvorlagen VK-Preise", "KalkulationsvorlagenVKPreise", 49, 49, "SUP_CALCULATION_TEMPLATES", "CALCTYPE", 2, B "Kalkulationsvorlagen VK-Preise", "Kalkulationsvorlagen VK-Preise", false, vKalkulation},
    {1, "Kundenkategorien", "KundenKategorien", 0, 0, "SUP_CONTACT_CATEGORIES", "CONTACTTYPE", 1, K "Kundenkategorien", "Kundenkategorien", false, vKontaktKat},
    {1, "Allgemeine Kontaktkategorien", "AllgemeineKontaktKategorien", 39, 1, "SUP_CONTACT_CATEGORIES", "CONTACTTYPE", 4, K "Allgemeine Kontaktkategorien", "Allgemeine Kontaktkategorien", true, vKontaktKat},
    {1, "Lieferantenkategorien", "LieferantenKategorien", 46, 46, "SUP_CONTACT_CATEGORIES", "CONTACTTYPE", 2, K "Lieferantenkategorien", "Lieferantenkategorien", false, vKontaktKat},
    {1, "Produktkategorien", "ProduktKategorien", 10, 10, "SUP_PRODUCT_CATEGORIES", nullptr, 0, K "Produktkategorien", "Produktkategorien", false, vProduktKat},
    {1, "Angebotskategorien", "AngebotsKategorien", 6, 7, "SUP_OFFER_CATEGORIES", nullptr, 0, K "Angebotskategorien", "Angebotskategorien", false, vAngebotKat},
    {1, "Auftragskategorien", "AuftragsKategorien", 4, 5, "SUP_ORDER_CATEGORIES", nullptr, 0, K "Auftragskategorien", "Auftragskategorien", false, vAuftragKat},
    {1, "Lieferscheinkategorien", "LieferscheinKategorien", 36, 37, "SUP_DELIVERY_CATEGORIES", nullptr, 0, K "Lieferscheinkategorien", "Lieferscheinkategorien", false, vLieferscheinKat},
    {1, "Rechnungskategorien", "RechnungsKategorien", 37, 38, "SUP_INVOICE_CATEGORIES", nullptr, 0, K "Rechnungskategorien", "Rechnungskategorien", false, vRechnungKat},
    {1, "Gutschriftskategorien", "GutschriftsKategorien", 40, 40, "SUP_CREDIT_CATEGORIES", nullptr, 0, K "Gutschriftskategorien", "Gutschriftskategorien", false, vGutschriftKat},
    {1, "Briefkategorien", "BriefKategorien", 41, 41, "SUP_LETTER_CATEGORIES", nullptr, 0, K "Briefkategorien", "Briefkategorien", false, vBriefKat},
    {1, "Bestellkategorien", "BestellKategorien", 50, 50, "SUP_PURCHASE_ORDER_CATEGORIES", nullptr, 0, K "Bestellkategorien", "Bestellkategorien", false, vBestellKat},
    {1, "Preisanfragekategorien", "Preisanfragekategorien", 53, 54, "SUP_PRICE_INQUIRY_CATEGORIES", nullptr, 0, K "Preisanfragekategorien", "Preisanfragekategorien", false, vPreisanfrageKat},
    {2, "Angebotsstatus", "AngebotsStatus", 7, 8, "SUP_OFFER_STATES", nullptr, 0, S "Angebotsstatus", "Angebotsstatus", false, vAngebotStatus},
    {2, "Auftragsstatus", "AuftragsStatus", 5, 6, "SUP_ORDER_STATES", nullptr, 0, S "Auftragsstatus", "Auftragsstatus", false, vAuftragStatus},
    {2, "Lieferscheinstatus", "LieferscheinStatus", 38, 39, "SUP_DELIVERY_STATES", nullptr, 0, S "Lieferscheinstatus", "Lieferscheinstatus", false, vLieferscheinStatus},
    {2, "Briefstatus", "BriefStatus", 42, 42, "SUP_LETTER_STATES", nullptr, 0, S "Briefstatus", "Briefstatus", false, vBriefStatus},
    {2, "Bestellstatus", "BestellStatus", 51, 51, "SUP_PURCHASE_ORDER_STATES", nullptr, 0, S "Bestellstatus", "Bestellstatus", true, vBestellStatus},
    {2, "Preisanfragestatus", "Preisanfragestatus", 54, 55, "SUP_PRICE_INQUIRY_STATES", nullptr, 0, S "Preisanfragestatus", "Preisanfragestatus", false, vPreisanfrageStatus},
    {3, "Angebote", "TextBausteineAngebote", 18, 19, "SUP_TEXT_TEMPLATES", "KIND", 1, T "Angebote", "Textbausteine-Angebote", false, vTexte1},
    {3, "Aufträge", "TextBausteineAuftraege", 19, 20, "SUP_TEXT_TEMPLATES", "KIND", 2, T "Aufträge", "Textbausteine-Aufträge", false, vTexte1},
    {3, "Lieferscheine", "TextBausteineLieferscheine", 20, 21, "SUP_TEXT_TEMPLATES", "KIND", 3, T "Lieferscheine", "Textbausteine-Lieferscheine", false, vTexte1},
    {3, "Rechnungen", "TextBausteineRechnungen", 21, 22, "SUP_TEXT_TEMPLATES", "KIND", 4, T "Rechnungen", "Textbausteine-Rechnungen", false, vTexte1},
    {3, "Mahnungen", "TextBausteineMahnungen", 22, 23, "SUP_TEXT_TEMPLATES", "KIND", 6, T "Mahnungen", "Textbausteine-Mahnungen", false, vTexte2},
    {3, "Gutschriften", "TextBausteineGutschriften", 23, 24, "SUP_TEXT_TEMPLATES", "KIND", 5, T "Gutschriften", "Textbausteine-Gutschriften", false, vTexte1},
    {3, "Briefe", "TextBausteineBriefe", 24, 25, "SUP_TEXT_TEMPLATES", "KIND", 7, T "Briefe", "Textbausteine-Briefe", false, vTexte2},
    {3, "Bestellungen", "TextBausteineBestellungen", 52, 52, "SUP_TEXT_TEMPLATES", "KIND", 8, T "Bestellungen", "Textbausteine-Bestellungen", false, vTexte1},
    {3, "Preisanfragen", "TextBausteinePreisanfragen", 55, 56, "SUP_TEXT_TEMPLATES", "KIND", 9, T "Preisanfragen", "Textbausteine-Preisanfragen", false, vTexte1},
    {4, "Debitorisch", "Zahlungsbedingungen_Debitorisch", 8, 14, "SUP_PAYMENT_CONDITIONS", "CATEGORY", 0, Z "Debitorisch", "Debitorisch", false, vZahlungsBed},
    {4, "Direkte Wertstellung", "ZahlungsBedingungen_Ausgleich", 14, 15, "SUP_PAYMENT_CONDITIONS", "CATEGORY", 1, Z "Wertstellung", "Wertstellung", false, vZahlungsBed},
    {4, "Lastschriftverfahren", "Zahlungsbedingungen_Lastschrift", 15, 16, "SUP_PAYMENT_CONDITIONS", "CATEGORY", 2, Z "Lastschrift", "Lastschrift", false, vZahlungsBed},
    {4, "Kreditkarten", "Zahlungsbedingungen_Kreditkarte", 16, 17, "SUP_PAYMENT_CONDITIONS", "CATEGORY", 3, Z "Kreditkarten", "Kreditkarten", false, vZahlungsBed},
    {4, "Sonstiges", "Zahlungsbedingungen_Sonstiges", 17, 18, "SUP_PAYMENT_CONDITIONS", "CATEGORY", 4, Z "Sonstiges", "Sonstiges", false, vZahlungsBed},
    {5, "Betriebsintern", "DokumentenKategorienBetriebsintern", 45, 45, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 13, D "Betriebsintern", "Dokumentenkategorien-Betriebsintern", false, vDokKat},
    {5, "Kunden", "DokumentenKategorienKunden", 25, 26, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 1, D "Kunden", "Dokumentenkategorien-Kunden", false, vDokKat},
    {5, "Lieferanten", "DokumentenKategorienLieferanten", 26, 27, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 2, D "Lieferanten", "Dokumentenkategorien-Lieferanten", false, vDokKat},
    {5, "Interessenten", "DokumentenKategorienInteressenten", 27, 28, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 3, D "Interessenten", "Dokumentenkategorien-Interessenten", true, vDokKat},
    {5, "Produkte", "DokumentenKategorienProdukte", 29, 30, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 5, D "Produkte", "Dokumentenkategorien-Produkte", false, vDokKat},
    // Export name spelled "AllgemeineKontakte" (once "AllgeimeinKontakte").
    {5, "Allgemeine Kontakte", "DokumentenKategorienAllgemeineKontakte", 28, 29, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 4, D "Allgemeine Kontakte", "Dokumentenkategorien-AllgemeineKontakte", true, vDokKat},
    {5, "Angebote", "DokumentenKategorienAngebote", 30, 31, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 6, D "Angebote", "Dokumentenkategorien-Angebote", false, vDokKat},
    {5, "Aufträge", "DokumentenKategorienAuftraege", 31, 32, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 7, D "Aufträge", "Dokumentenkategorien-Aufträge", false, vDokKat},
    {5, "Lieferscheine", "DokumentenKategorienLieferscheine", 32, 33, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 8, D "Lieferscheine", "Dokumentenkategorien-Lieferscheine", false, vDokKat},
    {5, "Rechnungen", "DokumentenKategorienRechnungen", 33, 34, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 9, D "Rechnungen", "Dokumentenkategorien-Rechnungen", false, vDokKat},
    {5, "Mahnungen", "DokumentenKategorienMahnungen", 34, 35, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 10, D "Mahnungen", "Dokumentenkategorien-Mahnungen", false, vDokKat},
    {5, "Gutschriften", "DokumentenKategorienGutschriften", 35, 36, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 11, D "Gutschriften", "Dokumentenkategorien-Gutschriften", false, vDokKat},
    {5, "Briefe", "DokumentenKategorienBriefe", 43, 43, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 12, D "Briefe", "Dokumentenkategorien-Briefe", false, vDokKat},
    {5, "Preisanfragen", "DokumentenKategorienPreisanfragen", 56, 57, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 15, D "Preisanfragen", "Dokumentenkategorien-Preisanfragen", false, vDokKat},
    {5, "Bestellungen", "DokumentenKategorienBestellungen", 57, 53, "SUP_DOCUMENT_CATEGORIES", "CATEGORY_TYPE", 14, D "Bestellungen", "Dokumentenkategorien-Bestellungen", false, vDokKat},
};
#undef B
#undef K
#undef S
#undef T
#undef Z
#undef D

using A = SpaltenArt;

// The other language slots the user may add through the column chooser.
QVector<TViewSpalte> sprachSlots(const char *praefix)
{
    // The position gives the number of the slot: "Englisch" at 0 belongs to _L02 and "Italienisch"
    // at 6 to _L08. German, _L01, is a column of its own in the views.
    static const char *const sprachen[] = {"Englisch", "Französisch", "Russisch", "Türkisch", "Chinesisch", "Spanisch", "Italienisch"};
    QVector<TViewSpalte> s;
    // TViewSpalte keeps bare pointers, so the composed names need an owner that stays. When the
    // lists grow, the QByteArray objects move but their character buffers do not, so pointers
    // handed out earlier remain valid. Entries must therefore not be changed or removed later.
    static QList<QByteArray> felder; // the names live as long as the program
    static QList<QByteArray> titel;
    for (int i = 0; i < 7; ++i) {
        // With the prefix "COUNTRY" and i = 0 this gives the field "COUNTRY_L02" and the title
        // "Bezeichnung (Englisch)". The titles stay UTF-8 bytes, which the form converts with
        // fromUtf8.
        felder << QByteArray(praefix) + QByteArrayLiteral("_L0") + QByteArray::number(i + 2);
        titel << QByteArrayLiteral("Bezeichnung (") + QByteArray(sprachen[i]) + ')';
        // Hidden at first (false) but offered in the column chooser (true).
        s.push_back({felder.last().constData(), titel.last().constData(), A::Text, false, true});
    }
    return s;
}

// Frames a table's own columns with those that every view has: keys in front, then the own columns
// and the language slots, then the notes on who made and changed the row. The suffix goes into the
// name alone, not into the table, and keeps the two text template views apart. The form looks for
// the "2" at the end of the name to recognise the second one.
TKleinstammdatenView view(const char *tabelle, QVector<TViewSpalte> spalten, const char *sprachPraefix = "LABEL",
                          const char *suffix = "")
{
    TKleinstammdatenView v;
    v.Tabelle = QLatin1String(tabelle);
    v.Name = QStringLiteral("cxGridKleinstammDatenDBTableView") + v.Tabelle + QLatin1String(suffix);
    // Neither visible nor selectable, yet ID has to be present: the form uses it as the key field
    // and reads it from the focused row to edit, delete or refocus a record.
    v.Spalten.push_back({"ID", "ID", A::Zahl, false, false});
    v.Spalten.push_back({"LOCATION", "LOCATION", A::Zahl, false, false});
    v.Spalten += spalten;
    // A null prefix stands for a table without language slots here, as with the currencies, the
    // price lists and the document categories.
    if (sprachPraefix)
        v.Spalten += sprachSlots(sprachPraefix);
    // Who created the row and when is visible at first, who changed it and when is hidden but
    // selectable. A::Benutzer makes the form show the user's name for the stored number.
    v.Spalten.push_back({"INSERTUSER", "Erstellt von", A::Benutzer});
    v.Spalten.push_back({"INSERTDATE", "Erstellt am", A::Datum});
    v.Spalten.push_back({"EDITUSER", "Geändert von", A::Benutzer, false});
    v.Spalten.push_back({"EDITDATE", "Geändert am", A::Datum, false});
    return v;
}

QVector<TViewSpalte> kategorie() { return {{"DEFAULT_CATEGORY", "Standard", A::Standard}, {"LABEL_L01", "Bezeichnung (Deutsch)"}}; }
QVector<TViewSpalte> status() { return {{"DEFAULT_STATE", "Standard", A::Standard}, {"LABEL_L01", "Bezeichnung (Deutsch)"}, {"DURATION", "Umstellen nach...", A::Zahl}}; }
// For tables whose default flag has a name of its own, such as DEFAULT_ENTITY or DEFAULT_REASON.
// The text templates of the second view append DUNNING_LEVEL to this set.
QVector<TViewSpalte> standard(const char *feld) { return {{feld, "Standard", A::Standard}, {"LABEL_L01", "Bezeichnung (Deutsch)"}}; }
QVector<TViewSpalte> kondition()
{
    // DEFAULT_CONDITIONS_DISPLAY is no field of the table. The form's proxy model adds it as a
    // calculated column and reports this very name in its header, so the two spellings must stay
    // the same.
    return {{"DEFAULT_CONDITIONS_DISPLAY", "Standard für..."}, {"LABEL_L01", "Bezeichnung (Deutsch)"}};
}

} // namespace

// Returned as a reference to the array with its size in the type, so callers can loop over it
// directly and the pointers from the two search functions point into the same records.
const TKleinstammdatenListe (&KleinstammdatenListen())[AnzahlListen] { return Listen; }
const TNavigationsGruppe (&NavigationsGruppen())[AnzahlGruppen] { return Gruppen; }

const QVector<TKleinstammdatenView> &KleinstammdatenViews()
{
    // Built once at the first call and shared from then on, which also means that sprachSlots adds
    // its names a single time. The order is that of the enum above; the form creates its grid
    // views and models by walking through this vector.
    static const QVector<TKleinstammdatenView> views{
        view("SUP_CONTACT_CATEGORIES", kategorie()),
        view("SUP_COUNTRIES", {{"DEFAULT_COUNTRY", "Standard", A::Standard}, {"COUNTRY_L01", "Bezeichnung (Deutsch)"},
                               {"PREFIX", "Landesvorwahl"}, {"ALPHA_2", "ISO3166-2"}, {"ALPHA_3", "ISO3166-3"}}, "COUNTRY"),
        view("SUP_CURRENCIES", {{"CURRENCY", "Kennzeichen"}, {"CURRENCYNAME", "Währung"}, {"EXCHANGERATE", "Wechselkurs", A::Zahl},
                                {"CURRENCY_CODE", "Code"}}, nullptr),
        view("SUP_DELIVERY_CONDITIONS", kondition()),
        view("SUP_ORDER_CATEGORIES", kategorie()),
        view("SUP_ORDER_STATES", status()),
        view("SUP_OFFER_CATEGORIES", kategorie()),
        view("SUP_OFFER_STATES", status()),
        view("SUP_PAYMENT_CONDITIONS", kondition()),
        view("SUP_PRICELISTS", {{"DEFAULT_LIST", "Standard", A::Standard}, {"LABEL", "Bezeichnung"}, {"PRICETYPE", "Preistyp", A::Preistyp}}, nullptr),
        view("SUP_PRODUCT_CATEGORIES", kategorie()),
        view("SUP_PRODUCT_ENTITIES", standard("DEFAULT_ENTITY")),
        view("SUP_SALUTATIONS", {{"LABEL_L01", "Bezeichnung (Deutsch)"}}),
        view("SUP_TITLES", {{"LABEL_L01", "Bezeichnung (Deutsch)"}}),
        view("SUP_TEXT_TEMPLATES", standard("DEFAULT_TEMPLATE"), "LABEL", "1"),
        view("SUP_TEXT_TEMPLATES", standard("DEFAULT_TEMPLATE") + QVector<TViewSpalte>{{"DUNNING_LEVEL", "Gültig für", A::Mahnstufe}}, "LABEL", "2"),
        // Folder column spelled "Ordner" (once "Ordern").
        view("SUP_DOCUMENT_CATEGORIES", {{"ISACTIVE", "Aktiv", A::Kontrollkaestchen}, {"CATEGORY", "Bezeichnung"},
                                         {"CATEGORY_FOLDERNO", "Ordner-Nr.", A::Ordnernummer}, {"DEFAULT_CATEGORY", "Standard", A::Standard}}, nullptr),
        view("SUP_DELIVERY_CATEGORIES", kategorie()),
        view("SUP_INVOICE_CATEGORIES", kategorie()),
        view("SUP_DELIVERY_STATES", status()),
        view("SUP_CREDIT_CATEGORIES", kategorie()),
        view("SUP_LETTER_CATEGORIES", kategorie()),
        view("SUP_LETTER_STATES", status()),
        view("SUP_SALUTATORY_ADDRESSES", standard("DEFAULT_SALUT_ADDRESS")),
        view("SUP_VAT_EXEMPTION_REASONS", standard("DEFAULT_REASON")),
        view("SUP_CALCULATION_TEMPLATES", standard("DEFAULT_CALCULATION")),
        view("SUP_PURCHASE_ORDER_CATEGORIES", kategorie()),
        view("SUP_PURCHASE_ORDER_STATES", {{"DEFAULT_STATE", "Standard", A::Standard}, {"LABEL_L01", "Bezeichnung (Deutsch)"},
                                           {"MEANING_L01", "Bedeutung (Deutsch)"}}),
        view("SUP_PRICE_INQUIRY_CATEGORIES", kategorie()),
        view("SUP_PRICE_INQUIRY_STATES", status()),
    };
    return views;
}

// Searches from the front, which is enough because the index is unique. Index 2 gives "Währungen",
// and 48, which no row has, gives nullptr. The pointer refers to the constant table and needs no
// release.
const TKleinstammdatenListe *ListeZuViewIndex(int ViewIndex)
{
    for (const TKleinstammdatenListe &l : Listen)
        if (l.ViewIndex == ViewIndex)
            return &l;
    return nullptr;
}

// The same search over the other numbering, so the same number can lead elsewhere: entry 2 is
// "Länder / Mehrwertsteuersätze", while view index 2 is "Währungen".
const TKleinstammdatenListe *ListeZuEintragsIndex(int EintragsIndex)
{
    for (const TKleinstammdatenListe &l : Listen)
        if (l.EintragsIndex == EintragsIndex)
            return &l;
    return nullptr;
}

// The caller supplies the flags through a function, so the text does not depend on where a row is
// stored. A payment term with DEFAULT_FOR_OFFERS and DEFAULT_FOR_CREDITS at -1 gives "AN, GU";
// with no flag at -1 the text is empty.
QString StandardFuerText(bool Zahlungsbedingung, const std::function<int(const char *)> &Flag)
{
    // The order of the pairs is the order of the abbreviations in the text.
    static const std::pair<const char *, const char *> lieferung[] = {
        {"DEFAULT_FOR_OFFERS", "AN"}, {"DEFAULT_FOR_ORDERS", "AF"}, {"DEFAULT_FOR_DELIVERIES", "LS"}, {"DEFAULT_FOR_INVOICES", "RE"},
        {"DEFAULT_FOR_PRICE_INQUIRIES", "PA"}, {"DEFAULT_FOR_PURCHASE_ORDERS", "BE"}};
    static const std::pair<const char *, const char *> zahlung[] = {
        {"DEFAULT_FOR_OFFERS", "AN"}, {"DEFAULT_FOR_ORDERS", "AF"}, {"DEFAULT_FOR_DELIVERIES", "LS"}, {"DEFAULT_FOR_INVOICES", "RE"},
        {"DEFAULT_FOR_CREDITS", "GU"}, {"DEFAULT_FOR_PRICE_INQUIRIES", "PA"}, {"DEFAULT_FOR_PURCHASE_ORDERS", "BE"}};
    QStringList teile;
    // Generic because the two arrays differ in length and therefore in type. The test is for
    // exactly -1, so a 1 would not count as set.
    auto sammeln = [&](const auto &flags) {
        for (const auto &[feld, kuerzel] : flags)
            if (Flag(feld) == -1)
                teile << QLatin1String(kuerzel);
    };
    if (Zahlungsbedingung)
        sammeln(zahlung);
    else
        sammeln(lieferung);
    return teile.join(QStringLiteral(", "));
}

} // namespace ferolt::lookupwindow

#include "KleinstammdatenAktionen.h"

namespace ferolt::lookupwindow {

// The map is created at the first call and handed out for writing, so the program can install its
// dialogs at any time before they are needed. The key is the table name as in
// TKleinstammdatenListe::Tabelle. The form looks a table up at each action and gets an entry with
// empty functions when nothing is installed, which it tests before calling.
QHash<QString, TKleinstammdatenEintrag> &kleinstammdatenEintraege()
{
    static QHash<QString, TKleinstammdatenEintrag> e;
    return e;
}

} // namespace ferolt::lookupwindow
