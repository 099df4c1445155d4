// The automatic backup: the row of SUP_BACKUP_TASKS, its dialog, the start parameters it makes
// and the crontab line it writes (into a file standing for the user's crontab); and the schedule
// dialog on tasks made in memory.

#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"
#include "TextFit.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "maintenance/backup/uFO_DatensicherungsTaskNeuBearbeiten01.h"
#include "maintenance/backup/uFO_DatensicherungsTaskZeitPlanNeuBearbeiten01.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/CrontabTasks.h"
#include "platform/os/ScheduledTaskFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using TaskDialog = TFO_DatensicherungsTaskNeuBearbeiten01;
using ZeitplanDialog = TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01;
using ferolt::os::ScheduledTask;
using ferolt::os::TaskTrigger;
namespace F = ScheduledTaskFormat;

namespace {

// Runs fn on the first shown dialog of type D once the event loop runs.
template <typename D>
void aufDialog(QTimer &zeitgeber, const std::function<void(D &)> &fn)
{
    // Single shot, so fn runs at most once. If no visible D exists when the timer fires, fn is
    // skipped silently and nothing is tried again; callers that must know set a flag inside fn and
    // check it afterwards.
    zeitgeber.setSingleShot(true);
    // fn is copied into the connection, so a temporary may be passed. What fn itself captures by
    // reference, and the timer, must live until the dialog has closed.
    QObject::connect(&zeitgeber, &QTimer::timeout, [fn] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible()) {
                fn(*d);
                return;
            }
    });
    // Zero delay: the timeout waits for the next event loop, which is the dialog's own modal loop.
    // The timer therefore has to be started before the blocking call that opens the dialog.
    zeitgeber.start(0);
}

// Each test gets an empty database, its own temporary folders and a crontab that is a plain file.
// The fixture also changes process-wide state (the active database, the rights hook, the program
// path, an environment variable), so a new global set in SetUp needs its counterpart in TearDown.
class BackupTask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made before the data module and released after it, so a message raised while the module
        // is built or destroyed still finds an answer and no test waits for a click.
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        // The active database holds plain pointers into dm. They are good only until TearDown
        // releases dm; the next SetUp points them at the new module.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        // Grants every right asked for, so that no test depends on rights stored in the database.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        crontab = ordner.path() + QStringLiteral("/crontab");
        // With this variable set, the task lines go into the file instead of the real crontab.
        // Tests that want the program crontab itself unset it first.
        qputenv(F::CrontabFileVariable, crontab.toUtf8());
        // The blank in the path is deliberate: it shows up any place where the program is written
        // into the line without quotes.
        DatensicherungsTaskProgramm() = QStringLiteral("/opt/Fer olt/Ferolt");
        // Folder B is created because a task that is switched on is saved only with a backup
        // folder that exists.
        B = ordner.path() + QStringLiteral("/B");
        QDir().mkpath(B);
    }
    void TearDown() override
    {
        // Undoes SetUp in roughly the reverse order. Unsetting the variable does no harm in tests
        // that have already removed it themselves.
        qunsetenv(F::CrontabFileVariable);
        DatensicherungsTaskProgramm().clear();
        gridAktionsDienste().rechtErteilt = {};
        dm.reset();
        dialoge.reset();
    }
    // -999 stands for "no row". It cannot be confused with the 0 and -1 that the yes/no columns
    // hold, so a failed expectation tells an absent row from a wrong value.
    int zahl(const QString &select)
    {
        const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
        return v ? int(db::Field::toInt64(*v, QString())) : -999;
    }
    QString text(const QString &select)
    {
        const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
        return v ? db::Field::toString(*v) : QStringLiteral("<none>");
    }
    // The entry with a step on the shown dialog, then "Speichern" (or "Abbrechen"); a dialog the
    // save leaves open is noted and cancelled.
    int run(const std::function<void(TaskDialog &)> &step, bool save = true)
    {
        // Local is enough: DatensicherungsTaskBearbeiten at the end blocks until the dialog is
        // closed, so the timer and all that the lambda captures outlive their use.
        QTimer zeitgeber;
        // Reset for each run, because one test may call run several times. A dialog that never
        // appears thus also leaves offen false, which is why some tests check a flag of their own
        // as well.
        offen = false;
        balloonBei = nullptr;
        aufDialog<TaskDialog>(zeitgeber, [&](TaskDialog &d) {
            step(d);
            // A step may close the dialog itself; the actions are then not triggered on a closed
            // window.
            if (!d.isVisible())
                return;
            (save ? d.speichernAction() : d.abbrechenAction())->trigger();
            // trigger() returns after the action has run, so visibility at this point tells
            // whether the save was accepted or refused.
            offen = d.isVisible();
            // The balloon has to be read before the cancel, since the dialog is gone afterwards.
            // Without the cancel the modal call would never return and the test would hang.
            if (offen) {
                balloonBei = d.balloon().isShowing() ? d.balloon().control() : nullptr;
                balloonText = d.balloon().text();
                d.abbrechenAction()->trigger();
            }
        });
        // The result is the entry's own: the tests see 1 after a save and -2 after a cancel, and
        // also -2 when a refused save was cancelled above.
        return DatensicherungsTaskBearbeiten(nullptr, 1);
    }
    // Writes to the dialog's row and refreshes the bound controls, without going through the
    // keyboard or the control's own events. Tests about typing use QTest on the control instead.
    static void setze(TaskDialog &d, const QString &feld, const QVariant &wert)
    {
        d.module().row().field(feld).setValue(wert);
        d.binding().refresh();
    }
    QByteArray datei() const { return testsupport::readFile(crontab); }
    // Finds the line that starts the program, enabled or not. Comment lines begin with "# " and
    // are passed over, whereas "#disabled# 0 22 ..." has a "d" after the "#" and is still found.
    // Gives an empty array when there is no such line.
    QByteArray aktionsZeile() const
    {
        for (const QByteArray &z : datei().split('\n'))
            if (!z.startsWith("# ") && z.contains("QT_QPA_PLATFORM"))
                return z;
        return {};
    }

    // Declared ahead of the database and the module, and so destroyed after them: the folders are
    // still there while those close.
    testsupport::TempFolder programmOrdner, ordner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    QString crontab, B;
    bool offen = false;
    // Only compared with other addresses once run has returned. The control belongs to a dialog
    // that may no longer exist, so it must not be dereferenced.
    QWidget *balloonBei = nullptr;
    // Written only when a save left the dialog open and not cleared by run, so it means something
    // only while offen is true.
    QString balloonText;
};

} // namespace

