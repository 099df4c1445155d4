/*
 * Tests the online update against a local HTTP server and temporary folders. The fixtures build on
 * each other: the first publishes signed versions and hands out the environment, the second adds
 * installed files and an interrupted switch, the third opens the window and samples it while it
 * works. A run goes from deciding the kind of update through the merge of the control files and
 * the download to three file steps, and later calls rely on the state that earlier ones left in
 * the same object. Plain tests at the end cover the folder source, the key file and the time
 * texts.
 */
#include "LocalHttpServer.h"
#include "TestFiles.h"

#include "maintenance/onlineupdate/uFO_OnlineupdateAnzeigen01.h"
#include "maintenance/onlineupdate/uUN_Herunterladen.h"
#include "maintenance/onlineupdate/uUN_INFDatei.h"
#include "maintenance/onlineupdate/uUN_Onlineupdate.h"
#include "maintenance/onlineupdate/uUN_OnlineupdateProzess.h"
#include "maintenance/onlineupdate/uUN_UpdateQuelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "platform/core/FeroltException.h"
#include "platform/os/IniDocument.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/Trash.h"
#include "platform/ui/DialogSeam.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QLabel>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QAction>
#include <QTcpServer>
#include <botan/auto_rng.h>
#include <sys/stat.h>
#include <botan/ed25519.h>
#include <botan/pubkey.h>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace ferolt::onlineupdate;
using testsupport::LocalHttpServer;

namespace {

// Lower-case hex, 64 characters, the form in which control files carry their sha256 values and the
// journal its Summe. File comparisons go through it too, so that a failure prints a short sum and
// not the whole contents.
QByteArray sha(const QByteArray &b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

// A signing key of the test; the program gets its public half as the deployment's key.
struct Schluesselpaar
{
    // Must stay declared before the key: members are initialised in order of declaration, and the
    // key is generated from this generator.
    Botan::AutoSeeded_RNG rng;
    Botan::Ed25519_PrivateKey privat{rng};
    QByteArray oeffentlich() const
    {
        const std::vector<uint8_t> &p = privat.get_public_key();
        return QByteArray(reinterpret_cast<const char *>(p.data()), int(p.size()));
    }
    // Signs the bytes exactly as given, so a control file must be signed in the form in which it
    // is served, line ends included. "Pure" is the Ed25519 mode that signs the message itself and
    // no hash of it. The 64 signature bytes come back as Base64, 88 characters, which is the
    // content of a .sig file. Not const, since the generator is handed on.
    QByteArray signieren(const QByteArray &inhalt)
    {
        Botan::PK_Signer s(privat, rng, "Pure");
        const std::vector<uint8_t> sig = s.sign_message(reinterpret_cast<const uint8_t *>(inhalt.constData()), size_t(inhalt.size()), rng);
        return QByteArray(reinterpret_cast<const char *>(sig.data()), int(sig.size())).toBase64();
    }
};

// One file of a version: its name, target folder, kind and bytes.
struct Paket
{
    // The tests fill the members by position, as in Paket{name, ziel, typ, inhalt, mehrfach, zip}.
    // A new member therefore belongs at the end and needs a default value; in the middle it would
    // shift the values after it.
    QString name;
    QString ziel;
    int typ = 1;
    QByteArray inhalt;
    // Further target folders for the same bytes, so one entry can stand for more than one
    // installed file.
    QStringList mehrfach = {};
    // Delivered as a zip archive holding the one file.
    bool zip = false;
    // Delivered as these archive bytes instead.
    QByteArray archiv = {};
};

// A zip archive of several entries; a link entry when `verweis` is set.
QByteArray zipMit(const QList<std::pair<QString, QByteArray>> &eintraege, bool verweis = false)
{
    testsupport::TempFolder t;
    const QString archiv = t.file(QStringLiteral("a.zip"));
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    for (const auto &[name, inhalt] : eintraege) {
        zip_source_t *src = zip_source_buffer(za, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
        const zip_int64_t i = zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        // The upper 16 bits of the external attributes hold the Unix mode, here 0120777, a
        // symbolic link. The entry's bytes are then the path the link points to.
        if (verweis)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0120777) << 16);
    }
    // Writes the archive. Until here libzip holds pointers to the bytes, since the last argument
    // of 0 leaves them with the caller. They must outlive this call, which they do as elements of
    // `eintraege`. Reading the file has to wait for it as well.
    zip_close(za);
    return testsupport::readFile(archiv);
}

// A zip archive of one entry (name and bytes), as the update source delivers a packed file.
QByteArray zipVon(const QString &name, const QByteArray &inhalt)
{
    testsupport::TempFolder t;
    const QString archiv = t.file(QStringLiteral("a.zip"));
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    // The source does not copy `inhalt`, so the bytes have to stay alive until zip_close has
    // written them.
    zip_source_t *src = zip_source_buffer(za, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
    zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    zip_close(za);
    return testsupport::readFile(archiv);
}

// Update source, program, user-data and network folders of one test.
class Onlineupdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // benutzer and benutzer2 are the update folders of two users, so a test can play two
        // workstations that share netz.
        for (const char *o : {"programm", "benutzer", "netz", "benutzer2", "berichte/01", "settings/Colors", "settings/Skins"})
            QDir().mkpath(ordner.file(QLatin1String(o)));
        // Takes the place of dpkg-query through PaketAbfrage. Exit code 1 says that no package
        // owns the file asked for, so by default the program counts as not package-managed. The
        // script needs its execute permission set explicitly.
        stub = ordner.write(QStringLiteral("dpkg-query"), "#!/bin/sh\nexit 1\n");
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Both settings are static and shared by the whole test process. They point into this
        // test's folder while it runs, and TearDown takes them back before the next test.
        RegistryStore::setRootFolder(ordner.file(QStringLiteral("registry")));
        Trash::setFolder(ordner.file(QStringLiteral("papierkorb")));
    }
    void TearDown() override
    {
        RegistryStore::setRootFolder(QString());
        Trash::setFolder(QString());
    }

    // Publishes a version: its control file and signature, its files and texts, the version list
    // and the main-version folder's control file of the newest.
    void veroeffentlichen(const QString &version, const QList<Paket> &pakete, const QByteArray &whatsNew = "{\\rtf1 {\\b Neu}\\par}",
                          const QByteArray &eula = "Lizenz")
    {
        // Layout the program asks for: /updates/<main version>/<version>/ with the control file,
        // its signature, the texts and the packages, and one level up the version list and a
        // second copy of the control file.
        const QString basis = QStringLiteral("/updates/3/") + version + QLatin1Char('/');
        QStringList z{QStringLiteral("[update]"), QStringLiteral("newversion=") + version, QStringLiteral("localversion=3.0.0.1"),
                      QStringLiteral("[files]"), QStringLiteral("count=%1").arg(pakete.size())};
        int n = 0;
        for (const Paket &p : pakete) {
            const bool gepackt = p.zip || !p.archiv.isEmpty();
            // The archive given in `archiv` comes first, then a fresh zip if `zip` is set, else
            // the plain bytes. Size and sum are taken from the result, so for packed files they
            // cover the archive and not the file inside. A packed Rechnung.rep gets
            // url=Rechnung.rep.zip, compressed=1 and localversion=Rechnung.rep.
            const QByteArray geliefert = !p.archiv.isEmpty() ? p.archiv : p.zip ? zipVon(p.name, p.inhalt) : p.inhalt;
            const QString url = gepackt ? p.name + QStringLiteral(".zip") : p.name;
            z << QStringLiteral("[file%1]").arg(++n) << QStringLiteral("url=") + url << QStringLiteral("newversion=") + version
              << QStringLiteral("localversion=") + p.name << QStringLiteral("targetdir=") + p.ziel
              << QStringLiteral("filesize=%1").arg(geliefert.size()) << QStringLiteral("compressed=%1").arg(gepackt ? 1 : 0)
              << QStringLiteral("entrytype=%1").arg(p.typ) << QStringLiteral("sha256=") + QString::fromLatin1(sha(geliefert));
            // Keys count from 1 with two digits: the first additional folder is written as
            // multipath01.
            for (int m = 0; m < p.mehrfach.size(); ++m)
                z << QStringLiteral("multipath%1=").arg(m + 1, 2, 10, QLatin1Char('0')) + p.mehrfach[m];
            server.serve(basis + url, geliefert);
        }
        z << QStringLiteral("[application]") << QStringLiteral("appupdate=1") << QStringLiteral("appname=Ferolt");
        // An empty text leaves out both the section and the file, so passing {} publishes a
        // version without what's-new text; the licence below works the same way.
        if (!whatsNew.isEmpty()) {
            z << QStringLiteral("[whatsnew]") << QStringLiteral("file=WhatsNew.rtf") << QStringLiteral("sha256=") + QString::fromLatin1(sha(whatsNew));
            server.serve(basis + QStringLiteral("WhatsNew.rtf"), whatsNew);
        }
        if (!eula.isEmpty()) {
            z << QStringLiteral("[eula]") << QStringLiteral("file=Eula.txt") << QStringLiteral("sha256=") + QString::fromLatin1(sha(eula));
            server.serve(basis + QStringLiteral("Eula.txt"), eula);
        }
        // The signature covers these exact bytes, CRLF line ends and the last one included, so a
        // change to the text has to come before this line.
        const QByteArray inf = z.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        server.serve(basis + QStringLiteral("Ferolt.INF"), inf);
        server.serve(basis + QStringLiteral("Ferolt.INF.sig"), schluessel.signieren(inf));
        versionen << version;
        server.serve(QStringLiteral("/updates/3/Versionen.txt"), versionen.join(QLatin1Char('\n')).toUtf8());
        server.serve(QStringLiteral("/updates/3/Ferolt.INF"), inf);
        server.serve(QStringLiteral("/updates/3/Ferolt.INF.sig"), schluessel.signieren(inf));
    }

    // Environment of one installation that runs 3.0.0.1. A workstation (isaArbeitsplatz) gets the
    // shared folder netz, a single-user installation an empty path. `benutzer` selects the user
    // folder, so two calls with different names act as two users of one network. The callbacks
    // hold `this`, so an update object must not use them once the fixture is gone.
    TOnlineupdate::Umgebung umgebung(TInstallationsart art = isaEinzelplatz, const QString &benutzer = QStringLiteral("benutzer"))
    {
        TOnlineupdate::Umgebung u;
        u.Quelle = server.address(QStringLiteral("/"));
        u.Schluessel = schluessel.oeffentlich();
        u.OnlineDiensteErlaubt = [this] { return erlaubt; };
        u.Version = QStringLiteral("3.0.0.1");
        u.Hauptversion = QStringLiteral("3");
        u.Installationsart = art;
        // Folder paths end in a slash because names are appended to them directly, as in the next
        // line.
        u.ProgrammOrdner = ordner.file(QStringLiteral("programm")) + QLatin1Char('/');
        u.ProgrammDatei = u.ProgrammOrdner + QStringLiteral("Ferolt");
        u.ProgrammName = QStringLiteral("Ferolt Warenwirtschaft");
        u.Onlineupdate = ordner.file(benutzer) + QStringLiteral("/Feroltupdate/");
        u.BackupFuerOnlineupdate = u.Onlineupdate + QStringLiteral("Vorversion/");
        u.OnlineupdateImNetzwerk = art == isaEinzelplatz ? QString() : ordner.file(QStringLiteral("netz")) + QLatin1Char('/');
        u.PaketAbfrage = stub;
        u.Berichtsordner = ordner.file(QStringLiteral("berichte")) + QLatin1Char('/');
        u.Settings = ordner.file(QStringLiteral("settings")) + QLatin1Char('/');
        u.SettingsFormStorage = u.Settings + QStringLiteral("FormStorage/");
        // Records the exit code and lets the test process go on. The starting value -1 in endeCode
        // means that no end was requested.
        u.Beenden = [this](int code) { endeCode = code; };
        u.LetztePruefungSpeichern = [this] { ++pruefungen; };
        return u;
    }
    // Requests for anything but control files, texts and the version list.
    int paketAnfragen() const
    {
        // Tells packages from the rest by the end of the path and counts over server.paths, which
        // goes on growing until a test clears it. The program file Ferolt counts as a package;
        // Ferolt.INF and Ferolt.INF.sig do not.
        int n = 0;
        for (const QString &p : server.paths)
            if (!p.endsWith(QLatin1String("Ferolt.INF")) && !p.endsWith(QLatin1String(".sig")) && !p.endsWith(QLatin1String("Versionen.txt"))
                && !p.endsWith(QLatin1String("WhatsNew.rtf")) && !p.endsWith(QLatin1String("Eula.txt")))
                ++n;
        return n;
    }
    static QStringList dateien(const QString &wurzel)
    {
        // Cuts `wurzel` off by its length. With a trailing slash on `wurzel` the results read
        // 01/Rechnung.rep, without it /berichte/01/Rechnung.rep, and callers join or compare them
        // accordingly. Empty folders do not show up, hidden files do, and links to folders are not
        // followed. Sorting makes two lists comparable.
        QStringList l;
        QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next().mid(wurzel.size());
        l.sort();
        return l;
    }

    testsupport::TempFolder ordner;
    LocalHttpServer server;
    Schluesselpaar schluessel;
    QStringList versionen;
    QString stub;
    // Read by the OnlineDiensteErlaubt callback at the time of the call, so a test can withdraw
    // the permission after publishing.
    bool erlaubt = true;
    int endeCode = -1;
    int pruefungen = 0;
};

// Entries shared by many tests. Their lengths matter in some of them: the program has 15 bytes,
// which the golden control file names, and the template 9, the same as the wrong content served in
// its place later.
const Paket Programm{QStringLiteral("Ferolt"), QString(), 0, QByteArray("ELF neu 3.0.0.2")};
const Paket Vorlage{QStringLiteral("Rechnung.rep"), QStringLiteral("(REPORTS)\\01\\"), 1, QByteArray("Vorlage 2")};

