/*
 * Holds the program's fixed texts: display names, table and field names of the database, and
 * messages for failed connections. Nearly all of it is tables read by position, so the order of
 * the entries is part of their meaning. Number ranges and the tables named Vorgangs... use two
 * different orders, and an index for one must not be used in the other. Small functions at the end
 * and after the language rows turn a kind into its text. Many tables are built during static
 * initialisation, so initialisers in other source files cannot count on finding them filled.
 */
#include "VocabularyConstants.h"

// The placeholder is %s in the manner of printf; QString::arg replaces only numbered ones such as
// %1 and would leave it standing.
const QString ProgrammTitelFormat = QStringLiteral("Ferolt Warenwirtschaft Version %s");

// One text per view area, in the order of the areas. A text inserted in the middle moves all later
// ones to the wrong area, and a text left out at the end compiles and shows as empty.
const TAnsichtsBereichTexte AnsichtsBereichNamen{{
    QStringLiteral("Kunden"), QStringLiteral("Lieferanten"), QStringLiteral("Interessenten"),
    QStringLiteral("Allgemeine Kontakte"), QStringLiteral("Produkte"), QStringLiteral("Briefe"),
    QStringLiteral("Übersicht"), QStringLiteral("Kalender"), QStringLiteral("Angebote"), QStringLiteral("Aufträge"),
    QStringLiteral("Lieferscheine"), QStringLiteral("Rechnungen"), QStringLiteral("Mahnungen"),
    QStringLiteral("Kassenbuch"), QStringLiteral("Zahlungen"), QStringLiteral("Gutschriften"),
    QStringLiteral("Dokumentenverwaltung"), QStringLiteral("Benutzeranmeldung"),
    QStringLiteral("Datensicherungsvorlagen"), QStringLiteral("Drucklayoutwerkstatt"),
    QStringLiteral("Auswertungen (Umsatz)"), QStringLiteral("Ansprechpartner"), QStringLiteral("Kundenkonten"),
    QStringLiteral("Auswertungen (Offene Posten)"), QStringLiteral("Auswertungen (Gekaufte Produkte der Kunden)"),
    QStringLiteral("Auswertungen (Auftragseingang)"), QStringLiteral("Bestellungen"),
    QStringLiteral("Preisanfragen"), QStringLiteral("Auswertungen (Gelieferte Produkte der Lieferanten)"),
    QStringLiteral("Auswertungen (Rohertrag)"), QStringLiteral("Bestellvorschläge"), QStringLiteral("Inventuren"),
    QStringLiteral("Warenbuchungen"), QStringLiteral("Bestandsübersicht"),
}};

// Built by a lambda that is called at once, so the table can be const although it is filled in
// steps.
const TAnsichtsBereichFlags AnsichtsBereichWaehlbar = [] {
    TAnsichtsBereichFlags flags;
    // Everything is set to true first and the exceptions are cleared afterwards, so a new area can
    // be selected unless it is added to the list below.
    flags.items.fill(true);
    // Subtracting iabKunden turns the enumerator into a position counted from 0, whatever number
    // the enumeration starts with.
    for (TIndexAnsichtsBereich a : {iabInteressenten, iabAllgemeineKontakte, iabKassenbuch, iabAuswertungenAuftragseingang})
        flags.items[a - iabKunden] = false;
    return flags;
}();

namespace {
// The four contact kinds share the first entry.
TNummernKreisTexte numberRangeTable(const QString &contacts, std::initializer_list<QString> rest)
{
    // Positions 0 to 3 get the contact text and the rest follows from position 4: products,
    // offers, orders, deliveries, invoices, dunnings, credits, purchase orders, price inquiries,
    // inventories. The loop does not compare counts, so rest must hold exactly one text for each
    // remaining kind.
    TNummernKreisTexte t;
    for (int i = 0; i < 4; ++i)
        t.items[i] = contacts;
    int i = 4;
    for (const QString &s : rest)
        t.items[i++] = s;
    return t;
}
} // namespace