// Opens the dialog on an empty table and saves it untouched, which fixes the default of each
// column and the default line. A second run then cancels a change.
TEST_F(BackupTask, TheFirstSaveMakesRowOneAndADisabledTask)
{
    // The expectations in the step count for nothing if the step never runs; this flag proves that
    // it did.
    bool angezeigt = false;
    EXPECT_EQ(run([&](TaskDialog &d) {
                  angezeigt = true;
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("Automatische Datensicherung"));
                  EXPECT_FALSE(d.cxDBCheckBoxAktivieren->isChecked());
                  // Type 2 backs up everything, so the selection of companies is closed. Type 1 is
                  // the user-defined choice.
                  EXPECT_EQ(d.cxDBRadioGroupSicherungsart->checkedId(), 2);
                  EXPECT_FALSE(d.GroupBoxSicherungsauswahl->isEnabled());
                  for (int n = 1; n < 10; ++n)
                      EXPECT_EQ(d.cxDBCheckBoxMandant[size_t(n)]->text(), QStringLiteral("<Kein Mandant eingerichtet>"));
                  EXPECT_EQ(d.cxDBLookupComboBox[0]->currentText(), QStringLiteral("Alles Sichern"));
              }),
              1);
    EXPECT_TRUE(angezeigt);
    EXPECT_FALSE(offen);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_BACKUP_TASKS")), 1);
    // The yes/no columns hold 0 for off and -1 for on; a comparison with 1 would miss a ticked
    // box.
    EXPECT_EQ(zahl(QStringLiteral("select TASK_ACTIVE from SUP_BACKUP_TASKS where ID = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select BACKUP_TYPE from SUP_BACKUP_TASKS where ID = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("select KEEP_BACKUPS from SUP_BACKUP_TASKS where ID = 1")), 0);
    // All ten slots get a row value even though none is in use: inactive, with template 1 already
    // set, so a slot ticked later has a template without further choice.
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(zahl(QStringLiteral("select MANDATOR%1_ACTIVE from SUP_BACKUP_TASKS where ID = 1").arg(n)), 0);
        EXPECT_EQ(zahl(QStringLiteral("select MANDATOR%1_TEMPLATEID from SUP_BACKUP_TASKS where ID = 1").arg(n)), 1);
    }
    EXPECT_EQ(text(QStringLiteral("select TASK_NAME from SUP_BACKUP_TASKS where ID = 1")), QStringLiteral("Automatisches Backup 1"));
    const QByteArray f = datei();
    EXPECT_TRUE(f.contains("\n# task: Automatisches Backup 1\n# program: /opt/Fer olt/Ferolt\n")) << f.toStdString();
    // Even a task that is switched off is written, with the prefix that makes cron read it as a
    // comment. The default schedule is 22:00 daily: minute 0, hour 22, any day, month and weekday.
    EXPECT_TRUE(aktionsZeile().startsWith("#disabled# 0 22 * * * cd '")) << aktionsZeile().toStdString();

    // Cancelled: neither the row nor the file changes.
    const QByteArray vorher = datei();
    // The click changes the dialog's row but is cancelled, so -2 comes back and both the stored
    // row and the file must still be those of the first save.
    EXPECT_EQ(run([](TaskDialog &d) { d.cxDBCheckBoxAktivieren->click(); }, false), -2);
    EXPECT_EQ(datei(), vorher);
    EXPECT_EQ(zahl(QStringLiteral("select TASK_ACTIVE from SUP_BACKUP_TASKS where ID = 1")), 0);
}

// Three runs on the same row: switched on and saved, changed and cancelled, switched off and
// saved. Each relies on what the one before left in the row and the file.
TEST_F(BackupTask, SwitchedOnTheLineStartsTheProgramWithTheRowsParameters)
{
    QString parameter;
    EXPECT_EQ(run([&](TaskDialog &d) {
                  d.cxDBCheckBoxAktivieren->click();
                  EXPECT_TRUE(d.GroupBoxSicherungsauswahl->isEnabled());
                  setze(d, QStringLiteral("BACKUP_PATH"), B);
              }),
              1);
    EXPECT_FALSE(offen) << balloonText.toStdString();
    // No log folder was entered; the save puts the backup folder in its place.
    EXPECT_EQ(text(QStringLiteral("select LOG_PATH from SUP_BACKUP_TASKS where ID = 1")), B);
    const QString benutzerDaten = Global()->glPfade->pfBenutzerDaten;
    // The line has three parts: the five time fields, the change into the user data folder, and
    // the program with a platform that needs no display. Each argument is quoted as a whole, name
    // and value together, so a blank in the path cannot split it. B is put between two literals
    // inside one pair of quotes.
    EXPECT_EQ(QString::fromUtf8(aktionsZeile()),
              QStringLiteral("0 22 * * * cd ") + F::quotedWord(benutzerDaten) +
                  QStringLiteral(" && QT_QPA_PLATFORM=offscreen '/opt/Fer olt/Ferolt' '-ap_StartBackup=true' '-bp_CallingType=automatic' "
                                 "'-bp_AutoComplete=true' '-bp_BackupPath=") +
                  B + QStringLiteral("' '-bp_LogPath=") + B + QStringLiteral("'"));

    // The string of the row, whole and user-defined.
    run([&](TaskDialog &d) {
        // module() hands out the base type; the methods that build the parameters belong to the
        // derived module, hence the cast.
        auto &m = static_cast<TFO_DatensicherungsTaskNeuBearbeitenDM &>(d.module());
        // Read before the row is changed below, so it is the string for the full backup.
        parameter = m.AufrufParameterErmitteln();
        // Type 1 adds one template argument for each active slot. Slots 0 and 2 are on: slot 0
        // keeps its default template 1, slot 2 gets 5, and slot 1 stays off and yields nothing,
        // giving Template0=1 and Template2=5. A count of 3 then adds KeepBackups=3.
        setze(d, QStringLiteral("BACKUP_TYPE"), 1);
        setze(d, QStringLiteral("MANDATOR0_ACTIVE"), -1);
        setze(d, QStringLiteral("MANDATOR2_ACTIVE"), -1);
        setze(d, QStringLiteral("MANDATOR2_TEMPLATEID"), 5);
        setze(d, QStringLiteral("KEEP_BACKUPS"), 3);
        EXPECT_TRUE(m.AufrufParameterErmitteln().endsWith(QStringLiteral(" -bp_Template0=\"1\" -bp_Template2=\"5\" -bp_KeepBackups=\"3\"")))
            << m.AufrufParameterErmitteln().toStdString();
        // The first five arguments (start, calling type, auto complete, backup path, log path) are
        // the same for both types and are skipped. The list form carries no quotation marks, since
        // each entry is already one word.
        EXPECT_EQ(m.AufrufArgumenteErmitteln().mid(5),
                  (QStringList{QStringLiteral("-bp_Template0=1"), QStringLiteral("-bp_Template2=5"), QStringLiteral("-bp_KeepBackups=3")}));
    },
        false);
    // The string form differs from the list: it begins with a blank, puts the paths in double
    // quotes and has two blanks before -bp_LogPath. The comparison is exact, so a change in
    // spacing fails here.
    EXPECT_EQ(parameter, QStringLiteral(" -ap_StartBackup=true -bp_CallingType=automatic -bp_AutoComplete=true -bp_BackupPath=\"") + B +
                             QStringLiteral("\"  -bp_LogPath=\"") + B + QStringLiteral("\""));

    // Switched off: no check, the line disabled with the arguments it had.
    const QByteArray an = aktionsZeile();
    // The save succeeds although the folder does not exist, because the folder is checked only for
    // a task that is on.
    EXPECT_EQ(run([&](TaskDialog &d) {
                  d.cxDBCheckBoxAktivieren->click();
                  setze(d, QStringLiteral("BACKUP_PATH"), QStringLiteral("/gibt/es/nicht"));
              }),
              1);
    // Byte for byte the former line behind the prefix. It still names B, not the folder just
    // entered, so the invalid path does not reach the crontab.
    EXPECT_EQ(aktionsZeile(), QByteArray(F::DisabledPrefix) + an);
    // Repeated saves replace the task's block; a second "# task:" would mean that they append.
    EXPECT_EQ(datei().count("# task:"), 1);
}

// A firm whose only company lies in slot 2, slots 0 and 1 never used: the user-defined task
// offers it and saves it ticked.
TEST_F(BackupTask, TheOnlyCompanyInSlotTwoIsOfferedAndSaved)
{
    // The list of databases is global and outlives the fixture, so the test has to put it back
    // itself.
    TDatenbanken &dbs = *Global()->glDatenbanken;
    const QString iniVorher = dbs.dbZuBeauskunftendeINIDatei;
    const QString ini = ordner.write(QStringLiteral("Ferolt.ini"), "[Database 2]\nDBName=Firma Zwei\nDatabasePath=FIRMA2\n"
                                "DatabaseCompletePath=/daten/firma2.fdb\n[Server 2]\nServerIP=localhost\nServerType=Local\n");
    dbs.dbZuBeauskunftendeINIDatei = ini;
    dbs.AktualisiereDatenbanken(nullptr, nullptr);
    // Order matters: the ini file is emptied and read again while the path still points at it,
    // which clears the list, and only then does the old path return. As a local guard it also runs
    // when an ASSERT leaves the test, and before TearDown.
    const auto zurueck = qScopeGuard([&] {
        ordner.write(QStringLiteral("Ferolt.ini"), "");
        dbs.AktualisiereDatenbanken(nullptr, nullptr);
        dbs.dbZuBeauskunftendeINIDatei = iniVorher;
    });
    // dbAnzahl counts the entries and is not the highest slot: it is 1 here although the company
    // sits in slot 2. A loop up to dbAnzahl would miss it.
    ASSERT_EQ(dbs.dbAnzahl, 1);
    EXPECT_EQ(run([&](TaskDialog &d) {
                  // The selection is closed until the task is on, and the companies matter only
                  // for type 1, so these two clicks come first.
                  d.cxDBCheckBoxAktivieren->click();
                  d.cxDBRadioGroupSicherungsart->button(1)->click();
                  EXPECT_EQ(d.cxDBCheckBoxMandant[2]->text(), QStringLiteral("Firma Zwei"));
                  EXPECT_EQ(d.cxDBCheckBoxMandant[0]->text(), QStringLiteral("<Kein Mandant eingerichtet>"));
                  EXPECT_FALSE(d.cxDBCheckBoxMandant[0]->isEnabled());
                  // An ASSERT inside the lambda leaves only the lambda. run would go on to save,
                  // and the expectations after it would then fail as well.
                  ASSERT_TRUE(d.cxDBCheckBoxMandant[2]->isEnabled());
                  d.cxDBCheckBoxMandant[2]->click();
                  // Typed rather than set through the row, so the path from the edit field into
                  // the row is covered too. The Tab leaves the field as a user would before
                  // saving.
                  d.cxDBButtonEditBackupPfad->setFocus();
                  QTest::keyClicks(d.cxDBButtonEditBackupPfad, B);
                  QTest::keyClick(d.cxDBButtonEditBackupPfad, Qt::Key_Tab);
              }),
              1);
    EXPECT_FALSE(offen) << balloonText.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select BACKUP_TYPE from SUP_BACKUP_TASKS where ID = 1")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select MANDATOR2_ACTIVE from SUP_BACKUP_TASKS where ID = 1")), -1);
    // Only the argument's name is looked for; which template number slot 2 got is not part of this
    // test.
    EXPECT_NE(aktionsZeile().indexOf("-bp_Template2="), -1) << aktionsZeile().toStdString();
}

