#include "LookupLists.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"

#include <memory>

namespace ferolt::lookups {

namespace {
LookupLists *g_current = nullptr;
using S = TKleinstammdaten::Slot;

// The session's set. At program end the holder may be gone before this static, so the set is
// loosened from it first.
struct SessionOwner
{
    std::unique_ptr<LookupLists> lists;
    ~SessionOwner()
    {
        if (lists)
            lists->vomHalterLoesen();
    }
};
SessionOwner g_session;
}

LookupLists *LookupLists::current() { return g_current; }

namespace {

// A state list of the cache as the background state run takes it: in the cache's order.
template <class Traits>
QList<TStatusMitTagen> mitTagen(const LookupList<Traits> &liste)
{
    QList<TStatusMitTagen> r;
    for (const auto &l : liste.table())
        r.append({l[1].*Traits::ID, l[1].*Traits::AnzahlTage});
    return r;
}

// What the background tasks read of this set's caches.
void anBackgroundTasksGeben(LookupLists *lists)
{
    if (!lists) {
        ThreadAufgabenCachesSetzen({});
        return;
    }
    TThreadAufgabenCaches c;
    c.StatusListen = [lists] {
        return TVorgangsStatusListen{mitTagen(lists->ksdBriefStatuus), mitTagen(lists->ksdAngebotsStatuus),
                                     mitTagen(lists->ksdAuftragsStatuus), mitTagen(lists->ksdLieferscheinStatuus),
                                     mitTagen(lists->ksdPreisanfrageStatuus)};
    };
    c.GeaenderteWechselkurseInitialisieren = [lists] { lists->ksdWaehrungen.GeaenderteWechselkurseInitialisieren(); };
    c.GeaendertenWechselkursHinzufuegen = [lists](const TGeaenderterWechselkurs &k) {
        lists->ksdWaehrungen.GeaendertenWechselkursHinzufuegen(k);
    };
    ThreadAufgabenCachesSetzen(std::move(c));
}

} // namespace

LookupLists::LookupLists(TKleinstammdaten &holder)
    : m_holder(&holder), m_previous(g_current)
{
    // A list whose reload raises database errors reports them as a failed load.
    auto reg = [&](S slot, auto &list, auto reload) {
        holder.CacheRegistrieren(slot, [&list, reload](db::FbTransaction *t) -> std::uint8_t {
            try {
                return (list.*reload)(t);
            } catch (const std::exception &) {
                return 254;
            }
        });
    };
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
    reg(S::ksdDokumentKategorien, ksdDokumentKategorien, &TDokumentKategorien::LetzteArtNeuLaden);
    reg(S::ksdNummernKreise, ksdNummernKreise, &TNummernKreise::LetzteArtNeuLaden);
    holder.CacheRegistrieren(S::ksdSprachen, [this](db::FbTransaction *) { return ksdSprachen.SprachenAktualisieren(); });
    g_current = this;
    anBackgroundTasksGeben(this);
    // The configuration's VAT table finds countries through the country list of the lists current then.
    configuration::setLaenderCodeZuID([](const QString &code) {
        const LookupLists *l = current();
        return l ? l->ksdLaender.IDZuISOCodeAlpha2Holen(code, spDeutsch) : 0;
    });
}

LookupLists::~LookupLists()
{
    if (m_holder) {
        for (int slot = 0; slot < S::ksdAnzahlSlots; ++slot)
            m_holder->CacheRegistrieren(S(slot), {});
    }
    if (g_current == this) {
        g_current = m_previous;
        anBackgroundTasksGeben(g_current);
    }
}

LookupLists &installLookupLists(TGlobal &global)
{
    if (g_session.lists && g_session.lists->halter() != global.glKleinstammdaten.get())
        g_session.lists->vomHalterLoesen(); // made for an earlier TGlobal, whose holder may be gone
    g_session.lists.reset();
    g_session.lists = std::make_unique<LookupLists>(*global.glKleinstammdaten);
    return *g_session.lists;
}

void releaseLookupLists()
{
    g_session.lists.reset();
}

} // namespace ferolt::lookups
