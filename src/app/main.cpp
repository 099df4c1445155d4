#include "DemoInstallation.h"
#include "GuardedApplication.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"
#include "uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"

#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ferolt"));
    try {
        const DemoInstallation demo = ensureDemoInstallation(QCoreApplication::applicationDirPath());
        TFO_HauptdatenModulDM dm;
        openDemoCompany(dm, demo);

        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Ferolt Warenwirtschaft"));
        window.statusBar()->showMessage(QStringLiteral("%1 (%2)").arg(Global()->glDatenbanken->dbAktiveDatenbank->dbDatenbankName,
                                                                        Global()->glDatenbanken->dbAktiveDatenbank->dbVersion));
        window.resize(1024, 700);
        window.show();
        return app.exec();
    } catch (const FeroltException &e) {
        MeldungFehler(e.message());
        return 1;
    }
}
