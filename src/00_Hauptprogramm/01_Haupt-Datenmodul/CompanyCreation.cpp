#include "CompanyCreation.h"
#include "FolderSettingLabels.h"

#include "CompanyDatabasePlace.h"

#include "ProgramDatabaseAccount.h"
#include "ProgramUserGrants.h"
#include "uUN_Fehlerprotokoll.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_DatenbankErstellen.h"
#include "uUN_DatenbankRoutinen.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"
#include "uUN_INIundRegistry.h"
#include "uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"
#include "platform/db/DbError.h"
#include "platform/db/FbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"
#include "uUN_DateiRoutinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace {



void write(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (!IniWertSchreiben(file, section, key, value))
        throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(file));
}

// An empty file only its owner may read, for the INI file that later holds enciphered secrets.
void createPrivateFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(file));
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void usersFolderSetting(db::FbConnection &connection, int settingType, const QString &folder)
{
    db::FbTransaction t(&connection);
    usersFolderSettingAdd(connection, t, settingType, folder);
    t.commit();
}

// The stored files of the demo company's document store: written into its documents folder,
// which every visible user's path settings name, with their MD5 in their rows.
// The sample source files of the data import, kept when the user changed them.
void writeDemoImportSamples(const QString &folder)
{
    QDir().mkpath(folder);
    const QDir samples(QStringLiteral(":/db/demo/import"));
    for (const QString &name : samples.entryList(QDir::Files, QDir::Name)) {
        const QString target = folder + name;
        if (QFileInfo::exists(target))
            continue;
        QFile::copy(samples.filePath(name), target);
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void writeDemoDocuments(db::FbConnection &connection, const QString &documentsFolder)
{
    struct Datei
    {
        const char *table;
        const char *path;
        const char *title;
    };
    const Datei dateien[] = {
        {"BAS_CONTACT_DOCUMENTS", "0/01/0002/1/Rahmenvertrag 2026.pdf", "Rahmenvertrag 2026 – Müller Haustechnik GmbH"},
        {"MOV_INVOICES_DOCUMENTS", "0/09/0001/2/Lieferfoto.png", nullptr},
        {"BAS_COMPANY_DOCUMENTS", "0/13/0001/1/Preisliste 2027.pdf", "Preisliste 2027 – Lichtwerk Elektrotechnik GmbH"},
    };
    for (const Datei &d : dateien) {
        const QString pfad = documentsFolder + QString::fromUtf8(d.path);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        if (d.title) {
            QPdfWriter pdf(pfad);
            pdf.setTitle(QString::fromUtf8(d.title));
            QPainter p(&pdf);
            p.setFont(QFont(QStringLiteral("Arial"), 16));
            p.drawText(QRect(0, 0, pdf.width(), pdf.height() / 4), Qt::AlignCenter, QString::fromUtf8(d.title));
        } else {
            QImage bild(320, 200, QImage::Format_RGB32);
            bild.fill(QColor(0xE0, 0xE8, 0xF0));
            QPainter p(&bild);
            p.setPen(Qt::darkBlue);
            p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("Lieferung RE-40002"));
            p.end();
            bild.save(pfad, "PNG");
        }
        db::FbTransaction t(&connection);
        db::FbQuery q(&connection, &t);
        q.sql() << QStringLiteral("update %1 set FILEHASH = :HASH where FILEPATH = :PFAD").arg(QLatin1String(d.table));
        q.param(QStringLiteral("HASH")).setString(DateiMD5Ermitteln(pfad));
        q.param(QStringLiteral("PFAD")).setString(QString::fromUtf8(d.path));
        q.execute();
        t.commit();
    }
}

// The scripts of a folder in the order their file names give.
QList<db::SqlScript> scriptsOf(const QString &folder, const QString &what)
{
    QList<db::SqlScript> scripts;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw FeroltException(QStringLiteral("Das Skript %1 \"%2\" kann nicht gelesen werden.").arg(what, name));
        scripts.append({name, QString::fromUtf8(f.readAll())});
    }
    return scripts;
}

