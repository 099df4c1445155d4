#pragma once

// One object of each lookup list, registered with the holder of the caches so that its
// full load and its reload of changed lists reach them. The program makes one set after the
// process-wide services exist and keeps it as long as they live; current() finds it.

#include "uUN_Anreden.h"
#include "uUN_DokumentKategorien.h"
#include "uUN_Kalkulationsvorlagen.h"
#include "uUN_Konditionen.h"
#include "uUN_Kontaktkategorien.h"
#include "uUN_Laender.h"
#include "uUN_MehrwertSteuerSaetze.h"
#include "uUN_NummernKreise.h"
#include "uUN_Preislisten.h"
#include "uUN_ProduktListen.h"
#include "uUN_Sprachen.h"
#include "uUN_StandardTexte.h"
#include "uUN_TextBausteine.h"
#include "uUN_Textvariablen.h"
#include "uUN_UmsatzsteuerBefreiung.h"
#include "uUN_VorgangsListen.h"
#include "uUN_Waehrungen.h"

class TGlobal;
class TKleinstammdaten;

namespace ferolt::lookups {

class LookupLists
{
public:
    // Registers every list's reload with the holder; the destructor takes them back.
    explicit LookupLists(TKleinstammdaten &holder);
    ~LookupLists();
    LookupLists(const LookupLists &) = delete;
    LookupLists &operator=(const LookupLists &) = delete;

    // The set made last and still alive; null when there is none.
    static LookupLists *current();

    // Forgets the holder without touching it (it may be gone already); the destructor then
    // takes nothing back.
    void vomHalterLoesen() { m_holder = nullptr; }
    const TKleinstammdaten *halter() const { return m_holder; }

    TLaender ksdLaender;
    TBundeslaender ksdBundeslaender;
    TAnreden ksdAnreden;
    TBriefanreden ksdBriefanreden;
    TTitel ksdTitel;
    TKontaktkategorien ksdKontaktkategorien;
    TLieferkonditionen ksdLieferkonditionen;
    TZahlungskonditionen ksdZahlungskonditionen;
    TPreislisten ksdPreislisten;
    TProduktEinheiten ksdProduktEinheiten;
    TProduktKategorien ksdProduktKategorien;
    TTextBausteine ksdTextBausteine;
    TMehrwertSteuerSaetze ksdMehrwertSteuerSaetze;
    TAngebotsKategorien ksdAngebotsKategorien;
    TAngebotsStatuus ksdAngebotsStatuus;
    TAuftragsKategorien ksdAuftragsKategorien;
    TAuftragsStatuus ksdAuftragsStatuus;
    TLieferscheinKategorien ksdLieferscheinKategorien;
    TLieferscheinStatuus ksdLieferscheinStatuus;
    TRechnungsKategorien ksdRechnungsKategorien;
    TGutschriftsKategorien ksdGutschriftsKategorien;
    TPreisanfrageKategorien ksdPreisanfrageKategorien;
    TPreisanfrageStatuus ksdPreisanfrageStatuus;
    TBestellKategorien ksdBestellKategorien;
    TBestellStatuus ksdBestellStatuus;
    TBriefKategorien ksdBriefKategorien;
    TBriefStatuus ksdBriefStatuus;
    TStandardTexte ksdStandardText;
    TWaehrungen ksdWaehrungen;
    TSprachen ksdSprachen;
    TTextvariablen ksdTextvariablen;
    TUmsatzsteuerBefreiung ksdUmsatzSteuerBefreiung;
    TKalkulationsvorlagen ksdKalkulationsvorlagen;
    // Loaded by their users with a kind; the holder's reload repeats the last kind loaded.
    TDokumentKategorien ksdDokumentKategorien;
    TNummernKreise ksdNummernKreise;

private:
    TKleinstammdaten *m_holder;
    LookupLists *m_previous;
};

// Makes the session's set of lists for TGlobal's holder, replacing the set made before (which
// gives its registrations back when it was made for the same holder). The set stays until
// releaseLookupLists() or the next call; at program end it goes without touching the holder.
LookupLists &installLookupLists(TGlobal &global);
// Ends the session's set (at logoff); nothing when there is none.
void releaseLookupLists();

} // namespace ferolt::lookups
