#include "CompanyInstallation.h"
#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using Slot = testsupport::CompanyInstallation::Slot;

// A local company "Firma" whose file the program's own user owns, as in the company databases the
// program makes, and a network company "Netz".
class ActiveDatabaseMaintenance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::CompanyInstallation>(
            QList<Slot>{Slot(0, QStringLiteral("Firma")), Slot(1, QStringLiteral("Netz"), true, QStringLiteral("db.example"))});
        const QString datei = inst->databaseFile(0);
        QFile::remove(datei);
        db::ConnectionParams p = testsupport::embeddedParams(datei);
        p.user = liste().dbZugang.programUser;
        db::FbConnection anleger;
        anleger.createDatabase(p);
        anleger.executeImmediate(QStringLiteral("create table SYS_SETTINGS_GLOBAL (ID integer, SETTING_VALUE varchar(100))"));
        anleger.detach();
    }
    TDatenbanken &liste() { return *inst->global().glDatenbanken; }
    db::ConnectionParams programmZugang() { return liste().VerbindungsParameter(*liste().dbHoleDatenbank(0)); }
    // 0 online, 2 single-user shutdown, read on the program's attachment.
    int abschaltModus()
    {
        db::FbTransaction t(&inst->mainConnection());
        db::FbCursor q(&inst->mainConnection(), &t);
        q.sql() << QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE");
        q.open();
        const int modus = q.fieldByIndex(0).asInteger();
        q.close();
        t.commit();
        return modus;
    }
    static bool gfixDa() { return !QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty(); }

    std::unique_ptr<testsupport::CompanyInstallation> inst;
};

} // namespace

TEST_F(ActiveDatabaseMaintenance, TheAccessComesFromTheEntryAndTheInstallationsAccounts)
{
    liste().dbZugang.sysdbaPassword = QStringLiteral("aus-der-ini");
    ASSERT_TRUE(liste().Anmelden(0));
    const TDatenbankZugang lokal = AktiveDatenbankZugang();
    EXPECT_TRUE(lokal.Lokal());
    EXPECT_EQ(lokal.GfixZiel(), inst->databaseFile(0));
    EXPECT_EQ(lokal.Benutzer, liste().dbZugang.programUser);
    EXPECT_EQ(lokal.Kennwort, liste().dbZugang.programPassword);
    EXPECT_EQ(lokal.SysdbaKennwort, QStringLiteral("aus-der-ini"));

    TDatenbank &netz = *liste().dbHoleDatenbank(1);
    EXPECT_EQ(DatenbankZugang(liste(), netz).GfixZiel(), QStringLiteral("db.example/6514:") + inst->databaseFile(1));
    netz.dbServer->dbsServerPort = QStringLiteral("3051");
    netz.dbDatenbankPfad.clear();
    // Without the path the server reported, its alias.
    EXPECT_EQ(DatenbankZugang(liste(), netz).GfixZiel(), QStringLiteral("db.example/3051:KOPUDB1"));

    liste().Abmelden();
    EXPECT_TRUE(AktiveDatenbankZugang().Datenbank.isEmpty());
}

TEST_F(ActiveDatabaseMaintenance, AShutdownLeavesTheProgramTheOnlyUserUntilItComesUp)
{
    if (!gfixDa())
        GTEST_SKIP() << "gfix is not installed";
    ASSERT_TRUE(liste().Anmelden(0));
    const TDatenbankZugang zugang = AktiveDatenbankZugang();
    const TDatenbankWartungsSchritte schritte = AktiveDatenbankWartungsSchritte();
    EXPECT_EQ(schritte.AngemeldeteBenutzer(), 1);

    EXPECT_EQ(DatenbankHerunterfahren(zugang, schritte, true), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0) << "logged on again as the owner";
    EXPECT_EQ(abschaltModus(), 2);
    db::FbConnection zweite;
    EXPECT_THROW(zweite.attach(programmZugang()), std::exception) << "single-user mode takes no second attachment";
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
    EXPECT_FALSE(QFile::exists(inst->databaseFile(0) + QStringLiteral("Save")));

    EXPECT_EQ(DatenbankHochfahren(zugang, schritte), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    EXPECT_EQ(abschaltModus(), 0);
    zweite.attach(programmZugang());
    EXPECT_TRUE(zweite.isConnected());
    EXPECT_EQ(schritte.AngemeldeteBenutzer(), 2);
}

TEST_F(ActiveDatabaseMaintenance, AnotherUserAttachedIsAskedToLeaveAndCancelChangesNothing)
{
    ASSERT_TRUE(liste().Anmelden(0));
    db::FbConnection andere;
    andere.attach(programmZugang());
    int abgemeldet = 0;
    QObject::connect(&inst->mainConnection(), &db::FbConnection::disconnected, [&] { ++abgemeldet; });
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonCancel);

    EXPECT_EQ(DatenbankHerunterfahren(AktiveDatenbankZugang(), AktiveDatenbankWartungsSchritte(), true), 254);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Es sind noch 1 Benutzer an der Datenbank angemeldet.\r\n\r\nBevor Sie "
                                                    "fortfahren können, sorgen Sie bitte dafür, dass diese Benutzer sich abmelden."));
    EXPECT_EQ(abgemeldet, 0);
    EXPECT_TRUE(inst->mainConnection().isConnected());
    EXPECT_EQ(abschaltModus(), 0);
}

