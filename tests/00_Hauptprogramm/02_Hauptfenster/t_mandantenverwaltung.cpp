/*
 * Drives the company management window against a temporary installation and checks what the grid,
 * the error balloon, the INI file and the company databases hold afterwards. A test builds an
 * Installation first, adjusts the INI file, permissions or global settings, and then a Window,
 * because the form takes its slots from that state when it opens. Edits go through the form's own
 * entry points or through real clicks and keys; Window::save() or the save button then checks and
 * writes them. The later tests create a company database from an empty slot and compare it with
 * the bare schema and with a fresh demo company.
 */
#include "CompanyInstallation.h"
#include "FreshDatabase.h"
#include "TableContents.h"
#include "ReadOnlyBind.h"
#include "SmallDisk.h"
#include "../01_Haupt-Datenmodul/FileSizeLimit.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_Mandantenverwaltung02.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_MandantenverwaltungDM.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkServerAuswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <QProcess>
#include <QScopeGuard>

#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::CompanyInstallation;
using Form = TFO_Mandantenverwaltung02;

namespace {

// Expected for a name that is empty once trimmed. The tests compare whole strings, so the unusual
// "\n\r" order has to match the form's text exactly.
const QString kLeer = QStringLiteral(
    "Bitte geben Sie hier einen eindeutigen Mandantennamen an.\n\rDer Mandantenname darf nicht leer sein.");
// Expected at the later of two slots whose trimmed names are equal, case included.
const QString kDoppelt = QStringLiteral(
    "Bitte geben Sie hier einen eindeutigen Mandantennamen an.\n\rDer Mandantenname darf nicht doppelt vergeben werden.");
// Expected at the "Aktiv" cell of the first row when no slot is left active.
const QString kKeinMandant =
    QStringLiteral("Bitte wählen Sie hier einen Mandanten aus.\n\rEs muss mindestens ein Mandant ausgewählt sein.");
// The wording for a network workstation, with the advice about leaving the server field empty. A
// single workstation has no such field and gets only the first two sentences.
const QString kVerbindungLang = QStringLiteral(
    "Es konnte keine Verbindung zur Datenbank aufgebaut werden.\n\rBitte wenden Sie sich an Ihren Systemadministrator "
    "oder kontaktieren Sie den Support.\n\r\rWenn Sie auf eine Datenbank zugreifen wollen, die sich nicht im Netzwerk,"
    "\n\rsondern lokal auf Ihrer Festplatte befindet, so lassen Sie dieses Feld einfach leer.");

// Reads from the file on disk and not from the form's WerteNachher, so an expectation on it proves
// that a save reached the file.
QString ini(const CompanyInstallation &inst, int slot, const char *key)
{
    // The section carries the slot number counted from zero: slot 4 is "Database 4", although the
    // grid numbers that row 05.
    return IniWertLesen(inst.iniFile(), QStringLiteral("Database %1").arg(slot), QLatin1String(key));
}

// An installation of a network workstation with the sample company, two local companies and
// slot 4 registered on a server (its file lies in the database folder too).
struct Installation
{
    // Slot 4 points to a server address that the tests expect to be unreachable, so a save with
    // the default slots fails its test connection. Tests that need a successful save, or a
    // different error, first make slot 4 local with DatenbankEingegeben(4, "localhost"). Slots
    // that are not listed start inactive.
    explicit Installation(QList<CompanyInstallation::Slot> slotList = {
                              {0, QStringLiteral("Demodaten")},
                              {3, QStringLiteral("Firma Drei")},
                              {4, QStringLiteral("Filiale"), true, QStringLiteral("10.1.2.3")},
                              {5, QStringLiteral("Firma Fünf")}})
        : inst(slotList)
    {
        // Both paths lead into the temporary folder, so the form reads and writes this
        // installation's INI file. This has to happen before a Window is made.
        TGlobal &g = inst.global();
        g.glPfade->pfINIDatei = inst.folder();
        g.glPfade->pfBenutzerDaten = inst.folder();
        // The network workstation is the default because it shows the server columns. Tests for a
        // single workstation overwrite this after the constructor and before they open the window.
        g.glInstallation->isInstallationsart = isaArbeitsplatz;
    }
    CompanyInstallation inst;
};

// The form together with the data module it works on, opened the way a user sees it, plus short
// readers for its cells and its balloon.
struct Window
{
    // The form is really shown: the balloon, the clicks and the visibility checks depend on a
    // visible window.
    Window() : form(dm) { form.show(); }
    // Row and slot are the same number, so item(4, ...) is slot 4. The item must exist, as its
    // pointer is used unchecked.
    QString cell(int slot, int column) const { return form.cxGridMandanten->item(slot, column)->text(); }
    bool checked(int slot) const { return form.cxGridMandanten->item(slot, Form::spAktiv)->checkState() == Qt::Checked; }
    // Does the two steps of saving without closing the window, so a test can look at the grid and
    // the balloon afterwards. It is true only if the data were written and no error had to be
    // shown.
    bool save()
    {
        // Both calls are made before their results are combined. Written as one && expression, a
        // failed save would skip EingabeFehlerAnzeigen, and the balloon the tests look for would
        // not appear.
        const bool saved = form.MandantenSpeichern();
        const bool ok = form.EingabeFehlerAnzeigen();
        return saved && ok;
    }
    // An empty string stands for "no balloon is showing", so comparing with QString() checks that
    // no error was reported.
    QString balloon() const { return form.BalloonHint1->isShowing() ? form.BalloonHint1->text() : QString(); }
    int balloonRow() const
    {
        // One pixel is taken off so that a point on the border between two rows counts to the
        // upper one. With rows 30 pixels high and no scrolling, y = 150 is the first pixel of row
        // 5, while 149 still lies in row 4.
        return form.cxGridMandanten->rowAt(form.HintKoord.y() - 1);
    }
    // The x position needs no such correction; it is looked up as it stands.
    int balloonColumn() const { return form.cxGridMandanten->columnAt(form.HintKoord.x()); }

    // Declared before the form, which takes it in its constructor. Members are destroyed in
    // reverse order, so the module also outlives the form.
    TFO_MandantenverwaltungDM dm;
    Form form;
};

// The raw content, used to show that a refused save has not touched a file, not even its line
// order or spacing. A file that cannot be opened reads as an empty array.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// Covers the first filling of the grid from the INI file, with an active local slot, a slot on a
// server, an inactive slot and the sample company.
TEST(CompanyManagement, ShowsTheSlotsOfTheIniFile)
{
    Installation i;
    Window w;
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("Mandantenverwaltung"));
    // The number shown is the slot plus one, padded to two digits: slot 0 shows 01 and slot 9
    // shows 10.
    EXPECT_EQ(w.cell(0, Form::spNummer), QStringLiteral("01"));
    EXPECT_EQ(w.cell(9, Form::spNummer), QStringLiteral("10"));
    EXPECT_TRUE(w.checked(3));
    EXPECT_EQ(w.cell(3, Form::spName), QStringLiteral("Firma Drei"));
    EXPECT_EQ(w.cell(3, Form::spDatenbank), QStringLiteral("Lokale Datenbank"));
    EXPECT_EQ(w.cell(4, Form::spDatenbank), QStringLiteral("10.1.2.3"));
    // The server flag in the slot list of Installation ends up here as "not local", and the cell
    // shows the address instead of "Lokale Datenbank".
    EXPECT_FALSE(w.form.WerteNachher[4].Lokal);
    EXPECT_FALSE(w.checked(6));
    // An inactive row shows this placeholder instead of a name. The slot may still hold one, which
    // matters for the check on duplicates.
    EXPECT_EQ(w.cell(6, Form::spName), QStringLiteral("(nicht aktiviert)"));
    EXPECT_TRUE(w.form.cxGridMandanten->isColumnHidden(Form::spIndex));
    EXPECT_FALSE(w.form.cxGridMandanten->isColumnHidden(Form::spDatenbank));

