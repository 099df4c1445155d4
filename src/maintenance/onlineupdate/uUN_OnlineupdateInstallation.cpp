// The installation steps of the online-update engine: every file of the update is checked again,
// the installed files are kept, the new ones are staged beside their targets and only then switched
// in, and any failure puts every file back. The switch keeps a journal from before the first
// staged file until the last rename, so a switch cut by a kill or a power loss is completed or
// undone at the next start.

#include "uUN_Onlineupdate.h"
#include "uUN_UpdateQuelle.h"

#include "platform/os/IniDocument.h"
#include "platform/os/PrivateFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "maintenance/uUN_GBak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace ferolt::onlineupdate {

using namespace onlineupdatepfad;

namespace {

const QString Gestaged = QStringLiteral(".ferolt-neu");

constexpr const char *MeldungCabinet =
    "Die Datei \"%1\" des Updates ist ein Windows-Archiv (CAB). Solche Archive entpackt die Ferolt Warenwirtschaft unter Linux "
    "nicht; das Update muss seine Dateien als ZIP-Archiv liefern.";

// A Windows cabinet begins with "MSCF".
bool istCabinet(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) && f.read(4) == "MSCF";
}

QString ohneMakros(QString pfad)
{
    static const QRegularExpression makro(QStringLiteral("\\((REPORTS|HELPDESK|SETTINGS-FORMSTORAGE|SETTINGS-COLORS|SETTINGS-SKINS)\\)[\\\\/]?"),
                                          QRegularExpression::CaseInsensitiveOption);
    pfad.remove(makro);
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return pfad.trimmed();
}

QString mitTrenner(const QString &p)
{
    return p.isEmpty() ? p : withTrailingSlash(p);
}

// The file lies inside the root once made clean, and nothing on the way below the root is a
// symbolic link (a link could lead anywhere).
bool eingegrenzt(const QString &datei, const QString &wurzel)
{
    if (wurzel.isEmpty() || !QDir::isAbsolutePath(datei))
        return false;
    const QString w = QDir::cleanPath(wurzel) + QLatin1Char('/');
    const QString d = QDir::cleanPath(datei);
    if (!d.startsWith(w) || d.size() == w.size())
        return false;
    QString weg = w;
    for (const QString &teil : d.mid(w.size()).split(QLatin1Char('/'))) {
        weg += teil;
        if (QFileInfo(weg).isSymLink())
            return false;
        weg += QLatin1Char('/');
    }
    return true;
}

bool gueltigerName(const QString &n)
{
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\'));
}

// The one file N out of a zip archive; an archive with another entry, a path, or a link gives nothing.
bool ausZipEntpacken(const QString &archiv, const QString &name, const QString &ziel)
{
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &fehler);
    if (!za)
        return false;
    bool ok = false;
    zip_stat_t st;
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    if (zip_get_num_entries(za, 0) == 1 && zip_stat_index(za, 0, 0, &st) == 0 && (st.valid & ZIP_STAT_NAME)
        && QString::fromUtf8(st.name) == name && zip_file_get_external_attributes(za, 0, 0, &system, &attribute) == 0
        && !(system == ZIP_OPSYS_UNIX && S_ISLNK(attribute >> 16))) {
        if (zip_file_t *zf = zip_fopen_index(za, 0, 0)) {
            QFile aus(ziel);
            if (aus.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                ok = true;
                char puffer[65536];
                zip_int64_t n = 0;
                while ((n = zip_fread(zf, puffer, sizeof puffer)) > 0)
                    ok = ok && aus.write(puffer, n) == n;
                ok = ok && n == 0 && aus.flush();
                aus.close();
            }
            zip_fclose(zf);
        }
    }
    zip_discard(za);
    if (!ok)
        QFile::remove(ziel);
    return ok;
}