// Customers, suppliers, prospects and general contacts are numbered in one table, so code that
// works on it for one of these kinds needs something besides the table name to tell them apart.
const TNummernKreisTexte NummernKreisTabellen = numberRangeTable(QStringLiteral("BAS_CONTACTS_NUMERATIONS"), {
    QStringLiteral("BAS_PRODUCTS_NUMERATIONS"), QStringLiteral("MOV_OFFERS_NUMERATIONS"),
    QStringLiteral("MOV_ORDERS_NUMERATIONS"), QStringLiteral("MOV_DELIVERIES_NUMERATIONS"),
    QStringLiteral("MOV_INVOICES_NUMERATIONS"), QStringLiteral("MOV_DUNNINGS_NUMERATIONS"),
    QStringLiteral("MOV_CREDITS_NUMERATIONS"), QStringLiteral("MOV_PURCHASE_ORDERS_NUMERATIONS"),
    QStringLiteral("MOV_PRICE_INQUIRIES_NUMERATIONS"), QStringLiteral("MOV_INVENTORIES_NUMERATIONS")});

// These names cannot be formed from the table names: several parts are shortened. With
// PRICE_INQUIRIES written out the name would have 34 characters, while Firebird 3 allows 31, which
// is the length of the shortened one.
const TNummernKreisTexte NummernKreisPrimaerSchluessel = numberRangeTable(QStringLiteral("BAS_CONT_NUM_PRIMARYKEY"), {
    QStringLiteral("BAS_PRODUCTS_NUM_PRIMARYKEY"), QStringLiteral("MOV_OFFERS_NUM_PRIMARYKEY"),
    QStringLiteral("MOV_ORDERS_NUM_PRIMARYKEY"), QStringLiteral("MOV_DELIVERIES_NUM_PRIMARYKEY"),
    QStringLiteral("MOV_INVOICES_NUM_PRIMARYKEY"), QStringLiteral("MOV_DUNNINGS_NUM_PRIMARYKEY"),
    QStringLiteral("MOV_CREDITS_NUM_PRIMARYKEY"), QStringLiteral("MOV_PURCH_ORD_NUM_PRIMARYKEY"),
    QStringLiteral("MOV_PRICE_INQUIR_NUM_PRIMARYKEY"), QStringLiteral("MOV_INVENTORIES_NUM_PRIMARYKEY")});

// The field that holds the ID of the numbered record, at the same position as its table in
// NummernKreisTabellen.
const TNummernKreisTexte NummernKreisIDFelder = numberRangeTable(QStringLiteral("CONTACTID"), {
    QStringLiteral("PRODUCTID"), QStringLiteral("OFFERID"), QStringLiteral("ORDERID"), QStringLiteral("DELIVERYID"),
    QStringLiteral("INVOICEID"), QStringLiteral("DUNNINGID"), QStringLiteral("CREDITID"),
    QStringLiteral("PURCHASE_ORDERID"), QStringLiteral("PRICE_INQUIRYID"), QStringLiteral("INVENTORYID")});

// The tables with the numbered records themselves, as against NummernKreisTabellen, which names
// the tables of the numbers. For position 5 these are MOV_OFFERS and MOV_OFFERS_NUMERATIONS.
const TNummernKreisTexte NummernKreisBasisTabellen = numberRangeTable(QStringLiteral("BAS_CONTACTS"), {
    QStringLiteral("BAS_PRODUCTS"), QStringLiteral("MOV_OFFERS"), QStringLiteral("MOV_ORDERS"),
    QStringLiteral("MOV_DELIVERIES"), QStringLiteral("MOV_INVOICES"), QStringLiteral("MOV_DUNNINGS"),
    QStringLiteral("MOV_CREDITS"), QStringLiteral("MOV_PURCHASE_ORDERS"), QStringLiteral("MOV_PRICE_INQUIRIES"),
    QStringLiteral("MOV_INVENTORIES")});

