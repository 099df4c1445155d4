#include "CompanyInstallation.h"
#include "Einrichtungsschritte.h"
#include "FreshDatabase.h"
#include "TableContents.h"
#include "SmallDisk.h"
#include "TestServer.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_Mandantenverwaltung02.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_MandantenverwaltungDM.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkEinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_NetzwerkEinrichtungsDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "maintenance/uUN_GBak.h"

#include "platform/core/FeroltException.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>

using testsupport::CompanyInstallation;
using Form = TFO_Mandantenverwaltung02;

namespace {

const QString kVerbindungLang = QStringLiteral(
    "Es konnte keine Verbindung zur Datenbank aufgebaut werden.\n\rBitte wenden Sie sich an Ihren Systemadministrator "
    "oder kontaktieren Sie den Support.\n\r\rWenn Sie auf eine Datenbank zugreifen wollen, die sich nicht im Netzwerk,"
    "\n\rsondern lokal auf Ihrer Festplatte befindet, so lassen Sie dieses Feld einfach leer.");

// A network workstation whose folders are the installation's.
void alsArbeitsplatz(CompanyInstallation &inst)
{
    TGlobal &g = inst.global();
    g.glPfade->pfINIDatei = inst.folder();
    g.glPfade->pfBenutzerDaten = inst.folder();
    g.glPfade->pfFrontend = inst.folder();
    g.glInstallation->isInstallationsart = isaArbeitsplatz;
}

// The first column of a query's first row, read as SYSDBA in a database of the server.
QString alsSysdbaLesen(const testsupport::TestServer &server, const QString &datenbank, const QString &sql)
{
    db::ConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = server.port();
    p.user = QStringLiteral("SYSDBA");
    p.password = server.sysdbaPassword();
    p.database = datenbank;
    db::FbConnection c;
    c.attach(p);
    db::FbTransaction t(&c);
    db::FbQuery q(&c, &t);
    q.sql() << sql;
    q.open();
    const QString r = q.eof() ? QString() : q.fieldByIndex(0).asString().trimmed();
    q.close();
    t.commit();
    c.detach();
    return r;
}

// Slot 3 lies on the test's own server (as KOPUDB3), the others are local.
struct ServerInstallation
{
    ServerInstallation()
        : inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Zentrale"), true, QStringLiteral("127.0.0.1")},
                {5, QStringLiteral("Lager")}}),
          server({{QStringLiteral("KOPUDB3"), inst.databaseFile(3)}})
    {
        TGlobal &g = inst.global();
        alsArbeitsplatz(inst);
        if (server.isRunning()) {
            const DatabaseAccounts &a = g.glDatenbanken->dbZugang;
            server.createUser(inst.databaseFile(3), a.programUser, a.programPassword);
        }
    }
    QString ini(int slot, const char *key) const
    {
        return IniWertLesen(inst.iniFile(), QStringLiteral("Database %1").arg(slot), QLatin1String(key));
    }
    CompanyInstallation inst;
    testsupport::TestServer server;
};

int closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

struct Window
{
    explicit Window(int port) : form(dm)
    {
        dm.ServerPort = port;
        form.show();
    }
    bool save()
    {
        const bool saved = form.MandantenSpeichern();
        return form.EingabeFehlerAnzeigen() && saved;
    }
    TFO_MandantenverwaltungDM dm;
    Form form;
};

} // namespace

TEST(CompanyManagementOnAServer, TestConnectionToARemoteSlot)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    ServerInstallation s;
    ASSERT_TRUE(s.server.isRunning()) << qPrintable(s.server.problem());
    {
        Window w(s.server.port());
        w.form.NameEingegeben(3, QStringLiteral("Zentrale Nord"));
        ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
        EXPECT_EQ(s.ini(3, "DBName"), QStringLiteral("Zentrale Nord"));
        EXPECT_EQ(s.ini(3, "ServerType"), QStringLiteral("Remote"));
        EXPECT_EQ(s.ini(3, "ServerIP"), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(s.ini(3, "DatabasePath"), QStringLiteral("KOPUDB3"));
        // The file as the server reports it.
        EXPECT_EQ(s.ini(3, "DatabaseCompletePath"), s.inst.databaseFile(3));
    }
    {
        // Nobody answers on the port: the connection text at the slot's database cell.
        const QByteArray vorher = [&] { QFile f(s.inst.iniFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        Window w(closedPort());
        w.form.NameEingegeben(3, QStringLiteral("Nicht gespeichert"));
        EXPECT_FALSE(w.save());
        EXPECT_EQ(w.form.BalloonHint1->text(), kVerbindungLang);
        EXPECT_TRUE(w.form.BalloonHint1->isShowing());
        EXPECT_EQ(w.form.cxGridMandanten->rowAt(w.form.HintKoord.y() - 1), 3);
        EXPECT_EQ(w.form.cxGridMandanten->columnAt(w.form.HintKoord.x() - 30), int(Form::spDatenbank));
        QFile f(s.inst.iniFile());
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), vorher);
    }
    {
        // The server answers but refuses the program's credentials: the text says so, for the
        // administrator who reads it is the one to act.
        s.inst.global().glDatenbanken->dbZugang.programPassword = QStringLiteral("falsch");
        Window w(s.server.port());
        w.form.NameEingegeben(3, QStringLiteral("Nicht gespeichert"));
        EXPECT_FALSE(w.save());
        EXPECT_EQ(w.form.BalloonHint1->text(),
                  kVerbindungLang
                      + QStringLiteral("\n\r\rDer Firebird-Server \"127.0.0.1\" nimmt die Anmeldung des Datenbankbenutzers \"%1\" "
                                       "des Programms nicht an: Es gibt ihn dort nicht, oder er hat ein anderes Kennwort als diese "
                                       "Installation. Der Administrator des Servers legt ihn an (in isql-fb als SYSDBA: \"create "
                                       "user %1 password '...';\"), und jeder Arbeitsplatz trägt dieses Kennwort in der "
                                       "Netzwerk-Einrichtung ein.")
                            .arg(s.inst.global().glDatenbanken->dbZugang.programUser.toUpper()));
        EXPECT_EQ(w.form.cxGridMandanten->rowAt(w.form.HintKoord.y() - 1), 3);
        EXPECT_EQ(s.ini(3, "DBName"), QStringLiteral("Zentrale Nord"));
    }
}

TEST(CompanyManagementOnAServer, ChoosingTheServerInTheCell)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    ServerInstallation s;
    ASSERT_TRUE(s.server.isRunning()) << qPrintable(s.server.problem());
    // Slot 5 moves from the local engine to the server, which knows no KOPUDB5: refused.
    Window w(s.server.port());
    w.form.DatenbankEingegeben(5, QStringLiteral("127.0.0.1 "));
    EXPECT_EQ(w.form.cxGridMandanten->item(5, Form::spDatenbank)->text(), QStringLiteral("Lokale Datenbank"));
    w.form.DatenbankEingegeben(5, QStringLiteral("localhost.localdomain.invalid"));
    EXPECT_FALSE(w.form.WerteNachher[5].Lokal);
    EXPECT_FALSE(w.save());
    EXPECT_EQ(w.form.BalloonHint1->text(), kVerbindungLang);
    EXPECT_EQ(w.form.cxGridMandanten->rowAt(w.form.HintKoord.y() - 1), 5);
}

