#pragma once

#include "VocabularyEnums.h"

#include <QString>
#include <cstdint>
#include <functional>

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

// What the configuration needs of the currency list: the base currency, a currency's symbol and
// a call after each reload. The lookup library's currency list is one; the configuration sees
// only this, so it does not depend on the lookups.
class CurrencySource
{
public:
    virtual ~CurrencySource() = default;
    virtual const TWaehrung &StandardWaehrung() const = 0;
    virtual QString WaehrungsKuerzelZuWaehrungsID(std::int32_t ZuID) const = 0;
    virtual void setNachAktualisierung(std::function<void()> f) = 0;
};
