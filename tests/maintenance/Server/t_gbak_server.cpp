/*
 * Runs the backup, restore, update and reorganisation routines against a Firebird server started
 * for each test and checks what is left in the live database. GBakServerTest sets up a company
 * reached over localhost, ServerSicherung adds the program's data module for whole backup and
 * restore runs, and ServerMandantNeu stands apart for a company not set up at the workstation.
 * Marker rows carry the proof: 4711 is written first and 4712 later, so counting them tells which
 * state a database holds. Tool failures come from a gbak wrapper script, and answers to windows
 * from a scripted responder created before the routine runs.
 */
#include "CompanyInstallation.h"
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "maintenance/backup/BackupFortschritt.h"
#include "maintenance/backup/uUN_BackupEintraege.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "maintenance/uFO_DatenbankReorganisationAnzeigen01.h"
#include "maintenance/uFR_DatenbankUpdateDM.h"
#include "maintenance/uUN_DatenbankWartungsRoutinen.h"
#include "maintenance/uUN_GBak.h"
#include "maintenance/uUN_UpdateSicherung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "maintenance/backup/uUN_DatensicherungsTemplates.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "platform/ui/DialogSeam.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/archive/BackupArchive.h"
#include "platform/os/Trash.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <utility>

#include <gtest/gtest.h>

namespace {

// A remote company 1 on the test's own server, reached as localhost/<its port>:<file>.
class GBakServerTest : public ::testing::Test
{
protected:
    // The server starts first because its port and SYSDBA password go into the company's settings
    // below. A skip or a failed assertion returns from here at once and leaves inst null, and on a
    // skip server as well, so a derived SetUp has to check for both before it goes on.
    void SetUp() override
    {
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        Trash::setFolder(papierkorb.path());
        server = std::make_unique<testsupport::TestServer>();
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        inst = std::make_unique<testsupport::CompanyInstallation>(QList<testsupport::CompanyInstallation::Slot>{
            {0, QStringLiteral("Lokal")}, {1, QStringLiteral("Netz"), true, QStringLiteral("localhost")}});
        // Server and test run on the same machine, so this one path serves as the database name in
        // a connection and for checks with QFile.
        datei = inst->databaseFile(1);
        TDatenbanken &d = *inst->global().glDatenbanken;
        d.Abmelden();
        // The port is known only at run time and is entered by hand. A test that builds another
        // data module and refreshes its company list has to enter it again there.
        d.dbHoleDatenbank(1)->dbServer->dbsServerPort = QString::number(server->port());
        // The server's superuser serves as both accounts of this installation.
        d.dbZugang.sysdbaPassword = server->sysdbaPassword();
        d.dbZugang.programUser = QStringLiteral("SYSDBA");
        d.dbZugang.programPassword = server->sysdbaPassword();
        inst->global().glPfade->pfBenutzerDaten = inst->folder();
        // The marker row. Its presence after a run shows that the data came through, and its label
        // "Markiert" lets a test tell the original row from one that was changed later.
        inst->ownerExecute(1, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Markiert')"));
    }
    // The trash folder is a setting of the whole process and would otherwise still point at this
    // test's temporary folder when the next test starts.
    void TearDown() override { Trash::setFolder(QString()); }

    // The path is a parameter because the tests also attach to the side database that a failed run
    // keeps, not just to datei.
    db::ConnectionParams verbindung(const QString &pfad) const
    {
        db::ConnectionParams p;
        p.host = QStringLiteral("localhost");
        p.port = server->port();
        p.database = pfad;
        p.user = QStringLiteral("SYSDBA");
        p.password = server->sysdbaPassword();
        return p;
    }
    // Runs a select that yields one number through an attachment of its own and detaches again, so
    // that the counting does not stay behind as one more user whom the next shutdown or count of
    // connections would meet. A refused attachment is expected to come out as an exception; the
    // shutdown check in a later test turns that into -1.
    int zahl(const QString &sql)
    {
        db::FbConnection c;
        c.attach(verbindung(datei));
        int n = 0;
        {
            db::FbTransaction t(&c);
            n = int(db::Field::toInt64(firstValue(&c, &t, sql), QString()));
            t.commit();
        }
        c.detach();
        return n;
    }

    // gbak in werkzeuge counts its calls anew and fails the n-th (0: none) with "Testfehler".
    void gbakMitFehlerBei(testsupport::TempFolder &werkzeuge, int n)
    {
        // The call count lives in a file because each gbak call is a process of its own; removing
        // the file makes the next call number 1. With n = 3, calls 1 and 2 go on to the real gbak,
        // call 3 fails and call 4 passes again. With n = 0 no call fails, since the count starts
        // at 1.
        const QString zaehler = werkzeuge.file(QStringLiteral("n"));
        QFile::remove(zaehler);
        QFile skript(werkzeuge.file(QStringLiteral("gbak")));
        // A failed assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(skript.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The failing branch exits before the real gbak is started, so that call does not touch a
        // database. Otherwise exec replaces the shell, and the program sees the real tool's output
        // and exit status.
        skript.write("#!/bin/sh\nn=$(cat '" + zaehler.toUtf8() + "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" +
                     zaehler.toUtf8() + "'\n[ $n -eq " + QByteArray::number(n) +
                     " ] && { echo 'gbak: ERROR: Testfehler'; exit 1; }\nexec /usr/bin/gbak \"$@\"\n");
        skript.close();
        skript.setPermissions(skript.permissions() | QFileDevice::ExeOwner);
    }
    // "Datenbank reorganisieren", "Durchführen..." as the person runs it on company 1; the one message.
    QString reorganisieren()
    {
        // Exactly one window is expected. A run that first asks about a kept copy shows two and
        // has to go through reorganisierenMit() instead.
        const QList<ferolt::ui::DialogRequest> gezeigt = reorganisierenMit({});
        EXPECT_EQ(gezeigt.size(), 1);
        return gezeigt.isEmpty() ? QString() : gezeigt.last().text;
    }
    // The same with the answers to the questions on the way; every window it showed.
    QList<ferolt::ui::DialogRequest> reorganisierenMit(const QList<int> &fragen,
                                                       const std::function<void(const ferolt::ui::DialogRequest &)> &beiFrage = {})
    {
        // The reorganisation is called without a company number, so logging on is what picks
        // company 1. The logoff then lets go of the test's own attachment before the tools need
        // the database to themselves.
        TDatenbanken &d = *inst->global().glDatenbanken;
        EXPECT_TRUE(d.Anmelden(1));
        d.Abmelden();
        // The answers in fragen are queued for the questions in their order; ButtonOk is for the
        // windows after them, such as the closing message.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        antworten.setInspector(beiFrage);
        for (int a : fragen)
            antworten.queue(a);
        // The call below opens a modal window and blocks, so the clicks are scheduled beforehand:
        // the zero timer fires in that window's event loop, runs the reorganisation and then
        // closes the window, which lets the call return. If another window is the active one, the
        // cast yields null and nothing is triggered.
        QTimer::singleShot(0, [] {
            if (auto *dlg = qobject_cast<TFO_DatenbankReorganisationAnzeigen01 *>(QApplication::activeModalWidget())) {
                dlg->ActionRegorganisationDurchfuehren->trigger();
                dlg->ActionSchliessen->trigger();
            }
        });
        EXPECT_EQ(DatenbankReorganisationAnzeigen(), 1);
        return antworten.requests();
    }

    // A second workstation mid-work: attached through the server, its row 4712 not yet saved.
    void arbeitetAn(db::FbConnection &arbeitsplatz, std::unique_ptr<db::FbTransaction> &arbeit)
    {
        // The transaction is left open on purpose: as long as row 4712 is uncommitted, a forced
        // shutdown would roll it back. Connection and transaction belong to the caller, so the
        // session stays attached after this helper returns.
        arbeitsplatz.attach(verbindung(datei));
        arbeit = std::make_unique<db::FbTransaction>(&arbeitsplatz);
        arbeitsplatz.executeImmediate(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4712, 'Ungespeichert')"),
                                      arbeit.get());
    }
    // The workstation saves its work: true when it was not thrown off and the row is stored.
    bool speichert(db::FbConnection &arbeitsplatz, std::unique_ptr<db::FbTransaction> &arbeit)
    {
        // An exception from the commit or the detach means that the session was thrown off. The
        // transaction is destroyed before its connection is detached. The row is counted
        // afterwards through a new attachment, so only a committed row yields true, and the count
        // stands outside the try so that its own failure is not taken for a lost session.
        try {
            arbeit->commit();
            arbeit.reset();
            arbeitsplatz.detach();
        } catch (const std::exception &) {
            return false;
        }
        return zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")) == 1;
    }
    // The complete text expected when a shutdown is refused because somebody logged on in between.
    // aktion is the phrase after "für", either "die Sicherung" or "die Wiederherstellung". Most
    // uses compare the whole string, so a change of wording in the program has to be repeated
    // here.
    static QString inzwischenAngemeldet(const QString &aktion)
    {
        return QStringLiteral("Die Datenbank konnte für %1 nicht heruntergefahren werden: Inzwischen hat sich ein weiterer Benutzer "
                              "an der Datenbank angemeldet.\r\n\r\nBitte sorgen Sie dafür, dass sich alle anderen Benutzer abmelden, "
                              "und versuchen Sie es erneut.\r\n\r\nEs wurden keine Daten geändert.")
            .arg(aktion);
    }