TEST(CompanyManagementOnAServer, AnActivatedSlotWhoseAliasHasNoDatabaseIsOfferedAndMadeThere)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    TGlobal &g = inst.global();
    alsArbeitsplatz(inst);
    // The server's administrator gave slots 4 and 5 their aliases (5 on a disk that runs full); no
    // database stands behind them yet.
    const QString serverOrdner = inst.folder() + QStringLiteral("Server/");
    QDir().mkpath(serverOrdner);
    const QString neu = serverOrdner + QStringLiteral("KOPUDB4.fdb");
    testsupport::SmallDisk platte(2);
    const QString voll = platte.folder() + QStringLiteral("KOPUDB5.fdb");
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)}, {QStringLiteral("KOPUDB4"), neu},
                                    {QStringLiteral("KOPUDB5"), voll}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const DatabaseAccounts &a = g.glDatenbanken->dbZugang;
    server.createUser(QStringLiteral("KOPUDB0"), a.programUser, a.programPassword);
    auto wert = [&](const QString &sql) { return alsSysdbaLesen(server, QStringLiteral("KOPUDB4"), sql); };
    auto iniBytes = [&] {
        QFile f(inst.iniFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray vorher = iniBytes();
    auto aktivieren = [&](Window &w, int slot, const QString &sysdba = QString()) {
        w.form.AktivUmschalten(slot);
        w.form.NameEingegeben(slot, QStringLiteral("Filiale Süd"));
        w.form.DatenbankEingegeben(slot, QStringLiteral("server.invalid"));
        ASSERT_FALSE(w.form.WerteNachher[size_t(slot)].Lokal);
        // The tests' server listens on the loopback only, which the cell would take for the local engine.
        w.form.WerteNachher[size_t(slot)].DatenbankPfad = QStringLiteral("127.0.0.1");
        QTest::keyClicks(w.form.EditSysdbaKennwort, sysdba.isNull() ? server.sysdbaPassword() : sysdba);
    };
    {
        // A typed administrator's password the server refuses: the slot is not saved, nothing is
        // made, and the balloon says why at its server cell.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(server.port());
        aktivieren(w, 4, QStringLiteral("falsch"));
        EXPECT_FALSE(w.save());
        EXPECT_EQ(w.form.BalloonHint1->text(),
                  QStringLiteral("Der Firebird-Server \"127.0.0.1\" lehnt die Anmeldung des Server-Administrators (SYSDBA) ab: "
                                 "Das eingetragene Kennwort wird nicht angenommen.\n\r"
                                 "Bitte tragen Sie unten das Kennwort ein, das der Administrator des Servers für SYSDBA vergeben hat."));
        EXPECT_EQ(w.form.cxGridMandanten->rowAt(w.form.HintKoord.y() - 1), 4);
        EXPECT_TRUE(antworten.requests().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(neu));
        EXPECT_EQ(iniBytes(), vorher);
    }
    if (platte.mounted()) {
        // The server's disk runs full while the database is made: no half file, and what its administrator does.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(server.port());
        aktivieren(w, 5);
        EXPECT_FALSE(w.save());
        EXPECT_TRUE(w.form.BalloonHint1->text().startsWith(
            QStringLiteral("Die Datenbank \"KOPUDB5\" kann auf dem Firebird-Server \"127.0.0.1\" nicht angelegt werden.")))
            << qPrintable(w.form.BalloonHint1->text());
        EXPECT_TRUE(w.form.BalloonHint1->text().contains(QStringLiteral("genug freien Speicherplatz")));
        EXPECT_EQ(QDir(platte.folder()).entryList({QStringLiteral("KOPUDB*")}, QDir::Files), QStringList());
        EXPECT_EQ(iniBytes(), vorher);
    }
    const QString frage = QStringLiteral("Auf dem Firebird-Server \"127.0.0.1\" besteht unter dem Alias \"KOPUDB4\" noch keine "
                                         "Datenbank.\n\r\n\rSoll die Datenbank des Mandanten \"Filiale Süd\" dort neu angelegt werden?");
    {
        // The offer declined makes nothing and saves nothing.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
        Window w(server.port());
        aktivieren(w, 4);
        EXPECT_FALSE(w.save());
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, frage);
        EXPECT_EQ(w.form.BalloonHint1->text(), kVerbindungLang);
        EXPECT_FALSE(QFileInfo::exists(neu));
        EXPECT_EQ(iniBytes(), vorher);
    }
    {
        // Accepted while "Ferolt.ini" is read-only: the database made on the server goes again,
        // so no company stands there without its entry.
        QFile(inst.iniFile()).setPermissions(QFileDevice::ReadOwner);
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(server.port());
        aktivieren(w, 4);
        EXPECT_FALSE(w.save());
        QFile(inst.iniFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(w.form.BalloonHint1->text(), QStringLiteral("Die Daten konnten nicht gespeichert werden.\n\rBitte wenden Sie sich an "
                                                              "Ihren Systemadministrator oder kontaktieren Sie den Support."));
        EXPECT_FALSE(QFileInfo::exists(neu));
        EXPECT_EQ(iniBytes(), vorher);
    }
    {
        // Accepted: the company database stands on the server, as a local new company does.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(server.port());
        aktivieren(w, 4);
        EXPECT_TRUE(w.save()) << qPrintable(w.form.HintText);
        ASSERT_TRUE(QFileInfo::exists(neu));
        ASSERT_EQ(antworten.requests().size(), 2);
        EXPECT_EQ(antworten.requests().first().text, frage);
        EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Die Datenbank des Mandanten \"Filiale Süd\" wurde neu angelegt:\r\n%1")
                                                         .arg(neu)))
            << qPrintable(antworten.last().text);
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("DBName")), QStringLiteral("Filiale Süd"));
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerType")), QStringLiteral("Remote"));
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerIP")), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("DatabaseCompletePath")), neu);
        EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -10")),
                  QString::fromLatin1(DatenbankProgrammVersion));
        EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -8")), QStringLiteral("0"));
        EXPECT_EQ(wert(QStringLiteral("select list(USERNAME) from BAS_USERS where HIDDEN = 0")), QStringLiteral("Administrator"));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_CONTACTS where ID > 0")), QStringLiteral("0"));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_SALUTATIONS")), QStringLiteral("4"));
        // The administrator's password typed there is the installation's now, enciphered.
        EXPECT_EQ(DatabaseAccounts::fromIni(inst.iniFile()).sysdbaPassword, server.sysdbaPassword());
        EXPECT_EQ(g.glDatenbanken->dbZugang.sysdbaPassword, server.sysdbaPassword());
        EXPECT_FALSE(iniBytes().contains(server.sysdbaPassword().toUtf8()));
    }
    // Table by table the rows of a company made locally in the same installation: templates, texts,
    // exemption reasons, bank codes and the rest come with a company on a server too.
    const QString lokal = inst.databaseFolder() + QStringLiteral("Lokal.fdb");
    createCompanyDatabase(lokal, inst.iniFile(), inst.folder(), false);
    const auto inhalte = [](const db::ConnectionParams &p) {
        db::FbConnection c;
        c.attach(p);
        // The users' folder rows are numbered in the order they are written.
        auto r = tabelleninhalte(c, {}, {QStringLiteral("SYS_SETTINGS_LOCAL")});
        c.detach();
        return r;
    };
    db::ConnectionParams aufServer;
    aufServer.host = QStringLiteral("127.0.0.1");
    aufServer.port = server.port();
    aufServer.user = QStringLiteral("SYSDBA");
    aufServer.password = server.sysdbaPassword();
    aufServer.database = QStringLiteral("KOPUDB4");
    const auto entfernt = inhalte(aufServer), hier = inhalte(testsupport::embeddedParams(lokal));
    ASSERT_EQ(entfernt.keys(), hier.keys());
    for (auto it = hier.begin(); it != hier.end(); ++it)
        EXPECT_EQ(entfernt.value(it.key()), it.value()) << it.key().toStdString();
    for (const char *tabelle : {"SUP_NUMERATION_TEMPLATES", "SUP_TEXT_TEMPLATES", "SUP_VAT_EXEMPTION_REASONS", "SYS_BANKCODES",
                                "BAS_REPORTING_LISTS", "SUP_BACKUP_TEMPLATES"})
        EXPECT_FALSE(entfernt.value(QLatin1String(tabelle)).isEmpty()) << tabelle;
}

