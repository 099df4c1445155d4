#include "uUN_Konfiguration.h"
#include "QuantityFormat.h"

#include "platform/format/NumberFormat.h"

namespace {
std::function<const TGrundEinstellungen *()> &quelle()
{
    static std::function<const TGrundEinstellungen *()> q;
    return q;
}
} // namespace

const TGrundEinstellungen *AktiveGrundEinstellungen()
{
    return quelle() ? quelle()() : nullptr;
}

void setGrundEinstellungenQuelle(std::function<const TGrundEinstellungen *()> q)
{
    quelle() = std::move(q);
}

QString MengenFormat()
{
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    if (ge && !ge->AnzeigeFormatMengen.isEmpty())
        return ge->AnzeigeFormatMengen;
    static const QString eingebaut = TGrundEinstellungen{}.AnzeigeFormatMengen;
    return eingebaut;
}

QString MengeAlsText(double Wert) { return ferolt::format::formatFloat(MengenFormat(), Wert); }
