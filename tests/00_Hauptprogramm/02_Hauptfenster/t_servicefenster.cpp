/*
 * Drives the folder, service-function and information windows against a fresh Firebird database
 * and temporary folders, with dialogs answered by a scripted responder. The fixture places the
 * database connection, its transaction and a logged-on user in the shared Global() state, from
 * which the windows work. Service functions run through Ausfuehren(), which reports in
 * cxLabelMeldung; whether they committed is mostly checked over the fixture's own second
 * connection. The hooks setKennwortAbfrage() and setDienste() are shared state too, so a test sets
 * them before the call they affect and TearDown() clears them.
 */
#include "FreshDatabase.h"
#include "ModalSteps.h"
#include "ProgramServices.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerPfadeAendern01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_PasswortZurueckSetzen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_Servicefunktionen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_SystemInformationen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main data module on a fresh database, a logged-on user with the password "Service 1",
// and two users with folder rows.
class ServiceFenster : public ::testing::Test
{
protected:
    // Two connections reach the same database: the data module's, which the windows use through
    // the active database entry, and the fixture's own, used for preparing and reading back. The
    // entry holds plain addresses of members of dm, so they are good only while dm lives.
    void SetUp() override
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        auto *benutzer = new TBenutzer;
        benutzer->bnID = 1;
        // The user record holds a verifier made from the password, not the password itself; the
        // text "falsch" is refused against it in the password test.
        benutzer->bnKennwort = passwords::makeVerifier(QStringLiteral("Service 1"));
        Global()->glBenutzer = asService(benutzer);
        // User 1 gets folder rows of types 1 and 5. User 2 gets one of type 1 and a row of type 9,
        // which the folder window must leave out: it lists one row for that user.
        for (const QString &sql : {
                 QStringLiteral("insert into BAS_USERS (ID, NAME1, NAME2) values (1, 'Huber', 'Anna')"),
                 QStringLiteral("insert into BAS_USERS (ID, NAME1, NAME2) values (2, 'Berg', 'Ben')"),
                 QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE) "
                                "values (1, 1, 1, 'Druckvorlagen', '/alt/druck')"),
                 QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE) "
                                "values (2, 1, 5, 'Dokumente', '/alt/dok')"),
                 QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE) "
                                "values (3, 2, 1, 'Druckvorlagen', '/alt/druck2')"),
                 QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE) "
                                "values (4, 2, 9, 'Anderes', 'x')"),
             })
            datenbank.connection().executeImmediate(sql);
    }
    // The hooks outlive a test, while the lambdas put into them refer to its local variables. Left
    // in place, they would reach into dead variables when the next test calls them.
    void TearDown() override
    {
        servicefunktionen::setKennwortAbfrage({});
        servicefunktionen::setDienste({});
        dm.reset();
    }
    // Reads over the fixture's connection, not the windows'. Firebird does not show one
    // transaction the uncommitted changes of another, so a value found here has been committed.
    QString wert(int benutzer, int typ)
    {
        db::FbCursor c(&datenbank.connection());
        c.sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = %1 and SETTING_TYPE = %2")
                       .arg(benutzer)
                       .arg(typ);
        c.open();
        return c.fieldByIndex(0).asString();
    }
    // Selects by the user ID kept as the item's data, so the order of the box does not matter. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    static void benutzerZeigen(TFO_BenutzerPfadeAendern01 &f, int id)
    {
        const int index = f.cxImageComboBoxBenutzer->findData(id);
        ASSERT_GE(index, 0);
        f.cxImageComboBoxBenutzer->setCurrentIndex(index);
    }
    // Changes the flag in the shared user record, so it counts for the next
    // ServicefunktionenAnzeigen() and for an information window built afterwards.
    void rechtGeben() { Global()->glBenutzer->bnRechte->xMitarbeiterverwaltung_GruppenUndRechteVerwalten.RechtErteilt = true; }

    // The folder the data module is built on, and the place where the script tests put
    // Ferolt_Script.sql. The folders picked as new settings lie under ordner instead.
    testsupport::TempFolder programm;
    testsupport::TempFolder ordner;
    testsupport::FreshDatabase datenbank;
    // Answers with OK unless another answer was queued, and records the requests so a test can
    // look at the kind and text of the last one.
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // Declared last and so destroyed before the database and folders it was built on; TearDown()
    // releases it earlier still.
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

