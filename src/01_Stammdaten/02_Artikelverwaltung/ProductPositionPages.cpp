/*
 * Describes the supplier side and the customer side of the product pages as two constant records,
 * and derives from them the texts and choice lists that the grid shows. A page picks one record
 * and keeps a reference to it; its Kunden flag then decides which document kinds supply state and
 * category entries. Codes of several document kinds share one column, so each kind's IDs are
 * shifted by an offset of its own.
 */
#include "ProductPositionPages.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridExportExcel.h"

namespace ferolt::products {

namespace {

const QString Umbruch = QStringLiteral("\n\r\n\r");

// Builds one document kind. The three right names come from one stem: "xBestellungen" gives
// "xBestellungen_Bearbeiten", "xBestellungen_Ausgabe" and "xBestellungen_VorschauAnzeigen". The
// display names are read as UTF-8 because of umlauts, as in "Aufträge"; table and short code are
// plain ASCII.
TPositionsVorgangsArt art(int typ, const char *tabelle, const char *kuerzel, const char *einzahl, const char *mehrzahl,
                          const char *recht)
{
    const QString r = QString::fromUtf8(recht);
    return {typ, QString::fromLatin1(tabelle), QString::fromLatin1(kuerzel), QString::fromUtf8(einzahl), QString::fromUtf8(mehrzahl),
            r + QStringLiteral("_Bearbeiten"), r + QStringLiteral("_Ausgabe"), r + QStringLiteral("_VorschauAnzeigen")};
}

// The grid-column items of a list (ID 0 and above, 0 as "(keine Angabe)") with code and offset.
template <class Liste>
void anhaengen(QVector<grid::ImageComboItem> &eintraege, const Liste &liste, const QString &kuerzel, int versatz)
{
    ui::PickItemList items;
    QString gesucht;
    liste.ComboboxFuellen(items, gesucht, 0, true);
    // With offset 100 and short code PA, list ID 2 becomes code 102. ID 0 is shifted too, so
    // "(keine Angabe)" appears once per kind, told apart by its short code.
    for (const ui::PickItem &i : items.items())
        eintraege.push_back({i.value.toInt() + versatz, -1, i.description + QStringLiteral(" (") + kuerzel + QLatin1Char(')')});
}

} // namespace

// Searches by type code, not by position in Arten, and returns null for a kind the side does not
// have: 7 finds the purchase order on the supplier side and nothing on the customer side. The
// pointer leads into Arten and stays valid only while that vector is unchanged.
const TPositionsVorgangsArt *TProduktPositionsSeitenArt::Art(int typ) const
{
    for (const TPositionsVorgangsArt &a : Arten)
        if (a.Typ == typ)
            return &a;
    return nullptr;
}

// The record is built on the first call and lives until the program ends, which is why the data
// module can hold a plain reference to it. Several enum members have no default in the struct, so
// a new member of that sort has to be set here and in KundenSeite().
const TProduktPositionsSeitenArt &LieferantenSeite()
{
    static const TProduktPositionsSeitenArt s = [] {
        TProduktPositionsSeitenArt a;
        a.Kunden = false;
        a.Sicht = QStringLiteral("VIE_ORDERED_DELIVERED_PRODUCTS");
        a.KontaktDatenArt = daLieferanten;
        a.KontaktTyp = ktLieferanten;
        a.KontaktWort = QStringLiteral("Lieferant");
        a.TabKontakt = QStringLiteral("nach Lieferant");
        a.TitelAlle = QStringLiteral("Gelieferte Produkte der Lieferanten");
        a.TitelKontakt = QStringLiteral("Gelieferte Produkte des Lieferanten");
        a.TitelProdukt = QStringLiteral("Von Lieferanten geliefertes Produkt");
        a.ListenRecht = QStringLiteral("xGelieferteProdukteDerLieferanten_ListeAnzeigen");
        a.KontaktRecht = QStringLiteral("xLieferanten_Bearbeiten");
        a.KontaktAktion = QStringLiteral("Lieferanten bearbeiten...");
        a.EmailAktion = QStringLiteral("E-Mail an Lieferanten senden...");
        a.FreierKontakt = QStringLiteral("Bei diesem Lieferanten handelt es sich um einen freien Lieferanten, der nicht in den Stammdaten gespeichert ist.")
                          + Umbruch + QStringLiteral("Aus diesem Grund ist die Bearbeitung dieses Lieferanten nicht möglich.");
        a.ZustandSpalte = QStringLiteral("INSTANCE_DELIVERYSTATE");
        a.Legende = QStringLiteral("Lieferstatus:");
        a.LegendeTeilweise = QStringLiteral("teilweise geliefert");
        a.LegendeVollstaendig = QStringLiteral("vollständig geliefert");
        a.TitelEntwurf = QStringLiteral("LieferProdukte");
        a.Bereich = iabGelieferteProdukteDerLieferanten;
        a.UebersichtsArt = uaGelieferteProdukteDerLieferanten;
        a.GridDatenArt = daGelieferteProdukteDerLieferanten;
        a.KontaktNrTitel = QStringLiteral("Lieferanten-Nr.");
        a.KontaktKategorieTitel = QStringLiteral("Lieferantenkategorie");
        // The short codes are repeated as literals in StatusEintraege() and KategorieEintraege();
        // a change has to be made in all three places.
        a.Arten = {art(8, "MOV_PRICE_INQUIRIES", "PA", "Preisanfrage", "Preisanfragen", "xPreisanfragen"),
                   art(7, "MOV_PURCHASE_ORDERS", "BE", "Bestellung", "Bestellungen", "xBestellungen")};
        return a;
    }();
    return s;
}

const TProduktPositionsSeitenArt &KundenSeite()
{
    static const TProduktPositionsSeitenArt s = [] {
        TProduktPositionsSeitenArt a;
        a.Kunden = true;
        a.Sicht = QStringLiteral("VIE_BOUGHT_SOLD_PRODUCTS");
        a.KontaktDatenArt = daKunden;
        a.KontaktTyp = ktKunden;
        a.KontaktWort = QStringLiteral("Kunde");
        a.TabKontakt = QStringLiteral("nach Kunde");
        a.TitelAlle = QStringLiteral("Gekaufte Produkte der Kunden");
        a.TitelKontakt = QStringLiteral("Gekaufte Produkte des Kunden");
        a.TitelProdukt = QStringLiteral("An Kunden verkauftes Produkt");
        a.ListenRecht = QStringLiteral("xGekaufteProdukteDerKunden_ListeAnzeigen");
        a.KontaktRecht = QStringLiteral("xKunden_Bearbeiten");
        a.KontaktAktion = QStringLiteral("Kunden bearbeiten...");
        a.EmailAktion = QStringLiteral("E-Mail an Kunde senden...");
        a.FreierKontakt = QStringLiteral("Bei diesem Kunden handelt es sich um einen freien Kunden, der nicht in den Stammdaten gespeichert ist.")
                          + Umbruch + QStringLiteral("Aus diesem Grund ist die Bearbeitung dieses Kunden nicht möglich.");
        a.ZustandSpalte = QStringLiteral("INSTANCE_PAYMENT_STATE");
        a.Legende = QStringLiteral("Zahlungsstatus:");
        a.LegendeTeilweise = QStringLiteral("teilweise bezahlt");
        a.LegendeVollstaendig = QStringLiteral("vollständig bezahlt");
        a.TitelEntwurf = QStringLiteral("KaufProdukte");
        a.Bereich = iabGekaufteProdukteDerKunden;
        a.UebersichtsArt = uaGekaufteProdukteDerKunden;
        a.GridDatenArt = daGekaufteProdukteDerKunden;
        a.KontaktNrTitel = QStringLiteral("Kunden-Nr.");
        a.KontaktKategorieTitel = QStringLiteral("Kundenkategorie");
        // Type 0 is a real kind here, the offer, so 0 cannot serve as a mark for "no document";
        // Art() signals that with null.
        a.Arten = {art(0, "MOV_OFFERS", "AN", "Angebot", "Angebote", "xAngebote"),
                   art(1, "MOV_ORDERS", "AF", "Auftrag", "Aufträge", "xAuftraege"),
                   art(2, "MOV_DELIVERIES", "LS", "Lieferschein", "Lieferscheine", "xLieferscheine"),
                   art(3, "MOV_INVOICES", "RE", "Rechnung", "Rechnungen", "xRechnungen"),
                   art(4, "MOV_CREDITS", "GU", "Gutschrift", "Gutschriften", "xGutschriften")};
        return a;
    }();
    return s;
}

QString GruppenTextUmschreiben(const QString &text, const QString &kontaktWort)
{
    // Trimming comes after the replacement, so a label of which only blanks remain also counts as
    // empty.
    const QString t = LabelMarkenErsetzen(text, kontaktWort).trimmed();
    return t.isEmpty() ? QStringLiteral("(keine Angabe)") : t;
}

// Each kind has a block of 100 codes, so state IDs must stay below 100 to remain unique. Order
// state 2 becomes 202. The same number can mean different things per side: 201 is the cancelled
// purchase order for suppliers but order state 1 for customers, so the flag must match the page's
// side.
QVector<grid::ImageComboItem> StatusEintraege(const lookups::LookupLists &listen, bool kunden)
{
    QVector<grid::ImageComboItem> r;
    r.push_back({0, -1, QString()});
    if (kunden) {
        anhaengen(r, listen.ksdAngebotsStatuus, QStringLiteral("AN"), 100);
        anhaengen(r, listen.ksdAuftragsStatuus, QStringLiteral("AF"), 200);
        anhaengen(r, listen.ksdLieferscheinStatuus, QStringLiteral("LS"), 300);
        // Invoices and purchase orders take no states from a list; their single entry is the
        // cancelled one, at ID 1 of their block.
        r.push_back({401, -1, QStringLiteral("storniert (RE)")});
    } else {
        anhaengen(r, listen.ksdPreisanfrageStatuus, QStringLiteral("PA"), 100);
        r.push_back({201, -1, QStringLiteral("storniert (BE)")});
    }
    return r;
}

// Unlike the states, there is no common entry 0; each kind brings its own, such as 1000 for
// offers. The blocks differ in size: order category 3 becomes 5003, and an offer category ID of
// 4000 or more would run into the orders' block.
QVector<grid::ImageComboItem> KategorieEintraege(const lookups::LookupLists &listen, bool kunden)
{
    QVector<grid::ImageComboItem> r;
    if (kunden) {
        anhaengen(r, listen.ksdAngebotsKategorien, QStringLiteral("AN"), 1000);
        anhaengen(r, listen.ksdAuftragsKategorien, QStringLiteral("AF"), 5000);
        anhaengen(r, listen.ksdLieferscheinKategorien, QStringLiteral("LS"), 10000);
        anhaengen(r, listen.ksdRechnungsKategorien, QStringLiteral("RE"), 15000);
        anhaengen(r, listen.ksdGutschriftsKategorien, QStringLiteral("GU"), 20000);
    } else {
        anhaengen(r, listen.ksdPreisanfrageKategorien, QStringLiteral("PA"), 1000);
        anhaengen(r, listen.ksdBestellKategorien, QStringLiteral("BE"), 2000);
    }
    return r;
}

// The view must already have all five columns, since the lookup results are used without a null
// check.
void PositionsSpaltenListenFuellen(grid::GridView *view, const TProduktPositionsSeitenArt &art, const lookups::LookupLists &listen)
{
    auto spalte = [view](const char *f) { return view->columnByFieldName(QString::fromLatin1(f)); };
    for (const char *f : {"INSTANCE_STATE", "INSTANCE_CATEGORY"})
        spalte(f)->setEditorKind(grid::EditorKind::ImageComboBox);
    // These two columns get their items directly because the entries already carry shifted codes;
    // the columns below use the plain list IDs.
    spalte("INSTANCE_STATE")->editor().imageItems = StatusEintraege(listen, art.Kunden);
    spalte("INSTANCE_CATEGORY")->editor().imageItems = KategorieEintraege(listen, art.Kunden);
    ui::PickItemList items;
    QString gesucht;
    listen.ksdProduktEinheiten.ComboboxFuellen(items, gesucht, 0, true);
    // The list is handed to its column before the next fill, as the same variable serves all three
    // columns.
    BildListeSetzen(spalte("POSITION_ENTITYCODE"), items);
    listen.ksdProduktKategorien.ComboboxFuellen(items, gesucht, 0, true);
    BildListeSetzen(spalte("PRODUCT_CATEGORY"), items);
    // The contact type goes in as well, so that the categories fit the side's contacts.
    listen.ksdKontaktkategorien.ComboboxFuellen(items, art.KontaktTyp, gesucht, 0, true);
    BildListeSetzen(spalte("CONTACT_CATEGORY"), items);
}

} // namespace ferolt::products