// A server set up as the README says: the program's user made with "create user" only, no right
// to create databases, the aliases in databases.conf, logons checked as the package's service does.
TEST(CompanyManagementOnAServer, ACompanyIsMadeWhereTheProgramsUserMayNotCreateDatabases)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    TGlobal &g = inst.global();
    alsArbeitsplatz(inst);
    const QString serverOrdner = inst.folder() + QStringLiteral("Server/");
    QDir().mkpath(serverOrdner);
    const QString neu = serverOrdner + QStringLiteral("KOPUDB4.fdb");
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)}, {QStringLiteral("KOPUDB4"), neu}}, {},
                                   testsupport::TestServer::Logons::AsPackage);
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const DatabaseAccounts &a = g.glDatenbanken->dbZugang;
    server.createUser(QStringLiteral("KOPUDB0"), a.programUser, a.programPassword);
    auto alsSysdba = [&](const QString &datenbank, const QString &sql) { return alsSysdbaLesen(server, datenbank, sql); };
    const QString hatRecht = QStringLiteral("select count(*) from SEC$DB_CREATORS where SEC$USER = 'FEROLT'");
    db::ConnectionParams alsProgramm;
    alsProgramm.host = QStringLiteral("127.0.0.1");
    alsProgramm.port = server.port();
    alsProgramm.database = QStringLiteral("KOPUDB4");
    alsProgramm.user = a.programUser;
    alsProgramm.password = a.programPassword;
    {
        // Without the administrator's password the server's refusal, in German, with the grant it needs.
        try {
            createServerCompanyDatabase(alsProgramm, inst.iniFile(), inst.folder());
            ADD_FAILURE() << "made without the right";
        } catch (const FeroltException &e) {
            const QString text = e.message();
            EXPECT_TRUE(text.startsWith(QStringLiteral(
                "Die Datenbank \"KOPUDB4\" kann auf dem Firebird-Server \"127.0.0.1\" nicht angelegt werden.\r\n"
                "Der Server erlaubt dem Datenbankbenutzer \"FEROLT\" des Programms nicht, Datenbanken anzulegen.\r\n"
                "Bitte wenden Sie sich an den Administrator des Servers: Er gibt ihm das Recht dazu (in isql-fb als SYSDBA: "
                "\"grant create database to user FEROLT;\"), oder Sie tragen in der Mandantenverwaltung das Kennwort ein, "
                "das er für SYSDBA vergeben hat.\r\n\r\nno permission for CREATE access to DATABASE KOPUDB4")))
                << qPrintable(text);
            EXPECT_FALSE(text.contains(QStringLiteral("Speicherplatz")));
        }
        EXPECT_FALSE(QFileInfo::exists(neu));
    }
    {
        // Through the company management with the administrator's password, on the port the address names.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(closedPort());
        w.form.AktivUmschalten(4);
        w.form.NameEingegeben(4, QStringLiteral("Filiale Süd"));
        w.form.DatenbankEingegeben(4, QStringLiteral("server.invalid/3050"));
        ASSERT_FALSE(w.form.WerteNachher[4].Lokal);
        // The tests' server listens on the loopback only, which the cell would take for the local engine.
        w.form.WerteNachher[4].DatenbankPfad = QStringLiteral("127.0.0.1/%1").arg(server.port());
        QTest::keyClicks(w.form.EditSysdbaKennwort, server.sysdbaPassword());
        ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
        ASSERT_TRUE(QFileInfo::exists(neu));
        ASSERT_EQ(antworten.requests().size(), 2);
        EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Die Datenbank des Mandanten \"Filiale Süd\" wurde neu angelegt")));
    }
    // The program's user owns the company database, and the right it was given for that is gone.
    EXPECT_EQ(alsSysdba(QStringLiteral("KOPUDB4"), QStringLiteral("select RDB$OWNER_NAME from RDB$RELATIONS where RDB$RELATION_NAME = 'BAS_USERS'")),
              QStringLiteral("FEROLT"));
    EXPECT_EQ(alsSysdba(QStringLiteral("KOPUDB4"), hatRecht), QStringLiteral("0"));
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerIP")),
              QStringLiteral("127.0.0.1/%1").arg(server.port()));

    // Logged on through the slot as the program does, at the port the INI file keeps.
    TDatenbanken &d = *g.glDatenbanken;
    d.AktualisiereDatenbanken(&inst.mainConnection(), &inst.mainTransaction());
    EXPECT_EQ(d.dbHoleDatenbank(4)->dbServer->HoleServerString(), QStringLiteral("127.0.0.1/%1").arg(server.port()));
    ASSERT_TRUE(d.Anmelden(4));
    EXPECT_EQ(d.dbAktiveDatenbank->dbVersion, QString::fromLatin1(DatenbankProgrammVersion));
    inst.mainConnection().executeImmediate(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) "
                                                          "values (4711, 'Probe', 'gesichert', 'Test')"));
    d.Abmelden();

    // Backed up and restored with the administrator's password the company management stored.
    TGBak gb;
    gb.SetzeDatenbank(*d.dbHoleDatenbank(4));
    EXPECT_EQ(gb.gbServerPort, server.port());
    gb.ErstelleSicherungsDatei(4, false);
    ASSERT_FALSE(gb.Datenbankfehler) << gb.Log.join('\n').toStdString();
    {
        db::ConnectionParams p = alsProgramm;
        db::FbConnection c;
        c.attach(p);
        c.executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = 'danach' where ID = 4711"));
        c.detach();
    }
    gb.FahreDatenbankRunterFull(0, false);
    gb.StelleSicherungWiederherBackup(4, false);
    EXPECT_FALSE(gb.Datenbankfehler) << gb.Log.join('\n').toStdString();
    gb.Datenbankfehler = false;
    gb.FahreDatenbankHoch(false);
    EXPECT_FALSE(gb.Datenbankfehler) << gb.Log.join('\n').toStdString();
    EXPECT_EQ(alsSysdba(QStringLiteral("KOPUDB4"), QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 4711")),
              QStringLiteral("gesichert"));
    EXPECT_EQ(alsSysdba(QStringLiteral("KOPUDB4"), QStringLiteral("select RDB$OWNER_NAME from RDB$RELATIONS where RDB$RELATION_NAME = 'BAS_USERS'")),
              QStringLiteral("FEROLT"));
    EXPECT_EQ(alsSysdba(QStringLiteral("KOPUDB4"), hatRecht), QStringLiteral("0"));
    ASSERT_TRUE(d.Anmelden(4));
    d.Abmelden();
}