// Picks are kept per user while the box moves on to another one, and a single Speichern() writes
// them all. The type 5 row, for which nothing was picked, must keep its old value.
TEST_F(ServiceFenster, FolderSettingsOfTwoUsersAreSaved)
{
    TFO_BenutzerPfadeAendern01 fenster;
    fenster.show();
    // The built-in Administrator and the two users; the Administrator has no folder rows.
    ASSERT_EQ(fenster.cxImageComboBoxBenutzer->count(), 3);
    EXPECT_EQ(fenster.cxGridPfade->rowCount(), 0);
    benutzerZeigen(fenster, 1);
    EXPECT_EQ(fenster.cxImageComboBoxBenutzer->currentText(), QStringLiteral("Huber Anna"));
    ASSERT_EQ(fenster.cxGridPfade->rowCount(), 2);
    EXPECT_EQ(fenster.cxGridPfade->item(1, 1)->text(), QStringLiteral("/alt/dok"));

    // The folder text goes in as chosen, quote and all.
    const QString neu1 = ordner.path() + QStringLiteral("/Dru'ck");
    const QString neu2 = ordner.path() + QStringLiteral("/zwei");
    // Speichern() refuses a folder that does not exist, so both are created first.
    ASSERT_TRUE(QDir().mkpath(neu1));
    ASSERT_TRUE(QDir().mkpath(neu2));
    // The answer must be queued before the call, because NeuenPfadWaehlen() asks for the folder
    // and has filled the grid by the time it returns.
    dialoge.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {neu1}});
    fenster.NeuenPfadWaehlen(0);
    EXPECT_EQ(dialoge.last().kind, ferolt::ui::DialogKind::Folder);
    EXPECT_EQ(dialoge.last().text, QStringLiteral("Verzeichnis auswählen"));
    // Column 1 shows the stored folder, column 2 the one picked but not yet saved.
    EXPECT_EQ(fenster.cxGridPfade->item(0, 2)->text(), neu1);
    benutzerZeigen(fenster, 2);
    ASSERT_EQ(fenster.cxGridPfade->rowCount(), 1);
    dialoge.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {neu2}});
    fenster.NeuenPfadWaehlen(0);

    EXPECT_TRUE(fenster.Speichern());
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    // The apostrophe has to survive the way into the database. Pasted into the statement's text it
    // would end the SQL string early.
    EXPECT_EQ(wert(1, 1), neu1);
    EXPECT_EQ(wert(1, 5), QStringLiteral("/alt/dok"));
    EXPECT_EQ(wert(2, 1), neu2);
}

// Return on the user box or in the grid moves on; it pressed the window's first button, which
// closed the window and dropped the folder picked before.
TEST_F(ServiceFenster, ReturnKeepsTheWindowAndThePickedFolder)
{
    TFO_BenutzerPfadeAendern01 fenster;
    fenster.show();
    // Focus moves only within the active window, and both the key presses and the focusWidget()
    // check below depend on it.
    QApplication::setActiveWindow(&fenster);
    benutzerZeigen(fenster, 1);
    const QString neu = ordner.path() + QStringLiteral("/neu");
    ASSERT_TRUE(QDir().mkpath(neu));
    dialoge.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {neu}});
    fenster.NeuenPfadWaehlen(0);
    // Taken after the folder dialog has been answered: if a Return opened a further dialog, the
    // count at the end would differ.
    const int gefragt = dialoge.requests().size();
    for (QWidget *feld : std::initializer_list<QWidget *>{fenster.cxImageComboBoxBenutzer, fenster.cxGridPfade}) {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_TRUE(fenster.isVisible()) << feld->objectName().toStdString();
    }
    // From the user box Return went on to the grid.
    fenster.cxImageComboBoxBenutzer->setFocus();
    QTest::keyClick(fenster.cxImageComboBoxBenutzer, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fenster.cxGridPfade);
    EXPECT_EQ(dialoge.requests().size(), gefragt);
    EXPECT_EQ(fenster.cxGridPfade->item(0, 2)->text(), neu);
    EXPECT_TRUE(fenster.Speichern());
    EXPECT_EQ(wert(1, 1), neu);
}

