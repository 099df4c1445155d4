#pragma once

#include "VocabularyEnums.h"

#include <QString>
#include <cstdint>

// One cached currency with its amount formats. The record lives here so that the document
// field formats can take it; the currency list of the lookup library fills it.
struct TWaehrung
{
    std::int32_t wrID = 0;
    QString wrSymbol;
    QString wrBezeichnung;
    QString wrCode;
    double wrWechselKurs = 0.0;
    TPreisFormat wrFormat = pfWaehrungsZeichenVorangestellt;
    QString wrAnzeigeFormatBetraege;
    QString wrAnzeigeFormatBetraegeOhneWaehrung;
    QString wrAnzeigeFormatGerundeteBetraege;
    QString wrAnzeigeFormatGerundeteBetraegeOhneWaehrung;
    QString wrEditierFormatBetraege;
    QString wrFormatBetraegeFuerFormatierung;
    bool wrBasisWaehrung = false;
};
