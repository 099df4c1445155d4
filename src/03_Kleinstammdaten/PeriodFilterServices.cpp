#include "PeriodFilterServices.h"

#include "configuration/Konfiguration.h"
#include "configuration/uUN_TabellenFilterEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "uUN_MonatsListen.h"
#include "platform/core/FeroltException.h"
#include "ui/grids/uUN_Tabellenfilter.h"

namespace ferolt::lookups {

void installPeriodFilterServices()
{
    TabellenfilterDienste &d = tabellenfilterDienste();
    d.gespeicherteEinstellung = [](int slot, TTabellenfilterZeitraumAnsichtsOption &ansicht,
                                   TTabellenfilterZeitraumDatumsOption &datum) {
        const TGlobal *g = Global();
        const configuration::TTabellenFilterEinstellungen *e =
            g && g->glKonfiguration ? g->glKonfiguration->TabellenFilterEinstellungen() : nullptr;
        if (!e)
            return false;
        const configuration::TTabellenFilterEinstellung *paare[] = {
            &e->tfeAngebote, &e->tfeAuftraege, &e->tfeLieferscheine, &e->tfeRechnungen,
            &e->tfeGutschriften, &e->tfeMahnungen, &e->tfeBriefe, &e->tfePreisanfragen,
            &e->tfeBestellungen, &e->tfeZahlungseingaenge, &e->tfeInventuren, &e->tfeWarenbuchungen};
        if (slot < 0 || slot >= 12)
            return false;
        ansicht = paare[slot]->AnsichtsOption;
        datum = paare[slot]->DatumsOption;
        return true;
    };
    d.monate = [](ui::PickItemList &l) {
        try {
            FuelleMonatsComboBox(nullptr, l, true);
        } catch (const FeroltException &) {
            l.clear();
        }
    };
    d.tage = [](ui::PickItemList &l, std::int16_t jahr, std::int16_t monat) {
        FuelleZahlenComboBox(l, jahr, monat, true);
    };
}

} // namespace ferolt::lookups