TEST_F(ServiceFenster, AMissingFolderIsReportedAndNothingIsCommitted)
{
    TFO_BenutzerPfadeAendern01 fenster;
    fenster.show();
    benutzerZeigen(fenster, 1);
    const QString fehlt = ordner.path() + QStringLiteral("/gibt-es-nicht");
    dialoge.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {fehlt}});
    // Row 1 is user 1's type 5 folder, the value read back at the end. The pick itself accepts the
    // missing folder; the check comes in Speichern(), which then leaves the window open and the
    // stored value as it was.
    fenster.NeuenPfadWaehlen(1);
    EXPECT_FALSE(fenster.Speichern());
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_EQ(dialoge.last().text, QStringLiteral("Fehlerhaftes Verzeichnis: ") + fehlt);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(wert(1, 5), QStringLiteral("/alt/dok"));
}

// Both refusals return 0, so the counter tells them apart. Without the right the prompt is not
// reached and the count stays 0; with the right it is asked once and the wrong password brings the
// message.
TEST_F(ServiceFenster, ServiceFunctionsNeedTheRightAndThePassword)
{
    int gefragt = 0;
    // Takes the place of the password prompt: the typed text goes into k, and true lets the check
    // of it go ahead.
    servicefunktionen::setKennwortAbfrage([&](QString &k) {
        ++gefragt;
        k = QStringLiteral("falsch");
        return true;
    });
    EXPECT_EQ(ServicefunktionenAnzeigen(), 0);
    EXPECT_EQ(gefragt, 0);
    rechtGeben();
    EXPECT_EQ(ServicefunktionenAnzeigen(), 0);
    EXPECT_EQ(gefragt, 1);
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_EQ(dialoge.last().text, QStringLiteral("Das eingegebene Kennwort ist nicht korrekt."));
}

// Goes through five runs: no file, a wrong first line, a file others may write to, a good script
// and a failing statement. The first and third give the same message, since neither counts as a
// valid script file; the second is refused for its content.
TEST_F(ServiceFenster, TheScriptRunsOnlyFromAProtectedProgramFolder)
{
    TFO_Servicefunktionen01 fenster;
    const QString pfad = programm.path() + QStringLiteral("/Ferolt_Script.sql");
    // Sets the permissions again on each call, which matters after the run that adds write
    // permission for others. The ASSERT inside leaves only the lambda, not the test.
    auto schreiben = [&](const QByteArray &inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    };
    // Neither the group nor others may write to the folder, so in the runs below the file's own
    // permissions and content make the difference.
    QFile::setPermissions(programm.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    fenster.Ausfuehren(servicefunktionen::SqlScriptAusfuehren);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Keine gültige Script-Datei gefunden."));

    // The blank after the marker is the only difference from the script that succeeds later, and
    // it is enough for a refusal.
    schreiben("/*FEROLT*/ \ninsert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (70, 'XXX');\n");
    fenster.Ausfuehren(servicefunktionen::SqlScriptAusfuehren);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Kein gültiges SQL-Script."));

    schreiben("/*FEROLT*/\ninsert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (70, 'XXX');\n");
    // The content is the same as in the next run, which succeeds; only the write permission for
    // others causes the refusal.
    QFile(pfad).setPermissions(QFile(pfad).permissions() | QFileDevice::WriteOther);
    fenster.Ausfuehren(servicefunktionen::SqlScriptAusfuehren);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Keine gültige Script-Datei gefunden."));

    schreiben("/*FEROLT*/\ninsert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (70, 'XXX');\n");
    fenster.Ausfuehren(servicefunktionen::SqlScriptAusfuehren);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktion erfolgreich ausgeführt."));
    // Counted over the fixture's connection, so the row is found only if the script's work was
    // committed.
    db::FbCursor c(&datenbank.connection());
    c.sql() << QStringLiteral("select count(*) from SUP_CURRENCIES where ID = 70");
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), 1);

    schreiben("/*FEROLT*/\ninsert into NO_SUCH_TABLE (ID) values (1);\n");
    fenster.Ausfuehren(servicefunktionen::SqlScriptAusfuehren);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktionsausführung fehlerhaft."));

    // Every run is in the service log.
    QFile log(servicefunktionen::ProtokollDatei());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line per call of Ausfuehren(), refused and failed runs included: 3 refusals + 1 success
    // + 1 failure = 5. The log must start empty for this test, and another run added above raises
    // the number.
    EXPECT_EQ(log.readAll().count('\n'), 5);
}