    // Slot 0 and inactive slots cannot be edited; active ones can.
    EXPECT_FALSE(w.form.ZeileBearbeitbar(0));
    EXPECT_FALSE(w.form.OpenButton(0)->isEnabled());
    EXPECT_FALSE(w.form.ZeileBearbeitbar(6));
    EXPECT_TRUE(w.form.ZeileBearbeitbar(3));
    EXPECT_TRUE(w.form.OpenButton(3)->isEnabled());
    // The flag on the item is what lets the grid open an editor, so it has to agree with
    // ZeileBearbeitbar for the same row.
    EXPECT_TRUE(w.form.cxGridMandanten->item(3, Form::spName)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(w.form.cxGridMandanten->item(0, Form::spName)->flags() & Qt::ItemIsEditable);
}

// Without the server columns a connection error has no server cell to point at, so both the text
// and the place of the balloon change.
TEST(CompanyManagement, SingleWorkstationHidesTheServerColumns)
{
    Installation i;
    // Set between Installation and Window, because the form chooses its columns when it opens.
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    Window w;
    EXPECT_TRUE(w.form.cxGridMandanten->isColumnHidden(Form::spDatenbank));
    EXPECT_TRUE(w.form.cxGridMandanten->isColumnHidden(Form::spOpen));
    EXPECT_FALSE(w.form.LabelText2->isVisible());
    // A failed test connection names no server field here, and the balloon sits at the name.
    EXPECT_FALSE(w.save());
    EXPECT_EQ(w.balloon(), QStringLiteral("Es konnte keine Verbindung zur Datenbank aufgebaut werden.\n\rBitte wenden Sie "
                                          "sich an Ihren Systemadministrator oder kontaktieren Sie den Support."));
    // Slot 4 is still registered on 10.1.2.3. Hiding the column does not make the slot local, so
    // its test connection is the one that fails.
    EXPECT_EQ(w.balloonRow(), 4);
    EXPECT_EQ(w.balloonColumn(), int(Form::spName));
}

// Four ways to say "this computer" must end in the same INI entries, whatever was typed.
TEST(CompanyManagement, LocalEntriesInTheDatabaseCellAreWrittenAsLocal)
{
    // The last value is an empty entry, which counts as local too. The spelling of localhost does
    // not matter, and neither does the last part of a 127 address.
    for (const QString &typed : {QStringLiteral("localhost"), QStringLiteral("LocalHost"), QStringLiteral("127.0.0.5"),
                                 QString()}) {
        SCOPED_TRACE(typed.toStdString());
        Installation i;
        Window w;
        // Hands over the text as a finished edit of the cell would, without opening an editor.
        w.form.DatenbankEingegeben(4, typed);
        EXPECT_EQ(w.cell(4, Form::spDatenbank), QStringLiteral("Lokale Datenbank"));
        EXPECT_TRUE(w.form.WerteNachher[4].Lokal);
        ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
        EXPECT_EQ(ini(i.inst, 4, "ServerType"), QStringLiteral("Local"));
        EXPECT_EQ(ini(i.inst, 4, "ServerIP"), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(ini(i.inst, 4, "DBName"), QStringLiteral("Filiale"));
        // The short database name is built from the slot number, KOPUDB4 for slot 4, and does not
        // depend on the company's name.
        EXPECT_EQ(ini(i.inst, 4, "DatabasePath"), QStringLiteral("KOPUDB4"));
        // The file the engine reports after the test connection.
        EXPECT_EQ(ini(i.inst, 4, "DatabaseCompletePath"), i.inst.databaseFile(4));
    }
}

// The counterpart of the local entries: an address outside the local ones is kept exactly as
// typed. Nothing is saved here, so no connection to it is tried.
TEST(CompanyManagement, AServerAddressStaysRemote)
{
    Installation i;
    Window w;
    w.form.DatenbankEingegeben(3, QStringLiteral("192.168.7.1"));
    EXPECT_EQ(w.cell(3, Form::spDatenbank), QStringLiteral("192.168.7.1"));
    EXPECT_FALSE(w.form.WerteNachher[3].Lokal);
    EXPECT_EQ(w.form.WerteNachher[3].DatenbankPfad, QStringLiteral("192.168.7.1"));
}

// A server's port, as Firebird writes it ("host/3050"), comes from the INI file into the "Datenbank"
// cell, is typed there, and is the port the test connection knocks at.
TEST(CompanyManagement, TheDatabaseCellTakesAServersPort)
{
    // The port is written into the file before the window opens, so the first check covers reading
    // it and the typing afterwards covers entering it.
    Installation i;
    IniWertSchreiben(i.inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerIP"), QStringLiteral("10.1.2.3/3050"));
    Window w;
    EXPECT_EQ(w.cell(4, Form::spDatenbank), QStringLiteral("10.1.2.3/3050"));
    QTableWidget *g = w.form.cxGridMandanten;
    g->setCurrentCell(4, Form::spDatenbank);
    g->editItem(g->item(4, Form::spDatenbank));
    // The grid places its cell editor as a child of the viewport, so it can be found there as soon
    // as editItem has opened it.
    auto *editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Selects the old address so that the typed text replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("vm.invalid/3051"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell takes the text only after the key event has been handled, so pending events must
    // run before the cell is read.
    QApplication::processEvents();
    EXPECT_EQ(w.cell(4, Form::spDatenbank), QStringLiteral("vm.invalid/3051"));
    EXPECT_FALSE(w.form.WerteNachher[4].Lokal);
    EXPECT_EQ(w.form.WerteNachher[4].DatenbankPfad, QStringLiteral("vm.invalid/3051"));

    // A listener that takes each connection and closes it at once, so the attachment fails quickly.
    std::atomic<int> port{0}, verbindungen{0};
    // Tells the listener thread to stop. It is atomic, like the two counters, because both threads
    // use it without a lock.
    std::atomic<bool> ende{false};
    // The listener needs a thread of its own, since the connection test below blocks this one. The
    // server object is made inside the thread that uses it, and waiting with a timeout there needs
    // no event loop.
    std::thread hoerer([&] {
        QTcpServer dienst;
        // Port 0 lets the system choose a free port. The chosen number is then passed to the test
        // through the atomic variable.
        dienst.listen(QHostAddress::LocalHost, 0);
        port = dienst.serverPort();
        // Each wait lasts at most 20 ms, so the loop notices the stop flag soon after it is set,
        // even if nobody connects.
        while (!ende)
            if (dienst.waitForNewConnection(20)) {
                QTcpSocket *c = dienst.nextPendingConnection();
                // Counted before the connection is dropped, so the count is already raised when
                // the client sees its attachment fail.
                ++verbindungen;
                c->abort();
                delete c;
            }
    });
    // Zero means that the listener is not up yet. Without this wait the address below could be
    // built with port 0.
    while (port == 0)
        std::this_thread::yield();
    // The default port is set to one that was free a moment ago and whose server is closed again
    // when the lambda returns. If the port in the address were ignored, the attempt would go there
    // and the listener would count nothing.
    w.dm.ServerPort = [] { QTcpServer s; s.listen(QHostAddress::LocalHost, 0); return int(s.serverPort()); }();
    // The expected result is failure, because the listener speaks no database protocol. What
    // matters is which port was tried, and the counter shows that.
    EXPECT_FALSE(w.form.DatenbankVerbindungTesten(QStringLiteral("KOPUDB4"), 4, QStringLiteral("127.0.0.1/%1").arg(port.load()), false));
    // Has to come before join(), which would otherwise wait for a loop that does not end.
    ende = true;
    hoerer.join();
    EXPECT_GT(verbindungen.load(), 0);
}

// Names are compared after trimming and with regard to case, and an error stops the save before
// the INI file changes.
TEST(CompanyManagement, NameRules)
{
    // "lower" is the name for slot 3 and "higher" the name for slot 5, that is, by slot number and
    // not by sorting.
    struct Case
    {
        const char *lower;
        const char *higher;
        bool accepted;
    };
    const Case cases[] = {
        {"Firma", "firma ", true},  // trimmed, case-sensitive
        {"Firma", " Firma", false}, // equal once trimmed
        {"Firma", "Firma", false},
        {"Firma", "   ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lower) + "|" + c.higher);
        Installation i;
        // Taken before the window opens, so a write made merely by opening it would show up as
        // well.
        const QByteArray vorher = bytes(i.inst.iniFile());
        Window w;
        w.form.NameEingegeben(3, QString::fromUtf8(c.lower));
        w.form.NameEingegeben(5, QString::fromUtf8(c.higher));
        // Removes the connection error of slot 4, so the names alone decide whether the save
        // succeeds.
        w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
        EXPECT_EQ(w.save(), c.accepted) << qPrintable(w.form.HintText);
        if (c.accepted) {
            // Trimming serves only the comparison. "firma " is written with its trailing blank.
            EXPECT_EQ(ini(i.inst, 5, "DBName"), QStringLiteral("firma "));
            continue;
        }
        // Three blanks trim to nothing and give the message for an empty name; the other refused
        // cases give the one for a duplicate. Either way the balloon sits at slot 5, the later
        // slot of the pair.
        EXPECT_EQ(w.balloon(), QString(c.higher).trimmed().isEmpty() ? kLeer : kDoppelt);
        EXPECT_EQ(w.balloonRow(), 5);
        EXPECT_EQ(w.balloonColumn(), int(Form::spName));
        EXPECT_EQ(bytes(i.inst.iniFile()), vorher);
    }
}

// A name stays taken even if its slot is not an ordinary active one. Otherwise a slot switched on
// again later could bring back a name that is already in use.
TEST(CompanyManagement, InactiveAndSampleSlotsBlockTheirNames)
{
    {
        Installation i;
        Window w;
        w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
        // The name of the sample company in slot 0, which cannot be edited but still takes part in
        // the check.
        w.form.NameEingegeben(5, QStringLiteral("Demodaten"));
        EXPECT_FALSE(w.save());
        EXPECT_EQ(w.balloon(), kDoppelt);
        EXPECT_EQ(w.balloonRow(), 5);
    }
    {
        Installation i;
        Window w;
        w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
        w.form.AktivUmschalten(3); // deactivated, still holds "Firma Drei"
        EXPECT_EQ(w.cell(3, Form::spName), QStringLiteral("(nicht aktiviert)"));
        // The grid shows slot 3 as not activated by now, yet the name it keeps still collides with
        // this one.
        w.form.NameEingegeben(5, QStringLiteral("Firma Drei"));
        EXPECT_FALSE(w.save());
        EXPECT_EQ(w.balloon(), kDoppelt);
    }
}

// At least one company has to remain active; the save is refused before anything is written.
TEST(CompanyManagement, NoActiveSlotGivesTheBalloonAtTheFirstRow)
{
    Installation i;
    const QByteArray vorher = bytes(i.inst.iniFile());
    Window w;
    // These are the four slots that Installation registers. Each toggle switches an active slot
    // off, so none is left.
    for (int n : {0, 3, 4, 5})
        w.form.AktivUmschalten(n);
    for (int n = 0; n < 10; ++n)
        EXPECT_FALSE(w.checked(n));
    EXPECT_FALSE(w.save());
    EXPECT_EQ(w.balloon(), kKeinMandant);
    EXPECT_EQ(w.balloonRow(), 0);
    // The balloon points at the check box, because ticking a slot is what resolves this error.
    EXPECT_EQ(w.balloonColumn(), int(Form::spAktiv));
    EXPECT_EQ(bytes(i.inst.iniFile()), vorher);
    // The error is shown once; the next check starts clean.
    EXPECT_EQ(w.dm.EingabeFehler, 0);
    EXPECT_EQ(w.dm.DatensatzPruefung(), QString());
}

// Switching a slot on fills in a name of its own and opens the row for editing, except for slot 0.
TEST(CompanyManagement, ActivatingASlot)
{
    Installation i;
    Window w;
    w.form.AktivUmschalten(7);
    EXPECT_TRUE(w.checked(7));
    // The proposed name uses the slot number from zero, so the row numbered 08 becomes "Mandant
    // 7".
    EXPECT_EQ(w.cell(7, Form::spName), QStringLiteral("Mandant 7"));
    EXPECT_TRUE(w.form.ZeileBearbeitbar(7));
    // Slot 0 comes back as the sample data whatever its section said.
    w.form.AktivUmschalten(0);
    // The first toggle switched the slot off and this one switches it on again, which is when the
    // name is set anew.
    w.form.AktivUmschalten(0);
    EXPECT_EQ(w.cell(0, Form::spName), QStringLiteral("Demodaten"));
    EXPECT_FALSE(w.form.ZeileBearbeitbar(0));
}

// A slot whose file entries name neither a type nor a server counts as remote with an unknown
// address, and the save must not accept it.
TEST(CompanyManagement, ASlotWithoutServerFailsItsTestConnection)
{
    Installation i;
    // Both entries are emptied, since either could still tell the form where the database lies.
    IniWertSchreiben(i.inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerType"), QString());
    IniWertSchreiben(i.inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerIP"), QString());
    Window w;
    // Empty entries in the file are not taken as local, whereas an empty text typed into the cell
    // is.
    EXPECT_FALSE(w.form.WerteNachher[4].Lokal);
    EXPECT_EQ(w.cell(4, Form::spDatenbank), QString());
    EXPECT_FALSE(w.save());
    EXPECT_EQ(w.balloon(), kVerbindungLang);
    EXPECT_EQ(w.balloonRow(), 4);
    EXPECT_EQ(w.balloonColumn(), int(Form::spDatenbank));
    // A connection failure replaces a name error of the same slot.
    w.form.NameEingegeben(4, QStringLiteral("Firma Drei"));
    // Slot 4 now has two errors at once, a duplicate of slot 3's name and no reachable server. The
    // balloon has room for one, and the connection error wins.
    EXPECT_FALSE(w.save());
    EXPECT_EQ(w.balloon(), kVerbindungLang);
    // Making it local lets it pass.
    w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
    // The duplicate name has to go as well. With the connection repaired, it would be the next
    // reason to refuse the save.
    w.form.NameEingegeben(4, QStringLiteral("Filiale"));
    EXPECT_TRUE(w.save()) << qPrintable(w.form.HintText);
}

// A save compares the slots with their state at opening and writes those that differ, so entries
// of untouched companies stay as they are.
TEST(CompanyManagement, OnlyChangedSlotsAreWritten)
{
    Installation i;
    {
        // Nothing changed: the file stays as it is, byte for byte.
        IniWertSchreiben(i.inst.iniFile(), QStringLiteral("Database 4"), QStringLiteral("ServerType"), QStringLiteral("Local"));
        // Taken after slot 4 was made local directly in the file. The form therefore opens with a
        // state that can be saved without a single edit.
        const QByteArray vorher = bytes(i.inst.iniFile());
        Window w;
        ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
        EXPECT_EQ(bytes(i.inst.iniFile()), vorher);
    }
    // A second window on the same file. The one in the block above is already destroyed, so its
    // state cannot mix with this one.
    Window w;
    w.form.AktivUmschalten(5);
    ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
    // Switching a slot off clears its entries in the file when it is saved; the company in slot 3
    // next to it keeps its own.
    EXPECT_EQ(ini(i.inst, 5, "DBName"), QString());
    EXPECT_EQ(ini(i.inst, 5, "DatabaseCompletePath"), QString());
    EXPECT_EQ(ini(i.inst, 3, "DBName"), QStringLiteral("Firma Drei"));
    EXPECT_EQ(ini(i.inst, 3, "DatabaseCompletePath"), i.inst.databaseFile(3));
}

// If the INI file cannot be written, the save reports it and the old content remains complete.
TEST(CompanyManagement, AFailedWriteLeavesTheOldFile)
{
    Installation i;
    const QByteArray vorher = bytes(i.inst.iniFile());
    // Takes away the right to write but leaves reading, so the window can still open with the
    // file's slots.
    QFile(i.inst.iniFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Window w;
    // There has to be a change to write. Without one the save would leave the file alone and could
    // not fail on it.
    w.form.NameEingegeben(3, QStringLiteral("Neuer Name"));
    w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
    EXPECT_FALSE(w.save());
    EXPECT_EQ(w.balloon(), QStringLiteral("Die Daten konnten nicht gespeichert werden.\n\rBitte wenden Sie sich an Ihren "
                                          "Systemadministrator oder kontaktieren Sie den Support."));
    // The message concerns the whole file, so it stands at the first row and not at the changed
    // slots 3 and 4.
    EXPECT_EQ(w.balloonRow(), 0);
    QFile(i.inst.iniFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytes(i.inst.iniFile()), vorher);
}

// Switching off the company that is in use needs a confirmation. "No" must leave everything as it
// was, and "Yes" only notes the logoff for later.
TEST(CompanyManagement, DeactivatingTheLoggedOnCompanyAsksFirst)
{
    Installation i;
    TDatenbanken &d = *i.inst.global().glDatenbanken;
    // Makes slot 3 the company in use. Without a logon, switching it off would ask nothing.
    ASSERT_TRUE(d.Anmelden(3));
    Window w;
    // Answers the form's message boxes from a queue and records them, so no dialog waits for a
    // person.
    ferolt::ui::ScriptedResponder antworten;
    antworten.queue(ferolt::ui::ButtonNo);
    w.form.AktivUmschalten(3);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().caption, QStringLiteral("Aktiven Mandanten deaktivieren"));
    EXPECT_TRUE(antworten.last().text.startsWith(QLatin1String("Sie sind derzeit mit dem Mandanten Firma Drei am System")));
    EXPECT_TRUE(antworten.last().text.endsWith(QStringLiteral("Möchten Sie den Mandanten Firma Drei wirklich deaktivieren ?")));
    EXPECT_TRUE(w.checked(3));
    // Both the check box and the data behind it must be unchanged after "No"; the grid alone could
    // show a stale state.
    EXPECT_TRUE(w.form.WerteNachher[3].Aktiv);
    EXPECT_FALSE(w.dm.AktivenMandantenAbmelden);

    antworten.queue(ferolt::ui::ButtonYes);
    w.form.AktivUmschalten(3);
    EXPECT_FALSE(w.checked(3));
    EXPECT_TRUE(w.dm.AktivenMandantenAbmelden);
    // Activating it again withdraws the logoff.
    w.form.AktivUmschalten(3);
    EXPECT_FALSE(w.dm.AktivenMandantenAbmelden);
    // The logged-on company is proven on the main connection.
    w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
    EXPECT_TRUE(w.save()) << qPrintable(w.form.HintText);
    // Testing slot 3 during the save must not cost the session its connection.
    EXPECT_TRUE(i.inst.mainConnection().isConnected());
}

// An automatic logon to a company that has been switched off could not work any more, so the save
// moves it to another slot and tells the user.
TEST(CompanyManagement, TheAutomaticLogonMovesToTheFirstActiveSlot)
{
    Installation i;
    TAutomatischeAnmeldung &a = *i.inst.global().glAutomatischeAnmeldung;
    // The setting is placed in the global object before the window opens. It names slot 3, the one
    // that is switched off below.
    a.aaAktiv = true;
    a.aaDatenbankNummer = 3;
    Window w;
    w.form.AktivUmschalten(0); // slot 0 off: slot 4 (after the local fix) is the first active one
    w.form.AktivUmschalten(3);
    w.form.DatenbankEingegeben(4, QStringLiteral("localhost"));
    // Every message is answered with OK, as this one only informs. The count that follows makes
    // sure that there was just one.
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    ASSERT_TRUE(w.save()) << qPrintable(w.form.HintText);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QLatin1String("Sie haben den Mandanten Firma Drei deaktiviert.")));
    EXPECT_TRUE(antworten.last().text.contains(QLatin1String("ab jetzt mit dem Mandanten Filiale anmelden")));
    // The slots 0 and 3 are off, and 1 and 2 were never active, so 4 is the lowest active slot.
    EXPECT_EQ(a.aaDatenbankNummer, 4);
    // The new number must also be in the file, or the next start would still use the old slot.
    EXPECT_EQ(IniWertLesen(i.inst.iniFile(), QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo")),
              QStringLiteral("4"));
}

// Tests the function the main program calls, which opens the window modally and returns 1 after
// saving and 2 after cancelling.
TEST(CompanyManagement, EntryRoutineSavesOrCancels)
{
    Installation i;
    bool deaktiviert = true;
    // The call below blocks until the window closes, so the user's part is queued beforehand. A
    // timer of 0 ms fires as soon as the modal window's event loop runs.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->NameEingegeben(3, QStringLiteral("Umbenannt"));
        form->DatenbankEingegeben(4, QStringLiteral("localhost"));
        form->ActionSchliessen->trigger();
    });
    EXPECT_EQ(MandantenverwaltungAnzeigen(deaktiviert), 1);
    // Starts as true to prove that the function sets it. No company in use was switched off here,
    // so it comes back as false.
    EXPECT_FALSE(deaktiviert);
    EXPECT_EQ(ini(i.inst, 3, "DBName"), QStringLiteral("Umbenannt"));
    // The company list follows the file when the window closes.
    EXPECT_EQ(i.inst.global().glDatenbanken->dbHoleDatenbank(3)->dbDatenbankName, QStringLiteral("Umbenannt"));

    // The same way in, but left by the cancel action. The new name must be dropped, and the file
    // keeps the name from the first round.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->NameEingegeben(3, QStringLiteral("Verworfen"));
        form->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(MandantenverwaltungAnzeigen(deaktiviert), 2);
    EXPECT_EQ(ini(i.inst, 3, "DBName"), QStringLiteral("Umbenannt"));
}

// Picking a server from the network list is a choice of its own and is treated differently from
// typing into the cell.
TEST(CompanyManagement, TheServerIsPickedFromTheNetwork)
{
    Installation i;
    // Replaces the search of the real network with a fixed list of one computer, so the result
    // does not depend on where the test runs.
    setNetzwerkAnsichtQuelle([] { return QStringList{QStringLiteral("localhost")}; });
    Window w;
    // The click on the button opens the selection as a modal window, so its confirmation has to be
    // queued before the click.
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<TFO_NetzwerkServerAuswahl01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->ActionUebernehmen->trigger();
    });
    w.form.OpenButton(3)->click();
    // The source is set for the whole process, not for this window, so it is reset before other
    // tests run.
    setNetzwerkAnsichtQuelle({});
    EXPECT_EQ(w.cell(3, Form::spDatenbank), QStringLiteral("localhost (127.0.0.1)"));
    EXPECT_EQ(w.form.WerteNachher[3].DatenbankPfad, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(w.form.WerteNachher[3].Lokal);
}

namespace {

// Activates a slot by a click on its "Aktiv" cell and types the name into the cell that opens for it.
void mandantEintippen(Window &w, int slot, const QString &name)
{
    QTableWidget *g = w.form.cxGridMandanten;
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the table itself.
    const QRect r = g->visualItemRect(g->item(slot, Form::spAktiv));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    auto *editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << "the name cell opens for typing";
    // The cell opens with the proposed name, such as "Mandant 2". Selecting all of it lets the
    // typed name take its place.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the cell takes the text a moment later
}

// The first column of each row of a query on a database file.
QStringList werte(const QString &datei, const QString &sql)
{
    // A connection of its own, separate from the program's main connection, opened for this one
    // query and closed again.
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datei));
    db::FbTransaction t(&c);
    db::FbQuery q(&c, &t);
    q.sql() << sql;
    q.open();
    QStringList r;
    // The values are trimmed because fixed-length columns come back filled with blanks, as the
    // table names in Firebird's system tables do.
    for (q.first(); !q.eof(); q.next())
        r << q.fieldByIndex(0).asString().trimmed();
    // Query, transaction and connection are ended in this order, each before the one it depends
    // on.
    q.close();
    t.commit();
    c.detach();
    return r;
}

// Lists the relations that do not belong to the system, views included. A missing system flag
// counts as 0, and the sorting lets two databases be compared directly.
QStringList tabellen(const QString &datei)
{
    return werte(datei, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                       "order by 1"));
}

} // namespace

