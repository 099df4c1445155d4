#pragma once

#include <QtGlobal>

// The few document-model types the foundation needs now; the document model extends this module.

enum TPositionsTyp : quint8 { ptNormal, ptFreierArtikel, ptFreierText, ptAlternativ, ptAlternativFrei, ptSeitenumbruch };

// Whether a row is priced in a currency of its own: only a catalogue row (normal or alternative)
// that names one. Its foreign prices are in that currency at its own rate; every other row's
// foreign prices are in the document's currency at the head's rate, whatever currency it carries.
inline bool ZeileMitEigenerWaehrung(int PositionsTyp, int Waehrung)
{
    return (PositionsTyp == ptNormal || PositionsTyp == ptAlternativ) && Waehrung >= 1;
}

enum TMahnungsArt : quint8 { maKeineAngabe, maEinzelmahnung, maSammelmahnung };

// An amount in own and in the document's foreign currency.
struct TPreis
{
    double Eigenwaehrung = 0.0;
    double Fremdwaehrung = 0.0;
};
