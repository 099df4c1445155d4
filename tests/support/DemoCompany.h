#pragma once

// A fresh program folder with the demo company installed and opened, as on the first start of
// the program (the installation is a copy of the one made first in the process). Dialogs asked
// meanwhile are answered with OK.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace testsupport {

// The demo installation of a program folder as the first start makes it. It is made once per
// process in a folder of its own (schema, demo scripts and files take seconds) and copied, the
// folder paths in its INI files and its users' path settings turned to the copy's; databaseCreated
// is true as for an installation made anew.
inline DemoInstallation copyDemoInstallation(const QString &programFolder)
{
    static TempFolder vorlage;
    static const DemoInstallation gemacht = ensureDemoInstallation(vorlage.path());
    const QByteArray alt = (QDir(vorlage.path()).absolutePath() + QLatin1Char('/')).toUtf8();
    const QByteArray neu = (QDir(programFolder).absolutePath() + QLatin1Char('/')).toUtf8();
    QDirIterator it(vorlage.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo quelle(it.next());
        const QString ziel = QString::fromUtf8(neu) + QDir(vorlage.path()).relativeFilePath(quelle.absoluteFilePath());
        if (quelle.isDir()) {
            QDir().mkpath(ziel);
            continue;
        }
        QFile::copy(quelle.absoluteFilePath(), ziel);
        QFile(ziel).setPermissions(quelle.permissions());
    }
    for (const QString &datei : {gemacht.fipFile, gemacht.iniFile}) {
        QFile f(QString::fromUtf8(neu) + QDir(vorlage.path()).relativeFilePath(datei));
        QByteArray text;
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll().replace(alt, neu);
        f.close();
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text);
    }
    DemoInstallation kopie = ensureDemoInstallation(programFolder);
    db::ConnectionParams p;
    p.database = kopie.databaseFile;
    p.user = programDatabaseAccount(kopie.iniFile).user;
    p.charset = QStringLiteral("UTF8");
    db::FbConnection c;
    c.attach(p);
    {
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = replace(SETTING_VALUE, :ALT, :NEU) "
                                  "where SETTING_VALUE starting with :ALT");
        q.param(QStringLiteral("ALT")).setString(QString::fromUtf8(alt));
        q.param(QStringLiteral("NEU")).setString(QString::fromUtf8(neu));
        q.execute();
        t.commit();
    }
    c.detach();
    kopie.databaseCreated = gemacht.databaseCreated;
    return kopie;
}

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
    DemoInstallation demo = copyDemoInstallation(programm.path());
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
