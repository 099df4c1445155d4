/*
 * Supplies the grid exports and the position clipboard with master data through two installed
 * callbacks. Both look up their sources when called, not when installed, so lists or a
 * configuration replaced later take effect without installing again. They share the rule for the
 * company's country, on which the VAT results depend.
 */
#include "GridExportLookups.h"

#include "LookupLists.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "ui/grids/GridExportValues.h"
#include "ui/grids/PositionClipboard.h"

#include <algorithm>

namespace ferolt::lookups {

namespace {

// The country in the company's configuration wins; if it is missing or empty, that of the
// installation is used. The result is empty when neither is available.
QString firmenLand()
{
    const TGlobal *g = Global();
    if (!g)
        return {};
    if (g->glKonfiguration && g->glKonfiguration->FirmenAngaben() && !g->glKonfiguration->FirmenAngaben()->faLand.isEmpty())
        return g->glKonfiguration->FirmenAngaben()->faLand;
    return g->glInstallation ? g->glInstallation->isLand : QString();
}

// The id is a row ID for most lists, but for the VAT rates it is a tax code, which gives a rate
// only together with a country.
QString lookupText(ExportNachschlageListe liste, qint32 id)
{
    using L = ExportNachschlageListe;
    const LookupLists *l = LookupLists::current();
    // Without a current set of lists a currency gives an empty text, and every other list the
    // not-found text.
    if (!l)
        return liste == L::Waehrungen ? QString() : QStringLiteral("(nicht gefunden)");
    switch (liste) {
    case L::Preislisten: return l->ksdPreislisten.NameZuID(id);
    case L::Kontaktkategorien: return l->ksdKontaktkategorien.NameZuID(id);
    case L::Zahlungskonditionen: return l->ksdZahlungskonditionen.NameZuID(id);
    case L::Lieferkonditionen: return l->ksdLieferkonditionen.NameZuID(id);
    case L::Waehrungen: return l->ksdWaehrungen.WaehrungsKuerzelZuWaehrungsID(id);
    case L::LieferscheinKategorien: return l->ksdLieferscheinKategorien.NameZuID(id);
    case L::LieferscheinStatuus: return l->ksdLieferscheinStatuus.NameZuID(id);
    case L::RechnungsKategorien: return l->ksdRechnungsKategorien.NameZuID(id);
    case L::AngebotsKategorien: return l->ksdAngebotsKategorien.NameZuID(id);
    case L::AngebotsStatuus: return l->ksdAngebotsStatuus.NameZuID(id);
    case L::AuftragsKategorien: return l->ksdAuftragsKategorien.NameZuID(id);
    case L::AuftragsStatuus: return l->ksdAuftragsStatuus.NameZuID(id);
    case L::ProduktKategorien: return l->ksdProduktKategorien.NameZuID(id);
    // Unit names depend on the language; exports use the German one whatever language is otherwise
    // in use.
    case L::ProduktEinheiten: return l->ksdProduktEinheiten.NameZuIDUndSprache(id, spDeutsch);
    case L::MehrwertSteuerSaetze:
        return TMehrwertSteuerSaetze::formatiereSatz(
            l->ksdMehrwertSteuerSaetze.SteuerSatzZuSteuerCodeUndLaenderCode(id, firmenLand()));
    case L::GutschriftsKategorien: return l->ksdGutschriftsKategorien.NameZuID(id);
    case L::BriefKategorien: return l->ksdBriefKategorien.NameZuID(id);
    case L::BriefStatuus: return l->ksdBriefStatuus.NameZuID(id);
    case L::PreisanfrageKategorien: return l->ksdPreisanfrageKategorien.NameZuID(id);
    case L::PreisanfrageStatuus: return l->ksdPreisanfrageStatuus.NameZuID(id);
    case L::BestellKategorien: return l->ksdBestellKategorien.NameZuID(id);
    }
    // Reached for a value outside the cases above. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a new list.
    return {};
}

} // namespace

void installGridExportLookups()
{
    setExportNachschlageLeser(lookupText);
}

void installPositionClipboardVatCode()
{
    // Captures nothing, so the callback holds no pointer to a configuration that might be
    // replaced.
    setPositionClipboardVatCode([](db::FbTransaction *transaktion, int jahr) -> qint32 {
        const TGlobal *g = Global();
        const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
        if (!k || !k->MehrwertSteuerSaetze())
            return 0;
        // A negative result becomes 0, the same value as for a missing configuration: -1 gives 0,
        // while 3 stays 3.
        return std::max<qint32>(0, k->MehrwertSteuerSaetze()->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(
                                       transaktion, jahr, firmenLand()));
    });
}

} // namespace ferolt::lookups
