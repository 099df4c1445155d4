/*
 * Drives the database update and the reorganisation dialog end to end and checks what each leaves
 * behind: return code, messages, data, version, changed files and backup folders. A test first
 * picks the update step through modul() or prepares the dialog, may make a chosen gbak call fail
 * or let a second program hold the file, then runs and compares. The gbak calls and the test step
 * write to one log, so a single list shows the order of backup, step and restore. Rounds of a loop
 * share one installation, so each must clear the recorded messages, the gbak call counter and the
 * version wherever the round before could have changed them.
 */
#include "UpdateFixture.h"
#include "ZweitesProgramm.h"

#include "maintenance/uFO_DatenbankReorganisationAnzeigen01.h"
#include "maintenance/uFR_DatenbankUpdate01.h"
#include "maintenance/uFR_DatenbankUpdateDM.h"
#include "maintenance/uUN_DatenbankWartungsRoutinen.h"
#include "maintenance/uUN_GBak.h"
#include "maintenance/uUN_UpdateSicherung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::readFile;

namespace {

// Comes after the way back is finished, while M56741 announces it beforehand. The tests compare
// whole lists, so the order M56741, M56738 is checked as well.
const QString M56738 = QStringLiteral("Bei Update der Datenbank ist ein Fehler aufgetreten. Die zuvor gesicherte Datenbank "
                                      "wurde wieder aufgespielt.");
const QString M56741 = QStringLiteral("Beim Update der Datenbank ist ein Fehler aufgetreten. Die gesicherte Version wird nun "
                                      "wiederhergestellt.");


// A step from 2.0.2.8 to 3.0.2.8 that adds and fills a column of SUP_COUNTRIES.
class TestModul : public TUpdateSchrittModul
{
public:
    // Gut goes through to the new version. FehlerNachCommit returns 254 and Wirft throws, both
    // only after the column, its values and the file have been changed and committed.
    enum Art { Gut, FehlerNachCommit, Wirft };
    TestModul(Art art, const QString &protokoll, const QString &datei) : m_art(art), m_protokoll(protokoll), m_datei(datei) {}
    // Only keeps the pointer. It has to run before UpdatesDurchfuehren, which uses m_t without a
    // null check; the transaction stays the caller's.
    void Vorbereiten(db::FbTransaction *Transaktion) override { m_t = Transaktion; }
    // The 2 matches the two OnUpdateProgress calls below (1 of 2, 2 of 2). For other versions it
    // is 0, in line with UpdatesDurchfuehren doing nothing for them.
    int HoleGesamtSchritte(const QString &v) override { return v == QLatin1String("2.0.2.8") ? 2 : 0; }
    std::uint8_t UpdatesDurchfuehren() override
    {
        QString v;
        EinstellungsWertLesen(m_t, -10, true, v);
        if (v != QLatin1String("2.0.2.8"))
            return 0;
        // Appends to the log of the tool calls instead of keeping a flag, so "schritt" appears in
        // werkzeugAufrufe() exactly between the gbak calls it ran between. It is written before
        // any change, so a failing step is logged too.
        QFile p(m_protokoll);
        p.open(QIODevice::Append);
        p.write("schritt\n");
        p.close();
        db::FbConnection *c = m_t->connection();
        // Ends the transaction the version was read in, so that the table change starts in a fresh
        // one.
        if (m_t->isActive())
            m_t->commit();
        c->executeImmediate(QStringLiteral("alter table SUP_COUNTRIES add TEST_SPALTE integer"), m_t);
        // Firebird makes a new column usable only once the DDL is committed; without this commit
        // the update of TEST_SPALTE would not find it.
        m_t->commit();
        c->executeImmediate(QStringLiteral("update SUP_COUNTRIES set TEST_SPALTE = 7"), m_t);
        if (OnUpdateProgress)
            OnUpdateProgress(this, QStringLiteral("3.0.2.8"), 1, 2);
        if (!m_datei.isEmpty()) {
            // Must come before the file is opened with Truncate: what is registered here is what
            // the way back can put in place again, and after the write the old content is gone.
            if (!UpdateDateiVormerken(m_datei))
                return 254;
            QFile f(m_datei);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write("neu");
        }
        // Commits before the two ways to fail. A rollback can then no longer undo the column, so a
        // test that finds it gone has shown that the backup was really restored.
        m_t->commit();
        if (m_art == FehlerNachCommit)
            return 254;
        if (m_art == Wirft)
            throw FeroltException(QStringLiteral("Testfehler im Update-Schritt"));
        if (DatenbankVersionSchreiben(m_t, QStringLiteral("3.0.2.8")) != 0)
            return 254;
        m_t->commit();
        if (OnUpdateProgress)
            OnUpdateProgress(this, QStringLiteral("3.0.2.8"), 2, 2);
        return 0;
    }

private:
    Art m_art;
    QString m_protokoll;
    QString m_datei;
    // Not owned. Null until Vorbereiten has run.
    db::FbTransaction *m_t = nullptr;
};

class DatenbankUpdateTest : public UpdateFixture
{
protected:
    using UpdateFixture::UpdateFixture;
    // Sets the factory for the major version 3 step. An empty datei means the step touches no
    // file.
    void modul(TestModul::Art art, const QString &datei = QString())
    {
        const QString log = inst.toolLog();
        // Captures by value, because the factory is called later, during the update, when this
        // function's locals are gone. Each call makes a new module.
        updateSchrittModule().Version3 = [art, log, datei] { return std::make_unique<TestModul>(art, log, datei); };
    }
};

} // namespace

