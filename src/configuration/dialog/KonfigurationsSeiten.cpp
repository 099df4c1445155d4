#include "KonfigurationsSeiten.h"

#include "ui/grids/uUN_GridActionsBereitstellen.h"

namespace ferolt::configurationdialog {

namespace {

std::array<SeitenFabrik, AnzahlSeiten> &fabriken()
{
    static std::array<SeitenFabrik, AnzahlSeiten> f;
    return f;
}

bool erteilt(const char *recht)
{
    const auto &r = gridAktionsDienste().rechtErteilt;
    return r && r(QString::fromLatin1(recht));
}

} // namespace

const std::array<TKonfigurationsSeitenEintrag, AnzahlSeiten> &KonfigurationsSeitenTabelle()
{
    static const std::array<TKonfigurationsSeitenEintrag, AnzahlSeiten> tabelle{{
        {0, "Ausgabeoptionen", "TFR_Konfiguration_L_Ausgabeoptionen01", "Lokal -> Ausgabeoptionen", true, 0},
        {1, "Netzwerk && Internet", "TFR_Konfiguration_L_NetzwerkInternet01", "Lokal -> Netzwerk && Internet", true, 1},
        {2, "Firmendaten", "TFR_Konfiguration_G_Firmendaten01", "Global -> Firmendaten", false, 0},
        {3, "Standardwerte", "TFR_Konfiguration_G_Standardwerte01", "Global -> Standardwerte", false, 1},
        {4, "Nummernkreise - Stammdaten", "TFR_Konfiguration_G_NummernkreiseStammdaten01",
         "Global -> Nummernkreise -> Stammdaten", false, 3},
        {5, "Nummernkreise - Vorgänge", "TFR_Konfiguration_G_NummernkreiseVorgaenge01", "Global -> Nummernkreise -> Vorgänge",
         false, 4},
        {6, "Individuelle Felder - Stammdaten", "TFR_Konfiguration_G_IndividuelleFelderStammdaten01",
         "Global -> Individuelle Felder -> Stammdaten", false, 5},
        {7, "Individuelle Felder - Vorgänge", "TFR_Konfiguration_G_IndividuelleFelderVorgaenge01",
         "Global -> Individuelle Felder -> Vorgänge", false, 6},
        {8, "Nummernkreisverwaltung", "TFR_Konfiguration_G_NummernkreiseVerwaltung01", "Global -> Nummernkreise -> Verwaltung",
         false, 2},
        {9, "Dokumentenverwaltung", "TFR_Konfiguration_G_Dokumentenverwaltung01", "Global -> Dokumentenverwaltung", false, 7},
        {10, "Tabellen", "TFR_Konfiguration_L_Tabellen01", "Lokal -> Tabellen", true, 2},
        {11, "Druck- und Exportoptionen", "TFR_Konfiguration_G_DruckUndExportOptionen01", "Global -> Druck- und Exportoptionen",
         false, 8},
    }};
    return tabelle;
}

const TKonfigurationsSeitenEintrag *KonfigurationsSeite(int LinkIndex)
{
    if (LinkIndex < 0 || LinkIndex >= AnzahlSeiten)
        return nullptr;
    return &KonfigurationsSeitenTabelle()[size_t(LinkIndex)];
}

const std::array<int, 3> &LokaleLinks()
{
    static const std::array<int, 3> l{0, 1, 10};
    return l;
}

const std::array<int, 9> &GlobaleLinks()
{
    static const std::array<int, 9> l{2, 3, 8, 4, 5, 6, 7, 9, 11};
    return l;
}

const std::array<int, AnzahlSeiten> &SchliessReihenfolge()
{
    static const std::array<int, AnzahlSeiten> r{0, 10, 1, 2, 3, 8, 4, 5, 6, 7, 9, 11};
    return r;
}

const std::array<int, AnzahlSeiten> &PruefReihenfolge()
{
    static const std::array<int, AnzahlSeiten> r{0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    return r;
}

QString RechtFuerSeite(int LinkIndex)
{
    const TKonfigurationsSeitenEintrag *e = KonfigurationsSeite(LinkIndex);
    return QString::fromLatin1(e && e->Lokal ? "xEinstellungen_LokaleEinstellungenBearbeiten"
                                              : "xEinstellungen_GlobaleEinstellungenBearbeiten");
}

bool LokalesRechtErteilt() { return erteilt("xEinstellungen_LokaleEinstellungenBearbeiten"); }

bool GlobalesRechtErteilt() { return erteilt("xEinstellungen_GlobaleEinstellungenBearbeiten"); }

bool OnlineUpdateRechtErteilt() { return erteilt("xEinstellungen_OnlineUpdateEinstellungenBearbeiten"); }

SeitenFabrik KonfigurationsSeiteRegistrieren(int LinkIndex, SeitenFabrik fabrik)
{
    if (LinkIndex < 0 || LinkIndex >= AnzahlSeiten)
        return {};
    SeitenFabrik vorher = std::move(fabriken()[size_t(LinkIndex)]);
    fabriken()[size_t(LinkIndex)] = std::move(fabrik);
    return vorher;
}

const SeitenFabrik &KonfigurationsSeitenFabrik(int LinkIndex)
{
    static const SeitenFabrik keine;
    if (LinkIndex < 0 || LinkIndex >= AnzahlSeiten)
        return keine;
    return fabriken()[size_t(LinkIndex)];
}

} // namespace ferolt::configurationdialog