// An additional folder that begins with a folder macro lies below that macro's folder; without
// one it lies below the folder of its entry's kind.
TOnlineUpdateEintragsTyp typDesPfades(const QString &pfad, TOnlineUpdateEintragsTyp standard)
{
    const QString p = pfad.trimmed().toUpper();
    const std::pair<const char *, TOnlineUpdateEintragsTyp> makros[] = {
        {"(REPORTS)", ouetReports}, {"(HELPDESK)", ouetFileIcons}, {"(SETTINGS-FORMSTORAGE)", ouetSettingsFormStorage},
        {"(SETTINGS-COLORS)", ouetSettingsColors}, {"(SETTINGS-SKINS)", ouetSettingsSkins}};
    for (const auto &[makro, typ] : makros)
        if (p.startsWith(QLatin1String(makro)))
            return standard == ouetAnwendung || standard == ouetHelpdesk ? standard : typ;
    return standard;
}

const char *wurzelName(TOnlineUpdateEintragsTyp typ)
{
    switch (typ) {
    case ouetReports: return "Reports";
    case ouetFileIcons: return "FileIcons";
    case ouetSettingsFormStorage: return "FormStorage";
    case ouetSettingsColors: return "Colors";
    case ouetSettingsSkins: return "Skins";
    case ouetAnwendung:
    case ouetHelpdesk: break;
    }
    return "Programm";
}

// The file's (or folder's) data on the disk before what depends on it is written.
bool aufDiePlatte(const QString &pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The renames of these files kept on the disk: their folders synced.
void ordnerAufDiePlatte(const QStringList &dateien)
{
    QSet<QString> ordner;
    for (const QString &d : dateien)
        ordner.insert(QFileInfo(d).absolutePath());
    for (const QString &o : std::as_const(ordner))
        aufDiePlatte(o);
}

// One file of the switch as its journal names it.
struct JournalEintrag
{
    QString Datei;
    QString Sicherung;
    QByteArray Summe;
    bool Hinzugefuegt = false;
};

const QString PhaseVorbereitung = QStringLiteral("Vorbereitung");
const QString PhaseUmschaltung = QStringLiteral("Umschaltung");

// Written whole or not at all (a new file renamed over the old), then its folder synced: a journal
// that is there is the one written.
// The update a journal belongs to: the versions before and after, and its signed control files as
// they came, so that the start can verify them without the download folder.
struct JournalUpdate
{
    QString Version;
    QString NeueVersion;
    QList<TSigniertesINF> Steuerdateien;
};

bool journalSchreiben(const QString &journal, const QString &phase, const QString &programmOrdner, const JournalUpdate &update,
                      const QList<JournalEintrag> &eintraege)
{
    QJsonArray steuerdateien;
    for (const TSigniertesINF &s : update.Steuerdateien)
        steuerdateien.append(QJsonObject{{QStringLiteral("Version"), s.Version},
                                         {QStringLiteral("Inhalt"), QString::fromLatin1(s.Inhalt.toBase64())},
                                         {QStringLiteral("Signatur"), QString::fromLatin1(s.Signatur.toBase64())}});
    QJsonArray liste;
    for (const JournalEintrag &e : eintraege)
        liste.append(QJsonObject{{QStringLiteral("Datei"), e.Datei}, {QStringLiteral("Sicherung"), e.Sicherung},
                                 {QStringLiteral("Summe"), QString::fromLatin1(e.Summe)}, {QStringLiteral("Hinzugefuegt"), e.Hinzugefuegt}});
    const QByteArray inhalt = QJsonDocument(QJsonObject{{QStringLiteral("Phase"), phase},
                                                        {QStringLiteral("Programmordner"), programmOrdner},
                                                        {QStringLiteral("Version"), update.Version},
                                                        {QStringLiteral("NeueVersion"), update.NeueVersion},
                                                        {QStringLiteral("Steuerdateien"), steuerdateien},
                                                        {QStringLiteral("Dateien"), liste}})
                                  .toJson();
    QDir().mkpath(QFileInfo(journal).absolutePath());
    return DateiInhaltErsetzen(journal, inhalt) && aufDiePlatte(QFileInfo(journal).absolutePath());
}

bool journalLesen(const QString &journal, QString &phase, QString &programmOrdner, JournalUpdate &update, QList<JournalEintrag> &eintraege)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    phase = o.value(QStringLiteral("Phase")).toString();
    programmOrdner = o.value(QStringLiteral("Programmordner")).toString();
    if (phase != PhaseVorbereitung && phase != PhaseUmschaltung)
        return false;
    update.Version = o.value(QStringLiteral("Version")).toString();
    update.NeueVersion = o.value(QStringLiteral("NeueVersion")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("Steuerdateien")).toArray()) {
        const QJsonObject d = v.toObject();
        update.Steuerdateien << TSigniertesINF{d.value(QStringLiteral("Version")).toString(),
                                               QByteArray::fromBase64(d.value(QStringLiteral("Inhalt")).toString().toLatin1()),
                                               QByteArray::fromBase64(d.value(QStringLiteral("Signatur")).toString().toLatin1())};
    }
    for (const QJsonValue &v : o.value(QStringLiteral("Dateien")).toArray()) {
        const QJsonObject d = v.toObject();
        eintraege << JournalEintrag{d.value(QStringLiteral("Datei")).toString(), d.value(QStringLiteral("Sicherung")).toString(),
                                    d.value(QStringLiteral("Summe")).toString().toLatin1(), d.value(QStringLiteral("Hinzugefuegt")).toBool()};
    }
    return true;
}