TEST_F(Onlineupdate, MergeTakesTheVersionsInValueOrderAndTheNewestEntryWhole)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Programm, Vorlage});
    veroeffentlichen(QStringLiteral("3.0.0.10"), {Paket{QStringLiteral("Rechnung.rep"), QStringLiteral("(REPORTS)\\01\\"), 1, "Vorlage 10"}});
    veroeffentlichen(QStringLiteral("3.0.0.9"), {Paket{QStringLiteral("Farben.ini"), QStringLiteral("Colors\\"), 4, "Farben"}}, {}, {});
    // The list the server offers is unsorted; 3.0.0.10 sorted as text would come before 3.0.0.9.
    EXPECT_EQ(TINFDatei::VersionsOrdnerAusListeFiltern(versionen << QStringLiteral("3.0.0.1") << QStringLiteral("2.9.0.0"), QStringLiteral("3.0.0.1")),
              (QStringList{QStringLiteral("3.0.0.2"), QStringLiteral("3.0.0.9"), QStringLiteral("3.0.0.10")}));

    TOnlineupdate ou(umgebung());
    ASSERT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
    const QString datei = ordner.file(QStringLiteral("merged.inf"));
    ASSERT_EQ(ou.ouINFVerwaltung.SpeichereINFDatei(datei), 0);
    const QByteArray golden = QByteArrayLiteral("[update]\nnewversion=3.0.0.10\nlocalversion=3.0.0.1\n[files]\ncount=3\n"
                                                "[file1]\nurl=Ferolt\nnewversion=3.0.0.2\nlocalversion=Ferolt\nfilesize=15\ncompressed=0\nentrytype=0\nsha256=")
        + sha(Programm.inhalt)
        + "\n[file2]\nurl=Rechnung.rep\nnewversion=3.0.0.10\nlocalversion=Rechnung.rep\ntargetdir=(REPORTS)\\01\\\nfilesize=10\ncompressed=0\n"
          "entrytype=1\nsha256="
        + sha("Vorlage 10")
        + "\n[file3]\nurl=Farben.ini\nnewversion=3.0.0.9\nlocalversion=Farben.ini\ntargetdir=Colors\\\nfilesize=6\ncompressed=0\nentrytype=4\nsha256="
        + sha("Farben") + "\n[application]\nappupdate=1\nappname=Ferolt\nsilentrestart=0\nappcomps=\n[eula]\nfile=Eula.txt\nsha256=" + sha("Lizenz")
        + "\n[whatsnew]\nfile=WhatsNew.rtf\nsha256=" + sha("{\\rtf1 {\\b Neu}\\par}") + "\n[size]\nuncompressed=31\ncompressed=0\n";
    EXPECT_EQ(testsupport::readFile(datei), golden);
    // The file of 3.0.0.2 and 3.0.0.10 comes from the folder of 3.0.0.10.
    EXPECT_EQ(ou.ouINFVerwaltung.ifListeMitDateiEintraegen[1].Herkunft, QStringLiteral("updates/3/3.0.0.10/"));
    EXPECT_EQ(ou.ouWhatsNew, QByteArray("{\\rtf1 {\\b Neu}\\par}"));

    // A program already at the highest published version finds nothing to merge, which is reported
    // as 254.
    TOnlineupdate::Umgebung neuste = umgebung();
    neuste.Version = QStringLiteral("3.0.0.10");
    TOnlineupdate aktuell(neuste);
    EXPECT_EQ(aktuell.ErmittleBenoetigteDateienAusAltenUpdates(), 254);
}

TEST_F(Onlineupdate, UpdateKindByInstallationAndWhatEachSideOffers)
{
    {
        // Nothing listens on the port.
        QTcpServer frei;
        // Port 0 lets the system pick a free port. Closing the listener again leaves a number at
        // which connections are refused, so the unreachable source fails quickly.
        ASSERT_TRUE(frei.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        const quint16 port = frei.serverPort();
        frei.close();
        TOnlineupdate::Umgebung u = umgebung();
        u.Quelle = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        TOnlineupdate ou(u);
        EXPECT_EQ(ou.ErmittleUpdateArt(), 1);
        EXPECT_EQ(ou.ouUpdateArt, uaUpdateInfoFehlt);
    }
    veroeffentlichen(QStringLiteral("3.0.0.1"), {Vorlage});
    {
        TOnlineupdate ou(umgebung());
        ou.ErmittleUpdateArt();
        EXPECT_EQ(ou.ouUpdateArt, uaKeinUpdate);
    }
    {
        // A network folder of 3.0.0.6 without its what's-new text is not used.
        const QString kopie = ordner.file(QStringLiteral("netz/3.0.0.6/3.0.0.1/"));
        QDir().mkpath(kopie);
        QFile::copy(ordner.write(QStringLiteral("x.inf"), "[update]\nnewversion=3.0.0.6\n"), kopie + QStringLiteral("Ferolt.INF"));
        QFile::copy(ordner.write(QStringLiteral("e.txt"), "Lizenz"), kopie + QStringLiteral("Eula.txt"));
        TOnlineupdate ou(umgebung(isaArbeitsplatz));
        ou.ErmittleUpdateArt();
        EXPECT_EQ(ou.ouUpdateArt, uaKeinUpdate);
        QFile::copy(ordner.file(QStringLiteral("e.txt")), kopie + QStringLiteral("Whats New.rtf"));
        // The same object decides again and must look at the folder anew, not repeat its first
        // answer.
        ou.ErmittleUpdateArt();
        EXPECT_EQ(ou.ouUpdateArt, uaNetzwerk);
        EXPECT_EQ(ou.ouPfadUpdate, kopie);
        QDir(ordner.file(QStringLiteral("netz/3.0.0.6"))).removeRecursively();
    }
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    {
        TOnlineupdate ou(umgebung());
        ou.ErmittleUpdateArt();
        EXPECT_EQ(ou.ouUpdateArt, uaInternet);
        EXPECT_EQ(ou.NeueVersion(), QStringLiteral("3.0.0.2"));
    }
    {
        // A workstation with 3.0.0.5 in the network folder and 3.0.0.6 on the server: the internet wins.
        veroeffentlichen(QStringLiteral("3.0.0.6"), {Vorlage});
        const QString kopie = ordner.file(QStringLiteral("netz/3.0.0.5/3.0.0.1/"));
        QDir().mkpath(kopie);
        for (const char *d : {"Ferolt.INF", "Eula.txt", "Whats New.rtf"})
            QFile::copy(ordner.file(QStringLiteral("e.txt")), kopie + QLatin1String(d));
        TOnlineupdate ou(umgebung(isaArbeitsplatz));
        ou.ErmittleUpdateArt();
        EXPECT_EQ(ou.ouUpdateArt, uaInternet);
        EXPECT_EQ(ou.NeueVersion(), QStringLiteral("3.0.0.6"));
    }
    {
        // No source: no request at all.
        const int vorher = server.requests;
        TOnlineupdate::Umgebung u = umgebung();
        u.Quelle.clear();
        TOnlineupdate ou(u);
        EXPECT_FALSE(ou.QuelleKonfiguriert());
        ou.ErmittleUpdateArt();
        EXPECT_EQ(ou.ouUpdateArt, uaUpdateInfoFehlt);
        EXPECT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 254);
        EXPECT_EQ(server.requests, vorher);
    }
}

TEST_F(Onlineupdate, WithoutPermissionNoRequestGoesOut)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    // The version is published and could be reached; just the permission is missing. Publishing
    // makes no request, so the count of 0 at the end covers each call in this test.
    erlaubt = false;
    TOnlineupdate ou(umgebung());
    ou.ErmittleUpdateArt();
    EXPECT_EQ(ou.ouUpdateArt, uaUpdateInfoFehlt);
    EXPECT_EQ(ou.ouFehlermeldung, QString::fromUtf8(MeldungKeineErlaubnis));
    // Decision and merge each ask for the permission and leave the same message, so the merge does
    // not rely on the refusal of the call before.
    EXPECT_NE(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
    EXPECT_EQ(ou.ouFehlermeldung, QString::fromUtf8(MeldungKeineErlaubnis));
    EXPECT_FALSE(ou.PruefeObUpdatesVorhanden());
    EXPECT_EQ(server.requests, 0);
}

TEST_F(Onlineupdate, AControlFileThatFailsItsSignatureIsNotUsed)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Programm, Vorlage});
    const QString pfad = QStringLiteral("/updates/3/3.0.0.2/Ferolt.INF");
    // Copied before the loop, because each case overwrites the body and the signature served at
    // this path.
    const QByteArray echt = server.answers[pfad].body;
    struct Fall
    {
        const char *fall;
        QByteArray inhalt;
        QByteArray signatur;
    };
    QByteArray einByte = echt;
    // "entrytype=" has ten characters, so + 10 lands on the digit after it: the 0 becomes a 7 and
    // the length stays the same. The signature has to reveal the change.
    einByte[einByte.indexOf("entrytype=0") + 10] = '7';
    Schluesselpaar fremd;
    for (const Fall &f : {Fall{"ein Byte", einByte, schluessel.signieren(echt)}, Fall{"fremder Schlüssel", echt, fremd.signieren(echt)},
                          Fall{"ohne Signatur", echt, QByteArray()}}) {
        server.answers[pfad].body = f.inhalt;
        server.answers[pfad + QStringLiteral(".sig")].body = f.signatur;
        server.paths.clear();
        TOnlineupdate ou(umgebung());
        ou.ErmittleUpdateArt();
        // The decision reads the control file of the main-version folder, which is untouched in
        // these cases, so the fault shows up in the merge as 253. The download that follows is
        // refused without a package request.
        EXPECT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 253) << f.fall;
        EXPECT_FALSE(ou.ouFehlermeldung.isEmpty()) << f.fall;
        EXPECT_FALSE(ou.LadeDasUpdateHerunter()) << f.fall;
        EXPECT_EQ(paketAnfragen(), 0) << f.fall;
    }
    // The main-version folder's control file is checked the same way.
    server.answers[pfad].body = echt;
    // Just the body changes; the signature served beside it still belongs to the real file. Now
    // the decision itself fails, since it depends on this file.
    server.answers[QStringLiteral("/updates/3/Ferolt.INF")].body = einByte;
    TOnlineupdate ou(umgebung());
    ou.ErmittleUpdateArt();
    EXPECT_EQ(ou.ouUpdateArt, uaUpdateInfoFehlt);
}

TEST_F(Onlineupdate, DownloadChecksEachFileAndKeepsNothingOfAFaultyOne)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Programm, Vorlage});
    TOnlineupdate ou(umgebung());
    // The order the object needs: decide, merge, download. The merge builds the list of files that
    // the download works through.
    ou.ErmittleUpdateArt();
    ASSERT_EQ(ou.ouUpdateArt, uaInternet);
    ASSERT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
    ASSERT_TRUE(ou.LadeDasUpdateHerunter());
    const QString ziel = ordner.file(QStringLiteral("benutzer/Feroltupdate/3.0.0.2/3.0.0.1/"));
    EXPECT_EQ(ou.ouPfadUpdate, ziel);
    EXPECT_EQ(testsupport::readFile(ziel + QStringLiteral("Ferolt")), Programm.inhalt);
    EXPECT_EQ(testsupport::readFile(ziel + QStringLiteral("01/Rechnung.rep")), Vorlage.inhalt);
    const IniDocument inf = IniDocument::load(ziel + QStringLiteral("Ferolt.INF"));
    // The stored control file names the local copy as its url, while targetdir keeps the macro for
    // the installation. The server's signature cannot fit this changed file, so the signed
    // original is kept untouched under Signiert/.
    EXPECT_EQ(inf.value(QStringLiteral("file2"), QStringLiteral("url")).value_or(QString()), ziel + QStringLiteral("01/Rechnung.rep"));
    EXPECT_EQ(inf.value(QStringLiteral("file2"), QStringLiteral("targetdir")).value_or(QString()), QStringLiteral("(REPORTS)\\01\\"));
    EXPECT_EQ(testsupport::readFile(ziel + QStringLiteral("Signiert/3.0.0.2/Ferolt.INF")), server.answers[QStringLiteral("/updates/3/3.0.0.2/Ferolt.INF")].body);

    const QString paket = QStringLiteral("/updates/3/3.0.0.2/Rechnung.rep");
    for (const char *fall : {"falsche Prüfsumme", "abgebrochen"}) {
        if (QLatin1String(fall) == QLatin1String("abgebrochen")) {
            // A fresh answer with the right bytes, so the early end of the transfer is the one
            // fault left.
            server.answers[paket] = LocalHttpServer::Answer{Vorlage.inhalt};
            server.answers[paket].breakOff = true;
        } else {
            // "Vorlage X" is as long as "Vorlage 2", 9 bytes, so a comparison of sizes would let
            // it pass; the checksum has to catch it.
            server.answers[paket].body = "Vorlage X";
        }
        TOnlineupdate zweiter(umgebung());
        zweiter.ErmittleUpdateArt();
        ASSERT_EQ(zweiter.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
        EXPECT_FALSE(zweiter.LadeDasUpdateHerunter()) << fall;
        EXPECT_FALSE(zweiter.ouDownloadAbgebrochen) << fall;
        EXPECT_FALSE(zweiter.ouFehlermeldung.isEmpty()) << fall;
        // The folder held the complete first download before this run. Afterwards just the file
        // that passed its check is left; the template, the control file and Signiert/ are gone, so
        // nothing there describes a finished download any more.
        EXPECT_EQ(dateien(ziel), QStringList{QStringLiteral("Ferolt")}) << fall;
    }
}