// Contacts and products have no document date, so the date of their insertion stands in for it; an
// inventory is dated by the end of its period.
const TNummernKreisTexte NummernKreisDatumFelder = numberRangeTable(QStringLiteral("INSERTDATE"), {
    QStringLiteral("INSERTDATE"), QStringLiteral("OFFER_DATE"), QStringLiteral("ORDER_DATE"),
    QStringLiteral("DELIVERY_DATE"), QStringLiteral("INVOICE_DATE"), QStringLiteral("DUNNING_DATE"),
    QStringLiteral("CREDIT_DATE"), QStringLiteral("PURCHASE_ORDER_DATE"), QStringLiteral("PRICEINQUIRY_DATE"),
    QStringLiteral("PERIOD_END_DATE")});

// Written out in full instead of through numberRangeTable, because here the four contact kinds
// have names of their own. Mahnungen is at position 9 and Gutschriften at 10, the same order as in
// the tables above.
const TNummernKreisTexte NummernKreisNamen{{
    QStringLiteral("Kunden"), QStringLiteral("Lieferanten"), QStringLiteral("Interessenten"),
    QStringLiteral("Allgemeine Kontakte"), QStringLiteral("Produkte"), QStringLiteral("Angebote"),
    QStringLiteral("Aufträge"), QStringLiteral("Lieferscheine"), QStringLiteral("Rechnungen"),
    QStringLiteral("Mahnungen"), QStringLiteral("Gutschriften"), QStringLiteral("Bestellungen"),
    QStringLiteral("Preisanfragen"), QStringLiteral("Inventuren"),
}};

// The order of the kinds for all tables named Vorgangs...: offer 0, order 1, delivery 2, invoice
// 3, credit 4, dunning 5, letter 6, purchase order 7, price inquiry 8. Credits come before
// dunnings here, the other way round than in the number ranges. The types with ten places have one
// more at the end, which is left empty.
const TVorgangsTexte10 VorgangsTabellen{
    QStringLiteral("MOV_OFFERS"), QStringLiteral("MOV_ORDERS"), QStringLiteral("MOV_DELIVERIES"),
    QStringLiteral("MOV_INVOICES"), QStringLiteral("MOV_CREDITS"), QStringLiteral("MOV_DUNNINGS"),
    QStringLiteral("MOV_LETTERS"), QStringLiteral("MOV_PURCHASE_ORDERS"), QStringLiteral("MOV_PRICE_INQUIRIES"), {}};

// Dunnings and letters have no table of this kind. Their empty entries must stay, or purchase
// orders would move from position 7 to 5. The last two names are shortened and cannot be formed
// from VorgangsTabellen.
const TVorgangsTexte9 VorgangsProzessInfoTabellen{
    QStringLiteral("MOV_PROCESS_INFO_OFFERS"), QStringLiteral("MOV_PROCESS_INFO_ORDERS"),
    QStringLiteral("MOV_PROCESS_INFO_DELIVERIES"), QStringLiteral("MOV_PROCESS_INFO_INVOICES"),
    QStringLiteral("MOV_PROCESS_INFO_CREDITS"), {}, {}, QStringLiteral("MOV_PROCESS_INFO_PORDERS"),
    QStringLiteral("MOV_PROCESS_INFO_PRINQUIR")};

// The key field of each table in VorgangsTabellen at the same position, so position 3 pairs
// MOV_INVOICES with INVOICEID.
const TVorgangsTexte10 VorgangsIDFelder{
    QStringLiteral("OFFERID"), QStringLiteral("ORDERID"), QStringLiteral("DELIVERYID"), QStringLiteral("INVOICEID"),
    QStringLiteral("CREDITID"), QStringLiteral("DUNNINGID"), QStringLiteral("LETTERID"),
    QStringLiteral("PURCHASE_ORDERID"), QStringLiteral("PRICEINQUIRYID"), {}};

