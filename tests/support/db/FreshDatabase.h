#pragma once

#include "TestFiles.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbScript.h"

#include <memory>

namespace testsupport {

// A new embedded company database in a temporary folder, made from the schema (the schema is
// built once per test process and copied, so a fixture costs a file copy). The connection is
// attached; further attachments to the same file work side by side in one process.
class FreshDatabase
{
public:
    FreshDatabase();
    // A database of these scripts only (no schema).
    explicit FreshDatabase(const QList<db::SqlScript> &scripts);
    ~FreshDatabase();

    const QString &path() const { return m_path; }
    db::ConnectionParams params() const;
    db::FbConnection &connection() { return *m_connection; }
    // A second, independent attachment to the same file.
    std::unique_ptr<db::FbConnection> attachAnother() const;

private:
    TempFolder m_folder;
    QString m_path;
    std::unique_ptr<db::FbConnection> m_connection;
};

// Connection parameters of an embedded database file.
db::ConnectionParams embeddedParams(const QString &path);

} // namespace testsupport
