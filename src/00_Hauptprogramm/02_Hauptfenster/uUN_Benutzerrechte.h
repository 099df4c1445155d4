#pragma once

#include "uUN_BenutzerrechteKatalog.h"

#include <QString>
#include <vector>

namespace db { class FbTransaction; }
using db::FbTransaction;

// How a right is granted.
enum TBenutzerrechtArt { rkRechtID, rkImmer, rkNie };

struct TBenutzerrecht
{
    bool RechtErteilt = false;
    bool RechtAktiv = false; // kept for the stored layout; nothing sets or reads it
};

// The rights of the logged-on user's group, one field per right of the catalogue.
class TBenutzerrechte
{
public:
#define FEROLT_RECHT_FELD(bereich, aktion, id, art, bereichText, aktionText) TBenutzerrecht x##bereich##_##aktion;
    FEROLT_BENUTZERRECHTE(FEROLT_RECHT_FELD)
#undef FEROLT_RECHT_FELD

    // Every right false except the always-granted ones.
    void RechteZuruecksetzen();
    // Grants the right of this RIGHTID; false for an ID that no right has.
    bool RechtIDErteilen(int rechtID);
    // Loads the rights of a group from SUP_GRANTED_USERRIGHTS (no transaction: the main one).
    // Database failures pass to the caller.
    void HoleRechte(int gruppenID, FbTransaction *transaktion = nullptr);
    // Counts every change of any rights held: what was built for the rights of an earlier
    // stand (a kept editing frame) is not handed to the next user.
    static unsigned long long Stand();
};

// One line of the catalogue with the field it maps to.
struct TBenutzerrechtEintrag
{
    const char *Bereich;
    const char *Aktion;
    const char *FeldName;   // "x" + area + "_" + action
    int RechtID;            // 0 where the right has none
    TBenutzerrechtArt Art;
    QString BereichText;    // SYS_USER_RIGHTS.CATEGORY
    QString AktionText;     // SYS_USER_RIGHTS.LABEL
    TBenutzerrecht TBenutzerrechte::*Feld;
};

// All rights in declaration order.
const std::vector<TBenutzerrechtEintrag> &BenutzerrechteKatalog();
// The catalogue line of a RIGHTID, nullptr when none has it.
const TBenutzerrechtEintrag *BenutzerrechtZuRechtID(int rechtID);
// Whether the rights hold the list right of a work area (ordinal of TIndexAnsichtsBereich).
bool AnsichtsBereichRechtPruefen(const TBenutzerrechte &rechte, int bereich);