// Why the journal is not the switch of a signed update of this program, or empty: every control
// file verifies with the installation's key and is the version its label says; they lead from the
// version before to the one after, the running program is one of the two, and every file the
// journal names is an entry of them (a plain one with the sum that was signed).
QString fremdesUpdate(const JournalUpdate &update, const QList<JournalEintrag> &eintraege, const QByteArray &schluessel, const QString &version)
{
    QStringList versionen;
    for (const TSigniertesINF &s : update.Steuerdateien) {
        const QString neu = IniDocument::fromBytes(s.Inhalt).value(QStringLiteral("update"), QStringLiteral("newversion")).value_or(QString());
        if (!SignaturGueltig(s.Inhalt, s.Signatur, schluessel) || neu.trimmed() != s.Version)
            return QStringLiteral("Die Steuerdatei des Updates \"%1\" ist nicht gültig signiert.").arg(s.Version);
        versionen << s.Version;
    }
    // Only versions after the one before, the newest the one after: an earlier update's journal
    // does not fit a program updated since.
    const QStringList neuere = TINFDatei::VersionsOrdnerAusListeFiltern(versionen, update.Version);
    TINFDatei inf(nullptr);
    if (versionen.isEmpty() || update.Version.isEmpty() || neuere != versionen || neuere.last() != update.NeueVersion || inf.Zusammenfuehren(update.Steuerdateien) != 0
        || (version != update.Version && version != update.NeueVersion))
        return QStringLiteral("Sie gehört zum Update von \"%1\" auf \"%2\", nicht zu dieser Version (\"%3\").")
            .arg(update.Version, update.NeueVersion, version);
    for (const JournalEintrag &e : eintraege) {
        const QString name = QFileInfo(e.Datei).fileName();
        if (std::none_of(inf.ifListeMitDateiEintraegen.begin(), inf.ifListeMitDateiEintraegen.end(), [&](const TDateiEintrag &d) {
                return d.LokaleVersion == name && (d.Komprimierung == dktCABKomprimierung || d.Sha256 == e.Summe);
            }))
            return QStringLiteral("Die Datei \"%1\" gehört nicht zu diesem Update.").arg(e.Datei);
    }
    return {};
}

void journalEntfernen(const QString &journal)
{
    if (QFile::remove(journal))
        aufDiePlatte(QFileInfo(journal).absolutePath());
}

// One target as it was before the update: its safety copy back, or gone when the update added it.
bool zurueckstellen(const QString &datei, const QString &sicherung, bool hinzugefuegt)
{
    QFile::remove(datei + Gestaged);
    if (hinzugefuegt)
        return !QFileInfo::exists(datei) || QFile::remove(datei);
    if (!QFileInfo(sicherung).isFile())
        return false;
    const QByteArray alt = Sha256Pruefsumme(sicherung);
    if (Sha256Pruefsumme(datei) == alt)
        return true;
    return DateiKopieren(sicherung, datei, true) && Sha256Pruefsumme(datei) == alt;
}

} // namespace

QString TOnlineupdate::UmschaltungsJournal(const QString &onlineupdateOrdner)
{
    return withTrailingSlash(onlineupdateOrdner) + QStringLiteral("Umschaltung.journal");
}

