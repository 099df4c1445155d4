#pragma once

// The twelve pages of the configuration dialog: link, frame class, heading, whether the page is
// local (the user's and the workstation's) or global (the company's), and its tab in the
// dialog's inner page control. Each page's library registers the factory that builds it; a link
// without a factory is disabled.

#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace ferolt::configurationdialog {

class TFO_KonfigurationAnzeigenDM;
class ConfigurationPage;

constexpr int AnzahlSeiten = 12;

struct TKonfigurationsSeitenEintrag
{
    int LinkIndex;
    const char *Link;       // the caption of the link on the left
    const char *FrameKlasse;
    const char *Ueberschrift;
    bool Lokal;
    int InnererTab;         // tab of the local or the global inner page control
};

// By link index 0-11.
const std::array<TKonfigurationsSeitenEintrag, AnzahlSeiten> &KonfigurationsSeitenTabelle();
// The entry of a link index; none outside 0-11.
const TKonfigurationsSeitenEintrag *KonfigurationsSeite(int LinkIndex);

// The links of the navigation groups from top to bottom.
const std::array<int, 3> &LokaleLinks();
const std::array<int, 9> &GlobaleLinks();
// The order in which the pages take over their values and are freed when the dialog closes.
const std::array<int, AnzahlSeiten> &SchliessReihenfolge();
// The order of the pages' checks.
const std::array<int, AnzahlSeiten> &PruefReihenfolge();

// The right a page needs (xEinstellungen_LokaleEinstellungenBearbeiten for the local pages,
// xEinstellungen_GlobaleEinstellungenBearbeiten for the others).
QString RechtFuerSeite(int LinkIndex);
bool LokalesRechtErteilt();
bool GlobalesRechtErteilt();
// The online update's settings (when to check, where to keep the downloads) have a right of their own.
bool OnlineUpdateRechtErteilt();

// Builds a page as a child of the tab it is shown in.
using SeitenFabrik = std::function<ConfigurationPage *(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)>;
// Registers (or with an empty factory removes) the factory of a page; returns the one it
// replaces. Indexes outside 0-11 are ignored.
SeitenFabrik KonfigurationsSeiteRegistrieren(int LinkIndex, SeitenFabrik fabrik);
const SeitenFabrik &KonfigurationsSeitenFabrik(int LinkIndex);

} // namespace ferolt::configurationdialog