// Each case starts from the saved default row, breaks one condition and expects three things: the
// dialog stays open, the balloon points at the control to correct, and the file is unchanged.
TEST_F(BackupTask, TheChecksMarkTheirControlAndWriteNothing)
{
    // Makes row 1 and the file first, so there is a state against which "nothing written" can be
    // compared.
    run([](TaskDialog &) {});
    const QByteArray vorher = datei();
    struct Fall
    {
        const char *was;
        std::function<void(TaskDialog &)> schritt;
        QWidget *TaskDialog::*bei;
    };
    // Never created, which is the point of the second case.
    const QString fehlt = ordner.path() + QStringLiteral("/fehlt");
    const Fall faelle[] = {
        {"user-defined without a company",
         [&](TaskDialog &d) {
             setze(d, QStringLiteral("TASK_ACTIVE"), -1);
             setze(d, QStringLiteral("BACKUP_TYPE"), 1);
             setze(d, QStringLiteral("BACKUP_PATH"), B);
         },
         nullptr},
        {"backup folder missing, a log folder given",
         [&](TaskDialog &d) {
             setze(d, QStringLiteral("TASK_ACTIVE"), -1);
             setze(d, QStringLiteral("BACKUP_PATH"), fehlt);
             // With a log folder that exists, the backup folder is the only thing that can be
             // refused.
             setze(d, QStringLiteral("LOG_PATH"), B);
         },
         nullptr},
        {"a line break in the folder",
         [&](TaskDialog &d) {
             setze(d, QStringLiteral("TASK_ACTIVE"), -1);
             // A crontab entry ends at the line break, so such a folder would cut the command in
             // two and leave the rest as a line of its own.
             setze(d, QStringLiteral("BACKUP_PATH"), B + QStringLiteral("\nx"));
         },
         nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Filled inside the step because the control exists only with its dialog. Should the
        // dialog not appear, this and balloonBei would both be null and equal; the check of offen
        // catches that.
        QWidget *erwartet = nullptr;
        run([&](TaskDialog &d) {
            f.schritt(d);
            // The expected control follows from the case's text: one beginning with "user" expects
            // the first company box, any other the backup folder. Keep this in mind when renaming
            // or adding a case.
            erwartet = QString::fromUtf8(f.was).startsWith(QLatin1String("user")) ? static_cast<QWidget *>(d.cxDBCheckBoxMandant[0])
                                                                                   : static_cast<QWidget *>(d.cxDBButtonEditBackupPfad);
        });
        EXPECT_TRUE(offen);
        EXPECT_EQ(balloonBei, erwartet);
        EXPECT_EQ(datei(), vorher);
    }
    // Read once after all cases: none of the refused saves may have switched the stored task on.
    EXPECT_EQ(zahl(QStringLiteral("select TASK_ACTIVE from SUP_BACKUP_TASKS where ID = 1")), 0);
}

// No crontab program on PATH (and no file standing for it): switched on, the settings are saved
// all the same and the user is told in German what is missing and what to do then; the dialog
// opens again with them.
TEST_F(BackupTask, WithoutACrontabProgramTheSettingsAreKeptAndTheMessageIsGerman)
{
    // Without the variable the save looks for a program named crontab on PATH, and PATH is about
    // to hold nothing but an empty folder.
    qunsetenv(F::CrontabFileVariable);
    const QByteArray pfad = qgetenv("PATH");
    QDir().mkpath(ordner.file(QStringLiteral("leer")));
    qputenv("PATH", QFile::encodeName(ordner.file(QStringLiteral("leer"))));
    // The result is still 1: the row was saved, and only the scheduling could not be done.
    EXPECT_EQ(run([&](TaskDialog &d) {
                  d.cxDBCheckBoxAktivieren->click();
                  setze(d, QStringLiteral("BACKUP_PATH"), B);
              }),
              1);
    EXPECT_FALSE(offen) << balloonText.toStdString();
    // Exactly one message, asserted before last() is read, which needs at least one request.
    ASSERT_EQ(dialoge->requests().size(), 1);
    const QString meldung = dialoge->last().text;
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Die Einstellungen der automatischen Datensicherung wurden gespeichert, die "
                                                  "Aufgabenplanung (crontab) ist aber nicht verfügbar: Das Programm crontab ist "
                                                  "auf diesem Rechner nicht installiert")))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("\"Automatische Datensicherung...\"")));
    // Guards against an English reason being passed on inside the German text.
    EXPECT_FALSE(meldung.contains(QStringLiteral("not available")));
    EXPECT_EQ(zahl(QStringLiteral("select TASK_ACTIVE from SUP_BACKUP_TASKS where ID = 1")), -1);
    EXPECT_EQ(text(QStringLiteral("select BACKUP_PATH from SUP_BACKUP_TASKS where ID = 1")), B);
    bool an = false;
    QString gezeigt;
    // A fresh dialog reads the row from the database again, so this proves what was stored and not
    // what the first dialog still held. It is cancelled to leave the row alone.
    run([&](TaskDialog &d) {
        an = d.cxDBCheckBoxAktivieren->isChecked();
        gezeigt = d.module().row().field(QStringLiteral("BACKUP_PATH")).asString();
    }, false);
    EXPECT_TRUE(an);
    EXPECT_EQ(gezeigt, B);
    // PATH belongs to the whole process; later tests that start programs by name depend on it.
    qputenv("PATH", pfad);
}