// "Ferolt.ini" read-only: the new company's database is not left made without its entry, and
// once the file may be written the same save makes the company.
TEST(CompanyManagement, AReadOnlyIniLeavesNoNewCompanyHalfMade)
{
    // Only the sample company is registered, so slot 2 is free and saving it means creating its
    // database.
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    const QString datei = i.inst.databaseFile(2);
    const QByteArray vorher = bytes(i.inst.iniFile());
    // Done before the window opens, and only to the INI file. The folder for the databases stays
    // writable, so creating the database would be possible.
    QFile(i.inst.iniFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    Window w;
    mandantEintippen(w, 2, QStringLiteral("Weber Holzbau"));
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    EXPECT_EQ(w.balloon(), QStringLiteral("Die Daten konnten nicht gespeichert werden.\n\rBitte wenden Sie sich an Ihren "
                                          "Systemadministrator oder kontaktieren Sie den Support."));
    EXPECT_TRUE(w.form.isVisible());
    // Neither the finished database nor the working file ending in ".neu" may remain, since a
    // later attempt would stumble over them.
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral(".neu")));
    // The message about a newly created database must not appear for one that does not exist.
    EXPECT_TRUE(antworten.requests().isEmpty());
    QFile(i.inst.iniFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytes(i.inst.iniFile()), vorher);

    // The same window is used without typing again: the refused save has kept the entered name.
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    EXPECT_EQ(w.balloon(), QString());
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(ini(i.inst, 2, "DBName"), QStringLiteral("Weber Holzbau"));
}