TEST_F(DatenbankUpdateTest, AStepRunsBetweenTheSafetyBackupAndTheCheckAndNoBackupIsLeft)
{
    modul(TestModul::Gut);
    EXPECT_EQ(durchlauf(), 0) << meldungen().join('\n').toStdString();
    // Safety backup and its restore, the step, then the check's backup and two restores.
    EXPECT_EQ(werkzeugAufrufe(), (QStringList{"gbak -b", "gbak -c", "schritt", "gbak -b", "gbak -c", "gbak -c"}));
    // One entry for each group 0 to 3: here 1 stands for a group that went through, a failed one
    // has 2 in the tests below, and -1 is left for group 3, which was never opened. Group 3 is the
    // way back, so it also stays hidden.
    EXPECT_EQ(status, (QList<int>{1, 1, 1, -1}));
    EXPECT_EQ(offen, 2);
    EXPECT_FALSE(gruppe3Sichtbar);
    EXPECT_EQ(aktion, QStringLiteral("Aktion: Updates für Version 3.0.2.8 durchführen"));
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    // Compares the rows holding 7 with all rows, so the test does not depend on how many countries
    // the installation has.
    EXPECT_EQ(inst.count(QStringLiteral("SUP_COUNTRIES"), QStringLiteral("where TEST_SPALTE = 7")),
              inst.count(QStringLiteral("SUP_COUNTRIES")));
    EXPECT_EQ(generator("SYS_BANKCODES_PRIMARYKEY"), 41);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
    // The safety folder and the "Vorher" folder are separate, and both have to be gone: the first
    // serves the update's steps, the second holds the old version's backup during the check.
    EXPECT_FALSE(QDir(inst.safetyFolder()).exists());
    EXPECT_FALSE(QDir(inst.safetyFolder() + QStringLiteral("Vorher")).exists());
    EXPECT_TRUE(dbs().dbNummerAktiveDatenbank == 0);

    // Once updated, a second call does nothing at all.
    QFile::remove(inst.toolLog());
    const auto vorher = export_();
    // 255 does not only mean failure: it is returned here because there was nothing to update, and
    // in the tests below after a failed step. The unchanged export and the missing log tell the
    // two apart.
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_FALSE(QFile::exists(inst.toolLog()));
    EXPECT_EQ(export_(), vorher);
}

TEST_F(DatenbankUpdateTest, AFailingStepPutsTheDatabaseAndItsFilesBackWhole)
{
    const QString datei = zaehler.file(QStringLiteral("Vorlage.rtm"));
    for (const TestModul::Art art : {TestModul::FehlerNachCommit, TestModul::Wirft}) {
        SCOPED_TRACE(int(art));
        {
            // The inner block closes the file before the update runs, so "alt" is on disk when the
            // step registers the file and a copy of it is made.
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("alt");
        }
        antworten.clear();
        const auto vorher = export_();
        modul(art, datei);
        EXPECT_EQ(durchlauf(), 255);
        // An exception and a returned 254 have to look the same to the person: the same two
        // messages in the same order.
        EXPECT_EQ(meldungen(), (QStringList{M56741, M56738}));
        EXPECT_EQ(export_(), vorher);
        EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
        // The decisive check here, since the step had already committed the column.
        EXPECT_EQ(spalten(), 0);
        EXPECT_TRUE(gruppe3Sichtbar);
        EXPECT_EQ(offen, 3);
        // The way back itself succeeded (group 3 has 1) while the update group keeps its failure
        // (group 1 has 2).
        EXPECT_EQ(status[3], 1);
        EXPECT_EQ(status[1], 2);
        // After the way back no company is logged on, whereas a successful update leaves company 0
        // active.
        EXPECT_EQ(dbs().dbNummerAktiveDatenbank, -1);
        EXPECT_EQ(readFile(datei), QByteArray("alt"));
        EXPECT_FALSE(QDir(inst.safetyFolder()).exists());
    }
}

TEST_F(DatenbankUpdateTest, AFailedSafetyBackupChangesNothingAndRestoresNoEarlierBackup)
{
    modul(TestModul::Gut);
    // Every gbak call fails at once, so the very first one, the safety backup, already ends the
    // update.
    inst.fakeTool(QStringLiteral("gbak"), "echo 'gbak: ERROR: kein Platz auf dem Datenträger'; exit 1\n");
    QDir().mkpath(inst.safetyFolder());
    {
        // Has the name this run would use for company 0. If the update went on to its usual way
        // back, it would find this old file and put outdated data over an intact database.
        QFile alt(inst.safetyFolder() + QStringLiteral("/Backup0.fbk"));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("eine Sicherung eines früheren Laufs");
    }
    const auto vorher = export_();
    EXPECT_EQ(durchlauf(), 255);
    // The message names the inner code 251 and gbak's own line, although the function returns 255.
    // The two numbers are not expected to agree.
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Die Sicherung der Datenbank vor dem Update ist fehlgeschlagen "
                                                       "(Fehler: 251). Das Update wurde nicht durchgeführt; die Datenbank "
                                                       "ist unverändert.\r\n\r\ngbak: ERROR: kein Platz auf dem Datenträger")}));
    // No restore at all, neither as a trial nor as a way back. Together with the unchanged export
    // this shows the earlier backup was left alone.
    EXPECT_FALSE(werkzeugAufrufe().contains(QStringLiteral("gbak -c")));
    EXPECT_FALSE(werkzeugAufrufe().contains(QStringLiteral("schritt")));
    EXPECT_EQ(export_(), vorher);
    EXPECT_EQ(status[0], 2);
    // The update stopped in group 0, so neither the update group nor the one for the way back was
    // opened.
    EXPECT_EQ(offen, 0);
}