// Dunnings and letters have no positions table, so code that runs through all kinds has to test
// for an empty name before it builds a statement with it.
const TVorgangsTexte10 VorgangsPositionsTabellen{
    QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("MOV_ORDERS_POSITIONS"),
    QStringLiteral("MOV_DELIVERIES_POSITIONS"), QStringLiteral("MOV_INVOICES_POSITIONS"),
    QStringLiteral("MOV_CREDITS_POSITIONS"), {}, {}, QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS"),
    QStringLiteral("MOV_PRICE_INQUIRIES_POSITIONS"), {}};

// Unlike the positions, documents exist for dunnings and letters too; only the extra tenth place
// is empty.
const TVorgangsTexte10 VorgangsDokumentTabellen{
    QStringLiteral("MOV_OFFERS_DOCUMENTS"), QStringLiteral("MOV_ORDERS_DOCUMENTS"),
    QStringLiteral("MOV_DELIVERIES_DOCUMENTS"), QStringLiteral("MOV_INVOICES_DOCUMENTS"),
    QStringLiteral("MOV_CREDITS_DOCUMENTS"), QStringLiteral("MOV_DUNNINGS_DOCUMENTS"),
    QStringLiteral("MOV_LETTERS_DOCUMENTS"), QStringLiteral("MOV_PURCHASE_ORDERS_DOCUMENTS"),
    QStringLiteral("MOV_PRICE_INQUIRIES_DOCUMENTS"), {}};

// A letter has no number field, so position 6 is empty here and in VorgangsBezugsNummernFelder.
const TVorgangsTexte10 VorgangsNummernFelder{
    QStringLiteral("OFFERNO"), QStringLiteral("ORDERNO"), QStringLiteral("DELIVERYNO"), QStringLiteral("INVOICENO"),
    QStringLiteral("CREDITNO"), QStringLiteral("DUNNINGNO"), {}, QStringLiteral("PURCHASE_ORDERNO"),
    QStringLiteral("PRICEINQUIRYNO"), {}};

// Not simply "RELATED_" before the number field: the purchase order gives RELATED_PURCH_ORDERNO
// and the price inquiry RELATED_PRICEINQUIRNO, both shortened. Take the name from this table
// instead of putting it together.
const TVorgangsTexte9 VorgangsBezugsNummernFelder{
    QStringLiteral("RELATED_OFFERNO"), QStringLiteral("RELATED_ORDERNO"), QStringLiteral("RELATED_DELIVERYNO"),
    QStringLiteral("RELATED_INVOICENO"), QStringLiteral("RELATED_CREDITNO"), QStringLiteral("RELATED_DUNNINGNO"), {},
    QStringLiteral("RELATED_PURCH_ORDERNO"), QStringLiteral("RELATED_PRICEINQUIRNO")};

// Letters have no entry, so position 6 is empty while purchase orders keep position 7.
const TVorgangsTexte10 VorgangsTextFelder{
    QStringLiteral("TEXT_OFFERS_L"), QStringLiteral("TEXT_ORDERS_L"), QStringLiteral("TEXT_DELIVERIES_L"),
    QStringLiteral("TEXT_INVOICES_L"), QStringLiteral("TEXT_CREDITS_L"), QStringLiteral("TEXT_DUNNINGS_L"), {},
    QStringLiteral("TEXT_PURCHASE_ORDERS_L"), QStringLiteral("TEXT_PRICE_INQUIRIES_L"), {}};

// The gaps differ from the tables above: credits and dunnings have no state field, but letters do.
// An empty entry in one table therefore says nothing about the same kind in another.
const TVorgangsTexte10 VorgangsStatusFelder{
    QStringLiteral("OFFER_STATE"), QStringLiteral("ORDER_STATE"), QStringLiteral("DELIVERY_STATE"),
    QStringLiteral("INVOICE_STATE"), {}, {}, QStringLiteral("LETTER_STATE"), QStringLiteral("PURCHASE_ORDER_STATE"),
    QStringLiteral("PRICEINQUIRY_STATE"), {}};

