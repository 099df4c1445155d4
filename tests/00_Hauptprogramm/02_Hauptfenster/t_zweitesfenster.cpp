/*
 * Starts this test program again as separate processes, so that two program windows open one local
 * company at the same time. The parent test passes the folder and the options in environment
 * variables and selects the child's test with a filter. The child connects, logs on and prints
 * lines that begin with "Meldung", "Zeichensatz", "Ergebnis" and "Ende", which the parent reads
 * from the pipe and compares. The first window then waits on its standard input and so keeps the
 * company open until the second has finished. This is done once with the shared engine and once
 * with the machine's default one.
 */
#include "CompanyInstallation.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbEmbeddedEngine.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <iostream>

using testsupport::CompanyInstallation;

namespace {

// The first variable carries the folder and also marks the process as a child. The other two are
// only tested for being set, so their value does not matter.
const char *const kOrdner = "FEROLT_TEST_ZWEITES_FENSTER";
const char *const kGeteilt = "FEROLT_TEST_GETEILTE_ENGINE";
const char *const kWarten = "FEROLT_TEST_WARTEN";

// One program window of its own process: the program's start-up order (engine first), then the
// company of slot 3 and the user's logon, reported on standard output.
struct ProgrammFenster
{
    QProcess prozess;
    // Collects everything read so far, because a line can arrive in several pieces.
    QByteArray ausgabe;

    ProgrammFenster(const QString &ordner, const QString &sperrOrdner, bool geteilt, bool warten)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An inherited FIREBIRD would give the engine another root directory. The lock folder is
        // set instead, the same one for both windows, so that each engine can notice the other.
        env.remove(QStringLiteral("FIREBIRD"));
        env.insert(QString::fromLatin1(kOrdner), ordner);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), sperrOrdner);
        if (geteilt)
            env.insert(QString::fromLatin1(kGeteilt), QStringLiteral("1"));
        if (warten)
            env.insert(QString::fromLatin1(kWarten), QStringLiteral("1"));
        prozess.setProcessEnvironment(env);
        // Without the filter the child would run all tests, including the one that starts it, and
        // so start further processes.
        prozess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ZweitesFensterProzess.*")});
    }
    ~ProgrammFenster()
    {
        // A failed ASSERT leaves the parent test early while the first window is still waiting for
        // its input line; the process is ended here so that it does not outlive the test.
        if (prozess.state() != QProcess::NotRunning) {
            prozess.kill();
            prozess.waitForFinished(5000);
        }
    }
    // Reads until the window has said its result.
    bool ergebnisAbwarten()
    {
        while (!ausgabe.contains("Ergebnis ")) {
            // False when the child ends or stays silent for 60 seconds without having given a
            // result.
            if (!prozess.waitForReadyRead(60000))
                return false;
            ausgabe += prozess.readAllStandardOutput();
        }
        // The text "Ergebnis " can arrive before its number, so reading goes on to the closing
        // line. If that line does not come within 5 seconds, the result still counts as received.
        while (!ausgabe.contains("Ende\n") && prozess.waitForReadyRead(5000))
            ausgabe += prozess.readAllStandardOutput();
        return true;
    }
    // Returns the rest of each line that begins with art, which includes the space: "Ergebnis -1"
    // read with "Ergebnis " gives "-1". Further lines of a message with line breaks lack the
    // prefix and are dropped.
    QStringList zeilen(const char *art) const
    {
        QStringList l;
        for (const QByteArray &z : ausgabe.split('\n'))
            if (z.startsWith(art))
                l << QString::fromUtf8(z.mid(int(qstrlen(art))));
        return l;
    }
    void beenden()
    {
        // The line feed releases the getline in the child. The wait is needed before exitCode can
        // be read.
        prozess.write("\n");
        prozess.closeWriteChannel();
        prozess.waitForFinished(30000);
    }
};

} // namespace