    // Members are destroyed in reverse order: the installation goes before the server, and the
    // temporary trash folder goes last.
    testsupport::TempFolder papierkorb;
    std::unique_ptr<testsupport::TestServer> server;
    std::unique_ptr<testsupport::CompanyInstallation> inst;
    QString datei;
};

} // namespace

// The update counted the users (none else) and logged off; a workstation logged on since. Neither
// the safety backup nor the way back throws it off: each is refused and says why.
TEST_F(GBakServerTest, AWorkstationLoggedOnAfterTheCountKeepsItsWorkThroughTheUpdateBackupAndItsWayBack)
{
    // This server was started without aliases, so the alias field gets the plain path, and the
    // company is addressed as localhost/<port>:<path>.
    inst->global().glDatenbanken->dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    QString pfad;
    // The first backup is taken while nobody else is attached. It gives the way back below
    // something to restore, and it does not contain row 4712.
    ASSERT_EQ(UpdateSicherungErstellen(pfad, 1), 0);
    db::FbConnection arbeitsplatz;
    std::unique_ptr<db::FbTransaction> arbeit;
    arbeitetAn(arbeitsplatz, arbeit);

    QString zweite;
    TSicherungsFolge sicherung;
    EXPECT_EQ(UpdateSicherungErstellen(zweite, 1, &sicherung), 251);
    EXPECT_EQ(sicherung.Ursache, inzwischenAngemeldet(QStringLiteral("die Sicherung")));
    TSicherungsFolge zurueck;
    // Passing true asks for the backup to be put back, which needs a shutdown just like the backup
    // does. The expected reason therefore differs only in the name of the action.
    EXPECT_FALSE(UpdateSicherungBeenden(pfad, 1, true, &zurueck));
    EXPECT_EQ(zurueck.Ursache, inzwischenAngemeldet(QStringLiteral("die Wiederherstellung")));
    // This commits row 4712 and ends the second session, so the retry further down finds the
    // database free.
    EXPECT_TRUE(speichert(arbeitsplatz, arbeit));
    // Firebird reports shutdown mode 0 for a database that is online; the refused attempts must
    // not leave it in any other mode.
    EXPECT_EQ(zahl(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")), 0);

    // Alone again, the way back goes through.
    EXPECT_TRUE(UpdateSicherungBeenden(pfad, 1, true));
    // Row 4712 was committed after the backup in pfad was made, so 0 proves that the database
    // really was replaced by that backup and not merely left alone.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), 0);
}

TEST_F(GBakServerTest, BackupAndRestoreCycleOnTheServer)
{
    // Counted before the cycle so that the comparison below does not depend on how many users the
    // test database comes with.
    const int benutzer = zahl(QStringLiteral("select count(*) from BAS_USERS"));
    EXPECT_EQ(DatenbankSichernUndZuruecksichern(1), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711 and SETTING_LABEL = 'Markiert'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS")), benutzer);
    // No file copy for a remote database, the side database of the proof is gone, and so is the safety folder.
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("Save")));
    EXPECT_FALSE(QFile::exists(inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb")));
    EXPECT_FALSE(QDir(inst->folder() + QStringLiteral("UpdateDatensicherung")).exists());
}

TEST_F(GBakServerTest, ABackupOfTheServerCompanyLeavesAnotherAttachmentAttached)
{
    // The program's data module, set up for this installation as the fixture set up its own.
    const DatabaseAccounts zugang = inst->global().glDatenbanken->dbZugang;
    TFO_HauptdatenModulDM dm(inst->folder());
    TDatenbanken &d = *Global()->glDatenbanken;
    d.dbINIOrdner = inst->folder();
    d.dbDatenbankOrdner = inst->databaseFolder();
    d.dbZugang = zugang;
    // An empty handler keeps connection errors from reaching the user through this callback; the
    // checks below have to show them.
    d.VerbindungsfehlerAnzeigen = [](const QString &, const QString &) {};
    // The company list is refreshed before port and path are set, because those two go into the
    // entries that the refreshed list holds.
    d.AktualisiereDatenbanken(&dm.IB_ConnectionMain, &dm.IB_TransactionMain);
    d.dbHoleDatenbank(1)->dbServer->dbsServerPort = QString::number(server->port());
    // The test's server knows the database by its path.
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    Global()->glPfade->pfBenutzerDaten = inst->folder();
    TFO_DatensicherungDM sicherungsModul;

    // Another workstation's attachment, made before the run.
    db::FbConnection andere;
    andere.attach(verbindung(datei));
    ASSERT_TRUE(andere.isConnected());

    testsupport::TempFolder ziel;
    TBackupEintraege e;
    e.BackupSpeicherPfad = ziel.path() + QLatin1Char('/');
    TMandantenTemplateAuswahl netz;
    netz.MandantenName = QStringLiteral("Netz");
    netz.MandantenNummer = 1;
    netz.AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    e.AusgewaehlteMandanten = {netz};
    e.Mandanten[0] = netz;
    // The steps build on each other: templates and paths are loaded first, the list of files is
    // made from them, and the archive is written from that list.
    e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    ASSERT_EQ(e.HolePfadeAusDatenbank(), 0);
    e.ListeZuSpeichernderDateienErstellen();
    e.DateienInBackupDateienSpeichern(1, true);
    QStringList fehler;
    for (const TFehler &f : std::as_const(e.DatenbankFehlerListe))
        fehler << f.FehlerhafteDatei + QLatin1Char('|') + f.Fehler;
    EXPECT_EQ(e.AnzahlFehlerfreierDatenbanken, 1) << fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(e.BackupDateiPruefen(), 0);
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(e.BackupDatei));
    QByteArray gesichert;
    EXPECT_TRUE(r.readEntry(QStringLiteral("Database 1"), gesichert));
    // The bound only rules out an empty or cut-off entry. The exact size of a gbak file is not
    // fixed, so it is not compared.
    EXPECT_GT(gesichert.size(), 10000);

    // The other attachment still works on the live database.
    ASSERT_TRUE(andere.isConnected());
    {
        // A forced shutdown would have ended this older attachment and made the query fail.
        // isConnected() alone would not show that, as it need not ask the server.
        db::FbTransaction t(&andere);
        db::FbQuery q(&andere, &t);
        q.sql() << QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711");
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
        q.close();
        t.commit();
    }
    andere.detach();
    d.Abmelden();
}

TEST_F(GBakServerTest, ABrokenBackupNeverReplacesTheLiveDatabase)
{
    TGBak g;
    g.SetzeDatenbank(*inst->global().glDatenbanken->dbHoleDatenbank(1));
    QFile kaputt(inst->folder() + QStringLiteral("Backup1.fbk"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // 4096 times "x" is no gbak file, so the restore has to fail at the side database, before
    // anything is written onto the live one.
    kaputt.write(QByteArray(4096, 'x'));
    kaputt.close();
    g.FahreDatenbankRunterFull(0, false);
    g.StelleSicherungWiederherBackup(1, false);
    EXPECT_TRUE(g.Datenbankfehler);
    // The flag still holds the failure of the restore. It is cleared so that the check after the
    // next call speaks for bringing the database online alone.
    g.Datenbankfehler = false;
    g.FahreDatenbankHoch(false);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    // Attaching at all shows that the database is online again, and the marker row shows that it
    // is still the old one.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 1);
    EXPECT_FALSE(QFile::exists(inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb")));
}

// A side database that restored but is refused by its check goes again: only a failed restore onto
// the live database keeps it.
TEST_F(GBakServerTest, ARefusedSideDatabaseGoesAgainAndTheLiveOneStays)
{
    TGBak g;
    g.SetzeDatenbank(*inst->global().glDatenbanken->dbHoleDatenbank(1));
    g.ErstelleSicherungsDatei(1, false);
    ASSERT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    // Replaces the check of the side database with one that refuses it and returns the reason as
    // text. The backup is good and the side restore succeeds, so the run stops exactly between the
    // proof and the restore onto the live database.
    g.gbSeitePruefen = [](const db::ConnectionParams &) { return QStringLiteral("Die Prüfdatenbank gehört zu einer anderen Firma."); };
    g.FahreDatenbankRunterFull(0, false);
    g.StelleSicherungWiederherBackup(1, false);
    EXPECT_TRUE(g.Datenbankfehler);
    // The returned text shows up in the log with gbak's own error prefix in front of it.
    EXPECT_TRUE(g.Log.contains(QStringLiteral("gbak: ERROR: Die Prüfdatenbank gehört zu einer anderen Firma.")));
    // The live database was not written to, so no copy is needed to rescue it: no path is reported
    // and the live restore does not count as failed.
    EXPECT_TRUE(g.gbBewahrteKopie.isEmpty());
    EXPECT_FALSE(g.gbLiveWiederherstellungFehlgeschlagen);
    g.Datenbankfehler = false;
    g.FahreDatenbankHoch(false);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb")));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 1);
}

TEST_F(GBakServerTest, AnotherProcessOnTheDatabaseStopsTheUpdateAndTheReorganisationBeforeAnyTool)
{
    TDatenbanken &d = *inst->global().glDatenbanken;
    // The test's server knows the database by its path.
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    testsupport::TempFolder werkzeuge;
    const QString log = werkzeuge.file(QStringLiteral("calls.log"));
    // Both tools are replaced with scripts that do nothing but append their call to the log. The
    // first call would create that file, so its absence at the end proves that neither tool was
    // started.
    for (const char *name : {"gbak", "gfix"}) {
        QFile f(werkzeuge.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$0 $*\" >> '" + log.toUtf8() + "'\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    inst->global().glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    inst->global().glPfade->pfGFixDatei = werkzeuge.path() + QLatin1Char('/');
    // The starting point must be 0. Otherwise the wait for the first session could be met by an
    // attachment that was there already.
    EXPECT_EQ(FremdeVerbindungenZaehlen(1), 0);
    {
        // Alone on the database: no message, nothing refused.
        ferolt::ui::ScriptedResponder allein(ferolt::ui::ButtonOk);
        EXPECT_FALSE(FremdeVerbindungenMelden(1));
        EXPECT_TRUE(allein.requests().isEmpty());
    }

    // Another workstation's session: isql attached through the server.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // isql takes its account from these two variables when none is given on its command line.
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), server->sysdbaPassword());
    // The process is running before its attachment exists, so the count is polled every 100 ms for
    // up to 15 seconds and then checked once more for the exact number. An assertion that fails in
    // here leaves only the lambda, which is why its callers ask HasFatalFailure() afterwards.
    const auto sitzungStarten = [&](QProcess &p, int erwartet) {
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("isql-fb"), {QStringLiteral("localhost/%1:%2").arg(server->port()).arg(datei)});
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer uhr;
        uhr.start();
        while (FremdeVerbindungenZaehlen(1) < erwartet && uhr.elapsed() < 15000)
            QThread::msleep(100);
        ASSERT_EQ(FremdeVerbindungenZaehlen(1), erwartet);
    };
    QProcess isql;
    sitzungStarten(isql, 1);
    if (HasFatalFailure())
        return;

    // The computer is named, and ending the program is asked for: the lock's logoff keeps the
    // company attached, so "log the others off" left the administrator refused again and again.
    const QString meldung = QStringLiteral("Die Datenbank wird noch von 1 weiteren Verbindungen verwendet (Rechner: %1 "
                                           "(127.0.0.1)). Bitte beenden Sie die Ferolt Warenwirtschaft an allen anderen "
                                           "Arbeitsplätzen; eine Abmeldung über das Schloss genügt nicht, da der Mandant "
                                           "dabei verbunden bleibt.")
                                .arg(QSysInfo::machineHostName());
    // One responder gathers the messages of the update, the reorganisation and the final direct
    // call. It is cleared in between, so each size check counts the windows of one step only.
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    inst->global().glFrontend->ftVersion = QStringLiteral("3.0.0.1");
    ASSERT_TRUE(d.Anmelden(1));
    // Our own attachment does not count.
    EXPECT_EQ(FremdeVerbindungenZaehlen(1), 1);
    d.dbAktiveDatenbank->dbVersion = QStringLiteral("2.0.2.8");
    // The update view gets this widget as its panel and is released again while the widget still
    // exists.
    QWidget panel;
    DatenbankUpdateAnzeigen(nullptr, &panel);
    EXPECT_EQ(DatenbankUpdateDurchfuehren(), 255);
    DatenbankUpdateFreigeben();
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, meldung);

    // The reorganisation is run as a user who holds the right for it. The global user is set back
    // to null at the end of the test.
    auto *b = new TBenutzer;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
    inst->global().glBenutzer = asService(b);
    d.Abmelden();
    antworten.clear();
    QTimer::singleShot(0, [] {
        if (auto *f = qobject_cast<TFO_DatenbankReorganisationAnzeigen01 *>(QApplication::activeModalWidget())) {
            f->ActionRegorganisationDurchfuehren->trigger();
            f->ActionSchliessen->trigger();
        }
    });
    EXPECT_EQ(DatenbankReorganisationAnzeigen(), 1);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, meldung);
    // Checked after both runs: each was stopped by the count of connections alone, before it got
    // as far as calling a tool.
    EXPECT_FALSE(QFile::exists(log));
    inst->global().glBenutzer = asService<TBenutzer>(nullptr);

    // Two sessions of one computer: counted twice, the computer named once.
    QProcess zweite;
    sitzungStarten(zweite, 2);
    if (!HasFatalFailure()) {
        antworten.clear();
        EXPECT_TRUE(FremdeVerbindungenMelden(1));
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, QString(meldung).replace(QStringLiteral("von 1 weiteren"), QStringLiteral("von 2 weiteren")));
    }
    // Closing the input gives isql its end of file, on which it quits and detaches. The wait is
    // limited to 5 seconds for each process.
    for (QProcess *p : {&isql, &zweite}) {
        p->closeWriteChannel();
        p->waitForFinished(5000);
    }
}

// The reorganisation of the server company when its last restore onto the live database fails:
// gbak -rep drops the live one first, so the side database that proved the backup is kept and
// named. A failure before (the backup itself) leaves the database as it was, and says so.
TEST_F(GBakServerTest, AFailedRestoreOntoTheServerDatabaseKeepsItsProvedCopyAndNamesIt)
{
    TDatenbanken &d = *inst->global().glDatenbanken;
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    inst->global().glFrontend->ftVersion = QStringLiteral("3.0.0.1");
    auto *b = new TBenutzer;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
    inst->global().glBenutzer = asService(b);
    testsupport::TempFolder werkzeuge;
    inst->global().glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    // The same file is named in two ways: by its plain path for QFile and for attaching, and with
    // the server address in front in the message to the user, because the copy lies on the server.
    const QString seitenDatei = inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb");
    const QString seite = QStringLiteral("localhost/%1:%2").arg(server->port()).arg(seitenDatei);
    const QString datenverlust = QStringLiteral("ACHTUNG: Das Arbeiten mit einer fehlerhaften Datenbank kann zu einem "
                                                "kompletten Datenverlust führen.");
    // One place of failure with its two visible results: whether the side database is still there
    // afterwards, and the exact message.
    struct Fall
    {
        int fehlerBei; // gbak calls: 1 backup, 2 side, 3 live, then 4 side and 5 live of the way back
        bool kopieBleibt;
        QString meldung;
    };
    const QString beschaedigt = QStringLiteral("Beim Zurückschreiben der reorganisierten Datenbank ist ein Fehler aufgetreten. "
                                               "Die Integrität der Datenbank ist nicht mehr gewährleistet.\r\ngbak: ERROR: "
                                               "Testfehler\r\n\r\nEine geprüfte Kopie der Datenbank liegt unter %1.\r\nBitte "
                                               "schließen Sie die Anwendung und kontaktieren Sie den Support.\r\n\r\n")
                                    .arg(seite) +
                                datenverlust;
    // Calls 3 and 5 write onto the live database, so after either failure the side database may be
    // the only good one, and the message has to name it. Call 1 fails before anything was written,
    // so no copy remains and the message can say that the database is unchanged.
    const QList<Fall> faelle = {
        {3, true, beschaedigt},
        {5, true, beschaedigt},
        {1, false, QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.\r\ngbak: ERROR: Testfehler\r\n\r\nDie "
                                  "Datenbank ist unverändert.\r\nDie Reorganisation wurde nicht durchgeführt.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fehlerBei);
        ASSERT_NO_FATAL_FAILURE(gbakMitFehlerBei(werkzeuge, f.fehlerBei));
        EXPECT_EQ(reorganisieren(), f.meldung);
        d.Abmelden();
        EXPECT_EQ(QFile::exists(seitenDatei), f.kopieBleibt);
        if (f.kopieBleibt) {
            // The kept copy holds the firm's data.
            db::FbConnection c;
            c.attach(verbindung(seitenDatei));
            {
                db::FbTransaction t(&c);
                EXPECT_EQ(db::Field::toInt64(firstValue(&c, &t, QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), QString()), 1);
                t.commit();
            }
            // The copy has to go before the next case. If it stayed, the next run would find a
            // kept copy from an earlier run and ask about it, showing two windows instead of the
            // one that reorganisieren() expects.
            c.dropDatabase();
        }
        // The wrapper fails without starting the real gbak, so here the live database still has
        // its rows even in the cases reported as damaged. That also gives the next case an intact
        // database to start from.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 1);
    }
    inst->global().glBenutzer = asService<TBenutzer>(nullptr);
}

// A second "Durchführen..." after a run that kept its proved copy: that copy is the only sound
// one and stays as it was; the second run is refused, names it and leaves the database as it is.
TEST_F(GBakServerTest, ASecondReorganisationKeepsTheProvedCopyOfTheFailedOne)
{
    TDatenbanken &d = *inst->global().glDatenbanken;
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    inst->global().glFrontend->ftVersion = QStringLiteral("3.0.0.1");
    auto *b = new TBenutzer;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
    inst->global().glBenutzer = asService(b);
    testsupport::TempFolder werkzeuge;
    inst->global().glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    const QString seitenDatei = inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb");
    const QString seite = QStringLiteral("localhost/%1:%2").arg(server->port()).arg(seitenDatei);
    // The third gbak call is the restore onto the live database. Its failure is what makes the run
    // keep its side database.
    ASSERT_NO_FATAL_FAILURE(gbakMitFehlerBei(werkzeuge, 3));
    EXPECT_TRUE(reorganisieren().contains(QStringLiteral("Eine geprüfte Kopie der Datenbank liegt unter %1.").arg(seite)));
    d.Abmelden();
    ASSERT_TRUE(QFile::exists(seitenDatei));
    // Row 4712 tells the two databases apart from now on. Counting ID in (4711, 4712) gives 1 in
    // the copy of the failed run and 2 in the live database.
    inst->ownerExecute(1, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4712, 'Danach')"));

    // gbak works again from here, so the refusal that follows comes from the kept copy and not
    // from a failing tool.
    ASSERT_NO_FATAL_FAILURE(gbakMitFehlerBei(werkzeuge, 0));
    const QString frage = QStringLiteral("Eine geprüfte Kopie der Datenbank aus einem früheren Lauf liegt unter %1. Sie blieb erhalten, weil "
                                         "jener Lauf die Datenbank nicht wiederherstellen konnte, und enthält die Daten von damals.\r\n\r\n"
                                         "Soll diese Kopie jetzt entfernt und der Vorgang fortgesetzt werden? Wählen Sie \"Nein\", wenn Sie "
                                         "die Kopie zuerst sichern möchten; dann wird nichts geändert.")
                              .arg(seite);
    // "Nein": the copy stays and the reorganisation says so.
    QList<ferolt::ui::DialogRequest> gezeigt = reorganisierenMit({ferolt::ui::ButtonNo});
    // Two windows are expected: the question about the copy, answered with "Nein", and then the
    // result of the run.
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt[0].text, frage);
    EXPECT_EQ(gezeigt[0].caption, QStringLiteral("Geprüfte Kopie vorhanden"));
    EXPECT_EQ(gezeigt[1].text,
              QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.\r\ngbak: ERROR: Eine geprüfte Kopie der Datenbank aus "
                             "einem früheren Lauf liegt unter %1. Sie wird nicht überschrieben; bitte sichern oder entfernen Sie "
                             "sie, bevor Sie den Vorgang wiederholen.\r\n\r\nDie Datenbank ist unverändert.\r\nDie "
                             "Reorganisation wurde nicht durchgeführt.")
                  .arg(seite));
    d.Abmelden();
    ASSERT_TRUE(QFile::exists(seitenDatei));
    {
        // Still the first run's copy: the later row is not in it.
        db::FbConnection c;
        c.attach(verbindung(seitenDatei));
        db::FbTransaction t(&c);
        EXPECT_EQ(db::Field::toInt64(firstValue(&c, &t, QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID in (4711, 4712)")), QString()), 1);
        t.commit();
    }
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID in (4711, 4712)")), 2);

    // "Ja": the old copy goes and the reorganisation goes through with the data of now.
    gezeigt = reorganisierenMit({ferolt::ui::ButtonYes});
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt[0].text, frage);
    EXPECT_TRUE(gezeigt[1].text.startsWith(QStringLiteral("Die Reorganisation der Datenbank wurde erfolgreich durchgeführt."))) << gezeigt[1].text.toStdString();
    d.Abmelden();
    EXPECT_FALSE(QFile::exists(seitenDatei));
    // A count of 2 shows that this run worked from a backup taken now. Had it used the old copy,
    // row 4712 would be missing and the count would be 1.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID in (4711, 4712)")), 2);
    inst->global().glBenutzer = asService<TBenutzer>(nullptr);
}

// A proved copy kept by a failed run is asked about while the database is still online: the other
// workstations do not wait for the answer, for the reorganisation nor for the update's way back.
TEST_F(GBakServerTest, AKeptProvedCopyIsAskedAboutBeforeTheDatabaseIsShutDown)
{
    TDatenbanken &d = *inst->global().glDatenbanken;
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    inst->global().glFrontend->ftVersion = QStringLiteral("3.0.0.1");
    auto *b = new TBenutzer;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
    inst->global().glBenutzer = asService(b);
    testsupport::TempFolder werkzeuge;
    inst->global().glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    const QString seitenDatei = inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb");
    ASSERT_NO_FATAL_FAILURE(gbakMitFehlerBei(werkzeuge, 3));
    reorganisieren();
    d.Abmelden();
    ASSERT_TRUE(QFile::exists(seitenDatei));
    ASSERT_NO_FATAL_FAILURE(gbakMitFehlerBei(werkzeuge, 0));
    // The shutdown state of the live database when the question comes; -1: it refuses every attachment.
    QList<int> zustand;
    // Runs while the program waits for the answer, so it finds the database in the state that
    // other workstations would meet at that moment. Other windows are passed over by their
    // caption; the closing message, for example, adds no entry to zustand.
    const auto beiFrage = [&](const ferolt::ui::DialogRequest &r) {
        if (r.caption != QStringLiteral("Geprüfte Kopie vorhanden"))
            return;
        try {
            // zahl() attaches anew for each question, which a fully shut down database would
            // refuse. That case must not end the test, so it is noted as a value of its own.
            zustand << zahl(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE"));
        } catch (const std::exception &) {
            zustand << -1;
        }
    };
    const QList<ferolt::ui::DialogRequest> gezeigt = reorganisierenMit({ferolt::ui::ButtonNo}, beiFrage);
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_TRUE(gezeigt[1].text.endsWith(QStringLiteral("Die Datenbank ist unverändert.\r\nDie Reorganisation wurde nicht durchgeführt.")));
    d.Abmelden();

    // The way back of an update, with its safety backup in the folder.
    ASSERT_TRUE(QFile::exists(inst->folder() + QStringLiteral("UpdateDatensicherung/Backup1.fbk")));
    {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
        antworten.setInspector(beiFrage);
        TSicherungsFolge folge;
        EXPECT_FALSE(UpdateSicherungBeenden(QString(), 1, true, &folge));
        ASSERT_EQ(antworten.requests().size(), 1);
        // After a "Nein" the caller learns from this flag that nothing was changed, although the
        // call itself reports failure.
        EXPECT_TRUE(folge.DatenbankUnveraendert);
    }
    // One entry for each question, first the reorganisation's and then the way back's. Both are 0,
    // the online mode. A shutdown made too early would show as another number or as -1, and a
    // question that was not asked as a shorter list.
    EXPECT_EQ(zustand, (QList<int>{0, 0}));
    EXPECT_TRUE(QFile::exists(seitenDatei));
    EXPECT_EQ(zahl(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 1);
    inst->global().glBenutzer = asService<TBenutzer>(nullptr);
}

// A server that refuses the stored SYSDBA password: the shutdown before the safety backup and
// before its way back fails for that, and the message says so and where the password goes.
// The update and the reorganisation counted no one and logged off; a workstation logged on then.
// Each is refused and says why in words, once.
TEST_F(GBakServerTest, AWorkstationLoggingOnAfterTheCountIsNamedInWordsByTheUpdateAndTheReorganisation)
{
    TDatenbanken &d = *inst->global().glDatenbanken;
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    inst->global().glFrontend->ftVersion = QStringLiteral("3.0.0.1");
    auto *b = new TBenutzer;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
    inst->global().glBenutzer = asService(b);
    db::FbConnection arbeitsplatz;
    // Logs the second workstation on at the moment the program drops its own connection, that is
    // after the users were counted and before the shutdown. The connection fires only once, so the
    // lambda has to be called again before the reorganisation. arbeitsplatz is also the context
    // object, so the slot cannot run after it is gone.
    const auto spaeterArbeitsplatz = [&] {
        QObject::connect(d.dbAktiveDatenbank->dbIB_Connection, &db::FbConnection::disconnected, &arbeitsplatz, [&] {
            if (!arbeitsplatz.isConnected())
                arbeitsplatz.attach(verbindung(datei));
        }, Qt::SingleShotConnection);
    };
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);

    // Logging on comes first because spaeterArbeitsplatz() hooks into the connection of the active
    // company.
    ASSERT_TRUE(d.Anmelden(1));
    d.dbAktiveDatenbank->dbVersion = QStringLiteral("2.0.2.8");
    spaeterArbeitsplatz();
    QWidget panel;
    DatenbankUpdateAnzeigen(nullptr, &panel);
    EXPECT_EQ(DatenbankUpdateDurchfuehren(), 255);
    DatenbankUpdateFreigeben();
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, inzwischenAngemeldet(QStringLiteral("die Sicherung")) +
                                         QStringLiteral("\r\n\r\nDas Update wurde nicht durchgeführt."));
    // Still attached means that the refused update threw nobody off. The session is then closed so
    // that the reorganisation counts no other user and reaches its own shutdown; otherwise it
    // would stop earlier with a different message.
    ASSERT_TRUE(arbeitsplatz.isConnected());
    arbeitsplatz.detach();

    antworten.clear();
    // The refused update may have left company 1 logged on already, so the test logs on only when
    // another company or none is active. The hook set next needs an active company in either case.
    if (d.dbNummerAktiveDatenbank != 1)
        ASSERT_TRUE(d.Anmelden(1));
    spaeterArbeitsplatz();
    QTimer::singleShot(0, [] {
        if (auto *f = qobject_cast<TFO_DatenbankReorganisationAnzeigen01 *>(QApplication::activeModalWidget())) {
            f->ActionRegorganisationDurchfuehren->trigger();
            f->ActionSchliessen->trigger();
        }
    });
    EXPECT_EQ(DatenbankReorganisationAnzeigen(), 1);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, inzwischenAngemeldet(QStringLiteral("die Sicherung")) +
                                         QStringLiteral("\r\nDie Reorganisation wurde nicht durchgeführt."));
    ASSERT_TRUE(arbeitsplatz.isConnected());
    arbeitsplatz.detach();
    d.Abmelden();
    EXPECT_EQ(zahl(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")), 0);
    inst->global().glBenutzer = asService<TBenutzer>(nullptr);
}

TEST_F(GBakServerTest, ARefusedAdministratorPasswordIsNamedWhenTheUpdateBackupCannotShutTheDatabaseDown)
{
    TDatenbanken &d = *inst->global().glDatenbanken;
    d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
    inst->global().glFrontend->ftVersion = QStringLiteral("3.0.0.1");
    auto *b = new TBenutzer;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
    inst->global().glBenutzer = asService(b);
    QString pfad;
    // Taken while the stored password is still right, because the way back below needs an existing
    // backup to fail on.
    ASSERT_EQ(UpdateSicherungErstellen(pfad, 1), 0);
    // Only the administrator's password is changed. The program's account keeps its own, so
    // logging on to the company still works and the failure comes with the shutdown.
    d.dbZugang.sysdbaPassword = QStringLiteral("falsch");
    // The reason is obtained from the program's own function and built into the expected messages,
    // so the test does not repeat its wording. An empty text would mean that the server had
    // accepted the wrong password.
    const QString grund = SysdbaAnmeldungAbgelehnt(QStringLiteral("localhost"), server->port(), QStringLiteral("falsch"));
    ASSERT_FALSE(grund.isEmpty());
    const auto meldung = [&](const QString &aktion) {
        return QStringLiteral("Die Datenbank konnte für %1 nicht heruntergefahren werden. %2\r\n\r\nBitte tragen Sie das Kennwort, "
                              "das der Administrator des Servers für SYSDBA vergeben hat, unter \"Einstellungen\" → "
                              "\"Mandantenverwaltung...\" im Feld \"Kennwort des Server-Administrators (SYSDBA)\" ein.")
            .arg(aktion, grund);
    };
    TSicherungsFolge folge;
    EXPECT_FALSE(UpdateSicherungBeenden(pfad, 1, true, &folge));
    EXPECT_EQ(folge.Ursache, meldung(QStringLiteral("die Wiederherstellung")));
    // The same explanation appears inside the reorganisation's message, now for "die Sicherung",
    // since the backup is the first step that needs the shutdown.
    EXPECT_EQ(reorganisieren(), QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.\r\n") +
                                    meldung(QStringLiteral("die Sicherung")) +
                                    QStringLiteral("\r\n\r\nDie Datenbank ist unverändert.\r\nDie Reorganisation wurde nicht durchgeführt."));
    d.Abmelden();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 1);
    inst->global().glBenutzer = asService<TBenutzer>(nullptr);
}

namespace {

// The backup wizard's run for the server company 1 into a folder of its own, with the
// installation's accounts as the INI holds them (the administrator's password enciphered there).
class ServerSicherung : public GBakServerTest
{
protected:
    void SetUp() override
    {
        GBakServerTest::SetUp();
        // A skip or a fatal failure ends only the base SetUp(), not this one. Without this check
        // the lines below would use inst and server while they may be null.
        if (IsSkipped() || HasFatalFailure())
            return;
        dm = std::make_unique<TFO_HauptdatenModulDM>(inst->folder());
        ASSERT_TRUE(DatabaseAccounts::storeSysdbaPassword(inst->iniFile(), server->sysdbaPassword()));
        // The INI must not show the password in plain text; the raw bytes of the file are searched
        // for it.
        ASSERT_FALSE(readIni().contains(server->sysdbaPassword().toUtf8()));
        TDatenbanken &d = *Global()->glDatenbanken;
        d.dbINIOrdner = inst->folder();
        d.dbDatenbankOrdner = inst->databaseFolder();
        // The accounts are read back from the file and not set directly, so the tests run with the
        // password as it comes out of its enciphered form.
        d.dbZugang = DatabaseAccounts::fromIni(inst->iniFile());
        // The server's superuser serves as the program's user too (the fixture's server has no other).
        d.dbZugang.programUser = QStringLiteral("SYSDBA");
        d.dbZugang.programPassword = server->sysdbaPassword();
        d.VerbindungsfehlerAnzeigen = [](const QString &, const QString &) {};
        d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
        d.dbHoleDatenbank(1)->dbServer->dbsServerPort = QString::number(server->port());
        d.dbHoleDatenbank(1)->dbDatenbankAlias = datei;
        Global()->glPfade->pfBenutzerDaten = inst->folder();
        modul = std::make_unique<TFO_DatensicherungDM>();
    }
    void TearDown() override
    {
        // This also runs after a skipped or failed SetUp(), when the pointers are null and there
        // may be no global data, hence the checks. The company is logged off before dm goes,
        // because the company list was given the connection and the transaction that live in dm.
        modul.reset();
        if (Global() && Global()->glDatenbanken)
            Global()->glDatenbanken->Abmelden();
        dm.reset();
        GBakServerTest::TearDown();
    }
    QByteArray readIni() const
    {
        QFile f(inst->iniFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void sichern(TBackupEintraege &e)
    {
        // The archive goes into ziel, which is empty at the start of a test. The test with a
        // refused password relies on that when it checks that no file was written.
        e.BackupSpeicherPfad = ziel.path() + QLatin1Char('/');
        TMandantenTemplateAuswahl netz;
        netz.MandantenName = QStringLiteral("Netz");
        netz.MandantenNummer = 1;
        netz.AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
        e.AusgewaehlteMandanten = {netz};
        e.Mandanten[0] = netz;
        e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
        ASSERT_EQ(e.HolePfadeAusDatenbank(), 0);
        e.ListeZuSpeichernderDateienErstellen();
        e.DateienInBackupDateienSpeichern(1, true);
    }
    // The restore wizard's run: the whole archive back into the server company 1, its files into
    // folders of its own.
    void zuruecksichern(TBackupEintraege &w, const QString &archiv)
    {
        w.AusgewaehlteRestoreDatei = archiv;
        TRestoreMandant m;
        m.MandantenName = QStringLiteral("Netz");
        m.MandantenNummer = 1;
        m.MandantenTemplate = GesamtWiederherstellungsVorlage();
        w.RestoreMandant = {m};
        // The documents and reports from the archive are led into ziel as well, and both folders
        // are created before the restore is started.
        w.RestorePfade.Dokumente = ziel.path() + QStringLiteral("/Dokumente/");
        w.RestorePfade.Reports = ziel.path() + QStringLiteral("/Reports/");
        QDir().mkpath(w.RestorePfade.Dokumente);
        QDir().mkpath(w.RestorePfade.Reports);
        w.DateienAusBackupDateiRuecksichern(QStringLiteral("3.0.0.1"));
    }
    // Joins both error lists, database errors first, into lines of the form "Database 1|reason".
    // Tests search this text with contains() and print it when a check fails.
    static QString fehler(const TBackupEintraege &e)
    {
        QStringList l;
        for (const TFehler &f : e.DatenbankFehlerListe)
            l << f.FehlerhafteDatei + QLatin1Char('|') + f.Fehler;
        for (const TFehler &f : e.FehlerListe)
            l << f.FehlerhafteDatei + QLatin1Char('|') + f.Fehler;
        return l.join(QLatin1Char('\n'));
    }

    // modul is declared after dm and would be destroyed before it; TearDown() keeps the same order
    // and puts the logoff between the two.
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<TFO_DatensicherungDM> modul;
    testsupport::TempFolder ziel;
};

} // namespace

TEST_F(ServerSicherung, TheStoredAdministratorPasswordBacksTheServerCompanyUpAndItsRestoreGivesTheRowsBack)
{
    TBackupEintraege e;
    sichern(e);
    ASSERT_EQ(e.AnzahlFehlerfreierDatenbanken, 1) << fehler(e).toStdString();
    EXPECT_TRUE(e.Abbruchgrund.isEmpty());
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(e.BackupDatei));
    QByteArray gesichert, info;
    EXPECT_TRUE(r.readEntry(QStringLiteral("Database 1"), gesichert));
    EXPECT_GT(gesichert.size(), 10000);
    ASSERT_TRUE(r.readEntry(QStringLiteral("BackupInfo.ini"), info));
    QStringList eintraege;
    for (const archive::EntryInfo &i : r.entries())
        eintraege << i.name;
    // The check gets the archive's own BackupInfo.ini together with the names of the entries
    // really found, and must not call this complete backup incomplete.
    EXPECT_FALSE(TBackupEintraege::SicherungIstUnvollstaendig(info, eintraege));

    // Work after the backup, then the whole restore of the company from the archive.
    {
        db::FbConnection c;
        c.attach(verbindung(datei));
        // Two kinds of later work are tried, a new row and a changed label. The restore has to
        // remove the first and undo the second, so afterwards 4712 counts 0 and 4711 carries
        // "Markiert" again. Rows merely added back to the existing data would not give that
        // result.
        c.executeImmediate(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4712, 'Danach')"));
        c.executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_LABEL = 'Geaendert' where ID = 4711"));
        c.detach();
    }
    // Read through another attachment, which proves that the row was committed. Without that, the
    // 0 expected after the restore would prove nothing.
    ASSERT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), 1);
    TBackupEintraege w;
    zuruecksichern(w, e.BackupDatei);
    EXPECT_TRUE(w.DatenbankFehlerListe.isEmpty()) << fehler(w).toStdString();
    EXPECT_EQ(w.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711 and SETTING_LABEL = 'Markiert'")), 1);
}

TEST_F(ServerSicherung, ARefusedAdministratorPasswordWritesNoArchiveAndNamesTheCompanyAndTheCause)
{
    // Covers both ways a password can be refused: a wrong one and none at all. The opening of the
    // message is the same for both, and only the sentence giving the cause differs.
    for (const QString &kennwort : {QStringLiteral("falsch"), QString()}) {
        SCOPED_TRACE(kennwort.toStdString());
        Global()->glDatenbanken->dbZugang.sysdbaPassword = kennwort;
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        TBackupEintraege e;
        sichern(e);
        // Hidden entries are listed too, so a temporary or half-written file left in the folder
        // would also fail this check.
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), QStringList());
        EXPECT_EQ(e.AnzahlFehlerfreierDatenbanken, 0);
        EXPECT_TRUE(e.Abbruchgrund.startsWith(QStringLiteral("Die Datenbank des Mandanten \"Netz\" kann nicht gesichert werden. "
                                                             "Der Firebird-Server \"localhost\" lehnt die Anmeldung des "
                                                             "Server-Administrators (SYSDBA) ab: ")))
            << e.Abbruchgrund.toStdString();
        EXPECT_TRUE(e.Abbruchgrund.contains(kennwort.isEmpty() ? QStringLiteral("Es ist kein Kennwort für ihn eingetragen.")
                                                               : QStringLiteral("Das eingetragene Kennwort wird nicht angenommen.")));
        EXPECT_TRUE(e.Abbruchgrund.contains(QStringLiteral("unter \"Einstellungen\" → \"Mandantenverwaltung...\" ein")));
        ASSERT_EQ(e.DatenbankFehlerListe.size(), 1);
        EXPECT_EQ(e.DatenbankFehlerListe[0].FehlerhafteDatei, QStringLiteral("Database 1"));
        // The message explains the refusal without giving away the password that the server would
        // have accepted.
        EXPECT_FALSE(e.Abbruchgrund.contains(server->sysdbaPassword()));
    }
    // The live database is as it was.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 1);
}

// A restore when the server refuses the stored SYSDBA password: the database is not shut down,
// so it is not replaced, and the message says why and where the password goes.
TEST_F(ServerSicherung, ARefusedAdministratorPasswordLeavesTheRestoredDatabaseAsItWasAndSaysWhy)
{
    // The archive is made with the right password, so that the wrong one set further down affects
    // the restore alone.
    TBackupEintraege e;
    sichern(e);
    ASSERT_EQ(e.AnzahlFehlerfreierDatenbanken, 1) << fehler(e).toStdString();
    {
        db::FbConnection c;
        c.attach(verbindung(datei));
        c.executeImmediate(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4712, 'Danach')"));
        c.detach();
    }
    Global()->glDatenbanken->dbZugang.sysdbaPassword = QStringLiteral("falsch");
    const QString grund = SysdbaAnmeldungAbgelehnt(QStringLiteral("localhost"), server->port(), QStringLiteral("falsch"));
    ASSERT_FALSE(grund.isEmpty());
    TBackupEintraege w;
    zuruecksichern(w, e.BackupDatei);
    EXPECT_EQ(w.AnzahlFehlerfreierDatenbanken, 0);
    EXPECT_TRUE(fehler(w).contains(QStringLiteral("Die Datenbank konnte für die Wiederherstellung nicht heruntergefahren werden. %1\r\n\r\n"
                                                  "Bitte tragen Sie das Kennwort, das der Administrator des Servers für SYSDBA "
                                                  "vergeben hat, unter \"Einstellungen\" → \"Mandantenverwaltung...\" im Feld "
                                                  "\"Kennwort des Server-Administrators (SYSDBA)\" ein.")
                                       .arg(grund)))
        << fehler(w).toStdString();
    // Row 4712 was added after the backup and is not in the archive. That it is still there shows
    // that the database was not replaced.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), 1);
}

namespace {

// A step module whose update fails after the safety backup.
class FehlschlagenderSchritt : public TUpdateSchrittModul
{
public:
    void Vorbereiten(db::FbTransaction *) override {}
    int HoleGesamtSchritte(const QString &) override { return 1; }
    // The test relies on a result other than 0 being taken as a failed update, which starts the
    // way back to the safety backup. SchrittMitAnmeldung below returns 0 for its success.
    std::uint8_t UpdatesDurchfuehren() override { return 254; }
};

} // namespace

// The update of the server company fails, and so does putting the safety backup back onto the
// live database: the message names the proved copy the server keeps, not only the local folder.
TEST_F(ServerSicherung, AFailedWayBackOfTheUpdateNamesTheProvedCopyOnTheServer)
{
    {
        db::FbConnection c;
        c.attach(verbindung(datei));
        c.executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.2.8' where ID = -10"));
        c.detach();
    }
    Global()->glFrontend->ftVersion = QStringLiteral("3.0.2.0");
    updateSchrittModule().Version3 = [] { return std::make_unique<FehlschlagenderSchritt>(); };
    testsupport::TempFolder werkzeuge;
    Global()->glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    // gbak calls: 1 backup, 2 side, 3 live of the safety cycle, then 4 side and 5 live of the way back
    ASSERT_NO_FATAL_FAILURE(gbakMitFehlerBei(werkzeuge, 5));
    TDatenbanken &d = *Global()->glDatenbanken;
    ASSERT_TRUE(d.Anmelden(1));
    d.dbAktiveDatenbank->ErmittleGespeicherteDatenbankVersion();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    QWidget panel;
    DatenbankUpdateAnzeigen(nullptr, &panel);
    // The step fails after the safety cycle with its calls 1 to 3. The way back then proves the
    // backup in the side database as call 4 and fails on the live one as call 5. The side database
    // from call 4 is therefore the copy that the message has to name.
    EXPECT_EQ(DatenbankUpdateDurchfuehren(), 255);
    DatenbankUpdateFreigeben();
    // The step modules are shared by the whole process, so the failing one is taken out again
    // before another test runs an update.
    updateSchrittModule() = {};
    d.Abmelden();
    const QString seitenDatei = inst->databaseFolder() + QStringLiteral("KOPUDB1_PRUEFUNG.fdb");
    ASSERT_FALSE(antworten.requests().isEmpty());
    // The backup of the old version is kept under a name of its own, beside the safety folder.
    const QRegularExpression erwartet(
        QStringLiteral("^Die zuvor gesicherte Datenbank konnte nicht wieder aufgespielt werden\\. Die Sicherung liegt unter ") +
        QRegularExpression::escape(UpdateSicherungsOrdner().chopped(1) + QStringLiteral("Bewahrt/Backup1_Version_2.0.2.8_")) +
        QStringLiteral("[0-9]{8}-[0-9]{6}\\.fbk; bitte kontaktieren Sie den Support\\.\r\n\r\n") +
        QRegularExpression::escape(QStringLiteral("Eine geprüfte Kopie der Datenbank liegt unter localhost/%1:%2.").arg(server->port()).arg(seitenDatei)) +
        QStringLiteral("$"));
    // The kept backup's name ends in a time stamp of eight digits, a hyphen and six digits, so the
    // text is matched by a pattern with all fixed parts escaped. chopped(1) takes the closing
    // slash off the folder, so that "X/" becomes "XBewahrt/", a folder beside it and not inside
    // it.
    EXPECT_TRUE(erwartet.match(antworten.last().text).hasMatch()) << antworten.last().text.toStdString();
    ASSERT_TRUE(QFile::exists(seitenDatei));
    // Attaching shows that the named copy is a database the server can open. It is then dropped
    // through the server, which has the file in use.
    db::FbConnection c;
    c.attach(verbindung(seitenDatei));
    c.dropDatabase();
}

namespace {

// A step module that brings the database to the program's version while a second workstation logs on.
class SchrittMitAnmeldung : public TUpdateSchrittModul
{
public:
    // The callback stands for whatever is to happen in the middle of the update; it is called once
    // the new version has been written.
    explicit SchrittMitAnmeldung(std::function<void()> anmelden) : m_anmelden(std::move(anmelden)) {}
    void Vorbereiten(db::FbTransaction *t) override { m_t = t; }
    int HoleGesamtSchritte(const QString &) override { return 1; }
    std::uint8_t UpdatesDurchfuehren() override
    {
        // Writes the new version in the transaction handed over by Vorbereiten() and leaves the
        // commit to the caller. The second workstation therefore attaches while the update's own
        // change is still open.
        m_t->connection()->executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '3.0.2.0' where ID = -10"), m_t);
        m_anmelden();
        return 0;
    }

private:
    std::function<void()> m_anmelden;
    // Not owned, and null until Vorbereiten() has been called, so that call has to come before
    // UpdatesDurchfuehren().
    db::FbTransaction *m_t = nullptr;
};

} // namespace

// A workstation logs on while the update runs: the check after it is refused, not forced on the
// workstation, and the whole update stays with a word on the check still to do.
TEST_F(ServerSicherung, AWorkstationLoggingOnDuringTheUpdateKeepsItsWorkAndTheUpdateStands)
{
    {
        db::FbConnection c;
        c.attach(verbindung(datei));
        c.executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.2.8' where ID = -10"));
        c.detach();
    }
    Global()->glFrontend->ftVersion = QStringLiteral("3.0.2.0");
    db::FbConnection arbeitsplatz;
    std::unique_ptr<db::FbTransaction> arbeit;
    updateSchrittModule().Version3 = [&] { return std::make_unique<SchrittMitAnmeldung>([&] { arbeitetAn(arbeitsplatz, arbeit); }); };
    TDatenbanken &d = *Global()->glDatenbanken;
    ASSERT_TRUE(d.Anmelden(1));
    d.dbAktiveDatenbank->ErmittleGespeicherteDatenbankVersion();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    QWidget panel;
    DatenbankUpdateAnzeigen(nullptr, &panel);
    // The update counts as done although its final check was refused. What is missing is reported
    // in the message, not through the result.
    EXPECT_EQ(DatenbankUpdateDurchfuehren(), 0);
    DatenbankUpdateFreigeben();
    // The factory holds references to the local arbeitsplatz and arbeit, so it must be gone before
    // this test ends.
    updateSchrittModule() = {};
    d.Abmelden();
    ASSERT_EQ(antworten.requests().size(), 1);
    const QString text = antworten.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die aktualisierte Datenbank konnte nicht abschließend überprüft werden: Inzwischen "
                                               "hat sich ein weiterer Benutzer an der Datenbank angemeldet.\r\n\r\nDas Update wurde "
                                               "vollständig durchgeführt. Bitte holen Sie die Überprüfung mit \"Datenbank "
                                               "reorganisieren...\" nach, sobald alle anderen Benutzer abgemeldet sind.")))
        << text.toStdString();
    // The update stands unchecked: the backup of the old version stays where the message names it.
    const QString kopf = QStringLiteral("\r\n\r\nDie Sicherung der Datenbank vor dem Update (Version 2.0.2.8) bleibt unter ");
    ASSERT_TRUE(text.contains(kopf)) << text.toStdString();
    // Takes the path out of the message: section() returns all that follows kopf, and the closing
    // " erhalten." is cut off, so "<path> erhalten." becomes "<path>".
    QString bewahrt = text.section(kopf, 1);
    bewahrt.chop(QStringLiteral(" erhalten.").size());
    EXPECT_TRUE(QFileInfo::exists(bewahrt)) << bewahrt.toStdString();
    ASSERT_TRUE(arbeitsplatz.isConnected());
    // Row 4712 has been open since the middle of the update. That it can still be committed shows
    // that neither the rest of the update nor the refused check ended the session.
    EXPECT_TRUE(speichert(arbeitsplatz, arbeit));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = -10 and SETTING_VALUE = '3.0.2.0'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")), 0);
    EXPECT_FALSE(QDir(UpdateSicherungsOrdner()).exists()) << "no safety backup is left behind";
}