// The company management's probes find what they ask about: no database under the alias yet, an
// administrator's password the server refuses. Neither is a fault for the error log; a refused program user is.
TEST(CompanyManagementOnAServer, ItsExpectedProbesAreNoEntriesOfTheErrorLog)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    TGlobal &g = inst.global();
    alsArbeitsplatz(inst);
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)},
                                    {QStringLiteral("KOPUDB4"), inst.folder() + QStringLiteral("KOPUDB4.fdb")}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const DatabaseAccounts &a = g.glDatenbanken->dbZugang;
    server.createUser(QStringLiteral("KOPUDB0"), a.programUser, a.programPassword);
    TFehlerProtokoll protokoll;
    const QString ordner = inst.folder() + QStringLiteral("ErrorLog/");
    protokoll.EinstellungenSetzen(ordner, QStringLiteral("3.0.0.1"), true);
    auto eintraege = [&] {
        int n = 0;
        for (const QString &datei : QDir(ordner).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QFile f(ordner + datei);
            f.open(QIODevice::ReadOnly);
            n += int(f.readAll().count("<Exception"));
        }
        return n;
    };
    auto versuchen = [&](const QString &sysdba = QString()) {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(server.port());
        w.form.AktivUmschalten(4);
        w.form.NameEingegeben(4, QStringLiteral("Filiale Süd"));
        w.form.DatenbankEingegeben(4, QStringLiteral("server.invalid"));
        w.form.WerteNachher[4].DatenbankPfad = QStringLiteral("127.0.0.1");
        QTest::keyClicks(w.form.EditSysdbaKennwort, sysdba);
        EXPECT_FALSE(w.save());
        return w.form.BalloonHint1->text();
    };
    // No database under KOPUDB4 yet, and a SYSDBA password the server refuses: the slot waits for the right one.
    EXPECT_TRUE(versuchen(QStringLiteral("falsch")).contains(QStringLiteral("Das eingetragene Kennwort wird nicht angenommen.")))
        << qPrintable(versuchen(QStringLiteral("falsch")));
    EXPECT_EQ(eintraege(), 0);
    // The server refuses the program's own user: that is for the log.
    g.glDatenbanken->dbZugang.programPassword = QStringLiteral("falsch");
    const QString text = versuchen();
    EXPECT_TRUE(text.startsWith(kVerbindungLang) && text.contains(QStringLiteral("nimmt die Anmeldung des Datenbankbenutzers")))
        << qPrintable(text);
    EXPECT_GT(eintraege(), 0);
}

