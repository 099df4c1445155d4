#pragma once

#include "platform/db/FbConnection.h"

#include <QString>


// The program's own database user reaches a company database only through the rights granted
// to it: all rights on every table and view, execution of every procedure and use of every
// generator. Run by the owner of a new database (after its schema) and after schema updates.
// Raises FeroltException for a user name that is not a plain identifier.
void grantProgramUser(db::FbConnection &ownerConnection, const QString &programUser);

// The program's user as Firebird names it (upper case), checked to be a plain identifier, since a
// grant cannot take it as a parameter. Raises FeroltException otherwise.
QString checkedProgramUserName(const QString &programUser);

// Firebird 3 lets a user create databases only with the CREATE DATABASE right, which a user made
// with "create user" lacks. While an object of this class lives, the program's database user has
// that right on the server of the parameters: granted with the administrator's (SYSDBA) password
// where it was missing, and taken back when the object goes, so the program's user owns what it
// creates or restores there (as on a server whose administrator granted the right for good).
class ProgramUserMayCreateDatabases
{
public:
    // program: the server (host, port), the alias or path of the company database (made there for
    // the moment where none is there yet) and the program's user. Raises db::FbError where the
    // server refuses the administrator, FeroltException for a user name that is no identifier.
    ProgramUserMayCreateDatabases(const db::ConnectionParams &program, const QString &sysdbaUser, const QString &sysdbaPassword);
    ~ProgramUserMayCreateDatabases();
    ProgramUserMayCreateDatabases(const ProgramUserMayCreateDatabases &) = delete;
    ProgramUserMayCreateDatabases &operator=(const ProgramUserMayCreateDatabases &) = delete;

    // False where the administrator had given the right before: nothing is taken back.
    bool granted() const { return m_granted; }

private:
    db::ConnectionParams m_administrator;
    QString m_user;
    bool m_granted = false;
};

// Firebird's error code of a refused right ("no permission for ... access to ...").
constexpr qint64 FirebirdNoPermission = 335544352;
