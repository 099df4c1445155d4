/*
 * Builds a complete installation in a temporary folder: INI file, database copies, global object,
 * main connection and transaction. The INI file and the databases must be in place before the
 * database list is refreshed, because the list is read from them. The installed global object is
 * shared by the whole process, so one installation at a time can be current. A second entry point
 * points an existing global object and a data module's connection at a folder made elsewhere.
 */
#include "CompanyInstallation.h"

#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramUserGrants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

// One fresh database with the program user's rights, copied for every slot and fixture.
QString grantedTemplate()
{
    static FreshDatabase vorlage;
    // A static initialiser runs once per process, so the rights are granted on the first call and
    // later calls just return the path. The connection is detached so that the file is closed
    // before it is copied.
    static const bool berechtigt = [] {
        grantProgramUser(vorlage.connection(), DatabaseAccounts().programUser);
        vorlage.connection().detach();
        return true;
    }();
    Q_UNUSED(berechtigt);
    return vorlage.path();
}

} // namespace

CompanyInstallation::CompanyInstallation(const QList<Slot> &slotList)
{
    QDir().mkpath(databaseFolder());
    QFile ini(iniFile());
    // Creates the INI file empty, so the entries below start from nothing.
    ini.open(QIODevice::WriteOnly);
    ini.close();
    for (const Slot &s : slotList) {
        // Slot 0 gets the section "Database 0", the path entry "KOPUDB0" and the file
        // "KOPUDB0.fdb" in the database folder.
        const QString sektion = QStringLiteral("Database %1").arg(s.number);
        IniWertSchreiben(iniFile(), sektion, QStringLiteral("DBName"), s.name);
        IniWertSchreiben(iniFile(), sektion, QStringLiteral("DatabasePath"), QStringLiteral("KOPUDB%1").arg(s.number));
        IniWertSchreiben(iniFile(), sektion, QStringLiteral("DatabaseCompletePath"), databaseFile(s.number));
        IniWertSchreiben(iniFile(), sektion, QStringLiteral("ServerType"),
                         s.remote ? QStringLiteral("Remote") : QStringLiteral("Local"));
        if (s.remote)
            IniWertSchreiben(iniFile(), sektion, QStringLiteral("ServerIP"), s.serverAddress);
        // Runs for each slot, remote ones included.
        QFile::copy(grantedTemplate(), databaseFile(s.number));
        QFile(databaseFile(s.number)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    m_global = std::make_unique<TGlobal>(folder());
    // Made current before the refresh below, and taken back in the destructor before the object is
    // destroyed.
    setGlobal(m_global.get());
    m_connection = std::make_unique<db::FbConnection>();
    db::TransactionOptions o;
    o.autoCommit = true;
    m_transaction = std::make_unique<db::FbTransaction>(m_connection.get(), o);
    TDatenbanken &d = *m_global->glDatenbanken;
    d.dbINIOrdner = folder();
    d.dbDatenbankOrdner = databaseFolder();
    d.dbWiederholungsPauseMs = 10;
    d.AktualisiereDatenbanken(m_connection.get(), m_transaction.get());
}

// The order matters: log off while the connection still exists, then drop the transaction, which
// holds a pointer to the connection, then the connection, and the global object last.
CompanyInstallation::~CompanyInstallation()
{
    if (m_global && m_global->glDatenbanken)
        m_global->glDatenbanken->Abmelden();
    m_transaction.reset();
    m_connection.reset();
    setGlobal(nullptr);
    m_global.reset();
}

QString CompanyInstallation::databaseFile(int slot) const
{
    return databaseFolder() + QStringLiteral("KOPUDB%1.fdb").arg(slot);
}

// Uses a connection of its own for the one statement, apart from the main connection and its
// transaction.
void CompanyInstallation::ownerExecute(int slot, const QString &sql)
{
    db::FbConnection c;
    c.attach(embeddedParams(databaseFile(slot)));
    c.executeImmediate(sql);
    c.detach();
}

void firmenEinrichten(TFO_HauptdatenModulDM &dm, const QString &ordner, const QString &datenbanken)
{
    // Needs a global object already set by the caller.
    TDatenbanken &d = *Global()->glDatenbanken;
    d.dbINIOrdner = ordner;
    d.dbDatenbankOrdner = datenbanken;
    d.dbWiederholungsPauseMs = 10;
    // Replaces the error display with a function that does nothing.
    d.VerbindungsfehlerAnzeigen = [](const QString &, const QString &) {};
    db::ConnectionParams p = dm.IB_ConnectionMain.params();
    // Both are header settings of the database that only its owner may change, so they are cleared
    // before the refresh uses this connection.
    p.forcedWrites.reset();
    p.reservePageSpace.reset();
    dm.IB_ConnectionMain.setParams(p);
    d.AktualisiereDatenbanken(&dm.IB_ConnectionMain, &dm.IB_TransactionMain);
}

} // namespace testsupport