// No crontab program: the schedule typed in "Zeitplanung" is kept with the other settings and
// comes back when the dialog opens again; once crontab is there, the next save writes it into
// the line.
TEST_F(BackupTask, TheScheduleTypedWithoutACrontabIsKeptAndTheLineCarriesItOnceCrontabIsThere)
{
    qunsetenv(F::CrontabFileVariable);
    // Puts PATH back when the test ends, also when an ASSERT leaves it early. The old value is
    // read in the initialiser, before PATH is changed below.
    struct PfadZurueck
    {
        QByteArray alt;
        ~PfadZurueck() { qputenv("PATH", alt); }
    } zurueck{qgetenv("PATH")};
    // Empty for now, so crontab is not found. The script written into this folder later is found
    // without touching PATH again.
    const QString bin = ordner.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    qputenv("PATH", QFile::encodeName(bin));
    // Opens the schedule from within a step on the task dialog, so two modal dialogs are nested. A
    // schedule that the step leaves open is cancelled, otherwise the click would not return.
    const auto zeitplanOeffnen = [](TaskDialog &d, const std::function<void(ZeitplanDialog &)> &schritt) {
        QTimer z;
        bool gezeigt = false;
        // Armed before the click, because the click blocks until the schedule has closed. The type
        // ZeitplanDialog picks the inner window out of the two that are visible.
        aufDialog<ZeitplanDialog>(z, [&](ZeitplanDialog &s) {
            gezeigt = true;
            schritt(s);
            if (s.isVisible())
                s.reject();
        });
        QTest::mouseClick(d.cxButtonZeitplanung, Qt::LeftButton);
        EXPECT_TRUE(gezeigt);
    };
    // Weekly on Tuesday and Friday at 06:30, typed over the selected time.
    run([&](TaskDialog &d) {
        d.cxDBCheckBoxAktivieren->click();
        setze(d, QStringLiteral("BACKUP_PATH"), B);
        zeitplanOeffnen(d, [](ZeitplanDialog &s) {
            // The keys below go by focus, and a widget gets the focus only in the active window.
            s.activateWindow();
            QTest::mouseClick(s.RadioButtonWoechentlich, Qt::LeftButton);
            // The boxes start with Monday at index 0, so 1 is Tuesday and 4 is Friday. A focused
            // check box is toggled by the space bar.
            for (QCheckBox *tag : {s.CheckBoxWochentag[1], s.CheckBoxWochentag[4]}) {
                tag->setFocus();
                QTest::keyClick(tag, Qt::Key_Space);
            }
            QTimeEdit *uhr = s.TimeEditUhrzeit;
            uhr->setFocus();
            // The click near the left edge lands in the hours. Ctrl+A then selects the whole time,
            // so the typed text replaces it instead of one section.
            QTest::mouseClick(uhr, Qt::LeftButton, {}, QPoint(5, uhr->height() / 2));
            QTest::keyClick(uhr, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(uhr, QStringLiteral("06:30"));
            QTest::keyClick(uhr, Qt::Key_Tab);
            // The button is found by its caption, so a changed caption leaves the schedule open
            // and the expectation below fails.
            for (QPushButton *b : s.findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Speichern"))
                    QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_FALSE(s.isVisible());
        });
    });
    ASSERT_FALSE(offen) << balloonText.toStdString();
    // Only the save of the task dialog reports the absent crontab; accepting the schedule before
    // it raised no message of its own.
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("crontab) ist aber nicht verfügbar")));

    // Opened again, still without crontab: the schedule is the one typed.
    run([&](TaskDialog &d) {
        // The schedule can come only from the database here, as there is no crontab line from
        // which to read it.
        zeitplanOeffnen(d, [](ZeitplanDialog &s) {
            EXPECT_TRUE(s.RadioButtonWoechentlich->isChecked());
            EXPECT_EQ(s.TimeEditUhrzeit->time(), QTime(6, 30));
            QStringList an;
            for (QCheckBox *b : s.CheckBoxWochentag)
                if (b->isChecked())
                    an << b->text();
            EXPECT_EQ(an, (QStringList{QStringLiteral("Dienstag"), QStringLiteral("Freitag")}));
        });
    }, false);

    // crontab installed (a stand-in that keeps the table in the test's file): saved once more,
    // the line runs at the typed times.
    const QString programm = ordner.write(QStringLiteral("bin/crontab"), QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\nf='%1'\n"
                                                                                         "if [ \"$1\" = -l ]; then\n"
                                                                                         "  [ -f \"$f\" ] || { echo 'no crontab for test' >&2; exit 1; }\n"
                                                                                         "  exec cat \"$f\"\nfi\nexec cat > \"$f\"\n")
                                                                              .arg(crontab)
                                                                              .toUtf8());
    // A freshly written file cannot be started without the execute bit. The script sets a PATH of
    // its own since the test's PATH has only this folder, where cat would not be found. With -l it
    // prints the table, or fails with "no crontab for" if there is none; otherwise it stores its
    // standard input.
    QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner);
    // Drops the message of the first save, so that the list being empty speaks for the save that
    // follows.
    dialoge->clear();
    // The step does nothing: time and weekdays must come out of the row as stored, not from being
    // typed again.
    EXPECT_EQ(run([](TaskDialog &) {}), 1);
    // last() is evaluated only when the expectation fails, that is when there is a request to
    // show.
    EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
    // cron puts the minute before the hour and counts weekdays from Sunday as 0: 06:30 on Tuesday
    // and Friday becomes "30 6 * * 2,5".
    EXPECT_TRUE(aktionsZeile().startsWith("30 6 * * 2,5 cd '")) << datei().toStdString();
}

// The window at its opening size shows its texts whole; the folders can be typed; the schedule's
// settings that cron cannot honour are shown disabled and say why.
TEST_F(BackupTask, TheWindowShowsItsTextsWholeTakesTypedFoldersAndSaysWhatCronCannotDo)
{
    // A folder other than B: with the same one, a log field that ignored the typing would go
    // unnoticed, since an empty log folder is filled with the backup folder on saving.
    const QString L = ordner.path() + QStringLiteral("/L");
    QDir().mkpath(L);
    // Types as a user does: selects what is there, writes over it and leaves the field. Without
    // Ctrl+A the text would be added to an existing value.
    const auto tippen = [](QLineEdit *feld, const QString &text) {
        feld->setFocus();
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
    };
    EXPECT_EQ(run([&](TaskDialog &d) {
                  d.activateWindow();
                  d.cxDBCheckBoxAktivieren->click();
                  // The texts that do not fit are joined into one string and compared with the
                  // empty one, so a failure prints which they are.
                  EXPECT_EQ(testsupport::unreadableTexts(&d).join(QStringLiteral(" | ")).toStdString(), "");
                  // The folder buttons beside the fields show their three dots.
                  const QList<QToolButton *> knoepfe = d.findChildren<QToolButton *>();
                  // Two such buttons, for the backup folder and the log folder; other tool buttons
                  // in the window are not counted.
                  EXPECT_EQ(std::count_if(knoepfe.cbegin(), knoepfe.cend(), [](const QToolButton *k) { return k->text() == QStringLiteral("..."); }), 2);
                  tippen(d.cxDBButtonEditBackupPfad, B);
                  tippen(d.cxDBButtonEditLogPfad, L);
                  QTimer z;
                  bool gezeigt = false;
                  aufDialog<ZeitplanDialog>(z, [&](ZeitplanDialog &s) {
                      gezeigt = true;
                      EXPECT_EQ(testsupport::unreadableTexts(&s).join(QStringLiteral(" | ")).toStdString(), "");
                      // The texts are measured a second time with the next page in front, so both
                      // pages are covered at the opening size.
                      s.PageControl->setCurrentIndex(1);
                      EXPECT_EQ(testsupport::unreadableTexts(&s).join(QStringLiteral(" | ")).toStdString(), "");
                      for (int i = 0; i < s.CheckListBoxFlags->count(); ++i) {
                          const QListWidgetItem *e = s.CheckListBoxFlags->item(i);
                          SCOPED_TRACE(e->text().toStdString());
                          // All entries are disabled, those two included; only the tooltip with
                          // the reason differs between them.
                          EXPECT_FALSE(e->flags() & Qt::ItemIsEnabled);
                          // The two cron keeps (the forced end, the switch) need no reason.
                          EXPECT_EQ(e->toolTip().contains(QStringLiteral("crontab kann diese Einstellung nicht umsetzen")), i != 1 && i != 4);
                      }
                      for (QWidget *w : {static_cast<QWidget *>(s.CheckBoxNeustart), static_cast<QWidget *>(s.ComboBoxLeerlauf)}) {
                          EXPECT_FALSE(w->isEnabled());
                          EXPECT_TRUE(w->toolTip().contains(QStringLiteral("crontab kann diese Einstellung nicht umsetzen")));
                      }
                      // Stays open since the limit does not depend on cron, unlike the settings
                      // checked above.
                      EXPECT_TRUE(s.CheckBoxLaufzeit->isEnabled()) << "the time limit is the program's own";
                      EXPECT_TRUE(s.LabelHinweis->text().contains(QStringLiteral("Grau dargestellte Einstellungen kann crontab nicht umsetzen")));
                      s.reject();
                  });
                  QTest::mouseClick(d.cxButtonZeitplanung, Qt::LeftButton);
                  EXPECT_TRUE(gezeigt);
              }),
              1);
    EXPECT_FALSE(offen) << balloonText.toStdString();
    EXPECT_EQ(text(QStringLiteral("select BACKUP_PATH from SUP_BACKUP_TASKS where ID = 1")), B);
    EXPECT_EQ(text(QStringLiteral("select LOG_PATH from SUP_BACKUP_TASKS where ID = 1")), L);
}

