/*
 * Drives a workstation's network set-up from the check whether it is needed, through the paged
 * dialog and the server and drive pickers, to the server and folders written to the INI and
 * installation path files. Tests of the dialog build a Workstation first, because the functions
 * under test find their files and the installation kind through global state, then trigger actions
 * on a Wizard and read back pages, labels and files. The port the server check knocks at and the
 * lists of computers and drives are shared settings that outlive a test, so they are put back at
 * its end. Blocking modal calls are operated by zero-delay timers queued before the call.
 */
#include "CompanyInstallation.h"
#include "SummaryColumns.h"
#include "TestScreen.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkEinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkLaufwerkAuswahl01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkServerAuswahl01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_NetzwerkEinrichtungsDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using testsupport::CompanyInstallation;

namespace {

// A workstation installation whose Ferolt.ini names no server yet, with an empty Ferolt.fip.
struct Workstation
{
    // Companies occupy slots 0 and 3, so a test can compare occupied slots with free ones such as
    // 1 and 9.
    Workstation() : inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei")}})
    {
        TGlobal &g = inst.global();
        // The three paths lead to one folder. InstallationsPfadeSchreiben and
        // NetzwerkServerInINISchreiben take no path, so this makes them work on the same files
        // that fipFile() and ini() look at.
        g.glPfade->pfINIDatei = inst.folder();
        g.glPfade->pfBenutzerDaten = inst.folder();
        g.glPfade->pfFrontend = inst.folder();
        // The set-up is asked for on this kind of installation; with isaEinzelplatz or isaServer
        // the dialog returns 254 and there would be nothing to test.
        g.glInstallation->isInstallationsart = isaArbeitsplatz;
        // A database path in a slot can count as a finished set-up even without a server address,
        // so both are blanked. ServerType is left as it is, which is why slot 3 still reads
        // "Local" in a later test.
        for (int n : {0, 3})
            IniWertSchreiben(inst.iniFile(), QStringLiteral("Database %1").arg(n), QStringLiteral("DatabaseCompletePath"), QString());
        // The file has to exist beforehand, because InstallationsPfadeSchreiben gives false when
        // it is missing. The QFile closes at the end of the constructor, so the text is on disk
        // before a test uses it.
        QFile fip(fipFile());
        fip.open(QIODevice::WriteOnly);
        fip.write("[InstallPaths]\nRoot=\n");
    }
    QString fipFile() const { return inst.folder() + QStringLiteral("Ferolt.fip"); }
    // Reads from the file itself, so a test sees what was written: ini(3, "ServerIP") is the key
    // ServerIP of section "Database 3".
    QString ini(int slot, const char *key) const
    {
        return IniWertLesen(inst.iniFile(), QStringLiteral("Database %1").arg(slot), QLatin1String(key));
    }
    CompanyInstallation inst;
};

// A data folder with the sub-folders the check asks for, except those left out.
QString dataFolder(const testsupport::TempFolder &root, const QStringList &without = {})
{
    const QString d = root.path() + QStringLiteral("/Daten");
    // Leaving a name out means not creating it; a sub-folder from an earlier call on the same root
    // stays. Repeated calls are harmless and return the same path, since mkpath accepts folders
    // that exist.
    for (const char *sub : {"Archive", "Documents", "Export", "FileIcons", "Reports", "FeroltUpdate"})
        if (!without.contains(QLatin1String(sub)))
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    // Makes the folder itself even if the whole list was left out.
    QDir().mkpath(d);
    return d;
}

struct Listener
{
    Listener() { server.listen(QHostAddress::LocalHost, 0); NetzwerkEinrichtung::setServerPort(server.serverPort()); }
    // The port is shared by the whole process; left changed, later tests would knock at a port
    // that has been closed. This also undoes a setServerPort call made in the test body while the
    // listener lives.
    ~Listener() { NetzwerkEinrichtung::setServerPort(6514); }
    QTcpServer server;
};

// Binds a socket to learn a free port number. The socket closes on return, after the number was
// read, so a knock at that port finds nobody.
int closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Replaces the list of computers in the network with fixed names for its lifetime. The lambda
// keeps its own copy of the names, because it is called long after the constructor's parameter is
// gone.
struct SourceGuard
{
    explicit SourceGuard(QStringList names) { setNetzwerkAnsichtQuelle([names] { return names; }); }
    ~SourceGuard() { setNetzwerkAnsichtQuelle({}); }
};

// The dialog is shown but not run modally, so the test body keeps control between steps and can
// read result() afterwards. The pause at saving is set to 0 so that tests do not wait for it.
struct Wizard
{
    Wizard() : form(dm) { form.SpeichernPauseMs = 0; form.show(); }
    // Must stand before form: members are built in the order of declaration and form is
    // constructed from dm; on destruction form goes first.
    TFO_NetzwerkEinrichtungsDialogAnzeigenDM dm;
    TFO_NetzwerkEinrichtungsDialogAnzeigen01 form;
};

// From the server page on: the server on this computer, a proper data folder in root, then the
// summary.
void zurZusammenfassung(Wizard &z, const testsupport::TempFolder &root)
{
    // Expects page 1 to be showing and a server to answer on the current port. The first "Weiter"
    // checks the server; if that failed, the wizard would stay on page 1 and the second would
    // check the server again instead of the folder.
    z.form.ServerOptionWaehlen(false);
    z.form.cxTextEditServerAdresse->setText(QStringLiteral("localhost"));
    z.form.ActionWeiter->trigger();
    z.form.cxTextEditDatenlaufwerk->setText(dataFolder(root));
    z.form.ActionWeiter->trigger();
}

} // namespace