// Each of the nine kinds has a date field, so no entry is empty. A letter can be dated although it
// has no number.
const TVorgangsTexte9 VorgangsDatumFelder{
    QStringLiteral("OFFER_DATE"), QStringLiteral("ORDER_DATE"), QStringLiteral("DELIVERY_DATE"),
    QStringLiteral("INVOICE_DATE"), QStringLiteral("CREDIT_DATE"), QStringLiteral("DUNNING_DATE"),
    QStringLiteral("LETTER_DATE"), QStringLiteral("PURCHASE_ORDER_DATE"), QStringLiteral("PRICEINQUIRY_DATE")};

// The plural names for lists and headings; the singular in the language of a document comes from
// VorgangsArtBezeichnung.
const TVorgangsTexte9 VorgangsArtNamen{
    QStringLiteral("Angebote"), QStringLiteral("Aufträge"), QStringLiteral("Lieferscheine"),
    QStringLiteral("Rechnungen"), QStringLiteral("Gutschriften"), QStringLiteral("Mahnungen"),
    QStringLiteral("Briefe"), QStringLiteral("Bestellungen"), QStringLiteral("Preisanfragen")};

// The rows are German, English, French, Spanish and Italian, each in the order of
// VorgangsTabellen. VorgangsArtBezeichnung selects the row by fixed numbers, so rows may be moved
// only together with its switch.
const std::array<TVorgangsTexte9, 5> VorgangsArtBezeichnungen{{
    {QStringLiteral("Angebot"), QStringLiteral("Auftrag"), QStringLiteral("Lieferschein"), QStringLiteral("Rechnung"),
     QStringLiteral("Gutschrift"), QStringLiteral("Mahnung"), QStringLiteral("Brief"), QStringLiteral("Bestellung"),
     QStringLiteral("Preisanfrage")},
    {QStringLiteral("Offer"), QStringLiteral("Order"), QStringLiteral("Delivery"), QStringLiteral("Invoice"),
     QStringLiteral("Credit"), QStringLiteral("Dunning"), QStringLiteral("Letter"), QStringLiteral("Purchase"),
     QStringLiteral("Price inquiry")},
    {QStringLiteral("Offre"), QStringLiteral("Commande"), QStringLiteral("Bon de livraison"), QStringLiteral("Facture"),
     QStringLiteral("L'avis de crédit"), QStringLiteral("Rappel"), QStringLiteral("Lettres"), QStringLiteral("Commandez"),
     QStringLiteral("Preisanfrage")},
    {QStringLiteral("Oferta"), QStringLiteral("Orden"), QStringLiteral("Entrega"), QStringLiteral("Factura"),
     QStringLiteral("De crédito"), QStringLiteral("Recordatorio"), QStringLiteral("Cartas"), QStringLiteral("Orden"),
     QStringLiteral("Preisanfrage")},
    {QStringLiteral("Fine"), QStringLiteral("Ordine"), QStringLiteral("Consegna"), QStringLiteral("Conto"),
     QStringLiteral("Credito"), QStringLiteral("Promemoria"), QStringLiteral("Lettere"), QStringLiteral("Ordine"),
     QStringLiteral("Preisanfrage")},
}};

// Two letters per kind, in the order of VorgangsArtNamen and each different from the others. An
// order is AF, not the first two letters of Auftrag.
const TVorgangsTexte9 VorgangsArtKuerzel{
    QStringLiteral("AN"), QStringLiteral("AF"), QStringLiteral("LS"), QStringLiteral("RE"), QStringLiteral("GU"),
    QStringLiteral("MA"), QStringLiteral("BR"), QStringLiteral("BE"), QStringLiteral("PA")};

