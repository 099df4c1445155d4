/*
 * Builds a new company database from the schema scripts and fills in what differs per
 * installation: version, Administrator password, bank codes and the program user's rights. The
 * first two are committed together, then the bank codes are read in a transaction of their own.
 * The functions for the bank-code directory look first beside the program and then in the folder
 * named by the ini file, and FirmenDatenbankErstellen reaches them through
 * BankleitzahlenDerInstallationEinlesen.
 */
#include "uUN_DatenbankErstellen.h"

#include "BankCodeDirectory.h"
#include "GlobalParts.h"
#include "PasswordVerifier.h"
#include "ProgramUserGrants.h"
#include "uUN_Global.h"
#include "uUN_INIundRegistry.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QDir>
#include <QFileInfo>

QString BankleitzahlenDateiDerInstallation()
{
    const TGlobal *g = Global();
    if (!g || !g->glPfade || g->glPfade->pfFrontend.isEmpty())
        return {};
    QString ordner = g->glPfade->pfFrontend;
    // The file name is appended as plain text, so the folder needs its closing slash.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    const QString datei = ordner + QLatin1String(BankleitzahlenDateiName);
    // isFile() is false for a folder of that name, which therefore counts as no directory file.
    return QFileInfo(datei).isFile() ? datei : QString();
}

QString BundesbankVerzeichnisOrdner()
{
    const TGlobal *g = Global();
    QString ordner;
    if (g && g->glPfade && !g->glPfade->pfFrontend.isEmpty())
        ordner = IniWertLesen(QDir(g->glPfade->pfFrontend).filePath(QStringLiteral("Ferolt.fip")), QStringLiteral("Bankleitzahlen"),
                              QStringLiteral("Verzeichnis"))
                     .trimmed();
    // A missing or blank entry falls back to the standard folder, as does an unknown program
    // folder.
    return ordner.isEmpty() ? QString::fromLatin1(BundesbankVerzeichnisOrdnerStandard) : ordner;
}

int BankleitzahlenDerInstallationEinlesen(db::FbTransaction &t)
{
    // A directory the firm brings itself comes before the system's edition.
    if (const QString eigene = BankleitzahlenDateiDerInstallation(); !eigene.isEmpty())
        return BankleitzahlenEinlesen(t, eigene);
    if (const QString bundesbank = BundesbankVerzeichnisDatei(BundesbankVerzeichnisOrdner()); !bundesbank.isEmpty())
        return BundesbankVerzeichnisEinlesen(t, bundesbank);
    // Neither source was found and nothing has been executed in t; the caller decides what becomes
    // of the existing rows.
    return -1;
}

void FirmenDatenbankErstellen(const db::ConnectionParams &params, const QString &programmVersion,
                              const DatabaseAccounts &konten, bool Bankverzeichnis)
{
    db::FbConnection connection;
    db::createDatabaseFromScripts(connection, params, db::schemaScripts());
    db::FbTransaction transaction(&connection);
    db::FbQuery stamp(&connection, &transaction);
    stamp.sql() << QStringLiteral("update SYS_SETTINGS_GLOBAL") << QStringLiteral("set SETTING_VALUE = :VERSION")
                << QStringLiteral("where (ID = -10)");
    stamp.param(QStringLiteral("VERSION")) = programmVersion;
    stamp.execute();
    // The scripts may not have created row -10. An update that hits no row is followed by an
    // insert, so the version is there either way.
    if (stamp.rowsAffected() == 0) {
        db::FbQuery insert(&connection, &transaction);
        insert.sql() << QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY)")
                     << QStringLiteral("values (-10, 'Datenbankversion', :VERSION, 'System')");
        insert.param(QStringLiteral("VERSION")) = programmVersion;
        insert.execute();
    }
    // The built-in Administrator logs on with the installation's initial password.
    db::FbQuery admin(&connection, &transaction);
    admin.sql() << QStringLiteral("update BAS_USERS set USERPASSWORD = :KENNWORT") << QStringLiteral("where (ID = -102)");
    // Only the verifier is stored, not the password itself.
    admin.param(QStringLiteral("KENNWORT")) = passwords::makeVerifier(konten.initialAdministratorPassword);
    admin.execute();
    // Ends this transaction before the bank codes start theirs.
    transaction.commit();
    if (Bankverzeichnis) {
        try {
            db::FbTransaction banken(&connection);
            banken.start();
            // Without a directory the company starts with no bank codes rather than the schema's extract.
            if (BankleitzahlenDerInstallationEinlesen(banken) < 0)
                connection.executeImmediate(QStringLiteral("delete from SYS_BANKCODES"), &banken);
            banken.commit();
        } catch (...) {
            // A refused directory leaves no half-made company database behind.
            connection.dropDatabase();
            throw;
        }
    }
    // The creating user needs no grant when it is the program user itself; the comparison ignores
    // case and outer blanks.
    if (params.user.trimmed().compare(konten.programUser, Qt::CaseInsensitive) != 0)
        grantProgramUser(connection, konten.programUser);
    connection.detach();
}