TEST_F(DatenbankUpdateTest, AFailedCheckGoesBackToTheDatabaseBeforeTheUpdate)
{
    const QString m56739 = QStringLiteral("Bei der Überprüfung der Datenbank ist ein Fehler aufgetreten. Die Integrität der "
                                          "Datenbank konnte nicht sichergestellt werden.\r\n\r\nDie alte Version Ihrer "
                                          "Datenbank wird nun wiederhergestellt. Bitte kontaktieren Sie den Support.");
    struct Fall
    {
        int fehlerBei; // gbak calls: 1-2 safety, 3 check backup, 4-5 check restores
        std::uint8_t ergebnis;
        QStringList meldungen;
    };
    for (const Fall &f : {Fall{3, 251, {m56739}}, Fall{5, 250, {}}}) {
        SCOPED_TRACE(f.fehlerBei);
        // The file holds the number of gbak calls so far. Without removing it the second round
        // would go on counting from the first, and "fail at call 5" would hit another call or
        // none.
        QFile::remove(zaehler.file(QStringLiteral("n")));
        werkzeuge(f.fehlerBei);
        antworten.clear();
        const QString vorlage = zaehler.file(QStringLiteral("Vorlage.rtm"));
        {
            QFile alt(vorlage);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly | QIODevice::Truncate));
            alt.write("alt");
        }
        modul(TestModul::Gut, vorlage);
        const auto vorher = export_();
        EXPECT_EQ(durchlauf(), f.ergebnis);
        EXPECT_EQ(meldungen(), f.meldungen);
        // Unlike after a failing step, the new version had been written and committed here, so the
        // old number already shows that the database went back.
        EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
        EXPECT_EQ(spalten(), 0);
        EXPECT_EQ(export_(), vorher);
        EXPECT_EQ(status[2], 2);
        // A failed check goes back without opening group 3; only a failure in the steps themselves
        // shows that group.
        EXPECT_FALSE(gruppe3Sichtbar);
        EXPECT_EQ(readFile(vorlage), QByteArray("alt")) << "the files the update changed go back too";
    }
}

// Another program window of this user updating company 5 keeps its pre-update backup in the
// same waiting folder during its check: this update, done or gone back, takes only its own away.
TEST_F(DatenbankUpdateTest, ThePreUpdateBackupOfAnotherCompanyStays)
{
    const QString ordner = inst.safetyFolder() + QStringLiteral("Vorher/");
    const QString fremd = ordner + QStringLiteral("Backup5.fbk");
    for (const int fehlerBei : {3, 5, 0}) {
        SCOPED_TRACE(fehlerBei);
        ASSERT_TRUE(QDir().mkpath(ordner));
        // Both the backup and the companion file named by PruefsummenDatei are laid out. The
        // contents are plain text, as they are only compared and never restored.
        for (const QString &f : {fremd, PruefsummenDatei(fremd)}) {
            QFile datei(f);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write("Sicherung des Mandanten 5");
        }
        QFile::remove(zaehler.file(QStringLiteral("n")));
        werkzeuge(fehlerBei);
        antworten.clear();
        modul(TestModul::Gut);
        // The same codes as in the test above: 3 ends in 251, 5 in 250, and 0 lets every call
        // pass.
        EXPECT_EQ(durchlauf(), fehlerBei == 0 ? 0 : fehlerBei == 3 ? 251 : 250);
        EXPECT_EQ(testsupport::readFile(fremd), QByteArray("Sicherung des Mandanten 5"));
        EXPECT_EQ(testsupport::readFile(PruefsummenDatei(fremd)), QByteArray("Sicherung des Mandanten 5"));
        // Compares the whole folder, so a forgotten file of company 0 fails the test just as a
        // deleted file of company 5 does.
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), (QStringList{QStringLiteral("Backup5.fbk"), QFileInfo(PruefsummenDatei(fremd)).fileName()}));
        QDir(ordner).removeRecursively();
    }
}

// The same for the copies of the files an update changes: another window's update of company 5
// keeps them in the shared files folder, and this one's way back or end takes only its own.
TEST_F(DatenbankUpdateTest, TheFileCopiesOfAnotherCompanysUpdateStay)
{
    // The number after "Dateien" is the company, and "0" below it is a file, not a folder. This
    // update's own copies lie under "Dateien/0".
    const QString fremd = inst.safetyFolder() + QStringLiteral("Dateien/5/0");
    const QString datei = zaehler.file(QStringLiteral("Vorlage.rtm"));
    // Wirft tests the way back, Gut the normal end. Both remove copies, but only the way back
    // writes "alt" into the template again first; after Gut it keeps "neu".
    for (const TestModul::Art art : {TestModul::Wirft, TestModul::Gut}) {
        SCOPED_TRACE(int(art));
        // Starts each round at a version the step accepts, whatever the round before left.
        inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.2.8' where ID = -10"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fremd).absolutePath()));
        for (const auto &[pfad, inhalt] : {std::pair{fremd, QByteArray("Vorlage des Mandanten 5")}, std::pair{datei, QByteArray("alt")}}) {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inhalt);
        }
        QFile::remove(zaehler.file(QStringLiteral("n")));
        antworten.clear();
        modul(art, datei);
        EXPECT_EQ(durchlauf(), art == TestModul::Gut ? 0 : 255);
        EXPECT_EQ(readFile(datei), art == TestModul::Gut ? QByteArray("neu") : QByteArray("alt"));
        EXPECT_EQ(readFile(fremd), QByteArray("Vorlage des Mandanten 5"));
        // Only the company's own subfolder has to go; removing the whole "Dateien" folder would
        // take the other company's copy with it.
        EXPECT_FALSE(QFileInfo::exists(inst.safetyFolder() + QStringLiteral("Dateien/0")));
        QDir(inst.safetyFolder() + QStringLiteral("Dateien")).removeRecursively();
    }
}