TEST_F(Onlineupdate, AWorkstationLeavesAVerifiedCopyForTheOthers)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Programm, Vorlage});
    {
        TOnlineupdate erster(umgebung(isaArbeitsplatz));
        erster.ErmittleUpdateArt();
        ASSERT_EQ(erster.ouUpdateArt, uaInternet);
        ASSERT_EQ(erster.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
        ASSERT_TRUE(erster.LadeDasUpdateHerunter());
    }
    const QString kopie = ordner.file(QStringLiteral("netz/3.0.0.2/3.0.0.1/"));
    // The copy carries the packages, both texts, the control file and the signed original with its
    // signature, so the next workstation can check it without loading a package.
    EXPECT_EQ(dateien(kopie), (QStringList{QStringLiteral("01/Rechnung.rep"), QStringLiteral("Eula.txt"), QStringLiteral("Ferolt"),
                                           QStringLiteral("Ferolt.INF"), QStringLiteral("Signiert/3.0.0.2/Ferolt.INF"),
                                           QStringLiteral("Signiert/3.0.0.2/Ferolt.INF.sig"), QStringLiteral("Whats New.rtf")}));
    const int anfragen = server.requests;
    {
        // Another user folder, so nothing of the first download can be found locally. Server and
        // network offer the same version, and the network copy is preferred.
        TOnlineupdate zweiter(umgebung(isaArbeitsplatz, QStringLiteral("benutzer2")));
        zweiter.ErmittleUpdateArt();
        ASSERT_EQ(zweiter.ouUpdateArt, uaNetzwerk);
        EXPECT_EQ(zweiter.ouVersionsNummerAufNetzwerkServer, QStringLiteral("3.0.0.2"));
        QStringList gemeldet;
        zweiter.ouDateiFortschrittsEvent = [&](int, int, const QString &t) { gemeldet << t; };
        EXPECT_TRUE(zweiter.PruefeUpdateAufServer());
        EXPECT_FALSE(zweiter.ouUpdateImNetzwerkFehlerhaft);
        EXPECT_EQ(zweiter.ouAnzahlDateien, 2);
        EXPECT_EQ(gemeldet.last(), QStringLiteral("Datei 2 von 2 wird geprüft..."));
        // Only the version check went to the server.
        EXPECT_EQ(paketAnfragen(), 2);
        EXPECT_GT(server.requests, anfragen);
    }
    // One file changed in the copy: every file is still checked, then the internet takes over.
    QFile f(kopie + QStringLiteral("Ferolt"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("!");
    f.close();
    TOnlineupdate dritter(umgebung(isaArbeitsplatz, QStringLiteral("benutzer2")));
    dritter.ErmittleUpdateArt();
    ASSERT_EQ(dritter.ouUpdateArt, uaNetzwerk);
    // The damaged file is the first of two, and the last number reported is still 2. The object
    // then changes itself to uaInternet and needs no new decision.
    int geprueft = 0;
    dritter.ouDateiFortschrittsEvent = [&](int nummer, int, const QString &) { geprueft = nummer; };
    EXPECT_FALSE(dritter.PruefeUpdateAufServer());
    EXPECT_EQ(geprueft, 2);
    EXPECT_TRUE(dritter.ouUpdateImNetzwerkFehlerhaft);
    EXPECT_EQ(dritter.ouUpdateArt, uaInternet);
    EXPECT_EQ(dritter.NeueVersion(), QStringLiteral("3.0.0.2"));
}

// The mode bits the group and others have on a file or folder.
unsigned fremdeRechte(const QString &pfad)
{
    // Masked with 077 a result can reach 077 at most. 0777 for a path that cannot be read lies
    // beyond that, so it fails the exact comparisons and the check that nobody else may write.
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? unsigned(st.st_mode & 077) : 0777;
}

// Under the program's umask (077) the copy for the other workstations is still theirs to read: the
// other users of the network share open its folders and read every file.
TEST_F(Onlineupdate, AWorkstationsCopyIsReadableByTheOtherUsersOfTheShare)
{
    // The umask applies to the whole process, so a guard puts it back even when an ASSERT leaves
    // the test early. With 077 new files and folders start without rights for group and others, so
    // the rights found below must have been set explicitly.
    const mode_t vorher = ::umask(077);
    const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Programm, Vorlage});
    TOnlineupdate erster(umgebung(isaArbeitsplatz));
    erster.ErmittleUpdateArt();
    ASSERT_EQ(erster.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
    ASSERT_TRUE(erster.LadeDasUpdateHerunter());
    const QString netz = ordner.file(QStringLiteral("netz/"));
    QStringList geprueft;
    QDirIterator it(netz + QStringLiteral("3.0.0.2"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    // The iterator lists what lies below the folder but not the folder itself, so the walk starts
    // there by hand. Folders need read and search rights (055), files read rights (044).
    for (QString pfad = netz + QStringLiteral("3.0.0.2");; pfad = it.next()) {
        const bool ordnerPfad = QFileInfo(pfad).isDir();
        EXPECT_EQ(fremdeRechte(pfad) & (ordnerPfad ? 055u : 044u), ordnerPfad ? 055u : 044u) << pfad.mid(netz.size()).toStdString();
        geprueft << pfad.mid(netz.size());
        if (!it.hasNext())
            break;
    }
    // Shows that the walk got down to the deep files; with the top folder alone the loop would
    // pass as well.
    EXPECT_TRUE(geprueft.contains(QStringLiteral("3.0.0.2/3.0.0.1/01/Rechnung.rep"))) << geprueft.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(geprueft.contains(QStringLiteral("3.0.0.2/3.0.0.1/Signiert/3.0.0.2/Ferolt.INF.sig")));
    EXPECT_EQ(fremdeRechte(ordner.file(QStringLiteral("netz/3.0.0.2/3.0.0.1/Ferolt.INF"))) & 022u, 0u) << "nobody else writes";
}

TEST_F(Onlineupdate, APackageManagedProgramTakesNoProgramFiles)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Programm, Vorlage});
    const QString programm = ordner.file(QStringLiteral("programm"));
    // One attempt with a fresh object. The paths are cleared first so that paketAnfragen counts
    // this attempt alone. An ASSERT in here leaves the lambda and not the test.
    const auto versuchen = [&](const char *fall, bool ergebnis) {
        server.paths.clear();
        TOnlineupdate ou(umgebung());
        ou.ErmittleUpdateArt();
        ASSERT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0) << fall;
        // The merge succeeds in the refused cases too; it is the download that refuses, and as a
        // whole, so the template is not fetched either.
        EXPECT_EQ(ou.LadeDasUpdateHerunter(), ergebnis) << fall;
        if (!ergebnis) {
            EXPECT_EQ(ou.ouFehlermeldung, QString::fromUtf8(MeldungPaketverwaltung)) << fall;
            EXPECT_EQ(paketAnfragen(), 0) << fall;
        } else {
            EXPECT_EQ(paketAnfragen(), 1) << fall;
        }
    };
    // The stub finds the program file as dpkg-query -S does for a package's file.
    QFile::remove(stub);
    ordner.write(QStringLiteral("dpkg-query"), "#!/bin/sh\n[ \"$1\" = -S ] && [ \"$2\" = \"" + programm.toUtf8() + "/Ferolt\" ] && exit 0\nexit 1\n");
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    versuchen("Paket", false);
    QFile::remove(stub);
    ordner.write(QStringLiteral("dpkg-query"), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A second reason for the same refusal: the query finds no package, but the program folder
    // cannot be written to.
    QFile::setPermissions(programm, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    versuchen("schreibgeschützt", false);
    // Templates alone are fetched all the same.
    versionen.clear();
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    versuchen("nur Vorlagen", true);
    QFile::setPermissions(programm, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Onlineupdate, NamesFromTheControlFileStayInsideTheDownloadFolder)
{
    for (const Paket &p : {Paket{QStringLiteral("passwd"), QStringLiteral("..\\..\\etc\\"), 1, "x"},
                           Paket{QStringLiteral("x"), QStringLiteral("/tmp/"), 1, "x"}}) {
        versionen.clear();
        server.answers.clear();
        veroeffentlichen(QStringLiteral("3.0.0.2"), {p});
        TOnlineupdate ou(umgebung());
        ou.ErmittleUpdateArt();
        ASSERT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
        EXPECT_FALSE(ou.LadeDasUpdateHerunter()) << p.ziel.toStdString();
        EXPECT_EQ(dateien(ordner.path()).filter(QStringLiteral("passwd")), QStringList());
    }
    // Backslashes become slashes and a closing slash is added; the macro is kept as a plain name.
    // A path that climbs out gives an empty string, so an empty result is the refusal a caller has
    // to test for.
    EXPECT_EQ(SichererUnterordner(QStringLiteral("(REPORTS)\\01")), QStringLiteral("(REPORTS)/01/"));
    EXPECT_EQ(SichererUnterordner(QStringLiteral("a\\..\\..\\b")), QString());
    TUpdateQuelle q(QStringLiteral("https://example.org/f/"), {}, {}, false, QStringLiteral("3"));
    // An absolute address below the source's own base is cut down to the part after the base.
    // Another host, or a name that climbs with "..", gives an empty result.
    EXPECT_EQ(q.RelativerPfad(QStringLiteral("https://example.org/f/updates/3/a.zip"), QStringLiteral("updates/3/3.0.0.2/")), QStringLiteral("updates/3/a.zip"));
    EXPECT_EQ(q.RelativerPfad(QStringLiteral("https://other.org/a.zip"), QStringLiteral("updates/3/3.0.0.2/")), QString());
    EXPECT_EQ(q.RelativerPfad(QStringLiteral("..\\..\\a.zip"), QStringLiteral("updates/3/3.0.0.2/")), QString());
}

TEST_F(Onlineupdate, NamesThatAreNoVersionAreSkippedAndACopyCutShortFailsItsCheck)
{
    // Such names are no fault of the program: nothing is raised into the error log for them.
    QStringList erhoben;
    // The recorder is static and refers to this test's list, so it must be cleared before the list
    // is destroyed. The guard is declared after the list and therefore runs first, also when an
    // ASSERT ends the test early.
    FeroltException::setRecorder([&](const FeroltException &e) { erhoben << e.message(); });
    const auto zurueck = qScopeGuard([] { FeroltException::setRecorder({}); });
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    // A version list with lines that name no version (a proxy's page, a comment, a folder note).
    server.serve(QStringLiteral("/updates/3/Versionen.txt"), "<html><body>Anmeldung</body></html>\n# Liste\n3.0.0.2\n3.0.0.3 (zurückgezogen)\n3\n");
    {
        TOnlineupdate ou(umgebung());
        ou.ErmittleUpdateArt();
        ASSERT_EQ(ou.ouUpdateArt, uaInternet);
        // Starts at -1 so that a call that throws cannot look like success; `gueltig` below starts
        // with true for the same reason.
        int r = -1;
        EXPECT_NO_THROW(r = ou.ErmittleBenoetigteDateienAusAltenUpdates());
        EXPECT_EQ(r, 0);
        EXPECT_EQ(ou.ouINFVerwaltung.ifSigniert.size(), 1);
    }
    // Network folders that are no version, and a copy whose control file was cut short.
    for (const char *o : {"netz/3", "netz/3.0.0.3 alt", "netz/Backup"})
        QDir().mkpath(ordner.file(QLatin1String(o)));
    const QString kopie = ordner.file(QStringLiteral("netz/3.0.0.4/3.0.0.1/"));
    QDir().mkpath(kopie);
    ordner.write(QStringLiteral("netz/3.0.0.4/3.0.0.1/Ferolt.INF"), "[upd");
    ordner.write(QStringLiteral("netz/3.0.0.4/3.0.0.1/Eula.txt"), "Lizenz");
    ordner.write(QStringLiteral("netz/3.0.0.4/3.0.0.1/Whats New.rtf"), "Neu");
    TOnlineupdate ou(umgebung(isaArbeitsplatz));
    EXPECT_NO_THROW(ou.ErmittleUpdateArt());
    ASSERT_EQ(ou.ouUpdateArt, uaNetzwerk);
    EXPECT_EQ(ou.ouVersionsNummerAufNetzwerkServer, QStringLiteral("3.0.0.4"));
    bool gueltig = true;
    EXPECT_NO_THROW(gueltig = ou.PruefeUpdateAufServer());
    EXPECT_FALSE(gueltig);
    EXPECT_EQ(ou.ouAnzahlDateien, 0);
    EXPECT_TRUE(erhoben.isEmpty()) << erhoben.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Onlineupdate, BackToTheFirstPageAndOnAgainTheMergeHoldsEachVersionOnce)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    veroeffentlichen(QStringLiteral("3.0.0.3"), {Programm});
    TOnlineupdate ou(umgebung());
    // Both rounds use one object. Each merge has to start from an empty state; if it added to the
    // one before, the second round would hold four signed control files instead of two.
    for (int mal = 1; mal <= 2; ++mal) {
        ou.ErmittleUpdateArt();
        ASSERT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0) << mal;
        EXPECT_EQ(ou.ouAnzahlDateien, 2) << mal;
        EXPECT_EQ(ou.ouINFVerwaltung.ifSigniert.size(), 2) << mal;
        EXPECT_EQ(ou.ouUpdateIni->value(QStringLiteral("files"), QStringLiteral("count")).value_or(QString()), QStringLiteral("2")) << mal;
    }
    // A version withdrawn meanwhile is no longer part of the merge.
    server.serve(QStringLiteral("/updates/3/Versionen.txt"), "3.0.0.3\n");
    ASSERT_EQ(ou.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
    EXPECT_EQ(ou.ouAnzahlDateien, 1);
}

TEST_F(Onlineupdate, ANetworkCopysVersionTextMakesNoFolderOutsideTheNetworkFolder)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    const QString kopie = ordner.file(QStringLiteral("netz/3.0.0.4/3.0.0.1/"));
    // The version text climbs out of its folder. No path may be built from it: ouPfadUpdate stays
    // the folder in which the file was found, and netz gets no further entry.
    ordner.write(QStringLiteral("netz/3.0.0.4/3.0.0.1/Ferolt.INF"), "[update]\nnewversion=../ausserhalb\n");
    ordner.write(QStringLiteral("netz/3.0.0.4/3.0.0.1/Eula.txt"), "Lizenz");
    ordner.write(QStringLiteral("netz/3.0.0.4/3.0.0.1/Whats New.rtf"), "Neu");
    TOnlineupdate ou(umgebung(isaArbeitsplatz));
    ou.ErmittleUpdateArt();
    ASSERT_EQ(ou.ouUpdateArt, uaNetzwerk);
    // The copy's folder is the one found, not one its unsigned control file names.
    EXPECT_EQ(ou.ouPfadUpdate, kopie);
    EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("ausserhalb"))));
    EXPECT_EQ(QDir(ordner.file(QStringLiteral("netz"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("3.0.0.4")});
}

TEST_F(Onlineupdate, RestartEndsWithTheRestartCodeAndStartsNothing)
{
    TOnlineupdate ou(umgebung());
    // Comes down to calling Beenden with NeustartExitCode, which the fixture records. It needs
    // neither a decision nor a merge before it.
    ou.StarteDasProgrammNeu();
    EXPECT_EQ(endeCode, NeustartExitCode);
    EXPECT_EQ(server.requests, 0);
    veroeffentlichen(QStringLiteral("3.0.0.2"), {Vorlage});
    EXPECT_TRUE(ou.PruefeObUpdatesVorhanden());
    EXPECT_EQ(pruefungen, 1);
}

namespace {
const QString UninstallPfad = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
// The values the tests of the uninstall entry work with: the folder and the key's name tell whose
// entry it is, the other two carry the version.
void uninstallEintrag(const QString &name, const QString &ort, const QString &version, const QString &anzeige)
{
    RegistryStore::writeString(RegistryRoot::LocalMachine, UninstallPfad + name, QStringLiteral("InstallLocation"), ort);
    RegistryStore::writeString(RegistryRoot::LocalMachine, UninstallPfad + name, QStringLiteral("DisplayVersion"), version);
    RegistryStore::writeString(RegistryRoot::LocalMachine, UninstallPfad + name, QStringLiteral("DisplayName"), anzeige);
}
QString uninstallWert(const QString &name, const char *wert)
{
    // A missing key or value reads as empty text, so a comparison with a version also fails when
    // the entry is gone.
    return RegistryStore::readValue(RegistryRoot::LocalMachine, UninstallPfad + name, QLatin1String(wert)).value_or(RegistryValue()).text;
}
} // namespace

TEST_F(Onlineupdate, OnlyTheOwnUninstallEntryNamesTheNewVersion)
{
    const QString programm = ordner.file(QStringLiteral("programm"));
    // The own entry has a closing slash on its folder and the version in three spellings, -Beta,
    // -beta and -BETA. The second entry has a similar name but another folder, the third the right
    // folder but another name; neither may match.
    uninstallEintrag(QStringLiteral("Ferolt Warenwirtschaft_is1"), programm + QLatin1Char('/'), QStringLiteral("3.0.0.1-Beta"),
                     QStringLiteral("Ferolt Warenwirtschaft V3.0.0.1-beta (3.0.0.1-BETA)"));
    uninstallEintrag(QStringLiteral("Ferolt Warenwirtschaft 2_is1"), ordner.file(QStringLiteral("andere")), QStringLiteral("3.0.0.1"),
                     QStringLiteral("Ferolt Warenwirtschaft 3.0.0.1"));
    uninstallEintrag(QStringLiteral("Anderes Programm"), programm, QStringLiteral("3.0.0.1"), QStringLiteral("Anderes 3.0.0.1"));
    TOnlineupdate ou(umgebung());
    // No update being worked on: no new version to write.
    EXPECT_FALSE(ou.AktualisiereDieUninstallinformationen());
    EXPECT_EQ(uninstallWert(QStringLiteral("Ferolt Warenwirtschaft_is1"), "DisplayVersion"), QStringLiteral("3.0.0.1-Beta"));

    *ou.ouUpdateIni = IniDocument::fromBytes("[update]\r\nnewversion=3.0.0.2\r\n");
    EXPECT_TRUE(ou.AktualisiereDieUninstallinformationen());
    EXPECT_EQ(uninstallWert(QStringLiteral("Ferolt Warenwirtschaft_is1"), "DisplayVersion"), QStringLiteral("3.0.0.2"));
    EXPECT_EQ(uninstallWert(QStringLiteral("Ferolt Warenwirtschaft_is1"), "DisplayName"), QStringLiteral("Ferolt Warenwirtschaft V3.0.0.2 (3.0.0.2)"));
    // Another installation's entry and another program's entry in this folder stay.
    EXPECT_EQ(uninstallWert(QStringLiteral("Ferolt Warenwirtschaft 2_is1"), "DisplayVersion"), QStringLiteral("3.0.0.1"));
    EXPECT_EQ(uninstallWert(QStringLiteral("Ferolt Warenwirtschaft 2_is1"), "DisplayName"), QStringLiteral("Ferolt Warenwirtschaft 3.0.0.1"));
    EXPECT_EQ(uninstallWert(QStringLiteral("Anderes Programm"), "DisplayName"), QStringLiteral("Anderes 3.0.0.1"));

    // With the own entry gone there is nothing to write to, and the result is false, as it was
    // without an update.
    RegistryStore::deleteKey(RegistryRoot::LocalMachine, UninstallPfad + QStringLiteral("Ferolt Warenwirtschaft_is1"));
    EXPECT_FALSE(ou.AktualisiereDieUninstallinformationen());
}

TEST_F(Onlineupdate, TheKeptSafetyCopiesGoIntoTheTrash)
{
    TOnlineupdate ou(umgebung());
    // No safety copies exist yet, so there is nothing to move and the result is false.
    EXPECT_FALSE(ou.SicherungWiederLoeschen());
    ordner.write(QStringLiteral("benutzer/Feroltupdate/Vorversion/3.0.0.1/programm/Ferolt"), "ELF alt");
    const QString neben = ordner.write(QStringLiteral("benutzer/Feroltupdate/Backup/x"), "bleibt");
    EXPECT_TRUE(ou.SicherungWiederLoeschen());
    EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("benutzer/Feroltupdate/Vorversion"))));
    // Layout of the desktop trash: the folder goes to files/ as a whole, and info/ gets a
    // .trashinfo of the same name. Backup beside it is not touched.
    EXPECT_EQ(testsupport::readFile(ordner.file(QStringLiteral("papierkorb/files/Vorversion/3.0.0.1/programm/Ferolt"))), QByteArray("ELF alt"));
    EXPECT_TRUE(QFileInfo::exists(ordner.file(QStringLiteral("papierkorb/info/Vorversion.trashinfo"))));
    EXPECT_TRUE(QFileInfo::exists(neben));
}

