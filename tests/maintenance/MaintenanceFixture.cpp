/*
 * Sets up a company installation in temporary folders for maintenance tests and lets them replace
 * gbak and gfix with logging shell scripts. The constructor ends logged off, so that a tool can
 * take the database file. Reads use a short-lived attachment of their own, writes go through the
 * installation's owner helper.
 */
#include "MaintenanceFixture.h"

#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/Trash.h"

#include <QFile>

MaintenanceInstallation::MaintenanceInstallation(const QList<testsupport::CompanyInstallation::Slot> &companies)
{
    Trash::setFolder(m_trash.path());
    m_installation = std::make_unique<testsupport::CompanyInstallation>(companies);
    TGlobal &g = m_installation->global();
    g.glPfade->pfBenutzerDaten = m_installation->folder();
    realTools();
    g.glDatenbanken->Abmelden();
}

MaintenanceInstallation::~MaintenanceInstallation()
{
    m_installation.reset();
    Trash::setFolder(QString());
}

void MaintenanceInstallation::realTools()
{
    TGlobal &g = m_installation->global();
    g.glPfade->pfGBakDatei.clear();
    g.glPfade->pfGFixDatei.clear();
}

QString MaintenanceInstallation::fakeTool(const QString &name, const QByteArray &body)
{
    const QString path = m_tools.file(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // A script gbak called with "-b x" logs "gbak -b x" and then the account line, as printf
    // repeats its format for each argument; body runs last and so sets the exit status.
    f.write("#!/bin/sh\nprintf '%s\\n' \"" + name.toUtf8() + " $*\" \"user=$ISC_USER password=$ISC_PASSWORD\" >> '" +
            toolLog().toUtf8() + "'\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    TGlobal &g = m_installation->global();
    g.glPfade->pfGBakDatei = m_tools.path() + QLatin1Char('/');
    g.glPfade->pfGFixDatei = m_tools.path() + QLatin1Char('/');
    return path;
}

qint64 MaintenanceInstallation::count(const QString &table, const QString &where)
{
    // where is a whole clause including the keyword; when empty, all rows count.
    return value(QStringLiteral("select count(*) from %1 %2").arg(table, where)).toLongLong();
}

QVariant MaintenanceInstallation::value(const QString &select)
{
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(databaseFile()));
    QVariant v;
    {
        // The inner block ends query and transaction before detach(); v holds its own value and
        // outlives them.
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << select;
        q.open();
        if (!q.eof())
            v = q.fieldByIndex(0).value();
        q.close();
        t.commit();
    }
    c.detach();
    return v;
}

void MaintenanceInstallation::execute(const QString &sql) { m_installation->ownerExecute(0, sql); }
