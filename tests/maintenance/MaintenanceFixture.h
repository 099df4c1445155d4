#pragma once

// An installation with the local company 0, a tools folder for fake gbak and gfix, the trash in a
// temporary folder; the company is logged off so the tools may take its database.

#include "CompanyInstallation.h"
#include "TestFiles.h"

#include <QString>
#include <QVariant>
#include <memory>

class MaintenanceInstallation
{
public:
    explicit MaintenanceInstallation(const QList<testsupport::CompanyInstallation::Slot> &companies =
                                         {{0, QStringLiteral("Firma Null")}});
    ~MaintenanceInstallation();

    testsupport::CompanyInstallation &installation() { return *m_installation; }
    QString databaseFile() const { return m_installation->databaseFile(0); }
    QString userData() const { return m_installation->folder(); }
    QString safetyFolder() const { return userData() + QStringLiteral("UpdateDatensicherung"); }
    QString trash() const { return m_trash.path(); }
    // Writes an executable script "name" into the tools folder and points gbak and gfix there.
    // Each call appends its arguments and then the account from its environment to toolLog().
    QString fakeTool(const QString &name, const QByteArray &body);
    // Back to the real tools on the search path.
    void realTools();
    QString toolLog() const { return m_tools.file(QStringLiteral("calls.log")); }
    // Through an attachment of its own that is detached again.
    qint64 count(const QString &table, const QString &where = QString());
    // The first column of the first row of a select (null without a row).
    QVariant value(const QString &select);
    void execute(const QString &sql);

private:
    testsupport::TempFolder m_tools;
    testsupport::TempFolder m_trash;
    std::unique_ptr<testsupport::CompanyInstallation> m_installation;
};