// What a company database gets after its schema: the base rows, with the demo data the demo's
// scripts and files, and the installation's folders for every user.
void fillCompanyDatabase(const db::ConnectionParams &params, const QString &root, bool withDemoData,
                         const QMap<int, QString> &userFolders = {})
{
    db::FbConnection connection;
    connection.attach(params);
    db::FbScript::run(connection, baseRowsScripts());
    if (withDemoData) {
        db::FbScript::run(connection, demoScripts());
        writeDemoDocuments(connection, root + QStringLiteral("Dokumente/"));
        writeDemoImportSamples(root + QStringLiteral("Import/Beispiele/"));
    }
    // The installation's folders for every user: without a templates folder no shipped template
    // could be written or printed, without an export and an archive folder the PDF export of a
    // document and the archive copy of an output invoice had nowhere to go.
    for (const auto &[art, ordner] : {std::pair{1, "Reports/"}, std::pair{5, "Dokumente/"}, std::pair{58, "Export/"},
                                      std::pair{6, "Archiv/"}}) {
        const QString folder = userFolders.value(art, root + QLatin1String(ordner));
        QDir().mkpath(folder);
        usersFolderSetting(connection, art, folder);
    }
    // A workstation's online update goes into the shared folder, where the others find it.
    if (const QString update = userFolders.value(59); !update.isEmpty()) {
        QDir().mkpath(update);
        usersFolderSetting(connection, 59, update);
    }
    connection.detach();
}

} // namespace