TEST_F(DatenbankUpdateTest, AVersionNoStepLeadsOnFromIsPutBack)
{
    inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.0.9' where ID = -10"));
    modul(TestModul::Gut);
    const auto vorher = export_();
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Die Datenbankversion 2.0.0.9 kann von diesem Programm nicht auf "
                                                       "Version 3.0.2.8 gebracht werden."),
                                        M56741, M56738}));
    EXPECT_FALSE(werkzeugAufrufe().contains(QStringLiteral("schritt")));
    EXPECT_EQ(export_(), vorher);

    // Without any module the same.
    updateSchrittModule() = {};
    // Needed because the messages of the first half would otherwise still be at the front of the
    // list, where value(0) looks.
    antworten.clear();
    inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.2.8' where ID = -10"));
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(meldungen().value(0), QStringLiteral("Die Datenbankversion 2.0.2.8 kann von diesem Programm nicht auf "
                                                   "Version 3.0.2.8 gebracht werden."));
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
}

TEST_F(DatenbankUpdateTest, TheProgressShowsOnlyWhileTheUpdateGroupIsOpen)
{
    // Uses the page alone, without a database or an update run, so the calls made to it here are
    // all it knows.
    TFR_DatenbankUpdate01 seite;
    seite.GesamtFortschrittInitialisieren(5);
    // Group 1 is not open yet, so this call is dropped. It is not counted later either: after two
    // further calls the total shows 2, not 3.
    seite.FortschrittSetzen(QStringLiteral("2.0.1.3"), 1, 3);
    EXPECT_EQ(seite.RzLabelUpdateAktion->text(), QStringLiteral("Aktion:"));
    seite.GruppeOeffnen(1);
    EXPECT_EQ(seite.GruppenStatus(1), 0);
    seite.FortschrittSetzen(QStringLiteral("2.0.1.3"), 2, 3);
    seite.FortschrittSetzen(QStringLiteral("2.0.1.3"), 3, 3);
    EXPECT_EQ(seite.RzLabelUpdateAktion->text(), QStringLiteral("Aktion: Updates für Version 2.0.1.3 durchführen"));
    EXPECT_EQ(seite.cxProgressBarUpdateAktionsFortschritt->maximum(), 3);
    // The bar of the action takes step and count from the last call (3 of 3), while the total bar
    // moves on by one for each accepted call.
    EXPECT_EQ(seite.cxProgressBarUpdateAktionsFortschritt->value(), 3);
    EXPECT_EQ(seite.cxProgressBarUpdateGesamtFortschritt->value(), 2);
    EXPECT_TRUE(seite.Gruppe(3)->isHidden());
    seite.GruppeOeffnen(3);
    EXPECT_FALSE(seite.Gruppe(3)->isHidden());
    EXPECT_TRUE(seite.Gruppe(3)->isExpanded());
    // Opening a group folds the one before it, so group 1 is still there but no longer expanded.
    EXPECT_FALSE(seite.Gruppe(1)->isExpanded());
    seite.GruppeStatusSetzen(3, true);
    EXPECT_EQ(seite.GruppenStatus(3), 2);
    // There is no group 7 among the four status entries, 0 to 3. Nothing is checked afterwards;
    // the call just has to return.
    seite.GruppeStatusSetzen(7, false);
    seite.cxProgressBarAktivieren(3);
    // A maximum of 0 turns a Qt progress bar into a moving busy display without a percentage.
    // Number 3 does this for the restore bar only, and -1 sets it back to 100.
    EXPECT_EQ(seite.cxProgressBarRuecksicherungsFortschritt->maximum(), 0);
    EXPECT_EQ(seite.cxProgressBarSicherungsFortschritt->maximum(), 100);
    seite.cxProgressBarAktivieren(-1);
    EXPECT_EQ(seite.cxProgressBarRuecksicherungsFortschritt->maximum(), 100);
}

