#pragma once

// The captions and states of the custom fields (INDIVIDUAL01-20) of each kind of record.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::configuration {

struct TIndividuellesFeld
{
    QString Beschriftung;
    bool Aktiviert = false;
};
using TListeIndividuelleFelder = QList<TIndividuellesFeld>;

class TIndividuelleFelder
{
public:
    // FIELD_TYPE 1 customers ... 12 letters, 13 price requests, 14 purchase orders; a field's
    // position in its kind's list is its number (0 is INDIVIDUAL01).
    static constexpr int AnzahlArten = 14;
    std::array<TListeIndividuelleFelder, AnzahlArten> ifListen;

    // 0; the rows are read by kind and ID, so each caption labels its own column.
    std::uint8_t IndividuelleFelderAusDatenbankHolen(db::FbTransaction *Transaktion);

    // The kind's list for a data kind; null for a kind without custom fields.
    const TListeIndividuelleFelder *Liste(TDatenArt DatenArt) const;
    int AnzahlFelder(TDatenArt DatenArt) const;
    int AnzahlAktivierteFelder(TDatenArt DatenArt) const;
    // The empty field for a number outside the list.
    TIndividuellesFeld Feld(TDatenArt DatenArt, int Nummer) const;

#define FEROLT_INDIVIDUAL_KIND(name, art)                                                                              \
    int AnzahlFelder##name() const { return AnzahlFelder(art); }                                                    \
    int AnzahlAktivierteFelder##name() const { return AnzahlAktivierteFelder(art); }                                \
    TIndividuellesFeld ifHoleFeld##name(int Nummer) const { return Feld(art, Nummer); }                             \
    TIndividuellesFeld name(int Nummer) const { return Feld(art, Nummer); }
    FEROLT_INDIVIDUAL_KIND(Kunden, daKunden)
    FEROLT_INDIVIDUAL_KIND(Lieferanten, daLieferanten)
    FEROLT_INDIVIDUAL_KIND(Interessenten, daInteressenten)
    FEROLT_INDIVIDUAL_KIND(AllgemeineKontakte, daAllgemeineKontakte)
    FEROLT_INDIVIDUAL_KIND(Produkte, daProdukte)
    FEROLT_INDIVIDUAL_KIND(Angebote, daAngebote)
    FEROLT_INDIVIDUAL_KIND(Auftraege, daAuftraege)
    FEROLT_INDIVIDUAL_KIND(Lieferscheine, daLieferscheine)
    FEROLT_INDIVIDUAL_KIND(Rechnungen, daRechnungen)
    FEROLT_INDIVIDUAL_KIND(Mahnungen, daMahnungen)
    FEROLT_INDIVIDUAL_KIND(Gutschriften, daGutschriften)
    FEROLT_INDIVIDUAL_KIND(Briefe, daBriefe)
    FEROLT_INDIVIDUAL_KIND(Preisanfragen, daPreisanfragen)
    FEROLT_INDIVIDUAL_KIND(Bestellungen, daBestellungen)
#undef FEROLT_INDIVIDUAL_KIND

    // The caption of a field switched on while it had none: "Individuelles Feld 07" for field 7.
    static QString StandardBeschriftung(int FeldNummer);
    // The number after the ten-character prefix ("INDIVIDUAL07" gives 7); -1 when there is none.
    static int HoleFeldNummerVonFeldNamen(const QString &AktuellerFeldName);
    // Both ask the process-wide configuration's instance: false / empty without one.
    static bool IstIndividuellesFeldAktiviert(int FeldNummer, TDatenArt DatenArt);
    static QString HoleFeldBeschriftungZuFeldnummerUndDatenart(int FeldNummer, TDatenArt DatenArt);
};

} // namespace ferolt::configuration