DemoInstallation ensureDemoInstallation(const QString &programFolder)
{
    const QString program = withTrailingSlash(QDir(programFolder).absolutePath());
    DemoInstallation result;
    result.fipFile = program + QStringLiteral("Ferolt.fip");
    const QString root = program;
    result.iniFile = root + QStringLiteral("Ferolt.ini");
    const QString databaseFolder = root + QStringLiteral("Database/");
    result.databaseFile = databaseFolder + QStringLiteral("KOPUDB0.fdb");

    if (!QFileInfo::exists(result.fipFile)) {
        const QString section = QStringLiteral("InstallPaths");
        write(result.fipFile, section, QStringLiteral("Root"), root);
        write(result.fipFile, section, QStringLiteral("Settings"), root + QStringLiteral("Settings/"));
        write(result.fipFile, section, QStringLiteral("NetworkRoot"), QString());
    }

    QString settings = IniWertLesen(result.fipFile, QStringLiteral("InstallPaths"), QStringLiteral("Settings")).trimmed();
    settings = settings.isEmpty() ? root + QStringLiteral("Settings/") : withTrailingSlash(QDir(program).absoluteFilePath(settings));
    result.colourFolder = settings + QStringLiteral("Colors/");
    result.skinFolder = settings + QStringLiteral("Skins/");

    const QString slot = QStringLiteral("Database 0");
    const bool installationExisted = QFileInfo::exists(result.iniFile);
    // An INI written before the first start (a workstation prepared by its administrator) names no
    // demo yet: its demo is made as on any first start, nothing was lost.
    const bool demoNamed = installationExisted
        && (!IniWertLesen(result.iniFile, slot, QStringLiteral("DatabaseCompletePath")).trimmed().isEmpty()
            || !IniWertLesen(result.iniFile, slot, QStringLiteral("ServerIP")).trimmed().isEmpty());
    if (!installationExisted) {
        createPrivateFile(result.iniFile);
        write(result.iniFile, QStringLiteral("System Configuration"), QStringLiteral("Installationsart"), QStringLiteral("isaEinzelplatz"));
    }
    if (!demoNamed) {
        write(result.iniFile, slot, QStringLiteral("DBName"), QStringLiteral("Demodaten"));
        write(result.iniFile, slot, QStringLiteral("DatabasePath"), QStringLiteral("KOPUDB0"));
        write(result.iniFile, slot, QStringLiteral("DatabaseCompletePath"), result.databaseFile);
        write(result.iniFile, slot, QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
        write(result.iniFile, slot, QStringLiteral("ServerType"), QStringLiteral("Local"));
    }

    if (!QFileInfo::exists(result.databaseFile)) {
        createCompanyDatabase(result.databaseFile, result.iniFile, root, true);
        result.databaseCreated = true;
        if (demoNamed)
            MeldungHinweis(QStringLiteral("Die Datenbank des Demo-Mandanten \"Demodaten\" wurde nicht gefunden:\r\n%1\r\n\r\n"
                                          "Sie wurde leer neu angelegt. Falls Sie mit dem Demo-Mandanten gearbeitet haben, "
                                          "spielen Sie bitte Ihre letzte Datensicherung zurück.")
                               .arg(QDir::toNativeSeparators(result.databaseFile)));
    }
    return result;
}

void createCompanyDatabase(const QString &databaseFile, const QString &iniFile, const QString &installationFolder,
                           bool withDemoData)
{
    const QString root = withTrailingSlash(QDir(installationFolder).absolutePath());
    const QString databaseFolder = QFileInfo(databaseFile).absolutePath();
    const QString failed = QStringLiteral("Die Datenbank \"%1\" kann nicht angelegt werden.\r\nBitte prüfen Sie, ob in "
                                          "den Ordner \"%2\" geschrieben werden darf und genug Speicherplatz frei ist.")
                               .arg(QDir::toNativeSeparators(databaseFile), QDir::toNativeSeparators(databaseFolder));
    // Only where nothing is: a link (dangling or not) would have it written in another folder.
    if (const QString refusal = databasePlaceRefusal(databaseFile); !refusal.isEmpty())
        throw FeroltException(refusal);
    if (!QDir().mkpath(databaseFolder))
        throw FeroltException(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(databaseFolder));
    // Made under another name first, so a failed creation leaves no half database behind.
    const QString partial = databaseFile + QStringLiteral(".neu");
    switch (databasePlace(partial)) {
    case DatabasePlace::Free:
        break;
    case DatabasePlace::File:
    case DatabasePlace::Link:
        // An earlier run's leftover, or a link: removed (the link itself) only when the user says so.
        if (FrageJaNein(QStringLiteral("Die Datei \"%1\" ist von einem früheren, nicht abgeschlossenen Anlegen der Datenbank übrig.\r\n\r\n"
                                       "Soll sie gelöscht und die Datenbank neu angelegt werden?")
                            .arg(QDir::toNativeSeparators(partial)),
                        QStringLiteral("Datenbank anlegen"))
                != ferolt::ui::ButtonYes
            || !QFile::remove(partial))
            throw FeroltException(QStringLiteral("Die Datenbank \"%1\" wurde nicht angelegt: Die Datei \"%2\" bleibt erhalten.")
                                      .arg(QDir::toNativeSeparators(databaseFile), QDir::toNativeSeparators(partial)));
        break;
    case DatabasePlace::Other:
        throw FeroltException(databasePlaceRefusal(partial));
    }
    db::ConnectionParams params;
    params.database = partial;
    // The program's own user owns the company database, so it may read and write every table
    // and set the database's write options when it attaches.
    const ProgramDatabaseAccount account = programDatabaseAccount(iniFile);
    params.user = account.user;
    params.password = account.password;
    params.charset = QStringLiteral("UTF8");
    try {
        FirmenDatenbankErstellen(params, QString::fromLatin1(DatenbankProgrammVersion), DatabaseAccounts::fromIni(iniFile),
                                 !withDemoData);
        fillCompanyDatabase(params, root, withDemoData);
    } catch (const db::DbError &) {
        // The engine's refusal (no room, no right to write) in the user's words.
        QFile::remove(partial);
        throw FeroltException(failed);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // Only its owner reads a company database, as the local ones are kept.
    if (!QFile(partial).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(partial);
        throw FeroltException(failed);
    }
    // Never over what appeared meanwhile, and never a copy through a link.
    if (!moveIntoFreePlace(partial, databaseFile)) {
        QFile::remove(partial);
        const QString refusal = databasePlaceRefusal(databaseFile);
        throw FeroltException(refusal.isEmpty() ? failed : refusal);
    }
}

QList<db::SqlScript> baseRowsScripts() { return scriptsOf(QStringLiteral(":/db/base"), QStringLiteral("der Grunddaten")); }

QList<db::SqlScript> demoScripts() { return scriptsOf(QStringLiteral(":/db/demo"), QStringLiteral("der Demodaten")); }

void openDemoCompany(TFO_HauptdatenModulDM &dm, const DemoInstallation &demo)
{
    db::ConnectionParams params = dm.IB_ConnectionMain.params();
    params.database = demo.databaseFile;
    params.host.clear();
    params.pageBuffers = db::fittedPageBuffers(params.database);
    dm.IB_ConnectionMain.attach(params);

    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    TDatenbank &aktiv = *datenbanken.dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm.IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm.IB_TransactionMain;
    aktiv.dbDatenbankNummer = 0;
    aktiv.dbDatenbankName = QStringLiteral("Demodaten");
    aktiv.dbDatenbankAlias = QStringLiteral("KOPUDB0");
    aktiv.dbDatenbankPfad = demo.databaseFile;
    datenbanken.dbNummerAktiveDatenbank = 0;
    const QString version = FeldwertLesen(nullptr, QStringLiteral("SETTING_VALUE"), QStringLiteral("SYS_SETTINGS_GLOBAL"),
                                          QStringLiteral("ID = -10"));
    aktiv.dbVersion = version.isEmpty() ? QStringLiteral("0.0.0.0") : version;
}

namespace {

// Firebird's reason for a refused creation in the user's words, and what the server's
// administrator does about it.
QString serverCreationRefusal(const db::ConnectionParams &params, const db::FbError &e)
{
    const QString benutzer = params.user.trimmed().toUpper();
    const auto grund = [&](const QString &warum, const QString &was) {
        return QStringLiteral("Die Datenbank \"%1\" kann auf dem Firebird-Server \"%2\" nicht angelegt werden.\r\n%3\r\n"
                              "Bitte wenden Sie sich an den Administrator des Servers: %4\r\n\r\n%5")
            .arg(params.database, params.host.trimmed(), warum, was, e.message());
    };
    const QStringList &argumente = e.arguments();
    const auto nennt = [&](const char *text) {
        for (const QString &a : argumente)
            if (a.contains(QLatin1String(text), Qt::CaseInsensitive))
                return true;
        return e.message().contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    if (e.hasCode(FirebirdNoPermission))
        return grund(QStringLiteral("Der Server erlaubt dem Datenbankbenutzer \"%1\" des Programms nicht, Datenbanken anzulegen.")
                         .arg(benutzer),
                     QStringLiteral("Er gibt ihm das Recht dazu (in isql-fb als SYSDBA: \"grant create database to user %1;\"), "
                                    "oder Sie tragen in der Mandantenverwaltung das Kennwort ein, das er für SYSDBA vergeben hat.")
                         .arg(benutzer));
    if (nennt("No space left on device") || nennt("File too large") || nennt("Disk quota exceeded"))
        return grund(QStringLiteral("Auf dem Datenträger des Servers ist nicht genug freier Speicherplatz."),
                     QStringLiteral("Der Server braucht im Ordner der Datenbank genug freien Speicherplatz."));
    if (nennt("Permission denied") || nennt("Read-only file system"))
        return grund(QStringLiteral("Der Server darf in den Ordner der Datenbank nicht schreiben."),
                     QStringLiteral("Er gibt dem Benutzer, unter dem der Firebird-Server läuft (unter Debian \"firebird\"), "
                                    "das Recht, in diesem Ordner zu schreiben."));
    if (nennt("No such file or directory"))
        return grund(QStringLiteral("Den Ordner, in dem die Datenbank liegen soll, gibt es auf dem Server nicht."),
                     QStringLiteral("Er legt den Ordner an, den der Alias \"%1\" in der Datei databases.conf des Servers nennt, "
                                    "oder trägt den Alias mit dem richtigen Pfad ein.")
                         .arg(params.database));
    if (e.hasCode(db::FbError::LoginRefused))
        return grund(QStringLiteral("Der Server nimmt die Anmeldung des Datenbankbenutzers \"%1\" nicht an.").arg(benutzer),
                     QStringLiteral("Er legt den Benutzer \"%1\" mit dem Kennwort der Installation an "
                                    "(in isql-fb als SYSDBA: \"create user %1 password '...';\").")
                         .arg(benutzer));
    return grund(QStringLiteral("Der Server lehnt das Anlegen ab."),
                 QStringLiteral("Er prüft anhand der folgenden Meldung des Servers dessen Einstellungen."));
}

// Schema and base rows under the alias; what was made goes again when the rows fail.
void makeServerCompanyDatabase(const db::ConnectionParams &params, const QString &iniFile, const QString &root,
                               const QMap<int, QString> &userFolders)
{
    FirmenDatenbankErstellen(params, QString::fromLatin1(DatenbankProgrammVersion), DatabaseAccounts::fromIni(iniFile));
    try {
        fillCompanyDatabase(params, root, false, userFolders);
    } catch (...) {
        db::FbConnection halb;
        halb.attach(params);
        halb.dropDatabase();
        throw;
    }
}

} // namespace

void createServerCompanyDatabase(const db::ConnectionParams &params, const QString &iniFile, const QString &installationFolder,
                                 const QString &sysdbaPassword, const QMap<int, QString> &userFolders)
{
    const QString root = withTrailingSlash(QDir(installationFolder).absolutePath());
    try {
        try {
            // A program user made with "create user" only may not create databases: with the
            // administrator's password it is given that right for this creation, so it owns the
            // database. That refusal is expected, no fault for the log.
            ExceptionLogPause pause;
            makeServerCompanyDatabase(params, iniFile, root, userFolders);
        } catch (const FeroltException &e) {
            const auto *fb = dynamic_cast<const db::FbError *>(&e);
            if (!fb || !fb->hasCode(FirebirdNoPermission) || sysdbaPassword.isEmpty()) {
                TFehlerProtokoll::Nachtragen(e);
                throw;
            }
            const ProgramUserMayCreateDatabases recht(params, DatabaseAccounts::fromIni(iniFile).sysdbaUser, sysdbaPassword);
            makeServerCompanyDatabase(params, iniFile, root, userFolders);
        }
    } catch (const db::FbError &e) {
        throw FeroltException(serverCreationRefusal(params, e));
    }
}

void usersFolderSettingAdd(db::FbConnection &connection, db::FbTransaction &transaction, int settingType, const QString &folder)
{
    // Rows taken over with their IDs (an upgrade's copy) may lie past the generator: it is moved
    // beyond them first, never back.
    {
        db::FbCursor r(&connection, &transaction);
        r.sql() << QStringLiteral("select coalesce(max(ID), 0) - gen_id(SYS_SETTINGS_LOCAL_PRIMARYKEY, 0) from SYS_SETTINGS_LOCAL");
        r.open();
        const qint64 rueckstand = r.eof() ? 0 : r.fieldByIndex(0).asInt64();
        r.close();
        if (rueckstand > 0) {
            db::FbCursor g(&connection, &transaction);
            g.sql() << QStringLiteral("select gen_id(SYS_SETTINGS_LOCAL_PRIMARYKEY, %1) from RDB$DATABASE").arg(rueckstand);
            g.open();
            g.close();
        }
    }
    db::FbQuery q(&connection, &transaction);
    q.sql() << QStringLiteral("merge into SYS_SETTINGS_LOCAL s using (select ID from BAS_USERS where HIDDEN = 0 "
                              "union select 0 from RDB$DATABASE) u "
                              "on s.USERID = u.ID and s.SETTING_TYPE = :ART when not matched then insert "
                              "(ID, LOCATION, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE) "
                              "values (next value for SYS_SETTINGS_LOCAL_PRIMARYKEY, 1000, u.ID, :ART, :KATEGORIE, :PFAD)");
    q.param(QStringLiteral("ART")).setInteger(settingType);
    // The label the configuration writes: the users' folder window shows it as the category.
    q.param(QStringLiteral("KATEGORIE")).setString(QString::fromUtf8(folderSettingLabel(settingType)));
    q.param(QStringLiteral("PFAD")).setString(folder);
    q.execute();
}