// The script's first insert works and its second fails. If the failed run did not roll back, row
// 71 would stay in the open transaction and the next successful function would commit it along
// with its own work.
TEST_F(ServiceFenster, AFailedScriptLeavesNothingForTheNextFunctionToCommit)
{
    TFO_Servicefunktionen01 fenster;
    const QString pfad = programm.path() + QStringLiteral("/Ferolt_Script.sql");
    QFile::setPermissions(programm.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("/*FEROLT*/\ninsert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (71, 'AAA');\n"
                "insert into NO_SUCH_TABLE (ID) values (1);\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Opens a new cursor on the fixture's connection for each count, so it sees what is committed
    // at that moment and not a row still pending on the windows' side.
    auto waehrungen = [&] {
        db::FbCursor c(&datenbank.connection());
        c.sql() << QStringLiteral("select count(*) from SUP_CURRENCIES where ID = 71");
        c.open();
        return c.fieldByIndex(0).asInteger();
    };
    fenster.Ausfuehren(servicefunktionen::SqlScriptAusfuehren);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktionsausführung fehlerhaft."));
    // This run has to succeed, as only a commit could bring a leftover row 71 to light.
    fenster.Ausfuehren(servicefunktionen::GeneratorenAbgleichen);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktion erfolgreich ausgeführt."));
    EXPECT_EQ(waehrungen(), 0);

    // A failing generator step does not commit what ran before it either.
    servicefunktionen::Dienste dienste;
    // Replaces the generator step: it inserts row 71 through the transaction it is handed and then
    // returns 255, which Ausfuehren() reports as a failure. The insert itself works, so only a
    // rollback by the caller can remove it.
    dienste.GeneratorenAbgleichen = [&](db::FbTransaction *t) {
        db::FbQuery q(&dm->IB_ConnectionMain, t);
        q.sql() << QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (71, 'AAA')");
        q.execute();
        return 255;
    };
    servicefunktionen::setDienste(dienste);
    fenster.Ausfuehren(servicefunktionen::GeneratorenAbgleichen);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktionsausführung fehlerhaft."));
    // Back to the built-in step, whose commit would carry along a row left by the failed one.
    servicefunktionen::setDienste({});
    fenster.Ausfuehren(servicefunktionen::GeneratorenAbgleichen);
    EXPECT_EQ(waehrungen(), 0);
}

// The exception log names the window whose action handled a failure: a script statement the
// database refuses, run with "Ausführen" as a person runs it.
TEST_F(ServiceFenster, TheExceptionLogNamesTheWindowThatHandledAFailedScript)
{
    TFO_Servicefunktionen01 fenster;
    const QString pfad = programm.path() + QStringLiteral("/Ferolt_Script.sql");
    QFile::setPermissions(programm.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("/*FEROLT*/\ninsert into NO_SUCH_TABLE (ID) values (1);\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    fenster.show();
    // The function's enum value serves as its index in the box, so both must keep the same order.
    fenster.cxComboBoxFunktion->setCurrentIndex(servicefunktionen::SqlScriptAusfuehren);
    QTest::mouseClick(fenster.findChild<QPushButton *>(QStringLiteral("ButtonAusfuehren")), Qt::LeftButton);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktionsausführung fehlerhaft."));

    const QString datei = Global()->glFehlerProtokoll->LetzteDatei();
    ASSERT_FALSE(datei.isEmpty());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(f.readAll()));
    QDomElement eintrag;
    // Walks back from the last entry and stops at the first match, so the newest fitting entry is
    // taken even if other exceptions were logged. The database's message is looked for in Frame1.
    for (QDomElement e = doc.documentElement().lastChildElement(QStringLiteral("Exception")); !e.isNull() && eintrag.isNull();
         e = e.previousSiblingElement(QStringLiteral("Exception")))
        if (e.firstChildElement(QStringLiteral("Frame1")).firstChildElement(QStringLiteral("ExceptionMessage")).text().contains(
                QStringLiteral("NO_SUCH_TABLE")))
            eintrag = e;
    ASSERT_FALSE(eintrag.isNull());
    // The last child must be the frame that handled the exception. It may not be Frame1, so the
    // entry has to hold at least one further frame besides the one with the message.
    QDomElement letzter = eintrag.lastChildElement();
    ASSERT_TRUE(letzter.tagName().startsWith(QStringLiteral("Frame")));
    EXPECT_NE(letzter.tagName(), QStringLiteral("Frame1"));
    EXPECT_EQ(letzter.firstChildElement(QStringLiteral("ProcName")).text(), QStringLiteral("TFO_Servicefunktionen01::scriptAusfuehren()"));
    EXPECT_EQ(letzter.firstChildElement(QStringLiteral("ExceptionHandled")).text(), QStringLiteral("True"));
    EXPECT_EQ(letzter.firstChildElement(QStringLiteral("FrameType")).text(), QStringLiteral("efkOnException"));
    // Only the handling frame says so.
    int behandelt = 0;
    // Each comparison adds 1 or 0. A child without an ExceptionHandled element yields an empty
    // text and adds nothing, so going through all children does no harm.
    for (QDomElement e = eintrag.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        behandelt += e.firstChildElement(QStringLiteral("ExceptionHandled")).text() == QLatin1String("True");
    EXPECT_EQ(behandelt, 1);
}

TEST_F(ServiceFenster, GeneratorsAreResynchronised)
{
    // The explicit ID 40 bypasses the generator, which therefore has to be brought up to 40 by the
    // function.
    datenbank.connection().executeImmediate(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (40, 'EUR')"));
    TFO_Servicefunktionen01 fenster;
    fenster.Ausfuehren(servicefunktionen::GeneratorenAbgleichen);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktion erfolgreich ausgeführt."));
    db::FbCursor c(&dm->IB_ConnectionMain);
    // gen_id with a step of 0 reads the generator without moving it, and RDB$DATABASE is
    // Firebird's one-row system table, so exactly one value comes back.
    c.sql() << QStringLiteral("select gen_id(SUP_CURRENCIES_PRIMARYKEY, 0) from RDB$DATABASE");
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), 40);
    // The fixture sets up no service for the password reset, so the function reports itself
    // unavailable. The last test installs the program's services and gets the window instead.
    fenster.Ausfuehren(servicefunktionen::PasswortZuruecksetzen);
    EXPECT_EQ(fenster.cxLabelMeldung->text(), QStringLiteral("Funktion nicht verfügbar."));
}

TEST_F(ServiceFenster, InformationWindowShowsVersionsAndFolders)
{
    Global()->glDatenbanken->dbAktiveDatenbank->dbVersion = QStringLiteral("3.0.2.8");
    TPfade &p = *Global()->glPfade;
    // At more than 200 characters the path is too long for the label, which must show a different
    // text, while the tooltip keeps the whole path with a slash added. p refers to the shared
    // paths, so each window takes what is set before it is built.
    p.pfBenutzerDaten = QStringLiteral("/daten/") + QString(200, QLatin1Char('x'));
    p.pfNetzwerkDatenverzeichnis.clear();
    TFO_SystemInformationen01 ohneNetz;
    ohneNetz.show();
    EXPECT_EQ(ohneNetz.RzLabelProgrammversion->text(), QStringLiteral("Ferolt Warenwirtschaft (Build: 3.0.2.8) "));
    EXPECT_EQ(ohneNetz.RzLabelDatenbankversion->text(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(ohneNetz.RzURLLabelDatenVerzeichnis->toolTip(), p.pfBenutzerDaten + QLatin1Char('/'));
    EXPECT_NE(ohneNetz.RzURLLabelDatenVerzeichnis->text(), ohneNetz.RzURLLabelDatenVerzeichnis->toolTip());
    EXPECT_FALSE(ohneNetz.RzLabel7->isVisible());
    EXPECT_FALSE(ohneNetz.RzURLLabelService->isVisible());
    // The install step brings a system-information program, so the button can start it.
    EXPECT_TRUE(ohneNetz.ButtonSysteminformationen->isEnabled());

    p.pfNetzwerkDatenverzeichnis = QStringLiteral("/netz/");
    rechtGeben();
    // A second window is built because the network folder and the right were set after the first.
    // The first one stays alive to compare heights: the network folder's line makes this one
    // taller.
    TFO_SystemInformationen01 mitNetz;
    mitNetz.show();
    EXPECT_TRUE(mitNetz.RzLabel7->isVisible());
    EXPECT_EQ(mitNetz.RzURLLabelNetzwerkDatenverzeichnis->text(), QStringLiteral("/netz/"));
    EXPECT_GT(mitNetz.height(), ohneNetz.height());
    EXPECT_TRUE(mitNetz.RzURLLabelService->isVisible());
}

TEST_F(ServiceFenster, EnterClosesTheInformationWindowWithoutStartingTheSystemInformation)
{
    TFO_SystemInformationen01 fenster;
    fenster.show();
    ASSERT_TRUE(fenster.ButtonSysteminformationen->isEnabled());
    // The focus as a person finds it on opening, and on the button itself after a Tab.
    for (QWidget *fokus : {QApplication::focusWidget(), static_cast<QWidget *>(fenster.ButtonSysteminformationen)}) {
        // Return closed the window in the pass before, so it is shown again. Both focus targets
        // were fixed when the list was built, before the first pass.
        fenster.show();
        if (fokus)
            fokus->setFocus();
        int gestartet = 0;
        // Counts clicks on the button, which is how Return would start the program. The connection
        // is cut at the end of the pass because the lambda refers to that pass's own counter.
        const auto verbindung = QObject::connect(fenster.ButtonSysteminformationen, &QPushButton::clicked, [&] { ++gestartet; });
        // Without a focused widget the key goes to the window itself, as keyClick() needs a
        // receiver.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &fenster, Qt::Key_Return);
        QObject::disconnect(verbindung);
        EXPECT_EQ(gestartet, 0);
        EXPECT_EQ(fenster.result(), QDialog::Accepted);
        EXPECT_FALSE(fenster.isVisible());
        // Clears the Accepted of this pass; otherwise the next pass would meet it again even if
        // Return had done nothing.
        fenster.setResult(0);
    }
}

} // namespace

// In the program "Kennwort zurücksetzen" opens the reset window: it said "Funktion nicht
// verfügbar.", so a forgotten password could not be reset anywhere.
TEST_F(ServiceFenster, TheProgramsPasswordResetOpensTheResetWindow)
{
    Global()->glBenutzer->bnRechte->xMitarbeiterverwaltung_Bearbeiten.RechtErteilt = true;
    installMasterDataServices();
    // Together with the call before it, this provides the service behind the password reset. The
    // local name hides the fixture's folder programm for the rest of the test.
    auto programm = std::make_unique<ProgramServices>();
    TFO_Servicefunktionen01 fenster;
    fenster.show();
    fenster.cxComboBoxFunktion->setFocus();
    // Moves with the Down key and stops at the last entry, so a missing caption ends in the failed
    // ASSERT below and not in an endless loop.
    while (fenster.cxComboBoxFunktion->currentText() != QStringLiteral("Kennwort zurücksetzen")
           && fenster.cxComboBoxFunktion->currentIndex() < fenster.cxComboBoxFunktion->count() - 1)
        QTest::keyClick(fenster.cxComboBoxFunktion, Qt::Key_Down);
    ASSERT_EQ(fenster.cxComboBoxFunktion->currentText(), QStringLiteral("Kennwort zurücksetzen"));
    bool geoeffnet = false;
    testsupport::ModalSteps steps;
    // Queued before the click, because a modal window holds up mouseClick() until it is closed.
    // The step notes the window's type and rejects it, which lets the test go on.
    steps.add([&](QDialog *d) {
        geoeffnet = qobject_cast<TFO_PasswortZurueckSetzen01 *>(d) != nullptr;
        d->reject();
    });
    QPushButton *ausfuehren = nullptr;
    for (QPushButton *b : fenster.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Ausführen"))
            ausfuehren = b;
    ASSERT_NE(ausfuehren, nullptr);
    QTest::mouseClick(ausfuehren, Qt::LeftButton);
    EXPECT_TRUE(geoeffnet);
    EXPECT_NE(fenster.cxLabelMeldung->text().toStdString(), "Funktion nicht verfügbar.");
    // Released by hand so that the services end before the window; left to the end of the scope,
    // they would go after it.
    programm.reset();
}