// The side of one program window; runs only when the test below starts this binary for it.
TEST(ZweitesFensterProzess, MeldetSichAn)
{
    const QString ordner = qEnvironmentVariable(kOrdner);
    // In a normal run of the whole test program the variable is missing, and the test is skipped.
    if (ordner.isEmpty())
        GTEST_SKIP() << "a program window of SecondProgramWindow";
    if (qEnvironmentVariableIsSet(kGeteilt)) {
        ASSERT_FALSE(db::useSharedEmbeddedEngine(ordner).isEmpty());
    }
    TGlobal global(ordner);
    setGlobal(&global);
    db::FbConnection verbindung;
    db::TransactionOptions o;
    o.autoCommit = true;
    db::FbTransaction transaktion(&verbindung, o);
    TDatenbanken &d = *global.glDatenbanken;
    d.dbINIOrdner = ordner;
    d.dbDatenbankOrdner = ordner + QStringLiteral("Database/");
    d.dbWiederholungsPauseMs = 10;
    QStringList meldungen;
    // Collects the messages instead of showing them, as nobody could close a dialog in the child.
    d.VerbindungsfehlerAnzeigen = [&](const QString &text, const QString &) { meldungen << text; };
    d.AktualisiereDatenbanken(&verbindung, &transaktion);
    // Stays -1 when the connection to the company is refused, since no user logon is tried then.
    int ergebnis = -1;
    if (d.Anmelden(3)) {
        TBenutzerListe liste;
        liste.BenutzerListeAktualisieren();
        TBenutzer angemeldet;
        ergebnis = liste.BenutzerAnmelden(QStringLiteral("Administrator"), QStringLiteral("Start 123"), angemeldet, ordner, 3);
    }
    // The engine offers the character sets of older databases.
    QString zeichensatz;
    try {
        db::FbCursor q(&verbindung, &transaktion);
        q.sql() << QStringLiteral("select cast('Müller' as varchar(10) character set ISO8859_1) from RDB$DATABASE");
        q.open();
        zeichensatz = q.fieldByIndex(0).asString();
    } catch (const std::exception &e) {
        // In the refused case the query may fail as well. The error text then takes the place of
        // the result, put on one line so that it fits the line format of the report.
        zeichensatz = QString::fromUtf8(e.what()).simplified();
    }
    {
        QTextStream out(stdout);
        for (const QString &m : std::as_const(meldungen))
            out << "Meldung " << m << '\n';
        out << "Zeichensatz " << zeichensatz << '\n';
        out << "Ergebnis " << ergebnis << '\n';
        out << "Ende\n";
    }
    // The end of the block above has flushed the text stream into stdout. This pushes it on into
    // the pipe; otherwise the report could stay in the buffer while the child waits below and the
    // parent would run into its time limit.
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet(kWarten)) {
        std::string zeile;
        // Blocks with the company still open until the parent writes a line or closes the channel.
        std::getline(std::cin, zeile);
    }
    d.Abmelden();
    // The global object is local to this test, so the pointer to it is cleared before it goes out
    // of scope.
    setGlobal(nullptr);
}

// Two program windows on one PC, each its own process with the embedded engine, open the same
// local company: in the program's shared engine both log on; the machine's default engine
// refuses the second with one German message.
TEST(SecondProgramWindow, TwoProcessesOnOneLocalCompany)
{
    struct Fall
    {
        const char *name;
        bool geteilt;
        int zweitesErgebnis;
        bool zweiteMeldung;
    };
    // The second case expects -1 and a message: Anmelden(3) fails there, so no logon code is ever
    // produced.
    const Fall faelle[] = {{"shared engine", true, baAngemeldet, false}, {"machine's default engine", false, -1, true}};
    for (const Fall &fall : faelle) {
        CompanyInstallation inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei")}});
        inst.ownerExecute(3, QStringLiteral("update BAS_USERS set USERPASSWORD = '%1' where ID = -102")
                                 .arg(passwords::makeVerifier(QStringLiteral("Start 123"))));
        // Declared after the installation and before the windows. Destruction runs backwards, so
        // both processes have ended before the lock folder and the company's files go.
        testsupport::TempFolder sperren;
        ProgrammFenster erstes(inst.folder(), sperren.path(), fall.geteilt, true);
        ASSERT_TRUE(erstes.ergebnisAbwarten()) << fall.name << erstes.prozess.readAllStandardError().toStdString();
        EXPECT_EQ(erstes.zeilen("Ergebnis "), QStringList{QString::number(baAngemeldet)}) << fall.name << erstes.ausgabe.toStdString();
        EXPECT_TRUE(erstes.zeilen("Meldung ").isEmpty()) << fall.name;
        EXPECT_EQ(erstes.zeilen("Zeichensatz "), QStringList{QStringLiteral("Müller")}) << fall.name;

        // The second window while the first still holds the company.
        ProgrammFenster zweites(inst.folder(), sperren.path(), fall.geteilt, false);
        ASSERT_TRUE(zweites.ergebnisAbwarten()) << fall.name << zweites.prozess.readAllStandardError().toStdString();
        EXPECT_EQ(zweites.zeilen("Ergebnis "), QStringList{QString::number(fall.zweitesErgebnis)})
            << fall.name << zweites.ausgabe.toStdString();
        const QStringList meldungen = zweites.zeilen("Meldung ");
        if (fall.zweiteMeldung) {
            ASSERT_EQ(meldungen.size(), 1) << fall.name;
            EXPECT_TRUE(meldungen.first().contains(QStringLiteral("bereits in einem anderen Programmfenster"))) << meldungen.first().toStdString();
        } else {
            EXPECT_TRUE(meldungen.isEmpty()) << fall.name << meldungen.join('|').toStdString();
        }
        zweites.prozess.waitForFinished(30000);
        EXPECT_EQ(zweites.prozess.exitCode(), 0) << fall.name;
        // The first window is released only now, after the second has ended, so the two really
        // overlapped.
        erstes.beenden();
        EXPECT_EQ(erstes.prozess.exitCode(), 0) << fall.name;
        if (fall.geteilt) {
            EXPECT_TRUE(QFileInfo::exists(inst.folder() + QStringLiteral("Firebird/firebird.conf")));
        }
    }
}