TEST(NetworkSetUpOnAServer, AcceptsTheServerAndWritesTheSettings)
{
    // A workstation whose local slots name no server yet; slot 5 already names one.
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Zentrale")}, {5, QStringLiteral("Lager")}});
    TGlobal &g = inst.global();
    alsArbeitsplatz(inst);
    // The wizard only knocks at the server's port; it opens no database there.
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    testsupport::TestServer server({{QStringLiteral("KOPUDB9"), inst.folder() + QStringLiteral("keine.fdb")}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    server.createUser(inst.databaseFile(3), testsupport::TestServer::programUser(), testsupport::TestServer::programPassword());
    auto ini = [&](int slot, const char *key) {
        return IniWertLesen(inst.iniFile(), QStringLiteral("Database %1").arg(slot), QLatin1String(key));
    };
    IniWertSchreiben(inst.iniFile(), QStringLiteral("Database 5"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.7"));
    const QString fip = inst.folder() + QStringLiteral("Ferolt.fip");
    {
        QFile f(fip);
        f.open(QIODevice::WriteOnly);
        f.write("[InstallPaths]\nRoot=\n");
    }
    testsupport::TempFolder share;
    const QString daten = share.path() + QStringLiteral("/Daten/");
    for (const char *sub : {"Archive", "Documents", "Export", "FileIcons", "Reports", "FeroltUpdate"})
        QDir().mkpath(daten + QLatin1String(sub));
    // Settings rows of two users in slot 5 (still reached locally), the folder types and one other.
    for (const auto &[id, typ] : {std::pair{1, 1}, {2, 6}, {3, 58}, {4, 59}, {5, 7}})
        inst.ownerExecute(5, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) "
                                            "values (%1, %2, %3, 'alt')").arg(id).arg(id % 2 ? 0 : -102).arg(typ));

    NetzwerkEinrichtung::setServerPort(server.port());
    TFO_NetzwerkEinrichtungsDialogAnzeigenDM dm;
    TFO_NetzwerkEinrichtungsDialogAnzeigen01 z(dm);
    z.SpeichernPauseMs = 0;
    z.show();
    z.ActionWeiter->trigger();
    z.ServerOptionWaehlen(false);
    z.cxTextEditServerAdresse->setText(QStringLiteral("127.0.0.1"));
    z.ActionWeiter->trigger();
    ASSERT_EQ(z.Seite(), 2);
    EXPECT_EQ(z.AktuellerServer.IPAdresse, QStringLiteral("127.0.0.1"));
    z.cxTextEditDatenlaufwerk->setText(daten);
    QTest::keyClicks(z.EditDatenbankKennwort, testsupport::TestServer::programPassword());
    // A typed administrator's password the server refuses is not taken: the page says so.
    QTest::keyClicks(z.EditSysdbaKennwort, QStringLiteral("falsch"));
    z.ActionWeiter->trigger();
    ASSERT_EQ(z.Seite(), 2);
    EXPECT_TRUE(z.BalloonHint1->isShowing());
    EXPECT_EQ(z.BalloonHint1->text(), QStringLiteral("Der Firebird-Server \"127.0.0.1\" lehnt die Anmeldung des Server-Administrators "
                                                     "(SYSDBA) ab: Das eingetragene Kennwort wird nicht angenommen. Bitte tragen Sie "
                                                     "das Kennwort ein, das der Administrator des Servers für SYSDBA vergeben hat."));
    z.EditSysdbaKennwort->clear();
    QTest::keyClicks(z.EditSysdbaKennwort, server.sysdbaPassword());
    z.ActionWeiter->trigger();
    ASSERT_EQ(z.Seite(), 3);
    EXPECT_TRUE(z.MemoZusammenfassung->toPlainText().contains(
        QStringLiteral("Das Kennwort des Server-Administrators (SYSDBA) wird verschlüsselt gespeichert.")));
    const QString summary = z.MemoZusammenfassung->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("IP-Adresse:\t127.0.0.1")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Onlineupdate:\t") + daten + QStringLiteral("FeroltUpdate/")));

    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    z.ActionSpeichern->trigger();
    EXPECT_TRUE(antworten.requests().isEmpty()) << qPrintable(antworten.last().text);
    EXPECT_EQ(z.result(), int(QDialog::Accepted));
    NetzwerkEinrichtung::setServerPort(6514);
    // Stored enciphered for backup, restore and gfix, and used from now on.
    EXPECT_EQ(DatabaseAccounts::fromIni(inst.iniFile()).sysdbaPassword, server.sysdbaPassword());
    EXPECT_EQ(g.glDatenbanken->dbZugang.sysdbaPassword, server.sysdbaPassword());
    {
        QFile f(inst.iniFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(server.sysdbaPassword().toUtf8()));
    }

    EXPECT_EQ(ini(0, "ServerIP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ini(0, "ServerType"), QStringLiteral("Remote"));
    EXPECT_EQ(ini(5, "ServerIP"), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(ini(5, "ServerType"), QStringLiteral("Local"));
    EXPECT_EQ(ini(3, "ServerIP"), QStringLiteral("127.0.0.1"));
    const QString sek = QStringLiteral("InstallPaths");
    EXPECT_EQ(IniWertLesen(fip, sek, QStringLiteral("NetworkRoot")), daten);
    EXPECT_EQ(IniWertLesen(fip, sek, QStringLiteral("Database")), daten + QStringLiteral("Database/"));
    EXPECT_EQ(IniWertLesen(fip, sek, QStringLiteral("OnlineUpdate")), daten + QStringLiteral("FeroltUpdate/"));
    EXPECT_EQ(IniWertLesen(fip, sek, QStringLiteral("Labeling")), daten + QStringLiteral("LabelPrinting-Templates/"));

    // The user folders of the company databases, whoever owns the row.
    db::FbConnection c;
    db::ConnectionParams p;
    p.database = inst.databaseFile(5);
    c.attach(p);
    db::FbTransaction t(&c);
    db::FbQuery q(&c, &t);
    q.sql() << QStringLiteral("select SETTING_TYPE, SETTING_VALUE from SYS_SETTINGS_LOCAL where ID between 1 and 5 order by ID");
    q.open();
    QStringList werte;
    for (q.first(); !q.eof(); q.next())
        werte << q.field(QStringLiteral("SETTING_VALUE")).asString();
    q.close();
    // A user without a row of a folder kind gets one, though the rows above were written with IDs
    // the generator never handed out (as an upgrade's copy does).
    q.sql().clear();
    q.sql() << QStringLiteral("select USERID, SETTING_TYPE, SETTING_VALUE from SYS_SETTINGS_LOCAL where ID > 5 and SETTING_TYPE in (5, 59) "
                              "order by USERID, SETTING_TYPE");
    q.open();
    QStringList neu;
    for (q.first(); !q.eof(); q.next())
        neu << q.field(QStringLiteral("USERID")).asString() + QLatin1Char(' ') + q.field(QStringLiteral("SETTING_TYPE")).asString() +
                   QLatin1Char(' ') + q.field(QStringLiteral("SETTING_VALUE")).asString();
    q.close();
    t.commit();
    c.detach();
    EXPECT_EQ(werte, QStringList({daten + QStringLiteral("Reports/"), daten + QStringLiteral("Archive/"),
                                  daten + QStringLiteral("Export/"), daten + QStringLiteral("FeroltUpdate/"),
                                  QStringLiteral("alt")}));
    EXPECT_EQ(neu, QStringList({QStringLiteral("-102 5 ") + daten + QStringLiteral("Documents/"),
                                QStringLiteral("0 5 ") + daten + QStringLiteral("Documents/"),
                                QStringLiteral("0 59 ") + daten + QStringLiteral("FeroltUpdate/")}));
    EXPECT_FALSE(inst.mainConnection().isConnected());
}

// The server's administrator gave a second alias to the file of the firm this installation already
// runs as slot 3: a slot set up under it asks, naming both companies and the firm, and "Nein"
// registers nothing; "Ja" takes it as the user wants.
TEST(CompanyManagementOnAServer, ASlotWhoseAliasLeadsToAnotherCompanysDatabaseAsks)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Zentrale"), true, QStringLiteral("127.0.0.1")}});
    TGlobal &g = inst.global();
    g.glPfade->pfINIDatei = inst.folder();
    g.glPfade->pfBenutzerDaten = inst.folder();
    g.glPfade->pfFrontend = inst.folder();
    g.glInstallation->isInstallationsart = isaArbeitsplatz;
    testsupport::TestServer server({{QStringLiteral("KOPUDB3"), inst.databaseFile(3)}, {QStringLiteral("KOPUDB4"), inst.databaseFile(3)}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const DatabaseAccounts &a = g.glDatenbanken->dbZugang;
    server.createUser(inst.databaseFile(3), a.programUser, a.programPassword);
    {
        db::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = server.port();
        p.user = QStringLiteral("SYSDBA");
        p.password = server.sysdbaPassword();
        p.database = QStringLiteral("KOPUDB3");
        db::FbConnection c;
        c.attach(p);
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1) values (1, 'Zentrale Handels GmbH') matching (ID)");
        q.execute();
        t.commit();
        c.detach();
    }
    // Slot 3 is registered with the file the server reports, as a save here writes it.
    {
        Window w(server.port());
        w.form.NameEingegeben(3, QStringLiteral("Zentrale Nord"));
        ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
        ASSERT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 3"), QStringLiteral("DatabaseCompletePath")), inst.databaseFile(3));
    }
    auto iniBytes = [&] {
        QFile f(inst.iniFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray vorher = iniBytes();
    auto aktivieren = [&](Window &w) {
        w.form.AktivUmschalten(4);
        w.form.NameEingegeben(4, QStringLiteral("Filiale Süd"));
        w.form.DatenbankEingegeben(4, QStringLiteral("server.invalid"));
        // The tests' server listens on the loopback only, which the cell would take for the local engine.
        w.form.WerteNachher[4].DatenbankPfad = QStringLiteral("127.0.0.1");
        QTest::keyClicks(w.form.EditSysdbaKennwort, server.sysdbaPassword());
    };
    const QString frage = QStringLiteral("Am Platz des Mandanten liegt bereits die Datenbank \"%1\". Sie ist die Datenbank des Mandanten "
                                         "Nr. 04 \"Zentrale Nord\" und enthält die Daten der Firma \"Zentrale Handels GmbH\".\n\r\n\r"
                                         "Soll sie als Datenbank des Mandanten Nr. 05 \"Filiale Süd\" übernommen werden?")
                              .arg(inst.databaseFile(3));
    {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
        Window w(server.port());
        aktivieren(w);
        EXPECT_FALSE(w.save());
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, frage);
        EXPECT_EQ(antworten.last().caption, QStringLiteral("Vorhandene Datenbank"));
        EXPECT_EQ(w.form.BalloonHint1->text(),
                  QStringLiteral("Die Datenbank \"%1\" besteht bereits. Sie wird weder verändert noch als neuer Mandant übernommen.")
                      .arg(inst.databaseFile(3)));
        EXPECT_EQ(w.form.cxGridMandanten->rowAt(w.form.HintKoord.y() - 1), 4);
        EXPECT_EQ(iniBytes(), vorher);
    }
    {
        // Opened again: the slots are as they were.
        Window w(server.port());
        EXPECT_FALSE(w.form.WerteNachher[4].Aktiv);
        EXPECT_EQ(w.form.cxGridMandanten->item(4, Form::spName)->text(), QStringLiteral("(nicht aktiviert)"));
        EXPECT_EQ(w.form.cxGridMandanten->item(3, Form::spName)->text(), QStringLiteral("Zentrale Nord"));
    }
    {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
        Window w(server.port());
        aktivieren(w);
        EXPECT_TRUE(w.save()) << qPrintable(w.form.HintText);
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, frage);
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("DBName")), QStringLiteral("Filiale Süd"));
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerType")), QStringLiteral("Remote"));
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("DatabaseCompletePath")), inst.databaseFile(3));
    }
    {
        // Taken once, the slot is saved again without the question.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
        Window w(server.port());
        w.form.NameEingegeben(4, QStringLiteral("Filiale Ost"));
        EXPECT_TRUE(w.save()) << qPrintable(w.form.HintText);
        EXPECT_TRUE(antworten.requests().isEmpty());
        EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("DBName")), QStringLiteral("Filiale Ost"));
    }
}

namespace {

// A slot activated by a click on its "Aktiv" cell, its name typed into the cell that opens then, and
// its server typed into its "Datenbank" cell after a double click, as a person does.
void slotEintippen(Window &w, int slot, const QString &name, const QString &datenbank)
{
    QTableWidget *g = w.form.cxGridMandanten;
    auto tippen = [&](const QString &text) {
        // The editor of a cell typed before may still wait for its deletion, hidden.
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr) << "the cell opens for typing";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(slot, Form::spAktiv)).center());
    tippen(name);
    const QPoint mitte = g->visualItemRect(g->item(slot, Form::spDatenbank)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte);
    tippen(datenbank);
}

} // namespace