// The update of the installation tests: the program file, a template under "(REPORTS)\01\" and a
// colour file that also goes into the skins, each already installed in an older form except the
// skin copy, which the update adds.
class OnlineupdateInstallation : public Onlineupdate
{
protected:
    void SetUp() override
    {
        // The base folders come first. `alt` maps the full path of each installed file to its old
        // bytes, while ordner.write takes paths relative to the test folder, so the folder's path
        // and one slash are cut off.
        Onlineupdate::SetUp();
        alt = {{programm(), QByteArray("ELF alt 3.0.0.1")}, {vorlage(), QByteArray("Vorlage 1")}, {farbe(), QByteArray("Farben alt")}};
        for (auto it = alt.begin(); it != alt.end(); ++it)
            ordner.write(it.key().mid(ordner.path().size() + 1), it.value());
        // Three entries but four target files, because the colour file goes to the skins as well.
        // Progress texts therefore count to 3, while the switch counts up to 4 files. The first
        // two entries come packed, the colour file as plain bytes.
        pakete = {Paket{QStringLiteral("Ferolt"), QString(), 0, QByteArray("ELF neu 3.0.0.2"), {}, true},
                  Paket{QStringLiteral("Rechnung.rep"), QStringLiteral("(REPORTS)\\01\\"), 1, QByteArray("Vorlage 2"), {}, true},
                  Paket{QStringLiteral("Blau.col"), QStringLiteral("(SETTINGS-COLORS)\\"), 4, QByteArray("Farben neu"), {QStringLiteral("(SETTINGS-SKINS)\\")}}};
    }
    QString programm() const { return ordner.file(QStringLiteral("programm/Ferolt")); }
    QString vorlage() const { return ordner.file(QStringLiteral("berichte/01/Rechnung.rep")); }
    QString farbe() const { return ordner.file(QStringLiteral("settings/Colors/Blau.col")); }
    QString skin() const { return ordner.file(QStringLiteral("settings/Skins/Blau.col")); }
    // Published, decided, merged and downloaded: ready for the three steps.
    std::unique_ptr<TOnlineupdate> geladen()
    {
        // EXPECT is used because ASSERT needs a function without a return value. A failure is
        // recorded here, but the object is returned all the same and the caller goes on with it.
        veroeffentlichen(QStringLiteral("3.0.0.2"), pakete);
        auto ou = std::make_unique<TOnlineupdate>(umgebung());
        ou->ErmittleUpdateArt();
        EXPECT_EQ(ou->ErmittleBenoetigteDateienAusAltenUpdates(), 0);
        EXPECT_TRUE(ou->LadeDasUpdateHerunter());
        return ou;
    }
    // Every target as before the update, and the added skin copy gone.
    void wieVorher(const char *fall)
    {
        // Reads `alt` at the time of the call, so a test that installs a different old file has to
        // enter it there first. Leftover .ferolt-neu files, the copies staged beside their
        // targets, fail the check too.
        for (auto it = alt.begin(); it != alt.end(); ++it)
            EXPECT_EQ(sha(testsupport::readFile(it.key())), sha(it.value())) << fall << " " << it.key().toStdString();
        EXPECT_FALSE(QFileInfo::exists(skin())) << fall;
        QStringList reste = dateien(ordner.path()).filter(QStringLiteral(".ferolt-neu"));
        EXPECT_EQ(reste, QStringList()) << fall;
    }
    QString erstes() const { return ordner.file(QStringLiteral("benutzer/Feroltupdate/")); }
    // The next start of this installation: its program, reports and settings folders, the
    // deployment's key and the running version (the one before the update unless said).
    QString naechsterStart(const QString &version = QStringLiteral("3.0.0.1")) const
    {
        // umgebung is not const because its callbacks change the fixture. Just paths and the key
        // are taken from it here, so the cast leaves the fixture as it is.
        const TOnlineupdate::Umgebung u = const_cast<OnlineupdateInstallation *>(this)->umgebung();
        return UnterbrocheneLaeufeBeenden(ordner.file(QStringLiteral("benutzer")), {u.ProgrammOrdner, u.Berichtsordner, u.Settings},
                                          u.Schluessel, version);
    }
    // Step 1, then step 2 in a forked child killed once this many entries were staged (0: not
    // while staging) or after this many files were switched: its journal stays.
    void umschaltungAbbrechen(TOnlineupdate &ou, int stagedBis, int umgeschaltetBis)
    {
        // Step 1 runs in the parent, so the safety copies are in place before the fork. The child
        // gets the object as it stands in memory and works on the same files on disk.
        ASSERT_EQ(ou.FuehreDateiAktionAus(oudaSichern), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // The first report comes before the first entry, then one after each.
            int berichte = 0;
            // With stagedBis 1 the child dies at the second report, when one entry is staged, and
            // with 3 at the fourth. SIGKILL cannot be caught, so no destructor or error path
            // tidies up and the files stay just as they are.
            ou.ouDateiFortschrittsEvent = [&](int, int, const QString &t) {
                if (t.endsWith(QLatin1String("installiert...")) && ++berichte == stagedBis + 1 && stagedBis > 0)
                    ::raise(SIGKILL);
            };
            // Counts target files and not entries, so with the usual packages it gets to 4.
            ou.ouNachUmschaltung = [&](int n) {
                if (n == umgeschaltetBis)
                    ::raise(SIGKILL);
            };
            // If this call returns, no kill point was met. _exit then ends the child without
            // destructors or exit handlers, which must not clear up the parent's fixture, and its
            // exit code 3 fails the parent's check for the signal.
            ou.FuehreDateiAktionAus(oudaKopieren);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    QMap<QString, QByteArray> alt;
    QList<Paket> pakete;
};

TEST_F(OnlineupdateInstallation, TargetPathsByKindAndPathType)
{
    TOnlineupdate ou(umgebung());
    const QString b = ordner.file(QStringLiteral("berichte/"));
    const QString wurzel = ordner.path() + QLatin1Char('/');
    const QString s = wurzel + QStringLiteral("settings/");
    const QString p = wurzel + QStringLiteral("programm/");
    const QString u = ou.ouPfadUpdate;
    using namespace onlineupdatepfad;
    struct Fall
    {
        TOnlineUpdateEintragsTyp typ;
        QString pfad;
        QString sichern, ersetzen, entpacken;
    };
    const Fall faelle[] = {
        {ouetAnwendung, QStringLiteral("bin\\"), p, QStringLiteral("bin/"), u},
        {ouetReports, QStringLiteral("(REPORTS)\\01\\"), b + QStringLiteral("01/"), b + QStringLiteral("01/"), u + QStringLiteral("01/")},
        {ouetReports, QStringLiteral("(reports)\\01"), b + QStringLiteral("01/"), b + QStringLiteral("01/"), u + QStringLiteral("01/")},
        {ouetFileIcons, QStringLiteral("(HELPDESK)\\"), wurzel, wurzel, u},
        {ouetFileIcons, QStringLiteral("(HELPDESK)\\Icons\\"), wurzel + QStringLiteral("Icons/"), wurzel + QStringLiteral("Icons/"), u + QStringLiteral("Icons/")},
        {ouetSettingsFormStorage, QStringLiteral("(SETTINGS-FORMSTORAGE)\\"), s + QStringLiteral("FormStorage/"), s + QStringLiteral("FormStorage/"), u},
        {ouetSettingsColors, QStringLiteral("(SETTINGS-COLORS)\\"), s + QStringLiteral("Colors/"), s + QStringLiteral("Colors/"), u},
        {ouetSettingsSkins, QStringLiteral("(SETTINGS-SKINS)\\Neu\\"), s + QStringLiteral("Skins/Neu/"), s + QStringLiteral("Skins/Neu/"), u + QStringLiteral("Neu/")},
        {ouetHelpdesk, QStringLiteral("Hilfe\\"), p, p, u + QStringLiteral("Hilfe/")},
    };
    // Paths without a macro depend on the kind: ouetAnwendung keeps bin/ relative for ptErsetzen
    // and drops it for unpacking, while ouetHelpdesk goes to the program folder and keeps Hilfe/
    // for unpacking.
    for (const Fall &f : faelle) {
        EXPECT_EQ(ou.FormatierePfad(f.pfad, ptSichern, f.typ), f.sichern) << int(f.typ) << f.pfad.toStdString();
        EXPECT_EQ(ou.FormatierePfad(f.pfad, ptErsetzen, f.typ), f.ersetzen) << int(f.typ) << f.pfad.toStdString();
        EXPECT_EQ(ou.FormatierePfad(f.pfad, ptEntpacken, f.typ), f.entpacken) << int(f.typ) << f.pfad.toStdString();
    }
}

TEST_F(OnlineupdateInstallation, ThreeStepsReplaceEveryFileAndKeepTheOldOnes)
{
    // A program running from the program folder (a copy of a long-running executable under the program's name).
    QFile::remove(programm());
    // QFile::copy does not overwrite, hence the removal before it. It takes the permissions along,
    // so the copy can be run. `alt` then needs the new bytes, because the kept safety copy is
    // compared with it.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programm()));
    alt[programm()] = testsupport::readFile(programm());
    QProcess laufend;
    // Linux refuses to open a running executable for writing. Replacement still works if the path
    // gets a new file and the old one keeps its contents; the process goes on with the file it
    // started from, which its state shows below.
    laufend.start(programm(), {QStringLiteral("30")});
    ASSERT_TRUE(laufend.waitForStarted());
    auto ou = geladen();
    QStringList texte;
    ou->ouDateiFortschrittsEvent = [&](int, int, const QString &t) { texte << t; };
    // Step 1 checks, unpacks and saves, step 2 stages and switches, step 3 clears up. Each has to
    // return 0 before the next one is started.
    ASSERT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 0);
    EXPECT_TRUE(texte.contains(QStringLiteral("Datei 3 von 3 wird gesichert...")));
    // Nothing is replaced in step 1.
    EXPECT_EQ(testsupport::readFile(vorlage()), QByteArray("Vorlage 1"));
    ASSERT_EQ(ou->FuehreDateiAktionAus(oudaKopieren), 0);
    EXPECT_TRUE(texte.contains(QStringLiteral("Datei 3 von 3 wird installiert...")));
    ASSERT_EQ(ou->NichtMehrBenoetigteDateienLoeschen(), 0);
    EXPECT_EQ(texte.mid(texte.size() - 2), (QStringList{QStringLiteral("Gesicherte Dateien werden gelöscht..."), QStringLiteral("Entpackte Dateien werden gelöscht...")}));
    EXPECT_EQ(testsupport::readFile(programm()), QByteArray("ELF neu 3.0.0.2"));
    // The test's archive sets no mode for its entry, so the execute permission has to come from
    // the update or the replaced file.
    EXPECT_TRUE(QFileInfo(programm()).isExecutable());
    EXPECT_EQ(testsupport::readFile(vorlage()), QByteArray("Vorlage 2"));
    EXPECT_EQ(testsupport::readFile(farbe()), QByteArray("Farben neu"));
    EXPECT_EQ(testsupport::readFile(skin()), QByteArray("Farben neu"));
    EXPECT_EQ(laufend.state(), QProcess::Running);
    laufend.kill();
    laufend.waitForFinished();
    const QString vorversion = erstes() + QStringLiteral("Vorversion/3.0.0.1/");
    // The replaced files are kept under Vorversion/ and the version they belong to, sorted into
    // Programm, Reports and Colors.
    EXPECT_EQ(testsupport::readFile(vorversion + QStringLiteral("Programm/Ferolt")), alt[programm()]);
    EXPECT_EQ(testsupport::readFile(vorversion + QStringLiteral("Reports/01/Rechnung.rep")), QByteArray("Vorlage 1"));
    EXPECT_EQ(testsupport::readFile(vorversion + QStringLiteral("Colors/Blau.col")), QByteArray("Farben alt"));
    EXPECT_FALSE(QFileInfo::exists(erstes() + QStringLiteral("Backup")));
    EXPECT_FALSE(QFileInfo::exists(erstes() + QStringLiteral("Entpackt")));
    // A single-user installation's download goes as well.
    EXPECT_FALSE(QFileInfo::exists(erstes() + QStringLiteral("3.0.0.2/3.0.0.1")));
    EXPECT_EQ(dateien(ordner.path()).filter(QStringLiteral(".ferolt-")), QStringList());
    // A switch that ended leaves nothing for the next start.
    EXPECT_FALSE(QFileInfo::exists(TOnlineupdate::UmschaltungsJournal(erstes())));
    EXPECT_EQ(naechsterStart(), QString());
}

// Under the program's umask (077) a template the update adds in a folder of its own is read by the
// installation's other users like the templates it replaces; a replaced file keeps its mode.
TEST_F(OnlineupdateInstallation, AFileTheUpdateAddsIsReadableByTheOtherUsersAsTheReplacedOnesAre)
{
    const mode_t vorher = ::umask(077);
    const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
    // Mode 0640: the group may read, others may not. This file is replaced, so 040 is expected for
    // it at the end, while added files get 044.
    ASSERT_TRUE(QFile::setPermissions(vorlage(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // berichte/02 does not exist yet, so the update has to create the folder as well as the file
    // and give both their rights.
    pakete << Paket{QStringLiteral("Mahnung.rep"), QStringLiteral("(REPORTS)\\02\\"), 1, QByteArray("Mahnung neu"), {}, true};
    auto ou = geladen();
    ASSERT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 0);
    ASSERT_EQ(ou->FuehreDateiAktionAus(oudaKopieren), 0);
    const QString neu = ordner.file(QStringLiteral("berichte/02/Mahnung.rep"));
    ASSERT_EQ(testsupport::readFile(neu), QByteArray("Mahnung neu"));
    EXPECT_EQ(fremdeRechte(neu), 044u);
    EXPECT_EQ(fremdeRechte(ordner.file(QStringLiteral("berichte/02"))), 055u) << "its new folder";
    EXPECT_EQ(fremdeRechte(skin()), 044u);
    EXPECT_EQ(fremdeRechte(vorlage()), 040u) << "a replaced file keeps its mode";
}

TEST_F(OnlineupdateInstallation, AnythingThatFailsItsCheckStopsStepOneBeforeAnyFileIsTouched)
{
    const QString kopie = erstes() + QStringLiteral("3.0.0.2/3.0.0.1/");
    const QString signiert = kopie + QStringLiteral("Signiert/3.0.0.2/Ferolt.INF");
    struct Fall
    {
        const char *fall;
        std::function<void()> verderben;
    };
    // Changes one line of the stored signed control file and signs it again with the right key.
    // The signature then fits, so the check of the path has to stop step 1.
    const auto neuSigniert = [&](const QString &von, const QString &nach) {
        QByteArray inf = testsupport::readFile(signiert);
        inf.replace(von.toUtf8(), nach.toUtf8());
        ordner.write(signiert.mid(ordner.path().size() + 1), inf);
        ordner.write((signiert + QStringLiteral(".sig")).mid(ordner.path().size() + 1), schluessel.signieren(inf));
    };
    // The cases change the downloaded files or the installation and not the server, so step 1 has
    // to repeat checks that the download had already passed.
    const Fall faelle[] = {
        {"Paket mit anderer Prüfsumme", [&] { ordner.write((kopie + QStringLiteral("01/Rechnung.rep.zip")).mid(ordner.path().size() + 1), "anders"); }},
        {"Signatur gebrochen", [&] { ordner.write((signiert + QStringLiteral(".sig")).mid(ordner.path().size() + 1), Schluesselpaar().signieren("x")); }},
        {"Ziel außerhalb", [&] { neuSigniert(QStringLiteral("targetdir=(REPORTS)\\01\\"), QStringLiteral("targetdir=..\\..\\etc\\")); }},
        {"Makro mit ..", [&] { neuSigniert(QStringLiteral("targetdir=(REPORTS)\\01\\"), QStringLiteral("targetdir=(REPORTS)\\..\\..\\x\\")); }},
        {"Mehrfachpfad außerhalb", [&] { neuSigniert(QStringLiteral("multipath01=(SETTINGS-SKINS)\\"), QStringLiteral("multipath01=(SETTINGS-SKINS)\\..\\..\\..\\")); }},
        {"Verweis auf dem Weg", [&] {
             // berichte/01 becomes a link to a folder beside it. The target path still reads as if
             // it lay in the reports folder, so comparing texts would not be enough to notice it.
             QDir(ordner.file(QStringLiteral("berichte/01"))).removeRecursively();
             QDir().mkpath(ordner.file(QStringLiteral("anderswo")));
             QFile::link(ordner.file(QStringLiteral("anderswo")), ordner.file(QStringLiteral("berichte/01")));
         }},
        {"schreibgeschützter Programmordner", [&] { QFile::setPermissions(ordner.file(QStringLiteral("programm")), QFileDevice::ReadOwner | QFileDevice::ExeOwner); }},
    };
    for (const Fall &f : faelle) {
        auto ou = geladen();
        const QStringList vorher = dateien(ordner.path());
        f.verderben();
        const QStringList verdorben = dateien(ordner.path());
        EXPECT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 254) << f.fall;
        // Compared with the list taken after the spoiling, since a case may itself add or remove
        // files. Step 1 must add nothing to it, neither unpacked files nor safety copies.
        EXPECT_EQ(dateien(ordner.path()), verdorben) << f.fall;
        EXPECT_FALSE(QFileInfo::exists(erstes() + QStringLiteral("Entpackt"))) << f.fall;
        EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("etc")))) << f.fall;
        EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("anderswo/Rechnung.rep")))) << f.fall;
        // Takes back what a case did to the installation, so that the comparison with `alt` and
        // the next round start from the usual state. Removing the link leaves the folder it points
        // to alone.
        QFile::setPermissions(ordner.file(QStringLiteral("programm")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (QFileInfo(ordner.file(QStringLiteral("berichte/01"))).isSymLink()) {
            QFile::remove(ordner.file(QStringLiteral("berichte/01")));
            ordner.write(QStringLiteral("berichte/01/Rechnung.rep"), "Vorlage 1");
        }
        wieVorher(f.fall);
        Q_UNUSED(vorher);
    }
}