// The second connection plays another workstation. The question about the held row is answered
// with read-only, and the dialog must then show the task without being able to change it.
TEST_F(BackupTask, ARowHeldElsewhereOpensReadOnlyAndWritesNothing)
{
    // Without this save there would be no row 1 to hold.
    run([](TaskDialog &) {});
    const QByteArray vorher = datei();
    auto zweite = datenbank.attachAnother();
    // Declared after the connection it uses, so it is destroyed first, while the connection is
    // still open.
    TBenutzerDatensatzSperrung andere(zweite.get());
    // Here 0 means that the other connection got the row; with any other result the rest of the
    // test would prove nothing.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_BACKUP_TASKS"), false, false), 0);
    bool nurLesen = false;
    // Queued before run, because the question comes before the dialog is shown and no step could
    // answer it.
    dialoge->queue(100); // open read-only
    // run triggers "Speichern" here as well, yet the result is -2 and the file stays the same:
    // read-only holds for the action too, not only for the controls.
    EXPECT_EQ(run([&](TaskDialog &d) {
                  nurLesen = d.module().SchreibschutzAktiv;
                  EXPECT_FALSE(d.cxDBCheckBoxAktivieren->isEnabled());
                  // Looking at the schedule remains possible; only changing the task is closed.
                  EXPECT_TRUE(d.cxButtonZeitplanung->isEnabled());
              }),
              -2);
    EXPECT_TRUE(nurLesen);
    EXPECT_EQ(datei(), vorher);
}

// Takes the written line all the way round: crontab text, shell, argument list, and back through
// the program's own reader of start parameters.
TEST_F(BackupTask, TheLinesCommandGivesTheProgramItsWordsIntact)
{
    // Three characters with three different dangers: the blank splits words in the shell, the
    // apostrophe ends a single-quoted word, and cron turns an unescaped percent sign into a line
    // break.
    const QString seltsam = ordner.path() + QStringLiteral("/a b/it's 100%");
    ASSERT_TRUE(QDir().mkpath(seltsam));
    // A program that prints its arguments, one a line.
    const QString programm = ordner.write(QStringLiteral("zeige"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
    QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner);
    // The line will start the script instead of the real program, so the test sees exactly the
    // words that would arrive.
    DatensicherungsTaskProgramm() = programm;
    run([&](TaskDialog &d) {
        d.cxDBCheckBoxAktivieren->click();
        setze(d, QStringLiteral("BACKUP_PATH"), seltsam);
    });
    ASSERT_FALSE(offen) << balloonText.toStdString();
    // What cron runs: the command after the five time fields, "\%" read as "%".
    QString befehl = QString::fromUtf8(aktionsZeile()).section(QLatin1Char(' '), 5);
    // Cutting at the fifth blank drops the time fields: "0 22 * * * cd ..." leaves "cd ...", with
    // all later blanks kept. cron removes the backslash before "%" itself; the shell started here
    // would not, so it is done by hand.
    befehl.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), befehl});
    ASSERT_TRUE(sh.waitForFinished(10000));
    EXPECT_EQ(sh.exitCode(), 0);
    const QStringList woerter = QString::fromUtf8(sh.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One argument per line of output, so the whole folder in a single entry proves that its blank
    // did not split it.
    EXPECT_TRUE(woerter.contains(QStringLiteral("-bp_BackupPath=") + seltsam)) << woerter.join(QLatin1Char('|')).toStdString();
    TStartParameter p;
    p.StartParameterEinlesen(woerter);
    EXPECT_EQ(p.Backup().BackupPfad, seltsam);
    // The log folder was left empty and follows the backup folder, so it has to survive the same
    // characters.
    EXPECT_EQ(p.Backup().ProtokollPfad, seltsam);
    EXPECT_EQ(p.Backup().AufrufArt, braaAutomatisch);
    // The well-known default password of Firebird: the file must not carry it.
    EXPECT_FALSE(datei().contains("masterkey"));
}

TEST_F(BackupTask, TheScheduleButtonOpensTheScheduleOfTheTask)
{
    bool zeitplan = false;
    run([&](TaskDialog &d) {
        QTimer z;
        // Armed before the button is clicked further down, since that click returns only after the
        // schedule has closed.
        aufDialog<ZeitplanDialog>(z, [&](ZeitplanDialog &s) {
            zeitplan = true;
            EXPECT_EQ(s.windowTitle(), QStringLiteral("Zeitplanung"));
            EXPECT_TRUE(s.RadioButtonTaeglich->isChecked());
            s.TimeEditUhrzeit->setTime(QTime(23, 45));
            s.accept();
        });
        d.cxDBCheckBoxAktivieren->click();
        setze(d, QStringLiteral("BACKUP_PATH"), B);
        // Accepting the schedule is not yet the save: the line is written when run triggers
        // "Speichern" after this step.
        d.cxButtonZeitplanung->click();
    });
    EXPECT_TRUE(zeitplan);
    // Minute first: 23:45 becomes "45 23".
    EXPECT_TRUE(aktionsZeile().startsWith("45 23 * * * ")) << aktionsZeile().toStdString();
}