// A port typed with the address names a server: the local engine has none, so the server on this
// very computer ("127.0.0.1/3050") is where the company goes, not a file beside the program.
TEST(CompanyManagementOnAServer, AnAddressWithAPortIsTheServerEvenOnThisComputer)
{
    struct Fall
    {
        const char *eingabe;
        bool lokal;
    };
    for (const Fall &f : {Fall{"127.0.0.5", true}, Fall{"LocalHost", true}, Fall{"127.0.0.1/3050", false},
                          Fall{"localhost/6514", false}}) {
        SCOPED_TRACE(f.eingabe);
        CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
        alsArbeitsplatz(inst);
        Window w(closedPort());
        slotEintippen(w, 2, QStringLiteral("Muster GmbH"), QLatin1String(f.eingabe));
        EXPECT_EQ(w.form.cxGridMandanten->item(2, Form::spName)->text(), QStringLiteral("Muster GmbH"));
        EXPECT_EQ(w.form.cxGridMandanten->item(2, Form::spDatenbank)->text(),
                  f.lokal ? QStringLiteral("Lokale Datenbank") : QString::fromLatin1(f.eingabe));
        EXPECT_EQ(w.form.WerteNachher[2].Lokal, f.lokal);
    }

    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    alsArbeitsplatz(inst);
    const QString serverOrdner = inst.folder() + QStringLiteral("Server/");
    QDir().mkpath(serverOrdner);
    const QString aufServer = serverOrdner + QStringLiteral("KOPUDB2.fdb");
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)}, {QStringLiteral("KOPUDB2"), aufServer}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const DatabaseAccounts &a = inst.global().glDatenbanken->dbZugang;
    server.createUser(QStringLiteral("KOPUDB0"), a.programUser, a.programPassword);
    const QString adresse = QStringLiteral("127.0.0.1/%1").arg(server.port());

    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
    // Nobody listens on the standard port: only the typed one reaches the server.
    Window w(closedPort());
    slotEintippen(w, 2, QStringLiteral("Muster GmbH"), adresse);
    QTest::keyClicks(w.form.EditSysdbaKennwort, server.sysdbaPassword());
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    EXPECT_TRUE(w.form.HintText.isEmpty()) << qPrintable(w.form.HintText);
    ASSERT_FALSE(antworten.requests().isEmpty());
    EXPECT_TRUE(antworten.requests().first().text.contains(QStringLiteral("Soll die Datenbank des Mandanten \"Muster GmbH\" dort neu angelegt werden?")))
        << qPrintable(antworten.requests().first().text);
    EXPECT_TRUE(QFileInfo::exists(aufServer));
    EXPECT_FALSE(QFileInfo::exists(inst.databaseFolder() + QStringLiteral("KOPUDB2.fdb")));
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 2"), QStringLiteral("DBName")), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 2"), QStringLiteral("ServerType")), QStringLiteral("Remote"));
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 2"), QStringLiteral("ServerIP")), adresse);
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 2"), QStringLiteral("DatabaseCompletePath")), aufServer);
}