TEST_F(OnlineupdateInstallation, AFailureInStepTwoPutsEveryFileBack)
{
    struct Fall
    {
        const char *fall;
        int status;
        std::function<void()> vorher;  // before step 2
        std::function<void()> zuletzt; // after the last file was staged
    };
    // The status tells the stage: 253 for bytes that no longer match their sum, 252 for an
    // additional folder that cannot be served, 251 for a failure in the switch itself.
    const Fall faelle[] = {
        {"gestagte Datei verdorben", 253, [] {}, [&] { ordner.write(QStringLiteral("berichte/01/Rechnung.rep.ferolt-neu"), "kaputt"); }},
        // Changed where step 1 left it, between the steps: not what was checked.
        {"entpackte Datei nach Schritt 1 verändert", 253,
         [&] {
             // The unpacked file is looked up by name, and exactly one must match. The folder is
             // passed without a closing slash, so the result begins with one and can be appended
             // directly below.
             const QString entpackt = erstes() + QStringLiteral("Entpackt");
             const QStringList vorlagen = dateien(entpackt).filter(QStringLiteral("Rechnung"));
             ASSERT_EQ(vorlagen.size(), 1);
             ordner.write(QStringLiteral("benutzer/Feroltupdate/Entpackt") + vorlagen[0], "untergeschoben");
         },
         [] {}},
        {"Mehrfachpfad scheitert", 252, [&] { QDir().mkpath(skin() + QStringLiteral(".ferolt-neu")); }, [] {}},
        {"Zielordner schreibgeschützt", 251, [] {},
         [&] { QFile::setPermissions(ordner.file(QStringLiteral("berichte/01")), QFileDevice::ReadOwner | QFileDevice::ExeOwner); }},
    };
    for (const Fall &f : faelle) {
        auto ou = geladen();
        ASSERT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 0) << f.fall;
        f.vorher();
        // Fires when the last entry is reported as installed, which is after staging and before
        // the switch. A change made here falls between the two phases.
        ou->ouDateiFortschrittsEvent = [&](int nummer, int anzahl, const QString &t) {
            if (nummer == anzahl && t.endsWith(QLatin1String("installiert...")))
                f.zuletzt();
        };
        EXPECT_EQ(ou->FuehreDateiAktionAus(oudaKopieren), f.status) << f.fall;
        // A failure before the switch leaves no journal; one in the switch keeps it for the restore.
        const QString journal = TOnlineupdate::UmschaltungsJournal(erstes());
        EXPECT_EQ(QFileInfo::exists(journal), f.status == 251) << f.fall;
        // The obstacles go before the restore starts: berichte/01 becomes writable again, and the
        // folder that blocked the name of the staged skin copy is removed.
        QFile::setPermissions(ordner.file(QStringLiteral("berichte/01")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir(skin() + QStringLiteral(".ferolt-neu")).removeRecursively();
        // The restore without a callback shows the progress window.
        ou->ouDateiFortschrittsEvent = nullptr;
        EXPECT_EQ(ou->FuehreDateiAktionAus(oudaWiederherstellen), 0) << f.fall;
        wieVorher(f.fall);
        EXPECT_FALSE(QFileInfo::exists(journal)) << f.fall;
    }
}

TEST_F(OnlineupdateInstallation, CancelInStepOneStopsAfterTheCurrentEntry)
{
    auto ou = geladen();
    int gesichert = 0;
    // The flag is set at the first report. Step 1 finishes the entry in hand and returns 246, so
    // the highest number seen stays 1.
    ou->ouDateiFortschrittsEvent = [&](int nummer, int, const QString &t) {
        if (t.endsWith(QLatin1String("gesichert...")))
            gesichert = nummer;
        if (nummer == 1)
            ou->ouDateiVorgangAbbrechen = true;
    };
    EXPECT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 246);
    EXPECT_EQ(gesichert, 1);
    int wiederhergestellt = 0;
    // The test does not reset the cancel flag, and the restore still runs to the third entry. A
    // restore that could stop halfway might leave old and new files mixed.
    ou->ouDateiFortschrittsEvent = [&](int nummer, int, const QString &t) {
        if (t.endsWith(QLatin1String("wiederhergestellt...")))
            wiederhergestellt = nummer;
    };
    // A restore cannot be cancelled.
    EXPECT_EQ(ou->FuehreDateiAktionAus(oudaWiederherstellen), 0);
    EXPECT_EQ(wiederhergestellt, 3);
    wieVorher("Abbruch");
}