TUmschaltungsErgebnis TOnlineupdate::UnterbrocheneUmschaltungBeenden(const QString &onlineupdateOrdner, const QStringList &installation,
                                                                     const QByteArray &schluessel, const QString &version, QString *grund)
{
    const QString journal = UmschaltungsJournal(onlineupdateOrdner);
    if (!QFileInfo::exists(journal))
        return TUmschaltungsErgebnis::Keine;
    QString phase, programmOrdner;
    JournalUpdate journalUpdate;
    QList<JournalEintrag> eintraege;
    if (!journalLesen(journal, phase, programmOrdner, journalUpdate, eintraege))
        return TUmschaltungsErgebnis::Fehlgeschlagen;
    // Trusted at every start, the journal could move any file: it must be this installation's
    // update, name its files inside the installation or the update folder and its safety copies
    // inside the update folder (never through a link), each with a whole sum.
    const QString update = withTrailingSlash(onlineupdateOrdner);
    const auto innen = [&](const QString &datei) {
        return eingegrenzt(datei, update) ||
               std::any_of(installation.begin(), installation.end(), [&](const QString &w) { return eingegrenzt(datei, mitTrenner(w)); });
    };
    static const QRegularExpression summe(QStringLiteral("^[0-9a-f]{64}$"));
    QString abgelehnt;
    if (!programmOrdner.isEmpty() && std::none_of(installation.begin(), installation.end(), [&](const QString &w) {
            return QDir::cleanPath(w) == QDir::cleanPath(programmOrdner);
        }))
        abgelehnt = QStringLiteral("Sie gehört nicht zu dieser Installation (\"%1\").").arg(programmOrdner);
    for (const JournalEintrag &e : std::as_const(eintraege)) {
        if (!abgelehnt.isEmpty())
            break;
        if (!innen(e.Datei))
            abgelehnt = QStringLiteral("Die Datei \"%1\" liegt außerhalb der Installation.").arg(e.Datei);
        else if (!e.Hinzugefuegt && !eingegrenzt(e.Sicherung, update + QStringLiteral("Backup/")))
            abgelehnt = QStringLiteral("Die Sicherung \"%1\" liegt außerhalb des Update-Ordners.").arg(e.Sicherung);
        else if (!summe.match(QString::fromLatin1(e.Summe)).hasMatch())
            abgelehnt = QStringLiteral("Die Prüfsumme der Datei \"%1\" ist ungültig.").arg(e.Datei);
    }
    // An earlier version's journal names neither its program folder nor its update: nothing ties
    // its files to a signed update, so it is not carried out (the safety copies stay in Backup/).
    if (abgelehnt.isEmpty() && (programmOrdner.isEmpty() || journalUpdate.Steuerdateien.isEmpty()))
        abgelehnt = QStringLiteral("Sie stammt von einer früheren Version und nennt kein signiertes Update, zu dem sie gehört.");
    if (abgelehnt.isEmpty())
        abgelehnt = fremdesUpdate(journalUpdate, eintraege, schluessel, version);
    if (!abgelehnt.isEmpty()) {
        // Set aside, so that no later start carries it out; nothing is moved.
        const QString beiseite = journal + QStringLiteral(".abgelehnt");
        QFile::remove(beiseite);
        QFile::rename(journal, beiseite);
        qWarning("Umschaltungsjournal abgelehnt: %s", qUtf8Printable(abgelehnt));
        if (grund)
            *grund = abgelehnt;
        return TUmschaltungsErgebnis::Abgelehnt;
    }
    // Completed when every file is switched or its checked staged copy is still there to be;
    // otherwise (a cut preparation, a lost staged copy) every file goes back: never a mix.
    bool vollstaendig = phase == PhaseUmschaltung;
    for (const JournalEintrag &e : std::as_const(eintraege))
        vollstaendig = vollstaendig && (Sha256Pruefsumme(e.Datei) == e.Summe || Sha256Pruefsumme(e.Datei + Gestaged) == e.Summe);
    QStringList dateien;
    bool ok = true;
    for (const JournalEintrag &e : std::as_const(eintraege)) {
        dateien << e.Datei;
        if (!vollstaendig)
            ok = zurueckstellen(e.Datei, e.Sicherung, e.Hinzugefuegt) && ok;
        else if (Sha256Pruefsumme(e.Datei) != e.Summe)
            ok = std::rename(QFile::encodeName(e.Datei + Gestaged).constData(), QFile::encodeName(e.Datei).constData()) == 0 && ok;
        else
            QFile::remove(e.Datei + Gestaged);
    }
    ordnerAufDiePlatte(dateien);
    // A journal that could not be carried out stays for the next start.
    if (!ok)
        return TUmschaltungsErgebnis::Fehlgeschlagen;
    journalEntfernen(journal);
    return vollstaendig ? TUmschaltungsErgebnis::Abgeschlossen : TUmschaltungsErgebnis::Zurueckgenommen;
}

