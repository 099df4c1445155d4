/*
 * Resets document records to their initial state, asks the user how to settle a currency mismatch,
 * and orders the documents a conversion has created. Each reset assigns a freshly built record, so
 * the starting values live in the member defaults of the struct and a new field needs its default
 * there. The ordering repeatedly takes the entry that the index search picks out of a working copy
 * and appends it to the caller's list.
 */
#include "uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"

#include <algorithm>

namespace ferolt::documents {

void InitialisierePreis(TPreis &Preis) { Preis = TPreis{}; }
void InitialisiereVorgangsBenutzer(TVorgangsBenutzer &Benutzer) { Benutzer = TVorgangsBenutzer{}; }
void InitialisiereVorgangsKontakt(TVorgangsKontakt &Kontakt) { Kontakt = TVorgangsKontakt{}; }
void InitialisiereVorgangsPerson(TVorgangsPerson &Person) { Person = TVorgangsPerson{}; }
void InitialisiereIndividuelleFelder(TIndividuelleFelder &Felder) { Felder = TIndividuelleFelder{}; }
void InitialisiereKurzBeschreibung(TKurzBeschreibung &KurzBeschreibung) { KurzBeschreibung = TKurzBeschreibung{}; }
void InitialisiereVorgangsPreisBerechnung(TVorgangsPreisBerechnung &PreisBerechnung)
{
    PreisBerechnung = TVorgangsPreisBerechnung{};
}
void InitialisiereVorgangMehrwertSteuer(TVorgangMehrwertSteuer &MehrwertSteuer) { MehrwertSteuer = TVorgangMehrwertSteuer{}; }
void InitialisiereVorgangBankDaten(TVorgangBankDaten &BankDaten) { BankDaten = TVorgangBankDaten{}; }
void InitialisiereVorgangsMahnwesen(TVorgangsMahnwesen &Mahnwesen) { Mahnwesen = TVorgangsMahnwesen{}; }
void InitialisierePositionsLieferdaten(TPositionsLieferdaten &Lieferdaten) { Lieferdaten = TPositionsLieferdaten{}; }
// Both kinds go back to -1, but the chain, document and position IDs go back to 0, so test the
// kind to recognise an unset link.
void InitialisiereVorgangskettenPosition(TVorgangskettenPosition &KettenPosition)
{
    KettenPosition = TVorgangskettenPosition{};
}
// The exchange rate restarts at 1.0, not 0, which leaves an amount unchanged when multiplied or
// divided by it.
void InitialisierePositionsPreisErgebnis(TPositionsPreisErgebnis &Ergebnis) { Ergebnis = TPositionsPreisErgebnis{}; }
void InitialisiereProduktKontaktKonditionen(TProduktKontaktKonditionen &Konditionen)
{
    Konditionen = TProduktKontaktKonditionen{};
}

TWaehrungsbehandlungVorgaenge ErfrageWaehrungsbehandlungVorgang(std::int32_t PreisWaehrungsID,
                                                                 std::int32_t VorgangsWaehrungsID,
                                                                 const ferolt::lookups::TWaehrungen *Waehrungen)
{
    if (!Waehrungen) {
        // Without a session there may be no lists either; the pointer then stays null, both names
        // are empty and the question is still asked.
        const ferolt::lookups::LookupLists *lists = ferolt::lookups::LookupLists::current();
        Waehrungen = lists ? &lists->ksdWaehrungen : nullptr;
    }
    // A currency missing from the list gives an empty name.
    const QString vorgang = Waehrungen ? Waehrungen->wrgHoleEintrag(VorgangsWaehrungsID).wrBezeichnung : QString();
    const QString preis = Waehrungen ? Waehrungen->wrgHoleEintrag(PreisWaehrungsID).wrBezeichnung : QString();
    // The names are stored text: concatenated, never used as a format.
    const QString text = QStringLiteral("Die Währung des aktuellen Vorgangs lautet \"") + vorgang
                         + QStringLiteral("\". Die Währung des aktuellen Produktpreises lautet \"") + preis
                         + QStringLiteral("\".\r\n\r\nSoll die Währung des Vorgangs auf \"") + preis
                         + QStringLiteral("\" umgestellt werden (alle bisher eingegebenen Preise werden dabei "
                                          "umgerechnet) oder soll der aktuelle Preis in die Vorgangswährung "
                                          "umgerechnet werden?");
    const int antwort = AuswahlMitEigenenSchaltflaechen(
        text, {QStringLiteral("Vorgangswährung umstellen"), QStringLiteral("Vorgangswährung beibehalten")});
    return antwort == 100 ? wbvgVorgangswaehrungUmstellen : wbvgVorgangswaehrungBeibehalten;
}

int IndexDerKleinstenVorgangsArt(const TErstellteVorgangsListe &Liste)
{
    int index = -1;
    // The strict comparison keeps the earlier entry on a tie, which is what makes the ordering
    // built on it stable. For kinds 3, 1, 1 the result is index 1.
    for (int i = 0; i < Liste.size(); ++i)
        if (index < 0 || Liste[i].VorgangsArt < Liste[index].VorgangsArt)
            index = i;
    return index;
}

std::uint8_t ErstellteVorgangsListeErgaenzenUndSortieren(TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                                        TErstellteVorgangsListe &Liste)
{
    // An empty list stays empty even with a valid source ID, so the source never stands in it
    // alone.
    if (Liste.isEmpty())
        return 0;
    TErstellteVorgangsListe arbeitsListe = Liste;
    if (VorgangsID >= 0) {
        TErstellterVorgang quelle;
        quelle.VorgangsID = VorgangsID;
        quelle.VorgangsArt = VorgangsArt;
        arbeitsListe.append(quelle);
    }
    Liste.clear();
    Liste.reserve(arbeitsListe.size());
    // The loop condition guarantees a valid index for takeAt. Kinds 3, 1, 3 plus a source of kind
    // 1 come out as 1, 1 (source), 3, 3.
    while (!arbeitsListe.isEmpty())
        Liste.append(arbeitsListe.takeAt(IndexDerKleinstenVorgangsArt(arbeitsListe)));
    return 0;
}

} // namespace ferolt::documents
