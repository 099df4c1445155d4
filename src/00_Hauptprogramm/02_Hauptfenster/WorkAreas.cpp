/*
 * Holds the fixed table of work areas and derives the navigation from it. Arbeitsbereiche owns the
 * rows, ArbeitsbereichZuIndex finds one by its number, and NavigationsLinks picks out the rows of
 * a group and puts them in display order. The order of the rows serves the lookup by number, while
 * Gruppe and Position alone decide where a link stands.
 */
#include "WorkAreas.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

namespace {

// The texts hold umlauts and are therefore decoded as UTF-8. An area without an action must pass
// "" and not a null pointer, because NavigationsLinks reads the first character.
Arbeitsbereich b(int index, const char *aktion, const char *titel, const char *kategorie, int gruppe, int position)
{
    return {index, aktion, QString::fromUtf8(titel), QString::fromUtf8(kategorie), gruppe, position};
}

} // namespace

const std::vector<Arbeitsbereich> &Arbeitsbereiche()
{
    // Row n, counted from 1, must hold the area with index n, because ArbeitsbereichZuIndex looks
    // up by place: a new area goes at the end with the next number, and a row moved or removed
    // would shift the ones after it. Gruppe -1 keeps an area out of the navigation groups, as for
    // Kassenbuch and Anmeldung. Kategorie is independent of Gruppe: Dokumentenverwaltung has the
    // category Stammdaten but stands in ngOffice.
    static const std::vector<Arbeitsbereich> bereiche = {
        b(iabKunden, "ActionKundenAnzeigen", "Kunden", "Stammdaten", ngStammdaten, 0),
        b(iabLieferanten, "ActionLieferantenAnzeigen", "Lieferanten", "Stammdaten", ngStammdaten, 1),
        b(iabInteressenten, "", "Interessenten", "Stammdaten", ngStammdaten, 2),
        b(iabAllgemeineKontakte, "", "Allgemeine Kontakte", "Stammdaten", ngStammdaten, 3),
        b(iabProdukte, "ActionProdukteAnzeigen", "Produkte", "Stammdaten", ngStammdaten, 5),
        b(iabBriefe, "ActionBriefeAnzeigen", "Briefe", "Büro", ngOffice, 2),
        b(iabUebersischt, "ActionFirmenUebersichtAnzeigen", "Übersicht", "Büro", ngOffice, 0),
        b(iabKalender, "ActionKalenderAnzeigen", "Kalender", "Büro", ngOffice, 1),
        b(iabAngebote, "ActionAngeboteAnzeigen", "Angebote", "Verkauf", ngVerkauf, 0),
        b(iabAuftraege, "ActionAuftraegeAnzeigen", "Aufträge", "Verkauf", ngVerkauf, 1),
        b(iabLieferscheine, "ActionLieferscheineAnzeigen", "Lieferscheine", "Verkauf", ngVerkauf, 2),
        b(iabRechnungen, "ActionRechnungenAnzeigen", "Rechnungen", "Finanzen", ngFinanzen, 0),
        b(iabMahnungen, "ActionMahnungenAnzeigen", "Mahnungen", "Finanzen", ngFinanzen, 2),
        b(iabKassenbuch, "", "Kassenbuch", "Finanzen", -1, 0),
        b(iabZahlungen, "ActionZahlungenAnzeigen", "Bank- und Kassenbuchzahlungen", "Finanzen", ngFinanzen, 3),
        b(iabGutschriften, "ActionGutschriftenAnzeigen", "Gutschriften", "Finanzen", ngFinanzen, 1),
        b(iabDokumentenVerwaltung, "ActionDokumentenverwaltungAnzeigen", "Dokumentenverwaltung", "Stammdaten", ngOffice, 3),
        b(iabBenutzerAnmeldung, "", "Anmeldung", "Benutzer", -1, 0),
        b(iabDatensicherungsVorlagen, "ActionDatensicherungsVorlagenAnzeigen", "Datensicherungsvorlagen", "Sonstiges", ngSonstiges, 0),
        b(iabDruckLayoutWerkstatt, "ActionDruckLayoutWerkstattAnzeigen", "Drucklayout-Werkstatt", "Büro", ngOffice, 4),
        b(iabAuswertungenUmsatz, "ActionAuswertungenUmsatz", "Umsatz", "Auswertungen", ngAuswertungen, 0),
        b(iabAnsprechpartner, "ActionAnsprechpartnerAnzeigen", "Ansprechpartner", "Stammdaten", ngStammdaten, 4),
        b(iabKontaktKontoStatus, "ActionKontaktkontenStatusAnzeigen", "Kundenkonten", "Finanzen", ngFinanzen, 4),
        b(iabAuswertungenOffenePosten, "ActionAuswertungenOffenePosten", "Offene Posten", "Auswertungen", ngAuswertungen, 1),
        b(iabGekaufteProdukteDerKunden, "ActionAuswertungenGekaufteProdukteDerKunden", "Gekaufte Produkte der Kunden", "Auswertungen", ngAuswertungen, 2),
        b(iabAuswertungenAuftragseingang, "ActionAuftragseingang", "Auftragseingang", "Auswertungen", ngAuswertungen, 3),
        b(iabBestellungen, "ActionBestellungenAnzeigen", "Bestellungen", "Einkauf", ngEinkauf, 1),
        b(iabPreisanfragen, "ActionPreisanfragenAnzeigen", "Preisanfragen", "Einkauf", ngEinkauf, 0),
        b(iabGelieferteProdukteDerLieferanten, "ActionAuswertungenGelieferteProdukteDerLieferanten", "Gelieferte Produkte der Lieferanten", "Auswertungen", ngAuswertungen, 4),
        b(iabAuswertungenRohertrag, "ActionAuswertungenRohertrag", "Rohertrag", "Auswertungen", ngAuswertungen, 5),
        b(iabBestellvorschlaege, "ActionBestellvorschlaegeAnzeigen", "Bestellvorschläge", "Einkauf", ngEinkauf, 2),
        b(iabInventuren, "ActionInventurenAnzeigen", "Inventuren", "Bestand", ngBestandsverwaltung, 0),
        b(iabWarenbuchungen, "ActionWarenbuchungenAnzeigen", "Warenbuchungen", "Bestand", ngBestandsverwaltung, 1),
        b(iabBestandsuebersicht, "ActionBestandsuebersichtAnzeigen", "Bestandsübersicht", "Bestand", ngBestandsverwaltung, 2),
    };
    return bereiche;
}

