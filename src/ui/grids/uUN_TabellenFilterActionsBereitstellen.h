#pragma once

// Fills the popup menu of an overview's "Zeitraumfilter" button with the four ways the period
// strip shows.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <cstdint>
#include <functional>

class QMenu;
class QObject;

// The four radio entries (hidden, complete, detailed, quick choices) in one exclusive group
// owned by the menu, marked by the current period criteria; a click sets that view option,
// refreshes the strip of the kind and then calls nachKlick. Shared by the button menu and the
// grid's "Ansicht-Optionen".
void ZeitraumAnsichtsEintraegeHinzufuegen(QMenu *Menu, TUebersichtsArt UebersichtsArt, std::function<void()> nachKlick);

class TTabellenFilterActionsBereitstellen
{
public:
    TTabellenFilterActionsBereitstellen() = default;
    ~TTabellenFilterActionsBereitstellen() { tfabPopupMenu = nullptr; }

    // 254 for no menu; else 0.
    std::uint8_t AktualisiereTabellenFilterZeiger(QMenu *AktuellesPopupMenu, TUebersichtsArt AktuelleUebersichtsArt);
    // 255 without a menu; else 0.
    std::uint8_t ErgaenzeMenuEintraege();

    QMenu *tfabPopupMenu = nullptr;
    TUebersichtsArt tfabUebersichtsArt = uaKeineAngabe;
    TTabellenfilterArt tfabTabellenfilterArt = tfaKeineAngabe;
    std::function<void(TTabellenFilterActionsBereitstellen *Sender)> tfaMenuItemClickEvent;
    std::function<void(TTabellenFilterActionsBereitstellen *Sender)> ButtonAnpassungsEvent;
};