// The switch run by a child process (forked after step 1) and killed with SIGKILL at its points;
// the next start finds every file old or every file new, never a mix, and nothing staged beside.
TEST_F(OnlineupdateInstallation, ASwitchKilledAtAnyPointIsCompletedOrUndoneAtTheNextStart)
{
    const QString neu = QStringLiteral("neu"), zurueck = QStringLiteral("alt");
    struct Fall
    {
        const char *fall;
        int stagedBis;  // killed once this many entries were staged (0: not while staging)
        int umgeschaltetBis; // killed after this many files were switched
        bool kopieVerloren; // a staged copy gone before the next start
        QString ergebnis;
    };
    // The turning point is the first switched file. Killed before it, the old files are still
    // complete and the next start goes back; after it, the staged copies are enough to finish. In
    // the last case two of four files are switched and one remaining staged copy is missing, so
    // the safety copies are used to go back.
    const Fall faelle[] = {
        {"beim Bereitstellen", 1, 0, false, zurueck},
        {"alles bereitgestellt, noch nicht umgeschaltet", 3, 0, false, zurueck},
        {"nach einer umgeschalteten Datei", 0, 1, false, neu},
        {"nach drei umgeschalteten Dateien", 0, 3, false, neu},
        {"nach der letzten Datei", 0, 4, false, neu},
        {"nach zwei Dateien, eine bereitgestellte Kopie fehlt", 0, 2, true, zurueck},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fall);
        // The case before may have left new files and a skin copy, so the old state is put back
        // first.
        for (auto it = alt.begin(); it != alt.end(); ++it)
            ordner.write(it.key().mid(ordner.path().size() + 1), it.value());
        QFile::remove(skin());
        auto ou = geladen();
        // A failed ASSERT in the helper leaves just the helper; this wrapper passes the failure on
        // and ends the test.
        ASSERT_NO_FATAL_FAILURE(umschaltungAbbrechen(*ou, f.stagedBis, f.umgeschaltetBis));
        ou.reset();
        // After two of four switches two staged copies are left, and the first of them is removed.
        // ordner.path() has no closing slash, so the entries begin with one and can be joined to
        // it directly.
        const QStringList gestaged = dateien(ordner.path()).filter(QStringLiteral(".ferolt-neu"));
        if (f.kopieVerloren) {
            ASSERT_FALSE(gestaged.isEmpty());
            QFile::remove(ordner.path() + gestaged.first());
        }
        // The next start.
        const QString meldung = naechsterStart();
        if (f.ergebnis == neu) {
            EXPECT_EQ(testsupport::readFile(programm()), QByteArray("ELF neu 3.0.0.2"));
            EXPECT_EQ(testsupport::readFile(vorlage()), QByteArray("Vorlage 2"));
            EXPECT_EQ(testsupport::readFile(farbe()), QByteArray("Farben neu"));
            EXPECT_EQ(testsupport::readFile(skin()), QByteArray("Farben neu"));
            EXPECT_TRUE(meldung.contains(QStringLiteral("Die Installation wurde jetzt abgeschlossen."))) << meldung.toStdString();
        } else {
            wieVorher(f.fall);
            EXPECT_TRUE(meldung.contains(QStringLiteral("Alle Dateien wurden auf die bisherige Version zurückgesetzt."))) << meldung.toStdString();
        }
        EXPECT_EQ(dateien(ordner.path()).filter(QStringLiteral(".ferolt-neu")), QStringList());
        EXPECT_FALSE(QFileInfo::exists(TOnlineupdate::UmschaltungsJournal(erstes())));
        // Once put right, the start after says nothing.
        EXPECT_EQ(naechsterStart(), QString());
    }
    // A journal that cannot be read touches nothing and stays for the next start.
    const QString journal = TOnlineupdate::UmschaltungsJournal(erstes());
    // JSON cut off in the middle of a value. Neither direction can be read from it, so the journal
    // stays in place, unlike a refused one, which is renamed.
    ordner.write(journal.mid(ordner.path().size() + 1), "{\"Phase\": \"Umsch");
    const QStringList vorher = dateien(ordner.path());
    EXPECT_TRUE(naechsterStart().contains(QStringLiteral("weder abschließen noch zurücksetzen")));
    EXPECT_EQ(dateien(ordner.path()), vorher);
}

// A journal planted in the update folder is trusted at no start: one naming a file outside the
// installation or the update folder, a safety copy outside the update folder, a link leading out,
// or another installation's program folder is refused, set aside and moves nothing.
TEST_F(OnlineupdateInstallation, APlantedJournalMovesNothingOutside)
{
    // This file lies outside the installation and must keep its content. A staged copy with a
    // fitting sum is put beside it, so the place of the file and not its sum has to count against
    // the journal.
    const QString opfer = ordner.write(QStringLiteral("zuhause/opfer.txt"), "eigene Daten");
    const QString gewaehlt = ordner.write(QStringLiteral("zuhause/gewaehlt.txt"), "untergeschoben");
    const QString summe = QString::fromLatin1(sha("untergeschoben"));
    ordner.write(QStringLiteral("zuhause/opfer.txt.ferolt-neu"), "untergeschoben");
    QDir().mkpath(ordner.file(QStringLiteral("programm/lib")));
    // The link makes programm/lib/weg/opfer.txt read like a path in the program folder although it
    // leads to zuhause/.
    ASSERT_TRUE(QFile::link(ordner.file(QStringLiteral("zuhause")), ordner.file(QStringLiteral("programm/lib/weg"))));
    const QString programmOrdner = umgebung().ProgrammOrdner;
    const QString backup = erstes() + QStringLiteral("Backup/");
    struct Fall
    {
        const char *wie;
        const char *phase;
        QString programm;
        QString datei, sicherung;
        bool hinzugefuegt;
    };
    // The phase Umschaltung stands for completing with the staged copy, Vorbereitung for undoing,
    // where a safety copy is put back or an added file deleted. The cases cover both directions.
    const Fall faelle[] = {
        {"fremde Datei überschrieben", "Umschaltung", programmOrdner, opfer, backup + QStringLiteral("Programm/opfer.txt"), false},
        {"fremde Datei gelöscht", "Vorbereitung", programmOrdner, opfer, QString(), true},
        {"fremde Sicherung", "Vorbereitung", programmOrdner, programm(), gewaehlt, false},
        {"Verweis hinaus", "Umschaltung", programmOrdner, ordner.file(QStringLiteral("programm/lib/weg/opfer.txt")), backup + QStringLiteral("Programm/x"), false},
        {"andere Installation", "Vorbereitung", ordner.file(QStringLiteral("andere/")), programm(), backup + QStringLiteral("Programm/Ferolt"), false},
    };
    // Gives the last case an existing safety copy inside the update folder, so a missing copy is
    // not what it is refused for.
    ordner.write(backup.mid(ordner.path().size() + 1) + QStringLiteral("Programm/Ferolt"), "untergeschoben");
    const QString journal = TOnlineupdate::UmschaltungsJournal(erstes());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wie);
        const QByteArray inhalt = QStringLiteral("{\"Phase\": \"%1\", \"Programmordner\": \"%2\", \"Dateien\": [{\"Datei\": \"%3\", "
                                                 "\"Sicherung\": \"%4\", \"Summe\": \"%5\", \"Hinzugefuegt\": %6}]}")
                                      .arg(QLatin1String(f.phase), f.programm, f.datei, f.sicherung, summe,
                                           f.hinzugefuegt ? QStringLiteral("true") : QStringLiteral("false"))
                                      .toUtf8();
        ordner.write(journal.mid(ordner.path().size() + 1), inhalt);
        const QStringList vorher = dateien(ordner.path());
        const QString meldung = naechsterStart();
        EXPECT_TRUE(meldung.contains(QStringLiteral("wurde nicht ausgeführt und beiseitegelegt"))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QStringLiteral("Es wurde keine Datei verändert."))) << meldung.toStdString();
        EXPECT_EQ(testsupport::readFile(opfer), QByteArray("eigene Daten"));
        EXPECT_EQ(testsupport::readFile(programm()), alt[programm()]);
        EXPECT_EQ(testsupport::readFile(ordner.file(QStringLiteral("zuhause/opfer.txt.ferolt-neu"))), QByteArray("untergeschoben"));
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_EQ(testsupport::readFile(journal + QStringLiteral(".abgelehnt")), inhalt);
        // The refused journal was renamed with its content unchanged. Both lists are compared
        // without the journal's two names, because the .abgelehnt file of an earlier case is
        // already in the list taken before the start.
        QStringList nachher = dateien(ordner.path());
        nachher.removeAll(journal.mid(ordner.path().size()) + QStringLiteral(".abgelehnt"));
        QStringList ohne = vorher;
        ohne.removeAll(journal.mid(ordner.path().size()));
        ohne.removeAll(journal.mid(ordner.path().size()) + QStringLiteral(".abgelehnt"));
        EXPECT_EQ(nachher, ohne);
        // Set aside, it is not carried out at the next start either.
        EXPECT_EQ(naechsterStart(), QString());
    }
}

// A journal whose paths all stay inside the installation is carried out only as the switch of
// the signed update it belongs to: an earlier version's journal without its update, control files
// signed with another key or changed since, a file or a sum the update does not have, or an
// update the running program has left behind are refused, set aside, and move nothing.
TEST_F(OnlineupdateInstallation, AJournalIsCarriedOutOnlyForTheSignedUpdateItBelongsTo)
{
    // Makes a real journal first: the child is killed after one switched file, so three targets
    // are still old. The journal is read into `echt` and then removed, so each case can write a
    // variant of its own.
    ASSERT_NO_FATAL_FAILURE(umschaltungAbbrechen(*geladen(), 0, 1));
    const QString journal = TOnlineupdate::UmschaltungsJournal(erstes());
    const QJsonObject echt = QJsonDocument::fromJson(testsupport::readFile(journal)).object();
    ASSERT_EQ(echt.value(QStringLiteral("NeueVersion")).toString(), QStringLiteral("3.0.0.2"));
    ASSERT_EQ(echt.value(QStringLiteral("Steuerdateien")).toArray().size(), 1);
    QFile::remove(journal);
    // What a planted journal would switch in: a chosen colour file, staged with its sum, and a
    // library of the program folder the update does not have.
    const QByteArray untergeschoben("untergeschoben");
    const QString summe = QString::fromLatin1(sha(untergeschoben));
    // Replaces the staged colour file that the killed switch had left. Its sum is `summe`, so a
    // variant that claims this sum for the file fits the staged bytes and has to be refused for
    // another reason.
    ordner.write(QStringLiteral("settings/Colors/Blau.col.ferolt-neu"), untergeschoben);
    const QString bibliothek = ordner.file(QStringLiteral("programm/libfremd.so"));
    ordner.write(QStringLiteral("programm/libfremd.so.ferolt-neu"), untergeschoben);
    Schluesselpaar anderer;
    // Takes the journal by value, so `echt` stays unchanged. toArray returns a copy, so the
    // changed array has to be put back; mitSteuerdatei does the same for the object inside its
    // array.
    const auto mitDateien = [](QJsonObject j, const std::function<void(QJsonArray &)> &aendern) {
        QJsonArray d = j.value(QStringLiteral("Dateien")).toArray();
        aendern(d);
        j[QStringLiteral("Dateien")] = d;
        return j;
    };
    const auto mitSteuerdatei = [](QJsonObject j, const std::function<void(QJsonObject &)> &aendern) {
        QJsonArray l = j.value(QStringLiteral("Steuerdateien")).toArray();
        QJsonObject s = l.first().toObject();
        aendern(s);
        l[0] = s;
        j[QStringLiteral("Steuerdateien")] = l;
        return j;
    };
    const auto inhalt = [](const QJsonObject &s) { return QByteArray::fromBase64(s.value(QStringLiteral("Inhalt")).toString().toLatin1()); };
    const auto farbeAufSumme = [&](QJsonArray &d) {
        for (int i = 0; i < d.size(); ++i)
            if (d[i].toObject().value(QStringLiteral("Datei")).toString() == farbe()) {
                QJsonObject e = d[i].toObject();
                e[QStringLiteral("Summe")] = summe;
                d[i] = e;
            }
    };
    struct Fall
    {
        const char *wie;
        QJsonObject journal;
        QString version;
        const char *grund;
    };
    // Without these four fields nothing ties the journal to a signed update or an installation,
    // and it is refused with a reason of its own.
    QJsonObject frueher = mitDateien(echt, farbeAufSumme);
    for (const char *k : {"Programmordner", "Version", "NeueVersion", "Steuerdateien"})
        frueher.remove(QLatin1String(k));
    // The reason is part of each case, so a variant refused by the wrong check fails the test.
    // With the control file left alone a changed sum does not belong to the update; with the
    // control file adapted to match, its signature breaks.
    const Fall faelle[] = {
        {"Journal einer früheren Version", frueher, QStringLiteral("3.0.0.1"), "früheren Version"},
        {"mit einem anderen Schlüssel signiert",
         mitSteuerdatei(mitDateien(echt, farbeAufSumme),
                        [&](QJsonObject &s) { s[QStringLiteral("Signatur")] = QString::fromLatin1(anderer.signieren(inhalt(s)).toBase64()); }),
         QStringLiteral("3.0.0.1"), "nicht gültig signiert"},
        {"Steuerdatei nach der Signatur geändert",
         mitSteuerdatei(mitDateien(echt, farbeAufSumme),
                        [&](QJsonObject &s) {
                            // The first sha256= after Blau.col belongs to that entry, + 7 skips
                            // the key, and 64 is the length of the sum in hex. Control file and
                            // journal now agree, but the signature no longer fits.
                            QByteArray inf = inhalt(s);
                            const int i = inf.indexOf("Blau.col");
                            const int k = inf.indexOf("sha256=", i) + 7;
                            inf.replace(k, 64, summe.toLatin1());
                            s[QStringLiteral("Inhalt")] = QString::fromLatin1(inf.toBase64());
                        }),
         QStringLiteral("3.0.0.1"), "nicht gültig signiert"},
        {"anderes Etikett der Steuerdatei", mitSteuerdatei(echt, [](QJsonObject &s) { s[QStringLiteral("Version")] = QStringLiteral("3.0.0.9"); }),
         QStringLiteral("3.0.0.1"), "nicht gültig signiert"},
        {"eine Datei, die das Update nicht hat",
         mitDateien(echt,
                    [&](QJsonArray &d) {
                        d.append(QJsonObject{{QStringLiteral("Datei"), bibliothek}, {QStringLiteral("Sicherung"), QString()},
                                             {QStringLiteral("Summe"), summe}, {QStringLiteral("Hinzugefuegt"), true}});
                    }),
         QStringLiteral("3.0.0.1"), "gehört nicht zu diesem Update"},
        {"eine Summe, die das Update nicht hat", mitDateien(echt, farbeAufSumme), QStringLiteral("3.0.0.1"), "gehört nicht zu diesem Update"},
        {"das Programm ist seitdem weiter aktualisiert", echt, QStringLiteral("3.0.0.3"), "nicht zu dieser Version"},
        {"als Update der laufenden Version ausgegeben",
         [&] {
             QJsonObject j = echt;
             j[QStringLiteral("Version")] = QStringLiteral("3.0.0.3");
             return j;
         }(),
         QStringLiteral("3.0.0.3"), "nicht zu dieser Version"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wie);
        const QByteArray text = QJsonDocument(f.journal).toJson();
        ordner.write(journal.mid(ordner.path().size() + 1), text);
        const QStringList vorher = dateien(ordner.path());
        // Names alone would not show a file overwritten in place, so the sums are kept as well.
        QMap<QString, QByteArray> summen;
        for (const QString &d : vorher)
            summen[d] = sha(testsupport::readFile(ordner.path() + d));
        const QString meldung = naechsterStart(f.version);
        EXPECT_TRUE(meldung.contains(QStringLiteral("wurde nicht ausgeführt und beiseitegelegt"))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.grund))) << meldung.toStdString();
        EXPECT_EQ(testsupport::readFile(journal + QStringLiteral(".abgelehnt")), text);
        // Every other file as it was, byte for byte.
        const QString weg = journal.mid(ordner.path().size());
        QStringList nachher = dateien(ordner.path());
        nachher.removeAll(weg + QStringLiteral(".abgelehnt"));
        for (const QString &d : std::as_const(nachher)) {
            if (d != weg) {
                EXPECT_EQ(sha(testsupport::readFile(ordner.path() + d)), summen.value(d)) << d.toStdString();
            }
        }
        QStringList ohne = vorher;
        ohne.removeAll(weg);
        ohne.removeAll(weg + QStringLiteral(".abgelehnt"));
        EXPECT_EQ(nachher, ohne);
        EXPECT_FALSE(QFileInfo::exists(bibliothek));
        EXPECT_EQ(naechsterStart(f.version), QString());
    }
    // The journal as the switch wrote it completes the update.
    ordner.write(QStringLiteral("settings/Colors/Blau.col.ferolt-neu"), "Farben neu");
    // With the right staged bytes back and the extra library gone, the unchanged journal is
    // accepted. One file had been switched before the kill, so completing has to cope with a
    // target that no longer has a staged copy.
    QFile::remove(bibliothek + QStringLiteral(".ferolt-neu"));
    ordner.write(journal.mid(ordner.path().size() + 1), QJsonDocument(echt).toJson());
    EXPECT_TRUE(naechsterStart().contains(QStringLiteral("Die Installation wurde jetzt abgeschlossen.")));
    EXPECT_EQ(testsupport::readFile(programm()), QByteArray("ELF neu 3.0.0.2"));
    EXPECT_EQ(testsupport::readFile(farbe()), QByteArray("Farben neu"));
    EXPECT_EQ(testsupport::readFile(skin()), QByteArray("Farben neu"));
}