// The main path of creating a company: activate a free slot, name it, save, then check the INI
// entries and the content of the new database.
TEST(CompanyManagement, ActivatingAnEmptySlotMakesItsCompanyDatabase)
{
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    const QString datei = i.inst.databaseFile(2);
    // Confirms the starting point. With a file already there, the form would ask about it instead
    // of creating one.
    ASSERT_FALSE(QFileInfo::exists(datei));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    Window w;
    // Opened at its left edge: the slot numbers and "Aktiv" are in view.
    EXPECT_EQ(w.form.cxGridMandanten->horizontalScrollBar()->value(), 0);
    mandantEintippen(w, 2, QStringLiteral("Weber Holzbau"));
    EXPECT_EQ(w.cell(2, Form::spName), QStringLiteral("Weber Holzbau"));
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    ASSERT_EQ(w.balloon(), QString());
    EXPECT_FALSE(w.form.isVisible()) << "saved and closed";

    ASSERT_TRUE(QFileInfo::exists(datei));
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral(".neu")));
    // Exactly one message: the notice that the database was created and how to log on to it.
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Die Datenbank des Mandanten \"Weber Holzbau\" wurde neu angelegt")));
    EXPECT_TRUE(antworten.last().text.contains(QStringLiteral("\"Administrator\" mit seinem Anfangskennwort")));

    EXPECT_EQ(ini(i.inst, 2, "DBName"), QStringLiteral("Weber Holzbau"));
    EXPECT_EQ(ini(i.inst, 2, "DatabasePath"), QStringLiteral("KOPUDB2"));
    EXPECT_EQ(ini(i.inst, 2, "ServerType"), QStringLiteral("Local"));
    EXPECT_EQ(ini(i.inst, 2, "ServerIP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ini(i.inst, 2, "DatabaseCompletePath"), datei);

    // The schema's tables and version, the set-up still to come, and nothing of the demo.
    testsupport::FreshDatabase schema;
    // The schema database is released here, because the queries below open its file with
    // connections of their own.
    schema.connection().detach();
    // Compares with a database made straight from the schema, so a table added to the schema later
    // needs no change in this test.
    EXPECT_EQ(tabellen(datei), tabellen(schema.path()));
    EXPECT_EQ(werte(datei, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -10")),
              QStringList{QString::fromLatin1(DatenbankProgrammVersion)});
    EXPECT_EQ(werte(datei, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -8")), QStringList{"0"});
    EXPECT_EQ(werte(datei, QStringLiteral("select USERNAME from BAS_USERS where HIDDEN = 0")), QStringList{"Administrator"});
    // The counts are compared with those of the bare schema and not with zero, as the schema may
    // bring rows of its own. For the invoices, zero is checked in addition.
    for (const char *tabelle : {"BAS_CONTACTS", "BAS_PRODUCTS", "BAS_COMPANY", "MOV_INVOICES", "MOV_OFFERS", "BAS_BANKINGACCOUNTS"}) {
        const QString zaehlen = QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle));
        EXPECT_EQ(werte(datei, zaehlen), werte(schema.path(), zaehlen)) << tabelle;
    }
    EXPECT_EQ(werte(datei, QStringLiteral("select count(*) from MOV_INVOICES")), QStringList{"0"});
    // But the rows a first customer, product and invoice need, as the demo company has them.
    EXPECT_EQ(werte(datei, QStringLiteral("select LABEL_L01 from SUP_SALUTATIONS order by ID")),
              (QStringList{"Herr", "Frau", "Familie", "Firma"}));
    EXPECT_EQ(werte(datei, QStringLiteral("select LABEL_L01 from SUP_TITLES order by ID")), (QStringList{"Dr.", "Prof."}));
    EXPECT_EQ(werte(datei, QStringLiteral("select CURRENCY_CODE from SUP_CURRENCIES where DEFAULT_CURRENCY = -1")), QStringList{"EUR"});
    // The year is fixed in the query, so the result does not change with the date of the test run.
    // Each row is joined to one text: country 1 with 19 and 7 percent gives "1:19.00/7.00".
    EXPECT_EQ(werte(datei, QStringLiteral("select COUNTRYID || ':' || VAT1_PERCENT || '/' || VAT2_PERCENT from SUP_VATCODES "
                                          "where YEAR_FROM <= 2027 and YEAR_UNTIL >= 2027 order by COUNTRYID")),
              (QStringList{"1:19.00/7.00", "2:20.00/10.00", "3:8.10/2.60"}));
    EXPECT_EQ(werte(datei, QStringLiteral("select LABEL_L01 from SUP_PRODUCT_ENTITIES where DEFAULT_ENTITY = -1")), QStringList{"Stück"});
    EXPECT_EQ(werte(datei, QStringLiteral("select PAYDAYS from SUP_PAYMENT_CONDITIONS where DEFAULT_FOR_INVOICES = -1")), QStringList{"30"});
    EXPECT_EQ(werte(datei, QStringLiteral("select count(*) from SUP_DELIVERY_CONDITIONS where DEFAULT_FOR_INVOICES = -1")), QStringList{"1"});
    // The installation's folders for the Administrator and for user 0, the pattern of new users.
    const QString ordner = QDir(i.inst.folder()).absolutePath() + QLatin1Char('/');
    // The order follows the setting types in the query: 1 for reports, 5 for documents, 6 for the
    // archive and 58 for the export.
    const QStringList erwartet{ordner + "Reports/", ordner + "Dokumente/", ordner + "Archiv/", ordner + "Export/"};
    for (int benutzer : {0, -102})
        EXPECT_EQ(werte(datei, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = %1 and "
                                              "SETTING_TYPE in (1, 5, 6, 58) order by SETTING_TYPE").arg(benutzer)),
                  erwartet) << benutzer;

    // Saved again, the existing database is proven and kept as it is.
    i.inst.ownerExecute(2, QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = 'gearbeitet' where ID = -9"));
    // The first window closed itself when it saved, so the second save needs a new one, which
    // finds slot 2 already registered.
    Window nochmal;
    EXPECT_TRUE(nochmal.save()) << qPrintable(nochmal.form.HintText);
    EXPECT_EQ(werte(datei, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -9")),
              QStringList{"gearbeitet"});
}

namespace {

// Slot 2 is made in the folder and fails: the balloon says why at its row, no file is left, the
// INI stays as it was, and no question was asked.
void erwarteAbgelehntesAnlegen(Installation &i, const QString &ordner, bool vollePlatte)
{
    // Slot 0 is the logged-on company, proven on its connection wherever new ones are made.
    ASSERT_TRUE(i.inst.global().glDatenbanken->Anmelden(0));
    // Changed only after the logon, because the file of slot 0 lies in the original folder. From
    // here on, new databases go to the given one.
    i.inst.global().glDatenbanken->dbDatenbankOrdner = ordner;
    const QByteArray vorher = bytes(i.inst.iniFile());
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    Window w;
    mandantEintippen(w, 2, QStringLiteral("Weber Holzbau"));
    {
        // Only while it saves: a limit on the size of the files this process writes is a full disk
        // for any user, root too. Above the engine's lock files (1 MB, mapped), far below a new
        // company database (some 17 MB).
        std::optional<FileSizeLimit> grenze;
        // The limit is 4 * 1024 * 1024 = 4194304 bytes. It lives in an optional so that it is set
        // only for the full disk and lifted at the end of the block, before the checks run.
        if (vollePlatte)
            grenze.emplace(4 * 1024 * 1024);
        QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    }
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_TRUE(w.balloon().startsWith(QStringLiteral("Die Datenbank \"%1KOPUDB2.fdb\" kann nicht angelegt werden.").arg(ordner)))
        << qPrintable(w.balloon());
    EXPECT_TRUE(w.balloon().contains(QStringLiteral("genug Speicherplatz frei ist")));
    EXPECT_EQ(w.balloonRow(), 2);
    // The pattern also catches the working file with its ending ".neu", and hidden or special
    // files are included.
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("KOPUDB*")}, QDir::Files | QDir::System | QDir::Hidden), QStringList());
    EXPECT_EQ(bytes(i.inst.iniFile()), vorher);
    // The failure is told by the balloon alone, neither by a question nor by a notice of success.
    EXPECT_TRUE(antworten.requests().isEmpty());
}

} // namespace

