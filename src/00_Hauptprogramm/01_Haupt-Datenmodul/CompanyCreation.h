#pragma once

// How every company database is made, local or on a Firebird server, new or the demo: schema,
// base rows, with the demo its sample data; and the demo installation of the first start.

#include <QList>
#include <QMap>
#include <QString>

namespace db {
class FbConnection;
class FbTransaction;
struct ConnectionParams;
struct SqlScript;
}

// The folder setting of a kind for every visible user and user 0 (whose rows a user made in the
// program is given) that has none of that kind yet; existing rows keep their value.
void usersFolderSettingAdd(db::FbConnection &connection, db::FbTransaction &transaction, int settingType, const QString &folder);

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

// Makes the company database at the file from the schema and the base rows, with the installation's initial
// Administrator password and the installation's folders ("Reports", "Dokumente", "Archiv",
// "Export" in the folder given) in the folder rows of every user and of user 0, whose rows a user
// made in the program is given; with the demo data also the demo scripts. Made under another name
// and renamed at the end: a failure leaves no file, and an existing file is never replaced.
// Raises FeroltException with a German message.
void createCompanyDatabase(const QString &databaseFile, const QString &iniFile, const QString &installationFolder,
                           bool withDemoData);

// Makes a new company database under the alias of the parameters on a Firebird server, as
// createCompanyDatabase makes a local one (no demo data), as the program's user of the parameters,
// which owns it; where the server does not let that user create databases, the administrator's
// (SYSDBA) password, when given, lets it for this creation. A failure after the database was made
// drops it again. A refusal gives the server's reason and names what its administrator does. Raises
// FeroltException with a German message. userFolders: folder setting type (1 templates, 5 documents,
// 6 archive, 58 export) -> the folder every user gets in place of the installation folder's own;
// 59 (online update) only when given.
void createServerCompanyDatabase(const db::ConnectionParams &params, const QString &iniFile, const QString &installationFolder,
                                 const QString &sysdbaPassword = {}, const QMap<int, QString> &userFolders = {});

// The rows every company starts with (db/base: salutations, titles, the euro, the VAT rates,
// units, payment and delivery terms), run after the schema for a new company and the demo alike.
QList<db::SqlScript> baseRowsScripts();

// The sample data of the demo company (db/demo), in the order its file names give; run after the
// base rows when the demo company is made, never for a new company.
QList<db::SqlScript> demoScripts();

class TFO_HauptdatenModulDM;

// Attaches the main connection to the demo company of slot 0 and makes it the active company;
// raises FeroltException when the database cannot be opened.
void openDemoCompany(TFO_HauptdatenModulDM &dm, const DemoInstallation &demo);