// The window on the installation fixture, with a sampler that records what the window shows
// while it works (its steps run inside Weiter, processing events in their progress).
class OnlineupdateFenster : public OnlineupdateInstallation
{
protected:
    void SetUp() override
    {
        OnlineupdateInstallation::SetUp();
        // Answers the program's dialogs with OK and records them, so the tests need no user and
        // can read the messages afterwards.
        antworten = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    }
    void TearDown() override
    {
        // The window goes first, while its dialogs still have a responder, and the fixture's
        // folders go last.
        fenster.reset();
        antworten.reset();
        OnlineupdateInstallation::TearDown();
    }
    TFO_OnlineupdateAnzeigen01 &oeffnen(TOnlineupdate::Umgebung u)
    {
        // A second call replaces the window, so a reference from an earlier call must not be used
        // after it. The sampler's connection has the window as its context and ends with it, which
        // is why each call connects again.
        fenster = std::make_unique<TFO_OnlineupdateAnzeigen01>(std::move(u));
        fenster->show();
        // An interval of 0 fires on each pass of the event loop. The sampler therefore sees states
        // that are already gone by the time trigger() returns.
        beobachter.setInterval(0);
        QObject::connect(&beobachter, &QTimer::timeout, fenster.get(), [this] {
            // Label and value are joined into one text, such as "... (Schritt 1 von 3) | 33". The
            // set drops repeats and keeps no order, so a test can ask whether a state was shown
            // but not when.
            gesehen.insert(fenster->cxLabelGesamtSchritt->text() + QStringLiteral(" | ") + QString::number(fenster->GesamtFortschritt));
            gesehen.insert(fenster->cxLabelDownloadCaption->text() + QStringLiteral(" | Dateien ") + fenster->LabelAnzahlDateien->text());
            if (TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster(); f && f->isVisible())
                gesehen.insert(QStringLiteral("Fortschritt: ") + f->RzLabelThema->text() + (f->cancelVisible() ? QStringLiteral(" mit Abbrechen") : QString()));
            // Lets a test act in the middle of a step. It can be called several times with the
            // same text, so what it does must bear repeating.
            if (beiSchritt)
                beiSchritt(fenster->cxLabelAktuellerSchritt->text());
        });
        beobachter.start();
        return *fenster;
    }
    QStringList fehlermeldungen() const
    {
        // Collects the texts of the whole test across windows, so a test that opens several has to
        // compare with the number before.
        QStringList l;
        for (const ferolt::ui::DialogRequest &r : antworten->requests())
            l << r.text;
        return l;
    }

    std::unique_ptr<ferolt::ui::ScriptedResponder> antworten;
    std::unique_ptr<TFO_OnlineupdateAnzeigen01> fenster;
    QTimer beobachter;
    QSet<QString> gesehen;
    std::function<void(const QString &)> beiSchritt;
};

TEST_F(OnlineupdateFenster, FirstPageShowsTheVersionAndWhatTheSourceSays)
{
    TOnlineupdate::Umgebung ohneQuelle = umgebung();
    ohneQuelle.Quelle.clear();
    {
        TFO_OnlineupdateAnzeigen01 &f = oeffnen(ohneQuelle);
        EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteAufUpdatesPruefen);
        EXPECT_TRUE(f.RzLabelVersion->text().contains(QStringLiteral("3.0.0.1")));
        EXPECT_TRUE(f.RzLabelDatum->text().contains(QFileInfo(programm()).lastModified().toString(QStringLiteral("dd.MM.yyyy"))));
        // The link starts the same search as Weiter, which the blocks below use.
        f.LinkNachUpdatesSuchen->click();
        EXPECT_TRUE(f.RzLabelStatus->text().startsWith(QStringLiteral("Es konnten keine Update-Informationen ermittelt werden, da das Onlineupdate derzeit deaktiviert ist.")));
        EXPECT_TRUE(f.RzLabelStatus->text().contains(QStringLiteral("Informationen zur aktuellen Version finden Sie auf unserer Webseite")));
        EXPECT_TRUE(f.RzPanel3->isHidden());
        EXPECT_TRUE(f.RzLabelStatus->text().contains(QStringLiteral("keine Bezugsquelle für Updates eingerichtet")));
        // Nothing further on this page: Weiter is off, not a button that does nothing.
        EXPECT_FALSE(f.ActionWeiter->isEnabled());
        EXPECT_EQ(server.requests, 0);
    }
    {
        // The online services switched off: the status says where they are switched on.
        TOnlineupdate::Umgebung aus = ohneQuelle;
        // The source is empty here too, so both obstacles apply; the hint about the permission is
        // the one that ends the status text.
        aus.OnlineDiensteErlaubt = [] { return false; };
        TFO_OnlineupdateAnzeigen01 &f = oeffnen(aus);
        f.ActionWeiter->trigger();
        EXPECT_TRUE(f.RzLabelStatus->text().endsWith(
            QStringLiteral("Das Onlineupdate schalten Sie unter \"Einstellungen\" → \"Nutzung der Onlinedienste...\" ein.")))
            << f.RzLabelStatus->text().toStdString();
        EXPECT_FALSE(f.ActionWeiter->isEnabled());
        EXPECT_EQ(server.requests, 0);
    }
    veroeffentlichen(QStringLiteral("3.0.0.1"), {Vorlage});
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.RzLabelStatus->text(), QStringLiteral("Ihre Version ist auf dem aktuellsten Stand."));
    EXPECT_TRUE(f.RzPanel3->isHidden());
    EXPECT_FALSE(f.ActionWeiter->isEnabled());
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteAufUpdatesPruefen);
}

TEST_F(OnlineupdateFenster, InternetRoadFromWhatsNewToTheRestart)
{
    uninstallEintrag(QStringLiteral("Ferolt Warenwirtschaft_is1"), ordner.file(QStringLiteral("programm")), QStringLiteral("3.0.0.1"),
                     QStringLiteral("Ferolt Warenwirtschaft 3.0.0.1"));
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete);
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteWhatsNew);
    EXPECT_EQ(f.cxRichEditWhatsNew->toPlainText().trimmed(), QStringLiteral("Neu"));
    QTextCursor c(f.cxRichEditWhatsNew->document());
    // charFormat describes the character before the cursor, so the cursor has to pass the first
    // letter before its weight can be read.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteEula);
    EXPECT_EQ(f.cxRichEditEula->toPlainText(), QStringLiteral("Lizenz"));
    // Weiter stays off until the licence is accepted. The next trigger then runs the download and
    // the three steps before it returns, so the last page can be checked right after it.
    EXPECT_FALSE(f.ActionWeiter->isEnabled());
    f.cxRadioButtonAkzeptieren->click();
    EXPECT_TRUE(f.ActionWeiter->isEnabled());
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteBeenden) << fehlermeldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Version 3.0.0.2 wird jetzt heruntergeladen | Dateien 3")));
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Sicherung bestehender Dateien (Schritt 1 von 3) | 33")));
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Installation der neuen Dateien (Schritt 2 von 3) | 66")));
    // Each step takes 33 of the bar, so 82.5 is 66 + 16.5, the middle of step 3. That step has two
    // parts, the saved and the unpacked files.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Nicht benötigte Dateien löschen (Schritt 3 von 3) | 82.5")));
    EXPECT_EQ(f.ActionWeiter->text(), QStringLiteral("Ferolt Warenwirtschaft neustarten"));
    EXPECT_TRUE(f.ActionSchliessen->isVisible());
    EXPECT_EQ(testsupport::readFile(vorlage()), QByteArray("Vorlage 2"));
    EXPECT_EQ(testsupport::readFile(skin()), QByteArray("Farben neu"));
    EXPECT_EQ(uninstallWert(QStringLiteral("Ferolt Warenwirtschaft_is1"), "DisplayName"), QStringLiteral("Ferolt Warenwirtschaft 3.0.0.2"));
    // On the last page Weiter restarts the program: the dialog ends as accepted and Beenden
    // receives the restart code.
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(endeCode, NeustartExitCode);
    EXPECT_TRUE(fehlermeldungen().isEmpty());
}

TEST_F(OnlineupdateFenster, WithoutALicenceTheDownloadFollowsWhatsNew)
{
    // Without licence text there is no [eula] section, and its page is left out. The what's-new
    // text is plain and not RTF here and has to appear unchanged.
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete, "Neu in 3.0.0.2", {});
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteWhatsNew);
    EXPECT_EQ(f.cxRichEditWhatsNew->toPlainText(), QStringLiteral("Neu in 3.0.0.2"));
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteBeenden);
    EXPECT_EQ(testsupport::readFile(programm()), QByteArray("ELF neu 3.0.0.2"));
}

TEST_F(OnlineupdateFenster, NetworkRoadChecksTheCopyAndFallsBackToTheInternet)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete);
    {
        // Fills the network folder as a first workstation would. The window below works with
        // benutzer2 and so finds no download of its own.
        TOnlineupdate erster(umgebung(isaArbeitsplatz));
        erster.ErmittleUpdateArt();
        ASSERT_EQ(erster.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
        ASSERT_TRUE(erster.LadeDasUpdateHerunter());
    }
    {
        TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung(isaArbeitsplatz, QStringLiteral("benutzer2")));
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteUpdatePruefen);
        EXPECT_EQ(f.RzLabelUpdatePruefenCaption->text(), QStringLiteral("Auf dem Netzwerkserver wurde ein Update mit der\nVersion 3.0.0.2 gefunden.\n\n"
                                                                       "Vor dem Einspielen des Updates werden alle Dateien auf ihre Gültigkeit geprüft."));
        EXPECT_EQ(f.cxLabelAktuellerPruefSchritt->text(), QStringLiteral("Das Update wurde erfolgreich geprüft"));
        EXPECT_TRUE(f.cxLabelAktuellerPruefSchritt->styleSheet().contains(QStringLiteral("green")));
        EXPECT_TRUE(f.cxLabelAktuellerPruefSchritt->styleSheet().contains(QStringLiteral("bold")));
    }
    // These bytes no longer match the sum in the signed control file. The server still offers the
    // version, so Weiter stays on and leads over the internet.
    ordner.write(QStringLiteral("netz/3.0.0.2/3.0.0.1/01/Rechnung.rep.zip"), "verändert");
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung(isaArbeitsplatz, QStringLiteral("benutzer2")));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteUpdatePruefen);
    EXPECT_EQ(f.cxLabelAktuellerPruefSchritt->text(), QStringLiteral("Das Update ist ungültig"));
    EXPECT_TRUE(f.cxLabelAktuellerPruefSchritt->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(f.ActionWeiter->isEnabled());
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteWhatsNew);
    EXPECT_EQ(f.MeinUpdate->ouUpdateArt, uaInternet);
}

TEST_F(OnlineupdateFenster, ANetworkCopyWhoseControlFileIsCutShortLeadsNoFurther)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete);
    {
        TOnlineupdate erster(umgebung(isaArbeitsplatz));
        erster.ErmittleUpdateArt();
        ASSERT_EQ(erster.ErmittleBenoetigteDateienAusAltenUpdates(), 0);
        ASSERT_TRUE(erster.LadeDasUpdateHerunter());
    }
    // Cut in the middle of the newversion key. A damaged package still lets the window go on over
    // the internet, as in the test before; a control file in this state does not.
    ordner.write(QStringLiteral("netz/3.0.0.2/3.0.0.1/Ferolt.INF"), "[update]\nnewver");
    const QByteArray vorher = testsupport::readFile(vorlage());
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung(isaArbeitsplatz, QStringLiteral("benutzer2")));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteUpdatePruefen);
    EXPECT_EQ(f.cxLabelAktuellerPruefSchritt->text(), QStringLiteral("Das Update ist ungültig"));
    // The copy is not used and nothing else was found: Weiter would lead into installing it.
    EXPECT_EQ(f.MeinUpdate->ouUpdateArt, uaNetzwerk);
    EXPECT_FALSE(f.ActionWeiter->isEnabled());
    EXPECT_TRUE(f.ActionZurueck->isEnabled());
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteUpdatePruefen);
    EXPECT_EQ(testsupport::readFile(vorlage()), vorher);
    f.ActionAbbrechen->trigger();
    EXPECT_EQ(f.result(), editors::ResultAbort);
}

