#include "uUN_Global.h"

#include "BankDataHooks.h"
#include "ColourEngineHooks.h"
#include "ContactServiceHooks.h"
#include "GlobalParts.h"
#include "uUN_BenutzerNachrichten.h"
#include "uUN_Datenbanken.h"
#include "uUN_EventRegistrierung.h"
#include "uUN_Fehlerprotokoll.h"
#include "uUN_FormularVerwaltungen.h"
#include "WindowRegistration.h"
#include "uUN_KalenderErinnerungen.h"
#include "uUN_DateiFilter.h"
#include "uUN_MicrosoftOfficePaket.h"
#include "platform/ui/PickList.h"
#include "uUN_Kleinstammdaten.h"
#include "uUN_ThreadAufgaben.h"

#include <QCursor>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace {
TGlobal *instance = nullptr;
}

TGlobal *Global() { return instance; }

bool KontextHilfeAnzeigen(QWidget *Fenster)
{
    TGlobal *g = Global();
    bool aufgerufen = false;
    if (Fenster && g && g->glHilfeSystem)
        g->glHilfeSystem->AllgemeinHilfeAnzeigen(Fenster, 15, THilfeSystem::ErmittleHelpContext(Fenster, QCursor::pos()),
                                                 aufgerufen);
    return aufgerufen;
}

void HilfeTasteEinrichten(QWidget *Fenster)
{
    // Two F1 shortcuts in one window would be ambiguous, and Qt fires neither.
    if (!Fenster || Fenster->findChild<QShortcut *>(QStringLiteral("HilfeTaste"), Qt::FindDirectChildrenOnly))
        return;
    auto *taste = new QShortcut(QKeySequence(Qt::Key_F1), Fenster);
    taste->setObjectName(QStringLiteral("HilfeTaste"));
    QObject::connect(taste, &QShortcut::activated, Fenster, [Fenster] { KontextHilfeAnzeigen(Fenster); });
}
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
    // glBenutzer and glBenutzerListe are installed by the user library.
    glInstallation = std::make_unique<TInstallation>(programmOrdner);
    glKleinstammdaten = std::make_unique<TKleinstammdaten>();
    glBetriebssystem = std::make_unique<TBetriebssystem>();
    // glKonfiguration is installed by the configuration library.
    if (contactServiceHooks().adresseErzeugen)
        glAdresse = contactServiceHooks().adresseErzeugen();
    if (contactServiceHooks().geoDatenErzeugen)
        glGeoDaten = contactServiceHooks().geoDatenErzeugen();
    if (bankDataHooks().bankDatenErzeugen)
        glBankDaten = bankDataHooks().bankDatenErzeugen();
    // glGrafikDateiFilter joins here.
    glDateiIconBilder = std::make_unique<ferolt::ui::ImageList>(QSize(32, 32));
    glDateiIcons = std::make_unique<TDateiIcons>(*glDateiIconBilder, glPfade->pfDateiIcons);
    if (colourEngineHooks().erzeugen)
        glFarbEngine = colourEngineHooks().erzeugen();
    glHilfeSystem = std::make_unique<THilfeSystem>();
    glMSOfficeSystem = std::make_unique<TMSOfficeSystem>();
    glZeitmessung = std::make_unique<TZeitmessung>();
    glThreadAufgaben = std::make_unique<TThreadAufgaben>();
    // glWechselKurse joins here.
    glControlSkalierung = std::make_unique<TControlSkalierungsVerwaltung>();
    glFokusVerwaltung = std::make_unique<TFokusVerwaltung>();
    // glListenUndAuswertungen is installed by the evaluations library.
    glBenutzerNachrichten = std::make_unique<TBenutzerNachrichten>();
    glFormStatusVerwaltung = std::make_unique<TFormStatusVerwaltung>();
    // No scaling manager: the program never lets its windows scale, and the base font alone
    // would only give every window another font than the one its layout was made for.
    glFensterRegistrierung = std::make_unique<WindowRegistration>(*glFokusVerwaltung, *glFormStatusVerwaltung, nullptr,
                                                                  [this](QWidget *w) { LayoutBeimErzeugen(w); });
    glKalenderErinnerungen = std::make_unique<TKalenderErinnerungen>();
    // glTabellenfilter is made by the grids library on first use.
    glEventRegistrierung = std::make_unique<TEventRegistrierung>();
    // glGridViewEreignisse joins here.

    // A task of the previous logon must not run on while the active company changes under it.
    glDatenbanken->EreignisseBeenden = [this] { VerbindungsDiensteBeenden(); };
}

TGlobal::~TGlobal()
{
    glDatenbanken->EreignisseBeenden = nullptr;
    // No window reaches the managers once they go.
    glFensterRegistrierung.reset();
    glEventRegistrierung.reset();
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
    glBenutzerListe.reset();
    glAdresse.reset();
    glGeoDaten.reset();
    glBankDaten.reset();
    glFarbEngine.reset();
    glHilfeSystem.reset();
    glMSOfficeSystem.reset();
    glDateiIcons.reset();
    glDateiIconBilder.reset();
    glZeitmessung.reset();
    glControlSkalierung.reset();
    // The rate source is told to give up and every background task is ended before the
    // remaining services go.
    if (glWechselKurse)
        glWechselKurse->Abbrechen();
    glThreadAufgaben->TerminiereAlleThreadAufgaben();
    glThreadAufgaben.reset();
    glWechselKurse.reset();
    glFokusVerwaltung.reset();
    glListenUndAuswertungen.reset();
    glBenutzerNachrichten.reset();
    glFormStatusVerwaltung.reset();
    glKalenderErinnerungen.reset();
    glTabellenfilter.reset();
    // The exception log goes last, so failures of the shutdown are still recorded.
    glFehlerProtokoll.reset();
}

void TGlobal::VerbindungsDiensteBeenden()
{
    if (glThreadAufgaben)
        glThreadAufgaben->TerminiereAlleThreadAufgaben();
    if (glKalenderErinnerungen)
        glKalenderErinnerungen->Deaktivieren();
    if (glEventRegistrierung)
        glEventRegistrierung->EventListeLeeren();
}

namespace {
const char *const kSchreibschutz = "SchreibschutzAktiv";
} // namespace

void TGlobal::LayoutSetzen(QWidget *Behaelter, bool SchreibschutzAktiv)
{
    if (!Behaelter)
        return;
    Behaelter->setProperty(kSchreibschutz, SchreibschutzAktiv);
    if (!glFarbEngine || !colourEngineHooks().layoutSetzen)
        return;
    bool skaliert = glControlSkalierung && glControlSkalierung->SkalierungErlaubt();
    if (skaliert && Behaelter->isWindow())
        skaliert = glControlSkalierung->IstFormularSkalierbar(Behaelter);
    colourEngineHooks().layoutSetzen(*glFarbEngine, Behaelter, SchreibschutzAktiv, skaliert);
}

void TGlobal::LayoutBeimErzeugen(QWidget *Behaelter)
{
    bool schreibschutz = false;
    for (QWidget *w = Behaelter; w && !schreibschutz; w = w->parentWidget())
        schreibschutz = w->property(kSchreibschutz).toBool();
    // Not kept on Behaelter: only the window's own call decides its mode.
    const QVariant bisher = Behaelter ? Behaelter->property(kSchreibschutz) : QVariant();
    LayoutSetzen(Behaelter, schreibschutz);
    if (Behaelter)
        Behaelter->setProperty(kSchreibschutz, bisher);
}