namespace {

// Adds what the dialog needs beyond the update: a user with the right to reorganise, and two lock
// rows whose removal shows that a run went through.
class ReorganisationTest : public DatenbankUpdateTest
{
protected:
    using DatenbankUpdateTest::DatenbankUpdateTest;
    void SetUp() override
    {
        DatenbankUpdateTest::SetUp();
        auto *b = new TBenutzer;
        b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = true;
        Global()->glBenutzer = asService(b);
        inst.execute(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (1, 'BAS_CONTACTS', 1)"));
        inst.execute(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (2, 'BAS_PRODUCTS', 2)"));
        // As the main window: the company is logged off while the dialog is open.
        anmelden();
        // Logging off leaves dbAktiveDatenbank set to the company, and that is how the dialog
        // knows which database to work on.
        dbs().Abmelden();
    }
    void TearDown() override
    {
        // Takes the test user away again before the base class tears down, so no later test
        // inherits the granted right.
        Global()->glBenutzer = asService<TBenutzer>(nullptr);
        DatenbankUpdateTest::TearDown();
    }
    // Runs the dialog; "Durchführen..." as often as asked, then "Schließen".
    int dialog(int durchfuehren)
    {
        // Must be set up before the dialog opens: DatenbankReorganisationAnzeigen blocks in its
        // own event loop, and the timer fires inside that loop, when the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [this, durchfuehren] {
            auto *d = qobject_cast<TFO_DatenbankReorganisationAnzeigen01 *>(QApplication::activeModalWidget());
            if (!d)
                return;
            for (int i = 0; i < durchfuehren; ++i)
                d->ActionRegorganisationDurchfuehren->trigger();
            // Copied into members while the dialog still exists; once it is closed, the test has
            // no way to reach its buttons and label.
            durchfuehrenAktiv = d->ActionRegorganisationDurchfuehren->isEnabled();
            schliessenAktiv = d->ActionSchliessen->isEnabled();
            vorgang = d->RzLabelAktuellerVorgang->text();
            d->ActionSchliessen->trigger();
        });
        return DatenbankReorganisationAnzeigen();
    }
    bool durchfuehrenAktiv = false;
    bool schliessenAktiv = false;
    QString vorgang;
};

} // namespace

TEST_F(ReorganisationTest, ClosingAtOnceChangesNothing)
{
    // The return value is 1 whether the dialog was just closed, ran or failed, so the tests take
    // the outcome from messages, log and data.
    EXPECT_EQ(dialog(0), 1);
    EXPECT_FALSE(QFile::exists(inst.toolLog()));
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
    EXPECT_TRUE(durchfuehrenAktiv);
    EXPECT_EQ(vorgang, QStringLiteral("Aktueller Vorgang:"));
}

TEST_F(ReorganisationTest, ARunRebuildsTheDatabaseRemovesTheLocksAndSetsTheGenerators)
{
    const auto vorher = export_();
    EXPECT_EQ(dialog(2), 1);
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Die Reorganisation der Datenbank wurde erfolgreich durchgeführt.")}));
    // One cycle only: a backup and two restores, the second click does nothing.
    EXPECT_EQ(werkzeugAufrufe(), (QStringList{"gbak -b", "gbak -c", "gbak -c"}));
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 0);
    EXPECT_EQ(generator("SYS_BANKCODES_PRIMARYKEY"), 41);
    EXPECT_FALSE(durchfuehrenAktiv);
    EXPECT_TRUE(schliessenAktiv);
    EXPECT_EQ(vorgang, QStringLiteral("Aktueller Vorgang: Reorganisation erfolgreich"));
    // The lock table is the one table meant to differ, so it is taken out of both sides;
    // everything else has to survive the rebuild unchanged.
    auto nachher = export_();
    nachher.remove(QStringLiteral("SYS_USER_LOCKINGS"));
    auto erwartet = vorher;
    erwartet.remove(QStringLiteral("SYS_USER_LOCKINGS"));
    EXPECT_EQ(nachher, erwartet);
    // The company was logged off when the dialog opened, and the dialog logs it on again after its
    // run.
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 0);
}

TEST_F(ReorganisationTest, FailuresAreNamedByTheirStatus)
{
    const QString nicht = QStringLiteral("Die Reorganisation wurde nicht durchgeführt.");
    struct Fall
    {
        const char *name;
        // Counted from 1: the backup is 1, the first restore 2, the final restore 3. With 0 no
        // call fails.
        int gbakFehlerBei;
        // Put in place of the active company's number. 7 is not registered, so that case fails
        // without any gbak error.
        int nummer;
        QStringList meldungen;
    };
    const QList<Fall> faelle = {
        // A tool error of the backup or of the first restore: the database was put back as it was.
        {"tool error", 1, 0,
         {QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.\r\ngbak: ERROR: Testfehler\r\n\r\nDie Datenbank "
                         "ist unverändert.\r\n") +
          nicht}},
        {"first restore", 2, 0,
         {QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.\r\ngbak: ERROR: Testfehler\r\n\r\nDie Datenbank "
                         "ist unverändert.\r\n") +
          nicht}},
        {"final restore", 3, 0, {QStringLiteral("Bei der Durchführung der Reorganisation ist ein Fehler aufgetreten.\r\n") + nicht}},
        {"unregistered", 0, 7, {QStringLiteral("Die Datenbank konnte nicht gefunden werden.\r\n") + nicht}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(zaehler.file(QStringLiteral("n")));
        werkzeuge(f.gbakFehlerBei);
        antworten.clear();
        // Set in every round, also for the cases with 0, so that no round depends on the number an
        // earlier one left.
        dbs().dbAktiveDatenbank->dbDatenbankNummer = f.nummer;
        const auto vorher = export_();
        EXPECT_EQ(dialog(1), 1);
        EXPECT_EQ(meldungen(), f.meldungen);
        EXPECT_EQ(export_(), vorher);
        // Also after a failure the last thing the dialog does is log on, and its label stays at
        // that. Only a successful run ends with its own text.
        EXPECT_EQ(vorgang, QStringLiteral("Aktueller Vorgang: Anmelden an der Datenbank"));
        EXPECT_FALSE(durchfuehrenAktiv);
        EXPECT_TRUE(schliessenAktiv);
        EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
        // Brings back the logged-off state that SetUp made, as the dialog expects it when it opens
        // in the next round.
        dbs().Abmelden();
    }
}