// A workstation set up afresh (its Ferolt.ini names nothing but its kind) offers at the logon the
// companies its server keeps under the slots' aliases, named by their firm; other slots stay empty.
TEST(NetworkSetUpOnAServer, AFreshWorkstationOffersTheCompaniesOfItsServer)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    // Slot 1's, 3's and 4's files stand for the companies other workstations put on the server; slot
    // 3's firm is not set up yet; slot 4 this workstation names already.
    CompanyInstallation inst({{1, QStringLiteral("Anderswo")}, {3, QStringLiteral("Dort")}, {4, QStringLiteral("Lager")}});
    TGlobal &g = inst.global();
    alsArbeitsplatz(inst);
    inst.ownerExecute(1, QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Muster GmbH')"));
    testsupport::TestServer server({{QStringLiteral("KOPUDB1"), inst.databaseFile(1)},
                                    {QStringLiteral("KOPUDB2"), inst.folder() + QStringLiteral("keine.fdb")},
                                    {QStringLiteral("KOPUDB3"), inst.databaseFile(3)}, {QStringLiteral("KOPUDB4"), inst.databaseFile(4)}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const QString kennwort = QStringLiteral("Netz-Kennwort 7");
    server.createUser(QStringLiteral("KOPUDB1"), g.glDatenbanken->dbZugang.programUser, kennwort);
    {
        QFile f(inst.iniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[System Configuration]\nInstallationsart=isaArbeitsplatz\n\n[Database 4]\nDBName=Lager\nDatabasePath=KOPUDB4\n");
    }
    g.glDatenbanken->AktualisiereDatenbanken(&inst.mainConnection(), &inst.mainTransaction());
    ASSERT_FALSE(NetzwerkEinrichtungVorhanden());
    {
        QFile f(inst.folder() + QStringLiteral("Ferolt.fip"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[InstallPaths]\nRoot=\n");
    }
    testsupport::TempFolder share;
    const QString daten = share.path() + QStringLiteral("/Daten/");
    for (const char *sub : {"Archive", "Documents", "Export", "FileIcons", "Reports", "FeroltUpdate"})
        QDir().mkpath(daten + QLatin1String(sub));

    TFO_NetzwerkEinrichtungsDialogAnzeigenDM dm;
    TFO_NetzwerkEinrichtungsDialogAnzeigen01 z(dm);
    z.SpeichernPauseMs = 0;
    z.show();
    einrichtungBisZurZusammenfassung(z, QStringLiteral("127.0.0.1/%1").arg(server.port()), daten, kennwort, server.sysdbaPassword());
    ASSERT_EQ(z.Seite(), 3);
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    QTest::mouseClick(z.ButtonSpeichern, Qt::LeftButton);
    EXPECT_TRUE(antworten.requests().isEmpty()) << qPrintable(antworten.last().text);
    EXPECT_EQ(z.result(), int(QDialog::Accepted));

    auto ini = [&](int slot, const char *key) {
        return IniWertLesen(inst.iniFile(), QStringLiteral("Database %1").arg(slot), QLatin1String(key));
    };
    EXPECT_EQ(ini(1, "DBName"), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(ini(1, "DatabasePath"), QStringLiteral("KOPUDB1"));
    EXPECT_EQ(ini(1, "ServerType"), QStringLiteral("Remote"));
    // Named by its alias; a company named here keeps its name.
    EXPECT_EQ(ini(3, "DBName"), QStringLiteral("KOPUDB3"));
    EXPECT_EQ(ini(4, "DBName"), QStringLiteral("Lager"));
    for (int slot : {0, 2, 9})
        EXPECT_EQ(ini(slot, "DBName"), QString()) << slot;
    ferolt::ui::PickItemList mandanten;
    g.glDatenbanken->ComboboxFuellenMandantenAuswahl(mandanten);
    EXPECT_EQ(mandanten.descriptions(), QStringList({QStringLiteral("Muster GmbH"), QStringLiteral("KOPUDB3"), QStringLiteral("Lager")}));
    // The logon reaches it on the server.
    EXPECT_TRUE(g.glDatenbanken->Anmelden(1));
    EXPECT_EQ(ini(1, "DatabaseCompletePath"), inst.databaseFile(1));
    g.glDatenbanken->Abmelden();
}

// A company made on the server from a workstation whose network set-up named the shared data
// folder: its users keep templates, documents, archive and exports there, where every workstation
// reaches them, not in the program folder of the workstation that made it.
TEST(CompanyManagementOnAServer, ACompanyMadeFromAWorkstationKeepsItsFilesInTheSharedDataFolder)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    alsArbeitsplatz(inst);
    {
        QFile f(inst.folder() + QStringLiteral("Ferolt.fip"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[InstallPaths]\nRoot=\n");
    }
    testsupport::TempFolder share;
    const QString daten = share.path() + QStringLiteral("/Daten/");
    ASSERT_TRUE(InstallationsPfadeSchreiben(NetzwerkEinrichtung::PfadeAusDatenverzeichnis(daten)));
    const QString aufServer = inst.folder() + QStringLiteral("Server/KOPUDB2.fdb");
    QDir().mkpath(inst.folder() + QStringLiteral("Server"));
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)}, {QStringLiteral("KOPUDB2"), aufServer}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    const DatabaseAccounts &a = inst.global().glDatenbanken->dbZugang;
    server.createUser(QStringLiteral("KOPUDB0"), a.programUser, a.programPassword);

    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
    Window w(closedPort());
    slotEintippen(w, 2, QStringLiteral("Muster GmbH"), QStringLiteral("127.0.0.1/%1").arg(server.port()));
    QTest::keyClicks(w.form.EditSysdbaKennwort, server.sysdbaPassword());
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    ASSERT_TRUE(w.form.HintText.isEmpty()) << qPrintable(w.form.HintText);
    ASSERT_TRUE(QFileInfo::exists(aufServer));

    struct Ordner
    {
        int art;
        QString ordner;
    };
    for (const Ordner &o : {Ordner{1, QStringLiteral("Reports/")}, Ordner{5, QStringLiteral("Documents/")},
                            Ordner{6, QStringLiteral("Archive/")}, Ordner{58, QStringLiteral("Export/")},
                            // The online update a workstation downloads is the others' copy too.
                            Ordner{59, QStringLiteral("FeroltUpdate/")}}) {
        SCOPED_TRACE(o.art);
        EXPECT_EQ(alsSysdbaLesen(server, QStringLiteral("KOPUDB2"),
                                 QStringLiteral("select list(distinct cast(SETTING_VALUE as varchar(500))) from SYS_SETTINGS_LOCAL where SETTING_TYPE = %1")
                                     .arg(o.art))
                      .toStdString(),
                  (daten + o.ordner).toStdString());
    }
    EXPECT_FALSE(QFileInfo::exists(inst.folder() + QStringLiteral("Dokumente")));
}

// A workstation is set up with the password the server's administrator gave the program's user;
// the server's own administrator (SYSDBA) password is neither asked for nor kept, and the
// companies are then worked on as the program's user.
TEST(NetworkSetUpOnAServer, AWorkstationNeedsTheProgramUsersPasswordNotTheAdministrators)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    TGlobal &g = inst.global();
    alsArbeitsplatz(inst);
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)}}, {},
                                   testsupport::TestServer::Logons::AsPackage);
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    // The administrator gave the program's user a password of the firm's own.
    const QString kennwort = testsupport::TestServer::programPassword();
    server.createUser(QStringLiteral("KOPUDB0"), testsupport::TestServer::programUser(), kennwort);
    testsupport::TempFolder share;
    const QString daten = share.path() + QStringLiteral("/Daten/");
    for (const char *sub : {"Archive", "Documents", "Export", "FileIcons", "Reports", "FeroltUpdate"})
        QDir().mkpath(daten + QLatin1String(sub));
    const QString adresse = QStringLiteral("127.0.0.1/%1").arg(server.port());
    {
        QFile f(inst.folder() + QStringLiteral("Ferolt.fip"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[InstallPaths]\nRoot=\n");
    }

    NetzwerkEinrichtung::setServerPort(server.port());
    TFO_NetzwerkEinrichtungsDialogAnzeigenDM dm;
    TFO_NetzwerkEinrichtungsDialogAnzeigen01 z(dm);
    z.SpeichernPauseMs = 0;
    z.show();
    const QString abgelehnt = QStringLiteral(
        "Der Firebird-Server \"127.0.0.1\" lehnt die Anmeldung des Datenbankbenutzers \"FEROLT\" des Programms ab: Das "
        "eingetragene Kennwort wird nicht angenommen. Bitte tragen Sie das Kennwort ein, das der Administrator des Servers "
        "dem Datenbankbenutzer des Programms gegeben hat.");
    // The delivered password, then a wrong one: the page names the program's user and stays.
    for (const QString &eingabe : {QString(), QStringLiteral("falsch")}) {
        SCOPED_TRACE(eingabe.toStdString());
        if (z.Seite() == 0) {
            einrichtungBisZurZusammenfassung(z, adresse, daten, eingabe, QString());
        } else {
            QTest::keyClicks(z.EditDatenbankKennwort, eingabe);
            QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
        }
        ASSERT_EQ(z.Seite(), 2);
        EXPECT_TRUE(z.BalloonHint1->isShowing());
        EXPECT_EQ(z.BalloonHint1->text(), abgelehnt);
        EXPECT_EQ(z.focusWidget(), z.EditDatenbankKennwort);
        z.EditDatenbankKennwort->clear();
    }
    // The right one is enough; the administrator's field stays empty.
    QTest::keyClicks(z.EditDatenbankKennwort, kennwort);
    QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(z.Seite(), 3) << qPrintable(z.BalloonHint1->text());
    EXPECT_FALSE(z.MemoZusammenfassung->toPlainText().contains(QStringLiteral("SYSDBA")));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    QTest::mouseClick(z.ButtonSpeichern, Qt::LeftButton);
    EXPECT_TRUE(antworten.requests().isEmpty()) << qPrintable(antworten.last().text);
    EXPECT_EQ(z.result(), int(QDialog::Accepted));
    NetzwerkEinrichtung::setServerPort(6514);

    EXPECT_TRUE(IniWertLesen(inst.iniFile(), QStringLiteral("System Configuration"), QStringLiteral("SysdbaKennwort")).isEmpty());
    EXPECT_TRUE(DatabaseAccounts::fromIni(inst.iniFile()).sysdbaPassword.isEmpty());
    EXPECT_EQ(DatabaseAccounts::fromIni(inst.iniFile()).programPassword, kennwort);
    {
        QFile f(inst.iniFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(kennwort.toUtf8()));
    }
    // Daily work: the company on the server, as the program's user.
    TDatenbanken &d = *g.glDatenbanken;
    d.AktualisiereDatenbanken(&inst.mainConnection(), &inst.mainTransaction());
    ASSERT_TRUE(d.Anmelden(0));
    {
        db::FbTransaction t(&inst.mainConnection());
        db::FbQuery q(&inst.mainConnection(), &t);
        q.sql() << QStringLiteral("select MON$USER from MON$ATTACHMENTS where MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asString().trimmed(), QStringLiteral("FEROLT"));
        q.close();
        t.commit();
    }
    d.Abmelden();
}

// A second workstation takes the company its server already keeps: the program's user is all it
// needs; the server's administrator's password is neither asked for nor stored.
TEST(CompanyManagementOnAServer, AWorkstationTakesAServersCompanyWithoutTheAdministratorsPassword)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    ServerInstallation s;
    ASSERT_TRUE(s.server.isRunning()) << qPrintable(s.server.problem());
    IniWertSchreiben(s.inst.iniFile(), QStringLiteral("Database 3"), QStringLiteral("DBName"), QString());
    IniWertSchreiben(s.inst.iniFile(), QStringLiteral("Database 3"), QStringLiteral("DatabasePath"), QString());
    IniWertSchreiben(s.inst.iniFile(), QStringLiteral("Database 3"), QStringLiteral("ServerIP"), QString());
    s.inst.global().glDatenbanken->AktualisiereDatenbanken(&s.inst.mainConnection(), &s.inst.mainTransaction());
    ASSERT_TRUE(DatabaseAccounts::fromIni(s.inst.iniFile()).sysdbaPassword.isEmpty());
    const QString adresse = QStringLiteral("127.0.0.1/%1").arg(s.server.port());

    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
    Window w(closedPort());
    ASSERT_FALSE(w.form.WerteVorher[3].Aktiv);
    slotEintippen(w, 3, QStringLiteral("Zentrale"), adresse);
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    EXPECT_TRUE(w.form.HintText.isEmpty()) << qPrintable(w.form.HintText);
    EXPECT_TRUE(antworten.requests().isEmpty()) << qPrintable(antworten.last().text);
    EXPECT_EQ(s.ini(3, "DBName"), QStringLiteral("Zentrale"));
    EXPECT_EQ(s.ini(3, "ServerType"), QStringLiteral("Remote"));
    EXPECT_EQ(s.ini(3, "ServerIP"), adresse);
    EXPECT_EQ(s.ini(3, "DatabaseCompletePath"), s.inst.databaseFile(3));
    EXPECT_TRUE(IniWertLesen(s.inst.iniFile(), QStringLiteral("System Configuration"), QStringLiteral("SysdbaKennwort")).isEmpty());
}

// The program's user of a server that still takes the password every installation is delivered
// with is open to anyone on the network: a workstation is not set up against it, whether the
// password is the stored one or typed, until the administrator changed it there.
TEST(NetworkSetUpOnAServer, AServerThatStillTakesTheDeliveredPasswordIsRefused)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    alsArbeitsplatz(inst);
    testsupport::TestServer server({{QStringLiteral("KOPUDB0"), inst.databaseFile(0)}}, {},
                                   testsupport::TestServer::Logons::AsPackage);
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    server.createUser(QStringLiteral("KOPUDB0"), ProgramDatabaseAccount::defaultUser(), ProgramDatabaseAccount::defaultPassword());
    testsupport::TempFolder share;
    const QString daten = share.path() + QStringLiteral("/Daten/");
    for (const char *sub : {"Archive", "Documents", "Export", "FileIcons", "Reports", "FeroltUpdate"})
        QDir().mkpath(daten + QLatin1String(sub));

    NetzwerkEinrichtung::setServerPort(server.port());
    TFO_NetzwerkEinrichtungsDialogAnzeigenDM dm;
    TFO_NetzwerkEinrichtungsDialogAnzeigen01 z(dm);
    z.SpeichernPauseMs = 0;
    z.show();
    for (const QString &eingabe : {QString(), ProgramDatabaseAccount::defaultPassword()}) {
        SCOPED_TRACE(eingabe.toStdString());
        if (z.Seite() == 0) {
            einrichtungBisZurZusammenfassung(z, QStringLiteral("127.0.0.1/%1").arg(server.port()), daten, eingabe, QString());
        } else {
            QTest::keyClicks(z.EditDatenbankKennwort, eingabe);
            QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
        }
        ASSERT_EQ(z.Seite(), 2);
        EXPECT_TRUE(z.BalloonHint1->isShowing());
        EXPECT_EQ(z.BalloonHint1->text(),
                  QStringLiteral("Der Firebird-Server \"127.0.0.1\" nimmt für den Datenbankbenutzer \"FEROLT\" des Programms noch "
                                 "das mitgelieferte Standardkennwort an, das in jeder Installation gleich ist. Bitte ändern Sie "
                                 "es auf dem Datenbankserver und tragen Sie das neue Kennwort hier ein."));
        EXPECT_EQ(z.focusWidget(), z.EditDatenbankKennwort);
        z.EditDatenbankKennwort->clear();
    }
    // Changed on the server and typed here: the set-up goes on.
    server.createUser(QStringLiteral("KOPUDB0"), ProgramDatabaseAccount::defaultUser(), QStringLiteral("Eigenes Kennwort 3"));
    QTest::keyClicks(z.EditDatenbankKennwort, QStringLiteral("Eigenes Kennwort 3"));
    QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
    EXPECT_EQ(z.Seite(), 3) << qPrintable(z.BalloonHint1->text());
    NetzwerkEinrichtung::setServerPort(6514);
}

// A workstation whose settings hold no password of the server's administrator (or one the server
// no longer takes) cannot take the company to itself: the message names the cause and the field
// where the password goes, for the import as for the other work that needs the database alone.
TEST(CompanyOnAServer, AShutdownTheServerRefusesSaysWhereItsAdministratorsPasswordGoes)
{
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    ServerInstallation s;
    ASSERT_TRUE(s.server.isRunning()) << qPrintable(s.server.problem());
    TDatenbanken &d = *s.inst.global().glDatenbanken;
    IniWertSchreiben(s.inst.iniFile(), QStringLiteral("Database 3"), QStringLiteral("ServerIP"),
                     QStringLiteral("127.0.0.1/%1").arg(s.server.port()));
    d.AktualisiereDatenbanken(&s.inst.mainConnection(), &s.inst.mainTransaction());
    ASSERT_TRUE(d.Anmelden(3));
    const auto abschaltModus = [&] {
        return alsSysdbaLesen(s.server, QStringLiteral("KOPUDB3"), QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE"));
    };
    const QString abhilfe = QStringLiteral(
        "\r\n\r\nBitte tragen Sie das Kennwort, das der Administrator des Servers für SYSDBA vergeben hat, unter "
        "\"Einstellungen\" → \"Mandantenverwaltung...\" im Feld \"Kennwort des Server-Administrators (SYSDBA)\" ein."
        "\r\n\r\nEs wurden keine Daten geändert.");
    const struct
    {
        QString kennwort;
        QString grund;
    } faelle[] = {
        {QString(), QStringLiteral("Es ist kein Kennwort für ihn eingetragen.")},
        {QStringLiteral("falsch"), QStringLiteral("Das eingetragene Kennwort wird nicht angenommen.")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.kennwort.toStdString());
        d.dbZugang.sysdbaPassword = f.kennwort;
        const QString ursache = QStringLiteral("nicht heruntergefahren werden. Der Firebird-Server \"127.0.0.1\" lehnt die "
                                               "Anmeldung des Server-Administrators (SYSDBA) ab: ")
                                + f.grund + abhilfe;
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        EXPECT_EQ(DatenimportNeuBearbeiten(), -2);
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, QStringLiteral("Die Datenbank konnte für den Datenimport ") + ursache);
        bool gerufen = false;
        EXPECT_EQ(MitDatenbankFuerSichAllein(QStringLiteral("die Massenänderung"), [&] { gerufen = true; return 0; }), -2);
        EXPECT_FALSE(gerufen);
        ASSERT_EQ(antworten.requests().size(), 2);
        EXPECT_EQ(antworten.last().text, QStringLiteral("Die Datenbank konnte für die Massenänderung ") + ursache);
        EXPECT_EQ(d.dbNummerAktiveDatenbank, 3);
        EXPECT_TRUE(s.inst.mainConnection().isConnected());
        EXPECT_EQ(abschaltModus(), QStringLiteral("0"));
    }
    // With the server's password the same shutdown goes through.
    d.dbZugang.sysdbaPassword = s.server.sysdbaPassword();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // Down to single use with the program attached: no further attachment gets in.
    const auto alleinGerufen = [&] {
        try {
            abschaltModus();
        } catch (const db::FbError &e) {
            return e.hasCode(335544528) ? 7 : 0;
        }
        return 0;
    };
    EXPECT_EQ(MitDatenbankFuerSichAllein(QStringLiteral("die Massenänderung"), alleinGerufen), 7);
    EXPECT_TRUE(antworten.requests().isEmpty()) << qPrintable(antworten.last().text);
    EXPECT_EQ(abschaltModus(), QStringLiteral("0"));
}
