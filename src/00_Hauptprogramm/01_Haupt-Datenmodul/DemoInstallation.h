#pragma once

#include <QList>
#include <QString>

namespace db {
struct SqlScript;
}

// A working single-workstation installation in a program folder, for the first start: what is
// missing of its "Ferolt.fip", its "Ferolt.ini" with the demo company "Demodaten" in slot 0, and
// the demo company database made from the schema. What exists is left as it is.
struct DemoInstallation
{
    QString fipFile;
    QString iniFile;
    QString databaseFile;
    // The "Colors/" folder of the settings folder the fip names, where the start-up colour file belongs.
    QString colourFolder;
    // The "Skins/" folder beside it, where the user skin belongs.
    QString skinFolder;
    bool databaseCreated = false;
};

// Raises FeroltException when a file or the database cannot be made. A database made anew for an
// installation that existed already (its INI file was there) is announced with a message: the
// user's demo data are gone, and an empty database does not hide that.
DemoInstallation ensureDemoInstallation(const QString &programFolder);

// The sample data of the demo company (db/demo), in the order its file names give; run after the
// schema when the demo company is made, never for a new company.
QList<db::SqlScript> demoScripts();

class TFO_HauptdatenModulDM;

// Attaches the main connection to the demo company of slot 0 and makes it the active company;
// raises FeroltException when the database cannot be opened.
void openDemoCompany(TFO_HauptdatenModulDM &dm, const DemoInstallation &demo);
