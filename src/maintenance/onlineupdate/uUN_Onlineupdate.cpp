/*
 * Finds out whether an update comes from the network folder or the internet, fetches and checks
 * it, and ends the process with the code for a restart. ErmittleUpdateArt makes the choice. An
 * internet update then needs ErmittleBenoetigteDateienAusAltenUpdates, whose merge
 * LadeDasUpdateHerunter downloads, while a network copy goes through PruefeUpdateAufServer.
 * ouUpdateIni holds the control data currently chosen and NeueVersion reads from it, so it has to
 * be set before a path is built from that version. Messages for the user collect in
 * ouFehlermeldung.
 */
#include "uUN_Onlineupdate.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OnlineupdateOrdner.h"
#include "uUN_Herunterladen.h"
#include "uUN_OnlineupdateProzess.h"
#include "uUN_UpdateQuelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "maintenance/uUN_GBak.h"
#include "platform/os/IniDocument.h"
#include "platform/os/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <cstdio>

namespace ferolt::onlineupdate {

namespace {

// Stands for "nothing found". It compares lower than real versions, so a side without a result
// loses the comparison by itself.
const QString KeineVersion = QStringLiteral("0.0.0.0");
const QString Steuerdatei = QStringLiteral("Ferolt.INF");
const QString EulaDatei = QStringLiteral("Eula.txt");
const QString WhatsNewDatei = QStringLiteral("Whats New.rtf");
const QString SigniertOrdner = QStringLiteral("Signiert/");

constexpr const char *MeldungSignatur = "Die Updateinformationen sind nicht gültig signiert und werden nicht verwendet.";
constexpr const char *MeldungUngueltig = "Das Update enthält ungültige Dateiangaben und wird nicht verwendet.";
constexpr const char *MeldungDownload = "Die Datei \"%1\" des Updates konnte nicht geladen werden oder ist beschädigt.";

// A text that names no version (a copy's control file cut short, a stray folder) is never newer.
bool istNeuer(const QString &a, const QString &b)
{
    return IstVersionsnummer(a) && IstVersionsnummer(b) && VersionenVergleichen(a, b) > 0;
}

// A file that is missing or unreadable gives the same empty result as an empty one; callers that
// must tell them apart check for existence first.
QByteArray dateiLesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The target is replaced only when everything was written, so a full disk leaves the previous file
// and gives false.
bool dateiSchreiben(const QString &datei, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QSaveFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.commit();
}

} // namespace

// Gives a relative folder with forward slashes and a slash at the end, or an empty string when the
// target is refused. "Daten\Berichte" becomes "Daten/Berichte/", while "C:\x", "/x" and "..\x"
// give nothing. An empty target gives the same result as a refused one.
QString SichererUnterordner(const QString &ziel)
{
    QString z = ziel.trimmed();
    // Has to come before the checks: otherwise "..\x" would be one single part and pass the test
    // for "..".
    z.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (z.isEmpty())
        return {};
    if (z.startsWith(QLatin1Char('/')) || z.contains(QLatin1Char(':')))
        return {};
    // Whole parts are compared, so a name such as "a..b" is still accepted.
    for (const QString &t : z.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (t == QLatin1String("..") || t == QLatin1String("."))
            return {};
    return withTrailingSlash(z);
}

// Collects what the engine needs from the global objects. Each of them may be absent, in which
// case its fields keep their defaults. The call also writes back: it sets pfOnlineupdate and, if
// still empty, pfBackupFuerOnlineupdate in the global paths.
TOnlineupdate::Umgebung TOnlineupdate::ProgrammUmgebung()
{
    Umgebung u;
    TGlobal *g = Global();
    const QString fip = g && g->glPfade ? g->glPfade->pfFrontend + QStringLiteral("Ferolt.fip") : QString();
    u.Quelle = UpdateQuelleAusEinstellungen(fip);
    u.Schluessel = UpdateSchluesselAusEinstellungen(fip);
    // A function and not a copied value, so that the setting is looked up at the time of each
    // question and a later change counts.
    u.OnlineDiensteErlaubt = [] {
        TGlobal *gl = Global();
        return gl && gl->glInstallation && gl->glInstallation->isOnlineDiensteNutzen;
    };
    if (g && g->glFrontend) {
        u.Version = g->glFrontend->ftVersion;
        u.Hauptversion = g->glFrontend->ftHauptversion;
        u.ProgrammName = g->glFrontend->ftName;
    }
    if (g && g->glInstallation)
        u.Installationsart = g->glInstallation->isInstallationsart;
    if (g && g->glPfade) {
        TPfade &p = *g->glPfade;
        u.InterneTests = IniBooleanLesen(p.iniDateiName(), QStringLiteral("ONLINE_UPDATE"), QStringLiteral("InternalUseOnly"), false);
        u.ProgrammOrdner = p.pfFrontend;
        p.pfOnlineupdate = OnlineupdateDownloadOrdner(p.pfBenutzerDaten);
        u.Onlineupdate = p.pfOnlineupdate;
        u.OnlineupdateImNetzwerk = p.pfOnlineupdateImNetzwerk;
        if (p.pfBackupFuerOnlineupdate.isEmpty())
            p.pfBackupFuerOnlineupdate = p.pfOnlineupdate + QStringLiteral("Vorversion/");
        u.BackupFuerOnlineupdate = p.pfBackupFuerOnlineupdate;
        u.Berichtsordner = p.pfReports;
        u.Settings = p.pfSettings;
        u.SettingsFormStorage = p.pfSettingsFormStorage;
    }
    u.ProgrammDatei = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // The code is stored as well as passed to exit().
    u.Beenden = [](int code) {
        OnlineupdateEndeCode() = code;
        QCoreApplication::exit(code);
    };
    return u;
}

TOnlineupdate::TOnlineupdate() : TOnlineupdate(ProgrammUmgebung()) {}

TOnlineupdate::TOnlineupdate(Umgebung umgebung)
    : ouINFVerwaltung(nullptr), ouUpdateIni(std::make_unique<IniDocument>()), m_umgebung(std::move(umgebung))
{
    // The slash is added first because m_netzwerk may be taken from this value and the paths below
    // are made by simply appending names.
    m_umgebung.Onlineupdate = withTrailingSlash(m_umgebung.Onlineupdate);
    m_netzwerk = m_umgebung.OnlineupdateImNetzwerk.isEmpty() ? m_umgebung.Onlineupdate : withTrailingSlash(m_umgebung.OnlineupdateImNetzwerk);
    ouInternerTestModus = m_umgebung.InterneTests;
    m_quelle = std::make_unique<TUpdateQuelle>(m_umgebung.Quelle, m_umgebung.Schluessel, m_umgebung.OnlineDiensteErlaubt, m_umgebung.InterneTests,
                                               m_umgebung.Hauptversion);
    // Built a second time because the source did not exist in the initialiser list. It keeps a
    // plain pointer to m_quelle, which therefore must not be replaced on its own.
    ouINFVerwaltung = TINFDatei(m_quelle.get(), m_umgebung.InterneTests);
    // The paths are only worked out here; no folder is created until an update needs it.
    BackupPfadSetzen(false);
    UpdatePfadSetzen(QString(), false);
}

TOnlineupdate::~TOnlineupdate() = default;

bool TOnlineupdate::QuelleKonfiguriert() const
{
    return m_quelle->Konfiguriert();
}

// Empty when no control data has been read yet or the data names no version.
QString TOnlineupdate::NeueVersion() const
{
    return ouUpdateIni->value(QStringLiteral("update"), QStringLiteral("newversion")).value_or(QString()).trimmed();
}

void TOnlineupdate::Melden(int nummer, int anzahl, const QString &text)
{
    if (ouDateiFortschrittsEvent)
        ouDateiFortschrittsEvent(nummer, anzahl, text);
}

void TOnlineupdate::UpdatePfadSetzen(const QString &version, bool erstellen)
{
    const QString teil = (version.isEmpty() ? QString() : version + QLatin1Char('/')) + m_umgebung.Version + QLatin1Char('/');
    const QString netz = m_netzwerk + teil;
    const QString lokal = m_umgebung.Onlineupdate + teil;
    QString pfad = lokal;
    // Only a workstation installation uses the network folder. If that folder does not exist or
    // cannot be created, the path quietly stays local, so callers have to look at ouPfadUpdate to
    // learn which one it became.
    if (m_umgebung.Installationsart == isaArbeitsplatz) {
        // The other workstations' users take the copy from there.
        if (erstellen && !QDir(netz).exists())
            ferolt::os::makeSharedFolder(netz);
        if (QDir(netz).exists())
            pfad = netz;
    }
    if (pfad == lokal && erstellen)
        QDir().mkpath(lokal);
    ouPfadUpdate = withTrailingSlash(pfad);
}

void TOnlineupdate::BackupPfadSetzen(bool erstellen)
{
    ouPfadBackup = m_umgebung.Onlineupdate + QStringLiteral("Backup/");
    if (erstellen)
        QDir().mkpath(ouPfadBackup);
}

// Gives 254 when the folder cannot be listed and 253 when it holds no fitting version. Only
// success sets ouVersionsNummerAufNetzwerkServer, from which PruefeUpdateAufServer builds its
// folder.
int TOnlineupdate::VersionImNetzwerkErmitteln(QString &version)
{
    version = KeineVersion;
    QStringList namen;
    if (!UnterordnerAuflisten(m_netzwerk, namen))
        return 254;
    int haupt = 0, n = 0, r = 0, b = 0;
    VersionsnummerZerlegen(m_umgebung.Version, haupt, n, r, b);
    QString beste = KeineVersion;
    for (const QString &name : namen) {
        int h = 0;
        VersionsnummerZerlegen(name, h, n, r, b);
        if (h == haupt && istNeuer(name, beste))
            beste = name;
    }
    if (beste == KeineVersion)
        return 253;
    version = ouVersionsNummerAufNetzwerkServer = beste;
    return 0;
}

// Every failure gives 254, and the reasons a user can act on also leave a message. On success
// m_internetINF holds the control file, which AufInternetUmschalten and PruefeObUpdatesVorhanden
// use afterwards.
int TOnlineupdate::VersionImInternetErmitteln(QString &version)
{
    version = KeineVersion;
    // Emptied before anything can fail, so the control file of an earlier call is never taken for
    // the result of this one.
    m_internetINF.clear();
    if (!m_quelle->Konfiguriert())
        return 254;
    QByteArray inhalt, signatur;
    const int r = m_quelle->SigniertLaden(m_quelle->VersionsOrdner() + Steuerdatei, inhalt, signatur);
    if (r == TUpdateQuelle::NichtErlaubt)
        ouFehlermeldung = QString::fromUtf8(MeldungKeineErlaubnis);
    else if (r == 253)
        ouFehlermeldung = QString::fromUtf8(MeldungSignatur);
    else if (r == AbrufProxyAbgelehnt)
        ouFehlermeldung = QString::fromUtf8(MeldungProxyAbgelehnt);
    // Comes after the messages and before the parsing: content that did not load or whose
    // signature failed is not read at all.
    if (r != 0)
        return 254;
    m_internetINF = inhalt;
    const QString neu = IniDocument::fromBytes(inhalt).value(QStringLiteral("update"), QStringLiteral("newversion")).value_or(QString()).trimmed();
    if (IstVersionsnummer(neu))
        version = neu;
    return version == KeineVersion ? 254 : 0;
}

// Needs a successful VersionImInternetErmitteln before it. The control data is replaced first
// because NeueVersion reads the version for the path from it.
void TOnlineupdate::AufInternetUmschalten()
{
    ouUpdateArt = uaInternet;
    *ouUpdateIni = IniDocument::fromBytes(m_internetINF);
    UpdatePfadSetzen(NeueVersion(), false);
}

// The return value is 1 on every path; the answer is in ouUpdateArt. It starts as uaKeinUpdate, so
// returning early means "nothing newer", while uaUpdateInfoFehlt means that no place could give a
// version.
int TOnlineupdate::ErmittleUpdateArt()
{
    ouFehlermeldung.clear();
    ouUpdateArt = uaKeinUpdate;
    QString net = KeineVersion, inet = KeineVersion;
    const QString installiert = m_umgebung.Version;
    const TInstallationsart art = m_umgebung.Installationsart;
    if (art == isaServer || art == isaArbeitsplatz)
        VersionImNetzwerkErmitteln(net);
    VersionImInternetErmitteln(inet);
    // Other kinds of installation know only the internet. A version that was found but is not
    // newer leaves uaKeinUpdate.
    if (art != isaServer && art != isaArbeitsplatz) {
        if (inet != KeineVersion && istNeuer(inet, installiert))
            AufInternetUmschalten();
        else if (inet == KeineVersion)
            ouUpdateArt = uaUpdateInfoFehlt;
        return 1;
    }
    if (net == KeineVersion && inet == KeineVersion) {
        ouUpdateArt = uaUpdateInfoFehlt;
        return 1;
    }
    if (VersionenVergleichen(net, inet) < 0) {
        if (istNeuer(inet, installiert))
            AufInternetUmschalten();
        return 1;
    }
    if (!istNeuer(net, installiert))
        return 1;
    const QString ordner = m_netzwerk + net + QLatin1Char('/') + installiert + QLatin1Char('/');
    if (!QDir(ordner).exists()) {
        if (istNeuer(inet, installiert))
            AufInternetUmschalten();
        return 1;
    }
    ouUpdateImNetzwerkFehlerhaft = false;
    // LadeDasUpdateHerunter saves the control file after all the others, so a folder without it
    // comes from a download that did not finish.
    const bool vollstaendig = QFileInfo::exists(ordner + WhatsNewDatei) && QFileInfo::exists(ordner + EulaDatei) && QFileInfo::exists(ordner + Steuerdatei);
    if (!vollstaendig) {
        if (istNeuer(inet, installiert))
            AufInternetUmschalten();
        return 1;
    }
    // Here the copy is only chosen and its texts are read. Its signatures and checksums are tested
    // in PruefeUpdateAufServer.
    ouUpdateArt = uaNetzwerk;
    ouWhatsNew = dateiLesen(ordner + WhatsNewDatei);
    ouEula = dateiLesen(ordner + EulaDatei);
    *ouUpdateIni = IniDocument::fromBytes(dateiLesen(ordner + Steuerdatei));
    // The folder found, not the version the copy's unsigned control file names (a path made of it).
    UpdatePfadSetzen(net, true);
    return 1;
}

// Fills ouINFVerwaltung with the merge of all versions since the installed one and loads both
// texts. It has to succeed before LadeDasUpdateHerunter, which downloads exactly this list.
int TOnlineupdate::ErmittleBenoetigteDateienAusAltenUpdates()
{
    ouFehlermeldung.clear();
    const int r = ouINFVerwaltung.ErzeugeINFDatei(m_umgebung.Version);
    if (r != 0) {
        // A merge that fails stops the update: the newest version's file alone would skip the
        // versions between.
        const bool erlaubt = m_quelle->IstOrdner() || (m_umgebung.OnlineDiensteErlaubt && m_umgebung.OnlineDiensteErlaubt());
        // The missing permission is reported ahead of the signature, since it explains why nothing
        // could be loaded.
        if (!erlaubt)
            ouFehlermeldung = QString::fromUtf8(MeldungKeineErlaubnis);
        else if (r == 253)
            ouFehlermeldung = QString::fromUtf8(MeldungSignatur);
        return r;
    }
    // A text the control file does not name is fine and stays empty. One that is named must have a
    // checksum, load and match it; otherwise the update stops with 253. The target is filled only
    // after the match.
    const auto text = [&](const TTextEintrag &t, QByteArray &ziel) {
        ziel.clear();
        if (t.Datei.isEmpty())
            return true;
        const QString relativ = m_quelle->RelativerPfad(t.Datei, t.Herkunft);
        QByteArray inhalt;
        if (relativ.isEmpty() || t.Sha256.isEmpty() || m_quelle->Laden(relativ, inhalt) != 0 || Sha256Hex(inhalt) != t.Sha256)
            return false;
        ziel = inhalt;
        return true;
    };
    if (!text(ouINFVerwaltung.ifWhatsNew, ouWhatsNew) || !text(ouINFVerwaltung.ifEula, ouEula)) {
        ouFehlermeldung = QString::fromUtf8(MeldungSignatur);
        return 253;
    }
    *ouUpdateIni = IniDocument::fromBytes(ouINFVerwaltung.INFText());
    ouAnzahlDateien = int(ouINFVerwaltung.ifListeMitDateiEintraegen.size());
    return 0;
}

// True when the program folder cannot be written or the package query claims the program file.
// Without a query program, or if the query does not start or finish within 10 seconds, the answer
// is false.
bool TOnlineupdate::IstPaketverwaltet() const
{
    const QFileInfo ordner(m_umgebung.ProgrammOrdner);
    // A folder whose owner may not write counts as read-only even for root, who could.
    if (!m_umgebung.ProgrammOrdner.isEmpty() && (!ordner.isDir() || !ordner.isWritable() || !ordner.permission(QFileDevice::WriteOwner)))
        return true;
    if (m_umgebung.PaketAbfrage.isEmpty() || m_umgebung.ProgrammDatei.isEmpty())
        return false;
    QProcess p;
    p.setProgram(m_umgebung.PaketAbfrage);
    p.setArguments({QStringLiteral("-S"), QFileInfo(m_umgebung.ProgrammDatei).absoluteFilePath()});
    p.start();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    // A crash can leave an exit code of 0 as well, so the exit status is tested along with it.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Loads into a file with the ending ".ferolt-teil" and renames it only after size and SHA-256
// match, so a half-loaded or wrong file never carries the final name. "alle" is the running total
// over the files; a failure may leave it advanced, which does no harm as the caller stops then.
bool TOnlineupdate::DateiHerunterladen(const TDateiEintrag &e, const QString &ziel, qint64 &alle, qint64 alleGesamt)
{
    const QString relativ = m_quelle->RelativerPfad(e.URL, e.Herkunft);
    const QString teil = ziel + QStringLiteral(".ferolt-teil");
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    QFile f(teil);
    if (relativ.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 vorher = alle;
    TAbruf abruf;
    abruf.Abbrechen = &ouDateiVorgangAbbrechen;
    abruf.VerbindungsZeitlimitMs = 5000;
    // The announced size is also the upper limit, so a longer answer is broken off while loading.
    // An unknown size sets no limit, and the checksum alone decides.
    abruf.HoechsteGroesse = e.DateiGroesse > 0 ? e.DateiGroesse : 0;
    // "empfangen" counts from the start of the file, so it is added to the total before this file
    // and not to the last one: 500 before, then reports of 100 and 250, give 600 and 750.
    abruf.Fortschritt = [&](qint64 empfangen, qint64 gesamt) {
        alle = vorher + empfangen;
        if (ouDownloadFortschritt)
            ouDownloadFortschritt(empfangen, gesamt > 0 ? gesamt : e.DateiGroesse, alle, alleGesamt);
    };
    const int r = m_quelle->LadenInDatei(relativ, f, abruf);
    // Size and checksum are read from the disk through the file name. Bytes still in the buffer
    // would be missing there, so the file is flushed and closed first.
    const bool geschrieben = f.flush();
    f.close();
    ouDownloadAbgebrochen = r == AbrufAbgebrochen;
    if (r == TUpdateQuelle::NichtErlaubt)
        ouFehlermeldung = QString::fromUtf8(MeldungKeineErlaubnis);
    // The checksum stands last because it reads the whole file, which is needless when the
    // transfer or the size is already wrong.
    const bool passt = r == AbrufErledigt && geschrieben && (e.DateiGroesse <= 0 || QFileInfo(teil).size() == e.DateiGroesse)
        && Sha256Pruefsumme(teil) == e.Sha256;
    if (!passt) {
        QFile::remove(teil);
        return false;
    }
    alle = vorher + QFileInfo(ziel + QStringLiteral(".ferolt-teil")).size();
    QFile::remove(ziel);
    // Both names lie in the same folder, so nothing is copied. If the rename fails, the part file
    // is removed and the comma expression gives false.
    return std::rename(QFile::encodeName(teil).constData(), QFile::encodeName(ziel).constData()) == 0 || (QFile::remove(teil), false);
}

// Checks the whole list before it removes or fetches anything, then clears the target folder,
// loads file by file and writes the control file at the end. The first failure ends the download.
// ouUpdateIni takes over the rewritten data only when everything has succeeded.
bool TOnlineupdate::LadeDasUpdateHerunter()
{
    ouFehlermeldung.clear();
    ouDownloadAbgebrochen = false;
    const TINFDatei &inf = ouINFVerwaltung;
    if (ouUpdateArt != uaInternet || inf.ifSigniert.isEmpty())
        return false;
    const TDateiEintragsListe &liste = inf.ifListeMitDateiEintraegen;
    if (liste.isEmpty())
        return false;
    // Refused before anything is fetched: a package-managed program is the package manager's.
    bool programm = false;
    // Only entries for the application or the helpdesk raise the question of the package manager;
    // an update made up of other types goes ahead even then.
    for (const TDateiEintrag &e : liste)
        programm = programm || e.EintragsTyp == ouetAnwendung || e.EintragsTyp == ouetHelpdesk;
    if (programm && IstPaketverwaltet()) {
        ouFehlermeldung = QString::fromUtf8(MeldungPaketverwaltung);
        return false;
    }
    // The version comes from the merge, and the folder belonging to it is created here because the
    // network path is chosen only if it exists.
    UpdatePfadSetzen(inf.ifUpdateEintrag.NeueVersion, true);
    // Names from the control file never leave the download folder.
    for (const TDateiEintrag &e : liste)
        if (DownloadOrt(e).isEmpty() || m_quelle->RelativerPfad(e.URL, e.Herkunft).isEmpty() || e.Sha256.isEmpty()) {
            ouFehlermeldung = QString::fromUtf8(MeldungUngueltig);
            return false;
        }
    // Stands after the checks, so a refused update leaves an earlier copy alone. The folder is
    // removed as a whole and created again, so files of an older download cannot mix with the new
    // ones.
    LoescheDasAlteUpdateAufDemServer();
    // The other workstations' users take a copy in the network folder from there.
    const bool imNetzwerk = m_umgebung.Installationsart == isaArbeitsplatz && ouPfadUpdate.startsWith(m_netzwerk);
    if (imNetzwerk)
        ferolt::os::makeSharedFolder(ouPfadUpdate);
    else
        QDir().mkpath(ouPfadUpdate);
    ouAnzahlDateien = int(liste.size());
    qint64 gesamt = 0;
    for (const TDateiEintrag &e : liste)
        gesamt += e.DateiGroesse;
    qint64 alle = 0;
    // A working copy of the merged text in which each url is replaced by the local path of the
    // loaded file.
    IniDocument ini = IniDocument::fromBytes(inf.INFText());
    for (int i = 0; i < liste.size(); ++i) {
        const TDateiEintrag &e = liste[i];
        // Catches a cancel between two files; during a file the request itself watches the same
        // flag.
        if (ouDateiVorgangAbbrechen) {
            ouDownloadAbgebrochen = true;
            return false;
        }
        Melden(i + 1, int(liste.size()), QFileInfo(DownloadOrt(e)).fileName());
        const QString ziel = DownloadOrt(e);
        if (!DateiHerunterladen(e, ziel, alle, gesamt)) {
            // A more exact reason, such as the missing permission, is kept, and cancelling is no
            // error and gets no message.
            if (ouFehlermeldung.isEmpty() && !ouDownloadAbgebrochen)
                ouFehlermeldung = QString::fromUtf8(MeldungDownload).arg(QFileInfo(DownloadOrt(e)).fileName());
            return false;
        }
        ini.setValue(QStringLiteral("file%1").arg(e.Nummer), QStringLiteral("url"), ziel);
    }
    // The texts are written even when empty, since ErmittleUpdateArt demands that both files
    // exist.
    dateiSchreiben(ouPfadUpdate + EulaDatei, ouEula);
    dateiSchreiben(ouPfadUpdate + WhatsNewDatei, ouWhatsNew);
    ini.setValue(QStringLiteral("eula"), QStringLiteral("file"), ouPfadUpdate + EulaDatei);
    ini.setValue(QStringLiteral("whatsnew"), QStringLiteral("file"), ouPfadUpdate + WhatsNewDatei);
    // The signed originals stay as they came: later checks verify those, not the rewritten file.
    for (const TSigniertesINF &s : inf.ifSigniert) {
        // One folder for each merged version, named after it. PruefeUpdateAufServer lists these
        // names to find the originals again.
        const QString ordner = ouPfadUpdate + SigniertOrdner + s.Version + QLatin1Char('/');
        if (!dateiSchreiben(ordner + Steuerdatei, s.Inhalt) || !dateiSchreiben(ordner + Steuerdatei + QStringLiteral(".sig"), s.Signatur))
            return false;
    }
    // Saved after the other files, because its presence marks the copy as complete.
    if (!ini.save(ouPfadUpdate + Steuerdatei))
        return false;
    // Written under the program's umask: the copy is opened to them.
    if (imNetzwerk)
        ferolt::os::makeShared(ouPfadUpdate);
    *ouUpdateIni = ini;
    return true;
}

// Checks the copy that VersionImNetzwerkErmitteln found, which must have run before. A control
// file that is missing or names nothing newer gives false and changes nothing. A damaged copy also
// gives false but switches everything over to the internet.
bool TOnlineupdate::PruefeUpdateAufServer()
{
    const QString ordner = m_netzwerk + ouVersionsNummerAufNetzwerkServer + QLatin1Char('/') + m_umgebung.Version + QLatin1Char('/');
    if (!QFileInfo::exists(ordner + Steuerdatei))
        return false;
    const IniDocument kopie = IniDocument::fromBytes(dateiLesen(ordner + Steuerdatei));
    const QString neu = kopie.value(QStringLiteral("update"), QStringLiteral("newversion")).value_or(QString()).trimmed();
    if (!istNeuer(neu, m_umgebung.Version))
        return false;
    // Starts as true, so a copy counts as faulty unless it gets through to the checks of the files
    // and passes them.
    bool fehlerhaft = true;
    ouPfadUpdate = ordner;
    // The kept originals, each verified, merged again; the rewritten file only says where.
    QStringList versionen;
    UnterordnerAuflisten(ordner + SigniertOrdner, versionen);
    // Puts the folders in the order the merge requires, oldest first, and drops names that are not
    // newer than the installed version.
    versionen = TINFDatei::VersionsOrdnerAusListeFiltern(versionen, m_umgebung.Version);
    QList<TSigniertesINF> signiert;
    // A copy without any kept original fails, because there is nothing signed to compare its files
    // with.
    bool echt = !versionen.isEmpty();
    for (const QString &v : versionen) {
        TSigniertesINF s{v, dateiLesen(ordner + SigniertOrdner + v + QLatin1Char('/') + Steuerdatei),
                         dateiLesen(ordner + SigniertOrdner + v + QLatin1Char('/') + Steuerdatei + QStringLiteral(".sig"))};
        echt = echt && SignaturGueltig(s.Inhalt, s.Signatur, m_umgebung.Schluessel);
        signiert << s;
    }
    // A separate object, so that ouINFVerwaltung changes only when the copy has passed. It needs
    // no source because the originals are already in memory.
    TINFDatei pruefung(nullptr);
    if (echt && pruefung.Zusammenfuehren(signiert) == 0 && pruefung.ifUpdateEintrag.NeueVersion == neu) {
        const TDateiEintragsListe &liste = pruefung.ifListeMitDateiEintraegen;
        const int anzahl = int(liste.size());
        if (anzahl >= 1) {
            Melden(0, anzahl, QStringLiteral("Datei %1 von %2 wird geprüft...").arg(1).arg(anzahl));
            fehlerhaft = false;
            for (int i = 0; i < anzahl; ++i) {
                const TDateiEintrag &e = liste[i];
                const QString datei = DownloadOrt(e);
                // A missing file settles the matter and ends the loop, whereas a wrong checksum
                // below lets it go on.
                if (datei.isEmpty() || e.Sha256.isEmpty() || !QFileInfo::exists(datei)) {
                    fehlerhaft = true;
                    break;
                }
                Melden(i + 1, anzahl, QStringLiteral("Datei %1 von %2 wird geprüft...").arg(i + 1).arg(anzahl));
                // Every file is checked, so the copy is known as a whole.
                if (Sha256Pruefsumme(datei) != e.Sha256)
                    fehlerhaft = true;
            }
            // A text with a checksum must match it. Without one the file has to be empty or
            // absent, just as the download leaves it, so that no unsigned text is shown.
            const auto textFalsch = [&](const TTextEintrag &t, const QString &datei) {
                return !t.Sha256.isEmpty() ? Sha256Pruefsumme(ordner + datei) != t.Sha256 : !dateiLesen(ordner + datei).isEmpty();
            };
            if (textFalsch(pruefung.ifWhatsNew, WhatsNewDatei) || textFalsch(pruefung.ifEula, EulaDatei))
                fehlerhaft = true;
        }
    }
    ouUpdateImNetzwerkFehlerhaft = fehlerhaft;
    if (fehlerhaft) {
        // From here the object is in the state of an internet update, with its own path and
        // control data. If the internet cannot be reached either, both are simply empty and
        // NeueVersion names nothing.
        ouUpdateArt = uaInternet;
        QString inet;
        VersionImInternetErmitteln(inet);
        *ouUpdateIni = IniDocument::fromBytes(m_internetINF);
        UpdatePfadSetzen(NeueVersion(), false);
        return false;
    }
    // The installation works from the verified merge, with the copy's folder.
    ouINFVerwaltung.Zusammenfuehren(signiert);
    // Set from the verified list and not from the "count" of the rewritten file.
    ouAnzahlDateien = int(pruefung.ifListeMitDateiEintraegen.size());
    ouPfadUpdate = ordner;
    return true;
}

void TOnlineupdate::LoescheDasAlteUpdateAufDemServer()
{
    // An empty path would mean the current directory to QDir, and the recursive removal would then
    // hit that.
    if (ouPfadUpdate.isEmpty() || !QDir(ouPfadUpdate).exists())
        return;
    QDir(ouPfadUpdate).removeRecursively();
    // The new version's folder goes with its last download.
    QDir().rmdir(QFileInfo(QDir::cleanPath(ouPfadUpdate)).absolutePath());
}

// Removes the whole local download folder with the copies for all versions; the empty path is
// excluded for the same reason as above.
void TOnlineupdate::LoescheDasAlteUpdateBeiMir()
{
    if (!m_umgebung.Onlineupdate.isEmpty())
        QDir(m_umgebung.Onlineupdate).removeRecursively();
}

bool TOnlineupdate::SicherungWiederLoeschen()
{
    return OrdnerLoeschen(m_umgebung.BackupFuerOnlineupdate, false, true);
}

// Enters the new version in the uninstall entries of this installation. It needs NeueVersion, so
// the control data has to be loaded still. True means that at least one entry was written
// completely.
bool TOnlineupdate::AktualisiereDieUninstallinformationen()
{
    const QString neu = NeueVersion();
    if (neu.isEmpty() || m_umgebung.ProgrammName.isEmpty() || m_umgebung.ProgrammOrdner.isEmpty())
        return false;
    const QString uninstall = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    QStringList schluessel;
    RegistryUnterschluesselLesen(HKEY_LOCAL_MACHINE, uninstall, schluessel);
    const QString eigenerOrdner = QDir::cleanPath(m_umgebung.ProgrammOrdner);
    bool geschrieben = false;
    for (const QString &name : std::as_const(schluessel)) {
        // A quick selection by key name; the folder comparison below decides whether the entry
        // belongs to this installation.
        if (!name.contains(m_umgebung.ProgrammName))
            continue;
        const QString pfad = uninstall + QLatin1Char('\\') + name;
        const QString ort = RegistryTextLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("InstallLocation"));
        // The same comparison by which the installation tells its own entry from other versions'.
        if (ort.isEmpty() || QDir::cleanPath(ort).compare(eigenerOrdner, Qt::CaseInsensitive) != 0)
            continue;
        const QString alt = RegistryTextLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("DisplayVersion"));
        QString anzeige = RegistryTextLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("DisplayName"));
        if (!alt.isEmpty())
            anzeige.replace(alt, neu, Qt::CaseInsensitive);
        if (RegistryStore::writeString(RegistryRoot::LocalMachine, pfad, QStringLiteral("DisplayVersion"), neu)
            && RegistryStore::writeString(RegistryRoot::LocalMachine, pfad, QStringLiteral("DisplayName"), anzeige))
            geschrieben = true;
    }
    return geschrieben;
}

void TOnlineupdate::StarteDasProgrammNeu()
{
    // No other process is ended and nothing the control file names is started: the main program
    // waits for this process and starts itself again on this code.
    if (m_umgebung.Beenden)
        m_umgebung.Beenden(NeustartExitCode);
}

// The short look without the window's steps: it asks only the internet and leaves ouUpdateArt and
// the paths unchanged. On true, NeueVersion names the version offered; on false, ouUpdateIni keeps
// its previous content.
bool TOnlineupdate::PruefeObUpdatesVorhanden()
{
    ouFehlermeldung.clear();
    QString inet;
    const bool geprueft = VersionImInternetErmitteln(inet) == 0;
    // Called whether or not the look succeeded, so a source that cannot be reached counts as a
    // check too.
    if (m_umgebung.LetztePruefungSpeichern)
        m_umgebung.LetztePruefungSpeichern();
    if (!geprueft || !istNeuer(inet, m_umgebung.Version))
        return false;
    // The control file read names the version offered.
    *ouUpdateIni = IniDocument::fromBytes(m_internetINF);
    return true;
}

} // namespace ferolt::onlineupdate