// Run as a child of the test below: takes the database down as a maintenance does and dies
// before bringing it up again.
TEST(KilledMaintenanceChild, ShutsTheDatabaseAndIsKilled)
{
    const QString datei = qEnvironmentVariable("FEROLT_TEST_KILLED_MAINTENANCE_DB");
    if (datei.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledMaintenanceIsBroughtOnlineAtTheNextLogon";
    TDatenbankZugang zugang;
    zugang.Datenbank = datei;
    zugang.WartungsVermerk = qEnvironmentVariable("FEROLT_TEST_KILLED_MAINTENANCE_NOTE");
    const GfixErgebnis e = GfixAusfuehren(zugang, {QStringLiteral("-shut"), qEnvironmentVariable("FEROLT_TEST_KILLED_MAINTENANCE_MODE"),
                                                   QStringLiteral("-force"), QStringLiteral("0")});
    if (e.Datenbankfehler())
        ::_exit(3);
    ::raise(SIGKILL);
}

TEST_F(ActiveDatabaseMaintenance, AKilledMaintenanceIsBroughtOnlineAtTheNextLogon)
{
    if (!gfixDa())
        GTEST_SKIP() << "gfix is not installed";
    testsupport::TempFolder werkzeug;
    const QString versagendesGfix = werkzeug.write(QStringLiteral("gfix"), "#!/bin/sh\n[ \"$1\" = -online ] && { echo 'gfix: ERROR: kein Zugriff'; exit 1; }\nexec gfix \"$@\"\n");
    QFile::setPermissions(versagendesGfix, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto gfixZurueck = qScopeGuard([] { qunsetenv("FEROLT_GFIX"); });
    struct Fall
    {
        const char *modus;
        bool gfixVersagt;
    };
    for (const Fall &f : {Fall{"single", false}, Fall{"full", false}, Fall{"single", true}}) {
        SCOPED_TRACE(std::string(f.modus) + (f.gfixVersagt ? " / gfix fails" : ""));
        const TDatenbankZugang zugang = DatenbankZugang(liste(), *liste().dbHoleDatenbank(0));
        ASSERT_FALSE(zugang.WartungsVermerk.isEmpty());
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("FEROLT_TEST_KILLED_MAINTENANCE_DB"), zugang.Datenbank);
        umgebung.insert(QStringLiteral("FEROLT_TEST_KILLED_MAINTENANCE_NOTE"), zugang.WartungsVermerk);
        umgebung.insert(QStringLiteral("FEROLT_TEST_KILLED_MAINTENANCE_MODE"), QString::fromLatin1(f.modus));
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KilledMaintenanceChild.*")});
        ASSERT_TRUE(kind.waitForFinished(60000));
        ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit) << kind.readAll().toStdString();
        ASSERT_TRUE(QFile::exists(zugang.WartungsVermerk));
        {
            // Left shut down: single-user mode takes the owner alone, full mode nobody.
            db::FbConnection erste, zweite;
            try {
                erste.attach(programmZugang());
            } catch (const std::exception &) {
            }
            EXPECT_THROW(zweite.attach(programmZugang()), std::exception);
            if (erste.isConnected())
                erste.detach();
        }
        db::FbConnection andere;

        if (f.gfixVersagt)
            qputenv("FEROLT_GFIX", versagendesGfix.toLocal8Bit());
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        const bool angemeldet = liste().Anmelden(0);
        qunsetenv("FEROLT_GFIX");
        ASSERT_FALSE(antworten.requests().isEmpty());
        if (!f.gfixVersagt) {
            EXPECT_TRUE(angemeldet);
            EXPECT_TRUE(antworten.requests().first().text.contains(QStringLiteral("Sie wurde jetzt wieder freigegeben")))
                << antworten.requests().first().text.toStdString();
            EXPECT_EQ(abschaltModus(), 0);
            andere.attach(programmZugang());
            EXPECT_TRUE(andere.isConnected());
            andere.detach();
            EXPECT_FALSE(QFile::exists(zugang.WartungsVermerk));
        } else {
            // The message names the remedy; the note stays for the next try.
            EXPECT_TRUE(antworten.requests().first().text.contains(QStringLiteral("gfix -online")));
            EXPECT_TRUE(antworten.requests().first().text.contains(QStringLiteral("kein Zugriff")));
            EXPECT_TRUE(QFile::exists(zugang.WartungsVermerk));
            liste().Abmelden();
            EXPECT_EQ(FahreDatenbankHoch(zugang).Datenbankfehler(), false);
            EXPECT_FALSE(QFile::exists(zugang.WartungsVermerk));
        }
        liste().Abmelden();
    }
}

