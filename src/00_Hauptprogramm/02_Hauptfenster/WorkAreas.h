#pragma once

// The 34 work areas of the main window: caption, place in the navigation bar, the action that
// shows them, and what a user must hold to open them.

#include <QString>
#include <vector>

class TBenutzerrechte;

// Navigation groups, top to bottom.
enum NavigationsGruppe : int {
    ngFavoriten, ngStammdaten, ngOffice, ngEinkauf, ngVerkauf, ngFinanzen, ngBestandsverwaltung, ngMarketing,
    ngAuswertungen, ngSonstiges, ngAnzahl
};

struct Arbeitsbereich
{
    int Index;           // ordinal of TIndexAnsichtsBereich
    const char *Aktion;  // the action that shows it; empty for areas without one
    QString Titel;       // caption of its action and its page
    QString Kategorie;   // action category
    int Gruppe;          // navigation group, -1 without a link
    int Position;        // position of its link in the group
};

// Areas 1 to 34 in area order.
const std::vector<Arbeitsbereich> &Arbeitsbereiche();
// The area of an index, nullptr for 0 and out of range.
const Arbeitsbereich *ArbeitsbereichZuIndex(int index);
// Caption of a navigation group.
QString NavigationsGruppenTitel(int gruppe);
// Links of a group in order: captions and the areas they show (0 for links without an action).
struct NavigationsLink
{
    QString Titel;
    int Bereich;
};
std::vector<NavigationsLink> NavigationsLinks(int gruppe);