// Index 1 gives the first row, Kunden; 0 and numbers past the last row give null, so callers must
// test the result. The pointer stays valid because the static table is never changed after it is
// built.
const Arbeitsbereich *ArbeitsbereichZuIndex(int index)
{
    const auto &alle = Arbeitsbereiche();
    if (index < 1 || index > int(alle.size()))
        return nullptr;
    return &alle[size_t(index - 1)];
}

QString NavigationsGruppenTitel(int gruppe)
{
    // The titles must stand in the order of the group numbers, since the number is used directly
    // as the index. A group outside the range, such as -1, gets an empty title.
    static const char *const titel[ngAnzahl] = {"Favoriten", "Stammdaten", "Büro", "Einkauf", "Verkauf", "Finanzen",
                                               "Bestandsverwaltung", "Marketing", "Auswertungen", "Sonstiges"};
    return gruppe >= 0 && gruppe < ngAnzahl ? QString::fromUtf8(titel[gruppe]) : QString();
}

// The place of a link in the result is its Position. A link without an action gets the index 0,
// which no area has, so it can be told from one that opens something.
std::vector<NavigationsLink> NavigationsLinks(int gruppe)
{
    std::vector<NavigationsLink> links;
    for (const Arbeitsbereich &a : Arbeitsbereiche()) {
        if (a.Gruppe != gruppe)
            continue;
        // Rows do not come in display order, so the list grows as needed. For ngOffice, Briefe
        // comes first with position 2 and makes three places; Übersicht and Kalender then fill 0
        // and 1, and positions 3 and 4 extend the list. Within a group the positions must be
        // unique and without gaps: a second row with the same one would replace the first, and a
        // gap would stay as an empty link.
        if (int(links.size()) <= a.Position)
            links.resize(size_t(a.Position + 1));
        // Links without an action (Interessenten, Allgemeine Kontakte) are shown but do nothing.
        links[size_t(a.Position)] = {a.Titel, *a.Aktion ? a.Index : 0};
    }
    return links;
}
