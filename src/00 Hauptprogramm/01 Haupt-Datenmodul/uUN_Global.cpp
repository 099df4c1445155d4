#include "uUN_Global.h"

#include "GlobalParts.h"
#include "uUN_Datenbanken.h"
#include "uUN_Fehlerprotokoll.h"
#include "uUN_Kleinstammdaten.h"

#include <QWidget>

namespace {
TGlobal *instance = nullptr;
}

TGlobal *Global() { return instance; }
void setGlobal(TGlobal *global) { instance = global; }

TGlobal::TGlobal(const QString &programmOrdner)
{
    glFrontend = std::make_unique<TFrontend>();
    glPfade = std::make_unique<TPfade>();
    glFarbeinstellungen = std::make_unique<TFarbeinstellungen>();
    glSkins = std::make_unique<TSkins>(*glPfade);
    glDatenbanken = std::make_unique<TDatenbanken>();
    glAutomatischeAnmeldung = std::make_unique<TAutomatischeAnmeldung>();
    glFehlerProtokoll = std::make_unique<TFehlerProtokoll>();
    // glBenutzer is installed by the user library.
    glInstallation = std::make_unique<TInstallation>(programmOrdner);
    glKleinstammdaten = std::make_unique<TKleinstammdaten>();
    glBetriebssystem = std::make_unique<TBetriebssystem>();
    // glKonfiguration is installed by the configuration library.
    // glAdresse, glGeoDaten, glBankDaten, glGrafikDateiFilter, glDateiIcons,
    // glFarbEngine and glBenutzerListe join here.
    glHilfeSystem = std::make_unique<THilfeSystem>();
    // glMSOfficeSystem joins here.
    glZeitmessung = std::make_unique<TZeitmessung>();
    // glThreadAufgaben, glWechselKurse, glControlSkalierung, glFokusVerwaltung,
    // glListenUndAuswertungen, glBenutzerNachrichten, glFormStatusVerwaltung,
    // glKalenderErinnerungen, glTabellenfilter, glEventRegistrierung and glGridViewEreignisse
    // join here, in this order.
}

TGlobal::~TGlobal()
{
    // glEventRegistrierung goes first.
    glFrontend.reset();
    glPfade.reset();
    glFarbeinstellungen.reset();
    glSkins.reset();
    glDatenbanken.reset();
    glAutomatischeAnmeldung.reset();
    glBenutzer.reset();
    glInstallation.reset();
    glKleinstammdaten.reset();
    glBetriebssystem.reset();
    glKonfiguration.reset();
    glHilfeSystem.reset();
    glZeitmessung.reset();
    // Then the exchange-rate update is aborted and the background tasks are ended, before the
    // remaining services go.
    // The exception log goes last, so failures of the shutdown are still recorded.
    glFehlerProtokoll.reset();
}

void TGlobal::LayoutSetzen(QWidget *, bool) {}