// A full disk: gbak names it over several lines, the last one the cause the person can act on.
TEST_F(ReorganisationTest, AFullDiskIsNamedWithGbaksLinesAndTheDatabaseStaysAsItWas)
{
    // Three lines, because the first two only say that writing failed. The message has to carry
    // all of them, in order and with gbak's inner spaces, or the full disk would not be named.
    inst.fakeTool(QStringLiteral("gbak"), "echo 'gbak: ERROR:I/O error during \"write\" operation for file \"Backup0.fbk.tmp\"'\n"
                                          "echo 'gbak: ERROR:    Error while trying to write to file'\n"
                                          "echo 'gbak: ERROR:    No space left on device'\nexit 1\n");
    const auto vorher = export_();
    EXPECT_EQ(dialog(1), 1);
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.\r\n"
                                                       "gbak: ERROR:I/O error during \"write\" operation for file \"Backup0.fbk.tmp\"\r\n"
                                                       "gbak: ERROR:    Error while trying to write to file\r\n"
                                                       "gbak: ERROR:    No space left on device\r\n\r\n"
                                                       "Die Datenbank ist unverändert.\r\nDie Reorganisation wurde nicht durchgeführt.")}));
    EXPECT_EQ(export_(), vorher);
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
}

// Another program window of this user updating company 5 keeps its safety backup in the same
// folder meanwhile: the reorganisation takes only its own away.
TEST_F(ReorganisationTest, TheSafetyBackupOfAnotherCompanyStays)
{
    const QString ordner = UpdateSicherungsOrdner();
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString fremd = ordner + QStringLiteral("Backup5.fbk");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Sicherung des Mandanten 5");
    }
    EXPECT_EQ(dialog(1), 1);
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Die Reorganisation der Datenbank wurde erfolgreich durchgeführt.")}));
    EXPECT_EQ(testsupport::readFile(fremd), QByteArray("Sicherung des Mandanten 5"));
    // The own backup of company 0 is gone, so the file of company 5 did not survive merely because
    // nothing was cleaned up.
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("Backup0.fbk")));
    QFile::remove(fremd);
}

// A firm set up in slot 2 while slot 1 was never used: its company is as much a company as one in slot 1.
class ReorganisationLueckeTest : public ReorganisationTest
{
protected:
    // Passes the slots to create, 0 and 2. The gap at 1 is the point: code that counts companies
    // or stops at the first empty slot would miss slot 2.
    ReorganisationLueckeTest() : ReorganisationTest({{0, QStringLiteral("Firma Null")}, {2, QStringLiteral("Firma Zwei")}}) {}
    void SetUp() override
    {
        ReorganisationTest::SetUp();
        inst.installation().ownerExecute(2, QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (1, 'BAS_CONTACTS', 1)"));
        // The base SetUp left company 0 as the active one. Logging on to 2 and off again makes
        // slot 2 the company the dialog works on.
        ASSERT_TRUE(dbs().Anmelden(2)) << dbs().dbLetzteFehlerNummer;
        dbs().Abmelden();
    }
};

TEST_F(ReorganisationLueckeTest, TheCompanyOfSlotTwoWithoutSlotOneIsRebuilt)
{
    ASSERT_EQ(dbs().dbAktiveDatenbank->dbDatenbankNummer, 2);
    EXPECT_EQ(dialog(1), 1);
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Die Reorganisation der Datenbank wurde erfolgreich durchgeführt.")}));
    EXPECT_EQ(werkzeugAufrufe(), (QStringList{"gbak -b", "gbak -c", "gbak -c"}));
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 2);
    // Releases the program's own connection before the file is opened directly below.
    dbs().Abmelden();
    db::FbConnection c;
    // The helper inst.count looks into slot 0, so the locks of slot 2 are counted over a
    // connection of their own.
    c.attach(testsupport::embeddedParams(inst.installation().databaseFile(2)));
    db::FbTransaction t(&c);
    db::FbCursor q(&c, &t);
    q.sql() << QStringLiteral("select count(*) from SYS_USER_LOCKINGS");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 0);
    q.close();
    t.commit();
    // Slot 0's locks were not its business.
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
}

TEST_F(ReorganisationTest, WithoutTheRightNothingRuns)
{
    // Withdraws the right that SetUp granted; everything else stays ready to run, so only the
    // missing right can be what stops it.
    Global()->glBenutzer->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = false;
    EXPECT_EQ(dialog(1), 1);
    // Exactly one message: the refusal, with no error or success text after it.
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte,")));
    EXPECT_FALSE(QFile::exists(inst.toolLog()));
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
}

namespace {

using testsupport::ZweitesProgramm;

// The part shared by the update and the reorganisation. Each puts the same sentence about the
// shutdown before it and its own closing line after it, so a change of wording here concerns both.
const QString AnderesProgramm = QStringLiteral("Ein anderes Programm auf diesem Rechner hat die Datenbank geöffnet, etwa die Ferolt "
                                               "Warenwirtschaft in einem zweiten Fenster.\r\n\r\nBitte beenden Sie dieses Programm und "
                                               "versuchen Sie es erneut.\r\n\r\nEs wurden keine Daten geändert.");

} // namespace