// One place a file of the update goes: the entry's target or one of its additional folders.
struct TOnlineupdate::Ziel
{
    QString Datei;
    QString Wurzel;
    QString Sicherung;
    bool Mehrfach = false;
};

QString TOnlineupdate::FormatierePfad(const QString &AktuellerPfad, TPfadTyp AktuellerPfadTyp, TOnlineUpdateEintragsTyp EintragsTyp) const
{
    const QString rel = ohneMakros(AktuellerPfad);
    const QString berichte = mitTrenner(m_umgebung.Berichtsordner);
    const auto unter = [&](const QString &wurzel) { return rel.isEmpty() ? wurzel : mitTrenner(wurzel + rel); };
    if (AktuellerPfadTyp == ptEntpacken)
        return EintragsTyp == ouetAnwendung ? ouPfadUpdate : unter(ouPfadUpdate);
    switch (EintragsTyp) {
    case ouetAnwendung: return AktuellerPfadTyp == ptSichern ? mitTrenner(m_umgebung.ProgrammOrdner) : mitTrenner(rel);
    case ouetHelpdesk: return mitTrenner(m_umgebung.ProgrammOrdner);
    case ouetReports: return unter(berichte);
    case ouetFileIcons: return unter(mitTrenner(UebergeordnetenOrdnerErmitteln(berichte)));
    case ouetSettingsFormStorage: return unter(mitTrenner(m_umgebung.SettingsFormStorage));
    case ouetSettingsColors: return unter(mitTrenner(m_umgebung.Settings) + QStringLiteral("Colors/"));
    case ouetSettingsSkins: return unter(mitTrenner(m_umgebung.Settings) + QStringLiteral("Skins/"));
    }
    return {};
}

QString TOnlineupdate::DownloadOrt(const TDateiEintrag &e) const
{
    QString name = e.URL;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = UrlDateinameErmitteln(name);
    const QString rel = ohneMakros(e.ZielVerzeichnis);
    if (!gueltigerName(name) || (!rel.isEmpty() && SichererUnterordner(rel).isEmpty()))
        return {};
    return FormatierePfad(e.ZielVerzeichnis, ptEntpacken, e.EintragsTyp) + name;
}

QList<TOnlineupdate::Ziel> TOnlineupdate::ZieleVon(const TDateiEintrag &e) const
{
    QList<Ziel> ziele;
    const auto dazu = [&](const QString &pfad, bool mehrfach) {
        const TOnlineUpdateEintragsTyp typ = mehrfach ? typDesPfades(pfad, e.EintragsTyp) : e.EintragsTyp;
        Ziel z;
        // The root of the kind: where the table puts an empty path.
        z.Wurzel = FormatierePfad(QString(), ptSichern, typ);
        z.Datei = FormatierePfad(pfad, ptSichern, typ) + e.LokaleVersion;
        const QString rel = QDir::cleanPath(z.Datei).mid(QDir::cleanPath(z.Wurzel).size() + 1);
        z.Sicherung = ouPfadBackup + QLatin1String(wurzelName(typ)) + QLatin1Char('/') + rel;
        z.Mehrfach = mehrfach;
        ziele << z;
    };
    dazu(e.ZielVerzeichnis, false);
    for (const QString &p : e.MehrfachPfade)
        if (!p.trimmed().isEmpty())
            dazu(p.trimmed(), true);
    return ziele;
}