// The row is posted before the crontab may change, so a failed post must leave the two in
// agreement: the old row and the old file.
TEST_F(BackupTask, APostThatFailsKeepsTheDialogOpenAndTheFileAsItWas)
{
    run([](TaskDialog &) {});
    const QByteArray vorher = datei();
    // Row 1 changed and held on another workstation until the post's retries run out.
    auto zweite = datenbank.attachAnother();
    db::TransactionOptions o;
    // The holder takes the row at once or fails; it is not meant to wait for a lock itself.
    o.wait = false;
    db::FbTransaction halter(zweite.get(), o);
    halter.start();
    db::FbQuery q(zweite.get(), &halter);
    // Sets the name to itself: no value changes, but Firebird keeps the row locked for others
    // until this transaction ends.
    q.sql() << QStringLiteral("update SUP_BACKUP_TASKS set TASK_NAME = TASK_NAME where ID = 1");
    q.execute();
    dialoge->clear();
    // -2 because the save did not go through and run then cancelled the dialog that stayed open.
    EXPECT_EQ(run([&](TaskDialog &d) {
                  d.cxDBCheckBoxAktivieren->click();
                  setze(d, QStringLiteral("BACKUP_PATH"), B);
              }),
              -2);
    EXPECT_TRUE(offen);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Beim Speichern der automatischen Datensicherung ist ein Fehler aufgetreten. [")))
        << dialoge->last().text.toStdString();
    EXPECT_EQ(datei(), vorher);
    // Releases the row, so that the check below reads it with no transaction left open on it.
    halter.rollback();
    EXPECT_EQ(zahl(QStringLiteral("select TASK_ACTIVE from SUP_BACKUP_TASKS where ID = 1")), 0);
}

TEST_F(BackupTask, TheRemovalToolTakesTheTaskAndTheNextSaveMakesItAgain)
{
    // Hides the fixture's member of the same name: in this test it is a path below ordner.
    const QString programmOrdner = ordner.path() + QStringLiteral("/Programm");
    QDir().mkpath(programmOrdner);
    // Nothing is put in this place; the save only writes the path, and the removal goes by the
    // folder.
    DatensicherungsTaskProgramm() = programmOrdner + QStringLiteral("/Ferolt");
    run([](TaskDialog &) {});
    ASSERT_TRUE(datei().contains("# task: Automatisches Backup 1\n"));
    // Inherits the environment of the test, including the variable that names the crontab file,
    // and so works on that file and not on the user's table.
    QProcess jobkehr;
    jobkehr.start(QStringLiteral(JOBKEHR_PROGRAM), {programmOrdner});
    ASSERT_TRUE(jobkehr.waitForFinished(10000));
    EXPECT_EQ(jobkehr.exitCode(), 0);
    EXPECT_FALSE(datei().contains("Ferolt Warenwirtschaft")) << datei().toStdString();
    // The row outlived the removal, so an untouched save is enough to write the block again under
    // the same name.
    run([](TaskDialog &) {});
    EXPECT_TRUE(datei().contains("# task: Automatisches Backup 1\n# program: " + QFile::encodeName(programmOrdner) + "/Ferolt\n"));
    EXPECT_EQ(text(QStringLiteral("select TASK_NAME from SUP_BACKUP_TASKS where ID = 1")), QStringLiteral("Automatisches Backup 1"));
}

// The schedule through the user's real crontab program, as the backup runs on a machine: the
// dialog's save writes it, "crontab -l" reads it back beside the user's own line, the command it
// holds, run as cron runs it, makes the archive, and Jobkehr removes it, leaving the user's line.
TEST_F(BackupTask, TheRealCrontabTakesTheScheduleItsCommandMakesTheArchiveAndJobkehrRemovesIt)
{
    // Returns an empty string on success and the reason otherwise; the table itself comes back
    // through the pointer. A user without a table makes "crontab -l" fail with "no crontab for",
    // which counts here as success with empty content.
    const auto crontabLesen = [](QByteArray *inhalt) {
        QProcess p;
        p.start(QStringLiteral("crontab"), {QStringLiteral("-l")});
        if (!p.waitForStarted() || !p.waitForFinished(10000))
            return QStringLiteral("the program crontab cannot be run on this machine (package cron)");
        if (p.exitCode() == 0) {
            *inhalt = p.readAllStandardOutput();
            return QString();
        }
        const QByteArray fehler = p.readAllStandardError();
        *inhalt = QByteArray();
        return fehler.contains("no crontab for") ? QString() : QStringLiteral("crontab -l refuses: ") + QString::fromLocal8Bit(fehler);
    };
    // "-" makes crontab read the new table from standard input and replace the whole of the old
    // one. Closing the channel marks the end of the input; without it crontab would keep waiting.
    const auto crontabSchreiben = [](const QByteArray &inhalt) {
        QProcess p;
        p.start(QStringLiteral("crontab"), {QStringLiteral("-")});
        p.write(inhalt);
        p.closeWriteChannel();
        return p.waitForFinished(10000) && p.exitCode() == 0;
    };
    QByteArray vorher;
    // A machine without a usable crontab skips the test, as that says nothing about the code.
    if (const QString warum = crontabLesen(&vorher); !warum.isEmpty())
        GTEST_SKIP() << warum.toStdString();
    // A line outside the task's block. It must come through the save and the removal untouched.
    const QByteArray eigene = "# eine Zeile des Benutzers\n";
    if (!crontabSchreiben(vorher + eigene))
        GTEST_SKIP() << "this user may not write a crontab";
    // Whatever happens, the user's crontab is as it was.
    const auto zurueck = qScopeGuard([&] {
        // With no table before, an empty one would still be a change; -r removes it altogether.
        // Being a guard, this also runs when an ASSERT ends the test early.
        if (vorher.isEmpty())
            QProcess::execute(QStringLiteral("crontab"), {QStringLiteral("-r")});
        else
            crontabSchreiben(vorher);
    });
    // SetUp pointed the tasks at a file; from here on the saves go to the real crontab.
    qunsetenv(F::CrontabFileVariable);

    // The program in a folder of its own; its first start makes the demo installation there.
    testsupport::TempFolder heim;
    // Again with a blank in the name, here for the real program and for Jobkehr's argument.
    const QString programm = ordner.path() + QStringLiteral("/Programm 1/");
    QDir().mkpath(programm);
    // A copy, because the program creates its installation beside itself and would otherwise fill
    // the build folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FEROLT_PROGRAM), programm + QStringLiteral("Ferolt")));
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Brings the environment close to that of cron: no display. HOME and Firebird's lock folder
    // are temporary, so the user's own files are left alone.
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    umgebung.insert(QStringLiteral("FIREBIRD_LOCK"), heim.path() + QStringLiteral("/firebird-lock"));
    {
        QProcess erster;
        // Only this first start gets the platform from outside. The change is made to a copy,
        // because the crontab line has to set it on its own later.
        QProcessEnvironment e = umgebung;
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        erster.setProcessEnvironment(e);
        erster.setWorkingDirectory(programm);
        erster.start(programm + QStringLiteral("Ferolt"), {});
        ASSERT_TRUE(erster.waitForStarted());
        // Polls for at most 480 times 250 ms, two minutes, and stops as soon as the database file
        // is there.
        for (int i = 0; i < 480 && !QFileInfo::exists(programm + QStringLiteral("Database/KOPUDB0.fdb")); ++i)
            QTest::qWait(250);
        // The file appears before the program has finished with it, so it gets three more seconds
        // before being asked to end.
        QTest::qWait(3000);
        erster.terminate();
        // Up to a minute for a regular end, then by force. The wait after it makes sure the
        // process is gone before the same database is used again.
        if (!erster.waitForFinished(60000))
            erster.kill();
        erster.waitForFinished();
        ASSERT_TRUE(QFileInfo::exists(programm + QStringLiteral("Database/KOPUDB0.fdb"))) << "no demo installation";
    }

    DatensicherungsTaskProgramm() = programm + QStringLiteral("Ferolt");
    run([&](TaskDialog &d) {
        d.cxDBCheckBoxAktivieren->click();
        // With a slash at the end, a form the other tests do not use.
        setze(d, QStringLiteral("BACKUP_PATH"), B + QLatin1Char('/'));
    });
    EXPECT_FALSE(offen) << balloonText.toStdString();
    QByteArray jetzt;
    ASSERT_TRUE(crontabLesen(&jetzt).isEmpty());
    // The user's lines stay in front, byte for byte; the task's block is added behind them.
    EXPECT_TRUE(jetzt.startsWith(vorher + eigene)) << jetzt.toStdString();
    EXPECT_TRUE(jetzt.contains("# task: Automatisches Backup 1\n# program: " + QFile::encodeName(programm) + "Ferolt\n")) << jetzt.toStdString();
    QByteArray befehl;
    // Any line starting with "#" is passed over, so a task that was switched off would leave
    // befehl empty. The five time fields are cut off and "\%" becomes "%", as cron does before
    // calling the shell.
    for (const QByteArray &z : jetzt.split('\n'))
        if (!z.startsWith('#') && z.contains("QT_QPA_PLATFORM"))
            befehl = z.split(' ').mid(5).join(' ').replace("\\%", "%");
    ASSERT_FALSE(befehl.isEmpty()) << jetzt.toStdString();

    // Run by /bin/sh as cron runs it, without a display.
    QProcess lauf;
    // Removed even if the test run itself has it set: otherwise a line lacking the platform would
    // still work here.
    umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
    lauf.setProcessEnvironment(umgebung);
    lauf.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLocal8Bit(befehl)});
    // A real backup of the demo installation, hence the four minutes.
    ASSERT_TRUE(lauf.waitForFinished(240000)) << befehl.toStdString();
    EXPECT_EQ(lauf.exitCode(), 0) << lauf.readAll().toStdString();
    const QStringList archive = QDir(B).entryList({QStringLiteral("Backup*(Autobackup).fkbr")}, QDir::Files);
    // Exactly one, so a backup made twice fails as well; the size check after it rules out an
    // empty file.
    ASSERT_EQ(archive.size(), 1) << QDir(B).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(QFileInfo(B + QLatin1Char('/') + archive[0]).size(), 0);

    QProcess jobkehr;
    jobkehr.start(QStringLiteral(JOBKEHR_PROGRAM), {programm});
    ASSERT_TRUE(jobkehr.waitForFinished(10000));
    EXPECT_EQ(jobkehr.exitCode(), 0) << jobkehr.readAll().toStdString();
    ASSERT_TRUE(crontabLesen(&jetzt).isEmpty());
    // Compared whole, so that even a blank line left behind by the removal is noticed.
    EXPECT_EQ(jetzt, vorher + eigene) << "Jobkehr left more than the user's lines";
}

// ---- the schedule dialog on tasks in memory

namespace {

// A task that exists only in memory, so the tests below need neither database nor crontab. Kind
// and start vary; the other trigger fields keep their defaults unless a test sets them.
ScheduledTask aufgabe(TaskTrigger::Kind art, const QDateTime &start)
{
    ScheduledTask t;
    t.name = QStringLiteral("Automatisches Backup 1");
    t.program = QStringLiteral("/opt/Ferolt");
    t.workingFolder = QStringLiteral("/opt/");
    t.trigger.kind = art;
    t.trigger.start = start;
    t.settings.flags = F::AllowDemandStart | F::AllowHardTerminate;
    // 72 hours is the value that the dialog shows as no limit set; see the test of the durations.
    t.settings.limit = QStringLiteral("PT72H");
    return t;
}

// Shows the dialog on the task; the step acts and closes it (or it is cancelled).
int zeitplan(ScheduledTask &t, const std::function<void(ZeitplanDialog &)> &schritt, bool nurLesen = false)
{
    // The same pattern as in the fixture: arm the timer, open the dialog modally, and cancel
    // whatever the step leaves open. The tests see 0 after a save and -2 after a cancel.
    QTimer z;
    aufDialog<ZeitplanDialog>(z, [&](ZeitplanDialog &d) {
        schritt(d);
        if (d.isVisible())
            d.reject();
    });
    // Works on the caller's task directly, so t holds the new trigger after a save and must be
    // unchanged after a cancel.
    return ZeitplanBearbeiten(t, nurLesen);
}

// k is the row, counted from 0: in the list of days, row 14 is the 15th.
void haken(QListWidget *l, int k, bool an = true) { l->item(k)->setCheckState(an ? Qt::Checked : Qt::Unchecked); }

} // namespace