// Returns the singular name of a kind in the given language. Spanish with kind 3 selects row 3 and
// gives "Factura"; a kind outside 0 to 8 gives an empty text instead of reading beyond the row.
QString VorgangsArtBezeichnung(TSprache sprache, int vorgangsArt)
{
    if (vorgangsArt < 0 || vorgangsArt > 8)
        return QString();
    int table = 0;
    // The language cannot serve as the row number directly, since the languages also include
    // Russian, Turkish and Chinese, which have no row here. They take the default and get the
    // German names.
    switch (sprache) {
    case spEnglisch: table = 1; break;
    case spFranzoesisch: table = 2; break;
    case spSpanisch: table = 3; break;
    case spItalienisch: table = 4; break;
    default: break;
    }
    return VorgangsArtBezeichnungen[table][vorgangsArt];
}

// In the order of SprachNamen. Russian, Turkish and Chinese repeat the German text, which matches
// the German names that VorgangsArtBezeichnung gives for them.
const TSprachTexte NummerAbkuerzung{{
    QStringLiteral("Nr."), QStringLiteral("No."), QStringLiteral("N."), QStringLiteral("Nr."), QStringLiteral("Nr."),
    QStringLiteral("Nr."), QStringLiteral("N."), QStringLiteral("No."),
}};

// The word before a date, as in "Rechnung Nr. 5 vom ...". It has the same language order as
// NummerAbkuerzung, so one language index serves both parts of such a phrase.
const TSprachTexte VomText{{
    QStringLiteral("vom"), QStringLiteral("from"), QStringLiteral("du"), QStringLiteral("vom"), QStringLiteral("vom"),
    QStringLiteral("vom"), QStringLiteral("desde"), QStringLiteral("dal"),
}};

// The names are in German whatever the language. Their order is the one to follow when a text is
// added to the other tables of type TSprachTexte.
const TSprachTexte SprachNamen{{
    QStringLiteral("Deutsch"), QStringLiteral("Englisch"), QStringLiteral("Französisch"), QStringLiteral("Russisch"),
    QStringLiteral("Türkisch"), QStringLiteral("Chinesisch"), QStringLiteral("Spanisch"), QStringLiteral("Italienisch"),
}};

// The type names the first and the last enumerator, so a kind added after bktZwischenkonto needs a
// new upper bound here as well as a text.
const TEnumArray<TBankkontoTyp, bktKeineAngabe, bktZwischenkonto, QString> BankkontoTypNamen{{
    QStringLiteral("(keine Angabe)"), QStringLiteral("Bankkonten"), QStringLiteral("Bankkonten (online)"),
    QStringLiteral("Kassenbücher"), QStringLiteral("Zwischenkonten"),
}};

// The entries that end in a preposition ("Kopie von", "Umgewandelt aus", "Umgewandelt in",
// "Sammel-Vorgang aus") are complete only with something named after them. The proforma outputs
// come as a block before the normal ones, each in the order print, email, fax, export.
const TEnumArray<TEintragsTypVorgangsHistorie, etvhKeineAngabe, etvhSammelVorgangAus, QString>
    HistorienEintragsNamen{{
        QStringLiteral("(keine Angabe)"), QStringLiteral("Entsperrung"), QStringLiteral("Stornierung"),
        QStringLiteral("Aufhebung der Stornierung"), QStringLiteral("Löschung"), QStringLiteral("Gutschrift"),
        QStringLiteral("Aufhebung der Gutschrift"), QStringLiteral("Neuerstellung (Liste)"),
        QStringLiteral("Neuerstellung (Maske)"), QStringLiteral("Kopie von"), QStringLiteral("Umgewandelt aus"),
        QStringLiteral("Bearbeitung"), QStringLiteral("Umgewandelt in"), QStringLiteral("Abbruch"),
        QStringLiteral("Speicherung"), QStringLiteral("Ausgabe - Proformadruck"),
        QStringLiteral("Ausgabe - Proforma-Email"), QStringLiteral("Ausgabe - Proformafax"),
        QStringLiteral("Proformaexport"), QStringLiteral("Ausgabe - Druck"), QStringLiteral("Ausgabe - Email"),
        QStringLiteral("Ausgabe - Fax"), QStringLiteral("Export"), QStringLiteral("Tab-Schließung"),
        QStringLiteral("Warnung - Vorgangsnummer"), QStringLiteral("Autom. Speicherung vor Ausgabe"),
        QStringLiteral("Sammel-Vorgang aus"),
    }};

