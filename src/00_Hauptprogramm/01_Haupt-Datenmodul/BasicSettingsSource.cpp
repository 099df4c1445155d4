#include "uUN_Konfiguration.h"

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