// Creation starts here and breaks off while the file grows, so there is something to clean up.
TEST(CompanyManagement, AFailedCreationOnAFullDiskLeavesNoFileAndSaysWhy)
{
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    // The path ends in a slash because the file name is appended to it directly.
    const QString ordner = i.inst.folder() + QStringLiteral("Voll/");
    QDir().mkpath(ordner);
    erwarteAbgelehntesAnlegen(i, ordner, true);
}

// Here the file cannot even be started, yet the user sees the same message as on a full disk.
TEST(CompanyManagement, AFailedCreationInAWriteProtectedFolderLeavesNoFileAndSaysWhy)
{
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    const QString ordner = i.inst.folder() + QStringLiteral("Geschuetzt/");
    QDir().mkpath(ordner);
    QFile(ordner).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Gives the rights back however the test ends, also when it is skipped below, so that the
    // temporary folder can be removed.
    const auto freigeben = qScopeGuard([&] {
        QFile(ordner).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // Root writes into any folder: a read-only bind of the folder onto itself protects it from root too.
    std::unique_ptr<testsupport::ReadOnlyBind> schutz;
    // Declared after the guard and so destroyed before it: the read-only bind is gone when the
    // guard restores the permissions.
    if (::geteuid() == 0) {
        schutz = std::make_unique<testsupport::ReadOnlyBind>(ordner);
        if (!schutz->active())
            GTEST_SKIP() << "running as root, and the folder could not be bound read-only: " << qPrintable(schutz->problem());
    }
    erwarteAbgelehntesAnlegen(i, ordner, false);
}

// Whatever already lies in the slot's place must survive, and the program must not write through a
// link into a file elsewhere. Each case prepares one obstacle and compares both folders before and
// after the save.
TEST(CompanyManagement, ANewCompanyIsMadeOnlyAsANewFileInTheSlotsPlace)
{
    // "Keine" means that the save is refused without asking. "Nein" means that one question comes
    // and is declined.
    enum class Antwort { Keine, Nein };
    struct Case
    {
        const char *was;
        // Prepares the slot's place (the database file of slot 2) and the other firm's folder.
        std::function<void(const QString &platz, const QString &fremd)> vorbereiten;
        QString name;
        Antwort antwort;
        // What the balloon says, with %1 the slot's file.
        QString grund;
    };
    const QString fremdeDb = QStringLiteral("KOPUDB7.fdb");
    // In the first case the foreign folder is still empty, so the link leads to a file that does
    // not exist. Following it would create a database in that folder.
    const Case faelle[] = {
        {"dangling link",
         [&](const QString &platz, const QString &fremd) { QFile::link(fremd + fremdeDb, platz); },
         QStringLiteral("Weber Holzbau"), Antwort::Keine, QStringLiteral("An der Stelle der Datenbank \"%1\" liegt eine Verknüpfung")},
        {"link to another firm's database",
         [&](const QString &platz, const QString &fremd) {
             // The connection is closed before the copy, so the file on disk is complete when it
             // is copied.
             testsupport::FreshDatabase db;
             db.connection().detach();
             QFile::copy(db.path(), fremd + fremdeDb);
             QFile::link(fremd + fremdeDb, platz);
         },
         QStringLiteral("Weber Holzbau"), Antwort::Keine, QStringLiteral("An der Stelle der Datenbank \"%1\" liegt eine Verknüpfung")},
        {"link to a device",
         [](const QString &platz, const QString &) { QFile::link(QStringLiteral("/dev/full"), platz); },
         QStringLiteral("Weber Holzbau"), Antwort::Keine, QStringLiteral("An der Stelle der Datenbank \"%1\" liegt eine Verknüpfung")},
        {"a pipe",
         [](const QString &platz, const QString &) { ::mkfifo(QFile::encodeName(platz).constData(), 0600); },
         QStringLiteral("Weber Holzbau"), Antwort::Keine, QStringLiteral("An der Stelle der Datenbank \"%1\" liegt keine gewöhnliche Datei")},
        {"existing file, not taken over",
         [](const QString &platz, const QString &) {
             QFile f(platz);
             f.open(QIODevice::WriteOnly);
             f.write("Daten einer anderen Firma");
         },
         QStringLiteral("Weber Holzbau"), Antwort::Nein, QStringLiteral("Die Datenbank \"%1\" besteht bereits.")},
        {"leftover of an earlier run, kept",
         [](const QString &platz, const QString &) {
             // Only the working file exists in this case, not the database itself, so the question
             // concerns the file ending in ".neu".
             QFile f(platz + QStringLiteral(".neu"));
             f.open(QIODevice::WriteOnly);
             f.write("halb angelegt");
         },
         QStringLiteral("Weber Holzbau"), Antwort::Nein, QStringLiteral("Die Datenbank \"%1\" wurde nicht angelegt: Die Datei \"%1.neu\" bleibt erhalten.")},
        {"line break in the name",
         [](const QString &, const QString &) {}, QStringLiteral("Weber\nHolzbau"), Antwort::Keine,
         QStringLiteral("Bitte geben Sie hier einen eindeutigen Mandantennamen an.\n\rDer Mandantenname darf keinen Zeilenumbruch enthalten.")},
    };
    for (const Case &c : faelle) {
        SCOPED_TRACE(c.was);
        Installation i({{0, QStringLiteral("Demodaten")}});
        i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
        // Stands for another firm's folder outside this installation. A new one is made for each
        // case, so the cases do not affect one another.
        testsupport::TempFolder fremd;
        const QString fremdOrdner = fremd.path() + QLatin1Char('/');
        const QString platz = i.inst.databaseFile(2);
        QDir().mkpath(QFileInfo(platz).absolutePath());
        c.vorbereiten(platz, fremdOrdner);
        // Everything there is before the save, byte for byte.
        auto stand = [&] {
            // One line per file: its name, its link target, and for ordinary files the first 32
            // bytes as 64 hex digits followed by the size. The 13 bytes of "halb angelegt" give 26
            // hex digits and then 13.
            QStringList l;
            for (const QString &ordner : {QFileInfo(platz).absolutePath() + QLatin1Char('/'), fremdOrdner})
                for (const QFileInfo &f : QDir(ordner).entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
                    if (f.fileName() == QLatin1String("KOPUDB0.fdb"))
                        continue; // the logged-on company, which the save proves on its connection
                    // Links and pipes are listed but not opened. Reading a pipe without a writer
                    // would block the test itself.
                    const bool gewoehnlich = f.isFile() && !f.isSymLink();
                    l << f.fileName() + QLatin1Char('|') + f.symLinkTarget() + QLatin1Char('|')
                             + (gewoehnlich ? QString::fromLatin1(bytes(f.filePath()).toHex().left(64)) + QString::number(f.size()) : QString());
                }
            return l;
        };
        const QStringList vorher = stand();
        const QByteArray iniVorher = bytes(i.inst.iniFile());
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
        Window w;
        // The cell's editor holds a single line and cannot take a line break, so this name is
        // handed to the form directly.
        if (c.name.contains(QLatin1Char('\n'))) {
            w.form.AktivUmschalten(2);
            w.form.NameEingegeben(2, c.name);
        } else {
            mandantEintippen(w, 2, c.name);
        }
        // A pipe or a device in the place would never end a read: the save ends.
        QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
        EXPECT_TRUE(w.form.isVisible()) << "not saved";
        // Only texts with a placeholder go through arg(). It replaces every %1, so the path
        // appears twice in the text about the leftover file.
        EXPECT_TRUE(w.balloon().startsWith(c.grund.contains(QLatin1String("%1")) ? c.grund.arg(platz) : c.grund)) << qPrintable(w.balloon());
        EXPECT_EQ(w.balloonRow(), 2);
        EXPECT_EQ(stand(), vorher);
        EXPECT_EQ(bytes(i.inst.iniFile()), iniVorher);
        EXPECT_EQ(antworten.requests().size(), c.antwort == Antwort::Nein ? 1 : 0);
        // The second condition keeps last() from being called on an empty list when the count
        // above has already failed.
        if (c.antwort == Antwort::Nein && !antworten.requests().isEmpty())
            EXPECT_TRUE(antworten.last().text.contains(QDir::toNativeSeparators(
                c.was == std::string("existing file, not taken over") ? platz : platz + QStringLiteral(".neu"))))
                << qPrintable(antworten.last().text);
    }
}

namespace {

// What the demo company holds beyond a company made here: its sample business. Each entry leaves
// out the table's rows of that condition (all of them where it is empty) and says why they are
// the demo's own. A row a demo script adds to any other table must come with every new company.
struct Beispielgeschaeft
{
    const char *tabelle;
    // A condition in SQL for the rows to leave out. An empty text leaves out the whole table.
    const char *bedingung;
    const char *warum;
};
// Each table stands here once. The test puts the entries into a map by table name, where a second
// entry would replace the first, so several conditions for one table have to be joined with "or".
const Beispielgeschaeft kBeispielgeschaeft[] = {
    {"BAS_COMPANY", "", "the demo firm itself: name, address, creditor identifier (a new firm types its own in the set-up)"},
    {"BAS_BANKINGACCOUNTS", "", "the demo firm's and its customers' bank accounts"},
    {"BAS_COMPANY_DOCUMENTS", "", "the demo firm's stored price list"},
    {"BAS_CONTACTS", "", "the sample customers and suppliers"},
    {"BAS_CONTACTS_NUMERATIONS", "", "the numbers the sample contacts took from their ranges"},
    {"BAS_CONTACT_ADDRESSES", "", "the sample contacts' addresses"},
    {"BAS_CONTACT_BANKING_MANDATES", "", "a sample customer's direct-debit mandate"},
    {"BAS_CONTACT_DOCUMENTS", "", "a sample customer's stored contract"},
    {"BAS_CONTACT_PERSONS", "", "the sample contacts' persons"},
    {"BAS_PRODUCTS", "", "the sample products"},
    {"BAS_PRODUCTS_NUMERATIONS", "", "the numbers the sample products took"},
    {"BAS_PRODUCTS_PRICES", "", "the sample products' prices"},
    {"BAS_PRODUCTS_PRICES_HISTORY", "", "the history of those prices"},
    {"BAS_PRODUCT_PRICE_CALCULATIONS", "", "a sample product's price calculation"},
    {"BAS_PRODUCT_PURCHASE_CONDITIONS", "", "what the sample suppliers charge for the sample products"},
    {"BAS_PRODUCT_STORAGE_CONDITIONS", "", "the sample products' storage"},
    {"BAS_REPORTING_LAYOUTS", "LAYOUT_NAME = 'Demo-Briefpapier'", "the demo firm's own letterhead, which prints its name (the shipped letterheads are every firm's)"},
    {"BAS_USERS", "ID > 0", "the demo's own user Lager"},
    {"SUP_USER_GROUPS", "ID > 0", "that user's group"},
    {"SUP_GRANTED_USERRIGHTS", "GROUPID > 0", "that group's rights"},
    {"SUP_CALCULATION_TEMPLATES", "", "the demo trade's mark-up"},
    {"SUP_DOCUMENT_CATEGORIES", "IS_SYSTEM = 0", "the demo's own store categories for its contract and receipts"},
    {"SUP_NUMERATION_RULES", "ASSIGNED_TO in (0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12)", "the demo's ranges (K-, RE- ...) with its numbers, the defaults of their kinds"},
    {"SUP_PRICELISTS", "IS_SYSTEM = 0", "the demo's reseller price list"},
    {"SUP_PRODUCT_CATEGORIES", "", "the demo trade's ranges of goods"},
    {"SUP_COUNTRIES", "ALPHA_2 = 'DE'", "the demo firm's country, which its set-up made the default country (a new firm's set-up makes its own)"},
    {"SYS_INDIVIDUAL_FIELDS", "ID = 1", "the demo keeps its customers' trade in the first custom field"},
    {"SYS_SETTINGS_GLOBAL", "ID in (-8, -9) or ID between 1501 and 1517", "the demo's set-up counts as done, its sample dates as current, its store as on"},
    {"SYS_SETTINGS_LOCAL", "USERID > 0 or (USERID = -102 and SETTING_TYPE = 32)", "the folders of the demo's own user and the Administrator's calendar reminder"},
    {"MOV_CALENDAR_ENTRIES", "", "the sample appointments"},
    {"MOV_STOCK_RECORDS", "", "the sample stock bookings"},
    {"MOV_PURCHASE_QUEUES", "", "the sample order proposals"},
    {"MOV_INSTANCECHAINS", "", "the chains of the sample documents"},
    {"MOV_INSTANCECHAINS_POSITIONS", "", "their positions"},
    {"MOV_INSTANCES_HISTORY", "", "the sample cancellation"},
    {"MOV_PAYMENTS", "", "the sample payments"},
    {"MOV_PAYMENT_POSITIONS", "", "their assignments"},
    {"MOV_INVENTORIES", "", "the sample inventory"},
    {"MOV_INVENTORIES_NUMERATIONS", "", "its number"},
    {"MOV_INVENTORIES_POSITIONS", "", "its counted products"},
    {"MOV_INVOICES_DOCUMENTS", "", "a sample invoice's stored photo"},
    {"MOV_LETTERS", "", "the sample letters"},
    {"MOV_DUNNINGS", "", "the sample payment reminder"},
    {"MOV_DUNNINGS_NUMERATIONS", "", "its number"},
    {"MOV_OFFERS", "", "the sample quotes"},
    {"MOV_OFFERS_POSITIONS", "", "their positions"},
    {"MOV_OFFERS_NUMERATIONS", "", "their numbers"},
    {"MOV_ORDERS", "", "the sample orders"},
    {"MOV_ORDERS_POSITIONS", "", "their positions"},
    {"MOV_ORDERS_NUMERATIONS", "", "their numbers"},
    {"MOV_DELIVERIES", "", "the sample delivery notes"},
    {"MOV_DELIVERIES_POSITIONS", "", "their positions"},
    {"MOV_DELIVERIES_NUMERATIONS", "", "their numbers"},
    {"MOV_INVOICES", "", "the sample invoices"},
    {"MOV_INVOICES_POSITIONS", "", "their positions"},
    {"MOV_INVOICES_NUMERATIONS", "", "their numbers"},
    {"MOV_CREDITS", "", "the sample credit notes"},
    {"MOV_CREDITS_POSITIONS", "", "their positions"},
    {"MOV_CREDITS_NUMERATIONS", "", "their numbers"},
    {"MOV_REVENUE_MONTHS", "", "the turnover of the sample invoices and credit notes, kept per month"},
    {"MOV_CONTACT_BALANCES", "", "the balances of the sample documents and payments, kept per contact"},
    {"MOV_PAYMENT_ACCOUNT_SUMS", "", "the sums of the sample payments, kept per account"},
    {"MOV_REVENUE_CONTACTS", "", "the turnover of the sample invoices and credit notes, kept per month and contact"},
    {"MOV_REVENUE_PRODUCTS", "", "the turnover of the sample invoices and credit notes, kept per month and product"},
    {"MOV_ORDER_INFLOW_CONTACTS", "", "the order intake of the sample orders, kept per month and contact"},
    {"SUP_NUMERATION_RUNS", "", "where the sample numbers of each rule run without a gap"},
    {"MOV_PURCHASE_ORDERS", "", "the sample purchase orders"},
    {"MOV_PURCHASE_ORDERS_POSITIONS", "", "their positions"},
    {"MOV_PURCHASE_ORDERS_NUMERATIONS", "", "their numbers"},
    {"MOV_PRICE_INQUIRIES", "", "the sample price requests"},
    {"MOV_PRICE_INQUIRIES_POSITIONS", "", "their positions"},
    {"MOV_PRICE_INQUIRIES_NUMERATIONS", "", "their numbers"},
    {"MOV_PROCESS_INFO_OFFERS", "", "what the sample quotes owe and took"},
    {"MOV_PROCESS_INFO_OFFERS_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_ORDERS", "", "what the sample orders owe and took"},
    {"MOV_PROCESS_INFO_ORDERS_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_DELIVERIES", "", "what the sample delivery notes owe and took"},
    {"MOV_PROCESS_INFO_DELIVERIES_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_INVOICES", "", "what the sample invoices owe and took"},
    {"MOV_PROCESS_INFO_INVOICES_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_CREDITS", "", "what the sample credit notes owe and took"},
    {"MOV_PROCESS_INFO_CREDITS_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_PORDERS", "", "what the sample purchase orders owe and took"},
    {"MOV_PROCESS_INFO_PORDERS_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_PRINQUIR", "", "what the sample price requests owe and took"},
    {"MOV_PROCESS_INFO_PRINQUIR_POS", "", "the same per position"},
    {"MOV_PROCESS_INFO_COUNTS", "", "how many of the sample documents' positions stand at each state"},
    {"SYS_BANKCODES", "", "the sample banks; a firm's company holds the Bundesbank's directory"},
};

} // namespace

// Creates a company through the window and a demo company beside it, then compares them table by
// table without the sample business. A row added to only one of the two makes this fail and names
// the table.
TEST(CompanyManagement, ANewCompanyHoldsWhatTheDemoHoldsButItsSampleBusiness)
{
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    const QString datei = i.inst.databaseFile(2);
    {
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        Window w;
        mandantEintippen(w, 2, QStringLiteral("Weber Holzbau"));
        QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
        ASSERT_EQ(w.balloon(), QString());
    }
    ASSERT_TRUE(QFileInfo::exists(datei));
    // A fresh demo company of the same installation, as its first start makes it.
    const QString demo = i.inst.databaseFolder() + QStringLiteral("Demo.fdb");
    // The last argument asks for the demo's content. The file gets its own name in the same folder
    // and belongs to no slot.
    createCompanyDatabase(demo, i.inst.iniFile(), i.inst.folder(), true);

    QMap<QString, QString> ohne;
    // An empty condition becomes "1 = 1", which holds for every row, so both databases go through
    // the same kind of filter.
    for (const Beispielgeschaeft &b : kBeispielgeschaeft)
        ohne.insert(QString::fromLatin1(b.tabelle), *b.bedingung ? QString::fromLatin1(b.bedingung) : QStringLiteral("1 = 1"));
    // Reads a whole database into lists of rows by table name. It is used with the conditions here
    // and without them further down.
    const auto inhalte = [&](const QString &pfad, const QMap<QString, QString> &bedingungen) {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(pfad));
        // The users' folder rows are written user by user, the demo's own user among them.
        auto r = tabelleninhalte(c, bedingungen, {QStringLiteral("SYS_SETTINGS_LOCAL")});
        c.detach();
        return r;
    };
    const auto neu = inhalte(datei, ohne), beispiel = inhalte(demo, ohne);
    // Stops the test if the tables differ. After that, going through the tables of one side covers
    // both.
    ASSERT_EQ(neu.keys(), beispiel.keys());
    for (auto it = beispiel.begin(); it != beispiel.end(); ++it) {
        // value() returns a temporary, and binding it to a const reference keeps it alive for this
        // pass of the loop.
        const QStringList &n = neu.value(it.key());
        // The rows are looked up in both directions, since a row missing in the new company and a
        // row too many are different mistakes. Their order plays no part.
        QStringList nurDemo, nurNeu;
        for (const QString &z : it.value())
            if (!n.contains(z))
                nurDemo << z;
        for (const QString &z : n)
            if (!it.value().contains(z))
                nurNeu << z;
        // The message shows at most three rows for each side, cut to 600 characters, so that it
        // stays readable when a whole table differs.
        EXPECT_TRUE(nurDemo.isEmpty() && nurNeu.isEmpty())
            << it.key().toStdString() << ": only the demo holds " << nurDemo.size() << " rows, only the new company "
            << nurNeu.size() << "\n  demo: " << nurDemo.mid(0, 3).join(QStringLiteral("\n        ")).left(600).toStdString()
            << "\n  new:  " << nurNeu.mid(0, 3).join(QStringLiteral("\n        ")).left(600).toStdString();
    }
    // Every entry of the list is there for a reason: its rows are the demo's own.
    const auto alles = inhalte(demo, {}), alleNeu = inhalte(datei, {});
    for (const Beispielgeschaeft &b : kBeispielgeschaeft) {
        const QString t = QString::fromLatin1(b.tabelle);
        // Keeps the list from growing stale: an entry whose table is equal in both databases would
        // hide later differences for no reason.
        EXPECT_NE(alles.value(t), alleNeu.value(t)) << b.tabelle << " is named as sample business but holds what a new company holds";
    }
}

// The same leftover as in the case that is declined, but here the user agrees and the creation
// goes through.
TEST(CompanyManagement, ALeftoverOfAnEarlierRunIsReplacedWhenTheUserSaysSo)
{
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    const QString platz = i.inst.databaseFile(2);
    QDir().mkpath(QFileInfo(platz).absolutePath());
    {
        QFile f(platz + QStringLiteral(".neu"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("halb angelegt");
    }
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // The queued answer is used first, for the question about the leftover. Messages after it get
    // the default answer, OK.
    antworten.queue(ferolt::ui::ButtonYes);
    Window w;
    mandantEintippen(w, 2, QStringLiteral("Weber Holzbau"));
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    ASSERT_EQ(w.balloon(), QString());
    ASSERT_GE(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.requests().first().text.startsWith(QStringLiteral("Die Datei \"%1.neu\" ist von einem früheren").arg(platz)));
    EXPECT_FALSE(QFileInfo::exists(platz + QStringLiteral(".neu")));
    const QFileInfo neu(platz);
    // The result must be a file in its own right, not a link to one.
    EXPECT_TRUE(neu.isFile() && !neu.isSymLink());
    // Only its owner reads it, as the local databases are kept.
    EXPECT_EQ(neu.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(ini(i.inst, 2, "DBName"), QStringLiteral("Weber Holzbau"));
    // Shows that the file is a working database, and so that nothing of the leftover's text
    // remained.
    EXPECT_EQ(werte(platz, QStringLiteral("select USERNAME from BAS_USERS where HIDDEN = 0")), QStringList{"Administrator"});
}

// A missing file means two different things: for a newly activated slot the database is to be
// created, for a registered one it has been lost.
TEST(CompanyManagement, ARegisteredCompanyWhoseFileIsGoneGetsNoNewEmptyDatabase)
{
    Installation i({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    const QString platz = i.inst.databaseFile(3);
    // Removed after the company was registered and before the window opens, so the INI file still
    // names a database that is gone.
    ASSERT_TRUE(QFile::remove(platz));
    const QByteArray iniVorher = bytes(i.inst.iniFile());
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    Window w;
    // Saved without any edit. The slot is tested all the same, and the save stops at its row.
    QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
    EXPECT_TRUE(w.form.isVisible()) << "not saved";
    EXPECT_EQ(w.balloonRow(), 3);
    EXPECT_FALSE(QFileInfo::exists(platz)) << "a lost company stays lost until it is restored, not hidden by an empty one";
    EXPECT_EQ(bytes(i.inst.iniFile()), iniVorher);
}

// Every user's folder rows of a company made in the program, and of a fresh demo, carry the label
// the users' folder window shows as "Kategorie".
TEST(CompanyManagement, TheUsersFolderRowsOfANewCompanyAndTheDemoCarryTheirCategory)
{
    Installation i({{0, QStringLiteral("Demodaten")}});
    i.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    {
        // The block closes the window before the databases are opened and read below.
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        Window w;
        mandantEintippen(w, 2, QStringLiteral("Weber Holzbau"));
        QTest::mouseClick(w.form.ButtonSpeichern, Qt::LeftButton);
        ASSERT_EQ(w.balloon(), QString());
    }
    const QString demo = i.inst.databaseFolder() + QStringLiteral("Demo.fdb");
    createCompanyDatabase(demo, i.inst.iniFile(), i.inst.folder(), true);
    // The keys are the setting types of the four folder rows. The query below asks for just these,
    // so at() finds an entry for every row.
    const std::map<int, QString> kategorien = {{1, QStringLiteral("Pfad zu Druckvorlagen")},
                                               {5, QStringLiteral("Pfad zu Dokumenten")},
                                               {6, QStringLiteral("Pfad zu VorgangsArchiv")},
                                               {58, QStringLiteral("Pfad für Dateiexport")}};
    for (const QString &datei : {i.inst.databaseFile(2), demo}) {
        SCOPED_TRACE(datei.toStdString());
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(datei));
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        // A missing label becomes an empty text and so fails the comparison like a wrong one
        // would.
        q.sql() << QStringLiteral("select USERID, SETTING_TYPE, coalesce(SETTING_LABEL, '') from SYS_SETTINGS_LOCAL "
                                  "where SETTING_TYPE in (1, 5, 6, 58) order by USERID, SETTING_TYPE");
        q.open();
        int zeilen = 0;
        for (; !q.eof(); q.next(), ++zeilen)
            EXPECT_EQ(q.fieldByIndex(2).asString(), kategorien.at(q.fieldByIndex(1).asInteger()))
                << "user " << q.fieldByIndex(0).asInteger() << ", type " << q.fieldByIndex(1).asInteger();
        // Four types for at least one user. Without this check an empty result would pass, as the
        // loop would compare nothing.
        EXPECT_GE(zeilen, 4);
        q.close();
        t.commit();
        c.detach();
    }
}