TEST_F(ServerSicherung, ARestoreNamesTheOtherWorkstationAndOnlyItsYesThrowsItOff)
{
    TBackupEintraege e;
    sichern(e);
    ASSERT_EQ(e.AnzahlFehlerfreierDatenbanken, 1) << fehler(e).toStdString();
    {
        db::FbConnection c;
        c.attach(verbindung(datei));
        c.executeImmediate(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4712, 'Danach')"));
        c.detach();
    }
    // A second workstation works in the company: an isql session attached through the server.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), server->sysdbaPassword());
    QProcess arbeitsplatz;
    arbeitsplatz.setProcessEnvironment(env);
    arbeitsplatz.start(QStringLiteral("isql-fb"), {QStringLiteral("localhost/%1:%2").arg(server->port()).arg(datei)});
    ASSERT_TRUE(arbeitsplatz.waitForStarted());
    QElapsedTimer uhr;
    uhr.start();
    // isql needs a moment to attach after its process has started, so the count is polled for at
    // most 15 seconds.
    while (FremdeVerbindungenZaehlen(1) < 1 && uhr.elapsed() < 15000)
        QThread::msleep(100);
    ASSERT_EQ(FremdeVerbindungenZaehlen(1), 1);

    // The first window gets the answer under test. Any further one gets ButtonCancel, so an
    // unexpected question is not agreed to by accident. The caller owns w and can read its error
    // lists and counters after the run.
    const auto wiederherstellen = [&](int antwort, TBackupEintraege &w) {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonCancel);
        antworten.queue(antwort);
        zuruecksichern(w, e.BackupDatei);
        return antworten.requests();
    };
    const QString frage = QStringLiteral("Die Datenbank wird noch von 1 weiteren Verbindungen verwendet (Rechner: %1 (127.0.0.1)). Die "
                                         "Wiederherstellung des Mandanten Nr. 1 \"Netz\" trennt diese Verbindungen; was an diesen "
                                         "Arbeitsplätzen noch nicht gespeichert ist, geht verloren.\n\nSoll die Datenbank trotzdem jetzt "
                                         "wiederhergestellt werden?")
                              .arg(QSysInfo::machineHostName());

    // "Nein": nothing restored, the workstation stays attached and its data as it was.
    {
        TBackupEintraege w;
        const QList<ferolt::ui::DialogRequest> gefragt = wiederherstellen(ferolt::ui::ButtonNo, w);
        ASSERT_EQ(gefragt.size(), 1);
        EXPECT_EQ(gefragt[0].text, frage);
        EXPECT_EQ(gefragt[0].caption, QStringLiteral("Mandant wird noch verwendet"));
        EXPECT_EQ(w.AnzahlFehlerfreierDatenbanken, 0);
        ASSERT_EQ(w.DatenbankFehlerListe.size(), 1);
        EXPECT_EQ(w.DatenbankFehlerListe[0].Fehler, QStringLiteral("Der Mandant Nr. 1 \"Netz\" wird noch an anderen Arbeitsplätzen verwendet. "
                                                                   "Es wurde nichts wiederhergestellt; Ihre Daten sind unverändert."));
        // The archive lacks row 4712, so a count of 1 means that nothing was put back. The
        // connection count below shows that the isql session was left alone too.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), 1);
        EXPECT_EQ(FremdeVerbindungenZaehlen(1), 1);
    }
    // "Ja": the restore goes through and gives the rows of the backup back.
    {
        TBackupEintraege w;
        const QList<ferolt::ui::DialogRequest> gefragt = wiederherstellen(ferolt::ui::ButtonYes, w);
        // Further windows may follow after a "Ja", so only the first one is pinned down; it has to
        // be the question about the other workstation.
        ASSERT_GE(gefragt.size(), 1);
        EXPECT_EQ(gefragt[0].text, frage);
        EXPECT_TRUE(w.DatenbankFehlerListe.isEmpty()) << fehler(w).toStdString();
        EXPECT_EQ(w.AnzahlFehlerfreierDatenbanken, 1);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), 0);
    }
    // The restore ended the session's attachment, but the isql process itself is still running and
    // quits on the end of its input.
    arbeitsplatz.closeWriteChannel();
    arbeitsplatz.waitForFinished(5000);
}