// Position 0 is the category not given, so the real categories begin at 1 with date and time.
const TEnumArray<TTextvariablenKategorie, tvkKeineAngabe, tvkZahlungsbedingungen, QString>
    TextvariablenKategorieNamen{{
        QStringLiteral("(keine Angabe)"), QStringLiteral("Datum und Uhrzeit"), QStringLiteral("Allgemein"),
        // Spelled right (the old text read "Kontakdaten").
        QStringLiteral("Preise und Beträge"), QStringLiteral("Individuelle Felder"), QStringLiteral("Kontaktdaten"),
        QStringLiteral("Ansprechpartner"), QStringLiteral("Sachbearbeiter"), QStringLiteral("Lieferkonditionen"),
        QStringLiteral("Zahlungsbedingungen"),
    }};

// Position 0 means no type given and customers are at 1, whereas the number ranges begin with
// customers at 0. A contact type therefore cannot be used as a number range without subtracting 1.
const TKontaktTypTexte KontaktTypNamen{{
    QStringLiteral("(k.A.)"), QStringLiteral("Kunden"), QStringLiteral("Lieferanten"), QStringLiteral("Interessenten"),
    QStringLiteral("Allgemeine Kontakte"),
}};
// The singular for a single contact, at the same positions as the plural names in KontaktTypNamen.
const TKontaktTypTexte KontaktTypBezeichnungen{{
    QStringLiteral("(k.A.)"), QStringLiteral("Kunde"), QStringLiteral("Lieferant"), QStringLiteral("Interessent"),
    QStringLiteral("Allgemeiner Kontakt"),
}};
// Short forms of two or three letters; a missing type has no short form of its own and shows the
// same "(k.A.)" as in the two tables above.
const TKontaktTypTexte KontaktTypKuerzel{{
    QStringLiteral("(k.A.)"), QStringLiteral("KD"), QStringLiteral("LF"), QStringLiteral("INT"), QStringLiteral("AKT"),
}};

