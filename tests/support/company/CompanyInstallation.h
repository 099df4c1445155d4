#pragma once

#include "TestFiles.h"

#include <QList>
#include <QString>
#include <memory>

class TGlobal;
class TFO_HauptdatenModulDM;
namespace db {
class FbConnection;
class FbTransaction;
}

namespace testsupport {

// An installation folder with Ferolt.ini, the database folder with a fresh company database
// "KOPUDB<n>.fdb" for each local slot, a TGlobal whose database list reads that INI file, and
// a main connection with its auto-committing main transaction.
class CompanyInstallation
{
public:
    struct Slot
    {
        Slot(int n, const QString &label, bool isRemote = false, const QString &address = QString())
            : number(n), name(label), remote(isRemote), serverAddress(address)
        {
        }
        int number;
        QString name;
        bool remote;
        QString serverAddress; // remote slots only
    };
    explicit CompanyInstallation(const QList<Slot> &slotList);
    ~CompanyInstallation();

    QString folder() const { return m_folder.path() + QLatin1Char('/'); }
    QString iniFile() const { return folder() + QStringLiteral("Ferolt.ini"); }
    QString databaseFolder() const { return folder() + QStringLiteral("Database/"); }
    QString databaseFile(int slot) const;
    TGlobal &global() { return *m_global; }
    db::FbConnection &mainConnection() { return *m_connection; }
    db::FbTransaction &mainTransaction() { return *m_transaction; }
    // Runs a statement as the database's owner on the file of a slot (outside the program).
    void ownerExecute(int slot, const QString &sql);

private:
    TempFolder m_folder;
    std::unique_ptr<TGlobal> m_global;
    std::unique_ptr<db::FbConnection> m_connection;
    std::unique_ptr<db::FbTransaction> m_transaction;
};

// The companies of an installation folder on a data module's connection, as a process of the
// program finds them. The files belong to the test's user: header settings are the owner's to change.
void firmenEinrichten(TFO_HauptdatenModulDM &dm, const QString &ordner, const QString &datenbanken);

} // namespace testsupport
