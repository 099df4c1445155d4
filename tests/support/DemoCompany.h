#pragma once

// A fresh program folder with the demo company installed and opened, as on the first start of
// the program. Dialogs asked meanwhile are answered with OK.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DemoInstallation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/DialogSeam.h"

#include <QFileInfo>

#include <memory>

namespace testsupport {

struct DemoCompany
{
    DemoCompany()
    {
        if (!demo.databaseCreated)
            return;
        dm = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        openDemoCompany(*dm, demo);
    }
    // False when the demo database could not be made; nothing is opened then.
    bool created() const { return demo.databaseCreated; }

    TempFolder programm;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    DemoInstallation demo = ensureDemoInstallation(programm.path());
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

// The demo company registered through its Ferolt.ini as the program does it (log-offs and
// log-ons by number work then), logged on as company 0 with the program's own user.
inline bool logOnDemoThroughIni(TFO_HauptdatenModulDM &dm, const QString &programFolder, const DemoInstallation &demo)
{
    TDatenbanken &d = *Global()->glDatenbanken;
    d.dbINIOrdner = programFolder + QLatin1Char('/');
    d.dbDatenbankOrdner = QFileInfo(demo.databaseFile).absolutePath() + QLatin1Char('/');
    d.dbZuBeauskunftendeINIDatei = demo.iniFile;
    d.dbZugang = DatabaseAccounts::fromIni(demo.iniFile);
    d.AktualisiereDatenbanken(&dm.IB_ConnectionMain, &dm.IB_TransactionMain);
    return d.Anmelden(0);
}

} // namespace testsupport