TEST(NetworkSetUp, NeededOnlyOnAWorkstationWithoutServer)
{
    Workstation w;
    // False means that the set-up is still to be done. From here one slot with an address is
    // enough to turn it true, even the free slot 1.
    EXPECT_FALSE(NetzwerkEinrichtungVorhanden());
    IniWertSchreiben(w.inst.iniFile(), QStringLiteral("Database 1"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(NetzwerkEinrichtungVorhanden());
    // An address of blanks counts as no address.
    IniWertSchreiben(w.inst.iniFile(), QStringLiteral("Database 1"), QStringLiteral("ServerIP"), QStringLiteral("  "));
    EXPECT_FALSE(NetzwerkEinrichtungVorhanden());
    w.inst.global().glInstallation->isInstallationsart = isaEinzelplatz;
    EXPECT_TRUE(NetzwerkEinrichtungVorhanden());
    // No timer is queued to operate a window here, so the call has to return 254 without opening
    // one.
    EXPECT_EQ(NetzwerkEinrichtungsDialogAnzeigen(), 254);
    w.inst.global().glInstallation->isInstallationsart = isaServer;
    EXPECT_EQ(NetzwerkEinrichtungsDialogAnzeigen(), 254);
    w.inst.global().glInstallation->isInstallationsart = isaArbeitsplatz;
    // Without an INI file the check gives true even on a workstation, so no set-up is asked for.
    QFile::remove(w.inst.iniFile());
    EXPECT_TRUE(NetzwerkEinrichtungVorhanden());
}

// The first start makes the demo company a local slot ("127.0.0.1", "Local", its file): a workstation
// with nothing more still gets its set-up, which leaves the demo local and gives the server to the rest.
TEST(NetworkSetUp, ALocalDemoCompanyNamesNoServer)
{
    Workstation w;
    auto setzen = [&](int slot, const char *key, const QString &wert) {
        IniWertSchreiben(w.inst.iniFile(), QStringLiteral("Database %1").arg(slot), QLatin1String(key), wert);
    };
    setzen(0, "ServerIP", QStringLiteral("127.0.0.1"));
    setzen(0, "ServerType", QStringLiteral("Local"));
    setzen(0, "DatabaseCompletePath", w.inst.databaseFile(0));
    EXPECT_FALSE(NetzwerkEinrichtungVorhanden());
    TNetzwerkServer server;
    server.IPAdresse = QStringLiteral("10.0.0.5");
    // Slot 0 already has an address and is passed over, slot 1 has none and is filled. The check,
    // false with the local demo alone, therefore turns true.
    ASSERT_TRUE(NetzwerkServerInINISchreiben(server));
    EXPECT_EQ(w.ini(0, "ServerIP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w.ini(0, "ServerType"), QStringLiteral("Local"));
    EXPECT_EQ(w.ini(1, "ServerIP"), QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(NetzwerkEinrichtungVorhanden());
    // A company on a server in slot 0 is a set-up, by its server or by its file there.
    setzen(1, "ServerIP", QString());
    setzen(1, "ServerType", QString());
    setzen(0, "ServerType", QStringLiteral("Remote"));
    EXPECT_TRUE(NetzwerkEinrichtungVorhanden());
    setzen(0, "ServerIP", QString());
    EXPECT_TRUE(NetzwerkEinrichtungVorhanden());
}

TEST(NetworkSetUp, CancellingGives253)
{
    Workstation w;
    // The call below blocks until its window closes, so the cancelling has to be queued first; it
    // runs in the window's own event loop. The window is created inside the call and can be
    // reached only as the active modal widget.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TFO_NetzwerkEinrichtungsDialogAnzeigen01 *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(NetzwerkEinrichtungsDialogAnzeigen(), 253);
}

TEST(NetworkSetUp, ServerReachability)
{
    Listener l;
    TNetzwerkServer s;
    // An address without a reverse name would be taken under the address; loopback has one or not.
    ASSERT_TRUE(NetzwerkEinrichtung::ServerErreichbar(QStringLiteral(" 127.0.0.1 "), s));
    EXPECT_EQ(s.IPAdresse, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(s.ComputerName.isEmpty());
    TNetzwerkServer n;
    // The two backslashes in front of a Windows computer name are dropped, and the rest is
    // resolved to its IPv4 address.
    ASSERT_TRUE(NetzwerkEinrichtung::ServerErreichbar(QStringLiteral("\\\\localhost"), n));
    EXPECT_EQ(n.ComputerName, QStringLiteral("localhost"));
    EXPECT_EQ(n.IPAdresse, QStringLiteral("127.0.0.1"));

    // The same variable goes through the failing calls and must still be empty at the end: a
    // failed check leaves the caller's server untouched.
    TNetzwerkServer unveraendert;
    // The top-level domain "invalid" is reserved and never resolves, so this fails at the name and
    // not at the port.
    EXPECT_FALSE(NetzwerkEinrichtung::ServerErreichbar(QStringLiteral("gibt-es-nicht.invalid"), unveraendert));
    EXPECT_FALSE(NetzwerkEinrichtung::ServerErreichbar(QStringLiteral("127.0.0.5"), unveraendert)); // nobody listens there
    EXPECT_FALSE(NetzwerkEinrichtung::ServerErreichbar(QString(), unveraendert));
    // The address that was reachable above now fails because of the port alone, which shows that
    // the check really connects and does not stop at resolving the name.
    NetzwerkEinrichtung::setServerPort(closedPort());
    EXPECT_FALSE(NetzwerkEinrichtung::ServerErreichbar(QStringLiteral("127.0.0.1"), unveraendert));
    EXPECT_TRUE(unveraendert.IPAdresse.isEmpty());
}

TEST(NetworkSetUp, AnAddressWithoutNameIsTakenUnderItsAddress)
{
    QTcpServer listener;
    // The whole range 127.x.x.x is loopback, so a second address needs no second computer.
    // Listener is not used because it binds to 127.0.0.1.
    ASSERT_TRUE(listener.listen(QHostAddress(QStringLiteral("127.0.0.5")), 0));
    NetzwerkEinrichtung::setServerPort(listener.serverPort());
    TNetzwerkServer s;
    ASSERT_TRUE(NetzwerkEinrichtung::ServerErreichbar(QStringLiteral("127.0.0.5"), s));
    EXPECT_EQ(s.IPAdresse, QStringLiteral("127.0.0.5"));
    const QString name = HostNameErmitteln(QStringLiteral("127.0.0.5"));
    EXPECT_EQ(s.ComputerName, name.isEmpty() ? QStringLiteral("127.0.0.5") : name);
    NetzwerkEinrichtung::setServerPort(6514);
}

TEST(NetworkSetUp, ServerGoesOnlyIntoSlotsWithoutOne)
{
    Workstation w;
    // Slot 3 gets a server of its own, which the write below must not replace.
    IniWertSchreiben(w.inst.iniFile(), QStringLiteral("Database 3"), QStringLiteral("ServerIP"), QStringLiteral("10.9.9.9"));
    // The computer name comes first, the address second; it is the address that lands in ServerIP.
    ASSERT_TRUE(NetzwerkServerInINISchreiben({QStringLiteral("srv"), QStringLiteral("192.168.0.10")}));
    // Slot 0 has a company, 1 and 9 have none: free slots receive the server too.
    for (int n : {0, 1, 9}) {
        EXPECT_EQ(w.ini(n, "ServerIP"), QStringLiteral("192.168.0.10"));
        EXPECT_EQ(w.ini(n, "ServerType"), QStringLiteral("Remote"));
    }
    EXPECT_EQ(w.ini(3, "ServerIP"), QStringLiteral("10.9.9.9"));
    // A slot that is passed over keeps its type as well as its address.
    EXPECT_EQ(w.ini(3, "ServerType"), QStringLiteral("Local"));
    // A missing INI file is reported as false.
    QFile::remove(w.inst.iniFile());
    EXPECT_FALSE(NetzwerkServerInINISchreiben({QStringLiteral("srv"), QStringLiteral("192.168.0.10")}));
}

TEST(NetworkSetUp, FolderKeysOfTheInstallationPathsFile)
{
    Workstation w;
    // The paths are put together as text, so "/srv/daten" need not exist. The missing separator is
    // added, and the sub-folders end with one too.
    const auto p = NetzwerkEinrichtung::PfadeAusDatenverzeichnis(QStringLiteral("/srv/daten"));
    EXPECT_EQ(p.PfadBasis, QStringLiteral("/srv/daten/"));
    EXPECT_EQ(p.PfadEtiketten, QStringLiteral("/srv/daten/LabelPrinting-Templates/"));
    ASSERT_TRUE(InstallationsPfadeSchreiben(p));
    const QString s = QStringLiteral("InstallPaths");
    // The keys differ from the folder names in several rows, such as "Labeling" for
    // LabelPrinting-Templates and "Templates" for Printing-Templates, so the pairs are written out
    // in full.
    const std::pair<const char *, const char *> erwartet[] = {
        {"NetworkRoot", "/srv/daten/"},
        {"Database", "/srv/daten/Database/"},
        {"Reports", "/srv/daten/Reports/"},
        {"Newsletter", "/srv/daten/Newsletter-Templates/"},
        {"MailMerge", "/srv/daten/MailMerge-Templates/"},
        {"Labeling", "/srv/daten/LabelPrinting-Templates/"},
        {"Templates", "/srv/daten/Printing-Templates/"},
        {"FileIcons", "/srv/daten/FileIcons/"},
        {"Archive", "/srv/daten/Archive/"},
        {"Documents", "/srv/daten/Documents/"},
        {"Export", "/srv/daten/Export/"},
        {"OnlineUpdate", "/srv/daten/FeroltUpdate/"},
    };
    for (const auto &[key, value] : erwartet)
        EXPECT_EQ(IniWertLesen(w.fipFile(), s, QLatin1String(key)), QLatin1String(value)) << key;
    QFile::remove(w.fipFile());
    EXPECT_FALSE(InstallationsPfadeSchreiben(p));
}

TEST(NetworkSetUp, DataFolderCheck)
{
    Workstation w;
    testsupport::TempFolder root;
    Wizard z;
    EXPECT_FALSE(z.form.DatenverzeichnisPruefen(root.path() + QStringLiteral("/fehlt"), true));
    EXPECT_EQ(z.form.RzLabelDatenLaufwerksPruefung->text(), QStringLiteral("FEHLER: Ungültiges Verzeichnis"));

    // The update folder is the last one checked. With just this one missing, the label begins with
    // the checks that passed and ends with the one error.
    const QString ohneUpdate = dataFolder(root, {QStringLiteral("FeroltUpdate")});
    EXPECT_FALSE(z.form.DatenverzeichnisPruefen(ohneUpdate, true));
    EXPECT_TRUE(z.form.RzLabelDatenLaufwerksPruefung->text().startsWith(QStringLiteral("Schreibrechte vorhanden\r\nVerzeichnis für Archiv vorhanden")));
    EXPECT_TRUE(z.form.RzLabelDatenLaufwerksPruefung->text().endsWith(QStringLiteral("FEHLER: Verzeichnis für Onlineupdate nicht gefunden")));
    // A failed check stores no paths, so nothing half-proven can reach the summary.
    EXPECT_TRUE(z.form.AktuellePfade.PfadBasis.isEmpty());

    // "Weiter" stays on page 2 with the folder's error.
    Listener l;
    z.form.ActionWeiter->trigger();
    z.form.ServerOptionWaehlen(false);
    z.form.cxTextEditServerAdresse->setText(QStringLiteral("127.0.0.1"));
    z.form.ActionWeiter->trigger();
    ASSERT_EQ(z.form.Seite(), 2);
    z.form.cxTextEditDatenlaufwerk->setText(ohneUpdate);
    z.form.ActionWeiter->trigger();
    EXPECT_EQ(z.form.Seite(), 2);
    EXPECT_TRUE(z.form.BalloonHint1->isShowing());
    EXPECT_EQ(z.form.BalloonHint1->text(), QStringLiteral("Geben Sie hier ein gültiges Verzeichnis als Datenverzeichnis an."));

    QDir().mkpath(ohneUpdate + QStringLiteral("/FeroltUpdate"));
    // The separator typed at the end must not be doubled: ".../Daten/" is stored as ".../Daten/",
    // the same as for input without it.
    z.form.cxTextEditDatenlaufwerk->setText(ohneUpdate + QLatin1Char('/'));
    z.form.ActionWeiter->trigger();
    EXPECT_EQ(z.form.Seite(), 3);
    EXPECT_EQ(z.form.AktuellePfade.PfadBasis, ohneUpdate + QLatin1Char('/'));
}

// The welcome page's paragraph break ("\r\r") is a blank line between two lines.
TEST(NetworkSetUp, TheWelcomePageShowsItsBlankLine)
{
    Workstation w;
    Wizard z;
    ASSERT_EQ(z.form.Seite(), 0);
    QStringList texte;
    // The label is found by a word of its text. Pages not showing are skipped through isVisible,
    // and exactly one label may match, so the checks below cannot hit a different page's text.
    for (const QLabel *l : z.form.findChildren<QLabel *>())
        if (l->isVisible() && l->text().contains(QLatin1String("Netzwerkfreigabe")))
            texte << l->text();
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte.first().contains(QStringLiteral("zugreifen können. \n\nDie Netzwerkfreigabe muss")))
        << qPrintable(texte.first());
    EXPECT_FALSE(texte.first().contains(QLatin1Char('\r')));
    EXPECT_FALSE(z.form.cxTextEditServerAdresse->toolTip().contains(QLatin1Char('\r')));
}

// A port typed with the address ("host/port") is the one knocked at, shown in the summary and kept in the INI file.
TEST(NetworkSetUp, AServerAddressTakesItsPort)
{
    Workstation w;
    QTcpServer dienst;
    ASSERT_TRUE(dienst.listen(QHostAddress::LocalHost, 0));
    // The standard port leads nowhere, so the server can be reached only through the port typed
    // with the address.
    NetzwerkEinrichtung::setServerPort(closedPort());
    Wizard z;
    z.form.ActionWeiter->trigger();
    ASSERT_EQ(z.form.Seite(), 1);
    QTest::mouseClick(z.form.cxRadioButtonBenutzerdefiniert, Qt::LeftButton);
    QTest::keyClicks(z.form.cxTextEditServerAdresse, QStringLiteral("127.0.0.1"));
    z.form.ActionWeiter->trigger();
    // Nobody on the standard port.
    EXPECT_EQ(z.form.Seite(), 1);
    QTest::keyClicks(z.form.cxTextEditServerAdresse, QStringLiteral("/%1").arg(dienst.serverPort()));
    z.form.ActionWeiter->trigger();
    ASSERT_EQ(z.form.Seite(), 2);
    EXPECT_EQ(z.form.AktuellerServer.IPAdresse, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(z.form.AktuellerServer.Port, int(dienst.serverPort()));
    // Puts the standard port back before the summary is built, so the port shown there has to come
    // from AktuellerServer.
    NetzwerkEinrichtung::setServerPort(6514);
    z.form.ZusammenfassungErstellen();
    EXPECT_TRUE(z.form.MemoZusammenfassung->toPlainText().contains(
        QStringLiteral("IP-Adresse:\t127.0.0.1\nPort:\t\t%1\n").arg(dienst.serverPort())))
        << qPrintable(z.form.MemoZusammenfassung->toPlainText());
    ASSERT_TRUE(NetzwerkServerInINISchreiben(z.form.AktuellerServer));
    // Address and port share the one ServerIP value, joined by a slash in the form in which they
    // were typed.
    EXPECT_EQ(w.ini(3, "ServerIP"), QStringLiteral("127.0.0.1/%1").arg(dienst.serverPort()));
    EXPECT_EQ(w.ini(3, "ServerType"), QStringLiteral("Remote"));
}

TEST(NetworkSetUp, ServerPageRefusesAnUnreachableServer)
{
    Workstation w;
    Wizard z;
    z.form.ActionWeiter->trigger();
    ASSERT_EQ(z.form.Seite(), 1);
    // Empty address: the error balloon with the field's hint; the typed option gets chosen.
    z.form.ActionWeiter->trigger();
    EXPECT_EQ(z.form.Seite(), 1);
    EXPECT_TRUE(z.form.cxRadioButtonBenutzerdefiniert->isChecked());
    EXPECT_TRUE(z.form.BalloonHint1->text().startsWith(QLatin1String("Geben Sie hier die IP-Adresse oder den Computernamen")));
    NetzwerkEinrichtung::setServerPort(closedPort());
    z.form.cxTextEditServerAdresse->setText(QStringLiteral("127.0.0.1"));
    z.form.ActionWeiter->trigger();
    EXPECT_EQ(z.form.Seite(), 1);
    // The mark stays false after a failed check, so the next "Weiter" has to check again.
    EXPECT_FALSE(z.form.ServerWurdeAufFirebirdInstallationGeprueft);
    NetzwerkEinrichtung::setServerPort(6514);
}

TEST(NetworkSetUp, SearchOnLoopbackFindsOneServer)
{
    Workstation w;
    Listener l;
    SourceGuard quelle({QStringLiteral("localhost")});
    Wizard z;
    z.form.ActionWeiter->trigger();
    // Answers message boxes with OK in place of a person and records them, so their number and
    // text can be checked afterwards.
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    z.form.ActionNetzwerkRechnerSuchen->trigger();
    EXPECT_EQ(z.form.LabelSuchFortschritt->text(), QStringLiteral("Es wurde ein Server ermittelt"));
    // With one server found there is no picker: its name goes straight into the address field.
    EXPECT_EQ(z.form.cxTextEditServerAdresse->text(), QStringLiteral("localhost"));
    // Changing the address clears this mark, so it must be true after the search has filled the
    // field; otherwise "Weiter" would check the server a second time.
    EXPECT_TRUE(z.form.ServerWurdeAufFirebirdInstallationGeprueft);
    EXPECT_TRUE(z.form.cxRadioButtonBenutzerdefiniert->isChecked());
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Als Server wurde der Computer \"localhost\" [127.0.0.1] ermittelt."));
    EXPECT_TRUE(z.form.ActionWeiter->isEnabled());
    z.form.ActionWeiter->trigger();
    EXPECT_EQ(z.form.Seite(), 2);
}

TEST(NetworkSetUp, SearchWithoutServers)
{
    Workstation w;
    {
        SourceGuard keine({});
        Wizard z;
        z.form.ActionWeiter->trigger();
        ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
        z.form.ActionNetzwerkRechnerSuchen->trigger();
        EXPECT_EQ(z.form.LabelSuchFortschritt->text(), QStringLiteral("Es konnten keine Netzwerkteilnehmer gefunden werden"));
        // An empty network is told in the label alone. Computers without a server among them, as
        // in the second case, bring a message box as well.
        EXPECT_TRUE(antworten.requests().isEmpty());
    }
    NetzwerkEinrichtung::setServerPort(closedPort());
    SourceGuard tot({QStringLiteral("localhost")});
    Wizard z;
    z.form.ActionWeiter->trigger();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    z.form.ActionNetzwerkRechnerSuchen->trigger();
    EXPECT_EQ(z.form.LabelSuchFortschritt->text(), QStringLiteral("Es konnte kein Server ermittelt werden"));
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QLatin1String("Die automatische Suche nach Servern im Netzwerk lieferte kein Ergebnis.")));
    NetzwerkEinrichtung::setServerPort(6514);
}

TEST(ServerSelection, ShowsOnlyTheListedComputersAndResolvesTheChoice)
{
    // The list shows names as they come: the one that cannot be resolved appears too, since
    // resolving waits until a choice is taken over.
    SourceGuard quelle({QStringLiteral("localhost"), QStringLiteral("gibt-es-nicht.invalid"), QStringLiteral("andere")});
    {
        TFO_NetzwerkServerAuswahlDM dm;
        TFO_NetzwerkServerAuswahl01 f(dm);
        f.show();
        EXPECT_EQ(f.VirtualExplorerTreeviewNetzwerk->topLevelItemCount(), 3);
        EXPECT_EQ(f.AusgewaehlterServer, QStringLiteral("localhost"));
        EXPECT_TRUE(f.ActionUebernehmen->isEnabled());
        // Its explanation's paragraph break is a blank line, its line break a new line.
        EXPECT_TRUE(f.LabelInformation->text().startsWith(
            QStringLiteral("An dieser Stelle können Sie einen Netzwerkserver auswählen.\n\nWählen Sie dazu")));
        EXPECT_TRUE(f.LabelInformation->text().contains(QStringLiteral("möchten.\nAnschließend")));
    }
    // The restriction ignores upper and lower case: "LOCALHOST" lets "localhost" through, while
    // "andere" is not listed and drops out, leaving 2 of 3. The list must outlive the window, as
    // dm holds just a pointer to it.
    const QStringList liste = {QStringLiteral("LOCALHOST"), QStringLiteral("gibt-es-nicht.invalid")};
    TFO_NetzwerkServerAuswahlDM dm;
    dm.ComputerNamen = &liste;
    TFO_NetzwerkServerAuswahl01 f(dm);
    f.show();
    ASSERT_EQ(f.VirtualExplorerTreeviewNetzwerk->topLevelItemCount(), 2);

    // A name the name service does not know: the error, the window stays open.
    f.VirtualExplorerTreeviewNetzwerk->setCurrentItem(f.VirtualExplorerTreeviewNetzwerk->topLevelItem(1));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    f.ActionUebernehmen->trigger();
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QLatin1String("Fehler beim zuordnen der IP-Adresse.")));
    EXPECT_TRUE(f.isVisible());
    // The failed choice has written nothing into dm.
    EXPECT_TRUE(dm.IPAdresse.isEmpty());

    f.VirtualExplorerTreeviewNetzwerk->setCurrentItem(f.VirtualExplorerTreeviewNetzwerk->topLevelItem(0));
    f.ActionUebernehmen->trigger();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The name comes from the network list, not from the restriction, hence the lower case.
    EXPECT_EQ(dm.ComputerName, QStringLiteral("localhost"));
    EXPECT_EQ(dm.IPAdresse, QStringLiteral("127.0.0.1"));
}