// Pairs of an error code and the German message for the user. The codes are texts, so a number has
// to be converted before it is compared. The entry "0" carries the message for an unknown error,
// the one that fits when no other code matches. FirebirdNoPermission is not among the codes.
const std::array<TDatenbankVerbindungsFehler, 9> DatenbankVerbindungsFehler{{
    {QStringLiteral("0"),
     QStringLiteral("Bei dem Versuch eine Verbindung zur Datenbank aufzubauen ist ein unbekannter Fehler aufgetreten.")},
    {QStringLiteral("335544506"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil Sie gerade vom Administrator "
                    "heruntergefahren wird.")},
    {QStringLiteral("335544528"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank  aufgebaut werden, weil Sie vom Administrator "
                    "heruntergefahren wurde.")},
    {QStringLiteral("335544753"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Server die Anmeldedaten nicht "
                    "akzeptiert hat.")},
    {QStringLiteral("335544404"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil die interne Datenstruktur ungültig ist.")},
    {QStringLiteral("335544375"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Server nicht erreichbar ist.")},
    {QStringLiteral("335544856"),
     // Spelled right (the old text read "die Verbindungdkomponente").
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil die Verbindungskomponente "
                    "heruntergefahren wird.")},
    {QStringLiteral("335544344"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Zugriff auf die Datenbank-Datei "
                    "nicht erfolgreich war.")},
    {QStringLiteral("335544721"),
     QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil beim Verbindungsversuch ein "
                    "Netzwerkfehler aufgetreten ist.")},
}};

// Puts together the names of the configuration groups, the local ones first and then the global
// ones. Both lists are kept in this order in the result, so moving an entry changes the position
// of those after it.
const QStringList KonfigurationsNavBarGruppen = [] {
    QStringList names;
    // Each pair is the number of the bar's group and the last part of the name: {"1", "Scanner"}
    // becomes "dxNavBarLokaleGruppe1GroupScanner".
    const char *local[][2] = {{"1", "Pfadeinstellungen"}, {"1", "AnzahlKopien"}, {"1", "PDFErstellung"},
                              {"1", "Scanner"}, {"2", "AnmeldungDatenBank"}, {"2", "AutomatischeUpdates"},
                              {"2", "ErinnerungKalender"}, {"2", "Netzwerk"}, {"3", "StandardTabelle"},
                              {"3", "KartenTabelle"}, {"3", "BandTabelle"}};
    // The parts are read as Latin-1, so they have to stay plain ASCII, with "ae" for an umlaut as
    // in "Steuersaetze".
    for (auto &e : local)
        names << QStringLiteral("dxNavBarLokaleGruppe%1Group%2").arg(QLatin1String(e[0]), QLatin1String(e[1]));
    // Names such as "Kunden" occur under the numbers 3, 4 and 6, and only the number keeps the
    // results distinct. The pairs are not sorted by it: 8 stands before 7.
    const char *global[][2] = {
        {"1", "Firmenangaben"}, {"1", "Bankverbindungen"}, {"1", "Finanzamt"}, {"2", "Grundeinstellungen"},
        {"2", "Steuersaetze"}, {"2", "KalenderFarben"}, {"2", "Sonstiges"}, {"3", "Kunden"}, {"3", "Lieferanten"},
        {"3", "Interessenten"}, {"3", "AllgemeineKontakte"}, {"3", "Produkte"}, {"3", "Angebote"}, {"3", "Auftraege"},
        {"3", "Lieferscheine"}, {"3", "Rechnungen"}, {"3", "Mahnungen"}, {"3", "Gutschriften"}, {"3", "Bestellungen"},
        {"3", "Preisanfragen"}, {"4", "Kunden"}, {"4", "Lieferanten"}, {"4", "Interessenten"},
        {"4", "AllgemeineKontakte"}, {"4", "Produkte"}, {"5", "Angebote"}, {"5", "Auftraege"}, {"5", "Lieferscheine"},
        {"5", "Rechnungen"}, {"5", "Mahnungen"}, {"5", "Gutschriften"}, {"5", "Bestellungen"}, {"6", "Kunden"},
        {"6", "Lieferanten"}, {"6", "Interessenten"}, {"6", "AllgemeineKontakte"}, {"6", "Produkte"},
        {"8", "Angebote"}, {"8", "Auftraege"}, {"8", "Lieferscheine"}, {"8", "Rechnungen"}, {"8", "Mahnungen"},
        {"8", "Gutschriften"}, {"8", "Briefe"}, {"8", "Bestellungen"}, {"7", "Grundeinstellungen"},
        {"7", "DateiIcons"}, {"9", "Druckoptionen"}};
    for (auto &e : global)
        names << QStringLiteral("dxNavBarGlobaleGruppe%1Group%2").arg(QLatin1String(e[0]), QLatin1String(e[1]));
    return names;
}();

// For customers and suppliers alike this gives BAS_CONTACTS_NUMERATIONS. The three functions
// belong together: called with the same kind they name a table, its primary key and its ID field.
QString HoleNummernKreisTabelle(TNummernKreisArt art) { return NummernKreisTabellen[art]; }
QString HoleNummernKreisPrimaerSchluessel(TNummernKreisArt art) { return NummernKreisPrimaerSchluessel[art]; }
QString HoleNummernKreisIDFeld(TNummernKreisArt art) { return NummernKreisIDFelder[art]; }