// Three kinds of trigger, each checked for its radio button and the values derived from its bit
// masks. The last one also proves that a cancel discards a change.
TEST(Zeitplanung, TheTriggerShowsOnItsPage)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(21, 15));
    ScheduledTask taeglich = aufgabe(TaskTrigger::Daily, start);
    zeitplan(taeglich, [&](ZeitplanDialog &d) {
        EXPECT_TRUE(d.RadioButtonTaeglich->isChecked());
        EXPECT_EQ(d.PageControlIntervall->currentIndex(), 0);
        EXPECT_TRUE(d.RadioButtonJedenTag->isChecked());
        // "Every day" is chosen, so the number of days between two runs has no use.
        EXPECT_FALSE(d.SpinEditTage->isEnabled());
        EXPECT_EQ(d.DateEditErsteDurchfuehrung->date(), start.date());
        EXPECT_EQ(d.TimeEditUhrzeit->time(), start.time());
        EXPECT_TRUE(d.LabelHinweis->text().contains(QStringLiteral("Aufgabenplanung des Systems (crontab)")));
    });

    ScheduledTask woche = aufgabe(TaskTrigger::Weekly, start);
    // One bit per weekday with Sunday as 1: 34 is 2 + 32, Monday and Friday. The check boxes begin
    // with Monday, so box and bit number differ by one.
    woche.trigger.weekdays = 34;
    woche.trigger.weeks = 2;
    zeitplan(woche, [&](ZeitplanDialog &d) {
        EXPECT_TRUE(d.RadioButtonWoechentlich->isChecked());
        EXPECT_EQ(d.PageControlIntervall->currentIndex(), 1);
        QStringList an;
        for (QCheckBox *b : d.CheckBoxWochentag)
            if (b->isChecked())
                an << b->text();
        EXPECT_EQ(an, (QStringList{QStringLiteral("Montag"), QStringLiteral("Freitag")}));
        EXPECT_EQ(d.SpinEditWochen->value(), 2);
    });

    ScheduledTask letzter = aufgabe(TaskTrigger::MonthlyDow, start);
    // Bit 4, the fifth entry of the list: the last week of the month, whatever its number.
    letzter.trigger.weeksOfMonth = 16;
    // Bit 5 is Friday. This list begins with Sunday like the mask, so here row and bit number
    // agree, unlike the weekly check boxes.
    letzter.trigger.weekdays = 32;
    // 4095 is 2 to the 12th minus 1: all twelve months.
    letzter.trigger.months = 4095;
    const ScheduledTask unveraendert = letzter;
    EXPECT_EQ(zeitplan(letzter,
                       [&](ZeitplanDialog &d) {
                           EXPECT_TRUE(d.RadioButtonMonatlich->isChecked());
                           EXPECT_TRUE(d.RadioButtonAm->isChecked());
                           EXPECT_EQ(d.CheckListBoxWochen->item(4)->text(), QStringLiteral("Letzten"));
                           EXPECT_EQ(d.CheckListBoxWochen->item(4)->checkState(), Qt::Checked);
                           EXPECT_EQ(d.CheckListBoxWochentage->item(5)->text(), QStringLiteral("Freitag"));
                           EXPECT_EQ(d.CheckListBoxWochentage->item(5)->checkState(), Qt::Checked);
                           for (QCheckBox *b : d.CheckBoxMonat)
                               EXPECT_TRUE(b->isChecked()) << b->text().toStdString();
                           // A change made only to be thrown away by the cancel; without it the
                           // comparison below would pass trivially.
                           d.CheckBoxMonat[3]->setChecked(false);
                       }),
              -2);
    // "Abbrechen": the task's lines are as they were.
    EXPECT_EQ(letzter.toLines(), unveraendert.toLines());
}

// The monthly page shows the 31 days in four columns, every one in sight.
TEST(Zeitplanung, TheMonthlyDaysStandInFourColumnsAllInSight)
{
    ScheduledTask t = aufgabe(TaskTrigger::MonthlyDate, QDateTime(QDate(2026, 3, 4), QTime(21, 15)));
    // Bit 0, the first of the month, so that the trigger names at least one day.
    t.trigger.monthdays = 1;
    t.trigger.months = 4095;
    bool geprueft = false;
    zeitplan(t, [&](ZeitplanDialog &d) {
        d.RadioButtonMonatlich->setChecked(true);
        // The page has just been switched; its items have their final places only after the
        // pending layout events are handled.
        QApplication::processEvents();
        // A picture is saved only when the variable names a folder; an ordinary run writes
        // nothing.
        if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty())
            d.grab().save(ordner + QStringLiteral("/329-schedule-monthly.png"));
        QListWidget *l = d.CheckListBoxTage;
        ASSERT_EQ(l->count(), 31);
        ASSERT_TRUE(l->isVisible());
        // Collects the left edges. Items of one column share an edge, so the size of the set is
        // the number of columns.
        QSet<int> spalten;
        for (int k = 0; k < l->count(); ++k) {
            const QRect r = l->visualItemRect(l->item(k));
            EXPECT_TRUE(l->viewport()->rect().contains(r)) << "day " << k + 1;
            spalten.insert(r.left());
        }
        // 31 days at eight to a column: 8 + 8 + 8 + 7.
        EXPECT_EQ(spalten.size(), 4);
        EXPECT_FALSE(l->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(l->verticalScrollBar()->isVisible());
        // The days in order down each column: 1 to 8 in the first.
        EXPECT_EQ(l->visualItemRect(l->item(7)).left(), l->visualItemRect(l->item(0)).left());
        // Row 8 is the 9th, the first day of the second column.
        EXPECT_GT(l->visualItemRect(l->item(8)).left(), l->visualItemRect(l->item(0)).left());
        // Reached only if no ASSERT left the lambda early, which would otherwise end the step
        // without the later checks.
        geprueft = true;
    });
    EXPECT_TRUE(geprueft);
}