TEST(ServerSelection, AnEmptyNetworkAllowsOnlyCancelling)
{
    SourceGuard keine({});
    // Both start with a value, so the test can tell that cancelling, which returns 2, leaves the
    // caller's variables alone.
    QString ip = QStringLiteral("alt");
    QString name = QStringLiteral("alt");
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<TFO_NetzwerkServerAuswahl01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cxLabelHinweisLaden->text(), QStringLiteral("Keine Netzwerkverbindungen gefunden."));
        EXPECT_FALSE(f->ActionUebernehmen->isEnabled());
        EXPECT_EQ(f->LabelInformation->text(), QStringLiteral("Erklärung"));
        f->ActionSchliessen->trigger();
    });
    EXPECT_EQ(NetzwerkServerAuswahlAnzeigen(ip, name, QStringLiteral("Erklärung"), nullptr), 2);
    EXPECT_EQ(ip, QStringLiteral("alt"));
    EXPECT_EQ(name, QStringLiteral("alt"));
}

TEST(DriveSelection, LocalDrivesLeaveTheTreeAndTheFolderEndsWithASeparator)
{
    testsupport::TempFolder root;
    QDir().mkpath(root.path() + QStringLiteral("/share/Daten"));
    const QString share = root.path() + QStringLiteral("/share/");
    // The source refers to share by reference, so it has to be replaced before this test returns.
    // The last value of an entry tells a network drive (true) from a local one (false).
    setLaufwerksQuelle([&] {
        return QList<TLaufwerk>{{QStringLiteral("Platte (/)"), QStringLiteral("/"), false},
                                {QStringLiteral("Freigabe (") + share + QLatin1Char(')'), share, true}};
    });
    QString ordner;
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<TFO_NetzwerkLaufwerkAuswahl01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QTreeWidget *baum = f->VirtualExplorerTreeviewNetzlaufwerke;
        ASSERT_EQ(baum->topLevelItemCount(), 2);
        // Focusing the local drive removes it from the tree, 2 entries become 1. The share moves
        // up to index 0, so the item is fetched anew and no pointer to the old one is kept.
        f->FokusGeaendert(baum->topLevelItem(0));
        ASSERT_EQ(baum->topLevelItemCount(), 1);
        QTreeWidgetItem *freigabe = baum->topLevelItem(0);
        freigabe->setExpanded(true);
        ASSERT_EQ(freigabe->childCount(), 1);
        f->FokusGeaendert(freigabe->child(0));
        f->ActionUebernehmen->trigger();
    });
    EXPECT_EQ(NetzwerkLaufwerkAuswahlAnzeigen(ordner), 1);
    EXPECT_EQ(ordner, share + QStringLiteral("Daten/"));

    setLaufwerksQuelle([] { return QList<TLaufwerk>{}; });
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<TFO_NetzwerkLaufwerkAuswahl01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->LabelKeineLaufwerke->isHidden());
        EXPECT_FALSE(f->ActionUebernehmen->isEnabled());
        f->ActionSchliessen->trigger();
    });
    EXPECT_EQ(NetzwerkLaufwerkAuswahlAnzeigen(ordner), 2);
    setLaufwerksQuelle({});
}

