#include "ProgramStart.h"
#include "ProgramServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "maintenance/backup/uFO_Datensicherung01.h"
#include "maintenance/backup/uUN_AutoBackup.h"
#include "platform/ui/QtGermanTranslations.h"
#include "ui/colours/ColourEngineService.h"

#include <QCoreApplication>
#include <QLocale>
#include <QEvent>

void installProgramLocale(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ferolt::ui::installGermanQtTranslations(app);
}

void installStartServices()
{
    ferolt::colours::installColourEngine();
    installMasterDataServices();
    // Before the role decision: a scheduled start runs the backup without the main window.
    installAutoBackup();
    DatensicherungsAssistentenRegistrieren();
}

MainProgram::MainProgram(const QString &programmOrdner)
    : m_window(std::make_unique<TFO_HauptFenster01>(programmOrdner))
{
    // Another installation of the program on this machine finds this one: its restore refuses
    // this installation's folders.
    if (TGlobal *g = Global(); g && g->glInstallation && g->glFrontend && g->glPfade)
        g->glInstallation->EigeneInstallationEintragen(g->glPfade->pfFrontend, g->glFrontend->ftVersion);
    m_services = std::make_unique<ProgramServices>();
    // From here on every form and frame gets its colours when it is created, and every window
    // comes back where the user left it.
    m_fensterHooks = Global() ? Global()->glFensterRegistrierung.get() : nullptr;
    if (m_fensterHooks)
        m_fensterHooks->install();
}

MainProgram::~MainProgram()
{
    // A SIGTERM leaves the event loop with the window still open: it closes as after "Beenden"
    // (its pages first), before the services its pages use are gone.
    if (m_window->isVisible()) {
        m_window->close();
        // What the closing handed to deleteLater (the pages, their workers) goes now: no event
        // loop runs any more to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (m_fensterHooks)
        m_fensterHooks->uninstall();
    m_services.reset();
    m_window.reset();
}
