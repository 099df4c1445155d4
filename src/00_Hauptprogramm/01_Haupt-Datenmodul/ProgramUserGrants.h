#pragma once

#include <QString>

namespace db { class FbConnection; }

// The program's own database user reaches a company database only through the rights granted
// to it: all rights on every table and view, execution of every procedure and use of every
// generator. Run by the owner of a new database (after its schema) and after schema updates.
// Raises FeroltException for a user name that is not a plain identifier.
void grantProgramUser(db::FbConnection &ownerConnection, const QString &programUser);