TEST(NetworkSetUp, ButtonsAndStepsFollowThePage)
{
    Workstation w;
    Listener l;
    Wizard z;
    // Puts the buttons into three letters: W for "Weiter" enabled, Z for "Zurück" enabled, S for
    // "Speichern" visible. The summary gives "-ZS": no further page, a way back, and saving.
    auto zustand = [&] {
        return QStringList{z.form.ActionWeiter->isEnabled() ? QStringLiteral("W") : QStringLiteral("-"),
                           z.form.ActionZurueck->isEnabled() ? QStringLiteral("Z") : QStringLiteral("-"),
                           z.form.ActionSpeichern->isVisible() ? QStringLiteral("S") : QStringLiteral("-")}
            .join(QString());
    };
    EXPECT_EQ(zustand(), QStringLiteral("W--"));
    EXPECT_TRUE(z.form.PanelSchritte->isHidden());
    z.form.ActionWeiter->trigger();
    EXPECT_EQ(zustand(), QStringLiteral("WZ-"));
    EXPECT_FALSE(z.form.PanelSchritte->isHidden());
    // The welcome page is no step, so the label index is the page minus 1: page 1 has label 0,
    // page 3 has label 2.
    EXPECT_TRUE(z.form.LabelSchritt[0]->font().bold());
    EXPECT_FALSE(z.form.LabelSchritt[1]->font().bold());
    testsupport::TempFolder root;
    zurZusammenfassung(z, root);
    ASSERT_EQ(z.form.Seite(), 3);
    EXPECT_EQ(zustand(), QStringLiteral("-ZS"));
    EXPECT_TRUE(z.form.LabelSchritt[2]->font().bold());
    // Back to the start: the proven server and folder are not checked again on the way.
    z.form.ActionZurueck->trigger();
    z.form.ActionZurueck->trigger();
    z.form.ActionZurueck->trigger();
    EXPECT_EQ(z.form.Seite(), 0);
    EXPECT_TRUE(z.form.PanelSchritte->isHidden());
    EXPECT_TRUE(z.form.ServerWurdeAufFirebirdInstallationGeprueft);
    // Changing the server forgets that it was proven.
    z.form.cxTextEditServerAdresse->setText(QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(z.form.ServerWurdeAufFirebirdInstallationGeprueft);
}

TEST(NetworkSetUp, SeveralServersAreOfferedForChoice)
{
    Workstation w;
    Listener l;
    // The first two names lead to the same computer but are counted as two servers, as results are
    // not merged by address. The third cannot be resolved and drops out, so 2 are offered.
    SourceGuard quelle({QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("gibt-es-nicht.invalid")});
    Wizard z;
    z.form.ActionWeiter->trigger();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // Stays -1 if the picker never opened, so the comparison after the search also proves that the
    // timer's code ran.
    int angeboten = -1;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFO_NetzwerkServerAuswahl01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        angeboten = f->VirtualExplorerTreeviewNetzwerk->topLevelItemCount();
        EXPECT_TRUE(f->LabelInformation->text().startsWith(QStringLiteral("Bei der automatischen Suche wurden 2 Server gefunden.")));
        // Takes the second entry, not the first, so that the address found in the field later must
        // come from the choice.
        f->VirtualExplorerTreeviewNetzwerk->setCurrentItem(f->VirtualExplorerTreeviewNetzwerk->topLevelItem(1));
        f->ActionUebernehmen->trigger();
    });
    z.form.ActionNetzwerkRechnerSuchen->trigger();
    EXPECT_EQ(angeboten, 2);
    EXPECT_EQ(z.form.LabelSuchFortschritt->text(), QStringLiteral("Es wurden 2 Server ermittelt"));
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text,
              QStringLiteral("Die Suche im Netzwerk lieferte 2 mögliche Server. Bitte wählen Sie einen davon aus"));
    EXPECT_EQ(z.form.cxTextEditServerAdresse->text(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(z.form.ServerWurdeAufFirebirdInstallationGeprueft);
    EXPECT_EQ(z.form.AktuellerServer.IPAdresse, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(z.form.ActionWeiter->isEnabled());
}

TEST(NetworkSetUp, TheDeliveredDatabasePasswordIsNamedAndANewOneIsStoredEnciphered)
{
    Workstation w;
    Listener l;
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    const QString ini = w.inst.global().glPfade->iniDateiName();
    // The rest depends on this start: a fresh installation has no password of its own yet.
    ASSERT_TRUE(programDatabasePasswordIsDefault(ini));
    {
        Wizard z;
        EXPECT_FALSE(z.form.LabelStandardKennwort->isHidden());
        z.form.ActionWeiter->trigger();
        testsupport::TempFolder root;
        zurZusammenfassung(z, root);
        ASSERT_EQ(z.form.Seite(), 3);
        EXPECT_TRUE(z.form.MemoZusammenfassung->toPlainText().contains(QStringLiteral("Standardkennwort")));
        z.form.ActionZurueck->trigger();
        // Until now the field was empty and the summary named the standard password; going forward
        // again rebuilds the summary with the new entry.
        z.form.EditDatenbankKennwort->setText(QStringLiteral("Netz-Kennwort-7"));
        z.form.ActionWeiter->trigger();
        EXPECT_FALSE(z.form.MemoZusammenfassung->toPlainText().contains(QStringLiteral("Standardkennwort")));
        z.form.ActionSpeichern->trigger();
        EXPECT_EQ(z.form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(programDatabaseAccount(ini).password, QStringLiteral("Netz-Kennwort-7"));
    // Saving changes the access data of the running program along with the file.
    EXPECT_EQ(w.inst.global().glDatenbanken->dbZugang.programPassword, QStringLiteral("Netz-Kennwort-7"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Looks at the raw bytes: reading through programDatabaseAccount gives the plain password, but
    // it must not stand in the file like that.
    EXPECT_FALSE(f.readAll().contains("Netz-Kennwort-7"));
    EXPECT_FALSE(programDatabasePasswordIsDefault(ini));
    // A new wizard looks at the stored state again, so the note about the standard password is
    // gone.
    Wizard danach;
    EXPECT_TRUE(danach.form.LabelStandardKennwort->isHidden());
}

// A person finishes the set-up by keys: Return in the server's address and in a password field goes
// on to the next step, on the summary it saves; the summary's values stand in one column.
TEST(NetworkSetUp, ReturnInAFieldGoesOnAndOnTheSummarySaves)
{
    Workstation w;
    Listener l;
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    testsupport::TempFolder root;
    Wizard z;
    QTest::mouseClick(z.form.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(z.form.Seite(), 1);
    QTest::mouseClick(z.form.cxRadioButtonBenutzerdefiniert, Qt::LeftButton);
    QTest::keyClicks(z.form.cxTextEditServerAdresse, QStringLiteral("localhost"));
    QTest::keyClick(z.form.cxTextEditServerAdresse, Qt::Key_Return);
    ASSERT_EQ(z.form.Seite(), 2);
    QTest::keyClicks(z.form.cxTextEditDatenlaufwerk, dataFolder(root));
    QTest::keyClicks(z.form.EditDatenbankKennwort, QStringLiteral("Netz-Kennwort-7"));
    QTest::keyClick(z.form.EditDatenbankKennwort, Qt::Key_Return);
    ASSERT_EQ(z.form.Seite(), 3);
    // Lets pending layout and paint events run, so the columns are measured on the finished text.
    QApplication::processEvents();
    // One entry means that the values start at the same horizontal position; a second would be a
    // value out of line.
    const auto spalten = testsupport::summaryValueColumns(z.form.MemoZusammenfassung);
    EXPECT_EQ(spalten.size(), 1) << testsupport::describeColumns(spalten).toStdString();
    testsupport::bildSichern(&z.form, "network-summary");
    z.form.MemoZusammenfassung->setFocus();
    QTest::keyClick(z.form.MemoZusammenfassung, Qt::Key_Return);
    EXPECT_EQ(z.form.result(), QDialog::Accepted);
    // The slot was empty at the start, so an address here shows that Return really saved and did
    // not just close the window.
    EXPECT_FALSE(w.ini(3, "ServerIP").isEmpty());
}

// The administrator chooses "Ich kenne die Adresse des Servers" and types the address at once, goes
// on with "Weiter" and types the data folder at once: each lands in its field. Before, the typing
// went to the option and to the "Weiter" button, and the field had to be clicked first.
TEST(NetworkSetUp, WhatIsTypedAfterChoosingAndAfterWeiterLandsInThePagesField)
{
    Workstation w;
    Listener l;
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    testsupport::TempFolder root;
    Wizard z;
    z.form.activateWindow();
    // Without an active window focusWidget() gives null, and the typing below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&z.form));
    QTest::mouseClick(z.form.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(z.form.Seite(), 1);
    QTest::mouseClick(z.form.cxRadioButtonBenutzerdefiniert, Qt::LeftButton);
    ASSERT_TRUE(QApplication::focusWidget());
    // The keys go to whatever has the focus, not to a named field; that is the point of the test,
    // since the text arrives in the address field only if choosing the option moved the focus
    // there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("localhost"));
    EXPECT_EQ(z.form.cxTextEditServerAdresse->text(), QStringLiteral("localhost"));

    // The EXPECT above does not end the test, so the address is set by hand: the second page is
    // still tried even if the typing went astray.
    z.form.cxTextEditServerAdresse->setText(QStringLiteral("localhost"));
    QTest::mouseClick(z.form.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(z.form.Seite(), 2);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), dataFolder(root));
    EXPECT_EQ(z.form.cxTextEditDatenlaufwerk->text(), dataFolder(root));

    // Back on the server page the address is where the typing goes again.
    QTest::mouseClick(z.form.ButtonZurueck, Qt::LeftButton);
    ASSERT_EQ(z.form.Seite(), 1);
    EXPECT_EQ(QApplication::focusWidget(), z.form.cxTextEditServerAdresse);
}