// First the refused choices, each with the control that gets the focus, then one accepted choice
// followed down to its cron fields.
TEST(Zeitplanung, SavingChecksTheChoiceAndWritesTheTrigger)
{
    struct Fall
    {
        const char *was;
        std::function<void(ZeitplanDialog &)> schritt;
        // A function and not a pointer, because the control can be named only once the dialog of
        // that case exists.
        std::function<QWidget *(ZeitplanDialog &)> bei;
    };
    const Fall faelle[] = {
        {"weekly without a weekday", [](ZeitplanDialog &d) { d.RadioButtonWoechentlich->setChecked(true); },
         [](ZeitplanDialog &d) { return d.CheckBoxWochentag[0]; }},
        {"Am with weeks, no weekday",
         [](ZeitplanDialog &d) {
             d.RadioButtonMonatlich->setChecked(true);
             d.RadioButtonAm->setChecked(true);
             haken(d.CheckListBoxWochen, 1);
             d.CheckBoxMonat[0]->setChecked(true);
         },
         [](ZeitplanDialog &d) { return d.CheckListBoxWochentage; }},
        {"Am with neither",
         [](ZeitplanDialog &d) {
             d.RadioButtonMonatlich->setChecked(true);
             d.RadioButtonAm->setChecked(true);
             d.CheckBoxMonat[0]->setChecked(true);
         },
         [](ZeitplanDialog &d) { return d.CheckListBoxWochen; }},
        {"no month",
         [](ZeitplanDialog &d) {
             d.RadioButtonMonatlich->setChecked(true);
             d.RadioButtonTage->setChecked(true);
             haken(d.CheckListBoxTage, 0);
         },
         [](ZeitplanDialog &d) { return d.CheckBoxMonat[0]; }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ScheduledTask t = aufgabe(TaskTrigger::Daily, QDateTime(QDate(2026, 1, 1), QTime(22, 0)));
        const QByteArrayList vorher = t.toLines();
        bool offen = false;
        zeitplan(t, [&](ZeitplanDialog &d) {
            f.schritt(d);
            // accept() runs the checks. On a refusal the window stays visible, and zeitplan closes
            // it after the step.
            d.accept();
            offen = d.isVisible();
            EXPECT_EQ(QApplication::focusWidget(), f.bei(d));
        });
        EXPECT_TRUE(offen);
        // A refused save must not leave a half-written trigger in the caller's task.
        EXPECT_EQ(t.toLines(), vorher);
    }
    // Both lists marked when neither is chosen.
    ScheduledTask t = aufgabe(TaskTrigger::Daily, QDateTime(QDate(2026, 1, 1), QTime(22, 0)));
    // Shares t with the accepted case below; the step ends without a save, so t is still the daily
    // task there.
    zeitplan(t, [&](ZeitplanDialog &d) {
        d.RadioButtonMonatlich->setChecked(true);
        d.RadioButtonAm->setChecked(true);
        d.CheckBoxMonat[0]->setChecked(true);
        d.accept();
        EXPECT_EQ(d.modul().SteuerElementZuordnung->FehlerAnzahl(), 2);
        EXPECT_EQ(d.modul().FehlerNummer, 5);
        // Two controls are marked but only one can have the focus: the weeks, not the weekdays.
        EXPECT_EQ(QApplication::focusWidget(), d.CheckListBoxWochen);
    });

    // Monthly by date, days 1 and 15 of January and July.
    EXPECT_EQ(zeitplan(t,
                       [](ZeitplanDialog &d) {
                           d.RadioButtonMonatlich->setChecked(true);
                           d.RadioButtonTage->setChecked(true);
                           // Rows count from 0, so 0 and 14 are the 1st and 15th; the month boxes
                           // 0 and 6 are January and July.
                           haken(d.CheckListBoxTage, 0);
                           haken(d.CheckListBoxTage, 14);
                           d.CheckBoxMonat[0]->setChecked(true);
                           d.CheckBoxMonat[6]->setChecked(true);
                           d.TimeEditUhrzeit->setTime(QTime(3, 0));
                           d.accept();
                       }),
              0);
    EXPECT_EQ(t.trigger.kind, TaskTrigger::MonthlyDate);
    // One bit per day: 1 for the 1st plus 16384 (bit 14) for the 15th gives 16385. The months
    // likewise: 1 for January plus 64 (bit 6) for July gives 65.
    EXPECT_EQ(t.trigger.monthdays, 16385u);
    EXPECT_EQ(t.trigger.months, 65u);
    // Minute 0, hour 3, days 1 and 15, months 1 and 7, any weekday.
    EXPECT_EQ(ferolt::os::ZeitplanZuCron(t.trigger), QStringLiteral("0 3 1,15 1,7 *"));
}

// The same task passes through several dialogs, so the order counts: each block starts from the
// values that the previous save left.
TEST(Zeitplanung, TheSettingsAndTheirDurations)
{
    ScheduledTask t = aufgabe(TaskTrigger::Daily, QDateTime(QDate(2026, 1, 1), QTime(22, 0)));
    t.settings.limit = QStringLiteral("PT1H");
    zeitplan(t, [](ZeitplanDialog &d) {
        EXPECT_EQ(d.ComboBoxLaufzeit->currentText(), QStringLiteral("1 Stunde"));
        EXPECT_TRUE(d.CheckBoxLaufzeit->isChecked());
    });
    t.settings.limit = QStringLiteral("PT72H");
    EXPECT_EQ(zeitplan(t,
                       [](ZeitplanDialog &d) {
                           EXPECT_FALSE(d.CheckBoxLaufzeit->isChecked());
                           EXPECT_FALSE(d.ComboBoxLaufzeit->isEnabled());
                           // Flag entry 6 unticked: both idle lists and entries 7 and 8 closed.
                           EXPECT_FALSE(d.ComboBoxLeerlauf->isEnabled());
                           EXPECT_FALSE(d.ComboBoxLeerlaufWarten->isEnabled());
                           // The flags are tested bit by bit, since an item can be disabled and
                           // still keep its tick.
                           EXPECT_FALSE(d.CheckListBoxFlags->item(7)->flags() & Qt::ItemIsEnabled);
                           EXPECT_FALSE(d.CheckListBoxFlags->item(8)->flags() & Qt::ItemIsEnabled);
                           EXPECT_FALSE(d.CheckListBoxFlags->item(4)->flags() & Qt::ItemIsUserCheckable);
                           d.accept();
                       }),
              0);
    // Saving with the limit unticked replaces PT72H by a zero duration, so the value changes
    // although the user touched nothing.
    EXPECT_EQ(t.settings.limit, QStringLiteral("PT0S"));

    // Restarts and idle waits are not cron's: a task's values are shown and kept, not offered.
    t.settings.restart = QStringLiteral("PT15M");
    t.settings.idle = QStringLiteral("PT10M");
    t.settings.idleWait = QStringLiteral("PT0M");
    // Added to the existing flags, so the two set by aufgabe stay.
    t.settings.flags |= F::RunOnlyIfIdle;
    EXPECT_EQ(zeitplan(t,
                       [](ZeitplanDialog &d) {
                           // The limit is PT0S at this point and its box unticked; ticking it
                           // offers 8 hours, which the save then stores as PT8H.
                           d.CheckBoxLaufzeit->click();
                           EXPECT_EQ(d.ComboBoxLaufzeit->currentText(), QStringLiteral("8 Stunden"));
                           EXPECT_TRUE(d.CheckBoxNeustart->isChecked());
                           EXPECT_EQ(d.ComboBoxNeustart->currentText(), QStringLiteral("15 Minuten"));
                           EXPECT_EQ(d.ComboBoxLeerlauf->currentText(), QStringLiteral("10 Minuten"));
                           EXPECT_EQ(d.ComboBoxLeerlaufWarten->currentText(), QStringLiteral("0 Minuten"));
                           EXPECT_EQ(d.CheckListBoxFlags->item(6)->checkState(), Qt::Checked);
                           for (QWidget *w : {static_cast<QWidget *>(d.CheckBoxNeustart), static_cast<QWidget *>(d.ComboBoxNeustart),
                                              static_cast<QWidget *>(d.SpinEditNeustartVersuche), static_cast<QWidget *>(d.ComboBoxLeerlauf),
                                              static_cast<QWidget *>(d.ComboBoxLeerlaufWarten)})
                               EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
                           d.CheckBoxNeustart->click();
                           EXPECT_TRUE(d.CheckBoxNeustart->isChecked()) << "a disabled box takes no click";
                           d.accept();
                       }),
              0);
    EXPECT_EQ(t.settings.limit, QStringLiteral("PT8H"));
    // The disabled controls still take part in the save: their values have to come back exactly as
    // they were, or opening the dialog would strip settings that cron merely ignores.
    EXPECT_EQ(t.settings.restart, QStringLiteral("PT15M"));
    EXPECT_EQ(t.settings.idle, QStringLiteral("PT10M"));
    EXPECT_EQ(t.settings.idleWait, QStringLiteral("PT0M"));
    EXPECT_TRUE(t.settings.flags & F::RunOnlyIfIdle);

    // Read-only: "Speichern" is not offered (F10 neither), and saving changes nothing.
    const QByteArrayList vorher = t.toLines();
    EXPECT_EQ(zeitplan(
                  t,
                  [](ZeitplanDialog &d) {
                      QPushButton *speichern = nullptr;
                      for (QPushButton *b : d.findChildren<QPushButton *>())
                          if (b->text() == QStringLiteral("Speichern"))
                              speichern = b;
                      ASSERT_NE(speichern, nullptr);
                      EXPECT_FALSE(speichern->isEnabled());
                      // The shortcut could bypass the disabled button, so it is tried separately;
                      // the dialog must stay open.
                      QTest::keyClick(&d, Qt::Key_F10);
                      EXPECT_TRUE(d.isVisible());
                      d.RadioButtonWoechentlich->setChecked(true);
                      // accept() called directly passes by the button and the key altogether. Even
                      // so the result is -2 and the task keeps its lines.
                      d.accept();
                  },
                  true),
              -2);
    EXPECT_EQ(t.toLines(), vorher);

    // Display text on the left, ISO 8601 duration on the right. Hours and minutes stand behind
    // "PT", days behind "P" alone, and singular and plural are both understood. A text without a
    // number, such as "Sofort", and the empty text come back as they are.
    const std::pair<const char *, const char *> dauern[] = {{"1 Stunde", "PT1H"}, {"12 Stunden", "PT12H"}, {"3 Tage", "P3D"}, {"0 Minuten", "PT0M"},
                                                            {"1 Tag", "P1D"},     {"Sofort", "Sofort"},   {"", ""}};
    for (const auto &[text, iso] : dauern)
        EXPECT_EQ(ZeitplanDialog::DauerUmrechnen(QString::fromUtf8(text)), QString::fromLatin1(iso)) << text;
}