TEST_F(OnlineupdateFenster, AWorkstationsCopyForTheOthersStaysWhenTheWindowIsClosedAfterTheUpdate)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete, "Neu", {});
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung(isaArbeitsplatz));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteWhatsNew);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteBeenden) << fehlermeldungen().join(QLatin1Char('\n')).toStdString();
    // Closing after a cancelled download clears the download folder, as the next test shows. After
    // a finished update the copy in netz must stay, because other workstations install from it.
    const QString kopie = ordner.file(QStringLiteral("netz/3.0.0.2/3.0.0.1/"));
    ASSERT_TRUE(QFileInfo::exists(kopie + QStringLiteral("Ferolt.INF")));
    // The window's close button (or Escape) on the last page: the update stands, and so does its copy.
    f.reject();
    EXPECT_TRUE(QFileInfo::exists(kopie + QStringLiteral("Ferolt.INF")));
    EXPECT_TRUE(QFileInfo::exists(kopie + QStringLiteral("Signiert/3.0.0.2/Ferolt.INF.sig")));
    EXPECT_EQ(testsupport::readFile(programm()), QByteArray("ELF neu 3.0.0.2"));
}

TEST_F(OnlineupdateFenster, CancelledAndBrokenDownloadsEndOnTheirPages)
{
    // Bytes that do not pack: the archive stays large and comes slowly.
    QByteArray gross(300 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run. fillRange counts in 32-bit values, so the
    // 307200 bytes are 76800 of them.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(gross.data()), gross.size() / 4);
    pakete[1].inhalt = gross;
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete, "Neu", {});
    const QString paket = QStringLiteral("/updates/3/3.0.0.2/Rechnung.rep.zip");
    server.answers[paket].slow = true;
    {
        TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
        f.ActionWeiter->trigger();
        // Set up before Weiter, because Weiter does not return until the download has ended. The
        // timer fires while events are processed inside it and finds a slow transfer to cancel.
        QTimer::singleShot(400, &f, [&f] { f.ActionAbbrechen->trigger(); });
        f.ActionWeiter->trigger();
        EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteAbbruch);
        // On the cancel page the partial download is still there; Abbrechen on that page removes
        // it and closes the window with 3.
        EXPECT_TRUE(QFileInfo::exists(erstes() + QStringLiteral("3.0.0.2/3.0.0.1")));
        f.ActionAbbrechen->trigger();
        EXPECT_EQ(f.result(), 3);
        // Closing removes the partial download.
        EXPECT_FALSE(QFileInfo::exists(erstes() + QStringLiteral("3.0.0.2/3.0.0.1")));
        wieVorher("abgebrochen");
    }
    server.answers[paket].slow = false;
    server.answers[paket].breakOff = true;
    // The transfer now breaks off by itself, which must end on the error page with -1 in the
    // message and not on the cancel page.
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteFehler);
    // The message names the file that could not be loaded.
    EXPECT_EQ(fehlermeldungen(), QStringList{QStringLiteral("Es trat ein Problem beim Herunterladen des Updates auf.\n\nDas Update wurde nicht installiert! (Fehler: -1)"
                                                            "\n\nDie Datei \"Rechnung.rep.zip\" des Updates konnte nicht geladen werden oder ist beschädigt.")});
    EXPECT_FALSE(f.ActionWeiter->isVisible());
    wieVorher("unterbrochen");
}

TEST_F(OnlineupdateFenster, ACabinetArchiveIsNotUnpackedAndTheMessageSaysWhy)
{
    // A Windows cabinet where a zip archive belongs: signed and downloaded, but never unpacked
    // here; a damaged zip archive fails the same step without that reason.
    const struct
    {
        // The archive bytes below are built with an explicit length, because a QByteArray made
        // from the cabinet's literal alone would end at its first zero byte. Each begins with the
        // marker of its format, MSCF or PK\3\4, followed by filler that forms no archive.
        const char *fall;
        QByteArray archiv;
        bool cab;
    } faelle[] = {{"cab", QByteArray("MSCF\0\0\0\0", 8) + QByteArray(120, 'c'), true},
                  {"kaputtes zip", QByteArray("PK\3\4", 4) + QByteArray(120, 'z'), false}};
    for (const auto &fall : faelle) {
        versionen.clear();
        server.answers.clear();
        // The responder keeps the messages of both rounds, so one more than this number is
        // expected.
        const qsizetype vorher = fehlermeldungen().size();
        // The given bytes take the place of the zip that the package's flag asks for. Size and sum
        // are computed from them, so signature and download are in order and the unpacking in step
        // 1 fails with 254.
        pakete[1].archiv = fall.archiv;
        veroeffentlichen(QStringLiteral("3.0.0.2"), pakete, "Neu", {});
        TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteWhatsNew) << fall.fall;
        f.ActionWeiter->trigger();
        EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteFehler) << fall.fall;
        ASSERT_EQ(fehlermeldungen().size(), vorher + 1) << fall.fall;
        const QString m = fehlermeldungen().last();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Es trat ein Problem bei der Sicherung Ihrer Dateien auf.\n\nDas Update wurde nicht installiert! (Fehler: 254)")))
            << m.toStdString();
        EXPECT_EQ(m.contains(QStringLiteral("\"Rechnung.rep.zip\"")), fall.cab) << m.toStdString();
        EXPECT_EQ(m.contains(QStringLiteral("CAB")), fall.cab) << m.toStdString();
        wieVorher(fall.fall);
        fenster.reset();
    }
}

TEST_F(OnlineupdateFenster, AbbrechenWhileStepOneKeepsTheFilesAndEndsOnTheCancelPage)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete, "Neu", {});
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
    // Set before Weiter is triggered, since step 1 runs inside the second trigger. The sampler
    // passes the text of the current step, so the cancel arrives while the first entry is being
    // worked on.
    beiSchritt = [&](const QString &t) {
        if (t == QLatin1String("Datei 1 von 3 wird gesichert..."))
            f.ActionAbbrechen->trigger();
    };
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteWhatsNew);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteAbbruch);
    EXPECT_TRUE(fehlermeldungen().isEmpty()) << fehlermeldungen().join(QLatin1Char('\n')).toStdString();
    wieVorher("abgebrochen in Schritt 1");
}

TEST_F(OnlineupdateFenster, AFailedSwitchIsRestoredBehindTheProgressWindow)
{
    veroeffentlichen(QStringLiteral("3.0.0.2"), pakete, "Neu", {});
    TFO_OnlineupdateAnzeigen01 &f = oeffnen(umgebung());
    // Takes the write permission from berichte/01 once the last entry is reported as installed.
    // The staged file is there but cannot be switched in, which gives 251, and the restore follows
    // within the same Weiter.
    beiSchritt = [&](const QString &t) {
        if (t == QLatin1String("Datei 3 von 3 wird installiert..."))
            QFile::setPermissions(ordner.file(QStringLiteral("berichte/01")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    };
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    QFile::setPermissions(ordner.file(QStringLiteral("berichte/01")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(f.aktuelleSeite(), TFO_OnlineupdateAnzeigen01::SeiteFehler);
    EXPECT_EQ(fehlermeldungen(), QStringList{QStringLiteral("Es gab ein Problem beim Installieren des Updates.\n\nDas Update wurde nicht installiert! (Fehler: 251)")});
    // The bare text, without the suffix the sampler adds for a cancel button, since a restore
    // cannot be cancelled.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Fortschritt: Die Sicherung wird wiederhergestellt")));
    wieVorher("schreibgeschützt");
}

TEST_F(OnlineupdateInstallation, APackageManagedProgramStillTakesTemplatesAndChecksAdditionalFolders)
{
    // Templates and colours only: a read-only program folder does not stop them.
    pakete.removeFirst();
    // With the program entry removed, the template is entry 1 and the colour file entry 2. The
    // write permission goes after the download, so step 1 has to find out for itself that it does
    // not need the program folder.
    auto ou = geladen();
    QFile::setPermissions(ordner.file(QStringLiteral("programm")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 0);
    QFile::setPermissions(ordner.file(QStringLiteral("programm")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Entries by their 1-based number and kind.
    EXPECT_EQ(ou->FuehreDateiAktionAusFuerMehrfachPfade(oudaSichern, 2, ouetSettingsColors), 0);
    // Number and kind have to fit together: entry 2 is the colour file, so the reports kind gives
    // 254. 3 lies past the end of the list and 0 before its first entry.
    EXPECT_EQ(ou->FuehreDateiAktionAusFuerMehrfachPfade(oudaSichern, 2, ouetReports), 254);
    EXPECT_EQ(ou->FuehreDateiAktionAusFuerMehrfachPfade(oudaSichern, 3, ouetSettingsColors), 254);
    EXPECT_EQ(ou->FuehreDateiAktionAusFuerMehrfachPfade(oudaSichern, 0, ouetReports), 254);
    EXPECT_EQ(ou->FuehreDateiAktionAus(oudaWiederherstellen), 0);
    wieVorher("nur Vorlagen");
}

TEST_F(OnlineupdateInstallation, AnArchiveWithAnythingButTheOneFileYieldsNothing)
{
    // An archive has to hold exactly one entry, a regular file under the name the control file
    // gives. The link case has the right name and number of entries, so its mode has to give it
    // away.
    const std::pair<const char *, QByteArray> faelle[] = {
        {"anderer Name", zipMit({{QStringLiteral("Anders.rep"), "x"}})},
        {"zwei Einträge", zipMit({{QStringLiteral("Rechnung.rep"), "x"}, {QStringLiteral("Zweite.rep"), "y"}})},
        {"Verweis", zipMit({{QStringLiteral("Rechnung.rep"), "/etc/passwd"}}, true)},
    };
    for (const auto &[fall, archiv] : faelle) {
        versionen.clear();
        server.answers.clear();
        pakete[1].archiv = archiv;
        auto ou = geladen();
        EXPECT_EQ(ou->FuehreDateiAktionAus(oudaSichern), 254) << fall;
        EXPECT_EQ(dateien(erstes() + QStringLiteral("Entpackt")).filter(QStringLiteral("Rechnung")), QStringList()) << fall;
        // A restore must also succeed after a step 1 that stopped partway.
        EXPECT_EQ(ou->FuehreDateiAktionAus(oudaWiederherstellen), 0) << fall;
        wieVorher(fall);
    }
}

TEST(OnlineupdateQuelle, AFolderSourceListsItsVersionFoldersAndReadsItsFiles)
{
    testsupport::TempFolder t;
    t.write(QStringLiteral("updates/3/3.0.0.2/Ferolt.INF"), "zwei");
    t.write(QStringLiteral("updates/3/3.0.0.3/Ferolt.INF"), "drei");
    // A folder needs no permission for online services.
    TUpdateQuelle q(t.path(), {}, [] { return false; }, false, QStringLiteral("3"));
    EXPECT_TRUE(q.IstOrdner());
    QStringList versionen = q.VersionenAuflisten();
    // The order of the listing is not relied on, so it is sorted before the comparison.
    versionen.sort();
    EXPECT_EQ(versionen, (QStringList{QStringLiteral("3.0.0.2"), QStringLiteral("3.0.0.3")}));
    QByteArray inhalt;
    EXPECT_EQ(q.Laden(QStringLiteral("updates/3/3.0.0.2/Ferolt.INF"), inhalt), 0);
    EXPECT_EQ(inhalt, QByteArray("zwei"));
    EXPECT_NE(q.Laden(QStringLiteral("updates/3/fehlt"), inhalt), 0);
    // Set before the call, so even a small file ends as cancelled. Anfragen stays 0, because a
    // folder source sends no request.
    std::atomic_bool abbrechen{true};
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    TAbruf abruf;
    abruf.Abbrechen = &abbrechen;
    EXPECT_EQ(q.LadenInDatei(QStringLiteral("updates/3/3.0.0.3/Ferolt.INF"), puffer, abruf), AbrufAbgebrochen);
    EXPECT_EQ(q.Anfragen(), 0);
}

TEST(OnlineupdateSchluessel, TheBuiltInKeyOrTheNamedFile)
{
    testsupport::TempFolder t;
    const QString fip = t.write(QStringLiteral("Ferolt.fip"), "[Onlineupdate]\n");
    EXPECT_EQ(UpdateSchluesselAusEinstellungen(fip).toHex(), QByteArray(UpdateSchluesselStandard));
    const QByteArray anderer = "17aef27c20a55a57f06ad0c2aea9261dd6dfb7f3682fd63b2db508ee17866c6f";
    // A key is 64 hex digits, and a line end after them is accepted. 63 digits, characters outside
    // hex and an empty file give no key at all; the built-in one does not step in for a named file
    // that is unusable.
    const std::pair<QByteArray, QByteArray> faelle[] = {{anderer + "\n", anderer}, {anderer.left(63), {}}, {anderer.left(62) + "zz", {}}, {{}, {}}};
    for (const auto &[inhalt, erwartet] : faelle) {
        t.write(QStringLiteral("schluessel.hex"), inhalt);
        // The key file is named without a folder and looked up beside the settings file.
        t.write(QStringLiteral("Ferolt.fip"), "[Onlineupdate]\nSchluessel=schluessel.hex\n");
        EXPECT_EQ(UpdateSchluesselAusEinstellungen(fip).toHex(), erwartet) << inhalt.constData();
    }
    // A named file that is missing: no key, every signature fails.
    t.write(QStringLiteral("Ferolt.fip"), "[Onlineupdate]\nSchluessel=fehlt.hex\n");
    EXPECT_TRUE(UpdateSchluesselAusEinstellungen(fip).isEmpty());
}

TEST(OnlineupdateZeiten, TimeTextsByTheLargestUnit)
{
    // 3725 is 3600 + 2 * 60 + 5 and reads 1:02:05; 90061 is 86400 + 3600 + 60 + 1 and reads 1T
    // 01:01:01. Smaller units have two digits and the largest no leading zero, except for seconds
    // alone, where 5 becomes 05. 0 stands without a unit.
    const std::pair<int, const char *> faelle[] = {{0, "0"}, {59, "59 Sek."}, {5, "05 Sek."}, {90, "1:30 Min."},
                                                   {3725, "1:02:05 Std."}, {90061, "1T 01:01:01 Tage"}};
    for (const auto &[sekunden, text] : faelle)
        EXPECT_EQ(TDownloadDetails::ZeitText(sekunden), QString::fromUtf8(text)) << sekunden;
    TDownloadDetails d;
    // A size is known but nothing has been loaded, so there is no speed to reckon with and the
    // remaining time reads 0.
    d.ouDownloadgroesse = 1000;
    EXPECT_EQ(d.ZeigeZeitVerbleibend(), QStringLiteral("0"));
}

} // namespace
