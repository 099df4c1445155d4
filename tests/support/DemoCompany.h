#pragma once

// A fresh program folder with the demo company installed and opened, as on the first start of
// the program. Dialogs asked meanwhile are answered with OK.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DemoInstallation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "TestFiles.h"
#include "platform/ui/DialogSeam.h"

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

} // namespace testsupport