// A second program opened the local company after the program logged off: gfix refuses the
// shutdown, and the person reads why in words, not gfix's exit code or "(Fehler: 251)".
TEST_F(DatenbankUpdateTest, ASecondProgramOnTheLocalFileIsNamedInWordsWhenTheUpdateIsRefused)
{
    modul(TestModul::Gut);
    ZweitesProgramm zweites;
    bool geoeffnet = false;
    anmelden();
    // Opens the second program at the moment the company is logged off, between the update's own
    // connection and its backup. The connection is single-shot, because later disconnects must not
    // start the program again.
    QObject::connect(dbs().dbAktiveDatenbank->dbIB_Connection, &db::FbConnection::disconnected, &panel,
                     [&] { geoeffnet = zweites.oeffnen(inst.databaseFile()); }, Qt::SingleShotConnection);
    // The three calls belong together in this order: show the page in the panel, run the update,
    // release it.
    DatenbankUpdateAnzeigen(nullptr, &panel);
    EXPECT_EQ(DatenbankUpdateDurchfuehren(), 255);
    DatenbankUpdateFreigeben();
    // Makes sure the second program really had the file open; otherwise the refusal checked below
    // would have another cause.
    ASSERT_TRUE(geoeffnet);
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_EQ(meldungen().first(), QStringLiteral("Die Datenbank konnte für die Sicherung nicht heruntergefahren werden: ") +
                                       AnderesProgramm + QStringLiteral("\r\n\r\nDas Update wurde nicht durchgeführt."))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    // Ended before the version is read, so the file is free again for the test's own access.
    zweites.beenden();
    EXPECT_FALSE(werkzeugAufrufe().contains(QStringLiteral("gbak -b")));
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
}

// The second program opens the file after the update's steps, when the check takes it down: the
// update stands, and the person reads why it went unchecked instead of the way back.
TEST_F(DatenbankUpdateTest, ASecondProgramDuringTheCheckIsNamedAndTheUpdateStands)
{
    modul(TestModul::Gut);
    ZweitesProgramm zweites;
    bool geoeffnet = false;
    // The condition is asked during the run and holds once "schritt" is in the log, so the second
    // program gets in after the step and before the check's backup.
    const int ergebnis = durchlaufMitZweitemProgramm(zweites, [&] { return werkzeugAufrufe().contains(QStringLiteral("schritt")); }, geoeffnet);
    ASSERT_TRUE(geoeffnet);
    // A check that could not run is not a failed check: the update counts as done and returns 0,
    // where a failed check gives 251 or 250 and goes back.
    EXPECT_EQ(ergebnis, 0);
    // Unchecked, the update keeps the backup of the old version and names it.
    const QString ungeprueft = QStringLiteral("Die aktualisierte Datenbank konnte nicht abschließend überprüft werden: Ein "
                                              "anderes Programm auf diesem Rechner hat die Datenbank geöffnet, etwa die Ferolt "
                                              "Warenwirtschaft in einem zweiten Fenster.\r\n\r\nDas Update wurde vollständig "
                                              "durchgeführt. Bitte holen Sie die Überprüfung mit \"Datenbank reorganisieren...\" "
                                              "nach.\r\n\r\nDie Sicherung der Datenbank vor dem Update (Version 2.0.2.8) bleibt unter ");
    const QStringList alle = meldungen();
    const auto m = std::find_if(alle.cbegin(), alle.cend(), [&](const QString &t) { return t.startsWith(ungeprueft); });
    ASSERT_TRUE(m != alle.cend()) << alle.join(QStringLiteral(" | ")).toStdString();
    // The path is what lies between the fixed start and the 10 characters of " erhalten.". The
    // next line confirms that ending, without which the cut would take a piece of the path.
    const QString bewahrt = m->mid(ungeprueft.size()).chopped(QStringLiteral(" erhalten.").size());
    EXPECT_TRUE(m->endsWith(QStringLiteral(" erhalten.")));
    EXPECT_TRUE(QFileInfo(bewahrt).isFile()) << bewahrt.toStdString();
    // With the waiting folder gone, the file found above must lie somewhere else, so the backup
    // was moved and not just left there.
    EXPECT_FALSE(QFileInfo::exists(inst.safetyFolder() + QStringLiteral("Vorher"))) << "the waiting folder goes";
    for (const QString &m : meldungen())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Bei der Überprüfung der Datenbank ist ein Fehler aufgetreten."))) << m.toStdString();
    // The one restore is the trial of the safety backup before the step. A way back would have
    // added a second.
    EXPECT_EQ(werkzeugAufrufe().count(QStringLiteral("gbak -c")), 1) << "no way back after the step";
    EXPECT_NE(version(), QStringLiteral("2.0.2.8"));
}

