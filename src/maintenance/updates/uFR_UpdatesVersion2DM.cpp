#include "uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

namespace {

TFR_UpdatesVersion2DM *version2 = nullptr;
TFR_UpdatesVersion3DM *version3 = nullptr;

// A module that the driver owns while it is the global instance.
template <class T> class Beteiligt : public T
{
public:
    explicit Beteiligt(T *&global) : m_global(global) { m_global = this; }
    ~Beteiligt() override
    {
        if (m_global == this)
            m_global = nullptr;
    }

private:
    T *&m_global;
};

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
    if (rechte && b && b->bnRechte)
        b->bnRechte->HoleRechte(b->bnGruppenID, &Transaktion());
}

TFR_UpdatesVersion2DM *UpdatesVersion2Vorbereiten(db::FbTransaction *Transaktion)
{
    if (!version2)
        new Beteiligt<TFR_UpdatesVersion2DM>(version2);
    version2->Vorbereiten(Transaktion);
    return version2;
}

TFR_UpdatesVersion2DM *FR_UpdatesVersion2DM() { return version2; }

void UpdatesVersion2Freigeben() { delete version2; }

void TFR_UpdatesVersion3DM::VersionsListeAufbauen()
{
    EintragHinzufuegen(QStringLiteral("2.0.2.8"), QStringLiteral("3.0.0.1"), 11, true);
}

int TFR_UpdatesVersion3DM::UnbekannteVersionSchritte() const
{
    int summe = 0;
    for (const TUpdateVersion &v : VersionsListe)
        summe += v.AnzahlUpdateSchritte;
    return summe;
}

TFR_UpdatesVersion3DM *UpdatesVersion3Vorbereiten(db::FbTransaction *Transaktion)
{
    if (!version3)
        new Beteiligt<TFR_UpdatesVersion3DM>(version3);
    version3->Vorbereiten(Transaktion);
    return version3;
}

TFR_UpdatesVersion3DM *FR_UpdatesVersion3DM() { return version3; }

void UpdatesVersion3Freigeben() { delete version3; }

std::uint8_t DreiEinheitenAbschliessen(TUpdateSchrittKontext &k)
{
    k.Fortschritt(2);
    const std::uint8_t r = k.Abschluss();
    k.Fortschritt(3);
    return r;
}

void UpdatesVersion2KoerperRegistrieren()
{
    UpdatesVersion2Ab2010Registrieren();
    UpdatesVersion2Ab2025Registrieren();
}

void UpdateModuleRegistrieren()
{
    UpdatesVersion2KoerperRegistrieren();
    // The driver prepares and releases them; a module it releases is no global instance any more.
    updateSchrittModule().Version2 = [] { return std::unique_ptr<TUpdateSchrittModul>(new Beteiligt<TFR_UpdatesVersion2DM>(version2)); };
    updateSchrittModule().Version3 = [] { return std::unique_ptr<TUpdateSchrittModul>(new Beteiligt<TFR_UpdatesVersion3DM>(version3)); };
}
