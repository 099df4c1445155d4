/*
 * Lists the version-2 update steps, reads the user's rights again after a run, and registers the
 * step bodies and the module factory. The bodies come from the three Registrieren functions and
 * are keyed by version number, so a number in the list must match its key there. The module is
 * reached through the one pointer version2, which both ways of creating it hand to the
 * constructor.
 */
#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

namespace {

TFR_UpdatesVersion2DM *version2 = nullptr;

template <class T> using Beteiligt = TGlobalesUpdateModul<T>;

} // namespace

void TFR_UpdatesVersion2DM::VersionsListeAufbauen()
{
    struct Eintrag
    {
        const char *vorher;
        const char *nummer;
        int einheiten;
    };
    static const Eintrag liste[] = {
        {"2.0.0.0", "2.0.0.1", 5}, {"2.0.0.1", "2.0.0.2", 5}, {"2.0.0.2", "2.0.0.3", 6}, {"2.0.0.3", "2.0.0.4", 5},
        {"2.0.0.4", "2.0.0.5", 4}, {"2.0.0.5", "2.0.0.6", 4}, {"2.0.0.6", "2.0.1.0", 4}, {"2.0.1.0", "2.0.1.1", 3},
        {"2.0.1.1", "2.0.1.2", 3}, {"2.0.1.2", "2.0.1.3", 3}, {"2.0.1.3", "2.0.1.4", 3}, {"2.0.1.4", "2.0.2.5", 3},
        {"2.0.2.5", "2.0.2.6", 3}, {"2.0.2.6", "2.0.2.7", 3}, {"2.0.2.7", "2.0.2.8", 3},
    };
    for (const Eintrag &e : liste)
        EintragHinzufuegen(QLatin1String(e.vorher), QLatin1String(e.nummer), e.einheiten);
}

void TFR_UpdatesVersion2DM::NachDenSchritten(const std::vector<QString> &Gelaufen)
{
    bool rechte = false;
    for (const QString &v : Gelaufen)
        rechte = rechte || VersionenVergleichen(v, QStringLiteral("2.0.1.0")) >= 0;
    TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
    // Read on the update transaction, which also sees its own uncommitted changes.
    if (rechte && b && b->bnRechte)
        b->bnRechte->HoleRechte(b->bnGruppenID, &Transaktion());
}

TFR_UpdatesVersion2DM *UpdatesVersion2Vorbereiten(db::FbTransaction *Transaktion)
{
    // The result of new is not kept: the next line relies on the constructor having set version2.
    if (!version2)
        new Beteiligt<TFR_UpdatesVersion2DM>(version2);
    version2->Vorbereiten(Transaktion);
    return version2;
}

TFR_UpdatesVersion2DM *FR_UpdatesVersion2DM() { return version2; }

void UpdatesVersion2Freigeben() { delete version2; }

std::uint8_t EinheitenAbschliessen(TUpdateSchrittKontext &k, int Einheiten, bool StempelSetzen)
{
    k.Fortschritt(Einheiten - 1);
    const std::uint8_t r = k.Abschluss(StempelSetzen);
    // Set whatever code Abschluss returned; only an exception skips it.
    k.Fortschritt(Einheiten);
    return r;
}

void UpdatesVersion2KoerperRegistrieren()
{
    UpdatesVersion2Ab2002Registrieren();
    UpdatesVersion2Ab2010Registrieren();
    UpdatesVersion2Ab2025Registrieren();
}

void UpdateModuleRegistrieren()
{
    UpdatesVersion2KoerperRegistrieren();
    // The driver prepares and releases them; a module it releases is no global instance any more.
    updateSchrittModule().Version2 = [] { return std::unique_ptr<TUpdateSchrittModul>(new Beteiligt<TFR_UpdatesVersion2DM>(version2)); };
    Version3Registrieren();
}