int TOnlineupdate::InstallationPruefen()
{
    // The kept signed originals again, each verified; the rewritten control file is not trusted.
    QStringList versionen;
    UnterordnerAuflisten(ouPfadUpdate + QStringLiteral("Signiert/"), versionen);
    versionen = TINFDatei::VersionsOrdnerAusListeFiltern(versionen, m_umgebung.Version);
    if (versionen.isEmpty())
        return 254;
    QList<TSigniertesINF> signiert;
    for (const QString &v : versionen) {
        const QString datei = ouPfadUpdate + QStringLiteral("Signiert/") + v + QStringLiteral("/Ferolt.INF");
        QFile inf(datei), sig(datei + QStringLiteral(".sig"));
        if (!inf.open(QIODevice::ReadOnly) || !sig.open(QIODevice::ReadOnly))
            return 254;
        TSigniertesINF s{v, inf.readAll(), sig.readAll()};
        if (!SignaturGueltig(s.Inhalt, s.Signatur, m_umgebung.Schluessel))
            return 254;
        signiert << s;
    }
    TINFDatei pruefung(nullptr);
    if (pruefung.Zusammenfuehren(signiert) != 0 || pruefung.ifListeMitDateiEintraegen.isEmpty())
        return 254;
    const bool paket = IstPaketverwaltet();
    for (const TDateiEintrag &e : pruefung.ifListeMitDateiEintraegen) {
        const QString ort = DownloadOrt(e);
        if ((paket && (e.EintragsTyp == ouetAnwendung || e.EintragsTyp == ouetHelpdesk)) || !gueltigerName(e.LokaleVersion) || ort.isEmpty()
            || e.Sha256.isEmpty() || Sha256Pruefsumme(ort) != e.Sha256)
            return 254;
        for (const Ziel &z : ZieleVon(e))
            if (!eingegrenzt(z.Datei, z.Wurzel))
                return 254;
    }
    m_installation = pruefung.ifListeMitDateiEintraegen;
    m_signiert = signiert;
    ouAnzahlDateien = int(m_installation.size());
    return 0;
}