TEST(MaintenanceNote, OnlyANoteOfAProcessThatIsGoneIsOrphaned)
{
    testsupport::TempFolder ordner;
    QProcess lebt;
    lebt.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(lebt.waitForStarted());
    QProcess tot;
    tot.start(QStringLiteral("true"), {});
    ASSERT_TRUE(tot.waitForStarted());
    const qint64 totePid = tot.processId();
    ASSERT_TRUE(tot.waitForFinished());
    struct Fall
    {
        const char *name;
        QByteArray inhalt; // empty: no note
        bool verwaist;
    };
    const QList<Fall> faelle = {
        {"no note", QByteArray(), false},
        {"this process", QByteArray::number(QCoreApplication::applicationPid()) + "\nziel\n", false},
        {"a process still running", QByteArray::number(lebt.processId()) + "\nziel\n", false},
        {"a process that is gone", QByteArray::number(totePid) + "\nziel\n", true},
        {"unreadable", "kaputt", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString vermerk = ordner.file(QStringLiteral("vermerk"));
        QFile::remove(vermerk);
        if (!f.inhalt.isEmpty())
            ordner.write(QStringLiteral("vermerk"), f.inhalt);
        EXPECT_EQ(WartungsVermerkVerwaist(vermerk), f.verwaist);
    }
    EXPECT_EQ(lebt.state(), QProcess::Running);
    lebt.kill();
    lebt.waitForFinished();
    // Written and removed as gfix takes the database down and brings it up.
    const QString vermerk = ordner.file(QStringLiteral("Wartung/abc"));
    WartungsAbschaltungVermerken(vermerk, QStringLiteral("/daten/KOPUDB0.fdb"));
    EXPECT_EQ(testsupport::readFile(vermerk), QByteArray::number(QCoreApplication::applicationPid()) + "\n/daten/KOPUDB0.fdb\n");
    WartungsAbschaltungAufheben(vermerk);
    EXPECT_FALSE(QFile::exists(vermerk));
}

// Without a server: a single-user installation names its embedded engine and the program folder
// for every location, and asks again next time; an unknown installation fails with 255, which the
// getter reports.
TEST(ServerEigenschaften, ASingleUserInstallationNamesItsEngineAnUnknownOneFails)
{
    testsupport::FreshDatabase datenbank;
    TDatenbankZugang lokal;
    lokal.Datenbank = datenbank.path();
    TDatenbankServer server;
    ASSERT_EQ(ServerEigenschaftenHolen(server, lokal, isaEinzelplatz, QStringLiteral("/opt/ferolt/")), 0);
    const db::ServerProperties &p = server.dbsEigenschaften;
    EXPECT_FALSE(p.serverVersion.isEmpty());
    EXPECT_EQ(p.attachments, 0);
    EXPECT_EQ(p.databases, 0);
    EXPECT_TRUE(p.implementation.isEmpty());
    for (const QString &ort : {p.rootPath, p.lockPath, p.messagePath, p.securityDatabase})
        EXPECT_EQ(ort, QStringLiteral("/opt/ferolt/"));
    EXPECT_FALSE(server.dbsEigenschaftenGeholt);

    TDatenbankServer unbekannt;
    EXPECT_EQ(ServerEigenschaftenHolen(unbekannt, lokal, isaUnbekannt, QString()), 255);
    try {
        ServerEigenschaften(unbekannt, lokal, isaUnbekannt, QString());
        ADD_FAILURE() << "no exception";
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler beim Lesen der Datenbankeigenschaften: 255"));
    }
}
