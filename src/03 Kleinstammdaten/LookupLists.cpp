/*
 * Connects one set of lookup lists to the master-data holder, which can then reload each list
 * through the callback registered for its slot. The constructor registers the callbacks and makes
 * the new instance the current one; the destructor empties the same slots and hands the role back
 * to the instance before it. The callbacks refer to members of this object, so it must stay at its
 * address while they are registered, and the holder must outlive it. Nested instances have to be
 * destroyed in reverse order of construction.
 */
#include "LookupLists.h"

#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_Kleinstammdaten.h"

namespace ferolt::lookups {

namespace {
// Not owned: the pointer is set and reset by the constructor and destructor alone, with no lock of
// its own.
LookupLists *g_current = nullptr;
using S = TKleinstammdaten::Slot;
}

// Null until a first instance has been constructed, and again once the outermost one is gone, so
// callers have to test the result.
LookupLists *LookupLists::current() { return g_current; }

// The instance current until now is remembered before the body runs, because the destructor needs
// it to restore the former state.
LookupLists::LookupLists(TKleinstammdaten &holder)
    : m_holder(holder), m_previous(g_current)
{
    // A list whose reload raises database errors reports them as a failed load.
    auto reg = [&](S slot, auto &list, auto reload) {
        // The callback runs after this constructor has returned. It therefore copies the pointer
        // to the reload method but refers to the list itself, so that a reload fills the member
        // that readers of this object see.
        holder.CacheRegistrieren(slot, [&list, reload](db::FbTransaction *t) -> std::uint8_t {
            try {
                return (list.*reload)(t);
            } catch (const std::exception &) {
                // 254 is also what a list's own reload reports for a failed read, so the holder
                // sees one code for both. Exceptions not derived from std::exception pass through.
                return 254;
            }
        });
    };
    // Each line pairs a slot with its list and reload method. A slot added here must also be added
    // to the destructor's list.
    reg(S::ksdLaender, ksdLaender, &TLaender::LaenderlisteAktualisieren);
    reg(S::ksdBundeslaender, ksdBundeslaender, &TBundeslaender::BundeslaenderListeAktualisieren);
    reg(S::ksdAnreden, ksdAnreden, &TAnreden::AnredenlisteAktualisieren);
    reg(S::ksdBriefanreden, ksdBriefanreden, &TBriefanreden::BriefanredenlisteAktualisieren);
    reg(S::ksdTitel, ksdTitel, &TTitel::TitellisteAktualisieren);
    reg(S::ksdKontaktkategorien, ksdKontaktkategorien, &TKontaktkategorien::KontaktkategorienlisteAktualisieren);
    reg(S::ksdLieferkonditionen, ksdLieferkonditionen, &TLieferkonditionen::LieferkonditionenlisteAktualisieren);
    reg(S::ksdZahlungskonditionen, ksdZahlungskonditionen, &TZahlungskonditionen::ZahlungskonditionenlisteAktualisieren);
    reg(S::ksdPreislisten, ksdPreislisten, &TPreislisten::PreislistenlisteAktualisieren);
    reg(S::ksdProduktEinheiten, ksdProduktEinheiten, &TProduktEinheiten::ProduktEinheitenAktualisieren);
    reg(S::ksdProduktKategorien, ksdProduktKategorien, &TProduktKategorien::ProduktKategorienAktualisieren);
    reg(S::ksdMehrwertSteuerSaetze, ksdMehrwertSteuerSaetze, &TMehrwertSteuerSaetze::MehrwertSteuerSatzListeAktualisieren);
    reg(S::ksdAngebotsKategorien, ksdAngebotsKategorien, &TAngebotsKategorien::AngebotsKategorienAktualisieren);
    reg(S::ksdAngebotsStatuus, ksdAngebotsStatuus, &TAngebotsStatuus::AngebotsStatuusAktualisieren);
    reg(S::ksdAuftragsKategorien, ksdAuftragsKategorien, &TAuftragsKategorien::AuftragsKategorienAktualisieren);
    reg(S::ksdAuftragsStatuus, ksdAuftragsStatuus, &TAuftragsStatuus::AuftragsStatuusAktualisieren);
    reg(S::ksdLieferscheinKategorien, ksdLieferscheinKategorien, &TLieferscheinKategorien::LieferscheinKategorienAktualisieren);
    reg(S::ksdLieferscheinStatuus, ksdLieferscheinStatuus, &TLieferscheinStatuus::LieferscheinStatuusAktualisieren);
    reg(S::ksdRechnungsKategorien, ksdRechnungsKategorien, &TRechnungsKategorien::RechnungsKategorienAktualisieren);
    reg(S::ksdGutschriftsKategorien, ksdGutschriftsKategorien, &TGutschriftsKategorien::GutschriftsKategorienAktualisieren);
    reg(S::ksdPreisanfrageKategorien, ksdPreisanfrageKategorien, &TPreisanfrageKategorien::PreisanfrageKategorienAktualisieren);
    reg(S::ksdPreisanfrageStatuus, ksdPreisanfrageStatuus, &TPreisanfrageStatuus::PreisanfrageStatuusAktualisieren);
    reg(S::ksdBestellKategorien, ksdBestellKategorien, &TBestellKategorien::BestellKategorienAktualisieren);
    reg(S::ksdBestellStatuus, ksdBestellStatuus, &TBestellStatuus::BestellStatuusAktualisieren);
    reg(S::ksdBriefKategorien, ksdBriefKategorien, &TBriefKategorien::BriefKategorienAktualisieren);
    reg(S::ksdBriefStatuus, ksdBriefStatuus, &TBriefStatuus::BriefStatuusAktualisieren);
    // The holder loads the text blocks of no particular kind; their users reload them per kind.
    holder.CacheRegistrieren(S::ksdTextBausteine, [this](db::FbTransaction *t) -> std::uint8_t {
        // Registered without reg because this reload takes a second argument, while reg passes on
        // just the transaction.
        try {
            return ksdTextBausteine.TextBausteineAktualisieren(t, tbaKeineAngabe);
        } catch (const std::exception &) {
            return 254;
        }
    });
    reg(S::ksdStandardText, ksdStandardText, &TStandardTexte::TexteAktualisieren);
    reg(S::ksdWaehrungen, ksdWaehrungen, &TWaehrungen::WaehrungsListeAktualisieren);
    reg(S::ksdTextvariablen, ksdTextvariablen, &TTextvariablen::TextvariablenListeAktualisieren);
    reg(S::ksdUmsatzSteuerBefreiung, ksdUmsatzSteuerBefreiung, &TUmsatzsteuerBefreiung::UmsatzsteuerBefreiungAktualisieren);
    reg(S::ksdKalkulationsvorlagen, ksdKalkulationsvorlagen, &TKalkulationsvorlagen::KalkulationenlisteAktualisieren);
    // This reload takes no transaction, so the one handed over is ignored and reg cannot be used.
    holder.CacheRegistrieren(S::ksdSprachen, [this](db::FbTransaction *) { return ksdSprachen.SprachenAktualisieren(); });
    // Done last, so that current() does not return this instance before its slots are registered.
    g_current = this;
}

LookupLists::~LookupLists()
{
    // The empty function replaces the callback of every slot registered in the constructor. A slot
    // missing here would keep a callback referring to a destroyed list.
    for (S slot : {S::ksdLaender, S::ksdBundeslaender, S::ksdAnreden, S::ksdBriefanreden, S::ksdTitel,
                   S::ksdTextBausteine, S::ksdStandardText, S::ksdWaehrungen, S::ksdTextvariablen,
                   S::ksdUmsatzSteuerBefreiung, S::ksdKalkulationsvorlagen, S::ksdKontaktkategorien, S::ksdLieferkonditionen,
                   S::ksdZahlungskonditionen, S::ksdPreislisten, S::ksdProduktEinheiten, S::ksdProduktKategorien,
                   S::ksdMehrwertSteuerSaetze, S::ksdAngebotsKategorien, S::ksdAngebotsStatuus, S::ksdAuftragsKategorien,
                   S::ksdAuftragsStatuus, S::ksdLieferscheinKategorien, S::ksdLieferscheinStatuus,
                   S::ksdRechnungsKategorien, S::ksdGutschriftsKategorien, S::ksdPreisanfrageKategorien,
                   S::ksdPreisanfrageStatuus, S::ksdBestellKategorien, S::ksdBestellStatuus, S::ksdBriefKategorien,
                   S::ksdBriefStatuus, S::ksdSprachen})
        m_holder.CacheRegistrieren(slot, {});
    // If a newer instance has become current, it stays so; with A built before B, destroying B
    // makes A current again.
    if (g_current == this)
        g_current = m_previous;
}

} // namespace ferolt::lookups