int TOnlineupdate::Sichern()
{
    ouFehlermeldung.clear();
    if (InstallationPruefen() != 0)
        return 254;
    QDir(ouPfadBackup).removeRecursively();
    QDir(EntpacktPfad()).removeRecursively();
    BackupPfadSetzen(true);
    m_hinzugefuegt.clear();
    m_entpacktSummen.clear();
    const int anzahl = int(m_installation.size());
    const QString text = QStringLiteral("Datei %1 von %2 wird gesichert...");
    Melden(1, anzahl, text.arg(1).arg(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        const TDateiEintrag &e = m_installation[i];
        const QString entpackt = EntpacktPfad() + QString::number(i + 1) + QLatin1Char('/') + e.LokaleVersion;
        QDir().mkpath(QFileInfo(entpackt).absolutePath());
        const bool ok = e.Komprimierung == dktCABKomprimierung ? ausZipEntpacken(DownloadOrt(e), e.LokaleVersion, entpackt)
                                                              : DateiKopieren(DownloadOrt(e), entpackt, true);
        // A plain copy must be the signed file still; an unpacked one is what the checked archive held.
        const QByteArray summe = ok ? Sha256Pruefsumme(entpackt) : QByteArray();
        if (!ok && e.Komprimierung == dktCABKomprimierung && istCabinet(DownloadOrt(e)))
            ouFehlermeldung = QString::fromUtf8(MeldungCabinet).arg(QFileInfo(DownloadOrt(e)).fileName());
        if (!ok || summe.isEmpty() || (e.Komprimierung != dktCABKomprimierung && summe != e.Sha256))
            return 254;
        m_entpacktSummen << summe;
        for (const Ziel &z : ZieleVon(e)) {
            if (!QFileInfo(z.Datei).isFile()) {
                m_hinzugefuegt << z.Datei;
                continue;
            }
            if (!DateiKopieren(z.Datei, z.Sicherung, true) || Sha256Pruefsumme(z.Datei) != Sha256Pruefsumme(z.Sicherung))
                return z.Mehrfach ? 252 : 253;
        }
        Melden(i + 1, anzahl, text.arg(i + 1).arg(anzahl));
        if (ouDateiVorgangAbbrechen)
            return 246;
    }
    return 0;
}

int TOnlineupdate::Kopieren()
{
    if (m_installation.isEmpty() || m_entpacktSummen.size() != m_installation.size())
        return 254;
    const int anzahl = int(m_installation.size());
    const QString text = QStringLiteral("Datei %1 von %2 wird installiert...");
    struct Gestagt
    {
        QString Datei;
        QByteArray Summe;
        bool Mehrfach;
    };
    QList<Gestagt> gestagt;
    // Every target of the switch before the first staged copy: a cut preparation is undone too.
    const QString journal = UmschaltungsJournal(m_umgebung.Onlineupdate);
    QList<JournalEintrag> eintraege;
    for (int i = 0; i < anzahl; ++i)
        for (const Ziel &z : ZieleVon(m_installation[i]))
            eintraege << JournalEintrag{z.Datei, z.Sicherung, m_entpacktSummen[i], m_hinzugefuegt.contains(z.Datei)};
    const JournalUpdate update{m_umgebung.Version, m_signiert.isEmpty() ? QString() : m_signiert.last().Version, m_signiert};
    if (!journalSchreiben(journal, PhaseVorbereitung, m_umgebung.ProgrammOrdner, update, eintraege))
        return 251;
    const auto aufraeumen = [&] {
        for (const Gestagt &g : gestagt)
            QFile::remove(g.Datei + Gestaged);
    };
    // Before the switch nothing was replaced: the journal goes with the staged copies.
    const auto abbrechen = [&](int status) {
        aufraeumen();
        journalEntfernen(journal);
        return status;
    };
    Melden(1, anzahl, text.arg(1).arg(anzahl));
    // Every new file first beside its target, on the target's file system.
    for (int i = 0; i < anzahl; ++i) {
        const TDateiEintrag &e = m_installation[i];
        const QString entpackt = EntpacktPfad() + QString::number(i + 1) + QLatin1Char('/') + e.LokaleVersion;
        for (const Ziel &z : ZieleVon(e)) {
            const QString neu = z.Datei + Gestaged;
            ferolt::os::makeSharedFolder(QFileInfo(z.Datei).absolutePath());
            QFile::remove(neu);
            if (QFileInfo(neu).exists() || !QFile::copy(entpackt, neu))
                return abbrechen(z.Mehrfach ? 252 : 253);
            gestagt << Gestagt{z.Datei, m_entpacktSummen[i], z.Mehrfach};
            if (QFileInfo(z.Datei).isFile()) {
                QFile::setPermissions(neu, QFileInfo(z.Datei).permissions());
            } else {
                // A file the update adds is the installation's, read by its other users as the
                // replaced ones are; the unpacked copy was written under the program's umask.
                if (QFileInfo(z.Datei).fileName() == QFileInfo(m_umgebung.ProgrammDatei).fileName())
                    QFile::setPermissions(neu, QFile::permissions(neu) | QFileDevice::ExeOwner);
                ferolt::os::makeShared(neu);
            }
        }
        Melden(i + 1, anzahl, text.arg(i + 1).arg(anzahl));
        if (ouDateiVorgangAbbrechen)
            return abbrechen(246);
    }
    // Each staged copy against the sum of step 1, not against the unpacked file, which may have
    // changed since; and on the disk before the journal says the switch may be completed from it.
    for (const Gestagt &g : gestagt)
        if (Sha256Pruefsumme(g.Datei + Gestaged) != g.Summe || !aufDiePlatte(g.Datei + Gestaged))
            return abbrechen(g.Mehrfach ? 252 : 253);
    if (!journalSchreiben(journal, PhaseUmschaltung, m_umgebung.ProgrammOrdner, update, eintraege))
        return abbrechen(251);
    // The switch: each staged file renamed over its target. Linux keeps the running program's
    // image when its file is replaced so, so the program file needs no renaming aside. Not cancelled.
    // A failure here keeps the journal: the restore that follows (or the next start) ends it.
    int umgeschaltet = 0;
    for (const Gestagt &g : gestagt) {
        const QFileInfo ordner(QFileInfo(g.Datei).absolutePath());
        // A folder its owner may not write counts as read-only even for root.
        if (!ordner.permission(QFileDevice::WriteOwner)
            || std::rename(QFile::encodeName(g.Datei + Gestaged).constData(), QFile::encodeName(g.Datei).constData()) != 0) {
            aufraeumen();
            return 251;
        }
        if (ouNachUmschaltung)
            ouNachUmschaltung(++umgeschaltet);
    }
    QStringList ziele;
    for (const Gestagt &g : gestagt)
        ziele << g.Datei;
    ordnerAufDiePlatte(ziele);
    journalEntfernen(journal);
    return 0;
}

int TOnlineupdate::Wiederherstellen()
{
    const int anzahl = int(m_installation.size());
    const QString text = QStringLiteral("Datei %1 von %2 wird wiederhergestellt...");
    const bool fenster = !ouDateiFortschrittsEvent;
    if (fenster)
        FortschrittsAnzeigeStarten(QStringLiteral("Die Sicherung wird wiederhergestellt"), text.arg(1).arg(anzahl), false, anzahl, false);
    else
        Melden(1, anzahl, text.arg(1).arg(anzahl));
    int status = 0;
    QStringList ziele;
    // Every file is put back, also after one that failed: a half restore is a program of two versions.
    for (int i = 0; i < anzahl; ++i) {
        for (const Ziel &z : ZieleVon(m_installation[i])) {
            ziele << z.Datei;
            const bool hinzugefuegt = m_hinzugefuegt.contains(z.Datei);
            // A target step 1 did not reach has neither a safety copy nor was it replaced.
            if (!hinzugefuegt && !QFileInfo(z.Sicherung).isFile())
                QFile::remove(z.Datei + Gestaged);
            else if (!zurueckstellen(z.Datei, z.Sicherung, hinzugefuegt) && status == 0)
                status = z.Mehrfach ? 252 : 253;
        }
        if (fenster)
            FortschrittsAnzeigeAktualisieren(text.arg(i + 1).arg(anzahl), true, i + 1);
        else
            Melden(i + 1, anzahl, text.arg(i + 1).arg(anzahl));
    }
    ordnerAufDiePlatte(ziele);
    // A switch put back whole needs no journal any more; one that was not stays for the next start.
    if (status == 0)
        journalEntfernen(UmschaltungsJournal(m_umgebung.Onlineupdate));
    if (fenster)
        FortschrittsAnzeigeBeenden();
    return status;
}

int TOnlineupdate::FuehreDateiAktionAus(TOnlineUpdateDateiAktion AktuelleAktion)
{
    try {
        switch (AktuelleAktion) {
        case oudaSichern: return Sichern();
        case oudaKopieren: return Kopieren();
        case oudaWiederherstellen: return Wiederherstellen();
        }
    } catch (const std::exception &) {
        return 254;
    }
    return 254;
}

int TOnlineupdate::FuehreDateiAktionAusFuerMehrfachPfade(TOnlineUpdateDateiAktion AktuelleAktion, int NummerINIEintrag, TOnlineUpdateEintragsTyp EintragsTyp)
{
    // The additional folders go with their entry through FuehreDateiAktionAus (staged and
    // switched together); alone they are only checked here.
    Q_UNUSED(AktuelleAktion);
    if (NummerINIEintrag < 1 || NummerINIEintrag > m_installation.size())
        return 254;
    const TDateiEintrag &e = m_installation[NummerINIEintrag - 1];
    if (e.EintragsTyp != EintragsTyp)
        return 254;
    for (const Ziel &z : ZieleVon(e))
        if (z.Mehrfach && !eingegrenzt(z.Datei, z.Wurzel))
            return 254;
    return 0;
}

int TOnlineupdate::NichtMehrBenoetigteDateienLoeschen()
{
    Melden(1, 2, QStringLiteral("Gesicherte Dateien werden gelöscht..."));
    // The old files are kept until the next update.
    const QString vorversion = VorversionPfad();
    QDir(vorversion).removeRecursively();
    QDir().mkpath(QFileInfo(QDir::cleanPath(vorversion)).absolutePath());
    if (QDir(ouPfadBackup).exists() && !QDir().rename(ouPfadBackup, vorversion))
        QDir(ouPfadBackup).removeRecursively();
    Melden(2, 2, QStringLiteral("Entpackte Dateien werden gelöscht..."));
    QDir(EntpacktPfad()).removeRecursively();
    if (m_umgebung.Installationsart != isaServer && m_umgebung.Installationsart != isaArbeitsplatz)
        LoescheDasAlteUpdateAufDemServer();
    return 0;
}

} // namespace ferolt::onlineupdate