// Where the kept name cannot be made (a file stands in the folder's place), the backup of the old
// version stays where it waited, and the message names it there.
TEST_F(DatenbankUpdateTest, AnUncheckedUpdateWhoseKeptNameCannotBeMadeKeepsTheBackupWhereItWaits)
{
    {
        // A plain file with the folder's name: the folder cannot be created there, which makes
        // moving the backup fail.
        QFile sperre(inst.safetyFolder() + QStringLiteral("Bewahrt"));
        ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    }
    modul(TestModul::Gut);
    ZweitesProgramm zweites;
    bool geoeffnet = false;
    // Failing to move the backup does not change the result; the update still counts as done.
    EXPECT_EQ(durchlaufMitZweitemProgramm(zweites, [&] { return werkzeugAufrufe().contains(QStringLiteral("schritt")); }, geoeffnet), 0);
    ASSERT_TRUE(geoeffnet);
    // Here the full path is known in advance, so the message can be compared with it directly.
    const QString wartet = inst.safetyFolder() + QStringLiteral("Vorher/Backup0.fbk");
    EXPECT_TRUE(meldungen().join(QLatin1Char('|')).contains(QStringLiteral("Die Sicherung der Datenbank vor dem Update (Version 2.0.2.8) "
                                                                           "bleibt unter %1 erhalten.")
                                                                .arg(wartet)))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QFileInfo(wartet).isFile());
}

TEST_F(ReorganisationTest, ASecondProgramOnTheLocalFileIsNamedInWords)
{
    const auto vorher = export_();
    ZweitesProgramm zweites;
    // SetUp has already logged the company off, so the second program can open the file straight
    // away, before the dialog starts.
    ASSERT_TRUE(zweites.oeffnen(inst.databaseFile()));
    EXPECT_EQ(dialog(1), 1);
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_EQ(meldungen().first(), QStringLiteral("Die Datenbank konnte für die Sicherung nicht heruntergefahren werden: ") +
                                       AnderesProgramm + QStringLiteral("\r\nDie Reorganisation wurde nicht durchgeführt."))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    zweites.beenden();
    // The refusal comes before the first gbak call, which is why the message can say that no data
    // was changed.
    EXPECT_FALSE(werkzeugAufrufe().contains(QStringLiteral("gbak -b")));
    EXPECT_EQ(export_(), vorher);
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
}

// The person reads the cause before anything else, ends the other program at the message and
// finds the company logged on again when he has confirmed it.
TEST_F(ReorganisationTest, ARefusalIsReadBeforeTheLogonWhichThenFindsTheCompany)
{
    ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.oeffnen(inst.databaseFile()));
    // Runs when the message is shown, as if the person closed the other program while reading it.
    // If the dialog tried to log on before the message, the file would still be held.
    antworten.setInspector([&](const ferolt::ui::DialogRequest &) { zweites.beenden(); });
    const int n = dbs().dbAktiveDatenbank->dbDatenbankNummer;
    EXPECT_EQ(dialog(1), 1);
    // Taken out again because the lambda refers to the local zweites.
    antworten.setInspector({});
    // A logon attempted too early would have failed and brought a second message.
    ASSERT_EQ(meldungen().size(), 1) << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(meldungen().first(), QStringLiteral("Die Datenbank konnte für die Sicherung nicht heruntergefahren werden: ") +
                                       AnderesProgramm + QStringLiteral("\r\nDie Reorganisation wurde nicht durchgeführt."));
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, n) << "logged on again";
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 2);
}

// Refused because another program held the file, nothing ran: once it is closed the person clicks
// "Durchführen..." in the same dialog again, and the reorganisation runs.
TEST_F(ReorganisationTest, AfterARefusalTheSameDialogRunsOnceTheOtherProgramIsClosed)
{
    ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.oeffnen(inst.databaseFile()));
    bool zweimalGeklickt = false, danachAktiv = true;
    // Clicks the real buttons instead of triggering the actions, because the point is what the
    // person can still press: a disabled button ignores the click.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFO_DatenbankReorganisationAnzeigen01 *>(QApplication::activeModalWidget());
        if (!d)
            return;
        auto *knopf = d->findChild<QPushButton *>(QStringLiteral("AdvGlassButtonFerolt1"));
        if (!knopf)
            return;
        QTest::mouseClick(knopf, Qt::LeftButton);
        // Read before the other program ends, so it shows the state the refusal itself left
        // behind.
        durchfuehrenAktiv = knopf->isEnabled();
        zweites.beenden();
        // The second click happens only if the button was offered; otherwise zweimalGeklickt stays
        // false and the test reports that instead of a missing message.
        if (durchfuehrenAktiv) {
            QTest::mouseClick(knopf, Qt::LeftButton);
            zweimalGeklickt = true;
        }
        danachAktiv = knopf->isEnabled();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("AdvGlassButtonFeroltSchliessen")), Qt::LeftButton);
    });
    EXPECT_EQ(DatenbankReorganisationAnzeigen(), 1);
    EXPECT_TRUE(durchfuehrenAktiv) << "a refusal leaves \"Durchführen...\" to click again";
    ASSERT_TRUE(zweimalGeklickt);
    EXPECT_FALSE(danachAktiv) << "a run that went through is not offered twice";
    ASSERT_EQ(meldungen().size(), 2) << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(meldungen().first(), QStringLiteral("Die Datenbank konnte für die Sicherung nicht heruntergefahren werden: ") +
                                       AnderesProgramm + QStringLiteral("\r\nDie Reorganisation wurde nicht durchgeführt."));
    EXPECT_EQ(meldungen().last(), QStringLiteral("Die Reorganisation der Datenbank wurde erfolgreich durchgeführt."));
    // One single cycle: the refused first click left no call in the log, so all three come from
    // the second.
    EXPECT_EQ(werkzeugAufrufe(), (QStringList{"gbak -b", "gbak -c", "gbak -c"}));
    EXPECT_EQ(inst.count(QStringLiteral("SYS_USER_LOCKINGS")), 0);
}
