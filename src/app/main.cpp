#include "platform/ui/ButtonKeys.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "ProgramStart.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "maintenance/onlineupdate/uUN_OnlineupdateProzess.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/ContactEditorServices.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GuardedApplication.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbEmbeddedEngine.h"
#include "platform/db/TerminationRequest.h"
#include "ui/colours/ColourEngineService.h"

#include "platform/os/LocalTimeZone.h"
#include "platform/os/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

// FEROLT_SCRIPTED_QUIT: a run without a person in front of it (the smoke test). Once the start
// has settled, the window reports what it shows on standard output and closes.
void scriptedQuit(TFO_HauptFenster01 &window)
{
    if (qEnvironmentVariableIsEmpty("FEROLT_SCRIPTED_QUIT"))
        return;
    QTimer::singleShot(200, &window, [&window] {
        QTextStream out(stdout);
        out << "Bereich " << window.AktuellerAnsichtsbereichsIndex << '\n'
            << "Titel " << window.windowTitle() << '\n'
            << "Status " << window.RzStatusPaneAngemeldeteDatenbank->text() << '\n';
        out.flush();
        window.close();
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Stored documents, exports, archive copies, logs and settings are the user's alone.
    ferolt::os::keepNewFilesPrivate();
    ferolt::os::readLocalTimeZoneOnce();
    GuardedApplication app(argc, argv);
    // Before the first database call: a second program window opens the same local company.
    db::useSharedEmbeddedEngine(QCoreApplication::applicationDirPath());
    // SIGTERM (a logout, a service stop) ends the program as its own quit does: every event
    // loop, modal ones too, is left, and the windows release their locks and attachments.
    db::onTerminationRequest([] { QCoreApplication::exit(0); });
    QApplication::setApplicationName(QStringLiteral("Ferolt Warenwirtschaft"));
    installProgramLocale(app);
    ferolt::ui::installButtonKeys(app);
    installStartServices();
    // A copy of another installation's program folder would work on that installation's data
    // (its database, its locks, its settings): it does not start.
    if (const QString andere = DatenordnerEinerAnderenInstallation(QCoreApplication::applicationDirPath()); !andere.isEmpty()) {
        const QString hier = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
        const QString text = QStringLiteral("Die Installation in \"%1\" verweist in ihrer Datei \"Ferolt.fip\" auf den Datenordner der "
                                            "Installation in \"%2\" (das Programmverzeichnis wurde wohl kopiert). Damit sie nicht mit den "
                                            "Daten der anderen Installation arbeitet, wird sie nicht gestartet.\r\n\r\nBitte tragen Sie "
                                            "in \"%1Ferolt.fip\" die Ordner dieser Installation ein.")
                                 .arg(hier, andere);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        MeldungFehler(text);
        return 1;
    }
    {
        // The process's role: a backup or an update process does its work here and ends; the
        // main program goes on.
        cipherkeys::useInstallationKeys(BenutzerDatenOrdner(QCoreApplication::applicationDirPath()));
        ferolt::onlineupdate::TStartUmgebung start = ferolt::onlineupdate::ProgrammStartUmgebung();
        if (const auto rolle = ferolt::onlineupdate::ProgrammStartArtAuswerten(*StartParameter, start); !rolle.Weiter)
            return rolle.ExitCode;
    }
    try {
        const DemoInstallation demo = ensureDemoInstallation(QCoreApplication::applicationDirPath());
        // Without its colour file the program would start uncoloured, with a warning. It is
        // enciphered with the installation's keys, which the start-up reads it with.
        cipherkeys::useInstallationKeys(QFileInfo(demo.iniFile).absolutePath() + QLatin1Char('/'));
        ferolt::colours::installShippedColourFile(demo.colourFolder);
        ferolt::colours::installShippedSkin(demo.skinFolder);
    } catch (const FeroltException &e) {
        MeldungFehler(e.message());
        return 1;
    }
    NormalerProgrammStart() = true;
    MainProgram program;
    TFO_HauptFenster01 &window = program.window();
    window.show();
    scriptedQuit(window);
    return app.exec();
}
