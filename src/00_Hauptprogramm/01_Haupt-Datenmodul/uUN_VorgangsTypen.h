#pragma once

#include <QtGlobal>

// The few document-model types the foundation needs now; the document model extends this module.

enum TPositionsTyp : quint8 { ptNormal, ptFreierArtikel, ptFreierText, ptAlternativ, ptAlternativFrei, ptSeitenumbruch };

enum TMahnungsArt : quint8 { maKeineAngabe, maEinzelmahnung, maSammelmahnung };

// An amount in own and in the document's foreign currency.
struct TPreis
{
    double Eigenwaehrung = 0.0;
    double Fremdwaehrung = 0.0;
};