namespace {

// The restore's progress window; while it shows the shutdown line, a workstation logs on.
class AnmeldungBeimHerunterfahren : public BackupFortschritt
{
public:
    explicit AnmeldungBeimHerunterfahren(std::function<void()> anmelden) : m_anmelden(std::move(anmelden)) {}
    void StatusZeile(const QString &Zeile) override
    {
        // The status line comes just before the shutdown, which places the logon after the restore
        // has counted the users. exchange() empties the callback before running it, so the
        // workstation logs on only once even if the same line is shown again.
        if (Zeile == QStringLiteral("Fahre Datenbank Netz herunter.") && m_anmelden)
            std::exchange(m_anmelden, nullptr)();
    }

private:
    std::function<void()> m_anmelden;
};

} // namespace

// Nobody else was attached when the restore asked, so it was not asked to throw anyone off: a
// workstation that logs on before the shutdown keeps its work and the restore says why it stopped.
TEST_F(ServerSicherung, AWorkstationLoggingOnDuringTheRestoreIsNotThrownOff)
{
    TBackupEintraege e;
    sichern(e);
    ASSERT_EQ(e.AnzahlFehlerfreierDatenbanken, 1) << fehler(e).toStdString();
    db::FbConnection arbeitsplatz;
    std::unique_ptr<db::FbTransaction> arbeit;
    AnmeldungBeimHerunterfahren fenster([&] { arbeitetAn(arbeitsplatz, arbeit); });
    TBackupEintraege w;
    // Only the address is handed over. The window is declared before w and therefore outlives it.
    w.beFortschritt = &fenster;
    {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonCancel);
        zuruecksichern(w, e.BackupDatei);
        // No question was asked because nobody else was attached when the restore looked. It
        // therefore has no consent to end a session, and the later logon has to stop it.
        EXPECT_TRUE(antworten.requests().isEmpty());
    }
    ASSERT_TRUE(arbeitsplatz.isConnected());
    EXPECT_EQ(w.AnzahlFehlerfreierDatenbanken, 0);
    EXPECT_TRUE(fehler(w).contains(QStringLiteral("gbak: ERROR: ") + inzwischenAngemeldet(QStringLiteral("die Wiederherstellung"))))
        << fehler(w).toStdString();
    EXPECT_TRUE(speichert(arbeitsplatz, arbeit));
    EXPECT_EQ(zahl(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")), 0);
}

namespace {

// A workstation that knows only the server company "Lager" (slot 2, its file on the server not
// named after the slot) restores an archive of company 1 "Netz", which it has not set up: the
// restore sets company 1 up and must bring the archive back into company 1's database alone.
class ServerMandantNeu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        Trash::setFolder(papierkorb.path());
        inst = std::make_unique<testsupport::CompanyInstallation>(QList<testsupport::CompanyInstallation::Slot>{
            {0, QStringLiteral("Lokal")}, {1, QStringLiteral("Netz"), true}, {2, QStringLiteral("Lager"), true}});
        // Logged off before the database file of company 2 is renamed below.
        inst->global().glDatenbanken->Abmelden();
        // Both databases get a row with the same ID but with their own company's name as its
        // label. Reading that label later tells whose data a database holds.
        inst->ownerExecute(1, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Netz')"));
        inst->ownerExecute(2, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Lager')"));
        lager = inst->databaseFolder() + QStringLiteral("Lagerbestand.fdb");
        // Renamed before the server starts, so no process of the server has the file open under
        // its old name.
        ASSERT_TRUE(QFile::rename(inst->databaseFile(2), lager));
        // Unlike the server in GBakServerTest, this one is given aliases: KOPUDB1 leads to the
        // file of company 1 and KOPUDB2 to the renamed file of company 2.
        server = std::make_unique<testsupport::TestServer>(
            QMap<QString, QString>{{QStringLiteral("KOPUDB1"), inst->databaseFile(1)}, {QStringLiteral("KOPUDB2"), lager}});
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        const QString adresse = QStringLiteral("localhost/%1").arg(server->port());
        // The settings are written to the INI before the data module refreshes its company list,
        // so that the list picks them up. Here the port is part of the address and is not set on
        // each entry afterwards.
        for (int n : {1, 2})
            IniWertSchreiben(inst->iniFile(), QStringLiteral("Database %1").arg(n), QStringLiteral("ServerIP"), adresse);
        // The path of company 2 has to follow the renaming, or the company would still point at a
        // file that no longer exists.
        IniWertSchreiben(inst->iniFile(), QStringLiteral("Database 2"), QStringLiteral("DatabaseCompletePath"), lager);
        dm = std::make_unique<TFO_HauptdatenModulDM>(inst->folder());
        TDatenbanken &d = *Global()->glDatenbanken;
        d.dbINIOrdner = inst->folder();
        d.dbDatenbankOrdner = inst->databaseFolder();
        d.dbZugang.sysdbaPassword = server->sysdbaPassword();
        d.dbZugang.programUser = QStringLiteral("SYSDBA");
        d.dbZugang.programPassword = server->sysdbaPassword();
        d.VerbindungsfehlerAnzeigen = [](const QString &, const QString &) {};
        d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
        Global()->glPfade->pfBenutzerDaten = inst->folder();
        modul = std::make_unique<TFO_DatensicherungDM>();
    }
    void TearDown() override
    {
        // The logoff stands between the two resets because the company list uses the connection in
        // dm. The pointers and the global data may be missing when SetUp() was skipped.
        modul.reset();
        if (Global() && Global()->glDatenbanken)
            Global()->glDatenbanken->Abmelden();
        dm.reset();
        Trash::setFolder(QString());
    }
    // datenbank may be an alias such as KOPUDB1 or a full path such as lager. The value comes back
    // as text, so counts are compared with "1" or "0". The attachment is closed again and does not
    // get in the way of a later restore.
    QString wert(const QString &datenbank, const QString &sql)
    {
        db::ConnectionParams p;
        p.host = QStringLiteral("localhost");
        p.port = server->port();
        p.database = datenbank;
        p.user = QStringLiteral("SYSDBA");
        p.password = server->sysdbaPassword();
        db::FbConnection c;
        c.attach(p);
        QString w;
        {
            db::FbTransaction t(&c);
            w = db::Field::toString(firstValue(&c, &t, sql));
            t.commit();
        }
        c.detach();
        return w;
    }

    // Destroyed from the bottom up, so the server is stopped before the installation with its
    // database files goes.
    testsupport::TempFolder papierkorb;
    std::unique_ptr<testsupport::CompanyInstallation> inst;
    std::unique_ptr<testsupport::TestServer> server;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<TFO_DatensicherungDM> modul;
    testsupport::TempFolder ziel;
    QString lager;
};

} // namespace

TEST_F(ServerMandantNeu, ARestoreIntoACompanyNotSetUpHereLeavesTheActiveServerCompanyUntouched)
{
    TDatenbanken &d = *Global()->glDatenbanken;
    // The backup of company 1 at a workstation that has it.
    TBackupEintraege e;
    e.BackupSpeicherPfad = ziel.path() + QLatin1Char('/');
    TMandantenTemplateAuswahl netz;
    netz.MandantenName = QStringLiteral("Netz");
    netz.MandantenNummer = 1;
    netz.AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    e.AusgewaehlteMandanten = {netz};
    e.Mandanten[0] = netz;
    e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    ASSERT_EQ(e.HolePfadeAusDatenbank(), 0);
    e.ListeZuSpeichernderDateienErstellen();
    e.DateienInBackupDateienSpeichern(1, true);
    ASSERT_EQ(e.AnzahlFehlerfreierDatenbanken, 1);
    ASSERT_EQ(wert(QStringLiteral("KOPUDB1"), QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), QStringLiteral("1"));

    // This workstation has only "Lager" set up and works in it.
    IniWertSchreiben(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DBName"), QString());
    IniWertSchreiben(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DatabasePath"), QString());
    IniWertSchreiben(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DatabaseCompletePath"), QString());
    // With name and paths emptied, the list is read again; the check below confirms that company 1
    // can no longer be activated at this workstation.
    d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
    ASSERT_FALSE(d.IstDatenbankAktivierbar(1));
    ASSERT_TRUE(d.Anmelden(2));
    d.Abmelden();
    // Work in company 1 after its backup, which the restore takes back.
    {
        // Attaches by alias, because company 1 is no longer set up in the program's own list.
        db::ConnectionParams p;
        p.host = QStringLiteral("localhost");
        p.port = server->port();
        p.database = QStringLiteral("KOPUDB1");
        p.user = QStringLiteral("SYSDBA");
        p.password = server->sysdbaPassword();
        db::FbConnection c;
        c.attach(p);
        c.executeImmediate(QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4712, 'Danach')"));
        c.detach();
    }
    // "Lager" is the active company while the archive of "Netz" is restored. This is the situation
    // in which a restore that followed the active company would overwrite the wrong database.
    ASSERT_TRUE(d.Anmelden(2));

    // Any question is answered with "Nein", and the texts are kept so that a failed check further
    // down can print them.
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    TBackupEintraege w;
    w.AusgewaehlteRestoreDatei = e.BackupDatei;
    TRestoreMandant m;
    m.MandantenName = QStringLiteral("Netz");
    m.MandantenNummer = 1;
    m.MandantenTemplate = GesamtWiederherstellungsVorlage();
    w.RestoreMandant = {m};
    w.RestorePfade.Dokumente = ziel.path() + QStringLiteral("/Dokumente/");
    w.RestorePfade.Reports = ziel.path() + QStringLiteral("/Reports/");
    QDir().mkpath(w.RestorePfade.Dokumente);
    QDir().mkpath(w.RestorePfade.Reports);
    w.DateienAusBackupDateiRuecksichern(QStringLiteral("3.0.0.1"));
    d.Abmelden();

    // "Lager" is as it was; company 1 is set up here under its name and holds the archive's rows.
    EXPECT_EQ(wert(lager, QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 4711")), QStringLiteral("Lager"));
    // The restore has to fill in the entries emptied above by itself. The path must be company 1's
    // own file and not that of the active company 2.
    EXPECT_EQ(IniWertLesen(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DatabaseCompletePath")), inst->databaseFile(1));
    EXPECT_EQ(IniWertLesen(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DBName")), QStringLiteral("Netz"));
    QStringList fehler;
    for (const TFehler &f : w.DatenbankFehlerListe)
        fehler << f.FehlerhafteDatei + QLatin1Char('|') + f.Fehler;
    for (const ferolt::ui::DialogRequest &r : antworten.requests())
        fehler << r.text;
    EXPECT_EQ(w.AnzahlFehlerfreierDatenbanken, 1) << fehler.join(QLatin1Char('\n')).toStdString();
    // Row 4712 was added after the backup, so 0 here shows that the archive replaced the database.
    // The label "Netz" in the next check shows that it holds company 1's data.
    EXPECT_EQ(wert(QStringLiteral("KOPUDB1"), QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4712")), QStringLiteral("0"));
    EXPECT_EQ(wert(QStringLiteral("KOPUDB1"), QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 4711")), QStringLiteral("Netz"));
    // Logged on to it, company 1 is the restored database.
    ASSERT_TRUE(d.Anmelden(1));
    // Read through the program's own logon and not through wert(), so this also checks that the
    // newly written settings of company 1 lead to the restored database.
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("SETTING_LABEL"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = 4711")), QStringLiteral("Netz"));
}
