#pragma once

// What the two pages of supplied and bought products share: their words, rights and codes per
// side (suppliers with purchase documents, customers with sales documents), the group texts of
// the label columns and the lists of the state and category codes.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <QVector>

namespace grid {
class GridView;
struct ImageComboItem;
}
namespace ferolt::lookups {
class LookupLists;
}

namespace ferolt::products {

// One document kind of a page: its INSTANCE_TYPE, head table, short code, names and rights.
struct TPositionsVorgangsArt
{
    int Typ = 0;
    QString Tabelle;
    QString Kuerzel;
    QString Einzahl;   // "Bestellung"
    QString Mehrzahl;  // "Bestellungen"
    QString RechtBearbeiten, RechtAusgabe, RechtVorschau;
};

struct TProduktPositionsSeitenArt
{
    bool Kunden = false;
    QString Sicht;              // the view the page reads
    TDatenArt KontaktDatenArt;  // daLieferanten or daKunden
    TKontaktTyp KontaktTyp;
    QString KontaktWort;        // "Lieferant", "Kunde"
    QString TabKontakt;         // "nach Lieferant"
    QString TitelAlle, TitelKontakt, TitelProdukt;
    QString ListenRecht, KontaktRecht;
    QString KontaktAktion, EmailAktion;  // captions
    QString FreierKontakt;      // the hint for a contact not in the master data
    QString ZustandSpalte;      // INSTANCE_DELIVERYSTATE or INSTANCE_PAYMENT_STATE
    QString Legende;            // "Lieferstatus:"
    QString LegendeTeilweise, LegendeVollstaendig;
    QString TitelEntwurf;       // the title label's design text
    int Bereich = 0;            // work area of the main window
    TUebersichtsArt UebersichtsArt;
    TDatenArt GridDatenArt;     // data kind of the grid's context menu
    QString KontaktNrTitel, KontaktKategorieTitel;
    QVector<TPositionsVorgangsArt> Arten;

    const TPositionsVorgangsArt *Art(int typ) const;
};

const TProduktPositionsSeitenArt &LieferantenSeite();
const TProduktPositionsSeitenArt &KundenSeite();

// A group row's text of the contact or product label column: the column prefix and the marker
// words replaced, doubled brackets single, trimmed; "(keine Angabe)" when nothing is left.
QString GruppenTextUmschreiben(const QString &text, const QString &kontaktWort);

// INSTANCE_STATE: the empty entry 0, the states of the side's kinds with their code offset and
// short code ("Angefragt (PA)" 102), and the cancelled document ("storniert (BE)" 201).
QVector<grid::ImageComboItem> StatusEintraege(const lookups::LookupLists &listen, bool kunden);
// INSTANCE_CATEGORY: the categories of the side's kinds with their offsets and short codes.
QVector<grid::ImageComboItem> KategorieEintraege(const lookups::LookupLists &listen, bool kunden);

// The contact editor's products tab and the product editor's tabs "Geliefert von..." and
// "Gekauft von..." show the pages; freeing takes the providers out and frees both pages.
void ProduktPositionsSeitenAnbieterInstallieren();
void ProduktPositionsSeitenFreigeben();

// The image combos of the view's columns from the lookup lists: states and categories with their
// codes, units, product categories and the contact categories of the side.
void PositionsSpaltenListenFuellen(grid::GridView *view, const TProduktPositionsSeitenArt &art, const lookups::LookupLists &listen);

} // namespace ferolt::products
