/*
 * Builds a program folder of its own for each test, opens the main window on it and works the
 * logon area. The constructor prepares the INI file and the process-wide state; a test may then
 * change the databases or the INI file, calls starten() and logs on after that. The database
 * helpers attach by themselves, so they need no window.
 */
#include "MainWindowFixture.h"

#include "DemoCompany.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/RegistryStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

MainWindowTest::MainWindowTest()
{
    testsupport::copyDemoInstallation(ordner.path());
    // The Administrator's "Ferolt" is no initial password here; the prompt for a new one has tests
    // of its own. Enciphered with the installation's keys, which the start reads it with.
    cipherkeys::useInstallationKeys(QFileInfo(iniDatei()).absolutePath() + QLatin1Char('/'));
    // TextVerschluesseln has to run after the keys were chosen above, or the start could not read
    // the value back.
    IniWertSchreiben(iniDatei(), QStringLiteral("System Configuration"), QStringLiteral("AdministratorStartKennwort"),
                     TextVerschluesseln(QStringLiteral("Start 1")));
    NormalerProgrammStart() = true;
    mainWindowHooks() = MainWindowHooks();
    // The alert window keeps its place in the registry: the test's own.
    RegistryStore::setRootFolder(ordner.path() + QStringLiteral("/Registry"));
}

MainWindowTest::~MainWindowTest()
{
    // The window goes while the test's hooks, registry folder and program folder are still in
    // place. It is null when a test never called starten().
    if (fenster)
        fenster->close();
    fenster.reset();
    mainWindowHooks() = MainWindowHooks();
    RegistryStore::setRootFolder(QString());
}

QString MainWindowTest::iniDatei() const { return ordner.path() + QStringLiteral("/Ferolt.ini"); }

void MainWindowTest::demoAusfuehren(const QString &sql)
{
    db::FbConnection c;
    db::ConnectionParams p;
    p.database = ordner.path() + QStringLiteral("/Database/KOPUDB0.fdb");
    p.user = programDatabaseAccount(iniDatei()).user;
    c.attach(p);
    c.executeImmediate(sql);
    c.detach();
}

// Slot 2 is read from KOPUDB2.fdb, the name mandantHinzufuegen gives the copy. A missing row gives
// a marker text, so it differs from an empty value.
QString MainWindowTest::datenbankWert(int slot, const QString &sql) const
{
    db::FbConnection c;
    db::ConnectionParams p;
    p.database = ordner.path() + QStringLiteral("/Database/KOPUDB%1.fdb").arg(slot);
    p.user = programDatabaseAccount(iniDatei()).user;
    c.attach(p);
    db::FbTransaction t(&c);
    const auto v = firstRowValue(&c, &t, sql);
    const QString r = v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
    t.commit();
    c.detach();
    return r;
}

void MainWindowTest::mandantHinzufuegen(int n, const QString &name)
{
    const QString datei = ordner.path() + QStringLiteral("/Database/KOPUDB%1.fdb").arg(n);
    // The copy holds what demoAusfuehren changed before this call, not what it changes later.
    // QFile::copy does not overwrite, so n has to be a slot without a file.
    QFile::copy(ordner.path() + QStringLiteral("/Database/KOPUDB0.fdb"), datei);
    const QString s = QStringLiteral("Database %1").arg(n);
    IniWertSchreiben(iniDatei(), s, QStringLiteral("DBName"), name);
    // For n = 2 the section is "Database 2"; this entry gets the bare name KOPUDB2, the next one
    // the full path with the extension.
    IniWertSchreiben(iniDatei(), s, QStringLiteral("DatabasePath"), QStringLiteral("KOPUDB%1").arg(n));
    IniWertSchreiben(iniDatei(), s, QStringLiteral("DatabaseCompletePath"), datei);
    IniWertSchreiben(iniDatei(), s, QStringLiteral("ServerType"), QStringLiteral("Local"));
}

void MainWindowTest::automatischeAnmeldung()
{
    const QString s = QStringLiteral("LogonSettings");
    IniWertSchreiben(iniDatei(), s, QStringLiteral("AutoLogin"), QStringLiteral("True"));
    IniWertSchreiben(iniDatei(), s, QStringLiteral("DatabaseNo"), QStringLiteral("0"));
    IniWertSchreiben(iniDatei(), s, QStringLiteral("Username"), QStringLiteral("Administrator"));
    IniWertSchreiben(iniDatei(), s, QStringLiteral("Password"), TextVerschluesseln(QStringLiteral("Ferolt")));
}

void MainWindowTest::starten()
{
    // The new window is built before the assignment deletes an old one. A test that restarts
    // therefore closes and resets fenster first, so that two windows never exist together.
    fenster = std::make_unique<TFO_HauptFenster01>(ordner.path());
    fenster->show();
}

void tippen(QWidget *feld, const QString &text)
{
    feld->setFocus();
    // The first character typed replaces the selection. With an empty text the old content stays,
    // merely selected.
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    // Letters beyond ASCII (umlauts) as the keyboard sends them.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(feld, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// True means only that the keys were sent, not that the logon succeeded.
bool MainWindowTest::anmeldenTippen(const QString &name, const QString &kennwort)
{
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    if (!frame)
        return false;
    tippen(frame->cxPopupEditBenutzerName, name);
    tippen(frame->cxTextEditKennwort, kennwort);
    QTest::keyClick(frame->cxTextEditKennwort, Qt::Key_Return);
    return true;
}

bool MainWindowTest::anmelden(const QString &name, const QString &kennwort)
{
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    if (!frame)
        return false;
    frame->cxPopupEditBenutzerName->setText(name);
    frame->cxTextEditKennwort->setText(kennwort);
    frame->ActionAnmelden->trigger();
    // Success shows in the frame having lost its parent. If the action is disabled, trigger() does
    // nothing, the frame stays where it is and the result is false.
    return frame->parentWidget() == nullptr;
}

void MainWindowTest::leerlauf()
{
    // One round can queue work for the next; the fixed number ends the loop even if a timer keeps
    // firing.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
